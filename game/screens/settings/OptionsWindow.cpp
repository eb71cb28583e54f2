/*
 * Builds and runs the options page: a prefab made in code, listeners that write straight into
 * ClientSettings, and a snapshot of four settings that decides whether the file must be written.
 * Opening runs Refresh, which takes the snapshot first and then sets the switches, language rows
 * and social buttons from it and from the live settings. Handlers change the settings at once,
 * while Close and Activate(false) go through SaveIfChanged, which saves and renews the snapshot.
 * Login and account state are polled in Update, once per frame, so those buttons follow changes
 * made elsewhere. Language rows are tied to languages through the offered vector: row i shows
 * offered[i], and a row number is never itself a language.
 */
#include "game/screens/settings/OptionsWindow.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/Transform.h"
#include "engine/platform/SocialSdk.h"
#include "game/api/ServerApiStore.h"
#include "game/core/BuildConfig.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceLoader.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/scene/MainSceneScreens.h"
#include "game/models/PlayerData.h"
#include "game/screens/settings/LinkConsentWindow.h"
#include "game/screens/settings/AccountFormWindow.h"
#include "game/platform/FacebookInviteSender.h"
#include "game/screens/settings/LanguageChangeWindow.h"
#include "game/screens/settings/SettingsPageGuard.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/profile/AchievementWindow.h"
#include "game/screens/settings/PagedInfoWindow.h"
#include "game/screens/social/SocialInviteWindow.h"
#include "game/screens/settings/TextEditWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 2351;
// Four rows of languages, each a check box, its flag and its name, in up
// to three columns across the page's width: the ten a build may offer fit.
constexpr engine::Vector2 kCellSize{186.0f, 18.0f};
// Also the list's cellsPerLine and the factor of its height: 4 x 18 = 72. Three columns of 186
// take 558 of the 560 width, so a wider cell would push the third column out of view.
constexpr int32_t kLanguageRows = 4;

// An unset reference is passed over, so callers need no check of their own.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Sets the enabled state and the disabled look together. Calling Enable or Disable directly leaves
// the look that was last set here.
void Switch(const engine::Ref<Button2D>& button, bool enabled) {
  if (!button) return;
  if (enabled) {
    button->Enable();
  } else {
    button->Disable();
  }
  button->SetDisabledLook(!enabled);
}

// Tab 0 is off and tab 1 is on, the order in which BuildPrefab adds them. A sender that is not a
// TabView2D reads as off.
bool TabOn(const UiEvent& event) {
  const auto* tabs = event.GetSenderAs<TabView2D>();
  return tabs != nullptr && tabs->GetSelectedIndex() == 1;
}

// Social features come with this build.
bool SocialLoggedIn() { return engine::SocialSdk::isLoggedIn(); }

// Uses Get, so with no HUD present there is nothing to close and the call does nothing.
void CloseSideMenu() {
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->CloseSideMenu();
}

// The side menu hosts this page, so it is closed before the further window opens. It stays closed
// even when that window cannot be made.
template <class W>
void OpenFurther() {
  CloseSideMenu();
  if (W* window = WindowManager::Instance().GetOrCreate<W>()) window->Open();
}

}  // namespace

// Each Bind fills the window field that Show later attaches a listener to, so an element without
// its Bind stays silent. Into and Out change the parent, and the positions between them are
// relative to that parent. The two calls must stay paired, or the elements after them land under
// the wrong one.
engine::GameObject* OptionsWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Options", parent);
  auto* w = b.Window<OptionsWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // Laid inside the side menu's content area (560 x 520) that hosts it.
  b.Image("Panel", {0, 0}, {560, 520});
  // Makes a caption and a two-tab switch at height y, and stores the tab view in the given field.
  const auto onOff = [&](const std::string& name, float y, const char* caption, engine::Ref<TabView2D>& field) {
    b.Label(name + "Caption", {-170, y}, {180, 36}).TextKey(caption);
    b.Element<TabView2D>(name, {90, y}, {240, 44}).Bind(field);
    b.Into(field.Get());
    // The centres come out at -60 for i = 0 (off) and 60 for i = 1 (on). The order of adding fixes
    // the index that TabOn and SelectSwitches rely on, so swapping the tabs would invert the
    // settings.
    for (int32_t i = 0; i < 2; ++i) {
      engine::Ref<Button2D> tab;
      b.Button(name + std::to_string(i), {-60.0f + 120.0f * static_cast<float>(i), 0}, {110, 40})
          .TextKey(i == 0 ? "settings_off" : "settings_on")
          .Bind(tab);
      field->tabs.emplace_back(tab.Get());
    }
    b.Out();
  };
  onOff("Music", 220, "options_music", w->musicSwitch);
  onOff("Sound", 172, "options_sound", w->soundSwitch);
  b.Image("PushRow", {0, 124}, {540, 46}).Bind(w->pushRow);
  b.Into(w->pushRow.Get());
  // Height 0 is relative to the push row, which itself sits at 124. As a child of that row, the
  // caption and switch vanish together when Refresh hides it.
  onOff("Push", 0, "options_push", w->pushSwitch);
  b.Out();
  b.Label("LanguageCaption", {-170, 72}, {180, 36}).Bind(w->languageCaption);
  auto list = b.List("Languages", {-280, 50}, {560, kCellSize.y * kLanguageRows},
                     {.viewSize = {560.0f, kCellSize.y * kLanguageRows}, .cellSize = kCellSize,
                      .cellPrefab = std::string(kLanguageCellPrefabPath), .direction = 0,
                      .cellsPerLine = kLanguageRows, .hitsInView = true});
  w->languageList = list.get();
  b.Image("SocialBadge", {-200, -50}, {60, 60}).Bind(w->socialBadge);
  b.Into(w->socialBadge.Get());
  // BadgeLabel finds this label by name under the badge, so both the name and the parent must stay
  // as they are.
  b.Label(std::string(kBadgeLabelChild), {0, 0}, {60, 24});
  b.Out();
  // Connect and Disconnect share one place. RefreshSocialArea shows one and hides the other by the
  // login state.
  b.Button("Connect", {0, -50}, {180, 50}).Bind(w->connectButton);
  b.Button("Disconnect", {0, -50}, {180, 50}).Bind(w->disconnectButton);
  b.Button("Invite", {190, -50}, {160, 50}).TextKey("options_invite").Bind(w->inviteButton);
  b.Label("Caption", {0, -92}, {400, 26}).Bind(w->captionLabel);
  b.Image("SocialExtra", {0, 0}, {10, 10}).Bind(w->socialExtra);
  // The connect button's corner mark, clear of its text.
  b.Image("SocialShown", {82, -33}, {10, 10}).Bind(w->socialShown);
  b.Button("Contact", {-215, -140}, {90, 44}).Text("Contact").Bind(w->contactButton);
  b.Button("Account", {-50, -140}, {200, 50}).TextKey("options_account").Bind(w->accountButton);
  b.Label("AccountStatus", {-50, -180}, {260, 26}).Bind(w->accountStatusLabel);
  b.Button("Graphics", {160, -140}, {180, 50}).TextKey("options_graphics").Bind(w->settingsPageButton);
  b.Button("Debug", {245, 240}, {60, 30}).Text("+").Bind(w->debugButton);
  // Off the language list, which stands in front of the page: a touch
  // meant for them must not pick a language.
  b.Button("Spare", {220, -92}, {10, 10}).Bind(w->spareButton);
  // Numbering goes on from the first spare button: i = 0 gives Spare2 at x 240, i = 1 gives Spare3
  // at x 260.
  for (size_t i = 0; i < w->spareButtons.size(); ++i) {
    b.Button("Spare" + std::to_string(i + 2), {240.0f + 20.0f * static_cast<float>(i), -92}, {10, 10})
        .Hidden()
        .Bind(w->spareButtons[i]);
  }
  b.Button("Achievements", {-202, -228}, {150, 44}).TextKey("options_achievements").Bind(w->windowAButton);
  b.Button("Help", {-64, -228}, {110, 44}).TextKey("options_help").Bind(w->windowBButton);
  b.Button("Support", {59, -228}, {120, 44}).TextKey("options_support").Bind(w->supportButton);
  b.Label("GatedRow", {202, -228}, {150, 30}).TextKey("options_gated_row").Bind(w->switchGatedRow);
  return b.root();
}

// Makes the cell that the language list repeats for each row. RefreshLanguageArea fills in the
// flag and name later, reaching them through the kRow indices rather than by object name.
engine::GameObject* OptionsWindow::BuildLanguageCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("OptionsLanguage", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ItemCell2D>();
  cell->hitRect = {0, 0, kCellSize.x, kCellSize.y};
  // The slots must exist before the indexed writes below. A fourth kRow index would need a larger
  // size here.
  cell->elements.resize(3);
  // A check box of its own: it reads off on the page's fill as well as on.
  Toggle2D* check = b.Toggle("Check", {14, -9}, {14, 14}).get();
  ButtonLook::Dress(*check);
  cell->elements[kRowCheck] = check;
  cell->elements[kRowIcon] = b.Image("Flag", {40, -9}, {24, 16}).get();
  cell->elements[kRowName] = b.Label("Name", {118, -9}, {124, 18}).Fit().AlignInBox(0).get();
  return root;
}

// A social sign-in sends the player out of the game for a while.
void OptionsWindow::GiveSceneSteps() {
  MainSceneScreens::awayStretches.options = [] {
    // The window is looked up on every call instead of being captured, so the function stays valid
    // while no options window exists and then returns 1. During a pending social login it returns
    // 5.
    const OptionsWindow* options = WindowManager::Instance().Get<OptionsWindow>();
    return options != nullptr && options->IsSocialLoginPending() ? 5.0f : 1.0f;
  };
}

// The cell prefab is registered under the path that the list's cellPrefab names. Of the windows
// this page opens, the language confirmation and the social invite are registered here; the
// achievement, information, support and contact windows are not, and must be registered before
// their buttons are pressed.
void OptionsWindow::RegisterWindow() {
  GiveSceneSteps();
  engine::Prefabs::Register(kLanguageCellPrefabPath, &OptionsWindow::BuildLanguageCellPrefab);
  WindowManager::Instance().AddRow<OptionsWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &OptionsWindow::BuildPrefab);
  LanguageChangeWindow::RegisterWindow();
  SocialInviteWindow::RegisterWindow();
}

// Connects the bound fields to their handlers. The switches report Changed and the list reports
// ItemClicked, and the handlers then read the new state from the sender or from the list's
// selection.
void OptionsWindow::Show() {
  Screen2DHandler::Show();
  GiveSceneSteps();
  BindClick(debugButton.Get(), this, &OptionsWindow::OnDebugButton);
  BindEvent(musicSwitch.Get(), UiEventKind::Changed, this, &OptionsWindow::OnMusicSwitch);
  BindEvent(soundSwitch.Get(), UiEventKind::Changed, this, &OptionsWindow::OnSoundSwitch);
  BindEvent(pushSwitch.Get(), UiEventKind::Changed, this, &OptionsWindow::OnPushSwitch);
  BindEvent(languageList.Get(), UiEventKind::ItemClicked, this, &OptionsWindow::OnLanguageSelected);
  BindClick(connectButton.Get(), this, &OptionsWindow::OnConnectSocial);
  BindClick(disconnectButton.Get(), this, &OptionsWindow::OnDisconnectSocial);
  BindClick(inviteButton.Get(), this, &OptionsWindow::OnInvite);
  BindClick(spareButton.Get(), this, &OptionsWindow::OnSpareButton);
  for (const engine::Ref<Button2D>& button : spareButtons) BindClick(button.Get(), this, &OptionsWindow::OnSpareButton);
  BindClick(windowAButton.Get(), this, &OptionsWindow::OnOpenWindowA);
  BindClick(windowBButton.Get(), this, &OptionsWindow::OnOpenWindowB);
  BindClick(supportButton.Get(), this, &OptionsWindow::OnOpenSupport);
  BindClick(contactButton.Get(), this, &OptionsWindow::OnOpenContact);
  BindClick(settingsPageButton.Get(), this, &OptionsWindow::OnSettingsPageButton);
  BindClick(accountButton.Get(), this, &OptionsWindow::OnAccountButton);
}

// Refreshing on every open picks up settings that changed while the page was closed, and starts a
// new snapshot for SaveIfChanged.
void OptionsWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// Takes the snapshot against which SaveIfChanged looks for differences. The remembered language
// also drives the caption and row mark, and is the language handed to the confirmation as the
// previous one.
void OptionsWindow::Remember() {
  const ClientSettings& settings = ClientSettings::Instance();
  rememberedMusic = settings.IsMusicOn();
  rememberedSound = settings.IsSoundOn();
  rememberedPush = settings.IsPushEnabled();
  rememberedLanguage = settings.GetLanguageIndex();
}

// The order matters: Remember comes before SelectSwitches, because the language area is drawn from
// rememberedLanguage. A login still pending from an earlier opening is dropped here.
void OptionsWindow::Refresh() {
  socialLoginPending = false;
  // The switch can only hide the badge. When it is set, the badge keeps whatever visibility it
  // already had.
  if (!BuildConfig::SocialBadgeSwitch) SetShown(socialBadge, false);
  Remember();
  SelectSwitches();
  SetShown(spareButton, false);
  if (captionLabel) captionLabel->SetText(std::string());
  // Hides the list but does not keep it from being filled; RefreshLanguageArea skips that only
  // when LanguageListSwitch is set as well.
  if (BuildConfig::LanguageTenSwitch) SetShown(languageList, false);
  SetShown(switchGatedRow, !BuildConfig::OptionsRowSwitch);
  const bool pushAllowed = PlayerData::pushPermission == 1;
  SetShown(pushRow, pushAllowed);
  // Runs after Remember on purpose of the comparison: a push setting that was on now differs from
  // the snapshot, so the next close or hide writes the change to the file.
  if (!pushAllowed) ClientSettings::Instance().SetPushEnabled(false);
  if (disconnectButton) disconnectButton->SetTextById(kDisconnectText);
  RefreshSocialCaption();
}

void OptionsWindow::RefreshSocialCaption() {
  if (Label2D* label = BadgeLabel()) label->SetText(std::string());
  if (connectButton) connectButton->SetText(GetConnectCaption());
}

// Not a plain getter: while logged in it also hides the connect button. It never shows the button
// again; RefreshSocialArea does that after a logout.
std::string OptionsWindow::GetConnectCaption() {
  if (SocialLoggedIn()) {
    SetShown(connectButton, false);
    return {};
  }
  return LocalizedStringTable::Instance().GetText(kConnectText);
}

// Gives null when the badge, the named child or its label component is missing, so every caller
// tests the result.
Label2D* OptionsWindow::BadgeLabel() const {
  if (!socialBadge) return nullptr;
  engine::Transform* child = socialBadge->transform()->Find(std::string(kBadgeLabelChild));
  return child != nullptr ? child->GetComponent<Label2D>() : nullptr;
}

// Shows the live settings on the switches, then redraws the language and social areas. Remember
// must have run before, or the language area would show an older language.
void OptionsWindow::SelectSwitches() {
  const ClientSettings& settings = ClientSettings::Instance();
  if (musicSwitch) musicSwitch->SelectTab(settings.IsMusicOn() ? 1 : 0);
  if (soundSwitch) soundSwitch->SelectTab(settings.IsSoundOn() ? 1 : 0);
  if (pushSwitch) pushSwitch->SelectTab(settings.IsPushEnabled() ? 1 : 0);
  // The development aid's button shows only while the aids are on.
  if (!BuildConfig::DevelopmentAids) SetShown(debugButton, false);
  RefreshLanguageArea();
  RefreshSocialArea();
}

void OptionsWindow::RefreshLanguageArea() {
  // Names the remembered language, not the live one. The two differ after another language has
  // been picked and before the page is refreshed or saved.
  if (languageCaption) languageCaption->SetTextById(LanguageChangeWindow::LanguageNameText(rememberedLanguage));
  // Both switches are needed to skip the rows. With LanguageTenSwitch alone the hidden list is
  // still filled, and offered holds its languages.
  if (BuildConfig::LanguageTenSwitch && BuildConfig::LanguageListSwitch) return;
  if (!languageList) return;
  // The rows are made once. Later refreshes keep them and move only the selection and the mark,
  // since adding items again would double the list.
  if (offered.empty()) {
    offered = ClientSettings::GetOfferedLanguages();
    const std::vector<Element2D*> cells = languageList->AddItems(static_cast<int32_t>(offered.size()));
    const auto& codes = LocalizedStringTable::kLanguageCodes;
    // Bounded by both sizes, so a list that returns fewer cells than asked for is not read past
    // its end.
    for (size_t i = 0; i < cells.size() && i < offered.size(); ++i) {
      auto* cell = dynamic_cast<ItemCell2D*>(cells[i]);
      if (cell == nullptr) continue;
      const auto language = static_cast<size_t>(offered[i]);
      // The cast turns a negative language into a huge number, so this one comparison rejects both
      // ends of the range. Such a row goes without a flag but still gets its name.
      if (auto* icon = cell->GetElementAs<Label2D>(static_cast<int32_t>(kRowIcon)); icon != nullptr && language < codes.size()) {
        icon->SetTexture(ResourceLoader::Instance().LoadCategory10SuffixedIcon(codes[language]));
      }
      if (auto* check = cell->GetElementAs<Toggle2D>(static_cast<int32_t>(kRowCheck))) check->SetOn(false);
      if (auto* name = cell->GetElementAs<Label2D>(static_cast<int32_t>(kRowName))) {
        name->SetTextById(LanguageChangeWindow::LanguageNameText(offered[i]));
      }
    }
  }
  // The row that shows the remembered language.
  const auto at = std::find(offered.begin(), offered.end(), rememberedLanguage);
  // When the remembered language is not offered, the list keeps its earlier selection, and the
  // mark below follows that selection.
  if (at != offered.end()) languageList->SelectItem(static_cast<int32_t>(at - offered.begin()));
  MarkLanguageRow(languageList->GetSelectedIndex());
}

// Sets every row's check box, which keeps at most one of them on. A row of -1, or any number
// outside the list, clears them all.
void OptionsWindow::MarkLanguageRow(int32_t row) {
  if (!languageList) return;
  for (int32_t i = 0; i < languageList->GetItemCount(); ++i) {
    auto* cell = dynamic_cast<ItemCell2D*>(languageList->GetItem(i));
    if (auto* check = cell != nullptr ? cell->GetElementAs<Toggle2D>(static_cast<int32_t>(kRowCheck)) : nullptr) {
      check->SetOn(i == row);
    }
  }
}

void OptionsWindow::MarkLanguageRowFromOutside(int32_t language) {
  // The row that shows the language, not the row at its number.
  const auto at = std::find(offered.begin(), offered.end(), language);
  // With offered = {10}, language 10 marks row 0, while language 3 is not found and gives -1,
  // which unmarks every row.
  MarkLanguageRow(at != offered.end() ? static_cast<int32_t>(at - offered.begin()) : -1);
}

// Stores the picked language at once and asks for confirmation afterwards. Nothing is written to
// the file here.
void OptionsWindow::OnLanguageSelected(const UiEvent&) {
  if (!languageList) return;
  const int32_t row = languageList->GetSelectedIndex();
  // No selection gives a negative row, and the cast below would turn that into a huge index.
  if (row < 0 || static_cast<size_t>(row) >= offered.size()) return;
  MarkLanguageRow(row);
  ClientSettings& settings = ClientSettings::Instance();
  // A row stores the language it shows.
  settings.SetLanguage(offered[static_cast<size_t>(row)]);
  // Compared with the snapshot, so picking the language in use only renews its mark. Picking it
  // again after another one puts the setting back without a question.
  if (rememberedLanguage == settings.GetLanguageIndex()) return;
  if (LanguageChangeWindow* change = WindowManager::Instance().GetOrCreate<LanguageChangeWindow>()) {
    change->Open();
    const LocalizedStringTable& strings = LocalizedStringTable::Instance();
    change->SetTexts(strings.GetText(kLanguageChangeTitle), strings.GetText(kLanguageChangeText));
    // The remembered language goes first as the one to return to. The snapshot is left unrenewed
    // here, so it still holds the old language.
    change->SetLanguages(rememberedLanguage, settings.GetLanguageIndex());
  }
}

void OptionsWindow::OnMusicSwitch(const UiEvent& event) { ClientSettings::Instance().SetMusicOn(TabOn(event)); }
void OptionsWindow::OnSoundSwitch(const UiEvent& event) { ClientSettings::Instance().SetSoundOn(TabOn(event)); }
void OptionsWindow::OnPushSwitch(const UiEvent& event) { ClientSettings::Instance().SetPushEnabled(TabOn(event)); }

// Writes the file only when one of the four values differs from the snapshot. A switch turned on
// and off again compares equal and costs no write.
void OptionsWindow::SaveIfChanged() {
  const ClientSettings& settings = ClientSettings::Instance();
  if (settings.IsMusicOn() == rememberedMusic && settings.IsSoundOn() == rememberedSound &&
      settings.IsPushEnabled() == rememberedPush && settings.GetLanguageIndex() == rememberedLanguage) {
    return;
  }
  ClientSettings::Instance().Save();
  // Without the new snapshot, every later close or hide would write the same values again.
  Remember();
}

void OptionsWindow::Close() {
  SaveIfChanged();
  Screen2DHandler::Close(false);
}

void OptionsWindow::Activate(bool shown) {
  // Saved before the object goes inactive, because the frame can hide the page without ever
  // calling Close. Showing it again does not refresh the page or renew the snapshot.
  if (!shown) SaveIfChanged();
  gameObject()->SetActive(shown);
}

// Brings the social buttons in line with the login state: logged in shows disconnect and invite,
// logged out shows connect. Without a badge it returns early and leaves the three buttons as they
// are.
void OptionsWindow::RefreshSocialArea() {
  SetShown(socialExtra, false);
  SetShown(socialShown, true);
  if (!socialBadge) return;
  const bool loggedIn = SocialLoggedIn();
  if (connectButton) connectButton->SetText(GetConnectCaption());
  Switch(connectButton, !loggedIn);
  // Needed after a logout, because GetConnectCaption hides the button but does not bring it back.
  SetShown(connectButton, !loggedIn);
  SetShown(disconnectButton, loggedIn);
  SetShown(inviteButton, loggedIn);
}

// Only starts the login. Update finds out that it succeeded and clears the flag; a login that
// never succeeds stays pending until the next Refresh.
void OptionsWindow::OnConnectSocial(const UiEvent&) {
  FacebookGameBridge::Login({});
  socialLoginPending = true;
}

void OptionsWindow::OnDisconnectSocial(const UiEvent&) {
  FacebookGameBridge::Logout();
  RefreshSocialArea();
}

// Polls two things each frame: whether the login started here has come through, and whether the
// account can be linked now.
void OptionsWindow::Update() {
  // The pending flag limits this to one run per login, so the social area is not redrawn on every
  // frame of a logged-in session.
  if (socialLoginPending && SocialLoggedIn()) {
    socialLoginPending = false;
    RefreshSocialArea();
    if (Label2D* label = BadgeLabel()) {
      label->SetText(std::string());
      label->transform()->SetLocalPosition({kBadgeLabelX, kBadgeLabelY, kBadgeLabelZ});
    }
  }
  AccountWebService* service = AccountWebService::Instance();
  // All three conditions must hold. The null test has to stand before serviceToken(), which is
  // called through that pointer.
  const bool ready = AccountSession::Instance().GetLinkStatus() == kLinkReady && service != nullptr &&
                     !service->serviceToken().empty();
  if (ready) {
    Switch(accountButton, true);
    SetShown(accountButton, true);
    if (accountStatusLabel) {
      accountStatusLabel->SetTextById(kAccountReadyText);
      accountStatusLabel->SetVisible(true);
    }
    // Any linked account (its own or a provider's) leaves nothing to link.
    bool linked = service->GetLinkedIdentity(AccountWebService::kOwnAccountKey) != nullptr;
    // The short circuit stops asking the service once one linked identity has been found.
    for (const char* key : AccountWebService::kProviderKeys) linked = linked || service->GetLinkedIdentity(key) != nullptr;
    if (accountButton) {
      accountButton->SetTextById(linked ? kAccountLinkedText : kAccountLinkText);
      if (linked) {
        // Plain Disable instead of Switch: the button takes no touch, but this branch does not ask
        // for the disabled look, which the Switch call above has just cleared.
        accountButton->Disable();
      } else {
        accountButton->Enable();
      }
    }
  } else {
    // While waiting, the button keeps its last caption and its visibility. Only its enabled state,
    // its look and the status text change.
    Switch(accountButton, false);
    if (accountStatusLabel) accountStatusLabel->SetTextById(kAccountWaitText);
  }
}

// Opens the form and then slides out the frame around this page. The frame is only looked up, so
// the form opens without one too.
void OptionsWindow::OnAccountButton(const UiEvent&) {
  WindowManager& windows = WindowManager::Instance();
  if (AccountFormWindow* form = windows.GetOrCreate<AccountFormWindow>()) form->Open();
  if (ModeFrameWindow* frame = windows.Get<ModeFrameWindow>()) frame->SlideOutAndClose();
}

// Opens the invite window and sends the network's request from a component that sits on that
// window's object.
void OptionsWindow::OnInvite(const UiEvent&) {
  CloseSideMenu();
  SocialInviteWindow* window = WindowManager::Instance().GetOrCreate<SocialInviteWindow>();
  if (window == nullptr) return;
  window->Open();
  auto* sender = window->gameObject()->GetComponent<FacebookInviteSender>();
  // Added on the first invitation and found again on later ones, so repeated presses do not pile
  // up senders.
  if (sender == nullptr) sender = window->gameObject()->AddComponent<FacebookInviteSender>();
  sender->data = kInviteData;
  sender->filters = kInviteFilters;
  // Comes last, since the request carries the data and filters set just above.
  sender->SendInvite();
}

void OptionsWindow::OnOpenWindowA(const UiEvent&) { OpenFurther<AchievementWindow>(); }
void OptionsWindow::OnOpenWindowB(const UiEvent&) { OpenFurther<PagedInfoWindow>(); }
void OptionsWindow::OnOpenSupport(const UiEvent&) { OpenFurther<LinkConsentWindow>(); }
void OptionsWindow::OnOpenContact(const UiEvent&) { OpenFurther<TextEditWindow>(); }

void OptionsWindow::OnSettingsPageButton(const UiEvent&) {
  // Tested before the frame is touched, so a blocked press changes nothing on screen.
  if (SettingsPagesBlocked()) return;
  if (ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>()) {
    frame->Open();
    frame->OpenSettingsSubPage1();
  }
}

void OptionsWindow::OnDebugButton(const UiEvent&) {
  // A development aid only: the grant goes out only while the aids are on.
  if (!BuildConfig::DevelopmentAids) return;
  ServerApi::RequestResourceGrant(kDebugGrant);
}

}  // namespace game
