#pragma once
// A message popup with a title, a text and three buttons in three layouts:
// buttons 1 and 2 side by side, button 3 alone with its prefab caption, or
// button 3 alone captioned OK. A button closes the popup first and then runs
// the caller's callback. Made per message; destroys itself when it closes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The layouts by their numbers.
enum class ChoiceLayout : int32_t {
  TwoButtons = 0,
  SingleButton = 1,
  SingleButtonOk = 4,
};

class ChoicePopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Popups/Choice";
  static constexpr int32_t kOkTextId = 1174;

  // Any may be missing.
  engine::Ref<Button2D> button1;
  engine::Ref<Button2D> button2;
  engine::Ref<Button2D> button3;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> textLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The popup manager's two-choice box: a new popup with the title and the
  // text, the first callback on button 1 and the second on button 2.
  static bool AskTwoChoice(std::optional<std::string> title, std::optional<std::string> text,
                           const UiEventHandler& first, const UiEventHandler& second);

  // The title alone: the text is forgotten.
  void SetTitle(std::optional<std::string> title);
  void SetTexts(std::optional<std::string> title, std::optional<std::string> text);
  void SetTwoButtons(const UiEventHandler& first, const UiEventHandler& second);
  void SetSingleButton(const UiEventHandler& callback);
  void SetSingleButtonOk(const UiEventHandler& callback);

  using Screen2DHandler::Open;
  void Open() override;
  void OnButton(const UiEvent&) { Close(false); }
  using Screen2DHandler::Close;
  void Close(bool flag) override;

  ChoiceLayout layout() const { return layout_; }

 private:
  void Wire(Button2D* button, const UiEventHandler& callback);

  std::optional<std::string> title_;
  std::optional<std::string> text_;
  ChoiceLayout layout_ = ChoiceLayout::TwoButtons;
};

}  // namespace game
