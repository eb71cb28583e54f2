/*
 * Builds the clan window and runs it: founding, searching, invitations, the member list,
 * applications, donations, gifts and the squad board are pages of one frame, with one container
 * shown at a time. Registration installs the prefab and the steps that server replies trigger,
 * Show wires the buttons once, and Refresh clears the window at an opening and chooses a page, at
 * once or when ReloadOwnClan is answered. SetPage is the way from page to page, and RefreshTabBar
 * points the tab slots at one of two button sets. ClanModel holds the shared clan data and the
 * flags that Update polls each frame to bring late replies onto the current page.
 */
#include "game/screens/clan/ClanWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/net/messages/lobby/ClanTextPostRequest.h"
#include "game/net/messages/clan/ClanMemberDirectoryRequest.h"
#include "game/net/messages/lobby/LobbyRewardClaimRequest.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/NumberFormatter.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/TutorialManager.h"
#include "game/platform/AchievementService.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ClanWarState.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitStatsModel.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneScreens.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/ranking/CategoryTrackWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 907;
// The side menu's page, where the window is shown.
constexpr engine::Vector2 kWindowSize{560.0f, 520.0f};
// Where the pages stand in the window.
constexpr engine::Vector2 kPageCentre{0.0f, -40.0f};
constexpr std::string_view kSlotTag = "tab_slot";
constexpr std::string_view kStepperTag = "stepper";

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// A missing label is passed over, so callers can hand in the result of Live without testing it.
void SetLabel(Label2D* label, std::string_view text) {
  if (label != nullptr) label->SetText(text);
}

// The pointer may be null. SetShown, SetLabel and SetControlEnabled accept that; a direct call on
// the result needs a test first.
template <class T>
T* Live(const engine::Ref<T>& ref) {
  return ref.Get();
}

// Null as long as the registry has no constants, so users need a fallback: RenamePrice and the
// donation interval both fall back to 0.
const GameConstants* Constants() { return GameDataRegistry::Instance().GetGameConstants(); }

bool Contains(std::initializer_list<int64_t> codes, int64_t code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A page's list of rows, as tall as the page gives it: the rows beyond
// scroll.
PrefabBuilder::ListSetup PageRows(float height, std::string_view row) {
  // Cells keep the common row size on whichever page the list stands; only the height of the view
  // changes with the room the page has left.
  return {.viewSize = {ClanWindow::kListRowSize.x, height}, .cellSize = ClanWindow::kListRowSize,
          .cellPrefab = std::string(row), .hitsInView = true};
}

}  // namespace

// OnClanRequestFailed asks this list first and IsFollowUpFailure second, so a code put in both
// would lose its follow-up. A code in neither list shows no box. The two lists interleave, 1008140
// being a follow-up code and 1008141 a plain one, so a numeric range can't replace them.
bool ClanWindow::IsPlainFailure(int64_t code) {
  return Contains({1008001, 1008002, 1008007, 1008008, 1008009, 1008010, 1008031, 1008032, 1008033, 1008141, 1008142},
                  code);
}

bool ClanWindow::IsFollowUpFailure(int64_t code) {
  return Contains({1008003, 1008004, 1008005, 1008030, 1008040, 1008050, 1008070, 1008080, 1008090, 1008091, 1008100,
                   1008101, 1008111, 1008140},
                  code);
}

// ---- prefab ----

void ClanWindow::BuildLandingPage(PrefabBuilder& b, ClanWindow* w) {
  // Pages are numbered from 1 and the array from 0, hence the minus one here and in the other
  // builders. The container has to be bound already, which is why BuildPrefab creates the pages
  // before it calls these methods.
  b.Into(w->pages[kLandingPage - 1].Get());
  // Line i stands at 160 - 50 * i, so at 160, 110, 60 and so on. With boxes 44 high that leaves 6
  // units between neighbours.
  for (size_t i = 0; i < w->landingLines.size(); ++i) {
    // Wrapped to the side menu's page, where the window is mostly shown.
    b.Label("Line" + std::to_string(i + 1), {0, 160.0f - 50.0f * static_cast<float>(i)}, {520, 44})
        .Fit(true)
        .Bind(w->landingLines[i]);
  }
  // Beside the join button, under the lines; the cooldown under both, all
  // above the page's foot.
  b.Image("Icon", {-220, -120}, {80, 80}).Bind(w->landingIcon);
  b.Button("Join", {0, -120}, {260, 60}).Fit().Bind(w->landingButton);
  b.Label("Cooldown", {0, -172}, {520, 28}).Fit().Bind(w->joinCooldownLabel);
  // The remaining time is a child of the cooldown label, so its -26 counts from the label: -172 -
  // 26 puts it at -198 in the page. The first Out below leaves the label, the second the page.
  b.Into(w->joinCooldownLabel.Get());
  b.Label("Remaining", {0, -26}, {300, 24}).Hidden().Fit().Bind(w->joinCooldownTime);
  b.Out();
  b.Out();
}

void ClanWindow::BuildCreatePage(PrefabBuilder& b, ClanWindow* w) {
  b.Into(w->pages[kCreatePage - 1].Get());
  BuildForm(b, w);
  // The steppers stand between the form's description field and its
  // emblem, above its join toggles: on any of them a finger would miss.
  b.Label("MinLevel", {120, 50}, {120, 40}).Bind(w->minLevelLabel);
  // The places in stepperButtons are a contract with Step: 0 raises the level, 1 lowers it, 2
  // raises the score and 3 lowers it. Show writes the same index on the button, so a reordering
  // here changes what a press does.
  b.Button("LevelUp", {220, 50}, {60, 60}).Text("+").Bind(w->stepperButtons[0]);
  b.Button("LevelDown", {20, 50}, {60, 60}).Text("-").Bind(w->stepperButtons[1]);
  b.Label("MinScore", {120, -20}, {120, 40}).Bind(w->minScoreLabel);
  b.Button("ScoreUp", {220, -20}, {60, 60}).Text("+").Bind(w->stepperButtons[2]);
  b.Button("ScoreDown", {20, -20}, {60, 60}).Text("-").Bind(w->stepperButtons[3]);
  b.Label("RenamePrice", {300, -180}, {160, 36}).Bind(w->renamePriceLabel);
  b.Button("Rename", {300, -220}, {200, 60}).Bind(w->renameButton);
  b.Out();
}

void ClanWindow::BuildSearchPage(PrefabBuilder& b, ClanWindow* w, const LayoutArea& page) {
  b.Into(w->pages[kSearchPage - 1].Get());
  {
    // The search along the top, the clans under it, the chosen clan's
    // panel along the foot.
    LayoutArea room = page;
    // A Take call cuts a strip from the area it is called on and leaves the rest there, so the
    // order decides who gets what. The search field keeps the width the button's strip left over,
    // and the list gets the height that neither the search strip nor the panel took.
    LayoutArea search = room.TakeTop(48, 6);
    const LayoutArea go = search.TakeRight(140, 8);
    const LayoutArea panel = room.TakeBottom(96, 6);
    b.List("Clans", {room.Left(), room.Top()}, {kListRowSize.x, room.size.y}, PageRows(room.size.y, kClanRowPath))
        .Bind(w->clanList);
    b.TextField("Search", search.centre, search.size).Bind(w->searchField);
    b.Button("SearchGo", go.centre, go.size).TextKey("clan_search").Fit().Bind(w->searchButton);
    b.Image("JoinPanel", panel.centre, panel.size).Hidden().Bind(w->joinPanel);
    b.Into(w->joinPanel.Get());
    LayoutArea inside = LayoutArea::Of(panel.size).Inset(6);
    // The two buttons are cut off the right side first; the prompt and the clan's name then share
    // the remaining width as two lines.
    const std::vector<LayoutArea> buttons = inside.TakeRight(250, 8).Anchored({250, 50}, 0, 0).Row(2, 10);
    const std::vector<LayoutArea> lines = inside.Column(2, 4);
    b.Label("Prompt", lines[0].centre, lines[0].size).Fit().Bind(w->joinPromptLabel);
    b.Label("ClanName", lines[1].centre, lines[1].size).Fit().Bind(w->joinClanNameLabel);
    b.Button("Join", buttons[0].centre, buttons[0].size).TextKey("clan_join").Fit().Bind(w->joinButton);
    b.Button("Close", buttons[1].centre, buttons[1].size).TextKey("clan_close").Fit().Bind(w->joinCloseButton);
    b.Out();
  }
  b.Out();
}

void ClanWindow::BuildListPages(PrefabBuilder& b, ClanWindow* w, const LayoutArea& page, const LayoutArea& inClan) {
  // A list over the room with the chosen row's panel along its foot: the
  // name over `buttonCount` buttons.
  const auto listPage = [&b](const LayoutArea& room, std::string listName, std::string_view rowPath,
                             std::string panelName, engine::Ref<Element2D>& panelRef, size_t buttonCount) {
    // Works on a copy, so the caller's area stays whole for the next page.
    LayoutArea rest = room;
    const LayoutArea panel = rest.TakeBottom(96, 6);
    ListView2D* list = b.List(std::move(listName), {rest.Left(), rest.Top()}, {kListRowSize.x, rest.size.y},
                              PageRows(rest.size.y, rowPath));
    b.Image(std::move(panelName), panel.centre, panel.size).Hidden().Bind(panelRef);
    // The builder is still inside the panel when the helper returns, so that the caller can add
    // the name and the buttons there. The caller therefore owes one Out for the panel and a second
    // one for the page.
    b.Into(panelRef.Get());
    LayoutArea inside = LayoutArea::Of(panel.size).Inset(6);
    const LayoutArea name = inside.TakeTop(30, 4);
    std::vector<LayoutArea> cells = inside.Row(static_cast<int>(buttonCount), 8);
    // The name's strip goes in front, so cells[0] is the name and the buttons start at 1. Three
    // buttons give four cells, with the last button in cells[3].
    cells.insert(cells.begin(), name);
    return std::pair{list, cells};
  };

  b.Into(w->pages[kInvitationsPage - 1].Get());
  {
    // Invitations are read without a clan, so this list takes the full page.
    auto [list, cells] = listPage(page, "Invitations", kInvitationRowPath, "InvitationPanel", w->invitationPanel, 3);
    w->invitationList = list;
    b.Label("Inviter", cells[0].centre, cells[0].size).Fit().Bind(w->inviterNameLabel);
    b.Button("Accept", cells[1].centre, cells[1].size).TextKey("clan_accept").Fit().Bind(w->invitationAcceptButton);
    b.Button("Decline", cells[2].centre, cells[2].size).TextKey("clan_decline").Fit().Bind(w->invitationDeclineButton);
    b.Button("Close", cells[3].centre, cells[3].size).TextKey("clan_close").Fit().Bind(w->invitationCloseButton);
    b.Out();
  }
  b.Out();

  b.Into(w->pages[kJoinRequestsPage - 1].Get());
  {
    // Applications are read inside a clan, where the header covers the top, so this list is laid
    // out in the smaller room below it.
    auto [list, cells] = listPage(inClan, "JoinRequests", kRequestRowPath, "JoinRequestPanel", w->joinRequestPanel, 4);
    w->joinRequestList = list;
    b.Label("Applicant", cells[0].centre, cells[0].size).Fit().Bind(w->applicantNameLabel);
    b.Button("Accept", cells[1].centre, cells[1].size).TextKey("clan_accept").Fit().Bind(w->joinRequestAcceptButton);
    b.Button("Reject", cells[2].centre, cells[2].size).TextKey("clan_decline").Fit().Bind(w->joinRequestRejectButton);
    b.Button("Visit", cells[3].centre, cells[3].size).TextKey("clan_card_visit").Fit().Bind(w->joinRequestVisitButton);
    b.Button("Close", cells[4].centre, cells[4].size).TextKey("clan_close").Fit().Bind(w->joinRequestCloseButton);
    b.Out();
  }
  b.Out();
}

void ClanWindow::BuildClanPage(PrefabBuilder& b, ClanWindow* w, const LayoutArea& inClan) {
  b.Into(w->pages[kClanPage - 1].Get());
  {
    // Under the header: the war's buttons, the members, and the page's
    // own buttons along the foot; a member's card opens over the list.
    LayoutArea room = inClan;
    LayoutArea war = room.TakeTop(44, 6);
    LayoutArea foot = room.TakeBottom(48, 6);
    b.List("Members", {room.Left(), room.Top()}, {kListRowSize.x, room.size.y}, PageRows(room.size.y, kMemberRowPath))
        .Bind(w->memberList);
    BuildMemberCard(b, w, room);
    // The three fixed parts are taken from the left in this order, and what remains of the strip
    // becomes the room for the opt-in, opt-out and option buttons.
    const LayoutArea sectionA = war.TakeLeft(130, 6), sectionB = war.TakeLeft(130, 6), sectionC = war.TakeLeft(50, 6);
    const LayoutArea options = war;
    const std::vector<LayoutArea> optionCells = options.Row(2, 6);
    b.Button("WarSectionA", sectionA.centre, sectionA.size).TextKey("clan_war_lead").Fit().Bind(w->warSectionButtons[0]);
    b.Button("WarSectionB", sectionB.centre, sectionB.size).TextKey("clan_war_room").Fit().Bind(w->warSectionButtons[1]);
    b.Image("WarSectionC", sectionC.centre, sectionC.size).Bind(w->warThirdElement);
    // Opting in and opting out stand on the same spot. Both start hidden, and ApplyWarRegistration
    // shows at most one of them; the two option buttons split the same room between them and start
    // hidden as well.
    b.Button("WarOptIn", options.centre, options.size).TextKey("clan_war_opt_in").Fit().Hidden().Bind(w->warOptInButton);
    b.Button("WarOptOut", options.centre, options.size).TextKey("clan_war_opt_out").Fit().Hidden().Bind(w->warOptOutButton);
    b.Button("WarOption1", optionCells[0].centre, optionCells[0].size).Fit().Hidden().Bind(w->warOptionButtons[0]);
    b.Button("WarOption2", optionCells[1].centre, optionCells[1].size).Fit().Hidden().Bind(w->warOptionButtons[1]);
    const std::vector<LayoutArea> feet = foot.Row(4, 6);
    b.Button("LeaderTimed", feet[0].centre, feet[0].size).Fit().Bind(w->leaderTimedButton);
    // Shares its cell with the leader's timed button. Update shows one of the two for the leader,
    // depending on the cooldown, and hides both for other ranks.
    b.Label("LeaderCooldown", feet[0].centre, feet[0].size).Fit().Hidden().Bind(w->leaderCooldownLabel);
    b.Image("LeaderOnly", feet[0].Anchored({feet[0].size.x, 8}, 0, 1).centre, {feet[0].size.x, 8}).Hidden().Bind(w->leaderOnlyElement);
    b.Button("BoardSignUp", feet[1].centre, feet[1].size).TextKey("clan_card_board_in").Fit().Bind(w->ownBoardSignUpButton);
    b.Button("BoardWithdraw", feet[1].centre, feet[1].size).TextKey("clan_card_board_out").Fit().Hidden().Bind(w->ownBoardWithdrawButton);
    b.Button("Settings", feet[2].centre, feet[2].size).TextKey("clan_settings").Fit().Bind(w->editClanButton);
    b.Button("Leave", feet[3].centre, feet[3].size).TextKey("clan_leave").Fit().Bind(w->leaveButton);
  }
  b.Out();
}

// The order of the steps matters: the window component comes first because the parts are bound to
// its fields, the page containers come before the builders that fill them, and the row prefabs are
// made before the lists that name them by path.
engine::GameObject* ClanWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Clan", parent);
  auto* w = b.Window<ClanWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // Shown in the side menu's page: the sign-in band and the close along its
  // top, the tabs under them, the page's content below.
  b.Image("Panel", {0, 0}, kWindowSize);
  LayoutArea area = LayoutArea::Of(kWindowSize).Inset(8);
  LayoutArea top = area.TakeTop(44, 6);
  const LayoutArea close = top.TakeRight(44, 8);
  // The sign-in band at the left, then the clan's points (in a clan) and
  // the way home beside the close.
  LayoutArea topRest = top;
  const LayoutArea frame = topRest.TakeLeft(236, 8);
  const LayoutArea home = topRest.TakeRight(64, 6);
  const LayoutArea pointsValue = topRest.TakeRight(56, 4);
  const LayoutArea pointsName = topRest;
  b.Image("Frame", frame.centre, frame.size).Bind(w->frameElement);
  b.Into(w->frameElement.Get());
  // Positions inside the frame count from the frame's own centre, so the area is made anew from
  // its size alone instead of reusing its place in the window.
  const std::vector<LayoutArea> frameButtons = LayoutArea::Of(frame.size).Inset(2).Row(2, 6);
  b.Button("Login", frameButtons[0].centre, frameButtons[0].size)
      .TextKey("clan_frame_login")
      .Fit()
      .Bind(w->loginButton);
  b.Button("Share", frameButtons[1].centre, frameButtons[1].size)
      .TextKey("clan_frame_share")
      .Fit()
      .Bind(w->shareButton);
  b.Out();
  b.Button("Close", close.centre, close.size).Text("X").Bind(w->closeButton);
  // Set A: eight tab buttons; set B: slots 1, 2, 3, 6 and 7, and two never shown.
  static constexpr std::array<const char*, kTabSlotCount> kTabKeys = {
      "clan_tab_clan", "clan_tab_second", "clan_tab_invites", "clan_tab_gifts",
      "clan_tab_board", "clan_tab_requests", "clan_tab_invitations", "clan_tab_board_count"};
  const LayoutArea tabBand = area.TakeTop(40, 6);
  // One cell for each of the eight slots, used by set A and for the gift badge's corner.
  const std::vector<LayoutArea> tabs = tabBand.Row(static_cast<int>(kTabSlotCount), 4);
  // Set B shows five tabs at most (slots 1, 2, 3, 6, 7): they share the
  // band, so "Find a clan" and "Invitations" read whole.
  constexpr std::array<size_t, kTabSlotCount> kSetBCell = {0, 1, 2, 0, 0, 3, 4, 0};
  const std::vector<LayoutArea> setBTabs = tabBand.Row(5, 4);
  // What is left is the pages' room; pages stand at kPageCentre, so their
  // content is placed in page units.
  const LayoutArea page = LayoutArea::Of(area.size, {area.centre.x - kPageCentre.x, area.centre.y - kPageCentre.y});
  // In a clan, its header takes the top of the room.
  LayoutArea inClan = page;
  // Taking the header from the copy leaves "page" at full height for the pages shown without a
  // clan, while inClan shrinks for those shown under the header.
  const LayoutArea header = inClan.TakeTop(kHeaderSize.y, 6);
  for (size_t i = 0; i < kTabSlotCount; ++i) {
    const std::string n = std::to_string(i + 1);
    b.Button("TabA" + n, tabs[i].centre, tabs[i].size).TextKey(kTabKeys[i]).Fit().Bind(w->tabSetA[i]);
    if (i == 7) {
      // The board's tab shows how many are on it: after the members' mark.
      b.Into(w->tabSetA[i].Get());
      b.Pictogram("CountMark", {-tabs[i].size.x / 2.0f + 12.0f, 0}, {16, 16}, Icon::Players);
      b.Out();
    }
    // Set B has no button for slots 4, 5 and 8. Their refs in tabSetB stay unbound, and SetShown
    // passes over them.
    if (i == 3 || i == 4 || i == 7) continue;
    // Turns the slot into its place among the five: slot 6 (i = 5) gets cell 3 and slot 7 (i = 6)
    // gets cell 4. The zeros the table holds for the skipped slots are not read.
    const LayoutArea& cell = setBTabs[kSetBCell[i]];
    b.Button("TabB" + n, cell.centre, cell.size).TextKey(kTabKeys[i]).Fit().Bind(w->tabSetB[i]);
  }
  for (size_t i = 0; i < w->tabSetBHidden.size(); ++i) {
    b.Button("TabBHidden" + std::to_string(i + 1), {0, 230}, {120, 50}).Hidden().Bind(w->tabSetBHidden[i]);
  }
  for (int32_t p = 1; p <= kPageCount; ++p) {
    if (p == kEditPage) continue;  // shares the founding form's container
    b.Element<Element2D>("Page" + std::to_string(p), kPageCentre, area.size).Hidden().Bind(w->pages[static_cast<size_t>(p - 1)]);
  }
  // Has to follow the loop, as the founding page's container is bound there. Two page numbers now
  // share one container, so code that hides pages one by one hides it twice, which does no harm.
  w->pages[kEditPage - 1] = w->pages[kCreatePage - 1];

  BuildLandingPage(b, w);

  BuildCreatePage(b, w);

  // The search, list and clan pages' lists take these rows by path.
  BuildListPrefabs();
  BuildSearchPage(b, w, page);

  BuildListPages(b, w, page, inClan);

  BuildClanPage(b, w, inClan);

  b.Into(w->pages[kDonationPage - 1].Get());
  BuildDonationPage(b, w, inClan);
  b.Out();

  b.Into(w->pages[kGiftPage - 1].Get());
  BuildGiftPage(b, w);
  b.Out();

  b.Into(w->pages[kSquadBoardPage - 1].Get());
  BuildSquadBoard(b, w);
  b.Out();

  b.Element<Element2D>("SquadPanel", {0, -40}, {1100, 480}).Hidden().Bind(w->squadPanel);
  b.Into(w->squadPanel.Get());
  b.Button("Close", {500, 200}, {60, 60}).Text("X").Bind(w->squadCloseButton);
  BuildSquadPanel(b, w);
  b.Out();
  b.Button("Home", home.centre, home.size).TextKey("clan_home").Fit().Bind(w->homeButton);
  // The header section hangs on the window and not on a page, as several pages show it, so its
  // place is turned back from page units by adding kPageCentre. A centre at y = 200 in the page is
  // y = 160 in the window.
  const engine::Vector2 headerAt{header.centre.x + kPageCentre.x, header.centre.y + kPageCentre.y};
  b.Element<Element2D>("InClanSection", headerAt, header.size).Hidden().Bind(w->inClanSection);
  b.Into(w->inClanSection.Get());
  BuildHeader(b, w->clanHeader, {0, 0});
  b.Out();
  // The points' name ends where their value begins.
  b.Label("InClanLabel1", pointsName.centre, pointsName.size).Fit().AlignInBox(2).Bind(w->inClanLabels[0]);
  b.Label("InClanLabel2", pointsValue.centre, pointsValue.size).Fit().AlignInBox(0).Bind(w->inClanLabels[1]);
  // On the gift tab's corner.
  b.Image("GiftBadge", tabs[3].Anchored({18, 18}, 1, 1).centre, {18, 18}).Hidden().Bind(w->giftBadge);
  b.Element<Element2D>("SecondTop", top.centre, top.size).Bind(w->secondTopElement);
  b.Element<Element2D>("FirstTopInner", top.centre, top.size).Bind(w->firstTopInner);
  // The focus on the selected member: at the header's right end.
  const LayoutArea focus = LayoutArea::Of(header.size, headerAt).Anchored({40, 28}, 1, -1, 4);
  BlankImage::Apply(b.Image("MemberFocus", focus.centre, focus.size).Bind(w->memberFocusButton));
  b.Into(w->memberFocusButton.Get());
  b.Element<Element2D>("Inner", {0, 0}, {36, 24}).Bind(w->memberFocusInner);
  b.Into(w->memberFocusInner.Get());
  b.Image(std::string(kMemberFocusChild), {0, 0}, {24, 24});
  b.Out();
  b.Out();
  // These start hidden. Refresh hides the whole set again at an opening, and SetPage hides the
  // first of them at a page change.
  for (size_t i = 0; i < w->transientPanels.size(); ++i) {
    b.Element<Element2D>("Panel" + std::to_string(i + 1), {0, 0}, {600, 400}).Hidden().Bind(w->transientPanels[i]);
  }
  return b.root();
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The gift list reply fills the window's list and its badge.
  ServerApi::SetScreenStep("RequestClanGifts", "ClanWindow", [](ServerRequest&) {
    // The steps look the window up when the reply arrives and keep no pointer to it. If there is
    // no window by then, the reply simply changes nothing on screen.
    if (auto* window = WindowManager::Instance().Get<ClanWindow>()) window->FillGiftList();
    if (auto* window = WindowManager::Instance().Get<ClanWindow>()) window->UpdateGiftBadge();
  });
  // A claimed gift is presented; a member's data without a text redraws
  // the squad board.
  ServerApi::SetScreenStep("ClaimClanGift", "ClanWindow", [](ServerRequest& message) {
    if (auto* window = WindowManager::Instance().Get<ClanWindow>()) {
      // The cast is unchecked: it holds because the step is registered under the one call whose
      // message has this type. Giving the step another call's name would need another cast.
      window->OnGiftClaimed(static_cast<LobbyRewardClaimRequest&>(message).entryId);
    }
  });
  ServerApi::SetScreenStep("SendClanMemberData", "ClanWindow", [](ServerRequest& message) {
    if (!static_cast<ClanMemberDirectoryRequest&>(message).text.empty()) return;
    if (auto* clan = WindowManager::Instance().Get<ClanWindow>()) clan->RefreshSquadBoard();
  });
  // The clan's own replies: a disband, a rename (taken or refused), a
  // promoted member's war markers, the join cooldown and the squads.
  const auto window = [] { return WindowManager::Instance().Get<ClanWindow>(); };
  ServerApi::SetScreenStep("DisbandClan", "ClanWindow", [window](ServerRequest&) {
    // Acts on an open window alone; a closed one chooses its page in Refresh when it next opens.
    if (ClanWindow* clan = window(); clan != nullptr && clan->IsOpen()) clan->ResetAfterClanChange();
  });
  ServerApi::SetScreenStep("RenameClan", "ClanWindow", [window](ServerRequest& message) {
    ClanWindow* clan = window();
    if (clan == nullptr) return;
    // Status 1 is the accepted name. Any other status counts as refused and brings the keyboard
    // back for another try.
    if (static_cast<ClanTextPostRequest&>(message).status == 1) {
      clan->ResetRenamePanel();
    } else {
      clan->ReopenRenameKeyboard();
    }
  });
  ServerApi::SetScreenStep("SendClanMemberFlag", "ClanWindow", [window](ServerRequest&) {
    ClanWindow* clan = window();
    if (clan == nullptr) return;
    clan->selectedMember.statusFlags[0] = true;
    clan->UpdateSelectedRowWarMarkers();
  });
  ServerApi::SetScreenStep("RequestClanJoinCooldown", "ClanWindow", [window](ServerRequest&) {
    // False means that no answer is awaited any more, so the join controls now follow the seconds
    // in the model.
    if (ClanWindow* clan = window()) clan->UpdateJoinCooldown(false);
  });
  ServerApi::SetScreenStep("RequestClanSquads", "ClanWindow", [window](ServerRequest&) {
    if (ClanWindow* clan = window()) clan->RefreshSquadBoard();
  });
  ServerApi::SetScreenStep("RequestSquadData", "ClanWindow", [window](ServerRequest&) {
    if (ClanWindow* clan = window()) clan->FillSquadPanel();
  });
  // The lead handed over: the open window shows the player as a member.
  ServerApi::SetScreenStep("SendClanMemberRank", "ClanWindow", [](ServerRequest&) {
    if (auto* clan = WindowManager::Instance().Get<ClanWindow>(); clan != nullptr && clan->IsOpen()) {
      // The player's rank has changed, so what depends on it, the leader's mark and the war
      // registration buttons, is worked out again.
      clan->UpdateLeaderOnlyElement();
      clan->OnWarRegistrationChanged();
    }
  });
  // The war room's registration shows in the open window.
  ServerApi::SetScreenStep("RequestClanWarRoom", "ClanWindow", [](ServerRequest& message) {
    if (auto* clan = WindowManager::Instance().Get<ClanWindow>(); clan != nullptr && clan->IsOpen()) {
      clan->ApplyWarRegistration(static_cast<ClanWarEntryStatusRequest&>(message).registered);
    }
  });
}
}  // namespace

// The members' details matter only while the window shows them; a return
// from the background may take longer while it stands open.
void ClanWindow::GiveSceneSteps() {
  // Asked anew at each call, so the two steps below hold no window pointer and treat a missing
  // window as a closed one.
  const auto open = [] {
    const ClanWindow* clan = WindowManager::Instance().Get<ClanWindow>();
    return clan != nullptr && clan->IsOpen();
  };
  MainSceneScreens::clanDetailsDue = [open] {
    if (open()) ServerApi::RequestClanDetails();
  };
  MainSceneScreens::awayStretches.clan = [open] { return open() ? 9.0f : 1.0f; };
}

namespace {
// The event's reply for a player without a clan: a box whose one button
// opens the clan window.
void GiveNoClanOfferStep() {
  ServerApi::SetScreenStep("RequestMetaEvent.NoClan", "ClanWindow", [](ServerRequest&) {
    PopupManager& popups = PopupManager::Instance();
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, 3221, 3632, [](const UiEvent&) {
      // GetOrCreate, since the player may get this offer before the clan window was ever made.
      // Null is still possible and leaves the offer without effect.
      if (ClanWindow* window = WindowManager::Instance().GetOrCreate<ClanWindow>()) window->Open();
    });
    // The box is fetched after the call that shows it, so the button choice and the label text set
    // below come last and replace what that call put there.
    MessageBoxPopup* box = popups.GetMessageBox();
    if (box == nullptr) return;
    if (box->secondButton) box->secondButton->SetVisible(false);
    if (box->singleButton) {
      box->singleButton->SetVisible(true);
      if (auto* label = box->singleButton->gameObject()->GetComponentInChildren<Label2D>()) label->SetTextById(1347);
    }
  });
}
}  // namespace

void ClanWindow::RegisterWindow() {
  GiveSceneSteps();
  GiveReplySteps();
  GiveNoClanOfferStep();
  // The window is kept for the life of the process, so its fields outlast a closing. What must not
  // carry over to the next opening, such as currentPage or donationMade, has to be reset in
  // Refresh.
  WindowManager::Instance().AddRow<ClanWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ClanWindow::BuildPrefab);
}

// ---- lifecycle ----

void ClanWindow::Awake() {
  FramedWindow::Awake();
  // A player without a clan may still have to wait before joining one, so the wait is asked for as
  // soon as the window exists and not first at its opening.
  if (!ClanModel::Instance().IsInClan()) ServerApi::RequestClanJoinCooldown();
}

void ClanWindow::Show() {
  FramedWindow::Show();
  GiveReplySteps();
  GiveSceneSteps();
  // What follows happens at the first showing alone: handlers, the stepper tags, the squad request
  // and the slot layout. RefreshTabBar reads the same flag and adds no tab clicks before it is
  // set.
  if (shownOnce_) return;
  shownOnce_ = true;
  BindEvent(Live(closeButton), UiEventKind::Click, UiEventHandler::Bind(this, &ClanWindow::OnCloseClick));
  const UiEventHandler tab = UiEventHandler::Bind(this, &ClanWindow::OnTabClick);
  // This reaches the buttons the slots point at now. Buttons of the other set get their click in
  // RefreshTabBar, when the slots change over to them.
  for (size_t i = 0; i < kTabButtonCount; ++i) {
    if (Button2D* slot = Live(tabSlots[i])) BindEvent(slot, UiEventKind::Click, tab);
  }
  const UiEventHandler click = UiEventHandler::Bind(this, &ClanWindow::OnStepperClick);
  const UiEventHandler longPress = UiEventHandler::Bind(this, &ClanWindow::OnStepperLongPress);
  const UiEventHandler release = UiEventHandler::Bind(this, &ClanWindow::OnStepperRelease);
  for (size_t i = 0; i < stepperButtons.size(); ++i) {
    Button2D* button = Live(stepperButtons[i]);
    if (button == nullptr) continue;
    // The index travels on the button, so one handler serves the four steppers; StepperOf reads it
    // back under the same tag.
    button->SetData(std::string(kStepperTag), static_cast<int32_t>(i));
    BindEvent(button, UiEventKind::Click, click);
    BindEvent(button, UiEventKind::LongPress, longPress);
    BindEvent(button, UiEventKind::LongPressEnd, release);
  }
  if (Button2D* rename = Live(renameButton)) rename->SetText(Text(kRenameButtonText));
  // Both war-section buttons enter the clan war (the leader's first one is
  // where the war is led from; the members' second one where it is seen).
  const UiEventHandler war = UiEventHandler::Bind(this, &ClanWindow::OnWarSectionClick);
  for (size_t i = 0; i < warSectionButtons.size(); ++i) {
    Button2D* button = Live(warSectionButtons[i]);
    if (button == nullptr) continue;
    warSectionRest[i] = button->transform()->localPosition();
    BindEvent(button, UiEventKind::Click, war);
  }
  // The request board's count opens the board, as its tab does.
  BindEvent(Live(tabSetA[kBoardCountSlot]), UiEventKind::Click, UiEventHandler::Bind(this, &ClanWindow::OnBoardCountClick));
  const UiEventHandler slotRelease = UiEventHandler::Bind(this, &ClanWindow::OnUnitSlotRelease);
  for (size_t i = 0; i < unitSlots.size(); ++i) {
    Button2D* slot = Live(unitSlots[i]);
    if (slot == nullptr) continue;
    // Gives the slot its place in unitSlots, so a press can be traced back to the entry it stands
    // for.
    slot->index = static_cast<int32_t>(i);
    // A release ends the hold.
    BindEvent(slot, UiEventKind::LongPressEnd, slotRelease);
  }
  WireMembershipHandlers();
  WireFormHandlers();
  WireDonationHandlers();
  ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
  LayoutUnitSlots();
}

void ClanWindow::Refresh() {
  FramedWindow::Refresh();
  // Zero stands for no listener. Refresh can run again while the window is open, and without this
  // test a second listener would be added whose number overwrites the first, which could then
  // never be removed.
  if (boardFlagListener_ == 0) {
    boardFlagListener_ = ClanModel::Instance().AddBoardFlagListener(
        [this](const std::string& userId, bool on) { SetMemberBoardFlag(userId, on); });
  }
  RefreshTabBar();
  memberCardReopen = false;
  ClanModel& clan = ClanModel::Instance();

  SetShown(Live(warOptInButton), false);
  SetShown(Live(warOptOutButton), false);
  for (auto& button : warOptionButtons) SetShown(Live(button), false);
  for (auto& page : pages) SetShown(Live(page), false);
  // No page shows now: the page chosen below (or by the reload) runs its entry again.
  currentPage = 0;
  // The slots count from zero here: these are tabs 2, 3, 4, 6 and 7. RefreshTabBar and the page's
  // entry method bring back the ones that fit.
  for (size_t slot : {1u, 2u, 3u, 5u, 6u}) SetShown(Live(tabSlots[slot]), false);
  SetShown(Live(giftBadge), false);
  for (auto& panel : transientPanels) SetShown(Live(panel), false);
  SetShown(Live(tabSetA[4]), false);
  SetShown(Live(tabSetA[7]), false);
  for (auto& button : tabSetBHidden) SetShown(Live(button), false);
  SetFrameElementVisible(true);

  const bool inClan = clan.IsInClan();
  if (inClan && GiftTabsOn()) ServerApi::RequestClanGifts();
  // Three cases: data that needs refreshing is reloaded and the page waits for the reply, a known
  // clan shows its page straight away, and a player without a clan reloads too, as the model alone
  // can't tell whether an application was accepted meanwhile.
  if (clan.ShouldRefreshOwnClan()) {
    ReloadOwnClan();
  } else if (inClan) {
    if (OwnRank() != 3) ServerApi::RequestClanApplications();
    // Skipped while an earlier request for the details is still out. OnOwnClanReloaded asks
    // regardless, because a newly loaded clan needs new details.
    if (!clan.detailsRequested) ServerApi::RequestClanDetails();
    SetPage(kClanPage);
  } else {
    ReloadOwnClan();
  }
  // The counterpart is in CloseQuiet, which turns the main camera back on and uncovers the screen.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  donationMade = false;

  SetShown(Live(donationOverlay), false);
  if (Label2D* price = Live(renamePriceLabel)) {
    price->SetText(std::to_string(RenamePrice()));
  }
  UpdateLeaderOnlyElement();
  if (clan.GetClanId() > 0) ServerApi::RequestClanWarRoom();
  ServerApi::RequestClanSquads(false);
  if (!clan.IsInClan()) UpdateJoinCooldown(clan.joinCooldownRequested);
  // Emptied so that no values from the last opening show; Update fills or hides the labels in its
  // next run.
  for (auto& label : inClanLabels) SetLabel(Live(label), "");
  if (auto* launcher = WindowManager::Instance().Get<BattleModeLauncherWindow>()) launcher->Close();
}

int32_t ClanWindow::RenamePrice() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Without constants the price is 0, and Refresh then writes "0" on the label.
  return constants != nullptr ? constants->ClanRenamePrice : 0;
}

void ClanWindow::CloseQuiet() {
  LeaveBoardFlag();
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  // Goes straight to the base class: the one thing this window's own Close adds is LeaveBoardFlag,
  // which has already run above.
  FramedWindow::Close(false);
  WindowManager& windows = WindowManager::Instance();
  if (auto* track = windows.Get<CategoryTrackWindow>(); track != nullptr && track->IsOpen()) track->Close();
  // The battle hub holds the feature list's pages.
  if (auto* hub = windows.Get<BattleHubWindow>(); hub != nullptr && hub->IsOpen()) hub->Close();
  // The ladder's window, over the battle state, closes here too.
  if (auto* ladder = windows.Get<LadderWindow>(); ladder != nullptr && ladder->IsOpen()) ladder->Close();
  if (keyedListsOnClose) PlayerDataLoader::Instance().RequestKeyedLists();
}

void ClanWindow::OnCloseClick(const UiEvent&) {
  // However many donations were made since the opening, one message goes out at the close. The
  // flag is cleared first, so a second press on the close button doesn't send it again.
  if (donationMade) {
    donationMade = false;
    ServerApi::SendClanPageSeen();
  }
  CloseQuiet();
}

// ---- pages and tabs ----

void ClanWindow::SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

int32_t ClanWindow::OwnRank() const { return ClanModel::Instance().ownMember.rank; }

// This decides which button set RefreshTabBar uses. Set A needs both a clan and the player's
// setting, so leaving the clan switches to set B by itself.
bool ClanWindow::GiftTabsOn() const {
  return ClanModel::Instance().IsInClan() && ClientSettings::Instance().IsClanThankYouOn();
}

void ClanWindow::SetFrameElementVisible(bool visible) {
  frameElementShown = visible;
  SetShown(Live(frameElement), visible);
}

void ClanWindow::SetPage(int32_t page) {
  // Asking for the page already shown does nothing, so its entry method doesn't run twice. Code
  // that wants the entry to run again has to set currentPage to 0 first, as Refresh does; 0 itself
  // is refused here as out of range.
  if (page == currentPage || page < 1 || page > kPageCount) return;
  currentPage = page;
  // Runs before the entry method, which shows, hides and renames tabs through tabSlots and so
  // needs the slots pointed at the right set.
  RefreshTabBar();
  for (auto& container : pages) SetShown(Live(container), false);
  SetShown(Live(tabSlots[3]), false);
  SetShown(Live(transientPanels[0]), false);
  SetFrameElementVisible(true);
  if (page == kClanPage || page == kJoinRequestsPage || page == kGiftPage) SetShown(Live(tabSlots[3]), true);
  if (page == kSquadBoardPage) SetShown(Live(tabSlots[4]), true);
  switch (page) {
    case kLandingPage: ShowLandingPage(); break;
    case kCreatePage: ShowCreatePage(); break;
    case kEditPage: ShowEditPage(); break;
    case kSearchPage: ShowSearchPage(); break;
    case kInvitationsPage: ShowInvitationsPage(); break;
    case kClanPage: ShowClanPage(); break;
    case kJoinRequestsPage: ShowJoinRequestsPage(); break;
    case kDonationPage: ShowDonationPage(); break;
    case kGiftPage: ShowGiftPage(); break;
    case kSquadBoardPage: FillSquadBoard(); break;
  }
  // The entry methods change the tabs too, so the bar is worked out once more and its rank rule
  // for tabs 2 and 6 applies over what they set.
  RefreshTabBar();
}

void ClanWindow::RefreshTabBar() {
  ClanModel& clan = ClanModel::Instance();
  const bool inClan = clan.IsInClan();
  if (GiftTabsOn()) {
    // The rest of the window speaks to the tabs through tabSlots and needn't know which set is in
    // use. A new set means changing this assignment and the one in the other branch.
    for (size_t i = 0; i < kTabSlotCount; ++i) tabSlots[i] = tabSetA[i];
    for (size_t i : {0u, 3u, 4u, 7u}) SetShown(Live(tabSetA[i]), true);
    for (auto& button : tabSetBHidden) SetShown(Live(button), false);
    for (auto& button : tabSetB) SetShown(Live(button), false);
  } else {
    // Slots 4, 5 and 8 keep whatever button they had.
    for (size_t i : {0u, 1u, 2u, 5u, 6u}) tabSlots[i] = tabSetB[i];
    SetShown(Live(tabSetB[0]), true);
    SetShown(Live(tabSetB[2]), true);
    SetShown(Live(tabSetA[4]), false);
    SetShown(Live(tabSetA[7]), false);
    for (auto& button : tabSetBHidden) SetShown(Live(button), false);
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u}) SetShown(Live(tabSetA[i]), false);
  }
  if (shownOnce_) {
    const UiEventHandler tab = UiEventHandler::Bind(this, &ClanWindow::OnTabClick);
    for (size_t i = 0; i < kTabButtonCount; ++i) {
      Button2D* slot = Live(tabSlots[i]);
      // Refresh and SetPage come through here again and again, so a click is added just where the
      // button has none. This is how a set B button that first comes into use after the player
      // leaves a clan starts to answer.
      if (slot != nullptr && !slot->HasListeners(UiEventKind::Click)) slot->AddListener(UiEventKind::Click, tab);
    }
  }
  if (Button2D* gifts = Live(tabSlots[3]); gifts != nullptr && gifts->IsVisible()) gifts->SetText(Text(kGiftTabText));
  // Inside a clan, tabs 2 and 6 belong to those who may answer applications, the leader and the
  // officers.
  const bool manages = inClan && (OwnRank() == kLeaderRank || OwnRank() == kOfficerRank);
  SetShown(Live(tabSlots[1]), manages);
  SetShown(Live(tabSlots[5]), manages);
  UpdateJoinRequestBadge();
  if (inClan) {
    SetShown(Live(tabSlots[2]), false);
    SetShown(Live(tabSlots[6]), false);
  } else {
    // Overrules the rank rule above: without a clan nobody "manages", yet tab 2 is the way to the
    // search page.
    SetShown(Live(tabSlots[1]), true);
  }
  // The set-up above has just shown the first tab again, and the donation page hides it, so it is
  // hidden once more after everything else.
  if (currentPage == kDonationPage) SetShown(Live(tabSlots[0]), false);
}

void ClanWindow::SelectTabButton(int32_t k) {
  for (size_t i = 0; i < kTabButtonCount; ++i) {
    tabSelected[i] = false;
    if (Button2D* slot = Live(tabSlots[i])) slot->SetPressedLook(false);
  }
  // The loop has already cleared the marks, so a number outside the range, such as 0, leaves no
  // tab pressed. Within it, k = 1 means slot 0.
  if (k < 1 || k > static_cast<int32_t>(kTabButtonCount)) return;
  const size_t i = static_cast<size_t>(k - 1);
  if (Button2D* slot = Live(tabSlots[i])) {
    tabSelected[i] = true;
    slot->SetPressedLook(true);
  }
}

void ClanWindow::OnTabClick(const UiEvent& event) {
  const auto* pressed = event.GetSenderAs<Button2D>();
  // Stays 0 if the sender is in none of the slots, for example a button of the set not in use, and
  // the press is then ignored below.
  int32_t tab = 0;
  for (size_t i = 0; i < kTabButtonCount; ++i) {
    if (pressed != nullptr && Live(tabSlots[i]) == pressed) tab = static_cast<int32_t>(i + 1);
  }
  ClanModel& clan = ClanModel::Instance();
  if (tab == 1) {
    SelectTabButton(1);
    SetPage(clan.IsInClan() ? kClanPage : kLandingPage);
    return;
  }
  // Tab 1 has been dealt with above and works at any time. The others wait while the join cooldown
  // is being asked for, since until the answer it isn't known whether the player may join.
  if (tab == 0 || clan.joinCooldownRequested) return;
  SelectTabButton(tab);
  switch (tab) {
    // One tab with two meanings, told apart by the page it is pressed on: from the landing page up
    // to the invitations it leads to the search, from a page inside the clan to the applications.
    case 2: SetPage(currentPage >= kLandingPage && currentPage <= kInvitationsPage ? kSearchPage : kJoinRequestsPage); break;
    case 3:
      ServerApi::RequestClanInvitations();
      SetPage(kInvitationsPage);
      break;
    case 4:
      SetPage(kGiftPage);
      UpdateGiftBadge();
      break;
    case 5: SetPage(kSquadBoardPage); break;
  }
}

void ClanWindow::OnBoardCountClick(const UiEvent&) {
  if (ClanModel::Instance().joinCooldownRequested) return;
  // Presses the board's own tab and not the count button, so both ways to the board leave the bar
  // looking the same.
  SelectTabButton(kBoardTab);
  SetPage(kSquadBoardPage);
}

void ClanWindow::OnWarSectionClick(const UiEvent&) { MainHudWindow::EnterClanWar(); }

void ClanWindow::ShowLandingPage() {
  // With the cooldown still being asked for, the tabs are shown but disabled. UpdateJoinCooldown
  // enables them again once there is nothing to wait for.
  if (ClanModel::Instance().joinCooldownRequested) {
    SetControlEnabled(Live(tabSlots[2]), false);
    SetControlEnabled(Live(tabSlots[1]), false);
  }
  SetShown(Live(tabSlots[1]), true);
  SetShown(Live(tabSlots[2]), true);
  SetShown(Live(pages[kLandingPage - 1]), true);
  if (Button2D* second = Live(tabSlots[1])) second->SetText(Text(kCreateTabText));
  SelectTabButton(1);
  for (size_t i = 0; i < landingLines.size(); ++i) SetLabel(Live(landingLines[i]), Text(kLandingTexts[i]));
  if (Button2D* button = Live(landingButton)) button->SetText(Text(kLandingButtonText));
  if (Label2D* icon = Live(landingIcon)) icon->SetTexture(ResourceLoader::Instance().LoadCategory24Icon(kLandingIconName));
  SetShown(Live(tabSlots[5]), false);
}

void ClanWindow::ShowSearchPage() {
  SetShown(Live(pages[kSearchPage - 1]), true);
  SearchClans();  // which closes the join panel first
}

void ClanWindow::ShowInvitationsPage() {
  SetShown(Live(pages[kInvitationsPage - 1]), true);
  SetInvitationPanel(false);
  FillInvitationList();
}

void ClanWindow::ShowClanPage() {
  if (Button2D* second = Live(tabSlots[1])) second->SetText(Text(kRequestsTabText));
  for (size_t slot : {5u, 2u, 6u}) SetShown(Live(tabSlots[slot]), false);
  SetShown(Live(pages[kClanPage - 1]), true);
  SetShown(Live(inClanSection), true);
  for (auto& card : memberCards) SetShown(Live(card), false);
  detailOpen = false;
  // No row is chosen on entry: the cards are hidden and the selection dropped before the list is
  // filled, so an index from an earlier list can't point at another member.
  selectedRow = -1;
  SelectTabButton(1);
  FillClanHeader();
  UpdateJoinRequestBadge();
  FillMemberList();
  const int32_t rank = OwnRank();
  if (rank == kLeaderRank || rank == kOfficerRank) {
    SetShown(Live(tabSlots[1]), true);
    UpdateJoinRequestBadge();
  } else {
    SetShown(Live(tabSlots[1]), false);
    SetShown(Live(tabSlots[5]), false);
  }
  if (pendingMemberCard) {
    // The wish set by SetPendingMemberCard is used up here, so it counts for one visit. If the
    // member is no longer in the clan, FindMember gives null, nothing is selected and the page
    // opens as usual.
    pendingMemberCard = false;
    hasSelectedMember = false;
    if (ClanMember* member = ClanModel::Instance().FindMember(pendingMemberUserId)) {
      selectedMember = *member;
      hasSelectedMember = true;
      RequestClanPageWaited();
    }
  }
  if (memberScrollOffset != 0.0f) {
    // Comes after FillMemberList, since the position refers to the rows just filled in. The stored
    // value is then set to 0, which stands for nothing to restore, so the next visit starts at the
    // top.
    if (ListView2D* list = Live(memberList)) list->SetScrollOffset(memberScrollOffset);
    memberScrollOffset = 0.0f;
  }
  UpdateJoinRequestBadge();
}

void ClanWindow::ShowJoinRequestsPage() {
  for (size_t slot : {5u, 2u, 6u}) SetShown(Live(tabSlots[slot]), false);
  SetShown(Live(pages[kJoinRequestsPage - 1]), true);
  SetShown(Live(inClanSection), true);
  SetJoinRequestPanel(false);
  detailOpen = false;
  selectedRow = -1;
  SelectTabButton(2);
  FillClanHeader();
  // The header's third war element belongs to the clan page only.
  SetShown(Live(warThirdElement), false);
  FillJoinRequestList();
}

void ClanWindow::ShowDonationPage() {
  SetFrameElementVisible(false);
  SetShown(Live(pages[kDonationPage - 1]), true);
  SetShown(Live(donationSecond), true);
  SetShown(Live(secondTopElement), false);
  for (size_t slot : {0u, 1u, 2u}) SetShown(Live(tabSlots[slot]), false);
  SetShown(Live(donationOverlay), false);
  if (Label2D* interval = Live(intervalLabel)) {
    const GameConstants* constants = Constants();
    // Missing constants count as 0 seconds and hide the label, just as a period of 0 does.
    const int32_t seconds = constants != nullptr ? constants->ClanActionIntervalSeconds : 0;
    // No period means no wait between requests: nothing to tell.
    interval->SetVisible(seconds > 0);
    if (seconds > 0) interval->SetText(SafeFormat::Format(Text(kIntervalText), NumberFormatter::Hours(seconds)));
  }
  FillSquadList();
  FillTargetSquad();
  ShowUnitDonationPanel();
  FillOwnUnitSlots();
  HideSquadSlotMarkers();
  FillCommanderList();
  ShowSquadIcons();
  if (memberCardReopen) SetShown(Live(firstTopInner), false);
}

void ClanWindow::ShowGiftPage() {
  SetShown(Live(pages[kGiftPage - 1]), true);
  SetShown(Live(inClanSection), true);
  FillGiftList();
}

void ClanWindow::SetControlEnabled(InteractiveElement2D* element, bool enabled) {
  // Does nothing if the state already fits, which lets Update call it every frame through
  // UpdateJoinCooldown without touching the control or its look again.
  if (element == nullptr || element->IsEnabled() == enabled) return;
  if (enabled) {
    element->Enable();
  } else {
    element->Disable();
  }
  // The greyed look is a matter of buttons; another kind of control is just enabled or disabled.
  if (auto* button = dynamic_cast<Button2D*>(element)) button->SetDisabledLook(!enabled);
}

// Unlike SetControlEnabled this sets state and look without asking for the current state, so a
// button that is enabled but still looks grey is put right as well. DisableGreyed is its opposite.
void ClanWindow::EnableNormal(Button2D* button) {
  if (button == nullptr) return;
  button->Enable();
  button->SetDisabledLook(false);
}

void ClanWindow::DisableGreyed(Button2D* button) {
  if (button == nullptr) return;
  button->Disable();
  button->SetDisabledLook(true);
}

void ClanWindow::LayoutUnitSlots() {
  std::vector<Button2D*> active;
  std::vector<Button2D*> all;
  for (size_t i = 0; i < unitSlots.size(); ++i) {
    Button2D* slot = Live(unitSlots[i]);
    if (slot == nullptr) continue;
    all.push_back(slot);
    // A slot counts as offered when its icon is visible, so the icons have to be set before this
    // runs.
    if (Label2D* icon = Live(unitSlotIcons[i]); icon != nullptr && icon->IsVisible()) active.push_back(slot);
  }
  const bool any = !active.empty();
  const float start = any ? kSlotStartX : kEmptySlotStartX;
  // The row's own units, so the slots stand in the page wherever the
  // window is shown: the first of the offered slots at its left edge, an
  // empty row starting further in as its own start says.
  const Element2D* row = Live(unitSlotRow);
  // The start constant is subtracted here and added again through x, so the first offered slot
  // touches the row's left edge whatever the constant is. With a row 500 wide and slots of 60 its
  // centre is -250 + 30 = -220. Without a row the count starts from 0.
  const float left = (row != nullptr ? -row->size.x / 2.0f : 0.0f) + kSlotSize / 2.0f - kSlotStartX;
  float x = start;
  // Offered slots close up without gaps, and the ones not offered keep their old place. If none is
  // offered, the whole row is spread out with the empty row's own start and step.
  for (Button2D* slot : any ? active : all) {
    engine::Vector3 p = slot->transform()->localPosition();
    p.x = left + x;
    slot->transform()->SetLocalPosition(p);
    x += any ? kSlotStepX : kEmptySlotStepX;
  }
}

// ---- requests ----

void ClanWindow::ReloadOwnClan() {
  ServerApi::RequestOwnClan();
  ClanModel& clan = ClanModel::Instance();
  // Nothing is handled here: the two callbacks wait in the model until Update takes the reply and
  // runs one of them. Both capture this window, so OnDisable and OnDestroy make the model forget
  // them.
  clan.BeginRequest([this] { OnOwnClanReloaded(); }, [this](int64_t code) { OnClanRequestFailed(code); });
  if (clan.GetClanId() > 0) ServerApi::RequestClanWarRoom();
}

void ClanWindow::OnOwnClanReloaded() {
  ClanModel& clan = ClanModel::Instance();
  if (clan.IsInClan()) {
    // A fresh load asks for fresh details, also while an earlier ask is out.
    ServerApi::RequestClanDetails();
    if (OwnRank() != 3) ServerApi::RequestClanApplications();
    SetPage(kClanPage);
  } else {
    // The early return below keeps the first-visit report for players who really are in a clan.
    SetPage(kLandingPage);
    ServerApi::RequestClanInvitations();
    return;
  }
  // The flag is cleared before the report, so the event goes out once. While the tutorial is still
  // running the flag stays set, and a later reload reports it.
  if (clan.firstVisitReport && TutorialManager::Instance().IsFinished()) {
    clan.firstVisitReport = false;
    AchievementService::Instance().ReportEvent(kClanVisitEvent, 0, 1);
  }
}

void ClanWindow::OnClanRequestFailed(int64_t code) {
  PopupManager& popups = PopupManager::Instance();
  if (IsPlainFailure(code)) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kFailTitleText, kFailText);
  } else if (IsFollowUpFailure(code)) {
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kFailTitleText, kFailText,
                              UiEventHandler::Bind(this, &ClanWindow::OnFailureFollowUp));
  }
}

void ClanWindow::ShowWarRefusal(int32_t kind) {
  if (kind < 1 || kind > 4) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          Text(kWarRefusalFirstText + kind - 1));
}

void ClanWindow::ShowWarBlocksLeaving() {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kLeaveBlockedTitle, kWarRefusalFirstText);
}

void ClanWindow::RequestOwnClanData() {
  ServerApi::RequestOwnClan();
  ServerApi::RequestClanApplications();
  if (ClanModel::Instance().GetClanId() > 0) ServerApi::RequestClanWarRoom();
}

void ClanWindow::UpdateLeaderOnlyElement() {
  SetShown(Live(leaderOnlyElement), ClanModel::Instance().IsInClan() && OwnRank() == kLeaderRank);
}

void ClanWindow::ApplyWarRegistration(bool registered) {
  ClanModel& clan = ClanModel::Instance();
  const bool leader = OwnRank() == kLeaderRank;
  // The leader gets neither button; another rank gets the one that changes the present state.
  SetShown(Live(warOptOutButton), !leader && registered);
  SetShown(Live(warOptInButton), !leader && !registered);
  // Stored before FillMemberList, so that the player's own row is drawn with the new state.
  clan.ownClan.SetOwnStatusFlag1(registered);
  FillMemberList();
  const ClanWarState& war = ClanWarState::Instance();
  // Joining and leaving the war is possible while the clan is searching and the phase hasn't
  // begun. This check comes last so that it overrules the choice made above.
  if (!war.IsSearching() || war.IsPhaseStarted()) {
    SetShown(Live(warOptOutButton), false);
    SetShown(Live(warOptInButton), false);
  }
}

void ClanWindow::ResetAfterClanChange() {
  ModeSlotModel::Instance().clanSwitch = false;
  ClanModel& clan = ClanModel::Instance();
  // Set before SetPage, so that ShowLandingPage already finds the request pending and shows the
  // join tabs disabled.
  clan.joinCooldownRequested = true;
  // The model has to be without a clan before RefreshTabBar runs, since the button set and the
  // visible tabs follow from IsInClan.
  clan.LeaveClanLocally();
  RefreshTabBar();
  SetPage(kLandingPage);
  clan.timedEntries.clear();
  ServerApi::RequestClanJoinCooldown();
  UpdateJoinCooldown(clan.joinCooldownRequested);
}

void ClanWindow::SetPendingMemberCard(const std::string& userId) {
  // Leaves a note for ShowClanPage, which reads it on its next entry. A second call before that
  // replaces the first.
  pendingMemberCard = true;
  pendingMemberUserId = userId;
}

// ---- per-frame step ----

int32_t ClanWindow::JoinCooldownHours() {
  // Rounds up to whole hours, so a started hour counts in full: 1 and 3600 both give 1, 3601 gives
  // 2, and 0 stays 0.
  return (joinCooldownSeconds + 3599) / 3600;
}

void ClanWindow::ShowJoinCooldownText(float remaining) {
  SetLabel(Live(joinCooldownLabel), SafeFormat::Format(Text(kJoinCooldownText), JoinCooldownHours()));
  if (Label2D* child = Live(joinCooldownTime)) {
    child->SetText(DurationFormatter::Format(static_cast<int32_t>(remaining)));
    if (!child->IsVisible()) child->SetVisible(true);
  }
}

void ClanWindow::UpdateJoinCooldown(bool pending) {
  ClanModel& clan = ClanModel::Instance();
  const std::array<InteractiveElement2D*, 3> controls = {Live(landingButton), Live(tabSlots[1]), Live(tabSlots[2])};
  // Tested before the seconds, because a number in the model may be out of date while a new answer
  // is on its way. The texts stay as they are in this case.
  if (pending) {
    for (InteractiveElement2D* control : controls) SetControlEnabled(control, false);
    return;
  }
  // A running wait keeps the three controls disabled and shows the time; the part below is reached
  // when the wait is over and enables them again.
  if (clan.joinCooldownSeconds > 0.0f) {
    for (InteractiveElement2D* control : controls) SetControlEnabled(control, false);
    ShowJoinCooldownText(clan.joinCooldownSeconds);
    return;
  }
  if (Label2D* label = Live(joinCooldownLabel)) {
    label->SetText(Text(kNoCooldownText));
    SetShown(Live(joinCooldownTime), false);
  }
  for (InteractiveElement2D* control : controls) SetControlEnabled(control, true);
}

void ClanWindow::OnDestroy() {
  // The model outlives the window and holds callbacks and a listener that capture it, so both have
  // to go before the window does.
  ClanModel::Instance().ForgetRequest();
  LeaveBoardFlag();
}

void ClanWindow::Close(bool flag) {
  LeaveBoardFlag();
  FramedWindow::Close(flag);
}

void ClanWindow::LeaveBoardFlag() {
  // Close, CloseQuiet and OnDestroy all come here, sometimes one after another. The number goes
  // back to 0, so a repeated call removes nothing, and Refresh can add a listener at the next
  // opening.
  if (boardFlagListener_ != 0) ClanModel::Instance().RemoveBoardFlagListener(boardFlagListener_);
  boardFlagListener_ = 0;
}

void ClanWindow::OnDisable() {
  ClanModel& clan = ClanModel::Instance();
  // Page 0 with a request out means that the window was still waiting for ReloadOwnClan. The next
  // line drops the callbacks, and without this note the window would come back with no page at
  // all.
  if (clan.waitingForReply && currentPage == 0 && IsOpen()) reloadDropped_ = true;
  clan.ForgetRequest();
}

void ClanWindow::OnEnable() {
  FramedWindow::OnEnable();
  if (!reloadDropped_) return;
  reloadDropped_ = false;
  // Tested again, as the window may have been closed or given a page in the meantime. The note
  // itself is already cleared, so a reload is repeated once.
  if (IsOpen() && currentPage == 0) ReloadOwnClan();
}

void ClanWindow::Update() {
  ClanModel& clan = ClanModel::Instance();
  const float now = engine::Time::time();
  // A slot of -1 means that nothing is held. While a finger stays on a slot, the donation is tried
  // again after each repeat interval until OnUnitSlotRelease ends it.
  if (heldDonationSlot >= 0 && now - lastRepeatTime > kDonationRepeatSeconds) {
    lastRepeatTime = now;
    CheckHeldDonation();
  }
  if (!clan.IsInClan()) {
    for (auto& label : inClanLabels) SetShown(Live(label), false);
    if (clan.joinCooldownSeconds > 0.0f) {
      // Counted in unscaled time, so a slowed or paused game clock doesn't lengthen the wait. The
      // last step can go below zero, 0.01 - 0.02 for instance, so the text gets at least 0.
      clan.joinCooldownSeconds -= engine::Time::unscaledDeltaTime();
      ShowJoinCooldownText(std::max(clan.joinCooldownSeconds, 0.0f));
    } else {
      UpdateJoinCooldown(false);
    }
    SetShown(Live(leaderCooldownLabel), false);
  } else {
    if (!statusRequested) {
      std::vector<std::string> ids;
      for (const auto& [userId, member] : clan.ownClan.members) ids.push_back(userId);
      // One request covers the whole member list, and the flag keeps the following frames from
      // repeating it.
      ClanPresence::Instance().Request(&ids);
      statusRequested = true;
    }
    if (ClanPresence::Instance().updated) {
      // Cleared before the redraw, so one update recolours the rows once and not in every frame.
      ClanPresence::Instance().updated = false;
      RefreshMemberStatusColours();
    }
    SetLabel(Live(inClanLabels[0]), Text(kInClanLabelText));
    SetLabel(Live(inClanLabels[1]), std::to_string(clan.ownClan.ownClanValue));
    for (auto& label : inClanLabels) SetShown(Live(label), true);
    if (OwnRank() == kLeaderRank) {
      // The model keeps the seconds as received and the moment they came: 600 seconds stamped at
      // 100 leave 600 - (250 - 100) = 450 at time 250. The cast drops fractions, so with less than
      // a second left the cooldown counts as over and the button returns.
      const int32_t remaining = static_cast<int32_t>(
          static_cast<float>(clan.leaderCooldownSeconds) - (engine::Time::realtimeSinceStartup() - clan.leaderCooldownStamp));
      if (remaining > 0) {
        SetShown(Live(leaderTimedButton), false);
        if (Label2D* label = Live(leaderCooldownLabel)) {
          label->SetVisible(true);
          label->SetText(SafeFormat::Format(Text(kLeaderCooldownText), DurationFormatter::Format(remaining)));
        }
      } else {
        SetShown(Live(leaderTimedButton), true);
        SetShown(Live(leaderCooldownLabel), false);
      }
    } else {
      SetShown(Live(leaderTimedButton), false);
      SetShown(Live(leaderCooldownLabel), false);
    }
    if (auto* launcher = WindowManager::Instance().Get<BattleModeLauncherWindow>(); launcher && launcher->IsOpen()) {
      launcher->Close();
    }
  }

  // Lets the slow work run once in kSlowTimerFrames frames: if that were 10, the counter would
  // pass with 0 to 8 and the block would run at 9, the tenth frame. It counts frames and not time,
  // so the pace of held steppers follows the frame rate.
  if (frameCounter++ >= kSlowTimerFrames - 1) {
    if (currentPage == kGiftPage) UpdateGiftTimers();
    for (size_t i = 0; i < stepperRepeat.size(); ++i) {
      if (stepperRepeat[i]) Step(i);
    }
    frameCounter = 0;
    if (currentPage == kDonationPage) UpdateCommanderTimers();
  }

  // The flags stay set while another page shows, so details that arrive there are applied when the
  // clan page is current again.
  if (clan.detailsRequested && clan.detailsReady && currentPage == kClanPage) {
    clan.detailsRequested = false;
    clan.detailsReady = false;
    RefreshMemberFlags();
  }
  // Here the flags are cleared on any page. That loses nothing, because the applications page
  // fills its list on entry and the clan page updates its badge then.
  if (clan.applicantsRequested && clan.applicantsReady) {
    clan.applicantsRequested = false;
    clan.applicantsReady = false;
    if (currentPage == kJoinRequestsPage) {
      FillJoinRequestList();
    } else if (currentPage == kClanPage) {
      UpdateJoinRequestBadge();
    }
  }
  // A reply that comes while another page shows changes the badge alone; the invitations page
  // fills its list when it is entered.
  if (clan.entriesRequested && clan.entriesReady) {
    clan.entriesRequested = false;
    clan.entriesReady = false;
    if (currentPage == kInvitationsPage) {
      FillInvitationList();
    } else {
      UpdateInvitationBadge();
    }
  }
  // This is where the callbacks given to BeginRequest finally run, inside the window's own frame.
  // Code 0 is success; any other code goes to the failure callback, which for ReloadOwnClan is
  // OnClanRequestFailed.
  if (ClanModel::TakeReply()) {
    if (clan.lastResultCode != 0) {
      clan.InvokeFailure();
    } else {
      clan.InvokeSuccess();
    }
  }
  if (Button2D* board = Live(tabSlots[7]); board != nullptr && board->IsVisible()) {
    // The board's number adds squads and posted requests, so 2 squads and 3 requests read 5. At 0
    // the button hides, and as this block works on a visible button, it takes a RefreshTabBar with
    // set A to bring it back.
    const size_t n = clan.memberSquads.size() + clan.GetMemberDirectory().size();
    if (n > 0) {
      board->SetText(std::to_string(n));
    } else {
      board->SetVisible(false);
    }
  }
}

// ---- steppers ----

void ClanWindow::IncreaseMinLevel() {
  // The top value stops the step, so it can be reached by a shorter step: with a step of 5 and a
  // top of 22, 20 goes to 22 and the next step down leads to 17.
  minLevelDraft = std::min(minLevelDraft + kLevelStep, ClanModel::kRequiredLevelHighest);
  UpdateLevelRequirement();
}

void ClanWindow::DecreaseMinLevel() {
  minLevelDraft = std::max(minLevelDraft - kLevelStep, ClanModel::kRequiredLevelLowest);
  UpdateLevelRequirement();
}

void ClanWindow::IncreaseMinScore() {
  minScoreDraft = std::min(minScoreDraft + kScoreStep, ClanModel::kRequiredScoreHighest);
  UpdateScoreRequirement();
}

void ClanWindow::DecreaseMinScore() {
  minScoreDraft = std::max(minScoreDraft - kScoreStep, ClanModel::kRequiredScoreLowest);
  UpdateScoreRequirement();
}

// Serves single clicks and the repeats from Update alike. An index beyond 3 changes nothing.
void ClanWindow::Step(size_t stepper) {
  switch (stepper) {
    case 0: IncreaseMinLevel(); break;
    case 1: DecreaseMinLevel(); break;
    case 2: IncreaseMinScore(); break;
    case 3: DecreaseMinScore(); break;
  }
}

namespace {
size_t StepperOf(const UiEvent& event) {
  const auto* button = event.GetSenderAs<Button2D>();
  // Without a button as sender the result is 4, one past the last stepper, which the handlers'
  // range check turns away. A negative number would become a huge one in the cast and fail the
  // same check.
  return button != nullptr ? static_cast<size_t>(button->GetData<int32_t>(std::string(kStepperTag))) : 4;
}
}  // namespace

void ClanWindow::OnStepperClick(const UiEvent& event) {
  const size_t i = StepperOf(event);
  if (i >= stepperRepeat.size()) return;
  Step(i);
  // A click also ends a repeat, so one that follows a long press can't leave the stepper running.
  stepperRepeat[i] = false;
}

void ClanWindow::OnStepperLongPress(const UiEvent& event) {
  // Nothing is stepped here. The flag makes the slow timer in Update do it, until a release or a
  // click clears the flag.
  if (const size_t i = StepperOf(event); i < stepperRepeat.size()) stepperRepeat[i] = true;
}

void ClanWindow::OnStepperRelease(const UiEvent& event) {
  if (const size_t i = StepperOf(event); i < stepperRepeat.size()) stepperRepeat[i] = false;
}

void ClanWindow::OnUnitSlotRelease(const UiEvent&) {
  // The -1 is what stops the repeat in Update; the unit is set back along with it, so the two
  // never describe different holds.
  heldDonationSlot = -1;
  heldDonationUnit = TroopTypeOf(-1);
}

// ---- row timers ----

void ClanWindow::CheckHeldDonation() {
  const Squad& target = ClanModel::Instance().donationTarget;
  const UnitCountEntry* unit = UnitStatsModel::Instance().FindEntry(heldDonationUnit);
  const int32_t space = unit != nullptr ? unit->GetSpace() : 0;
  // The free room may be used up exactly: with a capacity of 30 and 25 in use, a unit of 5 is
  // still donated, and a unit of 6 brings the notice with its size.
  if (target.unitSpaceCapacity - target.unitSpaceUsed >= space) {
    DonateUnit(heldDonationSlot, heldDonationUnit);
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          SafeFormat::Format(Text(kUnitTooBigText), space));
}

}  // namespace game
