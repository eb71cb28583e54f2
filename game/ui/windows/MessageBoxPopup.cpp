/*
 * Fills one prefab that holds the controls of every layout and hides the ones a given box does not
 * use. The caller first sets the texts and calls one of the Setup methods, which wire the buttons
 * and record layout_; Open then reads that state to set labels and visibility, so changes made
 * after it do not show by themselves. A tap leads through the box's own handler to Close, which
 * destroys the object and clears the manager's reference if it points here.
 */
#include "game/ui/windows/MessageBoxPopup.h"

#include "game/core/LocalizedStringTable.h"
#include "game/core/TutorialProgress.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

engine::GameObject* MessageBoxPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("MessageBox", parent);
  auto* box = b.Window<MessageBoxPopup>();
  b.Modal(box->screen.Get());
  b.Image("Panel", {0, 0}, {600, 380});
  b.Label("Title", {0, 140}, {520, 40}).Bind(box->titleLabel);
  b.Label("Message", {0, 40}, {520, 140}).Overflow(1, 520).Bind(box->messageLabel);
  b.Label("AlternateMessage", {0, 20}, {520, 160}).Overflow(1, 520).Bind(box->alternateMessageLabel);
  b.Element<InteractiveElement2D>("TapTarget", {0, 0}, {600, 380}).Bind(box->secondTapTarget);
  // The rectangle spans -300 to 300 and -190 to 190, the same area as the 600 by 380 panel.
  box->secondTapTarget->hitRect = {-300, -190, 600, 380};
  box->secondTapTarget->colliderDepth = 0.5f;  // behind the buttons
  b.Button("First", {-140, -130}, {220, 64}).Text("OK").Bind(box->firstButton);
  b.Button("Second", {140, -130}, {220, 64}).Text("Cancel").Bind(box->secondButton);
  b.Button("Single", {0, -130}, {220, 64}).Text("OK").Bind(box->singleButton);
  // The option button lives in its panel, which the other layouts hide.
  auto panel = b.Image("OptionPanel", {0, -130}, {300, 80}).Bind(box->optionPanel);
  b.Into(panel).Button("Option", {0, 0}, {220, 64}).Bind(box->optionButton);
  b.Out();
  b.Button("Close", {270, 160}, {48, 48}).Text("X").Bind(box->closeButton);
  return b.root();
}

// A missing text and an empty one differ: nullopt makes Open hide the label, while an empty string
// is set as its text.
void MessageBoxPopup::SetTexts(std::optional<std::string> message, std::optional<std::string> title) {
  message_ = std::move(message);
  title_ = std::move(title);
}

void MessageBoxPopup::Wire(Button2D* button, void (MessageBoxPopup::*own)(const UiEvent&),
                           const UiEventHandler& callback) {
  if (button == nullptr) return;
  // Old listeners go first, so setting a box up again replaces the earlier callback instead of
  // running both. This also removes click listeners added elsewhere.
  button->RemoveAllListeners(UiEventKind::Click);
  button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, own));
  if (callback) button->AddListener(UiEventKind::Click, callback);
}

void MessageBoxPopup::SetupTwoButtons(const UiEventHandler& first, const UiEventHandler& second) {
  Wire(firstButton.Get(), &MessageBoxPopup::CloseFirst, first);
  Wire(secondButton.Get(), &MessageBoxPopup::CloseSecond, second);
  // The corner button counts as the second answer here, so dismissing the box runs the same
  // callback as the second button.
  Wire(closeButton.Get(), &MessageBoxPopup::CloseSecond, second);
  layout_ = kTwoButtons;
}

void MessageBoxPopup::SetupOneButton(const UiEventHandler& callback) {
  // Without a single button nothing is wired, not even the corner button, but the layout is still
  // recorded so that Open hides the other buttons.
  if (!singleButton) {
    layout_ = kOneButton;
    return;
  }
  const UiEventHandler own = UiEventHandler::Bind(this, &MessageBoxPopup::CloseFirst);
  singleButton->RemoveAllListeners(UiEventKind::Click);
  // A prefab without the tap target or the corner button still gets its
  // single button: the missing ones are skipped.
  if (secondTapTarget) secondTapTarget->AddListener(UiEventKind::Click, own);
  singleButton->AddListener(UiEventKind::Click, own);
  if (callback) {
    singleButton->AddListener(UiEventKind::Click, callback);
    if (secondTapTarget) secondTapTarget->AddListener(UiEventKind::Click, callback);
  }
  // The corner button only closes.
  Wire(closeButton.Get(), &MessageBoxPopup::CloseFirst, UiEventHandler());
  layout_ = kOneButton;
}

void MessageBoxPopup::SetupOptionButton(const UiEventHandler& option, const UiEventHandler& close) {
  Wire(optionButton.Get(), &MessageBoxPopup::CloseFirst, option);
  Wire(closeButton.Get(), &MessageBoxPopup::CloseSecond, close);
  layout_ = kOptionButton;
}

void MessageBoxPopup::ShowOptionValue(int32_t value) {
  // Writes the label directly and leaves optionValue_ alone, so in the option layout a value shown
  // before Open is overwritten there.
  if (optionButton) optionButton->SetText(std::to_string(value));
}

void MessageBoxPopup::Open() {
  Screen2DHandler::Open();
  if (secondTapTarget) secondTapTarget->SetVisible(false);
  if (!message_) {
    if (messageLabel) messageLabel->SetVisible(false);
    if (alternateMessageLabel) alternateMessageLabel->SetVisible(false);
  } else if (useAlternateLabel_) {
    // The alternate label is preferred when asked for; a prefab without it falls back to the
    // normal label, so the message is still shown.
    if (alternateMessageLabel) {
      alternateMessageLabel->SetText(*message_);
      if (messageLabel) messageLabel->SetVisible(false);
    } else if (messageLabel) {
      messageLabel->SetText(*message_);
    }
  } else {
    if (messageLabel) messageLabel->SetText(*message_);
    if (alternateMessageLabel) alternateMessageLabel->SetVisible(false);
  }
  if (title_) {
    if (titleLabel) titleLabel->SetText(*title_);
  } else if (titleLabel) {
    titleLabel->SetVisible(false);
  }
  auto hide = [](auto& element) {
    if (element) element->SetVisible(false);
  };
  switch (layout_) {
    case kTwoButtons:
      hide(singleButton);
      hide(optionPanel);
      break;
    case kOneButton:
      // Hiding optionPanel is enough to take the option button away, because that button is built
      // inside the panel.
      hide(firstButton);
      hide(secondButton);
      hide(optionPanel);
      break;
    case kOptionButton: {
      hide(singleButton);
      hide(firstButton);
      hide(secondButton);
      if (optionButton) {
        const int32_t step = TutorialProgress::step;
        // Both ends are included: with a value of 50, step 129 shows the tutorial text, while
        // steps 0 and 130 show "50".
        if (step >= 1 && step <= 129) {
          optionButton->SetTextById(kTutorialOptionTextId);
        } else {
          optionButton->SetText(std::to_string(optionValue_));
        }
      }
      break;
    }
    default: break;
  }
}

void MessageBoxPopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  message_.reset();
  title_.reset();
  engine::Object::Destroy(gameObject());
  // Only the box the manager remembers is forgotten: closing an older box
  // leaves the newer current one in place.
  PopupManager& manager = PopupManager::Instance();
  if (manager.GetMessageBox() == this) manager.SetMessageBox(nullptr);
}

}  // namespace game
