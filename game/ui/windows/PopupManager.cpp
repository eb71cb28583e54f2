/*
 * Makes, fills, opens and tracks the game's popups, so that callers need only texts and callbacks.
 * The usual path is CreatePopup, which instantiates a prefab and fetches its popup class, then the
 * setters, then Open, and for some kinds PlaceInFront. Message boxes funnel mostly through
 * ShowMessageBoxCore, which applies the suppress and hold flags, while the choice dialogs share
 * CreateChoiceDialog and differ in the layout chosen afterwards. The references kept in the
 * manager decide whether a later call reuses a popup, refuses, or makes a new one. A false or null
 * result means that nothing was shown.
 */
#include "game/ui/windows/PopupManager.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/core/ServerConfig.h"
#include "game/ui/windows/AchievementNoticePopup.h"
#include "game/ui/windows/CallbackNoticePopup.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/LinkPopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/QuantityPickerPopup.h"
#include "game/ui/windows/ServiceNoticePopup.h"
#include "game/ui/windows/WaitIndicatorPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The pointer sits inside a function so that it is built on first use, whatever the order in which
// static objects are initialised.
std::unique_ptr<PopupManager>& Stored() {
  static std::unique_ptr<PopupManager> manager;
  return manager;
}

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

}  // namespace

PopupManager& PopupManager::Instance() {
  if (!Stored()) Stored().reset(new PopupManager());
  return *Stored();
}

// Drops the whole manager, and with it the flags, the popup references and the box set by
// SetTwoChoiceBox; the next Instance call starts from the defaults. A reference got from Instance
// earlier must not be used after this.
void PopupManager::ResetToStart() { Stored().reset(); }

// Both message box paths share one builder, and the two notice paths give the same class from
// different builders. The paths must match those passed to CreatePopup, and each builder must put
// the requested class on its object, or CreatePopup throws.
void PopupManager::RegisterPrefabs() {
  engine::Prefabs::Register(std::string(kMessageBoxPath), &MessageBoxPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kPlainMessageBoxPath), &MessageBoxPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kNoticePath), &NoticePopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kAltNoticePath), &NoticePopup::BuildAltPrefab);
  engine::Prefabs::Register(std::string(kWaitIndicatorPath), &WaitIndicatorPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(CallbackNoticePopup::kPrefabPath), &CallbackNoticePopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kChoiceDialogPath), &ChoiceDialogPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kAchievementNoticePath), &AchievementNoticePopup::BuildPrefab);
  ServiceNoticePopup::RegisterWindow();
  LinkPopup::RegisterWindow();
}

void PopupManager::DiscardWithoutPopup(engine::GameObject* instance, std::string_view path) {
  // The instance is already in existence when the missing class is noticed, so it is destroyed
  // before the throw; otherwise each failed call would leave an object behind.
  engine::Object::Destroy(instance);
  throw engine::MissingReference("PopupManager: the prefab at '" + std::string(path) +
                                 "' has no popup of the expected class");
}

// A missing prefab is logged and reported as null, which CreatePopup hands on, so the Show methods
// can fail softly; only a prefab without the expected class throws.
engine::GameObject* PopupManager::InstantiatePrefab(std::string_view path) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (prefab == nullptr) {
    engine::Debug::LogError("PopupManager: no popup prefab at '" + std::string(path) + "'");
    return nullptr;
  }
  return engine::Instantiate(prefab);
}

// ---- message boxes ----------------------------------------------------------

bool PopupManager::ShowMessageBox(MessageBoxStyle style, std::optional<std::string> title,
                                  std::optional<std::string> message, const UiEventHandler& first,
                                  const UiEventHandler& second) {
  return ShowMessageBoxCore(style, std::move(title), std::move(message), first, second, false);
}

bool PopupManager::ShowMessageBoxCore(MessageBoxStyle style, std::optional<std::string> title,
                                      std::optional<std::string> message, const UiEventHandler& first,
                                      const UiEventHandler& second, bool alternateLabel) {
  // Both refusals come before the style is looked at, so they stop notices as well as boxes.
  // Holding refuses only while the remembered box is open; with none open, a held manager still
  // shows a new one.
  if (suppressed_) return false;
  if (holdMessageBox_ && messageBox_ && messageBox_->IsOpen()) return false;
  // A notice still present is rewritten and reopened instead of stacking a second one. It may have
  // come from ShowNotice, so style and callback are both replaced; auto-close needs no call, since
  // both places that fill notice_ have turned it on. It is not moved to the front again.
  if (style == MessageBoxStyle::Notice && notice_) {
    notice_->SetText(std::move(message));
    notice_->SetStyle(NoticeStyle::MessageBox);
    notice_->SetCloseCallback(first);
    notice_->Open();
    return true;
  }
  Screen2D* screen = nullptr;
  if (style == MessageBoxStyle::Notice) {
    auto* notice = CreatePopup<NoticePopup>(kNoticePath);
    if (notice == nullptr) return false;
    notice->SetText(std::move(message));
    notice->SetStyle(NoticeStyle::MessageBox);
    notice->SetAutoClose(true);
    notice->SetCloseCallback(first);
    notice->Open();
    notice_ = notice;
    screen = notice->screen.Get();
  } else {
    auto* box = CreatePopup<MessageBoxPopup>(kMessageBoxPath);
    if (box == nullptr) return false;
    // SetTexts takes the message first and the title second, the reverse of this method's own
    // order.
    box->SetTexts(std::move(message), std::move(title));
    // Any style other than Notice and OneButton ends up with two buttons here, which is why
    // ShowMessageBoxOfType translates OneButtonOfType before calling.
    if (style == MessageBoxStyle::OneButton) {
      box->SetupOneButton(first);
    } else {
      box->SetupTwoButtons(first, second);
    }
    if (alternateLabel) box->UseAlternateLabel();
    box->Open();
    messageBox_ = box;  // a box already on screen stays open behind it
    screen = box->screen.Get();
  }
  if (screen != nullptr) PlaceInFront(screen);
  return true;
}

// The notice branch builds its popup directly and does not consult the suppress or hold flags; the
// other styles go through ShowMessageBoxCore, which does. Nothing here turns on auto-close, whose
// default is false, so the notice is meant to wait for its tap.
bool PopupManager::ShowMessageBoxOfType(MessageBoxStyle style, std::optional<std::string> title,
                                        std::optional<std::string> message, const UiEventHandler& first,
                                        const UiEventHandler& second) {
  if (style == MessageBoxStyle::Notice) {
    auto* notice = CreatePopup<NoticePopup>(kTapNoticePath);
    if (notice == nullptr) return false;
    notice->SetText(std::move(message));
    notice->SetTitle(std::move(title));
    notice->WireTap();
    notice->SetCloseCallback(first);
    notice->Open();
    tapNotice_ = notice;  // an earlier one is not closed
    if (Screen2D* screen = notice->screen.Get()) PlaceInFront(screen);
    return true;
  }
  const MessageBoxStyle shown = style == MessageBoxStyle::OneButtonOfType ? MessageBoxStyle::OneButton : style;
  return ShowMessageBoxCore(shown, std::move(title), std::move(message), first, second, false);
}

bool PopupManager::ShowMessageBoxById(MessageBoxStyle style, int32_t titleId, int32_t messageId,
                                      const UiEventHandler& first, const UiEventHandler& second) {
  return ShowMessageBox(style, Text(titleId), Text(messageId), first, second);
}

// Works outside ShowMessageBoxCore, so neither flag can refuse it, but the box does become the
// remembered one that CloseMessageBox and a later hold act on. The title is passed as empty text
// rather than as no text.
bool PopupManager::ShowPlainMessageBox(std::optional<std::string> message, const UiEventHandler& first,
                                       const UiEventHandler& second) {
  auto* box = CreatePopup<MessageBoxPopup>(kPlainMessageBoxPath);
  if (box == nullptr) return false;
  box->SetTexts(std::move(message), std::string());
  box->SetupTwoButtons(first, second);
  box->Open();
  messageBox_ = box;
  if (box->screen) PlaceInFront(box->screen.Get());
  return true;
}

// The box is not stored in messageBox_, so GetMessageBox and CloseMessageBox do not reach it and a
// hold does not count it. A caller that needs it later must keep the returned pointer;
// ShowMessageBoxWithOption reports only success.
MessageBoxPopup* PopupManager::CreateMessageBoxWithOption(int32_t optionValue, std::optional<std::string> title,
                                                          std::optional<std::string> message,
                                                          const UiEventHandler& option, const UiEventHandler& close) {
  auto* box = CreatePopup<MessageBoxPopup>(kMessageBoxPath);
  if (box == nullptr) return nullptr;
  box->SetTexts(std::move(message), std::move(title));
  box->SetOptionValue(optionValue);
  box->SetupOptionButton(option, close);
  box->Open();
  return box;
}

bool PopupManager::ShowMessageBoxWithOption(int32_t optionValue, std::optional<std::string> title,
                                            std::optional<std::string> message, const UiEventHandler& option,
                                            const UiEventHandler& close) {
  return CreateMessageBoxWithOption(optionValue, std::move(title), std::move(message), option, close) != nullptr;
}

MessageBoxPopup* PopupManager::GetMessageBox() const { return messageBox_.Get(); }

void PopupManager::SetMessageBox(MessageBoxPopup* box) { messageBox_ = box; }

void PopupManager::CloseMessageBox() {
  if (messageBox_) messageBox_->Close();
}

// ---- ready-made boxes -------------------------------------------------------

bool PopupManager::ShowGenericError() {
  return ShowMessageBoxCore(MessageBoxStyle::OneButton, Text(149), Text(150), {}, {}, false);
}

bool PopupManager::ShowErrorCode(int32_t code) {
  // The message key is the prefix plus the decimal code, so code 12 looks up "error_12"; the title
  // is a fixed string and not a table text.
  const std::string key = std::string(kErrorCodeKeyPrefix) + std::to_string(code);
  return ShowMessageBoxCore(MessageBoxStyle::OneButton, std::string(kErrorCodeTitle),
                            LocalizedStringTable::Instance().GetTextByKey(key), {}, {}, false);
}

bool PopupManager::ShowConfirm949(const UiEventHandler& a, const UiEventHandler& b) {
  // The callbacks change places: b becomes the first callback of the box and a the second. Keep
  // this in mind when wiring a caller.
  return ShowMessageBoxCore(MessageBoxStyle::TwoButtons, Text(949), Text(950), b, a, true);
}

bool PopupManager::ShowConfirm4033() {
  // The callback asks for the manager when it runs instead of capturing this one, so it still
  // works if ResetToStart has replaced the manager in the meantime.
  return ShowMessageBoxCore(MessageBoxStyle::TwoButtons, Text(4033), Text(4034), UiEventHandler([](const UiEvent&) {
                              PopupManager::Instance().OpenConfiguredLink();
                            }),
                            {}, true);
}

bool PopupManager::ShowConfirm4493(const UiEventHandler& callback, int64_t x, int64_t y) {
  // Text 4494 is the pattern that x and y are put into; the second button gets an empty callback,
  // so the caller learns only of the first.
  return ShowMessageBoxCore(MessageBoxStyle::TwoButtons, Text(4493), SafeFormat::Format2(Text(4494), x, y), callback,
                            {}, true);
}

bool PopupManager::ShowConfirm3906() {
  // The current box is closed before ShowMessageBoxCore tests the flags, so it goes away even when
  // suppression then refuses the new one.
  if (messageBox_) messageBox_->Close();
  return ShowMessageBoxCore(MessageBoxStyle::TwoButtons, Text(3906), Text(3907), UiEventHandler([](const UiEvent&) {
                              PopupManager::Instance().QuitApplication();
                            }),
                            {}, false);
}

// ---- dialogs ----------------------------------------------------------------

ChoiceDialogPopup* PopupManager::CreateChoiceDialog(std::optional<std::string> title, std::optional<std::string> text,
                                                    std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                                    int32_t value, const UiEventHandler& confirm,
                                                    const UiEventHandler& cancel) {
  // The shared start of the choice dialogs: texts, value and icon go in and the buttons are wired
  // before Open. The layout is left to the caller, and the manager keeps no reference, so the
  // returned pointer is the only handle given out.
  auto* dialog = CreatePopup<ChoiceDialogPopup>(kChoiceDialogPath);
  if (dialog == nullptr) return nullptr;
  dialog->Setup(std::move(title), std::move(text), value, std::move(icon), useIconHolderB);
  dialog->WireButtons(confirm, cancel);
  dialog->Open();
  return dialog;
}

bool PopupManager::ShowChoiceDialog(int32_t value, std::optional<std::string> title, std::optional<std::string> text,
                                    std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                    const UiEventHandler& confirm, const UiEventHandler& cancel, bool costEnabled) {
  ChoiceDialogPopup* dialog =
      CreateChoiceDialog(std::move(title), std::move(text), std::move(icon), useIconHolderB, value, confirm, cancel);
  if (dialog == nullptr) return false;
  // costEnabled affects just the cost button; the value itself already went in through
  // CreateChoiceDialog.
  dialog->SetCostButtonEnabled(costEnabled);
  dialog->Open();
  dialog->ShowCostLayout();
  return true;
}

bool PopupManager::ShowSingleChoiceDialog(std::optional<std::string> title, std::optional<std::string> text,
                                          std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                          const UiEventHandler& confirm) {
  // This form has no use for a value or a cancel answer, so it passes 0 and an empty callback,
  // then selects the single layout.
  ChoiceDialogPopup* dialog =
      CreateChoiceDialog(std::move(title), std::move(text), std::move(icon), useIconHolderB, 0, confirm, {});
  if (dialog == nullptr) return false;
  dialog->ShowSingleLayout();
  return true;
}

ChoiceDialogPopup* PopupManager::ShowPairChoiceDialog(std::optional<std::string> title,
                                                      std::optional<std::string> text,
                                                      std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                                      const UiEventHandler& confirm, const UiEventHandler& cancel) {
  ChoiceDialogPopup* dialog =
      CreateChoiceDialog(std::move(title), std::move(text), std::move(icon), useIconHolderB, 0, confirm, cancel);
  if (dialog != nullptr) dialog->ShowPairLayout();
  return dialog;
}

// Does not use CreateChoiceDialog because the dialog must be filled by SetupQuantity, with a
// maximum and a unit value, instead of Setup. The order of wiring, opening and choosing the layout
// is the same as for the pair dialog.
ChoiceDialogPopup* PopupManager::ShowQuantityDialog(std::optional<std::string> title, std::optional<std::string> text,
                                                    int32_t maximum, int32_t unitValue,
                                                    std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                                    const UiEventHandler& confirm, const UiEventHandler& cancel) {
  auto* dialog = CreatePopup<ChoiceDialogPopup>(kChoiceDialogPath);
  if (dialog == nullptr) return nullptr;
  dialog->SetupQuantity(std::move(title), std::move(text), maximum, unitValue, std::move(icon), useIconHolderB);
  dialog->WireButtons(confirm, cancel);
  dialog->Open();
  dialog->ShowPairLayout();
  return dialog;
}

void PopupManager::ShowAchievementNotice(const std::string& name, std::shared_ptr<engine::Texture> icon,
                                         int32_t premium) {
  // A request made while a notice is present is dropped, not queued, so of two achievements
  // completed close together only the first is announced. The way is free again once that popup
  // has destroyed itself and the reference is no longer present.
  if (achievementNotice_) return;  // one at a time
  auto* popup = CreatePopup<AchievementNoticePopup>(kAchievementNoticePath);
  if (popup == nullptr) return;
  popup->Setup(name, std::move(icon), premium);
  popup->Open();
  achievementNotice_ = popup;
  if (Screen2D* screen = popup->screen.Get()) PlaceInFront(screen);
}

ChoiceDialogPopup* PopupManager::ShowChoice4620(const UiEventHandler& confirm, const UiEventHandler& cancel,
                                                int64_t x, int64_t y, std::shared_ptr<engine::Texture> icon) {
  // The numbers are turned into decimal text to fit ShowApplyConfirm, so x = 3 and y = 7 are
  // formatted into the message as "3" and "7".
  return ShowApplyConfirm(std::to_string(x), std::to_string(y), std::move(icon), confirm, cancel);
}

ChoiceDialogPopup* PopupManager::ShowChoice4621(const UiEventHandler& confirm, const UiEventHandler& cancel,
                                                int64_t x, std::shared_ptr<engine::Texture> icon) {
  return ShowUseConfirm(std::to_string(x), std::move(icon), confirm, cancel);
}

bool PopupManager::ShowTwoChoice(std::optional<std::string> title, std::optional<std::string> text,
                                 const UiEventHandler& first, const UiEventHandler& second) {
  // Suppression is tested here because neither route below is sure to do so: the choice dialog
  // ignores the flag, and the registered box is an outside function.
  if (suppressed_) return false;
  // A registered box takes over completely, its result included; if it returns false, the choice
  // dialog is not tried as a second chance.
  if (twoChoiceBox_ != nullptr) return twoChoiceBox_(std::move(title), std::move(text), first, second);
  return ShowPairChoiceDialog(std::move(title), std::move(text), nullptr, false, first, second) != nullptr;
}

// ---- item dialogs -----------------------------------------------------------

ChoiceDialogPopup* PopupManager::ShowApplyConfirm(const std::string& itemText, const std::string& buildingName,
                                                  std::shared_ptr<engine::Texture> picture,
                                                  const UiEventHandler& confirm, const UiEventHandler& cancel) {
  // The item text is the first value of the pattern and the building name the second; swapping
  // them would still compile, as both are strings.
  return ShowPairChoiceDialog(Text(kItemConfirmTitleId),
                              SafeFormat::Format2(Text(kApplyConfirmTextId), itemText, buildingName),
                              std::move(picture), false, confirm, cancel);
}

ChoiceDialogPopup* PopupManager::ShowUseConfirm(const std::string& itemName, std::shared_ptr<engine::Texture> icon,
                                                const UiEventHandler& confirm, const UiEventHandler& cancel) {
  return ShowPairChoiceDialog(Text(kItemConfirmTitleId), SafeFormat::Format(Text(kUseConfirmTextId), itemName),
                              std::move(icon), false, confirm, cancel);
}

bool PopupManager::ShowItemInfo(std::optional<std::string> title, std::optional<std::string> text,
                                std::shared_ptr<engine::Texture> icon) {
  // With an empty confirm callback the button has no action of the caller's to run; the dialog
  // only informs.
  return ShowSingleChoiceDialog(std::move(title), std::move(text), std::move(icon), false, {});
}

QuantityPickerPopup* PopupManager::ShowQuantityPicker(const std::string& title, const std::string& name,
                                                      int32_t maximum, int32_t valuePerItem,
                                                      std::shared_ptr<engine::Texture> icon,
                                                      const UiEventHandler& confirm) {
  // Unlike the popups, the picker is a window obtained from the window manager, which may hand
  // back one that already exists. Setup therefore has to supply every value anew on each call, and
  // here it follows Open rather than preceding it.
  auto* picker = WindowManager::Instance().GetOrCreate<QuantityPickerPopup>();
  if (picker == nullptr) return nullptr;
  picker->Open();
  picker->Setup(title, name, maximum, valuePerItem, std::move(icon), confirm);
  return picker;
}

// ---- notices ----------------------------------------------------------------

bool PopupManager::ShowNoticeFrom(std::string_view path, std::optional<std::string> text, bool reuse) {
  if (reuse && notice_) {
    notice_->SetText(std::move(text));
    notice_->SetStyle(NoticeStyle::Notice);
    // A reused notice may still carry the callback of a message box shown as a notice; clearing it
    // keeps that callback from running when this unrelated text closes.
    notice_->SetCloseCallback({});
    notice_->Open();
    return true;
  }
  auto* notice = CreatePopup<NoticePopup>(path);
  if (notice == nullptr) return false;
  notice->SetText(std::move(text));
  notice->SetStyle(NoticeStyle::Notice);
  notice->SetAutoClose(true);
  notice->SetCloseCallback({});
  notice->Open();
  // With reuse off, an earlier notice may still be on screen when the reference moves to the new
  // one. The earlier one closes by its own timer, and CloseNotice no longer reaches it.
  notice_ = notice;
  return true;
}

void PopupManager::ShowInfoPopup(std::optional<std::string> text, std::optional<std::string> second) {
  // The one-button box: a title-less box whose second line, when given,
  // follows the text.
  std::string body = text.value_or(std::string());
  // A missing text counts as empty, and the line break is added only for a second text that is not
  // empty: "A" with "B" gives "A", a line break and "B", while "A" with an empty second stays "A".
  if (second && !second->empty()) body += "\n" + *second;
  // The Notice style sends this down the notice branch of ShowMessageBoxCore: the text appears in
  // a self-closing notice, the empty title is not used, and the suppress and hold flags apply. A
  // notice already present is overwritten.
  ShowMessageBox(MessageBoxStyle::Notice, std::string(), std::move(body));
}

bool PopupManager::ShowNotice(std::optional<std::string> text) { return ShowNoticeFrom(kNoticePath, std::move(text), true); }

bool PopupManager::ShowAltNotice(std::optional<std::string> text) {
  // Reuse is off because the notice at hand may come from the other prefab, and rewriting its text
  // would not change its look. A later ShowNotice, however, may reuse the one made here.
  return ShowNoticeFrom(kAltNoticePath, std::move(text), false);
}

void PopupManager::CloseNotice() {
  if (notice_) notice_->Close();
  // Forgetting the notice at once makes the next ShowNotice build a new one, whatever state the
  // closed one is in.
  notice_.Reset();
}

NoticePopup* PopupManager::GetNotice() const { return notice_.Get(); }

// Reaches only the latest tap notice; earlier ones still on screen wait for their own tap.
void PopupManager::CloseTapNotice() {
  if (tapNotice_) tapNotice_->Close();
  tapNotice_.Reset();
}

// ---- wait indicator ---------------------------------------------------------

bool PopupManager::ShowWaitIndicator() {
  // The indicator is made once and reopened on later calls, so repeated calls do not stack and a
  // single HideWaitIndicator ends them all; calls are not counted.
  if (!waitIndicator_) {
    auto* indicator = CreatePopup<WaitIndicatorPopup>(kWaitIndicatorPath);
    if (indicator == nullptr) return false;
    waitIndicator_ = indicator;
  }
  waitIndicator_->Open();
  return true;
}

void PopupManager::HideWaitIndicator() {
  if (!waitIndicator_) return;
  waitIndicator_->SetBusyVisible(false);
  waitIndicator_->Close(false);
  // Destroyed here explicitly, after Close. Reset has to come last, since the object is reached
  // through the reference, and it makes IsWaitIndicatorShown false straight away.
  engine::Object::Destroy(waitIndicator_->gameObject());
  waitIndicator_.Reset();
}

// Tells whether an indicator is held, not whether it is open or its busy part visible.
bool PopupManager::IsWaitIndicatorShown() const { return static_cast<bool>(waitIndicator_); }

void PopupManager::ShowWaitBusy() {
  // Does not create an indicator, in contrast to SetWaitRetryVisible; without one the call has no
  // effect.
  if (waitIndicator_) waitIndicator_->SetBusyVisible(true);
}

void PopupManager::SetWaitRetryVisible(bool visible) {
  // An indicator is created even when visible is false. The second test is needed because creation
  // can fail, and the retry part may be absent from the indicator.
  if (!waitIndicator_) ShowWaitIndicator();
  if (waitIndicator_ && waitIndicator_->retry) waitIndicator_->retry->SetVisible(visible);
}

WaitIndicatorPopup* PopupManager::GetWaitIndicator() const { return waitIndicator_.Get(); }

// ---- other ------------------------------------------------------------------

void PopupManager::OpenConfiguredLink() {
  const std::string& link = ServerConfig::GetLink(kConfiguredLinkIndex);
  // An empty link means that none is configured, and nothing is opened.
  if (!link.empty()) engine::Application::OpenURL(link);
}

void PopupManager::QuitApplication() { engine::Application::Quit(); }

bool PopupManager::IsPopupInScene() const {
  // Searches the scene rather than messageBox_, so it can also find boxes the manager does not
  // keep, such as those with an option button.
  return engine::GameObject::FindObjectOfType<MessageBoxPopup>() != nullptr;
}

float PopupManager::GetFrontmostDepth() const {
  // The starting value is also a ceiling: a screen further back than 10000 does not raise the
  // result.
  float depth = 10000.0f;
  for (Screen2D* screen : engine::GameObject::FindObjectsOfType<Screen2D>()) {
    depth = std::min(depth, screen->transform()->position().z);
  }
  return depth;
}

void PopupManager::PlaceInFront(Screen2D* screen) {
  if (screen == nullptr) return;
  // Smaller z is nearer the viewer. With the frontmost screen at 0 the limit wins and the result
  // is -150 - 0.2 = -150.2; the next screen then gets -150.2 - 0.2 = -150.4. The search can
  // include the screen being placed, so placing the same one again moves it another step forward.
  const float z = std::min(GetFrontmostDepth(), kFrontDepthLimit) - kFrontStep;
  const engine::Vector3 p = screen->transform()->position();
  screen->transform()->SetPosition({p.x, p.y, z});
}

// Enters the client session.
namespace {
// The function handed over is static and works on the stored pointer, so it can run before any
// manager exists: resetting an empty pointer does nothing and does not create one.
const ClientSession::Part kSessionPart(SessionPart::PopupManager, &PopupManager::ResetToStart);
}  // namespace

}  // namespace game
