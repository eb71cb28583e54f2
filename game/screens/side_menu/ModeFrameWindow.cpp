/*
 * Runs the side menu's frame: a column of tabs, the pages they bring up, a row of menu buttons,
 * and the badges and gift timer around them. Selecting a tab raises a change, which sets
 * currentMode and calls ShowMode; that creates the page on first use, hosts it in the content area
 * and hides the others. currentMode is static, so callers can choose the page before the frame
 * opens. Open hides the HUD's menu group and covers the screen, and Close undoes both and closes
 * the pages. In between, Update redraws the badges and the timer every so many frames.
 */
#include "game/screens/side_menu/ModeFrameWindow.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanModel.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TimedGiftRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/NoticeModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/models/ChatModel.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/settings/GraphicsSettingsWindow.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/inbox/InboxWindow.h"
#include "game/screens/inbox/RewardInboxWindow.h"
#include "game/screens/side_menu/BannerLinkWindow.h"
#include "game/screens/settings/OptionsWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/social/SocialListWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/VeskerUIAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 241;
// A chain holds five gifts; after the fifth the chain waits for its restart.
constexpr int32_t kGiftsPerChain = 5;
// One length for all four panel clips, opening and closing, normal and tall.
constexpr float kPanelClipSeconds = 0.3f;

// The tab captions' string-table keys, by mode.
constexpr std::string_view kTabKeys[ModeFrameWindow::kModeCount] = {
    "menu_tab_clan", "menu_tab_blank", "menu_tab_chat",   "menu_tab_inbox",
    "menu_tab_notice", "menu_tab_settings", "menu_tab_social", "menu_tab_rank"};

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void Dim(const engine::Ref<Button2D>& button) {
  if (!button) return;
  button->Disable();
  button->SetDisabledLook(true);
}

// Gives all pages one function type, so that ShowMode can pick a creator in its switch and call it
// only when the page doesn't exist yet.
template <class W>
Screen2DHandler* CreatePage() {
  return WindowManager::Instance().GetOrCreate<W>();
}

// The HUD's element the open frame hides.
void ShowHudMenuGroup(bool shown) {
  // Without an open HUD there is nothing to hide or bring back.
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) SetShown(hud->mainGroupE, shown);
}

}  // namespace

engine::GameObject* ModeFrameWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ModeFrame", parent);
  auto* w = b.Window<ModeFrameWindow>();
  b.Modal(w->screen.Get());
  // The tabs, buttons, badges and content area are built inside this panel, so the clips played on
  // it move the whole menu together.
  b.Image("Panel", {-120, 0}, {720, 600}).Bind(w->menuPanel);
  auto* clips = w->menuPanel->gameObject()->AddComponent<engine::Animation>();
  for (std::string_view clip : {kOpenClip, kOpenClipTall, kCloseClip, kCloseClipTall}) {
    clips->AddClip(std::string(clip), kPanelClipSeconds);
  }
  w->menuPanel->gameObject()->AddComponent<VeskerUIAnimation>();
  b.Into(w->menuPanel.Get());
  b.Button("Close", {320, 270}, {60, 60}).Text("X").Bind(w->closeButton);
  // The eight mode tabs down the left edge, the gift's timer and mark under
  // the last; the pages fill the rest.
  b.Element<TabView2D>("Tabs", {-300, 0}, {110, 560}).Bind(w->tabView);
  b.Into(w->tabView.Get());
  // A tab's place in the list is its mode's number, and OnTabChanged casts the index straight to a
  // Mode. Tabs, kTabKeys and the enum must therefore keep the same order. The step of 66 leaves 6
  // units between tabs 60 high; the last is centred at 245 - 7 * 66 = -217 and ends at -247, above
  // the gift timer.
  for (int32_t mode = 0; mode < kModeCount; ++mode) {
    engine::Ref<Button2D> tab;
    b.Button("Tab" + std::to_string(mode), {0, 245.0f - 66.0f * static_cast<float>(mode)}, {100, 60})
        .TextKey(std::string(kTabKeys[mode]))
        .Bind(tab);
    w->tabView->tabs.emplace_back(tab.Get());
  }
  b.Out();
  // Pages created by ShowMode are hosted in here.
  b.Image("Content", {60, -20}, {560, 520}).Bind(w->contentRoot);
  // The menu buttons along the top, with their badges and marks: wide
  // enough that a two-word caption keeps a margin inside its face, the last
  // still clear of the close button.
  b.Button("MenuA", {-172, 270}, {96, 50}).TextKey("menu_button_a").Bind(w->menuButtonA);
  b.Button("MenuB", {-72, 270}, {96, 50}).TextKey("menu_button_b").Bind(w->menuButtonB);
  b.Button("MenuC", {28, 270}, {96, 50}).TextKey("menu_button_c").Bind(w->menuButtonC);
  b.Button("MenuD", {128, 270}, {96, 50}).TextKey("menu_button_d").Bind(w->menuButtonD);
  // Reaches to 228 + 48 = 276, while the close button begins at 320 - 30 = 290. The buttons stand
  // 100 apart and are 96 wide, so widening them by more than 4 would make them overlap.
  b.Button("MenuE", {228, 270}, {96, 50}).TextKey("menu_button_e").Bind(w->menuButtonE);
  b.Image("RefreshMark", {-210, 290}, {20, 20}).Bind(w->refreshMark);
  b.Image("NewMark", {-120, 290}, {20, 20}).Bind(w->newMark);
  b.Image("NoticeBadge", {-330, 21}, {20, 20}).Bind(w->noticeBadge);
  b.Label("ChatBadge", {-330, 113}, {30, 20}).Bind(w->chatBadge);
  b.Label("SpecialChatBadge", {-330, 93}, {30, 20}).Bind(w->specialChatBadge);
  b.Label("GiftTimer", {-300, -272}, {120, 24}).Bind(w->giftTimerLabel);
  b.Image("GiftReady", {-300, -272}, {40, 24}).Bind(w->giftReadyMark);
  b.Out();
  return b.root();
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The timed reward's claim sounds in the open side menu.
  ServerApi::SetScreenStep("ClaimTimedReward", "ModeFrameWindow", [](ServerRequest&) {
    auto* frame = WindowManager::Instance().Get<ModeFrameWindow>();
    // A claim can be answered after the menu was closed; it then stays silent here.
    if (frame != nullptr && frame->IsOpen()) frame->PlayClaimSounds();
  });
  // The store bonus's claim sounds in the open side menu.
  ServerApi::SetScreenStep("ClaimStoreBonus", "ModeFrameWindow", [](ServerRequest&) {
    auto* frame = WindowManager::Instance().Get<ModeFrameWindow>();
    if (frame != nullptr && frame->IsOpen()) frame->PlayClaimSounds();
  });
  // An accepted challenge starts its battle from a closed side menu.
  ServerApi::SetScreenStep("AcceptChallenge", "ModeFrameWindow", [](ServerRequest&) {
    if (auto* frame = WindowManager::Instance().Get<ModeFrameWindow>()) frame->Close();
  });
}
}  // namespace

void ModeFrameWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<ModeFrameWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ModeFrameWindow::BuildPrefab);
}

// The notice listener holds a pointer to this window, so it has to go before the window does. Zero
// means that none is registered.
void ModeFrameWindow::OnDestroy() {
  if (noticeListener_ != 0) NoticeModel::RemoveListener(noticeListener_);
  noticeListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void ModeFrameWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  // Registered once, however often the window shows; a second listener would refresh twice, and
  // its id would overwrite the first, which could then no longer be removed.
  if (noticeListener_ == 0) {
    noticeListener_ = NoticeModel::AddListener([this](NoticeModel::Change change) {
      // A closed frame can skip the change, because Open draws the badge anew.
      if (change == NoticeModel::Change::Badge && IsOpen()) RefreshNoticeBadge();
    });
  }
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ModeFrameWindow::OnCloseButton));
  if (tabView) tabView->AddListener(UiEventKind::Changed, UiEventHandler::Bind(this, &ModeFrameWindow::OnTabChanged));
  using Handler = void (ModeFrameWindow::*)(const UiEvent&);
  // Buttons B and C get no handler; Open keeps them disabled and faded.
  const std::pair<Button2D*, Handler> menu[] = {
      {menuButtonA.Get(), &ModeFrameWindow::OnBattlesButton},
      {menuButtonD.Get(), &ModeFrameWindow::OnClanWarButton},
      {menuButtonE.Get(), &ModeFrameWindow::OnRewardsButton},
  };
  for (const auto& [button, handler] : menu) {
    if (button != nullptr) button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
  }
}

void ModeFrameWindow::OnBattlesButton(const UiEvent&) {
  if (auto* rows = WindowManager::Instance().GetOrCreate<PlayerRowsWindow>()) rows->Open();
}

void ModeFrameWindow::OnClanWarButton(const UiEvent&) { MainHudWindow::EnterClanWar(); }

void ModeFrameWindow::OnRewardsButton(const UiEvent&) {
  if (auto* rewards = WindowManager::Instance().GetOrCreate<RewardInboxWindow>()) rewards->Open();
}

// The requests go out first and the marks are set before the page is chosen, since the match
// result branch returns early and would otherwise miss them.
void ModeFrameWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  SetShown(refreshMark, false);
  if (ClientSettings::Instance().GetChatChannel() != kMenuChatChannel) {
    ServerApi::RequestChannelNotice(kMenuChatChannel);
  }
  // Each asks nothing outside a clan.
  ClanModel& clan = ClanModel::Instance();
  // The model's flags keep a reopened menu from asking again for what was already requested.
  if (!clan.memberSquadsRequested) ServerApi::RequestClanSquads(false);
  if (!clan.detailsRequested) ServerApi::RequestClanDetails();
  // Drawn at once, because Update lets a number of frames pass before its first refresh.
  RefreshNoticeBadge();
  RefreshGiftTimer();
  SetShown(newMark, false);
  for (const engine::Ref<Button2D>* button : {&menuButtonC, &menuButtonB}) {
    Dim(*button);
    if (!*button) continue;
    (*button)->SetAlpha(kDimmedAlpha);
    // The face fades, the caption less: it still reads against the faded face.
    if (UITextInstance* caption = (*button)->GetTextInstance()) caption->SetAlpha(kDimmedCaptionAlpha);
  }
  // They come back at the next badge refresh.
  SetShown(chatBadge, false);
  SetShown(specialChatBadge, false);
  // The rewards button stays closed until the tutorial is finished.
  if (!TutorialManager::Instance().IsFinished()) Dim(menuButtonE);
  PlayPanelClip(kOpenClip, kOpenClipTall);
  ShowHudMenuGroup(false);
  // The menu takes the screen: beside its frame the display and the world
  // (the world's camera is off while it shows) would stand dimmed on black.
  CoverScreen(true);
  // Over an open match result the menu is limited to the clan page: currentMode is forced, all
  // five menu buttons are disabled, and the return skips the tab selection that would bring up the
  // remembered page.
  MatchResultWindow* match = WindowManager::Instance().Get<MatchResultWindow>();
  if (match != nullptr && match->IsOpen()) {
    currentMode = Mode::Clan;
    ShowMode(true);
    for (const engine::Ref<Button2D>* button : {&menuButtonC, &menuButtonA, &menuButtonB, &menuButtonD, &menuButtonE}) {
      Dim(*button);
    }
    return;
  }
  if (!tabView) return;
  // Through -1, so that the remembered tab raises a change and shows its page.
  tabView->SelectTab(-1);
  tabView->SelectTab(Code(currentMode));
}

// Each page is closed and its reference dropped, so the next opening of the frame goes through
// ShowMode's creating branch, which calls the page's Open again. A page that was merely hidden
// would come back without it.
void ModeFrameWindow::Close(bool flag) {
  ShowHudMenuGroup(true);
  CoverScreen(false);
  for (engine::Ref<Screen2DHandler>* page : Pages()) {
    if (Screen2DHandler* window = page->Get()) window->Close();
    *page = nullptr;
  }
  // Sent only for a player in a clan; an id of zero means none.
  if (ClanModel::Instance().GetClanId() > 0) ServerApi::SendClanMemberData("");
  Screen2DHandler::Close(flag);
}

void ModeFrameWindow::Update() {
  // The counter is compared before it is raised. From zero, a limit of 30 would let 30 calls pass
  // and refresh on the 31st.
  if (badgeFrameCounter++ < kBadgeRefreshFrames) return;
  badgeFrameCounter = 0;
  RefreshChatBadges();
  RefreshGiftTimer();
  RefreshNoticeBadge();
  SetShown(newMark, false);
}

// Close and ShowMode reach the pages through this list alone. A new page's field has to be added
// here, or the page would stay visible beside the others and open after the frame closes. Pointers
// to the fields are returned so that Close can clear them; the order doesn't matter to either
// caller.
std::array<engine::Ref<Screen2DHandler>*, 8> ModeFrameWindow::Pages() {
  return {&page0Window, &graphicsPageWindow, &optionsPageWindow, &page4Window,
          &page3Window, &page2Window,        &page6Window,       &page7Window};
}

// The switch only chooses a field and a creator; creating, opening and hiding follow for all modes
// alike. With show false, every page is hidden but kept, so a later call can bring the current one
// back without creating it.
void ModeFrameWindow::ShowMode(bool show) {
  if (!show) {
    if (tabView) tabView->ShowUnavailable();
    for (engine::Ref<Screen2DHandler>* page : Pages()) {
      if (Screen2DHandler* window = page->Get()) window->SetActive(false);
    }
    return;
  }
  if (tabView) tabView->ShowAvailable();
  engine::Ref<Screen2DHandler>* field = nullptr;
  Screen2DHandler* (*create)() = nullptr;
  bool reopen = false;
  switch (currentMode) {
    case Mode::Clan: field = &page0Window, create = &CreatePage<ClanWindow>; break;
    case Mode::Chat: field = &page2Window, create = &CreatePage<ChatWindow>; break;
    case Mode::Inbox: field = &page3Window, create = &CreatePage<InboxWindow>; break;
    case Mode::Notice: field = &page4Window, create = &CreatePage<BannerLinkWindow>; break;
    case Mode::Social: field = &page6Window, create = &CreatePage<SocialListWindow>; break;
    case Mode::Rank: field = &page7Window, create = &CreatePage<RankWindow>; break;
    case Mode::Settings:
      // An existing sub-mode 1 page is opened again, a sub-mode 0 one only
      // shown again.
      if (subMode == SettingsPage::Options) {
        field = &optionsPageWindow, create = &CreatePage<OptionsWindow>;
      } else if (subMode == SettingsPage::Graphics) {
        field = &graphicsPageWindow, create = &CreatePage<GraphicsSettingsWindow>, reopen = true;
      }
      break;
    case Mode::Blank:
    default: break;
  }
  // The blank mode has no page. It returns before the loop that hides the others, so the page
  // shown before stays in view.
  if (field == nullptr) return;
  Screen2DHandler* shown = field->Get();
  if (shown == nullptr) {
    shown = create();
    // The field stays empty after a failed creation, so the next visit tries again, and the page
    // shown before is left as it was.
    if (shown == nullptr) return;
    *field = shown;
    shown->Open();
    // Moves the page from a window of its own into the frame's content area.
    if (contentRoot) shown->HostInside(*contentRoot);
  } else {
    if (reopen) shown->Open();
    shown->SetActive(true);
  }
  // The other pages are hidden, not closed, so going back to one finds it as it was left.
  for (engine::Ref<Screen2DHandler>* page : Pages()) {
    Screen2DHandler* window = page->Get();
    if (window != nullptr && window != shown) window->SetActive(false);
  }
}

void ModeFrameWindow::OnTabChanged(const UiEvent&) {
  if (!tabView) return;
  const int32_t index = tabView->GetSelectedIndex();
  // Open passes through -1 to force a change. Returning here keeps currentMode, which Open still
  // needs for its second selection, and prevents a cast to a mode that doesn't exist.
  if (index < 0) return;
  currentMode = static_cast<Mode>(index);
  ShowMode(true);
}

void ModeFrameWindow::OnCloseButton(const UiEvent&) { Close(); }

// Shows the options page directly; the tab view's selection isn't moved.
void ModeFrameWindow::OpenSettingsSubPage0() {
  currentMode = Mode::Settings;
  subMode = SettingsPage::Options;
  ShowMode(true);
}

void ModeFrameWindow::OpenSettingsSubPage1() {
  currentMode = Mode::Settings;
  subMode = SettingsPage::Graphics;
  ShowMode(true);
  // The graphics page is a single detour: with the sub-mode set back, the next showing of the
  // settings mode brings up the options page.
  subMode = SettingsPage::Options;
}

void ModeFrameWindow::ShowMode2() {
  currentMode = Mode::Chat;
  if (tabView) tabView->SelectTab(Code(currentMode));
  // Selecting a tab that is already selected raises no change, and the tab view may be missing, so
  // the page is also shown directly. When the change did come, this second call finds the page in
  // place and only activates it again.
  ShowMode(true);
}

// The menu closes when the panel's closing clip reports its end. Without a panel no such event
// could come, so the closing step is called at once.
void ModeFrameWindow::SlideOutAndClose() {
  if (!menuPanel) {
    CloseSideMenus(UiEvent(UiEventKind::AnimationEnd, this));
    return;
  }
  // A second call while the clip runs would otherwise add another listener and close the menus
  // twice.
  menuPanel->RemoveAllListeners(UiEventKind::AnimationEnd);
  menuPanel->AddListener(UiEventKind::AnimationEnd, UiEventHandler::Bind(this, &ModeFrameWindow::CloseSideMenus));
  PlayPanelClip(kCloseClip, kCloseClipTall);
}

// The closing is left to the HUD, which holds its own state for the side menu, and an open match
// result closes the window linked to it.
void ModeFrameWindow::CloseSideMenus(const UiEvent&) {
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->CloseSideMenu();
  MatchResultWindow* match = WindowManager::Instance().Get<MatchResultWindow>();
  if (match != nullptr && match->IsOpen()) match->CloseLinkedWindow();
}

// Tall devices get their own variant of the clip. With no panel or no animation component on it,
// the menu appears without sliding.
void ModeFrameWindow::PlayPanelClip(std::string_view clip, std::string_view tallClip) {
  if (!menuPanel) return;
  auto* animation = menuPanel->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  if (animation == nullptr) return;
  const bool tall = DeviceUtil::GetDeviceGeneration() == kTallScreenGeneration;
  animation->Play(std::string(tall ? tallClip : clip));
}

void ModeFrameWindow::RefreshChatBadges() {
  // While the badges are held, they keep whatever they last showed.
  if (MainSceneController::chatBadgesHeld) return;
  const ChatModel& chat = ChatModel::Instance();
  const int32_t ordinary = chat.CountUnreadClanMessages();
  if (ordinary > 0 && chatBadge) {
    chatBadge->SetVisible(true);
    chatBadge->SetText(std::to_string(ordinary));
  }
  const int32_t special = chat.CountUnreadClanEvents();
  if (!specialChatBadge) return;
  // This badge follows the count both ways: 3 shows it with the text 3, and 0 hides it again.
  specialChatBadge->SetVisible(special > 0);
  if (special > 0) specialChatBadge->SetText(std::to_string(special));
}

// Returns false when a gift can be claimed now, leaving remaining untouched. No claim yet means
// the first gift is ready, and five claims mean waiting for the chain's restart at endTime. In
// between, the wait comes from the next gift's row: after 2 claims, row 3 with a wait of 600 and
// 450 seconds elapsed leaves 150.
bool ModeFrameWindow::GiftRemaining(int32_t& remaining) {
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  const int32_t claimed = gift.claimedCount;
  if (claimed == 0) return false;
  if (claimed == kGiftsPerChain) {
    // Past restart times count on below zero; the clock text shows them so.
    const int64_t seconds = (gift.endTime - GameClock::NowMilliseconds()) / 1000;
    // The difference is taken in 64 bits and limited before the cast, so that an end time far away
    // can't wrap into a wrong sign.
    remaining = static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    return true;
  }
  const std::shared_ptr<const TimedGiftRow> row = GameDataRegistry::Instance().GetTimedGiftRow(claimed + 1);
  // A gift without a row counts as having no wait, so it is ready as soon as the elapsed time
  // isn't negative.
  const int32_t wait = row != nullptr ? row->waitSeconds : 0;
  const int32_t elapsed = GameClock::SecondsSince(gift.timerStart);
  if (elapsed >= wait) return false;
  remaining = wait - elapsed;
  return true;
}

// The ready mark and the timer share one place under the tabs, so exactly one of them is shown.
void ModeFrameWindow::RefreshGiftTimer() {
  int32_t remaining = 0;
  const bool waiting = GiftRemaining(remaining);
  SetShown(giftReadyMark, !waiting);
  SetShown(giftTimerLabel, waiting);
  if (waiting && giftTimerLabel) giftTimerLabel->SetText(DurationFormatter::FormatClock(remaining));
}

void ModeFrameWindow::RefreshNoticeBadge() { SetShown(noticeBadge, NoticeModel::Instance().HasUnseenNotice()); }

void ModeFrameWindow::PlayClaimSounds() {
  SoundPlayer* sound = SceneRefs::soundPlayer.Get();
  // The scene may have no sound player; the claim then passes without sound.
  if (sound == nullptr) return;
  sound->Play(kClaimSoundA);
  sound->Play(kClaimSoundB);
}

}  // namespace game
