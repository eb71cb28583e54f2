// The path agent's orders and steps on a small map.
#include "game/battle/core/PathAgent.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/PathRequest.h"
#include "game/battle/units/PathRequestManager.h"

namespace game {
namespace {

class PathAgentTest : public BattleTest {
 protected:
  static constexpr float kTick = 1.0f / 30.0f;  // battle delta raw 68

  void SetUp() override {
    BattleTest::SetUp();
    MakeMap(32, 32);
  }
  void TearDown() override {
    BattleTest::TearDown();
  }
  CombatEntity* Walker(double x, double y) {
    CombatEntity* e = Spawn<CombatEntity>("walker");
    e->SetPosition(F(x), F(y));
    return e;
  }
  // One frame, then one agent step at factor 1.
  void StepAgent(PathAgent& agent) {
    Step(kTick);
    agent.Step(F(1));
  }
};

TEST_F(PathAgentTest, OrdersArriveAtOnceOnTheOwnCellAndClampPointsOutsideTheMap) {
  CombatEntity* e = Walker(5.1, 5.1);
  PathAgent agent(e, PathAgent::kModeHunt, F(2), false, false, TroopType{});
  EXPECT_TRUE(agent.RequestPathToPoint(F(5.4), F(5.2)));  // the same 0.5 cell
  EXPECT_EQ(agent.GetMoveState(), PathAgent::kStateArrived);
  EXPECT_EQ(agent.GetRequest(), nullptr);

  // x = 100 is cell 200, clamped to twice the map's 32 cells; on a larger
  // navigation grid (as the standard map's 96 cells in 128) cell 64 is
  // ground, and the destination becomes its centre.
  BattleWorld::Instance().SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(128, 128, uint8_t{10}));
  EXPECT_TRUE(agent.RequestPathToPoint(F(100), F(5.2)));
  EXPECT_EQ(agent.GetMoveState(), PathAgent::kStateFollowing);
  EXPECT_EQ(agent.GetTargetPoint(), PathAgent::CellCentre(GridCell(64, 10)));
}

TEST_F(PathAgentTest, AStraightMoverTakesDistanceOverSpeedOfBattleTime) {
  CombatEntity* e = Walker(2, 2);
  PathAgent agent(e, PathAgent::kModeWalk, F(1.5), true, false, TroopType{});
  ASSERT_TRUE(agent.RequestPathToPoint(F(5), F(2)));
  // 3.0 / 1.5 = raw 4096 at raw 68 a step: still under way after 60 steps
  // (4080), there after 61.
  for (int i = 0; i < 60; ++i) StepAgent(agent);
  EXPECT_EQ(agent.GetMoveState(), PathAgent::kStateFollowing);
  EXPECT_LT(e->position.x, F(5));
  StepAgent(agent);
  EXPECT_EQ(agent.GetMoveState(), PathAgent::kStateArrived);
  EXPECT_EQ(e->position, (FixedVector{F(5), F(2)}));
}

// A straight segment turns the walker's model to it; type 18 only while the
// main scene's facing flag is set.
TEST_F(PathAgentTest, AStraightSegmentTurnsTheModelButType18OnlyWhileTheFacingFlagIsSet) {
  struct Case {
    TroopType type;
    bool facingFlag;
    bool turns;
  };
  const Case cases[] = {
      {TroopType{}, false, true},
      {TroopType::Heavy18, false, false},
      {TroopType::Heavy18, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(TroopIndex(c.type)) + (c.facingFlag ? " flag set" : " flag clear"));
    host().facingFlag = c.facingFlag;
    CombatEntity* e = Walker(2, 2);
    engine::GameObject* model = engine::GameObject::Create("model", e->transform());
    e->SetModel(model);
    PathAgent agent(e, PathAgent::kModeWalk, F(1.5), true, false, c.type);
    ASSERT_TRUE(agent.RequestPathToPoint(F(5), F(2)));
    StepAgent(agent);
    const engine::Quaternion along = engine::Quaternion::LookRotation(engine::Vector3(1.0f, 0.0f, 0.0f));
    const engine::Quaternion r = model->transform()->rotation();
    EXPECT_EQ(r.y == along.y && r.w == along.w, c.turns) << "rotation y " << r.y << " w " << r.w;
  }
}

TEST_F(PathAgentTest, OrdersIntoABuildingEndOnItsBorderAndRoutesGoAroundIt) {
  CombatEntity* building = Spawn<CombatEntity>("building", [](CombatEntity& c) { c.category = kCategoryBuilding; });
  building->SetFootprint(8, 8);
  BattleWorld::Instance().PlaceFootprint(building, 9, 10, 10, 8, 8);  // cells 10..17
  building->SetPosition(F(14), F(14));
  const auto& grid = *BattleWorld::Instance().GetNavigationGrid1();
  auto walk = [&](PathAgent& agent, CombatEntity* e) {
    for (int i = 0; i < 400 && agent.GetMoveState() == PathAgent::kStateFollowing; ++i) {
      StepAgent(agent);
      const GridCell c = PathAgent::CellOf(e->position);
      ASSERT_NE(grid(c.x, c.y), 0) << "inside the building at step " << i;
    }
    EXPECT_EQ(agent.GetMoveState(), PathAgent::kStateArrived);
  };

  // (9 + 7) mod 8 = 0: the side offset (min(8 x 0.5 - 0.5, 3.0), 0) = (3, 0)
  // puts the point (17, 14) inside; the order ends on the first border cell
  // from there toward the walker, (28, 20).
  CombatEntity* a = Walker(14.25, 6.25);
  a->SetId(7);
  PathAgent toEntity(a, PathAgent::kModeHunt, F(3), false, false, TroopType{});
  ASSERT_TRUE(toEntity.RequestPathToEntity(building));
  EXPECT_EQ(toEntity.GetTargetPoint(), PathAgent::CellCentre(GridCell(28, 20)));
  walk(toEntity, a);
  EXPECT_EQ(a->position, PathAgent::CellCentre(GridCell(28, 20)));

  // Beyond the building: the line crosses it, so a grid route goes around.
  CombatEntity* b = Walker(14.25, 6.25);
  PathAgent around(b, PathAgent::kModeHunt, F(3), false, false, TroopType{});
  ASSERT_TRUE(around.RequestPathToPoint(F(14.25), F(21.25)));
  ASSERT_NE(around.GetRequest(), nullptr);
  walk(around, b);
  EXPECT_EQ(b->position, (FixedVector{F(14.25), F(21.25)}));
}

TEST_F(PathAgentTest, AMapObjectIsWalkedToOnTheSecondGridFromInFrontOfIt) {
  CombatEntity* e = Walker(2.2, 10.2);
  engine::GameObject* item = engine::GameObject::Create("item");
  item->transform()->SetLocalPosition(engine::Vector3{12.0f, 0.0f, 12.7f});
  // A wall across the way on the second grid only: the first would let the
  // agent fly straight.
  const auto& second = BattleWorld::Instance().GetNavigationGrid2();
  for (int32_t y = 0; y < 40; ++y) (*second)(14, y) = 0;
  PathAgent chaser(e, PathAgent::kModeWalk, F(2), false, true, TroopType{});
  EXPECT_FALSE(chaser.GetPathFlag());
  EXPECT_EQ(chaser.QueryPath(e->gameObject()), nullptr);
  ASSERT_TRUE(chaser.MoveToObject(item));
  EXPECT_TRUE(chaser.useSecondGrid);
  EXPECT_EQ(chaser.GetChasedObject(), item);
  EXPECT_EQ(chaser.GetDestination(), (FixedVector{F(12), F(10.2)}));
  ASSERT_NE(chaser.GetRequest(), nullptr) << "the second grid's wall needs a route";
  EXPECT_EQ(chaser.QueryPath(e->gameObject()), chaser.GetRequest());
  EXPECT_FALSE(chaser.GetPathFlag()) << "a route around open ground has no obstacle";

  PathAgent walker(e, PathAgent::kModeWalk, F(2), false, false, TroopType{});
  ASSERT_TRUE(walker.MoveToObject(item));
  EXPECT_EQ(walker.GetChasedObject(), nullptr) << "only chasing agents keep the object";
  walker.SetDestination(FixedVector{F(3), F(4)});
  EXPECT_EQ(walker.GetDestination(), (FixedVector{F(3), F(4)}));
}

TEST_F(PathAgentTest, ReadsOfASecondGridWithoutRowsStayInsideIt) {
  BattleWorld::Instance().SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(8, 0));
  CombatEntity* e = Walker(3, 3);
  PathAgent agent(e, PathAgent::kModeWander, F(2), false, false, TroopType{});
  agent.useSecondGrid = true;
  agent.Restart();  // draws cells (x, 0) of a grid that has none
  EXPECT_EQ(agent.GetMoveState(), PathAgent::kStateIdle);
  // No sample of the line lies on the grid: the agent goes straight.
  EXPECT_TRUE(agent.RequestPathToPoint(F(100), F(100)));
  EXPECT_EQ(agent.GetRequest(), nullptr);
}

// An entity is walked to at one of eight points around it, picked by the
// sum of the two battle ids; the offsets grow with the footprint up to 3.
TEST_F(PathAgentTest, AnEntityIsApproachedFromTheSideTheSumOfTheIdsPicks) {
  CombatEntity* e = Walker(2, 2);
  e->SetId(3);
  struct Case {
    int32_t targetId;
    uint8_t width, depth;
    double dx, dy;
  };
  // Footprint 4 by 2: 1.5 and 0.5 to the sides; 8 by 8 is capped at 3.
  for (const Case& c : {Case{5, 4, 2, 1.5, 0}, Case{6, 4, 2, -1.5, 0}, Case{7, 4, 2, 0, 0.5},
                        Case{8, 4, 2, 0, -0.5}, Case{9, 4, 2, 1.5, 0.5}, Case{10, 4, 2, -1.5, 0.5},
                        Case{11, 4, 2, 1.5, -0.5}, Case{12, 4, 2, -1.5, -0.5}, Case{13, 8, 8, 3, 0},
                        Case{-6, 4, 2, 0, 0}}) {
    CombatEntity* target = Spawn<CombatEntity>("target", [&c](CombatEntity& t) {
      t.SetId(c.targetId);
      t.SetFootprint(c.width, c.depth);
    });
    target->SetPosition(F(10), F(10));
    PathAgent agent(e, PathAgent::kModeWalk, F(1), true, false, TroopType{});
    ASSERT_TRUE(agent.RequestPathToEntity(target));
    EXPECT_EQ(agent.GetTargetPoint(), (FixedVector{F(10) + F(c.dx), F(10) + F(c.dy)})) << "target id " << c.targetId;
  }
}

// A chaser looks again every 2 s of battle time and re-plans only when its
// target has moved; once the target is gone it stops, but for the types that
// keep walking.
TEST_F(PathAgentTest, AChaserReplansEveryTwoSecondsWhenItsTargetMovedAndStopsWhenItIsGone) {
  for (const TroopType type : {TroopType{}, TroopType::Heavy18, TroopType::RepairWorker}) {
    CombatEntity* e = Walker(2, 5);
    CombatEntity* target = Spawn<CombatEntity>("target", [](CombatEntity& t) { t.SetFootprint(1, 1); });
    target->SetPosition(F(20), F(5));
    PathAgent agent(e, PathAgent::kModeWalk, F(0.1), true, true, type);
    ASSERT_TRUE(agent.RequestPathToEntity(target));
    EXPECT_EQ(agent.GetWalkTarget(), target);
    for (int i = 0; i < 61; ++i) StepAgent(agent);
    EXPECT_EQ(agent.GetTargetPoint(), (FixedVector{F(20), F(5)})) << "not moved: no new plan";
    target->SetPosition(F(20), F(8));
    for (int i = 0; i < 60; ++i) StepAgent(agent);
    EXPECT_EQ(agent.GetTargetPoint(), (FixedVector{F(20), F(5)})) << "within 2 s of the last look";
    StepAgent(agent);
    EXPECT_EQ(agent.GetTargetPoint(), (FixedVector{F(20), F(8)})) << "moved: planned anew";

    engine::Object::DestroyImmediate(target->gameObject());
    StepAgent(agent);
    EXPECT_EQ(agent.GetMoveState(), type == TroopType{} ? PathAgent::kStateArrived : PathAgent::kStateFollowing)
        << TroopIndex(type);
  }
}

}  // namespace
}  // namespace game
