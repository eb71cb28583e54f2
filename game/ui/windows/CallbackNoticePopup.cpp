/*
 * Gives several small windows their button behaviour: each binds its click handlers to the buttons
 * it has, and the handlers lead to the base class's Close. CallbackNoticePopup and the windows at
 * the end bind in Show, while PlainBoxPopup binds in its Setup methods, which also pick the layout
 * that Open applies. Setup should therefore come before Open.
 */
#include "game/ui/windows/CallbackNoticePopup.h"

#include "engine/media/SoftwareRaster.h"

#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

CallbackNoticePopup* CallbackNoticePopup::TopmostOpen() {
  CallbackNoticePopup* top = nullptr;
  for (Screen2DHandler* open : Screen2DHandler::GetOpenList()) {
    auto* notice = dynamic_cast<CallbackNoticePopup*>(open);
    if (notice == nullptr || !notice->IsOpen() || !notice->closeButton) continue;
    // Of notices in groups 3 and 7 the one in 7 wins; on equal groups the one earlier in the open
    // list stays.
    if (top == nullptr || engine::SoftwareRaster::DrawGroupOf(*notice->transform()) >
                              engine::SoftwareRaster::DrawGroupOf(*top->transform())) {
      top = notice;
    }
  }
  return top;
}

engine::GameObject* CallbackNoticePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("CallbackNotice", parent);
  auto* popup = b.Window<CallbackNoticePopup>();
  b.Modal(popup->screen.Get());
  b.Image("Panel", {0, 0}, {560, 320});
  b.Label("Title", {0, 120}, {500, 40}).Bind(popup->titleLabel);
  b.Label("Text", {0, 20}, {500, 140}).Overflow(1, 500).Bind(popup->textLabel);
  b.Button("Close", {0, -110}, {220, 64}).Text("OK").Bind(popup->closeButton);
  return b.root();
}

// The texts go straight into the labels, while the callback and its argument wait for the click.
// An empty callback is allowed: the button then only closes.
void CallbackNoticePopup::Setup(const std::string& title, const std::string& text, Callback callback,
                                std::string argument) {
  if (titleLabel) titleLabel->SetText(title);
  if (textLabel) textLabel->SetText(text);
  callback_ = std::move(callback);
  argument_ = std::move(argument);
}

void CallbackNoticePopup::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CallbackNoticePopup::OnButton));
}

void CallbackNoticePopup::OnButton(const UiEvent&) {
  Close();
  if (callback_) callback_(argument_);
}

// The old click listeners go first, so a repeated setup does not stack callbacks. Closing is added
// ahead of the caller's handler, and an empty handler is left out.
void PlainBoxPopup::SetupTwoButtons(const UiEventHandler& first, const UiEventHandler& second) {
  if (firstButton) {
    firstButton->RemoveAllListeners(UiEventKind::Click);
    firstButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &PlainBoxPopup::CloseFirst));
    if (first) firstButton->AddListener(UiEventKind::Click, first);
  }
  if (secondButton) {
    secondButton->RemoveAllListeners(UiEventKind::Click);
    secondButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &PlainBoxPopup::CloseSecond));
    if (second) secondButton->AddListener(UiEventKind::Click, second);
  }
  layout_ = kTwoButtons;
}

void PlainBoxPopup::SetupOneButton(const UiEventHandler& callback) {
  if (singleButton) {
    singleButton->RemoveAllListeners(UiEventKind::Click);
    singleButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &PlainBoxPopup::CloseFirst));
    if (callback) singleButton->AddListener(UiEventKind::Click, callback);
  }
  layout_ = kOneButton;
}

// Only hides the buttons of the other layout and shows none, so a layout chosen after Open does
// not change what is visible. With no setup call the two-button layout applies.
void PlainBoxPopup::Open() {
  Screen2DHandler::Open();
  if (layout_ == kOneButton) {
    if (firstButton) firstButton->SetVisible(false);
    if (secondButton) secondButton->SetVisible(false);
  } else if (singleButton) {
    singleButton->SetVisible(false);
  }
}

void PlainBoxPopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  engine::Object::Destroy(gameObject());
}

void CloseOnlyPopup::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CloseOnlyPopup::OnClose));
}

void TwoButtonPopup::Show() {
  Screen2DHandler::Show();
  if (firstButton) firstButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TwoButtonPopup::OnFirst));
  if (secondButton) {
    // Bound to a handler with an empty body, so a click here leaves the window open.
    secondButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TwoButtonPopup::OnSecond));
  }
}

}  // namespace game
