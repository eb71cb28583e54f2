/*
 * Plays a board battle through touches on the running client, against the local server, and puts
 * back what it changed for it. Stage swaps in a board state in its battle phase and keeps the old
 * values, OpenBoard goes from the HUD to the board and picks an entry, Attack starts the battle on
 * that entry, and WinBattle lands units and leaves the result panel. PlayToAssignment runs these
 * four in order, and CloseAssignment carries on from the window it ends at. The steps share
 * entryId_, which OpenBoard sets and Attack reads, and the kept values, which End restores while
 * staged_ is set. A step that fails says so in its return value and writes the reason to why.
 */
#include "app/MainJobTourBoard.h"

#include "app/ElementShown.h"

#include <filesystem>
#include <utility>

#include "app/MainJobTourStage.h"
#include "engine/input/InputDriver.h"
#include "engine/io/FileIO.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/media/Camera.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/models/DeployBarModel.h"
#include "game/flow/FlowState.h"
#include "game/flow/GameFlowController.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/CallbackNoticePopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"
#include "app/ServerSetup.h"
#include "game/scene/DemoBoardModel.h"

namespace app {
namespace {

namespace K = game::ProtocolKeys;
using game::FlowState;
using game::GameFlowController;

// The board's battle phase, long enough to outlast the tour's touches.
constexpr int32_t kBattlePhase = 4;
// 86400 seconds are 24 hours, against 300 for the longest single wait below.
constexpr int32_t kPhaseSeconds = 86400;

// The riflemen's cells on the board outpost's map, before its refinery,
// and the row they land on.
constexpr float kDeployCells[] = {2.5f, 5.5f, 10.5f, 20.5f, 30.5f};
// Used as z with the cells as x, in the local space of the scene's object root where there is one.
constexpr float kDeployRow = 5.5f;

// Game seconds each wait may take at most.
constexpr double kOpenSeconds = 30.0;
constexpr double kLoadSeconds = 60.0;
constexpr double kBattleSeconds = 300.0;
constexpr double kResultSeconds = 60.0;
constexpr double kHomeSeconds = 60.0;
// Bounds the closing of one notice and also the whole loop that watches for the phase's hints.
constexpr double kNoticeSeconds = 4.0;
constexpr double kIntroSeconds = 4.0;
// Also the length of a plain pause: a WaitFor whose condition is never true runs the game on for
// this long and gives up.
constexpr double kStepSeconds = 0.2;
// The HUD's button lock after a touch (1.5 s) and a margin.
constexpr double kLockWaitSeconds = 3.0;

// A window that exists but is closed counts as none. Callers look it up again after touches
// instead of keeping the pointer, since the frames in between may have closed the board.
game::EntryBoardWindow* OpenBoardWindow() {
  auto* board = game::WindowManager::Instance().Get<game::EntryBoardWindow>();
  return board != nullptr && board->IsOpen() ? board : nullptr;
}

bool Shown(const engine::Ref<game::Button2D>& button) {
  return ElementShown(button);
}

}  // namespace

// One frame runs with the finger down and one after it lifts, so press and release do not fall
// into the same frame.
void MainJob::TourBoard::TapScreen(float x, float y) {
  engine::InputDriver::BeginTouch(0, {x, y});
  job_.Frame();
  engine::InputDriver::EndTouch(0);
  job_.Frame();
}

// The two checks ahead of staged_ return with nothing for End to undo. A later failure leaves the
// staging half done, and End is still due then.
bool MainJob::TourBoard::Stage(std::string& why) {
  ServerSetup* server = job_.serverSetup();
  if (server == nullptr) {
    why = "the tour stages a board battle on the local server alone";
    return false;
  }
  // The battle's units and structures, where no battle step before
  // installed them.
  if (!job_.InstallBattleBundle()) {
    why = "the battle content could not be installed";
    return false;
  }
  // Set before the first change, so that End also cleans up after a Stage that fails further down.
  staged_ = true;
  userId_ = game::AccountSession::Instance().GetUserId();
  // The board's state as the demo answers it, in its battle phase.
  game::JsonData state = server->BoardState();
  // Both values go in as strings, "4" and "86400", over whatever the fields held. A state that is
  // no JSON object is passed on unchanged.
  if (game::JsonObject* fields = state.If<game::JsonObject>()) {
    fields->insert_or_assign(std::string(K::kStatus), game::JsonData(std::to_string(kBattlePhase)));
    fields->insert_or_assign(std::string(K::kTime), game::JsonData(std::to_string(kPhaseSeconds)));
  }
  // The call hands back the state it replaces, which End puts in again.
  stateBefore_ = server->ReplaceBoardState(std::move(state));
  server->SaveBoardActions();
  actionsSaved_ = true;
  // These two belong to the client's model, not the server, so they are kept apart from the board
  // state and must be read before the board is played.
  garrisonBefore_ = game::PlayerStateModel::Instance().pendingIds;
  commitBefore_ = game::PlayerStateModel::Instance().commitEntryId;
  // The battle phase's first-visit hint, which the board's touches answer.
  hintKnown_ = engine::PlayerPrefs::HasKey(game::EntryBoardWindow::kBattleHintKey);
  JoinOpenClan(*server, userId_);
  // The demo board's model in the model bundle.
  const std::string path = game::DemoBoardModel::BundlePath();
  // Read before Install writes to the same path. An empty result means there was no file, and End
  // then removes the one written here. The flag is set ahead of Install so that a failed write is
  // undone too.
  bundleBefore_ = engine::FileIO::ReadAllBytes(path);
  bundleWritten_ = true;
  if (!game::DemoBoardModel::Install()) {
    why = "the board's model bundle could not be written to " + path;
    return false;
  }
  // The board's timers and the scene's sequence run on real time: it moves
  // with the frames while the board is played.
  job_.FramedRealtime(true);
  return true;
}

bool MainJob::TourBoard::OpenBoard(std::string& why) {
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->clanWarButton) {
    why = "the HUD shows no war button";
    return false;
  }
  // The HUD's buttons wait out the lock of the touch before (a disabled
  // button takes no tap), and the touch must land on the button.
  game::Button2D* warButton = hud->clanWarButton.Get();
  // The outcome of this wait is not checked: if the lock outlasts it, the touch below fails and
  // gives the reason.
  job_.WaitFor([warButton] { return warButton->IsEnabled() && game::MainHudWindow::hudInputReady; }, kLockWaitSeconds);
  if (!job_.TouchElement(warButton->gameObject())) {
    why = "the touch on the HUD's war button did not land on it";
    return false;
  }
  game::BattleModeLauncherWindow* launcher = nullptr;
  // The condition stores the launcher as it looks, so after a timeout the pointer tells the two
  // failures apart: null means no launcher, otherwise its tile was missing.
  if (!job_.WaitFor([&launcher] {
        launcher = game::BattleModeLauncherWindow::GetOpen();
        return launcher != nullptr && Shown(launcher->stageButton1);
      }, kOpenSeconds)) {
    why = launcher == nullptr ? "the HUD's war button opened no launcher"
                              : "the launcher showed no board battle tile (the board in state " +
                                    std::to_string(game::Code(game::PlayerStateModel::Instance().state)) + ")";
    return false;
  }
  // The launcher's one-time notices stand over its tiles: the player
  // answers them first.
  constexpr int kTileTries = 3;
  // A try first clears the notices on top, then touches the tile, and a touch that lands ends the
  // loop. Three misses are not reported here; the wait for the board below does that.
  for (int tries = 0; tries < kTileTries; ++tries) {
    while (game::CallbackNoticePopup* notice = game::CallbackNoticePopup::TopmostOpen()) {
      const engine::Ref<game::CallbackNoticePopup> held(notice);
      job_.TouchElement(notice->closeButton->gameObject());
      // The notice may be destroyed and not just closed while frames run, so the reference is
      // tested before it is used.
      job_.WaitFor([&held] { return !held || !held->IsOpen(); }, kNoticeSeconds);
      // Leaves the inner loop only. A notice that will not close would otherwise be touched
      // forever.
      if (held && held->IsOpen()) break;
    }
    if (job_.TouchElement(launcher->stageButton1->gameObject())) break;
  }
  game::EntryBoardWindow* board = nullptr;
  if (!job_.WaitFor([&board] { return (board = OpenBoardWindow()) != nullptr; }, kOpenSeconds)) {
    why = "the launcher's board tile opened no board (430003 x" + std::to_string(job_.ServerCount(430003)) + ")";
    return false;
  }
  // The camera's intro plays on the board's first opening only.
  job_.WaitFor([&board] { return !board->introRunning; }, kIntroSeconds);
  // The phase's first-visit hints come as the intro ends; their buttons
  // close them.
  for (double waited = 0.0; waited < kNoticeSeconds; waited += kStepSeconds) {
    // A round closes one notice at most, and a round without one does not end the loop, since a
    // hint may still come. With pauses of 0.2 in 4.0 seconds that makes about 20 rounds.
    if (game::CallbackNoticePopup* notice = game::CallbackNoticePopup::TopmostOpen()) job_.TouchElement(notice->closeButton->gameObject());
    job_.WaitFor([] { return false; }, kStepSeconds);
  }
  // The first entry another side holds, standing on the board.
  const game::PlayerStateModel& model = game::PlayerStateModel::Instance();
  for (const auto& [id, entry] : model.entries) {
    // A negative owner slot is passed over as held by no side. With own slot 1 and owners -1, 1
    // and 0, the third entry is taken, unless its alert is set.
    if (entry.ownerSlot < 0 || entry.ownerSlot == model.ownSlot || entry.alert) continue;
    if (!board->entryAnchors.contains(id) || !board->entryAnchors.at(id)) continue;
    // Attack looks up this id's anchor without testing for it, and relies on the check just made.
    entryId_ = id;
    return true;
  }
  why = "the board shows no entry another side holds";
  return false;
}

// A failure leaves the client where it stopped and the staging in place; unlike PlayToAssignment,
// this does not go home.
game::EntryBoardWindow* MainJob::TourBoard::OpenStaged(std::string& why) {
  return Stage(why) && OpenBoard(why) ? OpenBoardWindow() : nullptr;
}

bool MainJob::TourBoard::Attack(std::string& why) {
  game::EntryBoardWindow* board = OpenBoardWindow();
  if (board == nullptr || !board->boardCameraControl || !board->boardCameraControl->camera) {
    why = "the board has no camera to tap its entries through";
    return false;
  }
  // A tap on the entry's board object, through the board's own camera.
  const engine::Vector3 at = board->boardCameraControl->camera->WorldToScreenPoint(
      board->entryAnchors.at(entryId_)->transform()->position());
  TapScreen(at.x, at.y);
  job_.WaitFor([] { return false; }, kStepSeconds);
  board = OpenBoardWindow();
  // Comparing the shown id makes sure the tap hit this entry and not another one close to it on
  // the screen.
  if (board == nullptr || board->shownEntryId != entryId_ || !Shown(board->detailElementD) ||
      !board->detailElementD->IsEnabled()) {
    why = "a tap on entry " + std::to_string(entryId_) + " opened no detail with its attack";
    return false;
  }
  // Counted before the touch, so that an unchanged count afterwards means the attack has not
  // reached the server. With 2 before and still 2 after the pause, a message box is looked for.
  const size_t growth = job_.ServerCount(430013);
  job_.TouchElement(board->detailElementD->gameObject());
  job_.WaitFor([] { return false; }, kStepSeconds);
  // A warning may hold the attack back (the army, the commanders): its
  // confirmation sends it.
  if (job_.ServerCount(430013) == growth) {
    if (game::MessageBoxPopup* box = game::PopupManager::Instance().GetMessageBox();
        box != nullptr && box->IsOpen() && box->firstButton) {
      job_.TouchElement(box->firstButton->gameObject());
    }
  }
  GameFlowController& flow = GameFlowController::Instance();
  const bool started = job_.WaitFor(
      [&flow] { return flow.IsBoardBattleMode() && flow.GetState() == FlowState::Deployment; }, kLoadSeconds);
  // Taken before the failure return, so it is also true when the client entered the board battle
  // but did not reach Deployment in time.
  battled_ = flow.IsBoardBattleMode();
  if (!started) {
    why = "the entry's attack started no board battle (430013 x" + std::to_string(job_.ServerCount(430013)) + ")";
    return false;
  }
  return true;
}

// True only for a battle that ended with 3 stars and whose result panel was answered.
bool MainJob::TourBoard::WinBattle(std::string& why) {
  game::HomeHubWindow* hub = nullptr;
  if (!job_.WaitFor([&hub] { return (hub = game::HomeHubWindow::GetOpen()) != nullptr && !hub->deployPanelAnimating; },
                    kOpenSeconds)) {
    why = "the board battle showed no battle screen";
    return false;
  }
  // The army's first row, a unit landed on each cell before the outpost.
  game::Element2D* row = nullptr;
  // First means first in the map's order; rows that are not active on the screen are passed over.
  for (const auto& [type, button] : hub->unitButtonsByType) {
    if (button && button->gameObject()->activeInHierarchy()) {
      row = button.Get();
      break;
    }
  }
  if (row == nullptr) {
    why = "the battle screen lists no army";
    return false;
  }
  job_.TouchElement(row->gameObject());
  hub = game::HomeHubWindow::GetOpen();
  if (hub == nullptr || !game::DeployBarModel::Instance().unitDeployArmed) {
    why = "the army's first row armed no unit";
    return false;
  }
  // Kept for the failure message alone: 40 before and 34 at the timeout reads as 6 army space
  // landed.
  const int32_t armyBefore = game::UnitStatsModel::Instance().GetArmySize();
  for (const float x : kDeployCells) {
    engine::Vector3 world(x, 0.0f, kDeployRow);
    if (const engine::GameObject* root = game::SceneObjects::objectRoot.Get()) {
      world = root->transform()->TransformPoint(world);
    }
    // One tap for each of the five cells, with the unit armed above. Nothing more is touched until
    // the result comes.
    job_.TapWorld(world);
  }
  GameFlowController& flow = GameFlowController::Instance();
  if (!job_.WaitFor([&flow] { return flow.GetState() == FlowState::BoardResult; }, kBattleSeconds)) {
    const int32_t landed = armyBefore - game::UnitStatsModel::Instance().GetArmySize();
    why = "the board battle did not end within its wait (" + std::to_string(landed) + " army space landed, " +
          std::to_string(flow.GetStarCount()) + " stars when the wait ran out)";
    return false;
  }
  // Read before Continue is touched, because that lets the flow move on from the result.
  const int32_t stars = flow.GetStarCount();
  game::CountUpRewardPanel* result = nullptr;
  if (!job_.WaitFor([&result] {
        result = game::WindowManager::Instance().Get<game::CountUpRewardPanel>();
        return result != nullptr && result->IsOpen() && Shown(result->continueButton);
      }, kResultSeconds)) {
    why = "the board battle's result panel showed no Continue";
    return false;
  }
  // Continue is touched before the stars are judged, so a lost battle does not leave the panel
  // standing either.
  job_.TouchElement(result->continueButton->gameObject());
  if (stars < 3) {
    why = "the board battle ended with " + std::to_string(stars) + " of 3 stars (a board battle is won with 3)";
    return false;
  }
  return true;
}

game::Screen2DHandler* MainJob::TourBoard::PlayToAssignment(std::string& why) {
  if (!Stage(why)) return nullptr;
  // The client must learn of the staged state before OpenBoard looks for the launcher's tile, so
  // it is asked for here and given a short pause to arrive.
  game::ServerApi::RequestBoardState();
  job_.WaitFor([] { return false; }, kStepSeconds);
  // The first step that fails skips the rest. ComeHome only leaves the board or battle; the staged
  // values stay until End.
  if (!OpenBoard(why) || !Attack(why) || !WinBattle(why)) {
    ComeHome();
    return nullptr;
  }
  game::EntryAssignWindow* scene = nullptr;
  // Waits for the assignment window with the board open as well, but only a missing assignment
  // window counts as a failure below.
  job_.WaitFor([&scene] {
    scene = game::WindowManager::Instance().Get<game::EntryAssignWindow>();
    return scene != nullptr && scene->IsOpen() && OpenBoardWindow() != nullptr;
  }, kOpenSeconds);
  if (scene == nullptr || !scene->IsOpen()) {
    why = "the result panel's Continue after the won board battle did not open it";
    ComeHome();
    return nullptr;
  }
  return scene;
}

// Returns a text on how the window was closed, not a success flag. The first wording stands unless
// the Close button did it.
std::string MainJob::TourBoard::CloseAssignment() {
  std::string how = "closed by code";
  game::EntryBoardWindow* board = OpenBoardWindow();
  game::EntryAssignWindow* scene = game::WindowManager::Instance().Get<game::EntryAssignWindow>();
  const game::PlayerStateModel& model = game::PlayerStateModel::Instance();
  const auto row = model.GetEntryRow(model.commitEntryId);
  // No row, or a count of zero or less, gives 0 slots and skips the garrison part.
  const size_t slots = row != nullptr && row->column15 > 0 ? static_cast<size_t>(row->column15) : 0;
  if (board != nullptr && scene != nullptr && slots > 0 && Shown(board->confirmGarrisonButton) && board->commanderList) {
    // The rows' assign buttons pick free commanders up to the entry's slots.
    for (int32_t i = 0; i < board->commanderList->GetItemCount() && board->chosenCommanders.size() < slots; ++i) {
      auto* pick = game::ChatWindow::CellPart<game::Button2D>(board->commanderList->GetItem(i),
                                                              game::EntryBoardWindow::kCmdAssign);
      // A row without a visible assign button is passed over. With 2 slots and buttons on rows 0
      // and 2, the loop stops after row 2 once both picks are counted.
      if (pick == nullptr || !pick->IsVisible()) continue;
      job_.TouchElement(pick->gameObject());
    }
    // Confirm is touched only with all slots filled. With too few commanders the board stays open,
    // and ComeHome closes both windows.
    if (board->chosenCommanders.size() == slots) {
      job_.TouchElement(board->confirmGarrisonButton->gameObject());
      job_.WaitFor([scene] { return OpenBoardWindow() == nullptr && scene->IsOpen() && Shown(scene->closeButton); },
                   kOpenSeconds);
    }
  }
  if (scene != nullptr && scene->IsOpen() && OpenBoardWindow() == nullptr && Shown(scene->closeButton)) {
    job_.TouchElement(scene->closeButton->gameObject());
    job_.WaitFor([scene] { return !scene->IsOpen(); }, kOpenSeconds);
    if (!scene->IsOpen()) {
      how = "the board over it took the garrison (its commander rows' Assign buttons, its Confirm button, 430006), "
            "whose reply played the scene; closed by its Close button";
    }
  }
  if (!ComeHome()) how += "; the home base did not stand again";
  return how;
}

bool MainJob::TourBoard::ComeHome() {
  GameFlowController& flow = GameFlowController::Instance();
  // The board lies over the assignment window, so it is closed first.
  if (OpenBoardWindow() != nullptr) OpenBoardWindow()->Close();
  if (auto* scene = game::WindowManager::Instance().Get<game::EntryAssignWindow>(); scene != nullptr && scene->IsOpen()) {
    scene->Close();
  }
  // The flow first gets up to 60 seconds to reach Idle by itself; ReturnHome is called only if it
  // has not, or if there is no base view.
  if (flow.GetState() != FlowState::Idle || !game::MainSceneController::baseView) {
    job_.WaitFor([&flow] { return flow.GetState() == FlowState::Idle; }, kHomeSeconds);
  }
  if (flow.GetState() != FlowState::Idle || !game::MainSceneController::baseView) flow.ReturnHome();
  return job_.WaitUntilHome();
}

// A second call does nothing, since staged_ is cleared first.
void MainJob::TourBoard::End() {
  if (!staged_) return;
  staged_ = false;
  if (ServerSetup* server = job_.serverSetup()) {
    // The exchange empties the kept state as it is handed over, so it goes back once only.
    if (stateBefore_) server->ReplaceBoardState(*std::exchange(stateBefore_, std::nullopt));
    if (std::exchange(actionsSaved_, false)) server->RestoreBoardActions();
    LeaveOpenClan(*server, userId_);
  }
  game::PlayerStateModel& model = game::PlayerStateModel::Instance();
  model.pendingIds = garrisonBefore_;
  model.commitEntryId = commitBefore_;
  // A key that was there before the tour stays; one that came during it is removed, so the hint
  // can show again.
  if (!hintKnown_) engine::PlayerPrefs::DeleteKey(game::EntryBoardWindow::kBattleHintKey);
  // Comes before the file is put back, so the path ends with the bytes read in Stage whatever
  // Uninstall does to it.
  game::DemoBoardModel::Uninstall();
  if (bundleWritten_) {
    const std::string path = game::DemoBoardModel::BundlePath();
    if (bundleBefore_) {
      engine::FileIO::WriteAllBytes(path, *bundleBefore_);
    } else {
      std::error_code ignored;
      // The overload with an error code does not throw, so a failed removal does not stop the rest
      // of the cleanup.
      std::filesystem::remove(path, ignored);
    }
    bundleWritten_ = false;
  }
  job_.FramedRealtime(false);
  // The client asks as it does: the board's state (idle again) and the
  // army, which the battle spent and the server still counts whole.
  game::ServerApi::RequestBoardState();
  // Both requests follow the restore above, so the server answers from the state it had before the
  // tour.
  game::PlayerDataLoader::Instance().RequestUnitCounts();
}

}  // namespace app
