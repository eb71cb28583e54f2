// The ground height follower: wall heights by cell key, the climb onto a wall
// and the sink back on battle time, the walk clips, and the shared level
// table's life across followers and battles.

#include "game/battle/units/GroundHeightFollower.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/Wall.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// One battle update of a hair above 0.05 s (raw 103): a climb of 2.0 takes
// exactly four of them.
constexpr Fixed kDelta = Fixed::FromRaw(103);

class FollowerTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetBattleState();
    BattleEntity::simulationRunning = true;  // the battle steps the followers
    // A 10 x 10 map: navigation cells of 0.5.
    BattleWorld::Instance().SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(20, 20, uint8_t{10}));
  }
  void TearDown() override {
    ResetBattleState();
    BattleEntity::simulationRunning = false;
    RuntimeTest::TearDown();
  }
  // A wall of the level on the whole map cell (x, y), in world list 9.
  static void AddWall(int32_t x, int32_t y, int32_t level, bool registered = true) {
    auto& grid = *BattleWorld::Instance().GetNavigationGrid1();
    for (int32_t i = 2 * x; i < 2 * x + 2; ++i) {
      for (int32_t j = 2 * y; j < 2 * y + 2; ++j) grid(i, j) = PathFinder::WallCell;
    }
    if (!registered) return;
    Wall* wall = engine::GameObject::Create("wall", nullptr)->AddComponent<Wall>();
    wall->SetPosition(FixedVector::FromFloats(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    wall->SetLevel(level);
    BattleWorld::Instance().GetCategory6Records().push_back(std::make_shared<EntityRecord>(wall));
  }
  struct Walker {
    BattleUnit* unit;
    GroundHeightFollower* follower;
    engine::Animation* animation;
  };
  static Walker NewWalker(FixedVector at, bool seeker = false) {
    engine::GameObject* go = engine::GameObject::Create("unit", nullptr);
    BattleUnit* unit = go->AddComponent<BattleUnit>();
    unit->seeker = seeker;
    unit->pathAgent = std::make_shared<PathAgent>(unit, PathAgent::kModeWalk, Fixed::FromRaw(Fixed::kOneRaw), false,
                                                  false, TroopType{});
    unit->SetPosition(at);
    engine::GameObject* model = engine::GameObject::Create("model", go->transform());
    auto* animation = model->AddComponent<engine::Animation>();
    animation->AddClip(GroundHeightFollower::kWallClip, 1.0f);
    animation->AddClip(GroundHeightFollower::kGroundClip, 1.0f);
    return {unit, go->AddComponent<GroundHeightFollower>(), animation};
  }
  // One frame: the engine's, then the battle's update with the delta.
  void Update() {
    Step(0.05f);
    BattleClock::Advance(kDelta);
    GroundHeightFollower::StepAll();
  }
  static float Height(const Walker& w) { return w.follower->transform()->position().y; }
};

TEST(FollowerKeyTest, CellKeysOfTheIntegerPartsOnA160ColumnMap) {
  const struct {
    float x, y;
    int16_t key;
  } cases[] = {{3.9f, 7.2f, 487}, {0.0f, 159.5f, 159}, {300.0f, 0.0f, int16_t(48000 - 65536)}, {0.99f, 0.99f, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(GroundHeightFollower::CellKey(Fixed::FromFloat(c.x), Fixed::FromFloat(c.y)), c.key) << c.x << ", " << c.y;
  }
}

TEST_F(FollowerTest, AWalkerClimbsOntoAWallInFourStepsAndSinksAtTenPerSecondWhenItLeaves) {
  AddWall(5, 5, 4);  // height 2.0
  AddWall(5, 5, 9);  // a second wall of the same key: the first counts
  Walker w = NewWalker(FixedVector::FromFloats(5.2f, 5.2f));
  Step(0.05f);  // starts the follower
  std::vector<float> heights;
  for (int i = 0; i < 5; ++i) {
    Update();
    heights.push_back(Height(w));
  }
  EXPECT_NEAR(heights[0], 0.5f, 0.01f);
  EXPECT_NEAR(heights[1], 1.0f, 0.01f);
  EXPECT_NEAR(heights[2], 1.5f, 0.01f);
  EXPECT_FLOAT_EQ(heights[3], 2.0f) << "no overshoot";
  EXPECT_FLOAT_EQ(heights[4], 2.0f) << "held at the wall's height";

  w.unit->SetPosition(FixedVector::FromFloats(1.2f, 1.2f));
  heights.clear();
  for (int i = 0; i < 5; ++i) {
    Update();
    heights.push_back(Height(w));
  }
  EXPECT_NEAR(heights[0], 1.5f, 0.01f);
  EXPECT_NEAR(heights[2], 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(heights[3], 0.0f);
  EXPECT_FLOAT_EQ(heights[4], 0.0f) << "never below the ground";
}

TEST_F(FollowerTest, AWalkingUnitPlaysTheClipOfWhereItStandsAndASeekerNeverLeavesTheGround) {
  AddWall(2, 2, 6);
  AddWall(4, 4, 0, false);  // a wall cell without a wall record: level 0
  Walker w = NewWalker(FixedVector::FromFloats(2.5f, 2.5f));
  Walker seeker = NewWalker(FixedVector::FromFloats(2.5f, 2.5f), true);
  Step(0.05f);
  EXPECT_EQ(GroundHeightFollower::FollowerCount(), 1) << "a seeker does not count";
  Update();
  EXPECT_FALSE(w.animation->IsPlaying(GroundHeightFollower::kWallClip)) << "standing (state 0) plays nothing";
  w.unit->ChangeState(BattleUnit::kStateWalking);
  seeker.unit->ChangeState(BattleUnit::kStateWalking);
  Update();
  seeker.follower->Follow();
  EXPECT_TRUE(w.animation->IsPlaying(GroundHeightFollower::kWallClip));
  EXPECT_GT(Height(w), 0.0f);
  EXPECT_FLOAT_EQ(Height(seeker), 0.0f);
  EXPECT_TRUE(seeker.animation->IsPlaying(GroundHeightFollower::kGroundClip));

  w.unit->SetPosition(FixedVector::FromFloats(4.5f, 4.5f));
  for (int i = 0; i < 8; ++i) Update();
  EXPECT_FLOAT_EQ(Height(w), 0.0f) << "a missing key is level 0";
  EXPECT_TRUE(w.animation->IsPlaying(GroundHeightFollower::kWallClip)) << "still on a wall cell";
  w.unit->SetPosition(FixedVector::FromFloats(7.5f, 7.5f));
  Update();
  EXPECT_TRUE(w.animation->IsPlaying(GroundHeightFollower::kGroundClip));
}

TEST_F(FollowerTest, TheSharedLevelTableGoesWithTheLastFollowerAndIsBuiltAgainForTheNextBattle) {
  AddWall(1, 1, 2);  // height 1.0
  Walker a = NewWalker(FixedVector::FromFloats(1.5f, 1.5f));
  Walker b = NewWalker(FixedVector::FromFloats(1.5f, 1.5f));
  Update();
  EXPECT_EQ(GroundHeightFollower::FollowerCount(), 2);
  EXPECT_TRUE(GroundHeightFollower::HasLevelTable());
  engine::Object::Destroy(a.follower->gameObject());
  Update();
  EXPECT_TRUE(GroundHeightFollower::HasLevelTable()) << "one follower is left";
  engine::Object::Destroy(b.follower->gameObject());
  Update();
  EXPECT_EQ(GroundHeightFollower::FollowerCount(), 0);
  EXPECT_FALSE(GroundHeightFollower::HasLevelTable());

  BattleWorld::Instance().GetCategory6Records().clear();
  AddWall(1, 1, 40);  // a level beyond the table: logged, the ground height
  AddWall(3, 3, 8);   // height 4.0
  Walker c = NewWalker(FixedVector::FromFloats(1.5f, 1.5f));
  Update();
  Update();
  EXPECT_FLOAT_EQ(Height(c), 0.0f);
  c.unit->SetPosition(FixedVector::FromFloats(3.5f, 3.5f));
  for (int i = 0; i < 9; ++i) Update();
  EXPECT_FLOAT_EQ(Height(c), 4.0f) << "the new battle's walls";
}

TEST_F(FollowerTest, OutsideTheSimulationTheFollowerFollowsInItsOwnUpdate) {
  BattleEntity::simulationRunning = false;
  AddWall(1, 1, 2);
  Walker w = NewWalker(FixedVector::FromFloats(1.5f, 1.5f));
  for (int i = 0; i < 4; ++i) {
    BattleClock::Advance(kDelta);
    Step(0.05f);
  }
  EXPECT_GT(Height(w), 0.0f);
}


// A wall-climbing commander's follower steps once per battle update, in the
// commander's own step notification, never also in the battle step's pass.
TEST_F(FollowerTest, AClimbingCommanderFollowsInItsOwnStepOnly) {
  AddWall(5, 5, 4);  // height 2.0
  engine::GameObject* go = engine::GameObject::Create("commander", nullptr);
  CommanderUnit* commander = go->AddComponent<CommanderUnit>();
  commander->category = kCategoryCommander;
  commander->commanderId = 7;
  commander->pathAgent = std::make_shared<PathAgent>(commander, PathAgent::kModeWalk, Fixed::FromRaw(Fixed::kOneRaw),
                                                     false, false, TroopType{});
  commander->SetPosition(FixedVector::FromFloats(5.2f, 5.2f));
  auto* follower = go->AddComponent<GroundHeightFollower>();
  Step(0.05f);  // starts the follower

  Update();  // the battle step's pass only
  EXPECT_FLOAT_EQ(follower->transform()->position().y, 0.0f);
  commander->OnNotify(NotifierRegistry::kStepMessage);
  EXPECT_NEAR(follower->transform()->position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace game
