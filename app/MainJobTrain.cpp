// The training step: the base's production building tapped on the ground,
// its action bar's production button, then taps on two troop types' cells
// in the production window; the queue sync that follows, the queue running
// on the game clock until a unit joins the army, the rest finished for
// premium, and the army's and wallet's counts checked against the server's.
// Every touch goes through the input driver.
#include <string>
#include <utility>
#include <vector>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "game/ui/windows/PopupManager.h"
#include "game/base/BaseView.h"
#include "game/base/ProductionBuilding.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/WindowManager.h"
#include "app/ServerSetup.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// Taps on the finish button before the step gives up, and how long one
// tap's answer on the client may take.
constexpr int kFinishTries = 4;
constexpr double kTapAnswerSeconds = 3.0;
// Taps on the first and the second troop type.
constexpr int kFirstTaps = 3;
constexpr int kSecondTaps = 2;

game::UnitProductionWindow* OpenWindow() {
  game::UnitProductionWindow* w = game::WindowManager::Instance().Get<game::UnitProductionWindow>();
  return w != nullptr && w->IsOpen() ? w : nullptr;
}

int32_t Count(int32_t type) { return game::UnitStatsModel::Instance().GetUnitCount(game::TroopTypeOf(type)); }

}  // namespace

game::ProductionBuilding* MainJob::FirstProducer() {
  for (const auto& building : game::BaseView::Instance().GetBuildings()) {
    if (auto* producer = dynamic_cast<game::ProductionBuilding*>(building.Get())) return producer;
  }
  return nullptr;
}

game::MainMenuPanel* MainJob::SelectByTouch(game::Building* building) {
  if (building == nullptr) return nullptr;
  const engine::Ref<game::Building> held(building);
  bool tapped = false;
  game::MainMenuPanel* bar = nullptr;
  const auto selected = [&] {
    bar = game::WindowManager::Instance().Get<game::MainMenuPanel>();
    return held && bar != nullptr && bar->IsOpen() && bar->selected.Get() == held.Get();
  };
  // A tap that selected nothing (its finger taken back) is tapped again,
  // as a player does.
  const bool shown =
      TouchAgainUnanswered("the tap on " + building->gameObject()->name(),
                           [&] { return held && (tapped = TapWorld(held->transform()->position())); }, selected) ||
      (tapped && WaitFor(selected, kReplySeconds));
  return shown ? bar : nullptr;
}

engine::GameObject* MainJob::ActionButton(const game::MainMenuPanel& bar, int32_t code) {
  for (int32_t i = 0; i < bar.buttonCount; ++i) {
    const auto slot = static_cast<size_t>(i);
    if (bar.actionCodes[slot] == code && bar.slots[slot] && bar.slots[slot]->button) {
      return bar.slots[slot]->button->gameObject();
    }
  }
  return nullptr;
}

bool MainJob::PlayTrain() {
  if (!options_.train) return true;
  FlowStep("the training step");
  if (!GoHome("train")) return false;
  DismissStandingBox();
  const bool trained = TrainByTouch();
  FramedRealtime(false);
  return trained;
}

bool MainJob::TrainByTouch() {
  game::ProductionBuilding* producer = FirstProducer();
  if (producer == nullptr) return summary_.Fail("train", "the base has no production building");
  if (game::SceneObjects::mainCamera.Get() == nullptr) return summary_.Fail("train", "the base has no camera");
  game::MainMenuPanel* bar = SelectByTouch(producer);
  if (bar == nullptr) return summary_.Fail("train", "a tap on the production building did not open its action bar");
  engine::GameObject* action = ActionButton(*bar, game::MainMenuPanel::kActionProduction);
  if (action == nullptr) return summary_.Fail("train", "the action bar offers no production button");
  // A notice that opens between the finger's down and up takes the click:
  // the player touches the button again while the bar still stands.
  constexpr int kMostTouches = 3;
  const engine::Ref<engine::GameObject> button(action);
  bool opened = false;
  for (int touch = 0; touch < kMostTouches && !opened && button && button->activeInHierarchy(); ++touch) {
    if (touch > 0) summary_.Progress("the production button opened no window: touched again");
    TouchElement(button.Get());
    opened = WaitFor([] { return OpenWindow() != nullptr; }, touch + 1 < kMostTouches ? kSettleSeconds : kReplySeconds);
  }
  if (!opened) return summary_.Fail("train", "the production button did not open the production window");
  game::UnitProductionWindow* window = OpenWindow();
  WaitFor([] { return false; }, kSettleSeconds);

  // The first two cells whose taps queue a unit.
  const game::ResourceBundle walletBefore = game::MainSceneController::GetWallet();
  const size_t syncsBefore = ServerCount(150001);
  std::vector<std::pair<int32_t, int>> trained;  // type, units queued
  for (size_t cell = 0; cell < window->troopCells.size() && trained.size() < 2; ++cell) {
    const auto troop = game::UnitProductionWindow::TroopForCell(producer->GetTypeId(), static_cast<int32_t>(cell));
    game::Button2D* button = window->troopCells[cell].trainButton.Get();
    if (!troop || button == nullptr || !button->gameObject()->activeInHierarchy()) continue;
    // A locked troop's cell only names what unlocks it.
    const engine::Ref<game::Element2D>& lock = window->troopCells[cell].lockOverlay;
    if (lock && lock->gameObject()->activeInHierarchy()) continue;
    const int taps = trained.empty() ? kFirstTaps : kSecondTaps;
    int queued = 0;
    for (int tap = 0; tap < taps; ++tap) {
      const int32_t before = producer->GetQueuedUnitCount();
      TouchElement(button->gameObject());
      if (producer->GetQueuedUnitCount() > before) ++queued;
    }
    if (queued > 0) trained.emplace_back(TroopIndex(troop->id), queued);
  }
  if (trained.size() < 2) return summary_.Fail("train", "fewer than two troop types could be queued by touch");
  std::vector<int32_t> armyBefore;
  for (const auto& [type, n] : trained) armyBefore.push_back(Count(type));
  const game::ResourceBundle& wallet = game::MainSceneController::GetWallet();
  // The window sends the queue once the taps have been quiet a moment on
  // the game clock.
  const auto sent = [&] { return !setup_ || ServerCount(150001) > syncsBefore; };
  PassGameTime(sent, kReplySeconds);
  if (!sent()) return summary_.Fail("train", "the queue was not sent to the server");
  summary_.Ok("train", "queued " + std::to_string(trained[0].second) + " of type " + std::to_string(trained[0].first) +
                           " and " + std::to_string(trained[1].second) + " of type " +
                           std::to_string(trained[1].first) + " by touch, paid " +
                           std::to_string(walletBefore.GetResource1() - wallet.GetResource1()) + " / " +
                           std::to_string(walletBefore.GetResource2() - wallet.GetResource2()) +
                           "; the queue sent in " + std::to_string(ServerCount(150001) - syncsBefore) + " sync");

  // The player waits: the queue runs on the game clock until its head joins the army.
  const double waited = PassGameTime(
      [&] {
        for (size_t i = 0; i < trained.size(); ++i) {
          if (Count(trained[i].first) > armyBefore[i]) return true;
        }
        return false;
      },
      kQueueWaitSeconds);
  int32_t joined = 0;
  for (size_t i = 0; i < trained.size(); ++i) joined += Count(trained[i].first) - armyBefore[i];
  if (joined < 1) return summary_.Fail("train", "no queued unit joined the army on the game clock");

  // The rest finished for premium.
  const int32_t premiumBefore = wallet.GetPremium();
  const size_t finishesBefore = ServerCount(150004);
  if (!window->finishNowButton) return summary_.Fail("train", "the production window has no finish button");
  // While a reply is out (a cut batch posted again) the wait indicator holds
  // every touch, and a tap the window does not take (its queue's sync still
  // waiting to go) finishes nothing: the player waits and taps again until
  // the queue empties.
  const auto emptied = [&] { return producer->GetQueuedUnitCount() == 0; };
  int taps = 0;
  for (int tries = 0; tries < kFinishTries && !emptied(); ++tries) {
    WaitFor([] { return !game::PopupManager::Instance().IsWaitIndicatorShown(); }, kReplySeconds);
    if (!TouchElement(window->finishNowButton->gameObject())) continue;
    ++taps;
    if (!WaitFor(emptied, kTapAnswerSeconds) && tries + 1 < kFinishTries) {
      summary_.Progress("the finish button's tap finished nothing (" + std::to_string(producer->GetQueuedUnitCount()) +
                        " still queued): tapped again");
    }
  }
  const bool finished =
      WaitFor([&] { return emptied() && (!setup_ || ServerCount(150004) > finishesBefore); }, kReplySeconds);
  if (!finished) {
    return summary_.Fail("train", "finishing the queue was not answered (" + std::to_string(taps) + " taps on its button; " +
                                      std::to_string(producer->GetQueuedUnitCount()) + " still queued, " +
                                      std::to_string(ServerCount(150004) - finishesBefore) +
                                      " finish commands at the server, premium " + std::to_string(wallet.GetPremium()) +
                                      (game::PopupManager::Instance().IsWaitIndicatorShown() ? ", a reply still out"
                                                                                              : "") +
                                      ")");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  std::string counts;
  for (size_t i = 0; i < trained.size(); ++i) {
    const int32_t now = Count(trained[i].first);
    if (now != armyBefore[i] + trained[i].second) {
      return summary_.Fail("train", "the army holds " + std::to_string(now) + " of type " +
                                        std::to_string(trained[i].first) + ", not " +
                                        std::to_string(armyBefore[i] + trained[i].second));
    }
    if (!counts.empty()) counts += ", ";
    counts += "type " + std::to_string(trained[i].first) + " " + std::to_string(armyBefore[i]) + " -> " +
              std::to_string(now);
  }
  if (setup_) {
    for (const auto& [type, n] : trained) {
      int32_t server = 0;
      for (const auto& [t, c] : setup_->Army()) {
        if (t == type) server = c;
      }
      if (server != Count(type)) {
        return summary_.Fail("train", "the server's army holds " + std::to_string(server) + " of type " +
                                          std::to_string(type) + ", the client's " + std::to_string(Count(type)));
      }
    }
    if (const int64_t premium = setup_->Wallet()[3]; premium != wallet.GetPremium()) {
      return summary_.Fail("train", "the server's premium is " + std::to_string(premium) +
                                        ", the client's " + std::to_string(wallet.GetPremium()));
    }
  }
  summary_.Ok("army", counts + " (" + std::to_string(joined) + " joined after " + Fixed1(waited) +
                          " s of game time, the rest finished for " + std::to_string(premiumBefore - wallet.GetPremium()) +
                          " premium" + (setup_ ? "; the server's army and wallet match" : "") + ")");
  if (window->closeButton) TouchElement(window->closeButton->gameObject());
  WaitFor([] { return OpenWindow() == nullptr; }, kSettleSeconds);
  return true;
}

}  // namespace app
