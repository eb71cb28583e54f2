// The course of a wave-defence run: its start at the checkpoint stage, the
// end of a stage (the tests that win or lose it, the result report and the
// wait for its reply, the checkpoint a won stage may become), the next
// stage, a retry, leaving the run, the base's destruction with its
// buildings destroyed and repaired, casting the slots' abilities, and the
// points maximum of the game constants.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/BattleState.h"
#include "game/models/StageRankingModel.h"
#include "game/battle/control/MapObject.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/BattleSetup.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/PickupRegistry.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/home_battle/HomeBattleAbilityUseRequest.h"
#include "game/net/messages/home_battle/HomeBattleEntryRequest.h"
#include "game/net/messages/home_battle/HomeBattleResultRequest.h"
#include "game/net/messages/home_battle/HomeBattleStartRequest.h"
#include "game/models/BaseGrid.h"
#include "game/battle/control/BattleScreenRecorder_test.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Drives a run by writing BattleState's fields directly, calling one step of it, and then reading
// what came out: the messages queued in NetworkManager, the calls the recording battle screen
// noted, and the names of the waits that were opened. No server answers here, so a test sets
// resultReceived or stageDataReceived itself and ticks to play the reply's arrival. BattleState
// and the services around it are process-wide singletons, which is why the fixtures reset them on
// both sides of a test. Most tests run on this fixture; those that need placed buildings of the
// own base use a second one, which feeds BattleState through BaseView and a map of placements.
class BattleRunTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    // The singletons outlive the fixture, so what an earlier suite left in them has to go before
    // this test writes its own state.
    ResetAll();
    testing::RegisterEntityPrefab<BattleUnit>("test/run_unit");
    testing::RegisterEntityPrefab<MapStructure>("test/run_building");
    // The bundle ties the short names the tests spawn by, "Enemy" and "Base", to the two prefabs
    // registered above, so a spawned object carries a real BattleUnit or MapStructure for the win
    // and loss tests to find.
    WriteBundle(PrefabSpawner::kEffectBundle,
                testing::EffectBundleOf({{"Enemy", "test/run_unit"}, {"Base", "test/run_building"}}));
    screen_ = std::make_unique<testing::BattleScreenRecorder>();
    // Both steps are static members of BattleState, so a replacement would reach later suites. The
    // given ones are kept here and put back in TearDown.
    givenResultSubmitWait_ = BattleState::openResultSubmitWaitStep;
    givenBoardSyncWait_ = BattleState::openBoardSyncWaitStep;
    BattleState::openResultSubmitWaitStep = [] { waits_.emplace_back("result submit"); };
    BattleState::openBoardSyncWaitStep = [] { waits_.emplace_back("board sync"); };
    waits_.clear();
  }
  void TearDown() override {
    BattleState::openResultSubmitWaitStep = givenResultSubmitWait_;
    BattleState::openBoardSyncWaitStep = givenBoardSyncWait_;
    screen_.reset();
    ResetAll();
    DataTest::TearDown();
    ClientSession::Restart();
  }
  // Runs while the data fixture is up, after its SetUp and before its TearDown. The sleep timeout
  // is put back as well, because SetupBattle switches it to NeverSleep and the engine would carry
  // that into the next test.
  static void ResetAll() {
    ResetBattleState();
    BattleState::Instance().Reset();
    BattleItemModel::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    PickupRegistry::Instance().Reset();
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  }
  template <class T>
  static std::vector<T*> Sent() {
    // Filters the queued messages by their dynamic type and keeps the order they were sent in. The
    // pointers are borrowed from NetworkManager's queue, so they must not be used after the
    // session is restarted.
    std::vector<T*> out;
    for (const auto& m : NetworkManager::Instance().commands()) {
      if (auto* r = dynamic_cast<T*>(m.get())) out.push_back(r);
    }
    return out;
  }
  static std::vector<HomeBattleResultRequest*> Results() { return Sent<HomeBattleResultRequest>(); }
  // Stages 1 to 3, without forces or drops; the ability rows of the slots.
  void WriteRunTables() {
    TableGrid stages;
    // The highest id is what GetLastStage returns, so a run on these tables ends after stage 3.
    for (const char* id : {"1", "2", "3"}) stages.push_back({id, "0", "0", "0", "-", "-", "0", "0", "0", "0", "0", "0"});
    // id, type, name key, description, cost, growth, level, -, price,
    // unlock stage, -, power, icon.
    TableGrid abilities;
    // The type fills the first two columns because CastAbility looks its row up by the type
    // itself. The seventh column, here 3, becomes abilityLevel. Type 139 is left out so that one
    // cast case finds no row.
    for (const char* type : {"104", "136", "141", "105", "106"}) {
      abilities.push_back({type, type, "ability", "", "10", "0", "3", "0", "0", "0", "0", "2.5", "icon"});
    }
    WriteTables({TablePacker::Pack("battles", stages), TablePacker::Pack("battle_flows", abilities)});
  }
  // A fighting stage: the checkpoint at 1, its enemies all counted.
  static BattleState& Fight(int32_t stage, int32_t destruction) {
    BattleState& state = BattleState::Instance();
    // The phase is assigned rather than passed to SetPhase, which would also run the phase's entry
    // action and could send a report or a request the test did not ask for.
    state.phase = BattleState::kFightPhase;
    state.stage = stage;
    state.checkpointStage = 1;
    state.bestStage = 6;
    state.destructionPercent = destruction;
    // 50 enemies with 10 left make a defeat report 50 - 10 = 40 removed, and three waves started.
    // A victory reports the full 50 and no waves, so the two reports can be told apart.
    state.enemiesTotal = 50;
    state.enemiesLeft = 10;
    state.wavesStarted = 3;
    return state;
  }
  // Advances the fight by a tenth of a second of game time. This is the step that tests for
  // victory and defeat; the waits for a reply are driven through Tick instead.
  static void Frame() { BattleState::Instance().StepStage(Fixed::FromRaw(Fixed::kOneRaw / 10)); }
  // A building of the map with its record and its entity (health 100, the
  // record's id as its battle id).
  static MapStructure* RecordBuilding(int32_t id, int32_t kind) {
    engine::GameObject* go = engine::GameObject::Create("building");
    auto* mapObject = go->AddComponent<MapObject>();
    auto record = std::make_shared<MapObjectData>();
    // OnBuildingDestroyed reads the id and the kind from this record, not from the entity: the id
    // keeps a building from counting twice, the kind decides whether its health counts and whether
    // a garrison is released.
    record->id = id;
    record->kind = static_cast<BuildingKind>(kind);
    mapObject->AttachRecord(record);
    auto* entity = go->AddComponent<MapStructure>();
    entity->SetMaxHealth(Fixed::FromRaw(100 * Fixed::kOneRaw));
    // The garrison is looked up by the entity's own id, while the count uses the record's. The two
    // must agree for a fall to release the units of the same building.
    entity->SetId(id);
    return entity;
  }
  // The battle screen, made but not open; the server wait's openings.
  std::unique_ptr<testing::BattleScreenRecorder> screen_;
  // Static, because the replacement steps are lambdas without captures and could not reach a
  // member of the fixture object.
  static inline std::vector<std::string> waits_;
  BattleState::WaitStep givenResultSubmitWait_ = nullptr;
  BattleState::WaitStep givenBoardSyncWait_ = nullptr;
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
    // Traced through IsCheckpointStage: 6 % 5 is 1 and 6 lies past checkpoint 1, so 25 % passes
    // and 26 % fails on the damage limit alone. 7 % 5 is 2, so stage 7 fails whatever the damage.
    // Stage 6 equals the best stage and StepWon returns early; 7 exceeds both it and the ranking's
    // threshold.
    SCOPED_TRACE(std::to_string(c.stage) + " at " + std::to_string(c.destruction) + "%");
    // A fresh session for each case, so that the count of reports starts from none. The pair keeps
    // the fixture balanced: the framework's own SetUp has already run, and its TearDown follows
    // the last case.
    TearDown();
    SetUp();
    // An empty list of buildings counts as a destroyed base in AreBuildingsDestroyed, so a victory
    // needs one that stands.
    ASSERT_NE(PrefabSpawner::SpawnIntoList1("Base"), nullptr);
    BattleState& state = Fight(c.stage, c.destruction);
    state.stageActive = true;
    StageRankingModel& ranking = StageRankingModel::Instance();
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

    state.Tick();
    EXPECT_TRUE(screen_->Of("ShowVictory").empty()) << "waiting for the reply";
    // StepWon does nothing until this flag is set and clears it as it goes on, so the reply is
    // acted on once: the extra tick at the end of the case shows and reports nothing more.
    state.resultReceived = true;
    state.Tick();
    EXPECT_FALSE(state.resultReceived);
    EXPECT_EQ(screen_->Of("ShowVictory").size(), 1u);
    EXPECT_TRUE(screen_->Of("ShowDefeat").empty());
    EXPECT_EQ(state.checkpointStage, c.checkpoint);
    EXPECT_EQ(state.bestStage, c.best);
    EXPECT_EQ(ranking.listReceived, !c.rankingStale);
    state.Tick();
    EXPECT_EQ(Results().size(), 1u) << "one report per stage";
  }
}

TEST_F(BattleRunTest, AFallenBaseLosesTheStageWithTheEnemiesRemovedAndTheWavesStarted) {
  // One living enemy keeps the stage from being won, and one standing building keeps it from being
  // lost, so the first frame must leave the phase alone.
  engine::GameObject* enemy = BattleUnit::SpawnEffectWithValue("Enemy", 1);
  ASSERT_NE(enemy, nullptr);
  engine::GameObject* base = PrefabSpawner::SpawnIntoList1("Base");
  ASSERT_NE(base, nullptr);
  BattleState& state = Fight(4, 60);
  Frame();
  EXPECT_EQ(state.GetPhase(), BattleState::kFightPhase) << "the base stands, an enemy fights";
  // The object stays in the spawner's list after this. The loss comes from the entity's dead
  // state, which AreBuildingsDestroyed skips, and not from the list becoming empty.
  base->GetComponent<MapStructure>()->ChangeState(CombatEntity::kStateDead);
  Frame();
  EXPECT_EQ(state.GetPhase(), BattleState::kLostPhase);
  const auto results = Results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->won, 0);
  EXPECT_EQ(results[0]->defeated, 40) << "the enemies removed until then";
  EXPECT_EQ(results[0]->wave, 3);
  // The reference turns false once its object is gone. Destroy takes effect at the end of the
  // frame, so the runtime has to be stepped once, with no time passing, before the check.
  const engine::Ref<engine::GameObject> left(enemy);
  engine::Runtime::Current().Step(0.0f);
  EXPECT_FALSE(left) << "the enemies leave the map";

  state.resultReceived = true;
  state.Tick();
  EXPECT_EQ(screen_->Of("ShowDefeat").size(), 1u);
  EXPECT_TRUE(screen_->Of("ShowVictory").empty());
  // A checkpoint is moved in StepWon alone; StepLost shows the defeat and leaves the run's
  // progress as it was.
  EXPECT_EQ(state.checkpointStage, 1);
}

TEST_F(BattleRunTest, ARepairTakesTheBuildingsCountedDamageOffTheDestruction) {
  BattleState& state = BattleState::Instance();
  // 90 of 200 is the 45 % set below. Taking building 7's 40 off leaves 50 of 200, which is 25 %.
  state.totalBuildingHealth = Fixed::FromRaw(200 * Fixed::kOneRaw);
  state.destroyedHealth = Fixed::FromRaw(90 * Fixed::kOneRaw);
  state.destructionPercent = 45;
  state.damageByBuilding.insert_or_assign(7, Fixed::FromRaw(40 * Fixed::kOneRaw));
  auto building = [](int32_t id) {
    engine::GameObject* go = engine::GameObject::Create("building");
    auto* mapObject = go->AddComponent<MapObject>();
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    mapObject->AttachRecord(record);
    return go->AddComponent<MapStructure>();
  };
  // Building 8 has no entry in damageByBuilding, so the method returns before it recomputes, and
  // the screen is not told either.
  state.ClearBuildingDamage(*building(8));
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(90 * Fixed::kOneRaw)) << "no counted damage: nothing changes";
  EXPECT_EQ(state.destructionPercent, 45);
  EXPECT_TRUE(screen_->Of("ShowBaseHealth").empty());

  state.ClearBuildingDamage(*building(7));
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(50 * Fixed::kOneRaw));
  EXPECT_EQ(*state.damageByBuilding.find(7), Fixed::Zero);
  EXPECT_EQ(state.destructionPercent, 25);
  EXPECT_EQ(screen_->Of("ShowBaseHealth"), std::vector<std::string>{"ShowBaseHealth 25"});
  // The first repair sets the entry to zero instead of removing it, so a second one finds the
  // building and subtracts nothing.
  state.ClearBuildingDamage(*building(7));
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(50 * Fixed::kOneRaw)) << "taken off once";

  // A total of 0 keeps the percentage rather than divide by it.
  state.totalBuildingHealth = Fixed::Zero;
  // The tally still falls, from 50 to 40, and only the division is skipped, so the percentage
  // stays at the 25 computed before.
  state.damageByBuilding.insert_or_assign(9, Fixed::FromRaw(10 * Fixed::kOneRaw));
  state.ClearBuildingDamage(*building(9));
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(40 * Fixed::kOneRaw));
  EXPECT_EQ(state.destructionPercent, 25);
}

TEST_F(BattleRunTest, ARunStartsAtTheCheckpointStageAndNeverPastTheTablesLast) {
  // A checkpoint of 2 lies within the three-stage table and is used as it is; 9 is cut to the
  // table's last stage, min(9, 3) = 3.
  for (const auto& [checkpoint, first] : {std::pair{2, 2}, std::pair{9, 3}}) {
    SCOPED_TRACE(checkpoint);
    TearDown();
    SetUp();
    WriteRunTables();
    BattleState& state = BattleState::Instance();
    state.checkpointStage = checkpoint;
    state.phase = BattleState::kEnteredPhase;
    // The first stage's data brought its drops.
    PickupRegistry::Instance().Add(PickupType::Resource1, 40);
    // Set-up resets the stage's values but must leave the pickups alone, since they were
    // registered before it runs. It does not change the phase either, so the one set above has to
    // survive.
    state.SetupBattle();
    EXPECT_EQ(PickupRegistry::Instance().size(), 1u) << "the stage's drops are kept";
    EXPECT_EQ(state.GetStage(), first);
    EXPECT_TRUE(state.IsStageActive());
    EXPECT_EQ(state.GetPhase(), BattleState::kEnteredPhase) << "the start button begins the fight";
    EXPECT_TRUE(screen_->open);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  }
}

// Entering the mode uses an entry and opens the wait for the run's start;
// the wait window sends the entry and asks for the first stage.
TEST_F(BattleRunTest, EnteringTheModeUsesAnEntryAndTheWaitWindowCarriesTheRunsStart) {
  BattleState& state = BattleState::Instance();
  state.entries = 3;
  state.checkpointStage = 6;
  // The entry is spent and the wait opened inside the switch to the entered phase. The wait step
  // is replaced by one that notes its name, so a message found in the queue could only have come
  // from BattleState itself.
  state.EnterMode();
  EXPECT_EQ(state.GetPhase(), BattleState::kEnteredPhase);
  EXPECT_TRUE(state.modeEntered);
  EXPECT_EQ(state.GetEntries(), 2);
  EXPECT_EQ(waits_, std::vector<std::string>{"result submit"});
  EXPECT_TRUE(Sent<HomeBattleEntryRequest>().empty() && Sent<HomeBattleStartRequest>().empty())
      << "the wait window asks for both";
}

TEST_F(BattleRunTest, LeavingAFightReportsItLostAndEndsTheRunOnceTheReplyArrives) {
  BattleState& state = Fight(4, 30);
  state.stageActive = true;
  // Something for the run's end to clear: without it the check for an empty list would pass even
  // if nothing were cleared.
  state.pendingUnitSpawns.emplace_back();
  screen_->open = true;
  // The fight phase is what makes this a reported defeat: LeaveRun switches to the leaving phase,
  // whose entry sends the result. The run itself ends later, in StepLeaving, once the reply is
  // there.
  state.LeaveRun();
  EXPECT_EQ(state.GetPhase(), BattleState::kLeavingPhase);
  const auto results = Results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->won, 0);
  EXPECT_EQ(results[0]->defeated, 40) << "the enemies removed until then";
  EXPECT_EQ(results[0]->wave, 3);
  state.Tick();
  EXPECT_EQ(state.GetPhase(), BattleState::kLeavingPhase) << "waiting for the reply";
  state.resultReceived = true;
  state.Tick();
  EXPECT_EQ(state.GetPhase(), 0);
  EXPECT_FALSE(BattleState::IsInBattle());
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  EXPECT_TRUE(state.pendingUnitSpawns.empty());
  EXPECT_FALSE(screen_->open);
  EXPECT_EQ(waits_, std::vector<std::string>{"board sync"}) << "back to the base";
  EXPECT_EQ(Results().size(), 1u);
}

TEST_F(BattleRunTest, AWonStageLeadsToTheNextOrPastTheLastEndsTheRunWithoutAReport) {
  WriteRunTables();
  BattleState& state = Fight(2, 0);
  state.phase = BattleState::kWonPhase;
  // The stage is raised before it is compared with the last one. 3 is not past 3, so the loading
  // phase begins and asks the server for stage 3.
  state.AdvanceStage();
  EXPECT_EQ(state.GetStage(), 3);
  EXPECT_EQ(state.GetPhase(), BattleState::kLoadingPhase);
  const auto setups = Sent<HomeBattleStartRequest>();
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0]->level, 3);
  state.stageDataReceived = true;
  state.Tick();
  EXPECT_EQ(state.GetPhase(), BattleState::kFightPhase);

  // The reply has put the phase to fighting. It goes back to won because LeaveRun would report a
  // defeat from a fight, while from a won stage it ends the run at once. The next advance raises
  // the stage to 4, past the last, so no set-up is requested.
  state.phase = BattleState::kWonPhase;
  state.AdvanceStage();
  EXPECT_EQ(state.GetPhase(), 0) << "stage 3 is the last";
  EXPECT_TRUE(Results().empty());
  EXPECT_EQ(Sent<HomeBattleStartRequest>().size(), 1u);
}

TEST_F(BattleRunTest, ARetryPutsTheDestructionBackToTheStagesStartAndLoadsTheStageAgain) {
  WriteRunTables();
  BattleState& state = Fight(2, 0);
  state.phase = BattleState::kLostPhase;
  state.totalBuildingHealth = Fixed::FromRaw(200 * Fixed::kOneRaw);
  // 150 of 200 destroyed goes back to the 50 the stage began with, so the percentage must come out
  // as 25. Fight left it at 0, which shows that the retry recomputes it.
  state.stageStartDamage = Fixed::FromRaw(50 * Fixed::kOneRaw);
  state.destroyedHealth = Fixed::FromRaw(150 * Fixed::kOneRaw);
  state.RetryStage();
  EXPECT_EQ(state.destroyedHealth, state.stageStartDamage);
  EXPECT_EQ(state.destructionPercent, 25);
  // The forces are not restored by the retry itself. LoadStage reads this flag when the stage's
  // data arrive, restores them, and clears it.
  EXPECT_TRUE(state.restorePending) << "the recorded forces come back with the stage";
  EXPECT_EQ(state.GetPhase(), BattleState::kLoadingPhase);
  EXPECT_EQ(Sent<HomeBattleStartRequest>().size(), 1u);
}

TEST_F(BattleRunTest, AFallenBuildingCountsOnceAndTheDestructionStaysAShareOfTheBase) {
  BattleState& state = BattleState::Instance();
  state.totalBuildingHealth = Fixed::FromRaw(200 * Fixed::kOneRaw);
  auto building = [](int32_t id, int32_t kind) { return RecordBuilding(id, kind); };
  // Each building has 100 health against a total of 200, so one counted fall is 50 %. Kind 6 is
  // scored, kind 8 is not.
  MapStructure* defence = building(3, 6);
  state.OnBuildingDestroyed(*defence);
  state.OnBuildingDestroyed(*defence);
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(100 * Fixed::kOneRaw)) << "reported twice, counted once";
  EXPECT_EQ(state.destructionPercent, 50);
  state.OnBuildingDestroyed(*building(4, 8));
  // The id is noted before the kind is looked at, so a building that adds nothing to the
  // percentage is still listed as destroyed.
  EXPECT_EQ(state.destroyedBuildingIds, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(state.destructionPercent, 50) << "a wall does not count";

  struct Case {
    int32_t destroyed;
    int32_t percent;
  };
  // A tally past the total (or below none) still shows a share of the base.
  for (const Case c : {Case{300, 100}, Case{-20, 0}, Case{199, 99}}) {
    SCOPED_TRACE(c.destroyed);
    state.destroyedHealth = Fixed::FromRaw(c.destroyed * Fixed::kOneRaw);
    state.RecomputeDestruction();
    EXPECT_EQ(state.destructionPercent, c.percent);
  }
}

TEST_F(BattleRunTest, TheHealthBonusScalesWithoutWrapping) {
  struct Case {
    int64_t health;
    int32_t bonus;
    int64_t expected;
  };
  // With a bonus of 200 the product is 300 * 2^55, already past 64 bits, although the result, 3 *
  // 2^55, fits: this case needs the wider intermediate. A bonus of 100000 multiplies by 1001, and
  // that result no longer fits, so it is clamped to the largest value.
  constexpr int64_t kHuge = int64_t{1} << 55;
  for (const Case c : {Case{100 * Fixed::kOneRaw, 0, 100 * Fixed::kOneRaw}, Case{100 * Fixed::kOneRaw, 50, 150 * Fixed::kOneRaw},
                       Case{kHuge, 200, 3 * kHuge}, Case{kHuge, 100000, std::numeric_limits<int64_t>::max()}}) {
    SCOPED_TRACE(c.bonus);
    EXPECT_EQ(BattleState::WithHealthBonus(Fixed::FromRaw(c.health), c.bonus).Raw(), c.expected);
  }
}

// What one cast should leave behind. The test presets speedBeforeAbility to 1 and gameSpeed to 4,
// so a saved value of 4 means the speed was held and 1 means it was not touched.
struct CastCase {
  int32_t type;
  float speed;        // after the cast, from 4
  float saved;        // speedBeforeAbility
  int64_t activated;  // the type the registry recorded, -1 none
  int32_t modeValue;
  int32_t targeted;
  int32_t level;  // from the row; the default 1 without one
};

// Each cast on a battle and a session of its own.
class BattleRunCastTest : public BattleRunTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(BattleRunCastTest, ACastReportsItsUseFirstThenActsByItsType) {
  WriteRunTables();
  const CastCase c = GetParam();
  SCOPED_TRACE(c.type);
  // An activation is observed through the command log, so a recording has to run before the cast;
  // without records the search below would find nothing and yield -1.
  BattleCommandLog::Instance().StartRecording();
  AbilityRegistry::Instance().modeValue = 0;
  BattleState& state = BattleState::Instance();
  state.attemptId = 77;
  state.abilityLevel = 1;
  state.targetedAbilityType = 0;
  screen_->calls.clear();
  state.gameSpeed = 4.0f;
  state.speedBeforeAbility = 1.0f;
  state.CastAbility(SlotAbility{c.type});
  const auto& commands = NetworkManager::Instance().commands();
  ASSERT_FALSE(commands.empty());
  // The front of the queue is checked, not just its contents: the use is reported before the row
  // is looked up, so it goes out even for type 139, which has none.
  const auto* use = dynamic_cast<HomeBattleAbilityUseRequest*>(commands.front().get());
  ASSERT_NE(use, nullptr) << "the use goes out first, whatever follows";
  EXPECT_EQ(use->battleId, 77);
  // A held speed has the screen set it to 1.
  EXPECT_EQ(screen_->Of("SetGameSpeed"),
            c.speed == 1.0f ? std::vector<std::string>{"SetGameSpeed " + std::to_string(1.0f)} : std::vector<std::string>{});
  EXPECT_FLOAT_EQ(state.speedBeforeAbility, c.saved);
  EXPECT_EQ(state.targetedAbilityType, c.targeted);
  EXPECT_EQ(state.abilityLevel, c.level);
  EXPECT_EQ(AbilityRegistry::Instance().modeValue, c.modeValue);
  int64_t activated = -1;
  for (const CommandRecord& r : BattleCommandLog::Instance().Records.value_or(std::vector<CommandRecord>{})) {
    // A record holds its command code at index 1 and, for an ability, the type at index 2, hence
    // the size test before either is read.
    if (r.size() > 2 && r[1] == static_cast<int64_t>(CommandCode::Ability)) activated = r[2];
  }
  EXPECT_EQ(activated, c.activated);
}

// 104 holds the speed and activates; 136 activates at full speed. 141 is one of the composite
// types: it activates the shared type 117 and passes its offset from the first of them, 1, as the
// mode value. 105 is only remembered for targeting. 106 takes its level from the row but neither
// activates nor targets. 139 has no row, so the level keeps its preset 1.
INSTANTIATE_TEST_SUITE_P(Types, BattleRunCastTest,
                         ::testing::Values(CastCase{104, 1.0f, 4.0f, 104, 0, 0, 3}, CastCase{136, 4.0f, 1.0f, 136, 0, 0, 3},
                                           CastCase{141, 1.0f, 4.0f, 117, 1, 0, 3}, CastCase{105, 4.0f, 1.0f, -1, 0, 105, 3},
                                           CastCase{106, 4.0f, 1.0f, -1, 0, 0, 3}, CastCase{139, 4.0f, 1.0f, -1, 0, 0, 1}));

TEST_F(BattleRunTest, TheForcesAliveAtTheStagesStartComeBackWithTheRetriedStage) {
  BattleState& state = BattleState::Instance();
  for (const int32_t health : {5, 0}) {
    PendingUnitSpawn record;
    // The ids become 305 for the living unit and 300 for the fallen one, so the id found
    // afterwards tells which record was restored.
    record.battleId = 300 + health;
    record.prefabName = "Enemy";
    record.level = 1;
    record.maxHealth = Fixed::FromRaw(8 * Fixed::kOneRaw);
    record.health = Fixed::FromRaw(health * Fixed::kOneRaw);
    record.x = 12.0f;
    record.z = 20.0f;
    state.pendingUnitSpawns.push_back(record);
  }
  state.RestoreCapturedForces();
  std::vector<BattleUnit*> units;
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(3)) {
    if (BattleUnit* unit = object ? object->GetComponent<BattleUnit>() : nullptr) units.push_back(unit);
  }
  ASSERT_EQ(units.size(), 1u) << "a unit fallen before the stage began stays down";
  EXPECT_EQ(units[0]->GetId(), 305);
  // Restored units belong to the player although the prefab is called "Enemy". The side matters:
  // RemoveEnemyUnits would destroy them otherwise, and they would keep the stage from being won.
  EXPECT_TRUE(units[0]->playerSide);
  EXPECT_TRUE(units[0]->friendly);
  EXPECT_EQ(units[0]->GetHealth(), Fixed::FromRaw(5 * Fixed::kOneRaw));
  EXPECT_EQ(units[0]->GetPosition(), FixedVector::FromFloats(12.0f, 20.0f));
}

TEST_F(BattleRunTest, AGarrisonedUnitComesBackIntoItsGarrisonAndLeavesItWhenTheBuildingFalls) {
  WriteTables({TablePacker::Pack("troops", DemoTable("troops"))});
  BattleWorld& world = BattleWorld::Instance();
  world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(50, 50));
  world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(100, 100, uint8_t{10}));
  constexpr int32_t kGarrison = 9;
  BattleSetup::Instance().spawnPositions.clear();
  // This point differs from the record's own 12, 20 on purpose, so the position check shows that a
  // garrisoned unit is placed by its building and not where it was captured.
  BattleSetup::Instance().SetSpawnPosition(kGarrison, Fixed::FromFloat(14.0f), Fixed::FromFloat(16.0f));
  BattleState& state = BattleState::Instance();
  PendingUnitSpawn record;
  record.battleId = 310;
  record.typeId = 1;
  record.prefabName = "Enemy";
  record.level = 1;
  record.maxHealth = record.health = Fixed::FromRaw(8 * Fixed::kOneRaw);
  record.x = 12.0f;
  record.z = 20.0f;
  record.garrisoned = true;
  record.garrisonBuildingId = kGarrison;
  record.rangeBonus = Fixed::FromRaw(2 * Fixed::kOneRaw);
  state.pendingUnitSpawns.push_back(record);
  state.RestoreCapturedForces();

  const std::vector<engine::Ref<BattleUnit>>* held = state.garrisonUnits.find(kGarrison);
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->size(), 1u);
  BattleUnit* unit = (*held)[0].Get();
  ASSERT_NE(unit, nullptr);
  // Read while the unit is inside, where moveSpeed holds the tiny garrison value; leaving must
  // bring this speed back.
  const Fixed ownSpeed = unit->speedOutsideGarrison;
  EXPECT_TRUE(unit->inGarrison);
  EXPECT_TRUE(unit->IsGarrisoned());
  EXPECT_EQ(unit->moveSpeed, Fixed::FromFloat(0.001f));
  EXPECT_EQ(unit->extraRange, Fixed::FromRaw(2 * Fixed::kOneRaw));
  EXPECT_EQ(unit->GetPosition(), FixedVector::FromFloats(14.0f, 16.0f)) << "at the garrison's point";
  // Compares by identity, since the question is whether this very sensor is offered to the
  // attackers.
  auto listed = [&world](const TargetSensor* sensor) {
    for (const auto& s : world.GetSide2Sensors()) {
      if (s.get() == sensor) return true;
    }
    return false;
  };
  // It defends the base, as it did when deployed, and is no target of the
  // attackers while inside.
  EXPECT_TRUE(unit->seeker);
  const TargetSensor* sensor = unit->GetSecondarySensor().get();
  ASSERT_NE(sensor, nullptr);
  EXPECT_FALSE(listed(sensor));

  // Another building's fall, or the garrison's of another kind, keeps it in.
  auto fallen = [](int32_t id, int32_t kind) { return RecordBuilding(id, kind); };
  // Building 10 is of the kind that releases a garrison, but no units are listed under its id, so
  // unit 310 in building 9 must stay inside.
  state.OnBuildingDestroyed(*fallen(kGarrison + 1, 18));
  EXPECT_TRUE(unit->IsGarrisoned());
  state.OnBuildingDestroyed(*fallen(kGarrison, 18));
  EXPECT_FALSE(unit->IsGarrisoned());
  EXPECT_FALSE(unit->inGarrison);
  EXPECT_EQ(unit->moveSpeed, ownSpeed);
  EXPECT_EQ(unit->extraRange, Fixed::Zero);
  EXPECT_TRUE(listed(sensor)) << "out, the attackers see it again";
  EXPECT_EQ(unit->GetState(), BattleUnit::kStateThinking);
  BattleSetup::Instance().spawnPositions.clear();
}

TEST_F(BattleRunTest, ThePointsMaximumIsTheConstantsBattleCountLimitOr100BeforeTheyLoad) {
  // No constants are loaded yet, so this is the fallback. The table below uses 250 so that the
  // loaded value cannot be mistaken for it.
  EXPECT_EQ(BattleState::GetPointsMaximum(), 100);
  TableGrid constants = DemoTable("game_constants");
  for (auto& row : constants) {
    if (!row.empty() && row[0] == "battle_count_limit") row[1] = "250";
  }
  WriteTable("game_constants", constants);
  // The other battle tables are missing; the constants load first.
  GameDataRegistry::Instance().PreloadBattleTables();
  ASSERT_NE(GameDataRegistry::Instance().GetGameConstants(), nullptr);
  EXPECT_EQ(BattleState::GetPointsMaximum(), 250);
}

class BattleRunBaseTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    // The grid borrows a pointer to the fixture's map, so buildings placed later are seen without
    // setting it again.
    BaseGrid::Instance().placements = &placements_;
    BattleState::Instance().Reset();
  }
  void TearDown() override {
    BattleState::Instance().Reset();
    BaseViewTest::TearDown();
  }
  // A placed building of the own base with its battle entity.
  CombatEntity* Place(int32_t id, int32_t kind, int32_t level, int32_t health) {
    // Returns null instead of asserting, as a fatal assertion cannot be used in a function that
    // returns a value; callers check the result.
    Building* building = Make(id, 2, level);
    if (building == nullptr) return nullptr;
    building->record()->kind = static_cast<BuildingKind>(kind);
    // The run's total walks these placements and then finds the building in BaseView by the
    // record's id, so a building has to be in both to count.
    placements_.insert_or_assign(id, building->record());
    auto* entity = building->gameObject()->AddComponent<CombatEntity>();
    entity->SetMaxHealth(Fixed::FromRaw(health * Fixed::kOneRaw));
    return entity;
  }
  BaseGrid::Placements placements_;
};

TEST_F(BattleRunBaseTest, EveryRunTakesTheBasesHealthAnewAndANewLoginForgetsIt) {
  CombatEntity* defence = Place(1, 6, 1, 100);
  ASSERT_NE(defence, nullptr);
  ASSERT_NE(Place(2, 8, 1, 40), nullptr);   // a wall does not count
  ASSERT_NE(Place(3, 6, 0, 500), nullptr);  // nor a building not yet built
  BattleState& state = BattleState::Instance();
  // Of the three only the first counts: 40 is dropped for its kind and 500 for level 0. The second
  // run must give 250 and not 350, because the total starts from zero again.
  state.BeginRun();
  EXPECT_EQ(state.totalBuildingHealth, Fixed::FromRaw(100 * Fixed::kOneRaw));
  // The base grew between two runs.
  defence->SetMaxHealth(Fixed::FromRaw(250 * Fixed::kOneRaw));
  state.BeginRun();
  EXPECT_EQ(state.totalBuildingHealth, Fixed::FromRaw(250 * Fixed::kOneRaw));
  state.Reset();
  EXPECT_EQ(state.totalBuildingHealth, Fixed::Zero);
}

TEST_F(BattleRunBaseTest, ARetryPutsEveryBuildingBackToItsHealthAtTheStagesStart) {
  CombatEntity* defence = Place(1, 6, 1, 100);
  ASSERT_NE(defence, nullptr);
  defence->SetHealth(Fixed::FromRaw(100 * Fixed::kOneRaw));
  BattleState& state = BattleState::Instance();
  state.BeginRun();
  // True is what the run's set-up passes for its first stage; the later call with false is the one
  // AdvanceStage makes. After it a retry must go back to 60, no longer to the run's first 100.
  state.CaptureStageSnapshot(true);
  ASSERT_NE(state.buildingHealthSnapshot.find(1), nullptr);
  defence->SetHealth(Fixed::FromRaw(30 * Fixed::kOneRaw));
  state.RestoreBuildings();
  EXPECT_EQ(defence->GetHealth(), Fixed::FromRaw(100 * Fixed::kOneRaw));

  // The next stage starts from the health the building has then.
  defence->SetHealth(Fixed::FromRaw(60 * Fixed::kOneRaw));
  state.CaptureStageSnapshot(false);
  defence->SetHealth(Fixed::FromRaw(10 * Fixed::kOneRaw));
  state.RestoreBuildings();
  EXPECT_EQ(defence->GetHealth(), Fixed::FromRaw(60 * Fixed::kOneRaw));
}

TEST_F(BattleRunBaseTest, ARetriedStageRebuildsTheWeaponOfEachFallenTypeSixtyNineStructureStandingAgain) {
  testing::ScopedBattleData data;
  testing::RegisterEntityPrefab<CombatEntity>("test/weapon");
  // The structures name "weapons/cannon" and are of level 2, while the bundle holds just
  // "weapons/cannon_2", so the rebuild finds its prefab only with the level added to the name.
  data.WriteModelBundle({{"weapons/cannon_2", "test/weapon"}});
  auto place = [this](int32_t id, int32_t level) {
    Building* building = Make(id, BattleState::kRebuiltWeaponType, level);
    auto* armed = building->gameObject()->AddComponent<ArmedStructure>();
    armed->weaponPrefab = "weapons/cannon";
    placements_.insert_or_assign(id, building->record());
    return armed;
  };
  ArmedStructure* fallen = place(1, 2);
  ArmedStructure* standing = place(2, 2);
  engine::GameObject::Create(ArmedStructure::kFallenChildName, standing->transform());
  BattleState& state = BattleState::Instance();
  // Three outcomes in one list: 1 has lost its weapon and gets a new one, 2 already carries the
  // child made above and must be left alone, and 3 has no building and must be passed over. The
  // list is emptied afterwards, so a further restore does not repeat the work.
  state.destroyedIdsOfType69 = {1, 2, 3};  // 3 stands no more
  state.RestoreCapturedForces();
  engine::Transform* weapon = fallen->transform()->Find(ArmedStructure::kFallenChildName);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->localPosition(), engine::Vector3::zero);
  int weapons = 0;
  // Counted by hand because a lookup by name would be satisfied with one child and miss a second
  // weapon.
  for (int i = 0; i < standing->transform()->childCount(); ++i) {
    if (standing->transform()->GetChild(i)->gameObject()->name() == ArmedStructure::kFallenChildName) ++weapons;
  }
  EXPECT_EQ(weapons, 1) << "a structure that has its weapon gets no second";
  EXPECT_TRUE(state.destroyedIdsOfType69.empty());
}

// The snapshot quiets the effects of the production, resource and visitor
// buildings and hides the obstacles for the fight; other kinds stay.
TEST_F(BattleRunBaseTest, TheStageSnapshotQuietsProducersAndHidesObstacles) {
  const struct {
    int32_t kind;
    bool stopped;
    bool hidden;
  } cases[] = {{2, true, false}, {3, true, false}, {13, true, false}, {12, false, true}, {6, false, false}};
  // Ids are given out in the order of the cases, and the checking loop starts again from 1 to
  // match them up.
  int32_t id = 1;
  for (const auto& c : cases) ASSERT_NE(Place(id++, c.kind, 1, 100), nullptr);
  BattleState::Instance().CaptureStageSnapshot(true);
  id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Building* building = BaseView::Instance().FindBuildingById(id++);
    ASSERT_NE(building, nullptr);
    // Both checks read the request kept on the building, so the test needs no real effects or
    // views.
    EXPECT_EQ(building->IsStopVisualsRequested(), c.stopped);
    EXPECT_EQ(building->IsHideViewRequested(), c.hidden);
  }
}

}  // namespace
}  // namespace game
