#include "game/core/ServerConfig.h"
#include "game/ui/windows/PopupManager.h"

#include "game/screens/features/TapNoticePopup.h"
#include "game/ui/windows/AchievementNoticePopup.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/ui/windows/CallbackNoticePopup.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/screens/shared/DailyGiftPopup.h"
#include "game/screens/shared/GiftCodePopup.h"
#include "game/ui/windows/LinkPopup.h"
#include "game/screens/shared/MemberChoicePopup.h"
#include "game/screens/shared/RowInfoPopup.h"
#include "game/screens/shared/SharePopup.h"
#include "game/screens/shared/UnlinkedPurchasePopup.h"
#include "game/screens/shared/GiftCyclePopup.h"
#include "game/screens/shared/BatchFinishPopup.h"
#include "game/screens/shared/ClanWarChoicePopup.h"
#include "game/screens/shared/ConstantInfoPopup.h"
#include "game/screens/shared/SpawnModeExitPopup.h"
#include "game/ui/windows/ServiceNoticePopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/WaitIndicatorPopup.h"

namespace game {
namespace {

std::unique_ptr<PopupManager>& Stored() {
  static std::unique_ptr<PopupManager> manager;
  return manager;
}

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// The popup component of a new instance; a prefab without one is a set-up
// error.
template <class T>
T* PopupOf(engine::GameObject* instance, std::string_view path) {
  T* popup = instance->GetComponent<T>();
  if (popup == nullptr) {
    engine::Object::Destroy(instance);
    throw engine::MissingReference("PopupManager: the prefab at '" + std::string(path) +
                                   "' has no popup of the expected class");
  }
  return popup;
}

}  // namespace

PopupManager& PopupManager::Instance() {
  if (!Stored()) Stored().reset(new PopupManager());
  return *Stored();
}

void PopupManager::ResetForTesting() { Stored().reset(); }

void PopupManager::RegisterPrefabs() {
  engine::Prefabs::Register(std::string(kMessageBoxPath), &MessageBoxPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kPlainMessageBoxPath), &MessageBoxPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kNoticePath), &NoticePopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kAltNoticePath), &NoticePopup::BuildAltPrefab);
  engine::Prefabs::Register(std::string(kItemNoticePath), &ItemNoticePopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kTapNoticePath), &TapNoticePopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kWaitIndicatorPath), &WaitIndicatorPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(CallbackNoticePopup::kPrefabPath), &CallbackNoticePopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kChoiceDialogPath), &ChoiceDialogPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(ResourceConfirmPopup::kUnitCellPath), &ResourceConfirmPopup::BuildUnitCellPrefab);
  engine::Prefabs::Register(std::string(kResourceConfirmPath), &ResourceConfirmPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kRowInfoPath), &RowInfoPopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kSharePath), &SharePopup::BuildPrefab);
  engine::Prefabs::Register(std::string(kAchievementNoticePath), &AchievementNoticePopup::BuildPrefab);
  DailyGiftPopup::RegisterWindow();
  GiftCodePopup::RegisterWindow();
  ServiceNoticePopup::RegisterWindow();
  MemberChoicePopup::RegisterWindow();
  LinkPopup::RegisterWindow();
  ConstantInfoPopup::RegisterWindow();
  SpawnModeExitPopup::RegisterWindow();
  GiftCyclePopup::RegisterWindow();
  ClanWarChoicePopup::RegisterWindow();
  BatchFinishPopup::RegisterWindow();
  UnlinkedPurchasePopup::RegisterWindow();
}

engine::GameObject* PopupManager::InstantiatePrefab(std::string_view path) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (prefab == nullptr) {
    engine::Debug::LogError("PopupManager: no popup prefab at '" + std::string(path) + "'");
    return nullptr;
  }
  return engine::Instantiate(prefab);
}

// ---- message boxes ----------------------------------------------------------

bool PopupManager::ShowMessageBox(int32_t type, std::optional<std::string> title, std::optional<std::string> message,
                                  const UiEventHandler& first, const UiEventHandler& second) {
  return ShowMessageBoxCore(type, std::move(title), std::move(message), first, second, false);
}

bool PopupManager::ShowMessageBoxCore(int32_t type, std::optional<std::string> title,
                                      std::optional<std::string> message, const UiEventHandler& first,
                                      const UiEventHandler& second, bool alternateLabel) {
  if (suppressed_) return false;
  if (holdMessageBox_ && messageBox_ && messageBox_->IsOpen()) return false;
  if (type == 2 && notice_) {
    notice_->SetText(std::move(message));
    notice_->SetStyle(0);
    notice_->SetCloseCallback(first);
    notice_->Open();
    return true;
  }
  const std::string_view path = type == 2 ? kNoticePath : kMessageBoxPath;
  engine::GameObject* instance = InstantiatePrefab(path);
  if (instance == nullptr) return false;
  Screen2D* screen = nullptr;
  if (type == 2) {
    auto* notice = PopupOf<NoticePopup>(instance, path);
    notice->SetText(std::move(message));
    notice->SetStyle(0);
    notice->SetAutoClose(true);
    notice->SetCloseCallback(first);
    notice->Open();
    notice_ = notice;
    screen = notice->screen.Get();
  } else {
    auto* box = PopupOf<MessageBoxPopup>(instance, path);
    box->SetTexts(std::move(message), std::move(title));
    if (type == 1) {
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

bool PopupManager::ShowMessageBoxOfType(int32_t type, std::optional<std::string> title,
                                        std::optional<std::string> message, const UiEventHandler& first,
                                        const UiEventHandler& second) {
  if (type == 2) {
    engine::GameObject* instance = InstantiatePrefab(kTapNoticePath);
    if (instance == nullptr) return false;
    auto* notice = PopupOf<TapNoticePopup>(instance, kTapNoticePath);
    notice->Setup(std::move(message), std::move(title));
    notice->WireTap();
    notice->SetCloseCallback(first);
    notice->Open();
    tapNotice_ = notice;  // an earlier one is not closed
    if (Screen2D* screen = notice->screen.Get()) PlaceInFront(screen);
    return true;
  }
  return ShowMessageBoxCore(type == 4 ? 1 : type, std::move(title), std::move(message), first, second, false);
}

bool PopupManager::ShowMessageBoxById(int32_t type, int32_t titleId, int32_t messageId,
                                      const UiEventHandler& first, const UiEventHandler& second) {
  return ShowMessageBox(type, Text(titleId), Text(messageId), first, second);
}

bool PopupManager::ShowPlainMessageBox(std::optional<std::string> message, const UiEventHandler& first,
                                       const UiEventHandler& second) {
  engine::GameObject* instance = InstantiatePrefab(kPlainMessageBoxPath);
  if (instance == nullptr) return false;
  auto* box = PopupOf<MessageBoxPopup>(instance, kPlainMessageBoxPath);
  box->SetTexts(std::move(message), std::string());
  box->SetupTwoButtons(first, second);
  box->Open();
  messageBox_ = box;
  if (box->screen) PlaceInFront(box->screen.Get());
  return true;
}

MessageBoxPopup* PopupManager::CreateMessageBoxWithOption(int32_t optionValue, std::optional<std::string> title,
                                                          std::optional<std::string> message,
                                                          const UiEventHandler& option, const UiEventHandler& close) {
  engine::GameObject* instance = InstantiatePrefab(kMessageBoxPath);
  if (instance == nullptr) return nullptr;
  auto* box = PopupOf<MessageBoxPopup>(instance, kMessageBoxPath);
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

bool PopupManager::ShowGenericError() { return ShowMessageBoxCore(1, Text(149), Text(150), {}, {}, false); }

bool PopupManager::ShowErrorCode(int32_t code) {
  const std::string key = std::string(kErrorCodeKeyPrefix) + std::to_string(code);
  return ShowMessageBoxCore(1, std::string(kErrorCodeTitle), LocalizedStringTable::Instance().GetTextByKey(key), {},
                            {}, false);
}

bool PopupManager::ShowConfirm949(const UiEventHandler& a, const UiEventHandler& b) {
  return ShowMessageBoxCore(0, Text(949), Text(950), b, a, true);
}

bool PopupManager::ShowConfirm4033() {
  return ShowMessageBoxCore(0, Text(4033), Text(4034), UiEventHandler([](const UiEvent&) {
                              PopupManager::Instance().OpenConfiguredLink();
                            }),
                            {}, true);
}

bool PopupManager::ShowConfirm4493(const UiEventHandler& callback, int64_t x, int64_t y) {
  return ShowMessageBoxCore(0, Text(4493), SafeFormat::Format2(Text(4494), x, y), callback, {}, true);
}

bool PopupManager::ShowConfirm3906() {
  if (messageBox_) messageBox_->Close();
  return ShowMessageBoxCore(0, Text(3906), Text(3907), UiEventHandler([](const UiEvent&) {
                              PopupManager::Instance().QuitApplication();
                            }),
                            {}, false);
}

// ---- dialogs ----------------------------------------------------------------

ChoiceDialogPopup* PopupManager::CreateChoiceDialog(std::optional<std::string> title, std::optional<std::string> text,
                                                    std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                                    int32_t value, const UiEventHandler& confirm,
                                                    const UiEventHandler& cancel) {
  engine::GameObject* instance = InstantiatePrefab(kChoiceDialogPath);
  if (instance == nullptr) return nullptr;
  auto* dialog = PopupOf<ChoiceDialogPopup>(instance, kChoiceDialogPath);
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
  dialog->SetCostButtonEnabled(costEnabled);
  dialog->Open();
  dialog->ShowCostLayout();
  return true;
}

bool PopupManager::ShowSingleChoiceDialog(std::optional<std::string> title, std::optional<std::string> text,
                                          std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                          const UiEventHandler& confirm) {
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

ChoiceDialogPopup* PopupManager::ShowQuantityDialog(std::optional<std::string> title, std::optional<std::string> text,
                                                    int32_t maximum, int32_t unitValue,
                                                    std::shared_ptr<engine::Texture> icon, bool useIconHolderB,
                                                    const UiEventHandler& confirm, const UiEventHandler& cancel) {
  engine::GameObject* instance = InstantiatePrefab(kChoiceDialogPath);
  if (instance == nullptr) return nullptr;
  auto* dialog = PopupOf<ChoiceDialogPopup>(instance, kChoiceDialogPath);
  dialog->SetupQuantity(std::move(title), std::move(text), maximum, unitValue, std::move(icon), useIconHolderB);
  dialog->WireButtons(confirm, cancel);
  dialog->Open();
  dialog->ShowPairLayout();
  return dialog;
}

ResourceConfirmPopup* PopupManager::CreateResourceConfirm(std::optional<std::string> title,
                                                          std::optional<std::string> text,
                                                          std::array<ResourceConfirmPopup::Resource, 3> resources,
                                                          bool compact, const UiEventHandler& confirm,
                                                          const UiEventHandler& cancel) {
  engine::GameObject* instance = InstantiatePrefab(kResourceConfirmPath);
  if (instance == nullptr) return nullptr;
  auto* dialog = PopupOf<ResourceConfirmPopup>(instance, kResourceConfirmPath);
  dialog->Setup(std::move(title), std::move(text), std::move(resources), compact);
  dialog->WireButtons(confirm, cancel);
  return dialog;
}

bool PopupManager::ShowResourceConfirm(std::optional<std::string> title, std::optional<std::string> text,
                                       std::array<ResourceConfirmPopup::Resource, 3> resources, bool compact,
                                       const UiEventHandler& confirm, const UiEventHandler& cancel) {
  ResourceConfirmPopup* dialog =
      CreateResourceConfirm(std::move(title), std::move(text), std::move(resources), compact, confirm, cancel);
  if (dialog == nullptr) return false;
  dialog->Open();
  dialog->ShowPairLayout();
  return true;
}

void PopupManager::ShowRowInfoPopup(const UiEventHandler& callback, int32_t rowId, int32_t number,
                                    const std::string& text) {
  engine::GameObject* instance = InstantiatePrefab(kRowInfoPath);
  if (instance == nullptr) return;
  auto* popup = PopupOf<RowInfoPopup>(instance, kRowInfoPath);
  popup->Open();
  popup->SetCallback(callback);
  popup->Setup(rowId, number, text);
}

void PopupManager::ShowSharePopup(const std::optional<std::string>& description,
                                  const std::optional<std::string>& headline) {
  engine::GameObject* instance = InstantiatePrefab(kSharePath);
  if (instance == nullptr) return;
  auto* popup = PopupOf<SharePopup>(instance, kSharePath);
  popup->Setup(description, headline);
  popup->Open();
}

void PopupManager::ShowAchievementNotice(const std::string& name, std::shared_ptr<engine::Texture> icon,
                                         int32_t premium) {
  if (achievementNotice_) return;  // one at a time
  engine::GameObject* instance = InstantiatePrefab(kAchievementNoticePath);
  if (instance == nullptr) return;
  auto* popup = PopupOf<AchievementNoticePopup>(instance, kAchievementNoticePath);
  popup->Setup(name, std::move(icon), premium);
  popup->Open();
  achievementNotice_ = popup;
  if (Screen2D* screen = popup->screen.Get()) PlaceInFront(screen);
}

ChoiceDialogPopup* PopupManager::ShowChoice4620(const UiEventHandler& confirm, const UiEventHandler& cancel,
                                                int64_t x, int64_t y, std::shared_ptr<engine::Texture> icon) {
  return ShowPairChoiceDialog(Text(4623), SafeFormat::Format2(Text(4620), x, y), std::move(icon), false, confirm,
                              cancel);
}

ChoiceDialogPopup* PopupManager::ShowChoice4621(const UiEventHandler& confirm, const UiEventHandler& cancel,
                                                int64_t x, std::shared_ptr<engine::Texture> icon) {
  return ShowPairChoiceDialog(Text(4623), SafeFormat::Format(Text(4621), x), std::move(icon), false, confirm,
                              cancel);
}

// ---- notices ----------------------------------------------------------------

bool PopupManager::ShowNoticeFrom(std::string_view path, std::optional<std::string> text, bool reuse) {
  if (reuse && notice_) {
    notice_->SetText(std::move(text));
    notice_->SetStyle(1);
    notice_->SetCloseCallback({});
    notice_->Open();
    return true;
  }
  engine::GameObject* instance = InstantiatePrefab(path);
  if (instance == nullptr) return false;
  auto* notice = PopupOf<NoticePopup>(instance, path);
  notice->SetText(std::move(text));
  notice->SetStyle(1);
  notice->SetAutoClose(true);
  notice->SetCloseCallback({});
  notice->Open();
  notice_ = notice;
  return true;
}

void PopupManager::ShowInfoPopup(std::optional<std::string> text, std::optional<std::string> second) {
  // The one-button box: a title-less box whose second line, when given,
  // follows the text.
  std::string body = text.value_or(std::string());
  if (second && !second->empty()) body += "\n" + *second;
  ShowMessageBox(2, std::string(), std::move(body));
}

bool PopupManager::ShowNotice(std::optional<std::string> text) { return ShowNoticeFrom(kNoticePath, std::move(text), true); }

bool PopupManager::ShowAltNotice(std::optional<std::string> text) {
  return ShowNoticeFrom(kAltNoticePath, std::move(text), false);
}

void PopupManager::CloseNotice() {
  if (notice_) notice_->Close();
  notice_.Reset();
}

NoticePopup* PopupManager::GetNotice() const { return notice_.Get(); }

void PopupManager::ShowItemNotice(std::optional<std::string> text, std::shared_ptr<engine::Texture> icon,
                                  int32_t count) {
  if (itemNotice_) return;  // one at a time
  engine::GameObject* instance = InstantiatePrefab(kItemNoticePath);
  if (instance == nullptr) return;
  auto* notice = PopupOf<ItemNoticePopup>(instance, kItemNoticePath);
  notice->Setup(std::move(text), std::move(icon), count);
  notice->Open();
  itemNotice_ = notice;
}

ItemNoticePopup* PopupManager::GetItemNotice() const { return itemNotice_.Get(); }

void PopupManager::CloseTapNotice() {
  if (tapNotice_) tapNotice_->Close();
  tapNotice_.Reset();
}

// ---- wait indicator ---------------------------------------------------------

bool PopupManager::ShowWaitIndicator() {
  if (!waitIndicator_) {
    engine::GameObject* instance = InstantiatePrefab(kWaitIndicatorPath);
    if (instance == nullptr) return false;
    waitIndicator_ = PopupOf<WaitIndicatorPopup>(instance, kWaitIndicatorPath);
  }
  waitIndicator_->Open();
  return true;
}

void PopupManager::HideWaitIndicator() {
  if (!waitIndicator_) return;
  waitIndicator_->SetBusyVisible(false);
  waitIndicator_->Close(false);
  engine::Object::Destroy(waitIndicator_->gameObject());
  waitIndicator_.Reset();
}

bool PopupManager::IsWaitIndicatorShown() const { return static_cast<bool>(waitIndicator_); }

void PopupManager::ShowWaitBusy() {
  if (waitIndicator_) waitIndicator_->SetBusyVisible(true);
}

void PopupManager::SetWaitRetryVisible(bool visible) {
  if (!waitIndicator_) ShowWaitIndicator();
  if (waitIndicator_ && waitIndicator_->retry) waitIndicator_->retry->SetVisible(visible);
}

WaitIndicatorPopup* PopupManager::GetWaitIndicator() const { return waitIndicator_.Get(); }

// ---- other ------------------------------------------------------------------

void PopupManager::OpenConfiguredLink() {
  const std::string& link = ServerConfig::GetLink(kConfiguredLinkIndex);
  if (!link.empty()) engine::Application::OpenURL(link);
}

void PopupManager::QuitApplication() { engine::Application::Quit(); }

bool PopupManager::IsPopupInScene() const {
  return engine::GameObject::FindObjectOfType<MessageBoxPopup>() != nullptr;
}

float PopupManager::GetFrontmostDepth() const {
  float depth = 10000.0f;
  for (Screen2D* screen : engine::GameObject::FindObjectsOfType<Screen2D>()) {
    depth = std::min(depth, screen->transform()->position().z);
  }
  return depth;
}

void PopupManager::PlaceInFront(Screen2D* screen) {
  if (screen == nullptr) return;
  const float z = std::min(GetFrontmostDepth(), kFrontDepthLimit) - kFrontStep;
  const engine::Vector3 p = screen->transform()->position();
  screen->transform()->SetPosition({p.x, p.y, z});
}

}  // namespace game
