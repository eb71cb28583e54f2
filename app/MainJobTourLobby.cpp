#include "app/MainJobTourLobby.h"

#include "app/ElementShown.h"
#include "app/JobSummary.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerProfile.h"
#include "game/core/BuildConfig.h"
#include "game/core/EnumCode.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneObjects.h"
#include "game/screens/battle_result/LobbyResultWindow.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"
#include "app/ServerSetup.h"

namespace app {
namespace {

using game::FlowState;
using game::GameFlowController;

constexpr double kSettleSeconds = 0.2;
constexpr double kReplySeconds = 10.0;
constexpr double kLockSeconds = 3.0;
// The longest the set-up takes to the deployment, and the battle to its
// own end before the player ends it by the battle screen's button.
constexpr double kSetupSeconds = 30.0;
constexpr double kBattleSeconds = 30.0;
// The add buttons take a tap only so often.
constexpr double kAddWaitSeconds = static_cast<double>(game::BattleHubWindow::kAddClickInterval) + 0.1;
// Where the lobby's troops are put down: cells before the stage's gate,
// each tapped once per troop row.
constexpr std::array<std::pair<float, float>, 3> kDropCells = {{{20.5f, 21.5f}, {22.5f, 21.5f}, {24.5f, 21.5f}}};

bool Shown(const game::Element2D* element) { return ElementShown(element); }

bool Touchable(const game::Button2D* button) {
  return Shown(button) && button->IsEnabled() && game::VeskerUI::IsTouchEnabled();
}

game::BattleHubWindow* OpenHub() {
  game::BattleHubWindow* hub = game::WindowManager::Instance().Get<game::BattleHubWindow>();
  return hub != nullptr && hub->IsOpen() ? hub : nullptr;
}

FlowState State() { return GameFlowController::Instance().GetState(); }

std::string StateText() { return "state " + std::to_string(game::Code(State())); }

}  // namespace

bool MainJob::TourLobby::PlayToResult(std::string& why) {
  ServerSetup* server = job_.serverSetup();
  // The lobby's state kept on the server, put back at the end.
  if (server == nullptr || !server->SaveLobby()) {
    why = "the local server's player runs no lobby";
    return false;
  }
  if (!game::BuildConfig::LobbySwitch) {
    why = "the build's lobby switch is off, so the battle hub offers no lobby tile";
    return false;
  }
  if (!game::FeatureLobbyModel::IsUnlocked()) {
    why = "the lobby opens at main building level " + std::to_string(game::FeatureLobbyModel::MinLevel) +
          " after the tutorial, and the player's main building stands at level " +
          std::to_string(game::PlayerProfile::Instance().GetValue(1)) +
          (game::TutorialManager::Instance().IsDone() ? "" : " with the tutorial not done");
    return false;
  }
  // The battle's units spawn from the battle bundle (a job without a battle
  // step has not installed it yet).
  if (!job_.InstallBattleBundle()) {
    why = "the battle bundle could not be installed";
    return false;
  }
  lobbySaved_ = true;
  battleEndedBefore_ = game::FeatureLobbyModel::Instance().battleEnded;
  // What the battle's flow opens is the lobby battle's.
  job_.FlowStep("the lobby battle");
  return OpenLobby(why) && PickLineup(why) && Fight(why);
}

bool MainJob::TourLobby::OpenLobby(std::string& why) {
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  job_.WaitFor([&hud] { return (hud = game::MainHudWindow::GetOpen()) != nullptr && Touchable(hud->campaignButton.Get()); },
               kLockSeconds);
  if (hud == nullptr || !hud->campaignButton || !job_.TouchElement(hud->campaignButton->gameObject())) {
    why = "the HUD's Campaign button could not be touched";
    return false;
  }
  // The schedule's reply shows the tile open; the opening locks the tiles a
  // moment.
  const bool tile = job_.WaitFor(
      [] {
        game::BattleHubWindow* hub = OpenHub();
        return hub != nullptr && Touchable(hub->lobbyTileButton.Get()) &&
               hub->lobbyTileButton->GetData<int32_t>(game::BattleHubWindow::kTagKey) ==
                   game::BattleHubWindow::kLobbyWindowTag;
      },
      kReplySeconds);
  game::BattleHubWindow* hub = OpenHub();
  if (!tile || hub == nullptr) {
    if (hub == nullptr) {
      why = "the HUD's Campaign button opened no battle hub";
      return false;
    }
    // What stood in the way, for the line.
    const game::Button2D* button = hub->lobbyTileButton.Get();
    const auto yesNo = [](bool on) { return on ? "yes" : "no"; };
    why = std::string("the battle hub's lobby tile did not show the lobby open (shown ") + yesNo(Shown(button)) +
          ", enabled " + yesNo(button != nullptr && button->IsEnabled()) + ", touch " +
          yesNo(game::VeskerUI::IsTouchEnabled()) + ", lobby tag " +
          yesNo(button != nullptr &&
                button->GetData<int32_t>(game::BattleHubWindow::kTagKey) == game::BattleHubWindow::kLobbyWindowTag) +
          ")";
    return false;
  }
  // The schedule's reply that opened the tile carries the lobby's end.
  job_.summary_.Progress("lobby expiry: the schedule's reply runs the lobby's expiry countdown, " +
                         std::to_string(hub->expiryCountdownSeconds) + " s left");
  job_.TouchElement(hub->lobbyTileButton->gameObject());
  job_.AwaitReplies();
  if ((hub = OpenHub()) == nullptr || !Shown(hub->lobbyStagePage.Get())) {
    why = "the lobby tile did not show the lobby's stage page";
    return false;
  }
  // The first visit shows the lobby's explanation over the stage list.
  if (Shown(hub->lobbyExtraElement.Get()) && hub->lobbyButtonB) {
    job_.TouchElement(hub->lobbyButtonB->gameObject());
    job_.WaitFor([] { return false; }, kSettleSeconds);
  }
  return true;
}

bool MainJob::TourLobby::PickLineup(std::string& why) {
  game::BattleHubWindow* hub = OpenHub();
  game::FeatureLobbyModel& model = game::FeatureLobbyModel::Instance();
  // A line-up confirmed before fights as it stands.
  if (hub != nullptr && Touchable(hub->lobbyFightButton.Get())) {
    troops_ = static_cast<int32_t>(model.troopList.size());
    commanders_ = static_cast<int32_t>(model.commanderList.size());
    return true;
  }
  game::Button2D* entry = hub != nullptr ? hub->lobbyEntryButton.Get() : nullptr;
  if (entry == nullptr || !job_.WaitFor([entry] { return Touchable(entry); }, kLockSeconds) ||
      !job_.TouchElement(entry->gameObject()) || !Shown(hub->lobbyLineupPage.Get())) {
    why = "the stage page's Line-up button did not show the line-up page";
    return false;
  }
  // Troops on the page's troop tab, then commanders on its commander tab:
  // the first free candidates, up to the size the line-up asks.
  struct Kind {
    game::Button2D* tab;
    const std::vector<engine::Ref<game::Element2D>>* rows;
    size_t (*picked)();
    int32_t wanted;
  };
  const Kind kinds[] = {
      {hub->lineupTabButton4.Get(), &hub->troopCandidateRows,
       [] { return game::FeatureLobbyModel::Instance().troopList.size(); }, model.troopPickLimit},
      {hub->lineupTabButton3.Get(), &hub->commanderCandidateRows,
       [] { return game::FeatureLobbyModel::Instance().commanderList.size(); }, model.commanderPickLimit},
  };
  for (const Kind& kind : kinds) {
    if (kind.picked() >= static_cast<size_t>(kind.wanted)) continue;
    if (Touchable(kind.tab)) {
      job_.TouchElement(kind.tab->gameObject());
      job_.WaitFor([] { return false; }, kSettleSeconds);
    }
    for (const engine::Ref<game::Element2D>& row : *kind.rows) {
      if (kind.picked() >= static_cast<size_t>(kind.wanted)) break;
      game::Button2D* add =
          row && Shown(row.Get()) ? row->GetChildComponent<game::Button2D>(game::BattleHubWindow::kRowAdd) : nullptr;
      if (!Touchable(add)) continue;
      job_.WaitFor([] { return false; }, kAddWaitSeconds);
      job_.TouchElement(add->gameObject());
      job_.AwaitReplies();
    }
    if (kind.picked() < static_cast<size_t>(kind.wanted)) {
      why = "the line-up page's candidates filled " + std::to_string(kind.picked()) + " of the " +
            std::to_string(kind.wanted) + " places its line-up asks";
      return false;
    }
  }
  troops_ = static_cast<int32_t>(model.troopList.size());
  commanders_ = static_cast<int32_t>(model.commanderList.size());
  game::Button2D* confirm = hub->lineupConfirmButton.Get();
  if (!Touchable(confirm) || !job_.TouchElement(confirm->gameObject())) {
    why = "the line-up page's Confirm button did not take the full line-up";
    return false;
  }
  job_.AwaitReplies();
  if ((hub = OpenHub()) == nullptr || !Touchable(hub->lobbyFightButton.Get())) {
    why = "the confirmed line-up left the stage page's Fight button off";
    return false;
  }
  return true;
}

bool MainJob::TourLobby::Fight(std::string& why) {
  game::BattleHubWindow* hub = OpenHub();
  GameFlowController& flow = GameFlowController::Instance();
  // The stage list chose the first open stage as it was drawn.
  stage_ = game::FeatureLobbyModel::Instance().SelectedStage;
  if (hub == nullptr || !job_.TouchElement(hub->lobbyFightButton->gameObject())) {
    why = "the stage page's Fight button could not be touched";
    return false;
  }
  if (!job_.WaitFor([] { return State() == FlowState::Deployment; }, kSetupSeconds) ||
      flow.GetMode() != game::GameMode::Lobby) {
    why = "the Fight button did not bring a lobby battle to its deployment (the flow stands in " +
          StateText() + ")";
    return false;
  }
  // Each troop row of the battle screen armed by its tap, its troops put
  // down on the cells before the gate.
  game::HomeHubWindow* screen = game::HomeHubWindow::GetOpen();
  engine::Camera* camera = game::SceneObjects::mainCamera.Get();
  if (screen == nullptr || camera == nullptr) {
    why = "the lobby battle shows no battle screen";
    return false;
  }
  // The units tab opens the panel of the troop rows (it slides in).
  if (!screen->unitsTabCurrent && screen->unitsTabButton) {
    job_.TouchElement(screen->unitsTabButton->gameObject());
    job_.WaitFor(
        [] {
          const game::HomeHubWindow* h = game::HomeHubWindow::GetOpen();
          return h == nullptr || (h->unitsTabCurrent && !h->deployPanelAnimating);
        },
        kLockSeconds);
  }
  std::vector<engine::Ref<game::Element2D>> rows;
  for (const auto& [key, row] : screen->unitButtonsByType) rows.push_back(row);
  for (const engine::Ref<game::Element2D>& row : rows) {
    if (!row || !job_.TouchElement(row->gameObject())) continue;
    for (const auto& [x, z] : kDropCells) {
      engine::Vector3 world(x, 0.0f, z);
      if (const engine::GameObject* root = game::SceneObjects::objectRoot.Get()) {
        world = root->transform()->TransformPoint(world);
      }
      job_.TapWorld(world);
    }
  }
  for (const auto& [type, count] : flow.GetDeployBookkeeping().deployedByType) deployed_ += count;
  if (!job_.WaitFor([] { return State() != FlowState::Deployment; }, kSettleSeconds * 5) ||
      State() != FlowState::LobbyBattle) {
    why = "the troops put down did not start the lobby battle (" + std::to_string(deployed_) +
          " put down; the flow stands in " + StateText() + ")";
    return false;
  }
  // The battle runs to its end, or the player ends it once its time is up.
  bool endedByButton = false;
  if (!job_.WaitFor([] { return State() != FlowState::LobbyBattle; }, kBattleSeconds)) {
    screen = game::HomeHubWindow::GetOpen();
    if (screen != nullptr && Touchable(screen->endBattleButton.Get())) {
      endedByButton = job_.TouchElement(screen->endBattleButton->gameObject());
    }
  }
  // The result waits out a delay on the game's clock after the report's
  // reply: the clock runs on with the frames (a fast machine's frames pass
  // the wait's length before the delay does).
  const auto resultShown = [] {
    const game::LobbyResultWindow* w = game::WindowManager::Instance().Get<game::LobbyResultWindow>();
    return w != nullptr && w->IsOpen() && game::VeskerUI::IsTouchEnabled();
  };
  job_.PassGameTime(resultShown, kReplySeconds * 3);
  const bool opened = resultShown();
  const bool won = flow.GetLobbyBoard().lobbyOutcome == 1;
  played_ = "stage " + std::to_string(stage_) + ", " + std::to_string(troops_) + " troops and " +
            std::to_string(commanders_) + " commander" + (commanders_ == 1 ? "" : "s") + " in the line-up, " +
            std::to_string(deployed_) + " put down, " + (endedByButton ? "ended by the battle screen's end button, " : "") +
            (won ? "won" : "lost");
  if (!opened) {
    const game::LobbyResultWindow* w = game::WindowManager::Instance().Get<game::LobbyResultWindow>();
    why = "the lobby battle (" + played_ + ") opened no result window (the flow stands in " + StateText() +
          (w == nullptr ? "; no window" : w->IsOpen() ? "; the window takes no touch" : "; the window is closed") + ")";
    return false;
  }
  return true;
}

std::string MainJob::TourLobby::LeaveLobby() {
  // The battle's way home took the hub with the battle's scene: the HUD's
  // Campaign button makes it again, and after a lobby battle it opens on the
  // lobby, as the game goes back there.
  game::BattleHubWindow* hub = game::WindowManager::Instance().Get<game::BattleHubWindow>();
  if (hub == nullptr || hub->state() == game::Screen2DHandler::kReleased || !hub->IsOpen()) {
    game::MainHudWindow* hud = nullptr;
    job_.WaitFor([&hud] { return (hud = game::MainHudWindow::GetOpen()) != nullptr && Touchable(hud->campaignButton.Get()); },
                 kLockSeconds);
    if (hud == nullptr || !hud->campaignButton || !job_.TouchElement(hud->campaignButton->gameObject())) return {};
    job_.WaitFor([] { return OpenHub() != nullptr; }, kReplySeconds);
  }
  job_.AwaitReplies();
  if ((hub = OpenHub()) == nullptr) return {};
  engine::Ref<game::BattleHubWindow> held(hub);
  const bool onLobby = Shown(hub->lobbyStagePage.Get()) || Shown(hub->lobbyLineupPage.Get());
  game::Button2D* close = nullptr;
  for (game::Button2D* button : {hub->lobbyCloseButton.Get(), hub->lineupCloseButton.Get()}) {
    if (close == nullptr && Touchable(button)) close = button;
  }
  if (close == nullptr) {
    job_.WaitFor(game::VeskerUI::IsTouchEnabled, kLockSeconds);
    for (game::Button2D* button : hub->gameObject()->GetComponentsInChildren<game::Button2D>()) {
      if (close == nullptr && button->gameObject()->name() == "Close" && Touchable(button)) close = button;
    }
  }
  const std::string name = close != nullptr ? close->gameObject()->name() : std::string();
  if (close != nullptr && job_.TouchElement(close->gameObject())) {
    job_.WaitFor([&held] { return !held || !held->IsOpen(); }, kLockSeconds);
  }
  const std::string opened = std::string(" (the HUD's Campaign button opened the battle hub") +
                             (onLobby ? " on the lobby again" : "") + ", ";
  if (held && held->IsOpen()) {
    held->CloseWindow();
    return opened + "closed by code)";
  }
  return opened + "left by its " + name + " button)";
}

void MainJob::TourLobby::End() {
  if (!lobbySaved_) return;
  lobbySaved_ = false;
  if (ServerSetup* server = job_.serverSetup(); server != nullptr && server->RestoreLobby()) {
    // As the hub's lobby tile asks for it.
    game::ServerApi::RequestLobbyState(1);
    job_.AwaitReplies();
  }
  game::FeatureLobbyModel::Instance().battleEnded = battleEndedBefore_;
}

}  // namespace app
