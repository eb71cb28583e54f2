#pragma once
// The popup through which the game asks and tells the player things: a
// title, a message and one button, two buttons, or one option button that
// carries a number (a cost). The popup manager makes a new one from its
// prefab for every box, fills it, opens it and remembers it as the current
// message box; it destroys itself when it closes.
//
// Buttons are wired by removing every click listener, adding the box's own
// close handler and then the caller's callback, so a tap closes the box
// first and then runs the callback.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MessageBoxPopup : public Screen2DHandler {
 public:
  static constexpr int32_t kTwoButtons = 0;
  static constexpr int32_t kOneButton = 1;
  static constexpr int32_t kOptionButton = 3;
  // Shown on the option button instead of its number during tutorial steps 1 to 129.
  static constexpr int32_t kTutorialOptionTextId = 4741;

  // Prefab settings; any may be missing.
  engine::Ref<Button2D> firstButton;
  engine::Ref<Button2D> secondButton;
  engine::Ref<Button2D> singleButton;
  engine::Ref<InteractiveElement2D> secondTapTarget;
  engine::Ref<Label2D> messageLabel;
  engine::Ref<Label2D> alternateMessageLabel;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Element2D> optionPanel;
  engine::Ref<Button2D> optionButton;
  engine::Ref<Button2D> closeButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  void SetTexts(std::optional<std::string> message, std::optional<std::string> title);
  void SetupTwoButtons(const UiEventHandler& first, const UiEventHandler& second);
  void SetupOneButton(const UiEventHandler& callback);
  void SetupOptionButton(const UiEventHandler& option, const UiEventHandler& close);
  void UseAlternateLabel() { useAlternateLabel_ = true; }
  void SetOptionValue(int32_t value) { optionValue_ = value; }
  void ShowOptionValue(int32_t value);

  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

  int32_t layout() const { return layout_; }
  const std::optional<std::string>& message() const { return message_; }

 private:
  void CloseFirst(const UiEvent&) { Close(false); }
  void CloseSecond(const UiEvent&) { Close(false); }
  // Own handler first, then the caller's callback.
  void Wire(Button2D* button, void (MessageBoxPopup::*own)(const UiEvent&), const UiEventHandler& callback);

  std::optional<std::string> message_;
  std::optional<std::string> title_;
  int32_t optionValue_ = 0;
  int32_t layout_ = kTwoButtons;
  bool useAlternateLabel_ = false;
};

}  // namespace game
