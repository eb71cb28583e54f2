// The own base holding a wave-defence stage on the demo content: its
// watchtowers come with weapons from their models and shoot the enemies that
// reach their range; an enemy that falls leaves the stage's count once; and
// the stage ends won once no enemy fights and no wave is due, lost once the
// base's buildings and defences are down.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/SourceTree.h"
#include "engine/runtime/Runtime.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/WallGrid.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/BuildingKind.h"
#include "game/flow/FlowBattleHost.h"
#include "game/flow/GameFlowController.h"
#include "game/models/PickupRegistry.h"
#include "game/models/ProgressRecord.h"
#include "game/net/NetworkManager.h"
#include "game/models/BaseLayout.h"
#include "game/models/SceneFlags.h"

namespace game {
namespace {

constexpr int32_t kWatchtower = 15;  // the demo base's tower type
constexpr int32_t kRaider = 200;     // the demo stages' light enemy
constexpr int32_t kEnemyCommander = 2;
constexpr int32_t kTowerId = 1;
// The tower's cell; its footprint of 2 x 2 centres it at (21, 21).
constexpr int32_t kTowerCell = 20;
constexpr float kTowerCentre = 21.0f;

class BattleStateDefenceTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    ResetAll();
    WriteTables(TablePacker::PackFolder(engine::SourceTreePath("content/tables")));
    GameDataRegistry::Instance().PreloadBattleTables();
    ASSERT_TRUE(content_.Load(DemoBattleContent::SourceDirectory()));
    ASSERT_TRUE(content_.RegisterPrefabs());
    GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
    // The units' deaths reach the mode's count through the client's host.
    FlowBattleHost::Install();
    BattleRandom::Seed(7);
    BattleState& state = BattleState::Instance();
    state.phase = BattleState::kFightPhase;
    state.stage = 1;
  }
  void TearDown() override {
    BattleHost::Install(nullptr);
    ResetAll();
    DemoBattleContent::ResetProjectilesForTesting();
    DataTest::TearDown();
    ClientSession::Restart();
  }
  static void ResetAll() {
    ResetBattleState();
    BattleState::Instance().Reset();
    BaseView::Instance().Reset();
    GameDataRegistry::DropLevelTables();
    PickupRegistry::Instance().Reset();
    SceneFlags::visitView = false;
    SceneFlags::ownBaseBattle = false;
  }

  // The own base as the stage lays it out: one watchtower of the level, its
  // kind as its type row gives it.
  static ArmedStructure* LayOutTower(int32_t level) {
    const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(kWatchtower);
    if (type == nullptr) return nullptr;
    auto record = std::make_shared<MapObjectData>();
    record->id = kTowerId;
    record->typeId = kWatchtower;
    record->kind = type->kind;
    record->cell = {kTowerCell, kTowerCell};
    record->footprint = {type->footprint.width, type->footprint.height};
    record->state = Building::kStateIdle;
    record->level = level;
    PlayerDataLoader::Instance().ownPlacements.insert_or_assign(kTowerId, record);
    BaseLayout::Instance().Load(false);
    Building* building = BaseView::Instance().FindBuildingById(kTowerId);
    return building != nullptr ? dynamic_cast<ArmedStructure*>(building->GetBattleEntity()) : nullptr;
  }
  static BattleUnit* Enemy(float x, float z, int32_t type = kRaider) {
    UnitEntry entry;
    entry.Set(TroopTypeOf(type), 1, 1);
    engine::GameObject* object = BattleState::Instance().SpawnEnemyUnit(entry, x, z);
    return object != nullptr ? object->GetComponent<BattleUnit>() : nullptr;
  }
  // Frames of the battle as the main scene runs them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Runtime::Current().Step(1.0f / 30.0f);
      BattleStep::Run();
    }
  }

  DemoBattleContent content_;
};

TEST_F(BattleStateDefenceTest, TheOwnBasesTowerShootsAnEnemyInItsRangeButNotOneFarOff) {
  struct Case {
    int32_t level;
    float offset;  // the enemy's distance from the tower's centre, along x
    bool hurt;
  };
  // Levels 1 and 2 reach 7 and 9 cells; an enemy 20 cells off does not walk
  // into reach within the second watched.
  for (const Case c : {Case{1, 5.0f, true}, Case{2, 8.0f, true}, Case{1, 20.0f, false}, Case{2, 20.0f, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.offset) + " cells off");
    TearDown();
    SetUp();
    ArmedStructure* tower = LayOutTower(c.level);
    ASSERT_NE(tower, nullptr) << "the tower's model brings its weapon";
    EXPECT_TRUE(BaseView::Instance().FindBuildingById(kTowerId)->GetKind() == BuildingKind::Defence);
    BattleUnit* enemy = Enemy(kTowerCentre + c.offset, kTowerCentre);
    ASSERT_NE(enemy, nullptr);
    const Fixed full = enemy->GetMaxHealth();
    Frames(30);
    EXPECT_EQ(enemy->GetHealth() < full, c.hurt) << "health " << enemy->GetHealth().ToFloat();
    EXPECT_EQ(tower->GetTarget() == enemy, c.hurt);
  }
}

TEST_F(BattleStateDefenceTest, AFallenEnemyLeavesTheCountOnceAndAFallenDefenderNotAtAll) {
  BattleState& state = BattleState::Instance();
  BattleUnit* enemy = Enemy(5.0f, 5.0f);
  BattleUnit* defender = Enemy(8.0f, 5.0f);
  BattleUnit* uncounted = Enemy(11.0f, 5.0f);
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(defender, nullptr);
  ASSERT_NE(uncounted, nullptr);
  defender->playerSide = true;
  uncounted->notCounted = true;
  state.enemiesTotal = 3;
  state.enemiesLeft = 3;
  Frames(1);
  const DamageMessage lethal(Fixed::FromRaw(10000 * Fixed::kOneRaw), "", 0, 0);
  enemy->TakeDamage(lethal);
  ASSERT_EQ(enemy->GetState(), CombatEntity::kStateDead);
  EXPECT_EQ(state.enemiesLeft, 2);
  // Killed again: no second count, no second drop draw.
  const int32_t drops = state.dropCounter;
  enemy->ChangeState(CombatEntity::kStateDead);
  EXPECT_EQ(state.enemiesLeft, 2);
  EXPECT_EQ(state.dropCounter, drops);
  defender->TakeDamage(lethal);
  EXPECT_EQ(state.enemiesLeft, 2) << "the player's own unit is no enemy";
  uncounted->TakeDamage(lethal);
  ASSERT_EQ(uncounted->GetState(), CombatEntity::kStateDead);
  EXPECT_EQ(state.enemiesLeft, 2) << "a unit marked not to count";
  EXPECT_EQ(state.dropCounter, drops + 1) << "it still draws its drop";
}

TEST_F(BattleStateDefenceTest, AnEnemyMarkedToLeaveNothingLeavesTheCountButDrawsNoDrop) {
  BattleState& state = BattleState::Instance();
  BattleUnit* marked = Enemy(5.0f, 5.0f);
  BattleUnit* plain = Enemy(8.0f, 5.0f);
  ASSERT_NE(marked, nullptr);
  ASSERT_NE(plain, nullptr);
  marked->noDropFlag = true;
  state.enemiesTotal = 2;
  state.enemiesLeft = 2;
  Frames(1);
  const DamageMessage lethal(Fixed::FromRaw(10000 * Fixed::kOneRaw), "", 0, 0);
  const int32_t drops = state.dropCounter;
  marked->TakeDamage(lethal);
  ASSERT_EQ(marked->GetState(), CombatEntity::kStateDead);
  EXPECT_EQ(state.enemiesLeft, 1);
  EXPECT_EQ(state.dropCounter, drops) << "no drop id taken";
  plain->TakeDamage(lethal);
  EXPECT_EQ(state.enemiesLeft, 0);
  EXPECT_EQ(state.dropCounter, drops + 1);
}

TEST_F(BattleStateDefenceTest, TheStageIsWonOnceNoEnemyFightsAndNoWaveIsDueAndLostWithTheWholeBase) {
  enum class Commander { None, Standing, Fallen };
  struct Case {
    const char* name;
    bool enemyAlive;   // an enemy stands (else it fell)
    bool waveDue;      // a wave is still scheduled
    bool baseDown;     // the base's building and tower are destroyed
    Commander commander;
    int32_t phase;
  };
  for (const Case c :
       {Case{"every enemy fell", false, false, false, Commander::None, BattleState::kWonPhase},
        Case{"an enemy still fights", true, false, false, Commander::None, BattleState::kFightPhase},
        Case{"a wave is still due", false, true, false, Commander::None, BattleState::kFightPhase},
        Case{"an enemy commander still fights", false, false, false, Commander::Standing, BattleState::kFightPhase},
        Case{"the enemy commander fell too", false, false, false, Commander::Fallen, BattleState::kWonPhase},
        Case{"the base fell", true, false, true, Commander::None, BattleState::kLostPhase},
        Case{"the base fell with the last enemy", false, false, true, Commander::None, BattleState::kWonPhase}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ArmedStructure* tower = LayOutTower(1);
    ASSERT_NE(tower, nullptr);
    engine::GameObject* farm = PrefabSpawner::SpawnIntoList1("mdl_farm_1");
    ASSERT_NE(farm, nullptr);
    BattleState& state = BattleState::Instance();
    BattleUnit* enemy = Enemy(2.0f, 2.0f);
    ASSERT_NE(enemy, nullptr);
    if (!c.enemyAlive) enemy->ChangeState(CombatEntity::kStateDead);
    if (c.commander != Commander::None) {
      ProgressRecord record(kEnemyCommander);
      record.level = 1;
      record.variant = 1;  // the variant whose model the demo content has
      engine::GameObject* commander = state.SpawnEnemyCommander(record, 3.0f, 3.0f);
      ASSERT_NE(commander, nullptr);
      BattleUnit* unit = commander->GetComponent<BattleUnit>();
      if (c.commander == Commander::Fallen) unit->ChangeState(CombatEntity::kStateDead);
    }
    if (c.waveDue) {
      UnitEntry later;
      later.Set(TroopTypeOf(kRaider), 1, 1);
      state.waveSchedule[600].push_back(later);
    }
    if (c.baseDown) {
      tower->ChangeState(CombatEntity::kStateDead);
      farm->GetComponent<CombatEntity>()->ChangeState(CombatEntity::kStateDead);
    }
    state.StepStage(Fixed::FromRaw(Fixed::kOneRaw / 10));
    EXPECT_EQ(state.GetPhase(), c.phase);
  }
}

}  // namespace
}  // namespace game
