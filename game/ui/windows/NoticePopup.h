#pragma once
// One line of text that closes itself 5 s (of the game's scaled time) after
// it was last opened, or when tapped; it may carry a callback that runs when
// it closes. Style 0 shows the text in the first label (the box-like
// notice), any other style in the second (the one-line notice).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class NoticePopup : public Screen2DHandler {
 public:
  static constexpr float kLifeSeconds = 5.0f;

  engine::Ref<Label2D> firstLabel;
  engine::Ref<Label2D> secondLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildAltPrefab(engine::Transform* parent);

  void SetText(std::optional<std::string> text) { text_ = std::move(text); }
  void SetStyle(int32_t style) { style_ = style; }
  void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }
  void SetCloseCallback(UiEventHandler callback) { closeCallback_ = std::move(callback); }

  // A tap anywhere on the notice closes it; Start wires it.
  void WireTap();

  void Start() override;
  void Update() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  // Forgets the text, runs the close callback once and destroys the notice.
  void Close(bool flag) override;

  float elapsed() const { return elapsed_; }
  Label2D* activeLabel() const { return activeLabel_.Get(); }

 protected:
  const std::optional<std::string>& text() const { return text_; }

 private:
  void OnTap(const UiEvent&) { Close(false); }

  engine::Ref<Label2D> activeLabel_;
  int32_t style_ = 0;
  std::optional<std::string> text_;
  float elapsed_ = 0.0f;
  bool autoClose_ = false;
  UiEventHandler closeCallback_;
};

// A text, an icon and a number, with a sound; closes itself after 5 s.
class ItemNoticePopup : public Screen2DHandler {
 public:
  static constexpr int32_t kSoundId = 104;

  engine::Ref<Label2D> textLabel;
  engine::Ref<Label2D> iconElement;
  engine::Ref<Label2D> countLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  void Setup(std::optional<std::string> text, std::shared_ptr<engine::Texture> icon, int32_t count);
  void Update() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 private:
  std::optional<std::string> text_;
  std::shared_ptr<engine::Texture> icon_;
  int32_t count_ = 0;
  float elapsed_ = 0.0f;
};

}  // namespace game
