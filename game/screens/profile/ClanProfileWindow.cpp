/*
 * Shows a clan looked up by its id or by one of its players, with its member list, a detail panel
 * for a tapped member and a way to join. Refresh hides the pages, sends the lookup for the id held
 * in ClanModel and puts up the wait indicator; OnClanReply takes the indicator down and fills the
 * pages from viewedClan. The join cooldown also lives in ClanModel, and Update counts it down
 * while driving the join button and its label. Close gives back the camera and the screen cover
 * that Refresh took, and CloseAndReturn then resumes the window named by returnTarget.
 */
#include "game/screens/profile/ClanProfileWindow.h"

#include <cstdlib>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApi.h"
#include "game/models/ClanWarModel.h"
#include "game/base/PlayerProfile.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/ClanLevelRow.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/FriendListService.h"
#include "game/models/RankModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/ranking/CategoryTrackWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 917;
// Shared by the row prefab and the list, whose view is five rows high: 5 times 72 is 360.
constexpr engine::Vector2 kRowSize = {1000, 72};
// Analytics names (ours to choose).
constexpr std::string_view kViewEvent = "clan_profile";
constexpr std::string_view kJoinEvent = "clan_profile_join";
constexpr std::string_view kAnalyticsAction = "view";
constexpr std::string_view kAnalyticsLabel = "clan";
constexpr std::string_view kOwnClanKey = "own_clan";
constexpr std::string_view kViewedClanKey = "viewed_clan";

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Finds a part of a row by its index. The helpers below and FillMemberList take null as a part
// that isn't there and skip it.
template <class T>
T* Part(Element2D* cell, size_t index) {
  return ClanWindow::CellPart<T>(cell, index);
}

void SetPartText(Element2D* cell, size_t part, std::string_view text) {
  if (auto* label = Part<Label2D>(cell, part)) label->SetText(text);
}

void ShowPart(Element2D* cell, size_t part, bool shown) {
  if (auto* element = Part<Element2D>(cell, part)) element->SetVisible(shown);
}

void SetLabel(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// The parts are appended in the order of kNames, and FillMemberList reaches them by index, not by
// name. A name added or moved here has to be matched in the part constants, or texts land in the
// wrong labels.
engine::GameObject* BuildMemberRow(engine::Transform* parent) {
  PrefabBuilder b("MemberRow", parent);
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  static constexpr std::array<const char*, ClanProfileWindow::kRowPartCount> kNames = {
      "Picture", "Name", "Rank", "Counter1", "Counter2", "Details", "Points", "Level", "Change", "Medal1",
      "Medal2", "Medal3", "Plain", "Place", "DownNumber", "DownArrow", "UpArrow", "UpNumber", "Unchanged", "LastLogin"};
  for (size_t i = 0; i < kNames.size(); ++i) {
    // Sixteen parts fit on a line, 60 apart: part 0 stands at x 40 and part 15 at x 940. Part 16
    // starts the second line, again at x 40 but at y -50.
    const float x = 40.0f + 60.0f * static_cast<float>(i % 16);
    const float y = i < 16 ? -20.0f : -50.0f;
    cell->parts.emplace_back(b.Label(kNames[i], {x, y}, {56, 24})->gameObject());
  }
  return b.root();
}

}  // namespace

engine::GameObject* ClanProfileWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ClanProfile", parent);
  auto* w = b.Window<ClanProfileWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // The frame under the pages and the two corner buttons, inside the screen.
  b.Image("Frame", {0, 0}, {1120, 620});
  b.Button("Close", {515, 265}, {70, 70}).Bind(w->closeButton);
  // Both icons sit at the same spot inside the close button, and Refresh shows one of them by
  // returnFlag. Each Into is paired with an Out; a missing Out would put the elements that follow
  // under the wrong parent.
  b.Into(w->closeButton.Get());
  b.Label("CloseIcon", {0, 0}, {50, 50}).Text("X").Bind(w->closeIcon);
  b.Label("BackIcon", {0, 0}, {50, 50}).Text("<").Hidden().Bind(w->backIcon);
  b.Out();
  b.Button("Back", {-515, 265}, {70, 70}).TextKey("clan_profile_back").Bind(w->backButton);
  for (size_t i = 0; i < w->pageContainers.size(); ++i) {
    b.Element<Element2D>("Page" + std::to_string(i + 1), {0, -20}, {1100, 520}).Hidden().Bind(w->pageContainers[i]);
  }
  b.Into(w->pageContainers[0].Get());
  b.Image("Emblem", {-460, 200}, {90, 90}).Bind(w->emblemLabel);
  b.Label("Name", {-250, 220}, {300, 36}).Bind(w->nameLabel);
  b.Label("Level", {-250, 180}, {200, 30}).Bind(w->levelLabel);
  b.Label("Experience", {0, 220}, {200, 30}).Bind(w->experienceLabel);
  b.Label("Score", {200, 220}, {200, 30}).Bind(w->scoreLabel);
  b.Label("Description", {0, 150}, {700, 30}).Bind(w->descriptionLabel);
  b.Label("Members", {400, 220}, {120, 30}).Bind(w->memberCountLabel);
  b.Image("OpenMode", {400, 180}, {30, 30}).Bind(w->openModeMarker);
  b.Image("OtherMode", {440, 180}, {30, 30}).Bind(w->otherModeMarker);
  b.Bar("ExperienceBar", {0, 190}, {300, 14}).Bind(w->experienceBar);
  b.Label("NextLevel", {0, 170}, {300, 26}).Bind(w->nextLevelLabel);
  b.Button("Join", {460, -220}, {160, 56}).TextKey("clan_join").Bind(w->joinButton);
  b.Label("JoinCooldown", {460, -170}, {200, 30}).Hidden().Bind(w->joinCooldownLabel);
  b.Out();
  b.Into(w->pageContainers[1].Get());
  // The row prefab has to be known under its path for the list that names it, and the check keeps
  // a second build of the window from registering it again.
  if (!engine::Prefabs::Contains(kRowPath)) engine::Prefabs::Register(std::string(kRowPath), &BuildMemberRow);
  b.List("MemberList", {-500, 110}, {kRowSize.x, kRowSize.y * 5},
         {.viewSize = {kRowSize.x, kRowSize.y * 5}, .cellSize = kRowSize, .cellPrefab = std::string(kRowPath)})
      .Bind(w->memberList);
  // Nested in the second page, so hiding that page takes the detail panel with it.
  b.Element<Element2D>("Detail", {300, -40}, {400, 360}).Hidden().Bind(w->detailPanel);
  b.Into(w->detailPanel.Get());
  b.Label("Name", {0, 150}, {360, 32}).Bind(w->detailNameLabel);
  b.Label("Level", {0, 110}, {360, 30}).Bind(w->detailLevelLabel);
  b.Label("LevelRow", {0, 70}, {360, 30}).Bind(w->detailLevelRowLabel);
  b.Label("Clan", {0, 30}, {360, 30}).Bind(w->detailClanLabel);
  b.Image("RankBase", {-120, -40}, {80, 80}).Hidden().Bind(w->rankBaseIcon);
  // The tier icons are stacked on one spot over the rank base. They start hidden, and
  // ShowMemberDetail shows at most one at a time.
  for (size_t i = 0; i < w->rankTierIcons.size(); ++i) {
    b.Image("RankTier" + std::to_string(i + 1), {-120, -40}, {70, 70}).Hidden().Bind(w->rankTierIcons[i]);
  }
  b.Label("RankName", {60, -40}, {200, 30}).Bind(w->rankNameLabel);
  b.Button("HideDetail", {150, 160}, {50, 50}).Text("X").Bind(w->hideDetailButton);
  b.Button("Visit", {0, -140}, {160, 50}).TextKey("clan_profile_visit").Bind(w->visitButton);
  b.Out();
  b.Out();
  return b.root();
}

namespace {
// The profile's part of the clan replies: a join taken, the join cooldown,
// and a looked-up clan (also none: the wait indicator goes).
void GiveReplySteps() {
  // The window is looked up when the reply arrives, not when the step is set, so a reply that
  // finds no such window does nothing. The step is copied into the callback and outlives this
  // function.
  const auto give = [](std::string_view call, void (*step)(ClanProfileWindow&)) {
    ServerApi::SetScreenStep(call, "ClanProfileWindow", [step](ServerRequest&) {
      if (auto* profile = WindowManager::Instance().Get<ClanProfileWindow>()) step(*profile);
    });
  };
  give("JoinClan", [](ClanProfileWindow& profile) { profile.OnJoinReply(); });
  // The false says that the cooldown is no longer awaited, so the seconds in ClanModel now decide
  // whether the button is usable.
  give("RequestClanJoinCooldown", [](ClanProfileWindow& profile) { profile.UpdateJoinAvailability(false); });
  give("RequestClanById", [](ClanProfileWindow& profile) { profile.OnClanReply(); });
}
}  // namespace

void ClanProfileWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<ClanProfileWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ClanProfileWindow::BuildPrefab);
}

void ClanProfileWindow::SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

// Update calls this on each frame, so Enable and Disable run only when the state really changes.
// The disabled look belongs to Button2D alone; another interactive element gets just the state.
void ClanProfileWindow::SetButtonEnabled(InteractiveElement2D* element, bool enabled) {
  if (element == nullptr) return;
  if (element->IsEnabled() != enabled) {
    if (enabled) {
      element->Enable();
    } else {
      element->Disable();
    }
  }
  if (auto* button = dynamic_cast<Button2D*>(element)) button->SetDisabledLook(!enabled);
}

// ---- lifecycle ----

void ClanProfileWindow::Awake() {
  FramedWindow::Awake();
  // The cooldown matters only to a player who could join, so a clan member doesn't ask for it.
  if (!ClanModel::Instance().IsInClan()) ServerApi::RequestClanJoinCooldown();
}

void ClanProfileWindow::Show() {
  FramedWindow::Show();
  GiveReplySteps();
  // The window object is kept between openings, so its handlers are bound on the first showing
  // alone.
  if (shownOnce_) return;
  shownOnce_ = true;
  BindClick(closeButton.Get(), [this](const UiEvent&) { OnCloseClicked(); });
  BindClick(backButton.Get(), [this](const UiEvent&) { OnBackClicked(); });
  BindClick(memberList.Get(), [this](const UiEvent&) { OnListClicked(); });
  BindEvent(memberList.Get(), UiEventKind::ItemClicked, [this](const UiEvent&) {
    // The selected index goes on unchecked: OnMemberTapped rejects a value outside the member
    // list.
    if (ListView2D* list = memberList.Get()) OnMemberTapped(list->GetSelectedIndex());
  });
  BindClick(hideDetailButton.Get(), [this](const UiEvent&) { OnHideDetailClicked(); });
  BindClick(visitButton.Get(), [this](const UiEvent&) { OnVisitClicked(); });
  BindClick(joinButton.Get(), [this](const UiEvent&) { OnJoinClicked(); });
}

void ClanProfileWindow::Refresh() {
  FramedWindow::Refresh();
  // Hidden until the reply, so that the clan viewed before doesn't show while the new one is being
  // looked up.
  for (auto& container : pageContainers) SetShown(container.Get(), false);
  SetShown(backIcon.Get(), returnFlag);
  SetShown(closeIcon.Get(), !returnFlag);
  ClanModel& clan = ClanModel::Instance();
  // lookupByClanId decides which id of ClanModel is used, so the flag and the matching id have to
  // be set before Refresh runs.
  if (lookupByClanId) {
    ServerApi::RequestClanById(clan.viewedClanId);
  } else {
    ServerApi::RequestClanOfPlayer(clan.viewedUserId);
  }
  PopupManager::Instance().ShowWaitIndicator();
  // Both this and the screen cover are undone in Close. A new way of leaving the window has to
  // pass through Close, or the main camera stays off.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  SetShown(rankBaseIcon.Get(), false);
  SetShown(joinCooldownLabel.Get(), false);
  if (!clan.IsInClan()) UpdateJoinAvailability(clan.joinCooldownRequested);
}

void ClanProfileWindow::Update() {
  ClanModel& clan = ClanModel::Instance();
  if (clan.joinCooldownSeconds > 0.0f) {
    // Unscaled time keeps the countdown going when the game's time is slowed or stopped.
    clan.joinCooldownSeconds -= engine::Time::unscaledDeltaTime();
    if (Label2D* label = joinCooldownLabel.Get()) {
      label->SetVisible(true);
      // The last step can go below zero: with 0.5 seconds left and a frame of 2 seconds the rest
      // is -1.5, and the text is made from 0 instead. The next frame then hides the label and
      // enables the button. Fractions are cut off, so 59.9 seconds count as 59.
      label->SetText(DurationFormatter::Format(static_cast<int32_t>(std::max(clan.joinCooldownSeconds, 0.0f))));
    }
    SetButtonEnabled(joinButton.Get(), false);
  } else {
    SetShown(joinCooldownLabel.Get(), false);
    SetButtonEnabled(joinButton.Get(), true);
  }
}

void ClanProfileWindow::Close() {
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  FramedWindow::Close(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  // A pending clan war notice opens its result window as the profile closes. OnVisitClicked clears
  // the notice beforehand for this reason.
  if (ClanWarModel::Instance().IsNoticePending()) {
    if (auto* result = WindowManager::Instance().GetOrCreate<MatchResultWindow>()) result->Open();
  }
}

void ClanProfileWindow::OnCloseClicked() {
  if (returnFlag) {
    CloseAndReturn();
  } else {
    Close();
  }
}

// Closes first, so the camera and the cover are given back before the other window resumes. The
// target is looked up but not created: if it is gone, the profile simply closes.
void ClanProfileWindow::CloseAndReturn() {
  Close();
  WindowManager& windows = WindowManager::Instance();
  if (returnTarget == ReturnTarget::CategoryTrack) {
    if (auto* track = windows.Get<CategoryTrackWindow>()) track->Resume();
  } else if (returnTarget == ReturnTarget::BattleState) {
    // The window over the battle state's attempts, from which the ladder's
    // battles start.
    if (auto* ladder = windows.Get<LadderWindow>()) ladder->Resume();
  }
}

// ---- the reply and the page ----

void ClanProfileWindow::OnClanReply() {
  // Comes before the test for an empty reply, since a lookup that finds no clan must end the wait
  // as well.
  PopupManager::Instance().HideWaitIndicator();
  ClanModel& clan = ClanModel::Instance();
  // An id of 0 stands for no clan. The pages then stay hidden as Refresh left them, and no view is
  // tracked.
  if (clan.viewedClan.id == 0) return;
  ShowExperienceText();
  SetShown(pageContainers[0].Get(), false);
  FillInfoPage();
  std::vector<std::pair<std::string, std::string>> properties;
  // The own clan's name is added only for a player who has one; the viewed clan's name is sent
  // either way.
  if (clan.IsInClan()) properties.emplace_back(std::string(kOwnClanKey), clan.ownClan.name);
  properties.emplace_back(std::string(kViewedClanKey), clan.viewedClan.name);
  AnalyticsBridge::TrackDesignEvent(kViewEvent, kAnalyticsAction, kAnalyticsLabel, 1, properties);
}

void ClanProfileWindow::FillInfoPage() {
  // The clan's data and its member list are two pages shown together.
  SetShown(pageContainers[0].Get(), true);
  SetShown(detailPanel.Get(), false);
  SetShown(pageContainers[1].Get(), true);
  SetShown(pageContainers[2].Get(), false);
  detailShown = false;
  // The row numbers belong to the list about to be replaced. -1 matches no row, so the first tap
  // in the new list opens the panel even on the row that was shown before.
  shownDetailRow = -1;
  FillClanInfo();
  FillMemberList();
}

void ClanProfileWindow::FillClanInfo() {
  ClanModel& model = ClanModel::Instance();
  ClanInfo& clan = model.viewedClan;
  if (emblemLabel) emblemLabel->SetTexture(clan.LoadEmblemIcon());
  SetLabel(nameLabel, ClanWindow::EscapeColourTags(clan.name));
  SetLabel(levelLabel, SafeFormat::Format(Text(kLevelFormatText), clan.GetLevel()));
  SetLabel(experienceLabel, std::to_string(clan.experience));
  SetLabel(scoreLabel, std::to_string(clan.GetScore()));
  SetLabel(descriptionLabel, ClanWindow::EscapeColourTags(clan.description));
  SetLabel(memberCountLabel, std::to_string(clan.memberCount) + std::string(kSeparator) + std::to_string(clan.memberCapacity));
  // The second marker stands for any mode other than Open, not just for joining on request.
  const bool open = clan.joinMode == ClanJoinMode::Open;
  SetShown(openModeMarker.Get(), open);
  SetShown(otherModeMarker.Get(), !open);
  if (experienceBar) experienceBar->SetValue(GameDataRegistry::Instance().GetClanLevelProgress(clan.experience));
  // OnJoinClicked tests the same two conditions again, so a change to one place belongs in the
  // other too.
  SetShown(joinButton.Get(), !model.IsInClan() && PlayerProfile::Instance().GetValue(kJoinProfileValue) != 0);
}

void ClanProfileWindow::ShowExperienceText() {
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t experience = ClanModel::Instance().viewedClan.experience;
  const int32_t level = data.GetClanLevelForExperience(experience);
  if (level == ClanLevelRow::kMaxLevel) {
    SetLabel(nextLevelLabel, Text(kTopLevelText));
    return;
  }
  // Sets the clan's whole experience against the figure for the next level, not the part gained
  // within this level. The top level has returned above, so level + 1 never goes past kMaxLevel
  // from there.
  SetLabel(nextLevelLabel,
           std::to_string(experience) + std::string(kSeparator) + std::to_string(data.GetClanExperienceForLevel(level + 1)));
}

// Row numbers follow the iteration order of clan.members. OnMemberTapped counts through the same
// container to turn a row back into a member, so sorting the rows here alone would open the wrong
// member's details.
void ClanProfileWindow::FillMemberList() {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  const ClanInfo& clan = ClanModel::Instance().viewedClan;
  list->Clear();
  if (!clan.members.empty()) list->AddItems(static_cast<int32_t>(clan.members.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  int32_t i = 0;
  for (const auto& [userId, m] : clan.members) {
    Element2D* cell = list->GetItem(i);
    // The position is taken before the cell is tested: a missing cell skips its own member and
    // doesn't shift those after it.
    const int32_t position = i++;
    if (cell == nullptr) continue;
    if (auto* picture = Part<Label2D>(cell, kPicture)) ProfilePictureCache::Instance().ShowPicture(picture, m.avatarId);
    if (auto* name = Part<Label2D>(cell, kName)) {
      name->SetText(m.nickname.empty() ? std::string(kEmptyName) : ClanWindow::EscapeColourTags(m.nickname));
      if (ClanModel::IsOwnUserId(m.userId)) name->SetTextColor(0.0f, 1.0f, 0.0f, 1.0f);
    }
    SetPartText(cell, kRank, m.GetRankText());
    SetPartText(cell, kCounter2, std::to_string(m.donationTotal));
    SetPartText(cell, kCounter1, std::to_string(m.donationCount));
    ShowPart(cell, kDetailsIcon, m.hasOpenRequest);
    SetPartText(cell, kPoints, std::to_string(m.score));
    SetPartText(cell, kLevel, SafeFormat::Format(levelFormat, m.level));
    // A rise gets the sign put in front, a fall brings its own minus and no change leaves the text
    // empty. So 3 shows as the rise sign and 3, and -2 as "-2".
    const int32_t change = m.extraValue;
    SetPartText(cell, kChange, change > 0 ? std::string(kRiseSign) + std::to_string(change)
                                          : change < 0 ? std::to_string(change) : std::string());
    // The first three places show a medal instead of a number. From the fourth row, position 3,
    // the plain background and the text "4" appear.
    ShowPart(cell, kMedal1, position == 0);
    ShowPart(cell, kMedal2, position == 1);
    ShowPart(cell, kMedal3, position == 2);
    ShowPart(cell, kPlainBackground, position > 2);
    SetPartText(cell, kPlace, std::to_string(position + 1));
    ShowPart(cell, kPlace, position > 2);
    // Widened before taking the absolute value, because the lowest 32-bit number has no positive
    // counterpart in 32 bits.
    SetPartText(cell, kDownNumber, std::to_string(std::abs(static_cast<int64_t>(change))));
    ShowPart(cell, kDownNumber, change < 0);
    ShowPart(cell, kDownArrow, change < 0);
    ShowPart(cell, kUpArrow, change >= 1);
    // Set for falls as well, but the next line shows it only from 1 upwards, so a negative number
    // never appears beside the up arrow.
    SetPartText(cell, kUpNumber, std::to_string(change));
    ShowPart(cell, kUpNumber, change >= 1);
    ShowPart(cell, kUnchanged, change == 0);
    SetPartText(cell, kLastLogin,
                m.joinTime != 0 ? SafeFormat::FormatArgs(Text(kLastSeenText), {GameClock::FromUnixSeconds(m.joinTime, false)})
                                : Text(kNeverSeenText));
  }
}

// Three ranks share a tier: ranks 1 to 3 give 1, 4 to 6 give 2, and 7 gives 3. Ranks past the last
// tier stay at kRankTierCount, and a rank below 1 gives 0, which is no valid tier.
int32_t ClanProfileWindow::RankTier(int32_t rank) {
  if (rank < 1) return 0;
  return std::min<int32_t>((rank - 1) / 3 + 1, static_cast<int32_t>(kRankTierCount));
}

// Fills the panel from selectedMember and the viewed clan, even when it is being hidden, so the
// caller has to set selectedMember first.
void ClanProfileWindow::ShowMemberDetail(bool show) {
  SetShown(detailPanel.Get(), false);
  SetShown(detailPanel.Get(), show);
  detailShown = show;
  const ClanMember& m = selectedMember;
  const ClanInfo& clan = ClanModel::Instance().viewedClan;
  SetLabel(detailNameLabel, ClanWindow::EscapeColourTags(m.nickname));
  if (Label2D* label = detailClanLabel.Get()) {
    label->SetText(ClanWindow::EscapeColourTags(clan.name));
    label->SetTexture(clan.LoadEmblemIcon());
  }
  if (Label2D* label = detailLevelLabel.Get()) {
    label->SetText(SafeFormat::Format(Text(kLevelFormatText), m.level));
    ProfilePictureCache::Instance().ShowPicture(label, m.avatarId);
  }
  if (Label2D* label = detailLevelRowLabel.Get()) {
    // A level without a row shows no title.
    const auto row = GameDataRegistry::Instance().GetPlayerLevelRow(m.level);
    label->SetText(row ? row->GetTitle() : std::string());
    if (row) label->SetTexture(row->LoadIcon());
  }
  const int32_t rank = RankModel::RankForPoints(m.score);
  // The base and all tier icons are checked before any is touched. If one is unbound, the rank
  // part is left alone as a whole.
  if (!rankBaseIcon) return;
  for (const auto& icon : rankTierIcons) {
    if (!icon) return;
  }
  SetShown(rankBaseIcon.Get(), false);
  for (const auto& icon : rankTierIcons) SetShown(icon.Get(), false);
  // Leaves the base and the tiers hidden for a member without a rank. It also guards the index
  // below: RankTier would give 0, and 0 - 1 turned into size_t lies far outside the array.
  if (rank <= 0) return;
  SetShown(rankBaseIcon.Get(), true);
  SetLabel(rankNameLabel, RankModel::GetRankName(rank));
  SetShown(rankTierIcons[static_cast<size_t>(RankTier(rank) - 1)].Get(), true);
}

// ---- handlers ----

void ClanProfileWindow::OnMemberTapped(int32_t row) {
  const auto& members = ClanModel::Instance().viewedClan.members;
  if (row < 0 || row >= static_cast<int32_t>(members.size())) return;
  int32_t i = 0;
  for (const auto& [userId, member] : members) {
    // The member is copied, so the panel and the visit keep their data if a later reply changes
    // the clan's list.
    if (i++ == row) selectedMember = member;
  }
  if (detailShown && row == shownDetailRow) {
    ShowMemberDetail(false);
  } else if (selectedMember.userId == AccountSession::Instance().GetUserId()) {
    ShowMemberDetail(false);
  } else {
    ShowMemberDetail(true);
  }
  shownDetailRow = row;
}

// Acts only while the panel is open for the selected row. It resets the row to -1, where
// OnMemberTapped keeps it.
void ClanProfileWindow::OnListClicked() {
  ListView2D* list = memberList.Get();
  if (list == nullptr || !detailShown || list->GetSelectedIndex() != shownDetailRow) return;
  ShowMemberDetail(false);
  shownDetailRow = -1;
}

// Called by Refresh and by the cooldown reply. A pending answer disables the button without
// touching the label, since there are no seconds to show yet. Otherwise the button is usable
// exactly when no cooldown is left.
void ClanProfileWindow::UpdateJoinAvailability(bool pending) {
  if (pending) {
    SetButtonEnabled(joinButton.Get(), false);
    return;
  }
  const float cooldown = ClanModel::Instance().joinCooldownSeconds;
  if (cooldown > 0.0f) {
    SetButtonEnabled(joinButton.Get(), false);
    if (Label2D* label = joinCooldownLabel.Get()) {
      label->SetVisible(true);
      label->SetText(DurationFormatter::Format(static_cast<int32_t>(cooldown)));
    }
    return;
  }
  SetButtonEnabled(joinButton.Get(), true);
  SetShown(joinCooldownLabel.Get(), false);
}

void ClanProfileWindow::OnJoinClicked() {
  ClanModel& model = ClanModel::Instance();
  if (model.IsInClan() || PlayerProfile::Instance().GetValue(kJoinProfileValue) == 0) return;
  const ClanInfo& clan = model.viewedClan;
  // The level and score limits are tested here for the open and on-request modes; with another
  // mode the code goes straight on to the application.
  const bool checked = clan.joinMode == ClanJoinMode::Open ||
                       clan.joinMode == ClanJoinMode::OnRequest;
  PopupManager& popups = PopupManager::Instance();
  // The level is tested before the score, so a player who misses both is told about the level
  // alone.
  if (checked && !clan.MeetsRequiredLevel(MainSceneController::GetPlayerLevel())) {
    popups.ShowMessageBoxById(MessageBoxStyle::Notice, ClanWindow::kFailTitleText, kLevelTooLowText);
    return;
  }
  if (checked && !clan.MeetsRequiredScore(PlayerData::GetScore())) {
    popups.ShowMessageBoxById(MessageBoxStyle::Notice, ClanWindow::kFailTitleText, kScoreTooLowText);
    return;
  }
  // An open clan is joined at once. Its message comes from OnJoinReply after the server has
  // answered, so nothing is announced here.
  if (clan.joinMode == ClanJoinMode::Open) {
    ServerApi::JoinClan(clan.id);
    return;
  }
  ServerApi::ApplyToClan(clan.id);
  if (clan.joinMode != ClanJoinMode::OnRequest) popups.ShowNotice(Text(kRequestSentText));
  // Told only once the request went out: a refusal or a direct join sent none.
  ShowJoinSentMessage();
}

void ClanProfileWindow::ShowJoinSentMessage() {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kRequestSentTitle, kRequestSentText);
}

// The clan window opens when the player presses the message's button, while the join is tracked at
// once, whether or not the button is ever pressed.
void ClanProfileWindow::OnJoinReply() {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 0, kJoinedText,
                                              [this](const UiEvent&) { OpenClanWindow(); });
  AnalyticsBridge::TrackDesignEvent(kJoinEvent, kAnalyticsAction, kAnalyticsLabel, 1,
                                    {{std::string(kViewedClanKey), ClanModel::Instance().viewedClan.name}});
}

void ClanProfileWindow::OpenClanWindow() {
  // Plain Close, not CloseAndReturn: the player goes on to the clan window, so the window behind
  // the profile isn't resumed.
  Close();
  if (auto* clan = WindowManager::Instance().GetOrCreate<ClanWindow>()) clan->Refresh();
}

void ClanProfileWindow::OnVisitClicked() {
  // Has to come before Close, which would otherwise open the war result window over the visit.
  ClanWarModel::Instance().SetNoticePending(false);
  const ClanInfo& clan = ClanModel::Instance().viewedClan;
  // The visited player's card is put together from the tapped member and the viewed clan, and
  // handed over before any window closes.
  PlayerSummary card;
  card.userId = selectedMember.userId;
  card.nickname = selectedMember.nickname;
  card.avatar = selectedMember.avatarId;
  card.listNumber = selectedMember.extraValue3;
  card.inClan = true;
  card.clanId = clan.id;
  card.clanName = clan.name;
  card.clanBadge = std::to_string(clan.emblem);
  FriendListService& friends = FriendListService::Instance();
  friends.SetSelectedPlayer(std::move(card));
  WindowManager& windows = WindowManager::Instance();
  // A visit leaves the track for good, so it is closed here and not resumed as CloseAndReturn
  // would do.
  if (returnFlag && returnTarget == ReturnTarget::CategoryTrack) {
    if (auto* track = windows.Get<CategoryTrackWindow>()) track->Close();
  }
  // Without a selected player there is nobody to visit: the profile stays open and no wait window
  // appears.
  if (friends.GetSelectedPlayer() == nullptr) return;
  if (auto* board = windows.Get<EntryBoardWindow>()) board->Leave();
  Close();
  // Opened last, after the board has been left and the profile has closed.
  ServerWaitWindow::OpenForVisit();
}

}  // namespace game
