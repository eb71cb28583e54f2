#pragma once
// One line of text that closes itself 5 s (of the game's scaled time) after
// it was last opened, or when tapped; it may carry a callback that runs when
// it closes. Style 0 shows the text in the first label (the box-like
// notice), any other style in the second (the one-line notice). A notice
// with a title of its own (the tap notice a message box of type 2 shows)
// keeps the title here and shows it in its own label.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/NoticeStyle.h"

namespace game {

class NoticePopup : public Screen2DHandler {
 public:
  static constexpr float kLifeSeconds = 5.0f;

  engine::Ref<Label2D> firstLabel;
  engine::Ref<Label2D> secondLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildAltPrefab(engine::Transform* parent);

  void SetText(std::optional<std::string> text) { text_ = std::move(text); }
  void SetTitle(std::optional<std::string> title) { title_ = std::move(title); }
  void SetStyle(NoticeStyle style) { style_ = style; }
  void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }
  // False: it stays until tapped.
  bool autoCloses() const { return autoClose_; }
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
  // What it was given to show (the text until it closes).
  const std::optional<std::string>& text() const { return text_; }
  const std::optional<std::string>& title() const { return title_; }

 private:
  void OnTap(const UiEvent&) { Close(false); }

  engine::Ref<Label2D> activeLabel_;
  NoticeStyle style_ = NoticeStyle::MessageBox;
  std::optional<std::string> text_;
  std::optional<std::string> title_;
  float elapsed_ = 0.0f;
  bool autoClose_ = false;
  UiEventHandler closeCallback_;
};

}  // namespace game
