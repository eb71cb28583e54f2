/*
 * Builds the launcher window's element tree, wires its buttons and keeps its board, clan war and
 * request tiles current. BuildPrefab creates the window component and binds the built elements to
 * its fields; Show gives the server calls their reply steps, listens to the clan war state and
 * wires the clicks, and Open resets what an earlier opening left and redraws the tiles. Later
 * redraws come from server replies, war state changes and the per-frame Update. The window is kept
 * after it closes, so redraws from replies and from the listener first ask GetOpen. Handlers such
 * as OpenWarRoom lock the tiles for a while before they open another window.
 */
#include "game/screens/launcher/BattleModeLauncherWindow.h"

#include <cmath>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchRoomWindow.h"
#include "game/screens/entry_board/BoardTransitionWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/entry_board/MaterialSlotWindow.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/CallbackNoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/screens/entry_board/BoardSignUpPopup.h"
#include "game/screens/clanwar/WarOptInPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7307;
constexpr std::string_view kMemberRowPath = "UI/Windows/BattleModeLauncherMemberRow";
constexpr std::string_view kBlinkClip = "blink";
constexpr float kBlinkClipSeconds = 1.0f;
constexpr int32_t kConfirmationClockText = 2555;
// The confirmation requests' shown time runs 5 s past the model's deadline
// from this many seconds left on.
constexpr int32_t kConfirmationGraceFrom = 599;
// With a countdown running, 600 s left shows as 600 but 599 s left shows as 604, and 0 s left
// still shows 5.
constexpr int32_t kConfirmationGrace = 5;

// Lifts the lock that LockTiles takes. The window is passed as a reference that can be tested,
// because it may be gone once the wait ends.
engine::IEnumerator UnlockTilesRoutine(engine::Ref<BattleModeLauncherWindow> window) {
  co_await engine::WaitForSeconds{BattleModeLauncherWindow::kLockSeconds};
  if (!window) co_return;
  // The list as it stands now: a tile added meanwhile is enabled too.
  for (size_t i = 0; i < window->lockableTiles.size(); ++i) {
    // An entry can be empty if its element is gone, so each one is tested on its own and the rest
    // are still enabled.
    if (InteractiveElement2D* tile = window->lockableTiles[i].Get()) tile->Enable();
  }
}

// The timed half of ShowResultNotice. Both the window and its notice are tested after the wait,
// since either may be gone by then.
engine::IEnumerator HideNoticeRoutine(float delay, engine::Ref<BattleModeLauncherWindow> window) {
  co_await engine::WaitForSeconds{delay};
  if (window && window->resultNotice) window->resultNotice->SetVisible(false);
}

// Brings back the menu panel that Open closed. Exits from the launcher that lead back to the main
// screen call it after Close; without a panel it does nothing.
void ReshowMenuPanel() {
  if (MainMenuPanel* panel = WindowManager::Instance().Get<MainMenuPanel>()) panel->Reshow();
}

// Opens the window of that class; null when it cannot be created.
template <class W>
W* OpenByManager() {
  // The window is returned already open, so callers set modes and callbacks on it afterwards and
  // must test for null first.
  W* window = WindowManager::Instance().GetOrCreate<W>();
  if (window != nullptr) window->Open();
  return window;
}

// The cell of the clan war tile's member list, registered under kMemberRowPath. The 28 high label
// fits the list's 30 high cell.
engine::GameObject* BuildMemberRow(engine::Transform* parent) {
  PrefabBuilder b("MemberRow", parent);
  b.Label("Name", {0, 0}, {220, 28});
  return b.root();
}

// An empty group object at a place, bound to an object field.
engine::GameObject* Group(PrefabBuilder& b, std::string name, engine::Vector2 at,
                          engine::Ref<engine::GameObject>& field) {
  // The builder does not step into the group, so whatever is built next becomes its sibling and is
  // not hidden along with it.
  auto group = b.Element<Element2D>(std::move(name), at);
  field = group->gameObject();
  return group->gameObject();
}

// Attaches the one-shot blink to the label's own object, so it has to run after the label is
// bound. An unbound label leaves the animation reference as it was.
void AddBlink(engine::Ref<Label2D>& label, engine::Ref<TimescaleIndependentAnimation>& animation) {
  if (!label) return;
  animation = TimescaleIndependentAnimation::AttachOneShot(label->gameObject(), std::string(kBlinkClip),
                                                           kBlinkClipSeconds);
}

// Builds two panels over the same origin: the open panel and the stage panel with its standings.
// Into makes the following elements children of the one given, with places relative to it, and Out
// steps back up; a missing Out would nest the rest of the window one level too deep.
void BuildBoardTile(PrefabBuilder& b, BattleModeLauncherWindow* w) {
  auto tile = b.Element<Element2D>("BoardTile", {-330, 40});
  b.Into(tile);
  b.Image("BoardBack", {0, 0}, {300, 420});
  b.Element<Element2D>("BoardClanHint", {0, 190}, {260, 30}).Hidden().Bind(w->boardClanHint);
  b.Element<Element2D>("ResultNotice", {0, 160}, {260, 40}).Hidden().Bind(w->resultNotice);

  auto open = b.Element<Element2D>("OpenPanel", {0, 0});
  w->boardOpenPanel = open->gameObject();
  b.Into(open);
  for (size_t i = 0; i < w->openIcons.size(); ++i) {
    // Icons run left to right in steps of 60: the first at x = -120, the second at -60, the third
    // at 0.
    b.Image("OpenIcon" + std::to_string(i + 1), {-120.0f + 60.0f * static_cast<float>(i), 120}, {48, 48})
        .Bind(w->openIcons[i]);
  }
  // Sized before the markers are bound by index; indexing the vector while it is still empty would
  // be out of range.
  w->openBonusMarkers.resize(2);
  b.Element<Element2D>("OpenBonusMarker1", {-120, 160}, {30, 30}).Hidden().Bind(w->openBonusMarkers[0]);
  b.Element<Element2D>("OpenBonusMarker2", {120, 160}, {30, 30}).Hidden().Bind(w->openBonusMarkers[1]);
  b.Label("OpenClock", {0, 80}, {260, 30}).Bind(w->openClockLabel);
  b.Label("BoardStatus", {0, 40}, {260, 30}).Hidden().Bind(w->boardStatusLabel);
  Group(b, "NoClanGroup", {0, 0}, w->noClanGroup);
  auto clan = b.Element<Element2D>("ClanGroup", {0, 0});
  w->clanGroup = clan->gameObject();
  b.Into(clan);
  auto row = b.Element<Element2D>("OptionRow", {0, -20}, {260, 40}).Bind(w->optionRow);
  b.Into(row);
  b.Label("OptionCaption", {-40, 0}, {180, 30}).Bind(w->optionCaption);
  b.Toggle("OptionToggle", {90, 0}, {60, 36}).Bind(w->optionToggle);
  b.Element<Element2D>("OptionOn", {130, 0}, {16, 16}).Hidden().Bind(w->optionOnMarker);
  // Of the two markers at this place only the off marker starts visible, which matches an option
  // that is not set yet.
  b.Element<Element2D>("OptionOff", {130, 0}, {16, 16}).Bind(w->optionOffMarker);
  b.Out();
  b.Button("Withdraw", {-70, -80}, {120, 50}).Text("Withdraw").Hidden().Bind(w->withdrawButton);
  b.Button("SignUp", {70, -80}, {120, 50}).Text("Sign up").Hidden().Bind(w->signUpButton);
  b.Out();
  // This button and the no-clan button share one place and both start hidden. Code that shows one
  // has to keep the other hidden, or they overlap.
  b.Button("BoardEntry1", {0, -140}, {200, 56}).Text("Board").Hidden().Bind(w->boardEntryButton1);
  b.Button("NoClan", {0, -140}, {200, 56}).Text("Clans").Hidden().Bind(w->noClanButton);
  b.Button("BoardExtra", {0, -190}, {200, 40}).Text("More").Hidden().Bind(w->boardExtraButton);
  b.Out();

  auto stage = b.Element<Element2D>("StagePanel", {0, 0});
  w->boardStagePanel = stage->gameObject();
  b.Into(stage);
  auto bonusA = b.Element<Element2D>("BonusA", {-80, 180});
  w->bonusAGroup = bonusA->gameObject();
  b.Into(bonusA);
  b.Label("BonusALabel", {0, 0}, {120, 28}).Bind(w->bonusALabel);
  b.Out();
  auto bonusB = b.Element<Element2D>("BonusB", {80, 180});
  w->bonusBGroup = bonusB->gameObject();
  b.Into(bonusB);
  b.Label("BonusBLabel", {0, 0}, {120, 28}).Bind(w->bonusBLabel);
  b.Out();
  auto preparation = b.Element<Element2D>("Preparation", {0, 120});
  w->preparationGroup = preparation->gameObject();
  b.Into(preparation);
  for (size_t i = 0; i < w->preparationIcons.size(); ++i) {
    b.Image("PreparationIcon" + std::to_string(i + 1), {-120.0f + 60.0f * static_cast<float>(i), 0}, {48, 48})
        .Bind(w->preparationIcons[i]);
  }
  b.Out();
  w->stageBonusMarkers.resize(1);
  b.Element<Element2D>("StageBonusMarker", {120, 150}, {30, 30}).Hidden().Bind(w->stageBonusMarkers[0]);
  b.Element<Element2D>("StageSpare", {0, 0}, {10, 10}).Hidden().Bind(w->stageSpareElement);
  b.Label("StageClock", {0, 150}, {200, 30}).Bind(w->stageClockLabel);
  b.Label("StageStatus", {0, 100}, {260, 30}).Bind(w->stageStatusLabel);
  for (size_t i = 0; i < w->stageHiddenElements.size(); ++i) {
    b.Element<Element2D>("StageHidden" + std::to_string(i + 1), {0, 0}, {10, 10})
        .Hidden()
        .Bind(w->stageHiddenElements[i]);
  }
  auto standings = b.Element<Element2D>("Standings", {0, 0});
  w->standingsGroup = standings->gameObject();
  b.Into(standings);
  for (int32_t j = 0; j < BattleModeLauncherWindow::kRows; ++j) {
    // Rows go downwards in steps of 32: the first at y = 60, the second at 28, the third at -4.
    const float y = 60.0f - 32.0f * static_cast<float>(j);
    const std::string n = std::to_string(j + 1);
    const size_t row = static_cast<size_t>(j);
    auto line = b.Element<Element2D>("Row" + n, {0, y});
    b.Into(line);
    // A row gets one hidden marker for each possible rank, all stacked in the same place. Showing
    // marker k of row j is what gives that row its rank, so at most one per row should be visible.
    for (int32_t k = 0; k < BattleModeLauncherWindow::kRows; ++k) {
      b.Element<Element2D>("Rank" + std::to_string(k + 1), {-130, 0}, {24, 24})
          .Hidden()
          .Bind(w->rankMarkerRows[row][static_cast<size_t>(k)]);
    }
    b.Image("Emblem", {-100, 0}, {28, 28}).Bind(w->standingsEmblems[row]);
    b.Label("Name", {-10, 0}, {140, 28}).Bind(w->standingsNames[row]);
    b.Label("Value", {100, 0}, {80, 28}).Bind(w->standingsValues[row]);
    // Steps back to the standings group, so that the next row is a sibling of this one and its y
    // is not added to this row's.
    b.Out();
  }
  b.Out();
  b.Button("Stage1", {-70, -160}, {120, 50}).Text("Board").Hidden().Bind(w->stageButton1);
  b.Button("Stage2", {70, -160}, {120, 50}).Text("Results").Hidden().Bind(w->stageButton2);
  Group(b, "StageExtra1", {0, -120}, w->stageExtraObjects[0]);
  Group(b, "StageExtra2", {0, -120}, w->stageExtraObjects[1]);
  b.Button("BoardEntry2", {-70, -200}, {120, 40}).Text("Board").Hidden().Bind(w->boardEntryButton2);
  b.Button("BoardEntry3", {70, -200}, {120, 40}).Text("Board").Hidden().Bind(w->boardEntryButton3);
  b.Out();
  b.Out();
  // Both clock labels must be bound by now, because AddBlink skips a label that is not.
  AddBlink(w->openClockLabel, w->openClockAnimation);
  AddBlink(w->stageClockLabel, w->stageClockAnimation);
}

// Builds one clan's column for the running panel or the result panel. The prefix keeps the element
// names of the four columns apart, and x places the own side at -90 and the opponent at 90.
void BuildSide(PrefabBuilder& b, const std::string& prefix, float x, BattleModeLauncherWindow::SideFigures& side,
               bool withScore) {
  b.Label(prefix + "Name", {x, 120}, {140, 28}).Bind(side.name);
  b.Image(prefix + "Emblem", {x, 80}, {40, 40}).Bind(side.emblem);
  // Each figure after its mark: the attacks left, the stars won, the score.
  b.LeadingIcon(b.Label(prefix + "Attacks", {x, 40}, {140, 28}).Bind(side.attacks), Icon::Unit);
  b.Bar(prefix + "StarsBar", {x, 10}, {120, 10}).Bind(side.starsBar);
  b.LeadingIcon(b.Label(prefix + "Stars", {x, -14}, {140, 28}).Bind(side.stars), Icon::Star);
  // Without a score the side's score field stays unbound, so code that works on both kinds of side
  // has to test it before use.
  if (withScore) b.LeadingIcon(b.Label(prefix + "Score", {x, -44}, {140, 28}).Hidden().Bind(side.score), Icon::Rank);
}

// Builds four panels over one origin: idle, running, result and search. None is hidden here, so
// they overlap until the tile's redraw picks the one for the current phase.
void BuildClanWarTile(PrefabBuilder& b, BattleModeLauncherWindow* w) {
  auto tile = b.Element<Element2D>("ClanWarTile", {20, 40});
  b.Into(tile);
  b.Image("ClanWarBack", {0, 0}, {360, 420});
  b.Element<Element2D>("ClanWarClanHint", {0, 190}, {300, 30}).Hidden().Bind(w->clanWarClanHint);
  b.Button("ClanWar1", {0, 170}, {200, 40}).Text("Clan war").Bind(w->clanWarButton1);
  b.Label("PhaseName", {-80, 140}, {160, 28}).Bind(w->phaseNameLabel);
  b.Label("PhaseClock", {80, 140}, {160, 28}).Bind(w->phaseClockLabel);

  auto idle = b.Element<Element2D>("IdlePanel", {0, 0});
  w->warIdlePanel = idle->gameObject();
  b.Into(idle);
  for (size_t i = 0; i < w->idleIcons.size(); ++i) {
    b.Image("IdleIcon" + std::to_string(i + 1), {-150.0f + 60.0f * static_cast<float>(i), 110}, {44, 44})
        .Bind(w->idleIcons[i]);
  }
  Group(b, "NonManagerInfo", {0, 40}, w->nonManagerInfo);
  Group(b, "IdleClan", {0, 0}, w->idleClanObject);
  // Two lines fit the tile's field.
  b.Label("NoClanText", {0, 40}, {300, 60}).Fit(true).Bind(w->noClanText);
  // The start button and the two opt-in buttons share this place and start hidden; only one of
  // them should be shown at a time.
  b.Button("Start", {0, -120}, {200, 56}).Text("Start").Hidden().Bind(w->startButton);
  b.Button("OptInA", {0, -120}, {200, 56}).Text("Opted in").Hidden().Bind(w->optInButtonA);
  b.Button("OptInB", {0, -120}, {200, 56}).Text("Opt in").Hidden().Bind(w->optInButtonB);
  b.Out();

  auto running = b.Element<Element2D>("RunningPanel", {0, 0});
  w->warRunningPanel = running->gameObject();
  b.Into(running);
  BuildSide(b, "RunningOwn", -90, w->runningOwn, false);
  BuildSide(b, "RunningOpponent", 90, w->runningOpponent, false);
  b.LeadingIcon(b.Label("FigureA", {-90, -50}, {140, 28}).Bind(w->figureALabel), Icon::Progress);
  b.LeadingIcon(b.Label("FigureB", {90, -50}, {140, 28}).Bind(w->figureBLabel), Icon::Progress);
  // The label sits inside its own group, so hiding the group takes the label and its icon away
  // together.
  auto attacksLeft = b.Element<Element2D>("OwnAttacksLeft", {0, -86}, {200, 28}).Bind(w->ownAttacksLeftGroup);
  b.Into(attacksLeft);
  b.LeadingIcon(b.Label("OwnAttacksLeftLabel", {0, 0}, {200, 28}).Bind(w->ownAttacksLeftLabel), Icon::Unit);
  b.Out();
  b.Button("RunningWar", {0, -150}, {200, 50}).Text("War").Bind(w->runningWarButton);
  b.Out();

  auto result = b.Element<Element2D>("ResultPanel", {0, 0});
  w->warResultPanel = result->gameObject();
  b.Into(result);
  BuildSide(b, "ResultOwn", -90, w->resultOwn, true);
  BuildSide(b, "ResultOpponent", 90, w->resultOpponent, true);
  b.Image("Victory", {0, 150}, {200, 60}).Hidden().Bind(w->victoryBanner);
  b.Image("Defeat", {0, 150}, {200, 60}).Hidden().Bind(w->defeatBanner);
  b.Label("Draw", {0, 150}, {200, 40}).Hidden().Bind(w->drawLabel);
  for (size_t i = 0; i < w->rewardLabels.size(); ++i) {
    // Rewards stand 70 apart from x = -140, and a width of 64 leaves a gap of 6 between
    // neighbours.
    b.Label("Reward" + std::to_string(i + 1), {-140.0f + 70.0f * static_cast<float>(i), -90}, {64, 26})
        .Bind(w->rewardLabels[i]);
  }
  b.Label("PersonalReward", {0, -120}, {200, 28}).Bind(w->personalRewardLabel);
  b.Button("ClanWar2", {0, -160}, {200, 40}).Text("Results").Bind(w->clanWarButton2);
  b.Out();

  auto search = b.Element<Element2D>("SearchPanel", {0, 0});
  w->warSearchPanel = search->gameObject();
  b.Into(search);
  b.Label("SearchClanName", {0, 120}, {280, 28}).Bind(w->searchClanName);
  b.Image("SearchClanEmblem", {-120, 120}, {40, 40}).Bind(w->searchClanEmblem);
  b.Label("SearchText", {0, 84}, {280, 28}).Bind(w->searchFixedText);
  b.Image("SearchIcon", {120, 84}, {40, 40}).Bind(w->searchFixedIcon);
  Group(b, "SearchCountdown", {0, 40}, w->searchCountdownGroup);
  b.Label("SearchClock", {0, 40}, {200, 28}).Bind(w->searchClock);
  b.Label("Tier", {0, 10}, {200, 28}).Bind(w->tierLabel);
  Group(b, "SearchWaiting1", {0, 40}, w->searchWaitingGroups[0]);
  Group(b, "SearchWaiting2", {0, 10}, w->searchWaitingGroups[1]);
  // The view is 100 high and a cell 30, so three full rows and part of a fourth are visible at
  // once. Each cell comes from the prefab that RegisterWindow puts under the row's path.
  b.List("Members", {-140, -20}, {},
         {.viewSize = {280, 100}, .cellSize = {280, 30}, .cellPrefab = std::string(kMemberRowPath),
          .hitsInView = true}).Bind(w->memberList);
  b.Button("SearchButton", {0, -150}, {200, 50}).Text("Room").Hidden().Bind(w->searchPanelButton);
  b.Out();
  b.Out();
}

}  // namespace

// Registered as the builder for the window's prefab path. The window component has to be made
// before the tiles, because the tile builders bind their elements straight into its fields.
engine::GameObject* BattleModeLauncherWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BattleModeLauncher", parent);
  auto* w = b.Window<BattleModeLauncherWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {1200, 640});
  b.Button("Close", {560, 290}, {64, 56}).Text("X").Bind(w->closeButton);
  BuildBoardTile(b, w);
  BuildClanWarTile(b, w);
  auto confirmation = b.Element<Element2D>("ConfirmationTile", {360, 120});
  b.Into(confirmation);
  b.Button("ConfirmationButton", {0, 0}, {220, 120}).Text("Requests").Bind(w->tileButton);
  b.Label("ConfirmationClock", {0, -80}, {220, 28}).Bind(w->confirmationClockLabel);
  b.Element<Element2D>("ConfirmationBadge", {100, 50}, {24, 24}).Hidden().Bind(w->confirmationBadge);
  b.Out();
  auto feature = b.Element<Element2D>("FeatureTile", {360, -100});
  b.Into(feature);
  b.Button("FeatureButton", {0, 0}, {220, 120}).Text("Materials").Bind(w->featureButton);
  Group(b, "FeatureBadge", {100, 50}, w->featureBadge);
  b.Out();
  return b.root();
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // A member's board flag the server took redraws the board's tile.
  ServerApi::SetScreenStep("SetMemberBoardFlag", "BattleModeLauncherWindow", [](ServerRequest&) {
    // The reply can arrive after the launcher was closed. Nothing is drawn then, and the next Open
    // redraws the tile anyway.
    if (BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen()) launcher->RefreshBoardTile();
  });
  // The HUD's war button sends the overview alone while a war runs: the
  // open launcher redraws its war tile, a closed one (it is kept) opens.
  ServerApi::SetScreenStep("RequestClanWarOverview", "BattleModeLauncherWindow", [](ServerRequest&) {
    if (BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen()) {
      launcher->RefreshClanWarTile();
    } else {
      BattleModeLauncherWindow::OpenLauncher();
    }
  });
  // The board's state redraws the open launcher's board tile; the
  // launcher's own request also plays and clears the result notice.
  for (const char* call : {"RequestBoardState", "SetBoardSwitch"}) {
    ServerApi::SetScreenStep(call, "BattleModeLauncherWindow", [](ServerRequest&) {
      if (BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen()) launcher->RefreshBoardTile();
    });
  }
  ServerApi::SetScreenStep("RequestBoardStateForLauncher", "BattleModeLauncherWindow", [](ServerRequest&) {
    BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen();
    // With the launcher closed the reply flag stays set, so the notice is not lost: it plays on a
    // later reply that finds the launcher open.
    if (launcher == nullptr) return;
    launcher->RefreshBoardTile();
    PlayerStateModel& board = PlayerStateModel::Instance();
    if (board.replyFlag) {
      // Cleared before the notice starts, so one result plays one notice and the next board reply
      // does not repeat it.
      board.replyFlag = false;
      launcher->ShowResultNotice();
    }
  });
  // The HUD's war button with the room opens the launcher.
  ServerApi::SetScreenStep("OpenClanWarRoom", "BattleModeLauncherWindow",
                           [](ServerRequest&) { BattleModeLauncherWindow::OpenLauncher(); });
}
}  // namespace

// Has to run before the manager is asked for the launcher, since it gives the manager the window's
// row and both prefab builders. KeepForProcess is why a closed launcher can still be found later
// and why Open must reset old state.
void BattleModeLauncherWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<BattleModeLauncherWindow>(kWindowRow, std::string(kPrefabPath),
                                                             WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kMemberRowPath), &BuildMemberRow);
  engine::Prefabs::Register(std::string(kPrefabPath), &BattleModeLauncherWindow::BuildPrefab);
}

// Returns the launcher only while it is open. The manager also hands out the kept, closed window,
// so its plain result does not tell whether the player is looking at it.
BattleModeLauncherWindow* BattleModeLauncherWindow::GetOpen() {
  BattleModeLauncherWindow* launcher = WindowManager::Instance().Get<BattleModeLauncherWindow>();
  return launcher != nullptr && launcher->IsOpen() ? launcher : nullptr;
}

void BattleModeLauncherWindow::OpenLauncher() { OpenByManager<BattleModeLauncherWindow>(); }

// Binds the click handlers and rebuilds the list of lockable tiles. It runs on each Show, so
// handlers are replaced rather than added; adding them would make one tap run its handler several
// times.
void BattleModeLauncherWindow::WireButtons() {
  // Without this each Show would append the same tiles again and the list would grow with every
  // opening.
  lockableTiles.clear();
  ReplaceClick(closeButton, this, &BattleModeLauncherWindow::OnCloseButton);
  ReplaceClick(withdrawButton, this, &BattleModeLauncherWindow::OnWithdrawButton);
  ReplaceClick(signUpButton, this, &BattleModeLauncherWindow::OnSignUpButton);
  ReplaceClick(optionToggle, this, &BattleModeLauncherWindow::OnOptionToggle);
  ReplaceClick(boardEntryButton1, this, &BattleModeLauncherWindow::OpenBoardWithIntro);
  ReplaceClick(noClanButton, this, &BattleModeLauncherWindow::OpenClanWindow);
  ReplaceClick(boardEntryButton2, this, &BattleModeLauncherWindow::OpenBoardWithIntro);
  ReplaceClick(boardEntryButton3, this, &BattleModeLauncherWindow::OpenBoardWithIntro);
  ReplaceClick(boardExtraButton, this, &BattleModeLauncherWindow::OpenBoardWaiting);
  ReplaceClick(stageButton1, this, &BattleModeLauncherWindow::OpenBoardWithIntro);
  ReplaceClick(stageButton2, this, &BattleModeLauncherWindow::OpenClanWindow);
  ReplaceClick(tileButton, this, &BattleModeLauncherWindow::OpenRotatingShopWindow);
  ReplaceClick(clanWarButton1, this, &BattleModeLauncherWindow::OpenClanWindow);
  ReplaceClick(startButton, this, &BattleModeLauncherWindow::OnStartWarButton);
  ReplaceClick(optInButtonA, this, &BattleModeLauncherWindow::OpenOptInPopup);
  ReplaceClick(optInButtonB, this, &BattleModeLauncherWindow::OpenOptInPopupAndReshow);
  // A running war's tile opens the war's overview; the search's, the room.
  ReplaceClick(runningWarButton, this, &BattleModeLauncherWindow::OpenWarWindow);
  ReplaceClick(clanWarButton2, this, &BattleModeLauncherWindow::OpenWarWindow);
  ReplaceClick(searchPanelButton, this, &BattleModeLauncherWindow::OpenWarRoom);
  ReplaceClick(featureButton, this, &BattleModeLauncherWindow::OnFeatureTile);
  // The tiles the lock covers, in the order they were bound.
  for (const engine::Ref<Button2D>* tile :
       {&boardEntryButton1, &noClanButton, &boardEntryButton2, &boardEntryButton3, &boardExtraButton, &stageButton1,
        &stageButton2, &tileButton, &clanWarButton1, &startButton, &runningWarButton, &clanWarButton2,
        &searchPanelButton}) {
    // Unbound buttons are left out. The close, withdraw, sign-up, toggle, opt-in and feature
    // buttons are not in the list either, so they stay usable during a lock.
    if (*tile) lockableTiles.emplace_back(tile->Get());
  }
}

void BattleModeLauncherWindow::OnDestroy() {
  // The listener holds a plain pointer to this window, so it must be removed before the window
  // goes away, or the next war state change would call into freed memory. Zero means no listener
  // is held.
  if (warListener_ != 0) ClanWarState::RemoveListener(warListener_);
  warListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void BattleModeLauncherWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  // Show runs again for a kept window. This test keeps it to one listener, where a second would
  // redraw twice per change and leave the first one's id lost.
  if (warListener_ == 0) {
    warListener_ = ClanWarState::AddListener([this](ClanWarState::Change change) {
      // A closed launcher still hears changes because it is kept; they are dropped here, and Open
      // redraws from the current state.
      if (GetOpen() != this) return;
      if (change == ClanWarState::Change::Timing) RefreshClanWarTile();
      if (change == ClanWarState::Change::SearchStatus) ShowClanWarSearch(true);
    });
  }
  WireButtons();
  searchShown = false;
  // The board's stage prompt waits for the next state reply; the board model
  // keeps no such marker apart from the server wait's:
  // pending(PlayerStateModel::ResetStagePrompt).
  rankMarkerGrid.clear();
  // The grid holds pointers to the marker rows, not copies, so a marker changed through the grid
  // is the one on screen. The rows must stay where they are in memory while the grid is in use.
  for (auto& row : rankMarkerRows) rankMarkerGrid.push_back(&row);
}

void BattleModeLauncherWindow::CheckDisabled() {
  Screen2DHandler::CheckDisabled();
  RefreshClanWarTile();
  RefreshBoardTile();
}

// Prepares a window that may have been open before: lifts a leftover lock, hides old notices and
// badges, closes the menu panel and redraws both tiles. Whoever closes the launcher decides
// whether the menu panel comes back.
void BattleModeLauncherWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // A lock taken as the launcher closed was never lifted (its unlock waits
  // on the closed window): each opening starts unlocked.
  for (const engine::Ref<InteractiveElement2D>& tile : lockableTiles) {
    if (tile) tile->Enable();
  }
  if (MainMenuPanel* panel = WindowManager::Instance().Get<MainMenuPanel>()) panel->Close();
  if (resultNotice) resultNotice->SetVisible(false);
  // A missing key reads as 0, so the badge shows until OnFeatureTile stores 1 through MarkSeen.
  if (featureBadge) featureBadge->SetActive(engine::PlayerPrefs::GetInt(kFeatureSeenKey, 0) <= 0);
  if (confirmationBadge) confirmationBadge->SetVisible(false);
  searchFillCounter = -1;
  // The enable hook draws the tiles when the window's object wakes, before
  // its elements are set up (a label set before its own set-up loses the
  // text), and an opening of a kept window wakes nothing: each opening
  // draws them again.
  RefreshClanWarTile();
  RefreshBoardTile();
}

void BattleModeLauncherWindow::Update() {
  // Clan ids start at 1, so a player without a clan skips the war clocks, while the board and the
  // requests are still updated each frame.
  if (ClanModel::Instance().GetClanId() >= 1) UpdateClanWar(engine::Time::deltaTime());
  UpdateBoard();
  UpdateConfirmation();
}

// Shows the time left until new confirmation requests and asks the server for them once it has run
// out. The time is worked out anew each frame from the model's stamp, so skipped frames cause no
// drift.
void BattleModeLauncherWindow::UpdateConfirmation() {
  const ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  const int32_t total = model.drawCountdownSeconds;
  const float left = ConfirmationRequestModel::Remaining(total, model.drawCountdownStamp,
                                                         engine::Time::realtimeSinceStartup());
  // Cuts towards zero on both sides of it: 12.9 becomes 12, and -4.9 becomes -4.
  const int32_t remaining = static_cast<int32_t>(std::trunc(left));
  // The grace applies only when the model has a countdown. With one, 0 left shows 5 and -4 shows
  // 1, so the request waits until -5; with a total of 0 the plain remainder counts and anything
  // below 1 asks at once.
  const int32_t shown = total != 0 && remaining <= kConfirmationGraceFrom ? remaining + kConfirmationGrace : remaining;
  if (shown < 1) {
    // Once per countdown the model received: a reply that brings no new one
    // must not start the request again.
    if (confirmationAskedStamp_ != model.drawCountdownStamp || !confirmationAsked_) {
      // The flag is needed beside the stamp: before the first request the stored stamp could
      // happen to equal the model's, and that request would be skipped. Both are set before the
      // call, so the next frame does not send it again.
      confirmationAsked_ = true;
      confirmationAskedStamp_ = model.drawCountdownStamp;
      ServerApi::RequestEntryBoardOnce(false);
    }
  } else if (confirmationClockLabel) {
    // Written only while at least 1 s is shown; after that the label keeps its last text until a
    // new countdown arrives.
    confirmationClockLabel->SetText(SafeFormat::FormatArgs(
        LocalizedStringTable::Instance().GetText(kConfirmationClockText), {DurationFormatter::Format(shown)}));
  }
  // The model keeps no badge of its own: pending(ConfirmationRequestModel::IsBadgeSet).
  if (confirmationBadge && confirmationBadge->IsVisible()) confirmationBadge->SetVisible(false);
}

// Disables the tiles that lead elsewhere, so a second tap cannot open another window while the
// first is still coming up. Each call must also start the unlock, or the tiles would stay dead
// until the next Open.
void BattleModeLauncherWindow::LockTiles() {
  for (auto& tile : lockableTiles) {
    if (tile) tile->Disable();
  }
  UnlockTilesLater();
}

// The routine runs on this window, so closing the launcher can stop it before it unlocks anything;
// Open covers that case.
void BattleModeLauncherWindow::UnlockTilesLater() {
  StartCoroutine(UnlockTilesRoutine(engine::Ref<BattleModeLauncherWindow>(this)));
}

// Shows the notice and starts the timer that hides it after kNoticeSeconds. The board reply step
// calls it once the model's reply flag is set.
void BattleModeLauncherWindow::ShowResultNotice() {
  if (resultNotice) resultNotice->SetVisible(true);
  StartCoroutine(HideNoticeRoutine(kNoticeSeconds, engine::Ref<BattleModeLauncherWindow>(this)));
}

// Stores 1, the value that both the badge test in Open and the test in ShowOneTimeNotice take as
// seen. Saving at once keeps it even if the game ends right after.
void BattleModeLauncherWindow::MarkSeen(const std::string& key) {
  engine::PlayerPrefs::SetInt(key, 1);
  engine::PlayerPrefs::Save();
}

// Shows a notice as long as its key is below 1. The key is not set here: the popup receives
// MarkSeen together with the key and sets it through that callback.
void BattleModeLauncherWindow::ShowOneTimeNotice(std::string_view key, int32_t textId) {
  if (engine::PlayerPrefs::GetInt(key, 0) >= 1) return;
  // Without the popup the key stays unset and the notice comes again.
  auto* notice = PopupManager::Instance().CreatePopup<CallbackNoticePopup>(CallbackNoticePopup::kPrefabPath);
  if (notice == nullptr) return;
  // The key is handed over as a string of its own, since the text behind the view may be gone by
  // the time the callback runs.
  notice->Setup("", LocalizedStringTable::Instance().GetText(textId), &BattleModeLauncherWindow::MarkSeen,
                std::string(key));
  notice->Open();
}

// ---- actions ----

void BattleModeLauncherWindow::OnCloseButton(const UiEvent&) {
  Close();
  ReshowMenuPanel();
}

// Stores the tile as seen and hides the badge directly, because Open would otherwise update it
// only at the next opening. The launcher stays open behind the material window.
void BattleModeLauncherWindow::OnFeatureTile(const UiEvent&) {
  MarkSeen(std::string(kFeatureSeenKey));
  if (featureBadge) featureBadge->SetActive(false);
  OpenByManager<MaterialSlotWindow>();
}

// Withdrawing and signing up share one popup class, so the mode has to be set at each opening;
// otherwise the popup could keep the mode of its last use.
void BattleModeLauncherWindow::OnWithdrawButton(const UiEvent&) {
  if (auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>()) {
    popup->Open();
    popup->SetWithdrawMode();
  }
}

void BattleModeLauncherWindow::OnSignUpButton(const UiEvent&) {
  if (auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>()) {
    popup->Open();
    popup->SetSignUpMode();
  }
}

// The launcher closes first, and does so even if the popup cannot be created. The two opt-in
// buttons differ only in whether the menu panel comes back as well.
void BattleModeLauncherWindow::OpenOptIn(bool reshow) {
  Close();
  // The player's own opt-in: not for a member.
  if (auto* popup = WindowManager::Instance().GetOrCreate<WarOptInPopup>()) {
    popup->Open();
    popup->forMember = false;
  }
  if (reshow) ReshowMenuPanel();
}

void BattleModeLauncherWindow::OpenOptInPopup(const UiEvent&) { OpenOptIn(false); }
void BattleModeLauncherWindow::OpenOptInPopupAndReshow(const UiEvent&) { OpenOptIn(true); }

// Opens the board behind a transition. The full sync hangs on the transition's completion, so it
// is not sent from here, and without a transition it is not sent at all.
void BattleModeLauncherWindow::OpenBoardWithIntro(const UiEvent&) {
  LockTiles();
  BoardTransitionWindow* transition = OpenByManager<BoardTransitionWindow>();
  EntryBoardWindow::SetIntroFlag(true);
  // The callback captures nothing, so it stays valid even if the launcher is closed or destroyed
  // before the transition ends.
  if (transition != nullptr) transition->completion = [] { ServerApi::SyncEntryBoard(BoardSyncMode::Full); };
}

// The same route as OpenBoardWithIntro, but with the wait indicator up and the intro flag left as
// it is.
void BattleModeLauncherWindow::OpenBoardWaiting(const UiEvent&) {
  LockTiles();
  PopupManager::Instance().ShowWaitIndicator();
  BoardTransitionWindow* transition = OpenByManager<BoardTransitionWindow>();
  if (transition != nullptr) transition->completion = [] { ServerApi::SyncEntryBoard(BoardSyncMode::Full); };
}

void BattleModeLauncherWindow::OpenRotatingShopWindow(const UiEvent&) {
  LockTiles();
  Close();
  // Set before the shop opens, so that anything the shop reads while opening already sees that the
  // player came from the launcher.
  ConfirmationRequestModel::Instance().OpenedFromCommanderWindow = false;
  OpenByManager<RotatingShopWindow>();
}

// Shared by the no-clan button, the stage panel's second button and the war tile's top button.
void BattleModeLauncherWindow::OpenClanWindow(const UiEvent&) {
  LockTiles();
  // A clan window that cannot be created still leaves the launcher.
  OpenByManager<ClanWindow>();
  Close();
  ReshowMenuPanel();
}

void BattleModeLauncherWindow::OpenWarRoom(const UiEvent&) {
  LockTiles();
  // The room's tabs are chosen after it opens, and only if it could be created. The launcher stays
  // open behind it.
  if (MatchRoomWindow* room = OpenByManager<MatchRoomWindow>()) room->OpenWarTabs();
}

// Leaves the launcher for the war's overview. The window is fetched without opening it, so that
// the launcher is closed, touch is off and the model knows of the screen before it appears.
void BattleModeLauncherWindow::OpenWarWindow(const UiEvent&) {
  LockTiles();
  MatchResultWindow* result = WindowManager::Instance().GetOrCreate<MatchResultWindow>();
  if (result == nullptr) return;
  Close();
  // Nothing in this method turns touch on again, so it must come after the null test: done
  // earlier, a failed creation would leave the player on a launcher that takes no input.
  VeskerUI::SetTouchEnabled(false);
  ClanWarModel::Instance().SetScreenOpen(true);
  result->Open();
}

}  // namespace game
