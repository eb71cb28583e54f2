#pragma once
// A window with a title, a text and one button that hands a stored text to
// a callback after the window has closed. Screens get it from the window
// manager, set it up and open it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class CallbackNoticePopup : public Screen2DHandler {
 public:
  using Callback = std::function<void(const std::string& argument)>;
  static constexpr std::string_view kPrefabPath = "UI/Popups/CallbackNotice";

  engine::Ref<Button2D> closeButton;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> textLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // The open notice drawn above every other open notice (one may stand
  // over another), or null: the one a touch on its button reaches.
  static CallbackNoticePopup* TopmostOpen();

  void Setup(const std::string& title, const std::string& text, Callback callback, std::string argument);
  void Show() override;

 private:
  void OnButton(const UiEvent&);

  Callback callback_;
  std::string argument_;
};

// The one-or-two-button frame whose texts come from its prefab; it destroys
// itself when it closes.
class PlainBoxPopup : public Screen2DHandler {
 public:
  // Its button layouts: two buttons or the single one.
  static constexpr int32_t kTwoButtons = 0;
  static constexpr int32_t kOneButton = 1;
  engine::Ref<Button2D> firstButton;
  engine::Ref<Button2D> secondButton;
  engine::Ref<Button2D> singleButton;

  void SetupTwoButtons(const UiEventHandler& first, const UiEventHandler& second);
  void SetupOneButton(const UiEventHandler& callback);
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;
  int32_t layout() const { return layout_; }

 private:
  void CloseFirst(const UiEvent&) { Close(false); }
  void CloseSecond(const UiEvent&) { Close(false); }
  int32_t layout_ = kTwoButtons;
};

// A window of the window manager whose close button only closes it (the
// manager disposes of it).
class CloseOnlyPopup : public Screen2DHandler {
 public:
  engine::Ref<Button2D> closeButton;
  void Show() override;

 private:
  void OnClose(const UiEvent&) { Close(false); }
};

// A window with two buttons: the first closes it, the second does nothing.
class TwoButtonPopup : public Screen2DHandler {
 public:
  engine::Ref<Button2D> firstButton;
  engine::Ref<Button2D> secondButton;
  void Show() override;

 private:
  void OnFirst(const UiEvent&) { Close(); }
  void OnSecond(const UiEvent&) {}
};

}  // namespace game
