#pragma once
// A notice with a title that a tap anywhere closes; with auto close on it
// also closes itself 5 s (scaled time) after it opened. The popup manager
// shows it for message boxes of type 2.

#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class TapNoticePopup : public Screen2DHandler {
 public:
  static constexpr float kAutoCloseSeconds = 5.0f;

  engine::Ref<Label2D> textLabel;
  engine::Ref<Label2D> titleLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  // Either may be none.
  void Setup(std::optional<std::string> text, std::optional<std::string> title);
  // A tap anywhere on the popup closes it.
  void WireTap();
  void SetCloseCallback(UiEventHandler callback) { closeCallback_ = std::move(callback); }
  void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }

  void Update() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

  float elapsed() const { return elapsed_; }

 private:
  void OnTap(const UiEvent&) { Close(false); }

  std::optional<std::string> text_;
  std::optional<std::string> title_;
  float elapsed_ = 0.0f;
  bool autoClose_ = false;
  UiEventHandler closeCallback_;
};

}  // namespace game
