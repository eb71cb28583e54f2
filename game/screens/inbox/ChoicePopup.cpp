/*
 * Asks the player a question or shows a message, then destroys itself. A caller sets the texts and
 * one button layout first and calls Open last, because Open is what applies the stored title, text
 * and layout to the labels and buttons. A tap goes through OnButton, which closes the popup, and
 * then to the caller's callback.
 */
#include "game/screens/inbox/ChoicePopup.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7302;

void SetShown(const engine::Ref<Button2D>& button, bool shown) {
  if (button) button->SetVisible(shown);
}

}  // namespace

engine::GameObject* ChoicePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Choice", parent);
  auto* popup = b.Window<ChoicePopup>();
  b.Modal(popup->screen.Get());
  b.Image("Panel", {0, 0}, {600, 380});
  b.Label("Title", {0, 140}, {540, 40}).Bind(popup->titleLabel);
  b.Label("Text", {0, 30}, {540, 150}).Overflow(1, 540).Bind(popup->textLabel);
  b.Button("Yes", {-130, -130}, {220, 64}).Text("Yes").Bind(popup->button1);
  b.Button("No", {130, -130}, {220, 64}).Text("No").Bind(popup->button2);
  // Centred at 0 and 220 wide, it spans -110 to 110 and overlaps Yes (-240 to -20) and No (20 to
  // 240), so a layout shows either this button or the other two.
  b.Button("Close", {0, -130}, {220, 64}).Text("Close").Bind(popup->button3);
  return b.root();
}

void ChoicePopup::RegisterWindow() {
  WindowManager::Instance().AddRow<ChoicePopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ChoicePopup::BuildPrefab);
}

bool ChoicePopup::AskTwoChoice(std::optional<std::string> title, std::optional<std::string> text,
                               const UiEventHandler& first, const UiEventHandler& second) {
  auto* popup = WindowManager::Instance().GetOrCreate<ChoicePopup>();
  // False means no popup could be made and neither callback will run. True means only that the
  // question is on screen; the answer comes later through a callback.
  if (popup == nullptr) return false;
  popup->SetTexts(std::move(title), std::move(text));
  popup->SetTwoButtons(first, second);
  popup->Open();
  return true;
}

void ChoicePopup::SetTitle(std::optional<std::string> title) {
  title_ = std::move(title);
  // Drops a text set earlier, so Open writes an empty one.
  text_.reset();
}

void ChoicePopup::SetTexts(std::optional<std::string> title, std::optional<std::string> text) {
  title_ = std::move(title);
  text_ = std::move(text);
}

void ChoicePopup::Wire(Button2D* button, const UiEventHandler& callback) {
  // The popup's own close handler goes in along with the caller's callback. With an empty callback
  // the button still closes the popup.
  ChoiceDialogPopup::WireGroup({button}, UiEventHandler::Bind(this, &ChoicePopup::OnButton), callback);
}

void ChoicePopup::SetTwoButtons(const UiEventHandler& first, const UiEventHandler& second) {
  Wire(button1.Get(), first);
  Wire(button2.Get(), second);
  // Only remembered here: the buttons change when Open runs. The last layout set before that wins.
  layout_ = ChoiceLayout::TwoButtons;
}

void ChoicePopup::SetSingleButton(const UiEventHandler& callback) {
  Wire(button3.Get(), callback);
  layout_ = ChoiceLayout::SingleButton;
}

void ChoicePopup::SetSingleButtonOk(const UiEventHandler& callback) {
  Wire(button3.Get(), callback);
  // Same button and wiring as SetSingleButton; the layout differs only in the OK caption that Open
  // gives it.
  layout_ = ChoiceLayout::SingleButtonOk;
}

void ChoicePopup::Open() {
  Screen2DHandler::Open();
  if (titleLabel) {
    if (title_) {
      titleLabel->SetText(*title_);
    } else {
      // No title hides the label, while an empty title leaves it visible with no words. A missing
      // text is treated differently: its label stays and is emptied.
      titleLabel->SetVisible(false);
    }
  }
  if (textLabel) textLabel->SetText(text_.value_or(std::string()));
  // The layouts only hide buttons and never show one again. That works because a popup serves one
  // message and starts from a new prefab.
  switch (layout_) {
    case ChoiceLayout::SingleButtonOk:
      SetShown(button1, false);
      SetShown(button2, false);
      if (button3) button3->SetTextById(kOkTextId);
      break;
    case ChoiceLayout::SingleButton:
      SetShown(button1, false);
      SetShown(button2, false);
      break;
    default:
      SetShown(button3, false);
      break;
  }
}

void ChoicePopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  title_.reset();
  text_.reset();
  // The object goes with the close, so callers must not hold on to a plain pointer to the popup
  // after it.
  engine::Object::Destroy(gameObject());
}

}  // namespace game
