// The commander post: the assigned commander stands on the post at the
// height of its level, the post's reactions move it through recovery, a
// fallen commander is noted by the game flow and a run keeps one record per
// post, and a post without a commander stays empty.

#include "game/base/CommanderPostBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/GameFlowController.h"
#include "game/battle/core/GameMode.h"
#include "game/models/CommanderSlotModel.h"

namespace game {
namespace {

// The same number is the building's data id and the key of the commander slot, which is how the
// post finds its assignment.
constexpr int32_t kPostId = 40;
constexpr int32_t kPostType = 29;

class CommanderPostTest : public DataTest {
 protected:
  void SetUp() override {
    // The session and the battle state are both reset before and after each test, because slots,
    // unit ids and post records live in shared instances.
    ClientSession::Restart();
    DataTest::SetUp();
    ResetBattleState();
    // Only commander tables are written. The post's own level rows are left out on purpose of the
    // recovery test, which expects a logged error and a rate of zero.
    WriteTables({TablePacker::Pack("commanders", DemoTable("commanders")),
                 TablePacker::Pack("cmdr_levels_vera", DemoTable("cmdr_levels_vera"))});
    // Commander 1 without a variant row shows its default prefab.
    testing::WriteUnitPrefabBundle("prefabs/test_commander", "Commander", {"img_vera"});
  }
  void TearDown() override {
    ClientSession::Restart();
    ResetBattleState();
    DataTest::TearDown();
  }

  // A started post of that level with its battle entity.
  CommanderPostBuilding* MakePost(int32_t level) {
    auto record = std::make_shared<MapObjectData>();
    record->id = kPostId;
    record->typeId = kPostType;
    record->level = level;
    record->state = Building::kStateIdle;
    engine::GameObject* object = engine::GameObject::Create("Post");
    // The entity is added before Start runs, since Start looks it up on the same object and hooks
    // its fall event there.
    entity_ = object->AddComponent<CombatEntity>();
    entity_->SetLevel(level);
    auto* post = object->AddComponent<CommanderPostBuilding>();
    post->Init(record);
    // Called directly so that the states are registered before a test asks for the first change.
    post->Start();
    return post;
  }
  // The commander goes into the slot without telling the post, so a test has to call
  // RefreshAssignment or ReassignCommander to make it appear.
  static void AssignCommander() { CommanderSlotModel::Instance().Assign(kPostId, 1, 1, 1, true, false, {}); }

  CombatEntity* entity_ = nullptr;
};

TEST_F(CommanderPostTest, TheCommanderStandsHigherOnAPostAboveLevelSeven) {
  AssignCommander();
  // Levels 7 and 8 lie on the two sides of the limit, while 1 and 12 show that the height has just
  // these two steps.
  const struct {
    int32_t level;
    float height;
  } cases[] = {{1, 0.15f}, {7, 0.15f}, {8, 0.3f}, {12, 0.3f}};
  for (const auto& c : cases) {
    CommanderPostBuilding* post = MakePost(c.level);
    post->RefreshAssignment();
    EXPECT_EQ(post->GetStateKey(), CommanderPostBuilding::kStateIdle) << c.level;
    BattleUnit* commander = post->GetCommander();
    ASSERT_NE(commander, nullptr) << c.level;
    EXPECT_EQ(commander->transform()->parent(), post->transform());
    EXPECT_FLOAT_EQ(commander->transform()->localPosition().y, c.height) << c.level;
    EXPECT_EQ(commander->commanderId, 1);
    EXPECT_EQ(commander->postId, kPostId);
    EXPECT_TRUE(commander->seeker);
    // Each post is destroyed before the next round makes another with the same id.
    engine::Object::DestroyImmediate(post->gameObject());
  }
}

TEST_F(CommanderPostTest, AFallRecoversTheCommanderUnderItsIdAndAFallenPostClearsIt) {
  AssignCommander();
  CommanderPostBuilding* post = MakePost(3);
  post->RefreshAssignment();
  BattleUnit* first = post->GetCommander();
  ASSERT_NE(first, nullptr);
  // The id is read while the first commander still lives, for comparison with the one that
  // replaces it.
  const int32_t id = first->GetId();
  post->ReactFallen();
  EXPECT_EQ(post->GetStateKey(), CommanderPostBuilding::kStateRecover);
  EXPECT_EQ(post->GetMode(), 1);
  EXPECT_EQ(post->restoreHealth(), Fixed::FromRaw(Fixed::kOneRaw));
  BattleUnit* again = post->GetCommander();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first) << "re-created";
  EXPECT_EQ(again->GetId(), id) << "under the kept battle id";
  // Two updates later it comes back with the health of a fall and recovers;
  // without the post's level row (logged) at no rate.
  for (int i = 0; i < 3; ++i) post->Update();
  // With a rate of zero nothing is added to the health, so the exact value set after a fall can be
  // expected.
  EXPECT_EQ(again->GetHealth(), Fixed::FromRaw(Fixed::kOneRaw));
  EXPECT_EQ(again->GetState(), 15);
  EXPECT_EQ(again->GetRegenRate(), Fixed::Zero);
  EXPECT_TRUE(log().Contains("No level row 3 of the commander post"));

  // Recovering is one of the three states in which a clear takes effect, so the commander goes and
  // the post is empty.
  post->ReactClear();
  EXPECT_EQ(post->GetStateKey(), CommanderPostBuilding::kStateEmpty);
  EXPECT_EQ(post->GetCommander(), nullptr);
}

struct CommanderPostFallCase {
  GameMode mode;
  // The commander ids the game flow should hold after two falls: a single 1 in an attack, and
  // nothing in a board battle.
  std::vector<int32_t> noted;
};
const CommanderPostFallCase kCommanderPostFallCases[] = {
    {GameMode::Attack, {1}},
    {GameMode::Board, {}},
};

class CommanderPostFallTest : public CommanderPostTest, public ::testing::WithParamInterface<CommanderPostFallCase> {};

TEST_P(CommanderPostFallTest, AFallenCommanderIsNotedOnceOutsideBoardBattlesAndARunKeepsOneRecordPerPost) {
  const CommanderPostFallCase& c = GetParam();
  SCOPED_TRACE(static_cast<int>(c.mode));
  GameFlowController::Instance().SetModeForTesting(c.mode);
  BattleState::Instance().Reset();
  // The fight phase is set before the post spawns its commander, because a post record is added
  // only during a battle.
  BattleState::Instance().phase = BattleState::kFightPhase;
  AssignCommander();
  CommanderPostBuilding* post = MakePost(3);
  post->RefreshAssignment();
  BattleUnit* first = post->GetCommander();
  ASSERT_NE(first, nullptr);
  // A reference and not a copy, so the later size checks see the live list.
  const std::vector<CommanderPostRecord>& records = BattleState::Instance().commanderPostRecords;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].buildingId, kPostId);
  EXPECT_EQ(records[0].commanderBattleId, first->GetId());
  EXPECT_EQ(records[0].health, first->GetMaxHealth());
  // The record is written from inside the idle entry, so it already carries the idle state.
  EXPECT_EQ(records[0].postState, CommanderPostBuilding::kStateIdle);
  EXPECT_TRUE(first->playerSide) << "the run's guard is no enemy the stage waits for";
  EXPECT_TRUE(BattleState::Instance().AreEnemyCommandersCleared());

  post->ReactFallen();  // re-created in the recover state: no record
  post->ReactFallen();
  // Two falls of commander 1 leave one entry in an attack, so the list holds ids without repeats.
  EXPECT_EQ(GameFlowController::Instance().GetFallenCommanderIds(), c.noted);
  // A new commander at the same post keeps the post's first record.
  post->ReassignCommander();
  ASSERT_NE(post->GetCommander(), nullptr);
  ASSERT_EQ(records.size(), 1u);
  // The replacement is spawned in the idle state under a newly drawn id, yet the record still
  // names the first commander.
  EXPECT_EQ(records[0].commanderBattleId, first->GetId());
  engine::Object::DestroyImmediate(post->gameObject());
  BattleState::Instance().Reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, CommanderPostFallTest, ::testing::ValuesIn(kCommanderPostFallCases));

TEST_F(CommanderPostTest, APostWithoutACommanderStaysEmpty) {
  // No commander is assigned, so the refresh has only the empty state to choose.
  CommanderPostBuilding* post = MakePost(8);
  post->RefreshAssignment();
  EXPECT_EQ(post->GetStateKey(), CommanderPostBuilding::kStateEmpty);
  EXPECT_EQ(post->GetCommander(), nullptr);
  // A call to defend is ignored without a commander, or the post would enter a state with no one
  // to place.
  post->ReactDefend();
  EXPECT_EQ(post->GetStateKey(), CommanderPostBuilding::kStateEmpty);
}

}  // namespace
}  // namespace game
