#pragma once
// A campaign battle ready for deployment by touch: one troop type with its
// prefab in a bundle, a 50 x 50 map, the battle scene ready and the command
// log recording, twenty units of the type in the army, and the touch rig
// over the middle of the map.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/models/UnitModelsFixture_test.h"

#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/SceneFlags.h"

namespace game {

class DeployTouchRig : public DataTest, protected UnitModelsPart, protected BattleInputRigPart {
 protected:
  static constexpr int32_t kUnitType = 5;

  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    StartUnitModels();
    StartRig(*this);
    ResetBattleState();
    WriteUnitTables({Troop(kUnitType, {{5, "Scout"}, {7, "1"}, {18, "100"}, {30, "1"}})});
    testing::WriteUnitPrefabBundle("prefabs/deploy_unit", "DeployUnit", {"Scout"});
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(50, 50));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(100, 100, uint8_t{10}));

    // The campaign battle in its battle state.
    SceneFlags::baseView = false;
    GameFlowController& flow = GameFlowController::Instance();
    flow.SetModeForTesting(GameMode::Campaign);
    flow.SetStateForTesting(FlowState::CampaignBattle);
    flow.SceneForTesting().battleSceneReady = true;
    TutorialManager::Instance();  // made first: its first making clears the unit counts
    UnitStatsModel::Instance().AddCount(TroopTypeOf(kUnitType), 20);
    UnitStatsModel::Instance().RecalcArmySize();
    BattleCommandLog::Instance().StartRecording();
  }
  void TearDown() override {
    ResetBattleState();
    StopRig();
    StopUnitModels();
    DataTest::TearDown();
    ClientSession::Restart();
  }
  void WriteUnitTables(const TableGrid& troops, const TableGrid& levels = {}) { WriteTables(UnitTables(troops, levels)); }
  // The rig over the middle of the map, a frame later.
  void CentreView() {
    rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});
    Step(kFrame);
  }
  // The deployments the command log recorded.
  static std::vector<CommandRecord> Deploys() {
    std::vector<CommandRecord> out;
    const auto& records = BattleCommandLog::Instance().Records;
    if (!records) return out;
    for (const CommandRecord& r : *records) {
      if (r.size() > 4 && r[1] == static_cast<int64_t>(CommandCode::Deploy)) out.push_back(r);
    }
    return out;
  }
  void Tap(const engine::Vector2& p) {
    Down(p);
    Up();
  }
};

}  // namespace game
