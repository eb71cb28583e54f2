// The end of a wave-defence stage: the tests that win or lose it, the
// result report and the wait for its reply, the checkpoint a won stage may
// become, a repaired building's damage taken off the base's destruction,
// and the points maximum of the game constants.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/battle/control/BattleState.h"
#include "game/battle/control/StageRankingModel.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/HomeBattleResultRequest.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Runs stages against spawned prefabs and a real battle screen. The models are singletons, so
// ResetAll runs before as well as after each test to keep out values left by earlier ones.
class BattleRunTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ResetAll();
    testing::RegisterEntityPrefab<BattleUnit>("test/run_unit");
    testing::RegisterEntityPrefab<MapStructure>("test/run_building");
    // The tests spawn by the names "Enemy" and "Base", which the bundle maps to the two prefabs
    // registered above.
    WriteBundle(PrefabSpawner::kEffectBundle,
                testing::EffectBundleOf({{"Enemy", "test/run_unit"}, {"Base", "test/run_building"}}));
    engine::Prefabs::Register("test/battle_screen", &BattleScreenWindow::BuildPrefab);
    WindowManager::Instance().AddRow<BattleScreenWindow>(90, "test/battle_screen");
    // The window has to exist before a stage ends: the model fetches it with Get and skips the
    // display when it gets null.
    screen_ = WindowManager::Instance().GetOrCreate<BattleScreenWindow>();
    ASSERT_NE(screen_, nullptr);
  }
  void TearDown() override {
    ResetAll();
    DataTest::TearDown();
  }
  static void ResetAll() {
    ResetBattleState();
    UnitStatsModel::ResetForTesting();  // the unit model's army and ids with it
    BattleState::Instance().Reset();
    BattleItemModel::Instance().Reset();
    PrefabSpawner::ResetForTesting();
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
    NetworkManager::ResetForTesting();
    WindowManager::ResetForTesting();
  }
  // The pointers are borrowed from the network manager's command list, so they must be read before
  // the next reset. Commands of other kinds are skipped.
  static std::vector<HomeBattleResultRequest*> Results() {
    std::vector<HomeBattleResultRequest*> out;
    for (const auto& m : NetworkManager::Instance().commands()) {
      if (auto* r = dynamic_cast<HomeBattleResultRequest*>(m.get())) out.push_back(r);
    }
    return out;
  }
  // A fighting stage: the checkpoint at 1, its enemies all counted.
  static BattleState& Fight(int32_t stage, int32_t destruction) {
    // Sets the fields directly instead of going through a stage start. With 50 enemies in total
    // and 10 left, a defeat must report 40 and a victory 50, so the two counts cannot be confused.
    BattleState& state = BattleState::Instance();
    state.phase = BattleState::kFightPhase;
    state.stage = stage;
    state.checkpointStage = 1;
    state.bestStage = 6;
    state.destructionPercent = destruction;
    state.enemiesTotal = 50;
    state.enemiesLeft = 10;
    state.wavesStarted = 3;
    return state;
  }
  // A tenth of a second of stage time.
  static void Frame() { BattleState::Instance().StepStage(Fixed::FromRaw(Fixed::kOneRaw / 10)); }
  BattleScreenWindow* screen_ = nullptr;
};

TEST_F(BattleRunTest, AStageWithNoEnemiesLeftIsWonReportedAndShownOnceItsResultArrives) {
  struct Case {
    int32_t stage;
    int32_t destruction;
    int32_t checkpoint;
    int32_t best;
    bool rankingStale;
  };
  // Stage 6 opens a cycle of 5: the checkpoint while at most 25 % is
  // destroyed; stage 7 never; the best stage only grows, and past the
  // ranking's last listed stage (6) it makes the lobby ask for the list again.
  for (const Case c : {Case{6, 25, 6, 6, false}, Case{6, 26, 1, 6, false}, Case{7, 0, 1, 7, true}}) {
    SCOPED_TRACE(std::to_string(c.stage) + " at " + std::to_string(c.destruction) + "%");
    // Each case needs an empty command list and a screen that has not ended yet, so the fixture is
    // rebuilt inside the loop.
    TearDown();
    SetUp();
    // A standing base keeps the defeat test false, since AreBuildingsDestroyed returns true for an
    // empty list. With no enemy spawned and no wave scheduled, AreEnemyUnitsCleared is true at
    // once.
    ASSERT_NE(PrefabSpawner::SpawnIntoList1("Base"), nullptr);
    BattleState& state = Fight(c.stage, c.destruction);
    state.stageActive = true;
    StageRankingModel& ranking = StageRankingModel::Instance();
    // Starts as received, so a false afterwards can be traced to StepWon: a new best of 7 lies
    // past the threshold of 6, while stage 6 equals the old best and returns before the ranking is
    // touched.
    ranking.listReceived = true;
    ranking.rankingThreshold = 6;
    Frame();
    EXPECT_EQ(state.GetPhase(), BattleState::kWonPhase);
    EXPECT_FALSE(state.stageActive);
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->won, 1);
    EXPECT_EQ(results[0]->percent, c.destruction);
    EXPECT_EQ(results[0]->level, c.stage);
    EXPECT_EQ(results[0]->defeated, 50) << "a victory sends the stage's full count";
    EXPECT_EQ(results[0]->wave, 0);

    // The report cleared resultReceived, so StepWon returns early here; setting the flag below
    // plays the part of the server's reply.
    state.Tick();
    EXPECT_FALSE(screen_->battleEnded) << "waiting for the reply";
    state.resultReceived = true;
    state.Tick();
    EXPECT_FALSE(state.resultReceived);
    EXPECT_TRUE(screen_->battleEnded);
    EXPECT_TRUE(screen_->battleWon);
    EXPECT_TRUE(screen_->resultPanel->IsVisible());
    // 6 % 5 is 1, so stage 6 qualifies at 25 %; at 26 % the checkpoint keeps the 1 set by Fight. 7
    // % 5 is 2, which rules stage 7 out at any damage.
    EXPECT_EQ(state.checkpointStage, c.checkpoint);
    EXPECT_EQ(state.bestStage, c.best);
    EXPECT_EQ(ranking.listReceived, !c.rankingStale);
    // StepWon consumed the flag, so a further tick neither shows the result nor reports it again.
    state.Tick();
    EXPECT_EQ(Results().size(), 1u) << "one report per stage";
  }
}

TEST_F(BattleRunTest, AFallenBaseLosesTheStageWithTheEnemiesRemovedAndTheWavesStarted) {
  // Without a living enemy the first frame would already win the stage.
  engine::GameObject* enemy = BattleUnit::SpawnEffectWithValue("Enemy", 1);
  ASSERT_NE(enemy, nullptr);
  engine::GameObject* base = PrefabSpawner::SpawnIntoList1("Base");
  ASSERT_NE(base, nullptr);
  BattleState& state = Fight(4, 60);
  Frame();
  EXPECT_EQ(state.GetPhase(), BattleState::kFightPhase) << "the base stands, an enemy fights";
  // AreBuildingsDestroyed skips dead entities, so with its one building dead the base counts as
  // fallen.
  base->GetComponent<MapStructure>()->ChangeState(CombatEntity::kStateDead);
  Frame();
  EXPECT_EQ(state.GetPhase(), BattleState::kLostPhase);
  const auto results = Results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->won, 0);
  EXPECT_EQ(results[0]->defeated, 40) << "the enemies removed so far";
  EXPECT_EQ(results[0]->wave, 3);
  // Destroy takes effect at the frame's end, so the reference can still be taken here; it turns
  // empty once the step has run.
  const engine::Ref<engine::GameObject> left(enemy);
  engine::Runtime::Current().Step(0.0f);
  EXPECT_FALSE(left) << "the enemies leave the map";

  state.resultReceived = true;
  state.Tick();
  EXPECT_TRUE(screen_->battleEnded);
  EXPECT_FALSE(screen_->battleWon);
  EXPECT_EQ(state.checkpointStage, 1);
}

TEST_F(BattleRunTest, ARepairTakesTheBuildingsCountedDamageOffTheDestruction) {
  BattleState& state = BattleState::Instance();
  // 90 of 200 health destroyed is 45 %, of which building 7 accounts for 40.
  state.totalBuildingHealth = Fixed::FromRaw(200 * Fixed::kOneRaw);
  state.destroyedHealth = Fixed::FromRaw(90 * Fixed::kOneRaw);
  state.destructionPercent = 45;
  state.damageByBuilding.insert_or_assign(7, Fixed::FromRaw(40 * Fixed::kOneRaw));
  // Damage is looked up by the id in the map object's record, so the building needs a MapObject
  // with a record attached.
  auto building = [](int32_t id) {
    engine::GameObject* go = engine::GameObject::Create("building");
    auto* mapObject = go->AddComponent<MapObject>();
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    mapObject->AttachRecord(record);
    return go->AddComponent<MapStructure>();
  };
  state.ClearBuildingDamage(*building(8));
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(90 * Fixed::kOneRaw)) << "no counted damage: nothing changes";
  EXPECT_EQ(state.destructionPercent, 45);
  // The hidden label shows that ClearBuildingDamage returned before RecomputeDestruction, which
  // would have displayed the health.
  EXPECT_FALSE(screen_->baseHealthLabel->IsVisible());

  // 90 - 40 leaves 50, and 50 of 200 is 25 % destroyed; the label shows the remainder, 75 %.
  state.ClearBuildingDamage(*building(7));
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(50 * Fixed::kOneRaw));
  EXPECT_EQ(*state.damageByBuilding.find(7), Fixed::Zero);
  EXPECT_EQ(state.destructionPercent, 25);
  EXPECT_TRUE(screen_->baseHealthLabel->IsVisible());
  EXPECT_EQ(screen_->baseHealthLabel->GetText(), "75%");
  // The entry stays in the table at zero rather than being erased, so a second repair subtracts
  // nothing.
  state.ClearBuildingDamage(*building(7));
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(50 * Fixed::kOneRaw)) << "taken off once";

  // A total of 0 keeps the percentage rather than divide by it.
  state.totalBuildingHealth = Fixed::Zero;
  state.damageByBuilding.insert_or_assign(9, Fixed::FromRaw(10 * Fixed::kOneRaw));
  state.ClearBuildingDamage(*building(9));
  // The damage still comes off, 50 - 10 = 40; just the division is skipped, so the percentage
  // stays at 25.
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(40 * Fixed::kOneRaw));
  EXPECT_EQ(state.destructionPercent, 25);
}

TEST_F(BattleRunTest, ThePointsMaximumIsTheConstantsBattleCountLimitOr100BeforeTheyLoad) {
  EXPECT_EQ(BattleState::GetPointsMaximum(), 100);
  TableGrid constants = DemoTable("game_constants");
  for (auto& row : constants) {
    // Replaces one value in the demo table and keeps the other rows, with a number unlike the
    // default of 100 so that the two sources can be told apart.
    if (!row.empty() && row[0] == "battle_count_limit") row[1] = "250";
  }
  WriteTable("game_constants", constants);
  // The other battle tables are missing; the constants load first.
  GameDataRegistry::Instance().PreloadBattleTables();
  ASSERT_NE(GameDataRegistry::Instance().GetGameConstants(), nullptr);
  EXPECT_EQ(BattleState::GetPointsMaximum(), 250);
}

}  // namespace
}  // namespace game
