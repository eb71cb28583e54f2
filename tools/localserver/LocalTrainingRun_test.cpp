// Training end to end: the client boots through the real transport against
// the local server in this process, on the packed demo content, and the
// player's touches go through the engine's input driver: the production
// building of the demo base selected on the ground, the production window
// opened from the action bar, five taps on a troop cell, the one queue sync
// that follows, the queue running on the game clock into the army, the
// queue finished for premium, and a second login that shows what the
// server kept. The client's and the server's clocks are one injected clock,
// moved with the frames.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/ProductionQueue.h"
#include "game/core/BuildConfig.h"
#include "game/core/GameClock.h"
#include "game/core/ScreenResolution.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/BootTestFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/training/UnitUpgradeWindow.h"
#include "game/models/UnitLevelIndex.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

// The demo base's production building (type 2) and the troop its fifth
// cell offers: the scout, 25 of resource 1 and 20 s a unit.
constexpr int32_t kProducerId = 2;
constexpr int32_t kScout = 5;
constexpr int32_t kScoutCell = 4;
constexpr int32_t kScoutCost = 25;
constexpr int32_t kScoutSeconds = 20;
// The unit of lane 1 whose second level the demo prices (200 of resource 1, 60 s).
constexpr game::TroopType kPricedLaneUnit{17};

class TrainingRun : public LocalRunPart {
 protected:
  void FinishRun() override {
    game::UnitProductionWindow::IsReady = true;
  }

  static game::ProductionBuilding* Producer() {
    return dynamic_cast<game::ProductionBuilding*>(game::BaseView::Instance().FindBuildingById(kProducerId));
  }
  static game::UnitProductionWindow* Window() {
    game::UnitProductionWindow* w = game::WindowManager::Instance().Get<game::UnitProductionWindow>();
    return w != nullptr && w->IsOpen() ? w : nullptr;
  }
  static int32_t Scouts() { return game::UnitStatsModel::Instance().GetUnitCount(game::TroopTypeOf(kScout)); }
  static int32_t Queued() { return Producer() != nullptr ? Producer()->GetQueuedUnitCount() : -1; }
  size_t Syncs() { return local_->core().CommandsOf(150001).size(); }

  // The boot to the home scene with the base laid out and the HUD up.
  ::testing::AssertionResult LogIn() {
    const size_t loads = local_->core().CommandsOf(150002).size();
    const engine::Ref<game::BootSequence> boot = &BootNewSession();
    const bool home = StepUntil([&] {
      return local_->core().CommandsOf(150002).size() > loads && Producer() != nullptr && game::MainHudWindow::GetOpen() != nullptr && game::SceneRefs::sceneController &&
             !game::SceneRefs::sceneController->setupPending &&
             game::PlayerDataLoader::Instance().GetPendingMask() == 0 &&
             !game::PopupManager::Instance().IsWaitIndicatorShown();
    }, 8000, kFrame);
    if (!home) {
      return ::testing::AssertionFailure()
             << "the home scene did not come up: producer " << (Producer() != nullptr) << " buildings "
             << game::BaseView::Instance().GetBuildings().size() << " hud " << (game::MainHudWindow::GetOpen() != nullptr)
             << " scene " << static_cast<bool>(game::SceneRefs::sceneController) << " pending "
             << game::PlayerDataLoader::Instance().GetPendingMask() << " boot step " << (boot ? boot->step : -1);
    }
    return ::testing::AssertionSuccess();
  }
};

using TrainingRunTest = LocalRunFixture<TrainingRun>;

TEST_F(TrainingRunTest, UnitsTrainedByTouchReachTheArmyAndTheServerKeepsThemAcrossALogin) {
  ASSERT_TRUE(LogIn());
  game::ProductionBuilding* producer = Producer();
  ASSERT_NE(producer, nullptr);

  // The building selected by a touch on the ground, then the bar's production action.
  ASSERT_NE(TouchBuildingAction(producer, game::MainMenuPanel::kActionProduction), nullptr)
      << OpenWindows() << "; the touch went to " << lastPressed_;
  ASSERT_TRUE(StepUntil([] { return Window() != nullptr; }, 200));
  game::UnitProductionWindow* w = Window();
  ASSERT_EQ(w->building.Get(), producer);

  // Five taps within half a second: paid and queued at once, sent once.
  const game::ResourceBundle& wallet = game::MainSceneController::GetWallet();
  const int32_t before = wallet.GetResource1();
  const int32_t scouts = Scouts();
  const size_t syncs = Syncs();
  for (int tap = 0; tap < 5; ++tap) TouchElement(w->troopCells[kScoutCell].trainButton.Get());
  EXPECT_EQ(wallet.GetResource1(), before - 5 * kScoutCost);
  EXPECT_EQ(Queued(), 5);
  EXPECT_EQ(w->queueCells[0].countLabel->GetText(), "5");
  StepFor(0.9f, 0.1f);
  EXPECT_EQ(Syncs(), syncs) << "not within the second after the last tap";
  ASSERT_TRUE(StepUntil([&] { return Syncs() > syncs; }, 400, 0.1f));
  const std::string sent = game::JsonCodec::Serialize(local_->core().CommandsOf(150001).back().params);
  EXPECT_NE(sent.find("\"building_id\":2,\"extra_value\":0,"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\"unit_counts\":{\"5\":\"5\"}"), std::string::npos) << sent;
  StepFor(1.0f);
  EXPECT_EQ(Syncs(), syncs + 1) << "exactly one";
  EXPECT_EQ(local_->wallet()[0], before - 5 * kScoutCost) << "the server charged the same";
  EXPECT_EQ(wallet.GetResource1(), before - 5 * kScoutCost);

  // The head timer counts down on the game clock; each unit done joins the army.
  const std::string headAt = w->headTimeLabel->GetText();
  StepFor(5.0f);
  EXPECT_NE(w->headTimeLabel->GetText(), headAt);
  // The army label counts the queued units with the army: a unit that
  // moves from the queue into the army leaves it as it is.
  const std::string armyAt = w->armyLabel->GetText();
  const int32_t armySize = game::UnitStatsModel::Instance().GetArmySize();
  ASSERT_TRUE(StepUntil([&] { return Scouts() == scouts + 2; }, 2000, 0.25f));
  EXPECT_EQ(Queued(), 3);
  EXPECT_EQ(game::UnitStatsModel::Instance().GetArmySize(), armySize + 2);
  StepFor(0.5f, 0.04f);  // the window's full redraw comes every 12th frame
  EXPECT_EQ(w->armyLabel->GetText(), armyAt);
  EXPECT_EQ(w->queueCells[0].countLabel->GetText(), "3");

  // Finish now: 150004 and the premium.
  const int32_t premium = wallet.GetPremium();
  const size_t finishes = local_->core().CommandsOf(150004).size();
  TouchElement(w->finishNowButton.Get());
  EXPECT_EQ(Queued(), 0);
  EXPECT_EQ(Scouts(), scouts + 5);
  EXPECT_LT(wallet.GetPremium(), premium);
  ASSERT_TRUE(StepUntil([&] { return local_->core().CommandsOf(150004).size() > finishes; }, 400, 0.1f));
  StepFor(1.0f);
  EXPECT_EQ(wallet.GetPremium(), local_->wallet()[3]);

  // Two more, sent; then the client goes away while the server's clock runs on.
  for (int tap = 0; tap < 2; ++tap) TouchElement(w->troopCells[kScoutCell].trainButton.Get());
  ASSERT_TRUE(StepUntil([&] { return local_->training().QueueOf(kProducerId).items.size() == 1; }, 400, 0.1f));
  StepFor(1.0f);
  w->OnCloseClicked(game::UiEvent(game::UiEventKind::Click, nullptr));
  StepFor(0.5f);
  nowMs_ += int64_t{kScoutSeconds + 5} * 1000;

  // The second login shows the server's army, its queue advanced by its
  // clock, and its wallet.
  RestartClient();
  ASSERT_TRUE(LogIn());
  EXPECT_EQ(Scouts(), scouts + 6);
  ASSERT_EQ(Queued(), 1);
  const game::ProductionQueue& queue = game::PlayerDataLoader::Instance().GetProductionQueue(*Producer());
  EXPECT_NEAR(static_cast<double>(queue.startTimeMs / 1000),
              static_cast<double>(local_->training().QueueOf(kProducerId).startSeconds), 1.0);
  const Wallet server = local_->wallet();
  EXPECT_EQ(wallet.GetResource1(), server[0]);
  EXPECT_EQ(wallet.GetPremium(), server[3]);
}

// The demo base's unit upgrade building (type 5, lane 1) selected by a
// touch, the upgrade window opened from the bar's action, the lane's open
// unit chosen by its row and a level started by a touch: the server charges
// the table's cost and runs the lane on its clock too, and once its time
// has run out the client's report raises the level the server keeps.
TEST_F(TrainingRunTest, AnUpgradeLaneStartedByTouchRunsOutOnTheServersClock) {
  constexpr int32_t kLabId = 13;
  ASSERT_TRUE(LogIn());
  game::Building* lab = game::BaseView::Instance().FindBuildingById(kLabId);
  ASSERT_NE(lab, nullptr);
  ASSERT_NE(TouchBuildingAction(lab, game::MainMenuPanel::kActionUnitUpgrade), nullptr)
      << OpenWindows() << "; the touch went to " << lastPressed_;
  game::UnitUpgradeWindow* w = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    w = game::WindowManager::Instance().Get<game::UnitUpgradeWindow>();
    return w != nullptr && w->IsOpen();
  }, 200));
  // The lane's unit whose levels the demo prices, chosen by its row.
  for (size_t row = 0; row < w->rowButtons.size(); ++row) {
    if (w->upgradeButtonPanel->IsVisible() && w->selectedUnitType == kPricedLaneUnit) break;
    TouchElement(w->rowButtons[row].Get());
  }
  ASSERT_TRUE(w->upgradeButtonPanel->IsVisible()) << "no unit of lane 1 is open";
  ASSERT_EQ(w->selectedUnitType, kPricedLaneUnit);
  const int32_t unit = game::TroopIndex(w->selectedUnitType);
  ASSERT_EQ(game::UnitStatsModel::GetLaneOfType(game::TroopTypeOf(unit)), 1);
  const int32_t level = local_->unitLevels().level(unit);
  const int64_t held = local_->wallet()[0];
  TouchElement(w->upgradeButton.Get());
  ASSERT_TRUE(StepUntil([&] { return local_->unitLevels().lane(1).unitType == unit; }, 400, 0.1f))
      << "no 160002 started the lane: " << local_->core().CommandsOf(160002).size();
  EXPECT_EQ(game::UnitLevelIndex::Instance().LaneUnit[0], game::TroopTypeOf(unit));
  // The demo's second level of the lane's open unit costs 200 of resource 1.
  EXPECT_EQ(local_->wallet()[0], held - 200);
  EXPECT_EQ(game::MainSceneController::GetWallet().GetResource1(), held - 200);
  // The level's time passes on both clocks; the building's lane step reports it.
  StepFor(61.0f);
  // The report goes out with a later batch: a loaded machine may take more
  // frames for it than a quiet one (CI's load missed half a minute once), so
  // the frames run until the server took it or a minute and a half has gone.
  const auto raised = [&] { return local_->unitLevels().level(unit) == level + 1; };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!StepUntil(raised, 400, 0.1f) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(raised()) << "lane commands the server took: " << local_->core().CommandsOf(160002).size();
  EXPECT_EQ(local_->unitLevels().lane(1).unitType, 0);
  EXPECT_EQ(game::UnitLevelIndex::Instance().GetLevel(game::TroopTypeOf(unit)), level + 1);
}

}  // namespace
}  // namespace localserver
