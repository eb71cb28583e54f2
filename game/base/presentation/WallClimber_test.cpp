// The wall climber: stepped by its unit's events (not the battle step's
// pass of the followers), its own heights with out-of-range levels brought
// into the table, and the battle's state untouched by it.

#include "game/base/presentation/WallClimber.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/demo/DemoBattleTestFixture_test.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/Wall.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// One battle update of a hair above 0.05 s (raw 103).
constexpr Fixed kDelta = Fixed::FromRaw(103);

class WallClimberTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetBattleState();
    BattleEntity::simulationRunning = true;
    // A 10 x 10 map: navigation cells of 0.5.
    BattleWorld::Instance().SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(20, 20, uint8_t{10}));
  }
  void TearDown() override {
    ResetBattleState();
    BattleEntity::simulationRunning = false;
    RuntimeTest::TearDown();
  }
  // A wall of the level on the whole map cell (x, y).
  static void AddWall(int32_t x, int32_t y, int32_t level) {
    auto& grid = *BattleWorld::Instance().GetNavigationGrid1();
    for (int32_t i = 2 * x; i < 2 * x + 2; ++i) {
      for (int32_t j = 2 * y; j < 2 * y + 2; ++j) grid(i, j) = PathFinder::WallCell;
    }
    Wall* wall = engine::GameObject::Create("wall", nullptr)->AddComponent<Wall>();
    wall->SetPosition(FixedVector::FromFloats(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    wall->SetLevel(level);
    BattleWorld::Instance().GetCategory6Records().push_back(std::make_shared<EntityRecord>(wall));
  }
  struct Climber {
    BattleUnit* unit;
    WallClimber* climber;
    engine::Animation* animation;
    float Height() const { return climber->transform()->position().y; }
    void SetHeight(float y) const { climber->transform()->SetPosition({1.0f, y, 2.0f}); }
  };
  // A walking unit at (x, y) with its climber, started.
  Climber NewClimber(float x, float y) {
    engine::GameObject* go = engine::GameObject::Create("unit", nullptr);
    BattleUnit* unit = go->AddComponent<BattleUnit>();
    unit->pathAgent = std::make_shared<PathAgent>(unit, PathAgent::kModeWalk, Fixed::FromRaw(Fixed::kOneRaw), false,
                                                  false, TroopType{});
    unit->SetPosition(FixedVector::FromFloats(x, y));
    unit->ChangeState(BattleUnit::kStateWalking);
    auto* animation = engine::GameObject::Create("model", go->transform())->AddComponent<engine::Animation>();
    animation->AddClip(WallClimber::kWallClip, 1.0f);
    animation->AddClip(WallClimber::kGroundClip, 1.0f);
    auto* climber = go->AddComponent<WallClimber>();
    Step(0.05f);
    return {unit, climber, animation};
  }
  // One battle update: the followers' pass, then the unit's step event.
  static void Update(const Climber& c) {
    BattleClock::ForgetFrame();
    BattleClock::Advance(kDelta);
    GroundHeightFollower::StepAll();
    c.unit->gameObject()->SendMessage(WallClimber::kUnitEventName);
  }
};

TEST_F(WallClimberTest, TheUnitsEventsStepItNotTheFollowersPass) {
  AddWall(5, 5, 4);  // height 2.4
  AddWall(5, 5, 9);  // the same cell key: the first wall's level counts
  const Climber c = NewClimber(5.2f, 5.2f);
  BattleClock::Advance(kDelta);
  GroundHeightFollower::StepAll();
  EXPECT_FLOAT_EQ(c.Height(), 0.0f) << "the battle step's pass leaves it";
  for (int i = 0; i < 6; ++i) Update(c);
  EXPECT_FLOAT_EQ(c.Height(), WallClimber::kHeights[4]);
  EXPECT_TRUE(c.animation->IsPlaying(WallClimber::kWallClip));

  // Already at the wall's height: the wall clip, no move.
  c.animation->Stop();
  c.climber->transform()->SetPosition({1.0f, WallClimber::kHeights[4], 2.0f});
  c.unit->gameObject()->SendMessage(WallClimber::kAnimationStepName);
  EXPECT_EQ(c.climber->transform()->position(), (engine::Vector3{1.0f, WallClimber::kHeights[4], 2.0f}));
  EXPECT_TRUE(c.animation->IsPlaying(WallClimber::kWallClip));

  // Off the walls it sinks 10 per second of battle time, down to exactly 0.
  c.unit->SetPosition(FixedVector::FromFloats(1.2f, 1.2f));
  const float dt = kDelta.ToFloat();
  Update(c);
  EXPECT_NEAR(c.Height(), WallClimber::kHeights[4] - 10.0f * dt, 1e-4f);
  for (int i = 0; i < 6; ++i) Update(c);
  EXPECT_EQ(c.Height(), 0.0f);
  EXPECT_TRUE(c.animation->IsPlaying(WallClimber::kGroundClip));
}

// Its own frames step it only while no battle runs (a base shown outside
// one); in a running battle they leave it to its unit's events.
TEST_F(WallClimberTest, ItsFramesStepItOnlyWhileNoBattleRuns) {
  AddWall(5, 5, 4);
  const Climber c = NewClimber(5.2f, 5.2f);
  for (int i = 0; i < 3; ++i) Step(0.05f);
  EXPECT_EQ(c.Height(), 0.0f) << "a battle runs";
  BattleEntity::simulationRunning = false;
  for (int i = 0; i < 3; ++i) Step(0.05f);
  EXPECT_GT(c.Height(), 0.0f) << "it climbs frame by frame";
  EXPECT_LE(c.Height(), WallClimber::kHeights[4]);
}

TEST_F(WallClimberTest, LevelsOutsideTheTableAreBroughtIntoIt) {
  struct Case {
    int32_t level;
    float height;
  };
  for (const Case k : {Case{20, WallClimber::kHeights[14]}, Case{-3, WallClimber::kHeights[0]},
                       Case{7, WallClimber::kHeights[7]}}) {
    ResetBattleState();
    BattleWorld::Instance().SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(20, 20, uint8_t{10}));
    AddWall(2, 2, k.level);
    const Climber c = NewClimber(2.5f, 2.5f);
    c.SetHeight(k.height == 0.0f ? 1.0f : 0.0f);
    for (int i = 0; i < 20; ++i) Update(c);
    EXPECT_FLOAT_EQ(c.Height(), k.height) << k.level;
    engine::Object::DestroyImmediate(c.climber->gameObject());
  }
}

TEST_F(WallClimberTest, TheLastClimberToGoDropsTheWallMapAndTheNextBuildsItAnew) {
  AddWall(1, 1, 2);
  const Climber a = NewClimber(1.5f, 1.5f);
  const Climber b = NewClimber(1.5f, 1.5f);
  EXPECT_EQ(GroundHeightFollower::FollowerCount(), 2);
  engine::Object::DestroyImmediate(a.climber->gameObject());
  EXPECT_TRUE(GroundHeightFollower::HasLevelTable());
  engine::Object::DestroyImmediate(b.climber->gameObject());
  EXPECT_FALSE(GroundHeightFollower::HasLevelTable());

  BattleWorld::Instance().GetCategory6Records().clear();
  AddWall(3, 3, 8);
  const Climber c = NewClimber(3.5f, 3.5f);
  EXPECT_TRUE(GroundHeightFollower::HasLevelTable());
  for (int i = 0; i < 12; ++i) Update(c);
  EXPECT_FLOAT_EQ(c.Height(), WallClimber::kHeights[8]) << "the new battle's walls";
}

// Climbers on the demo battle's attackers, stepped every tick, leave the
// pinned battle state as it is.
using WallClimberBattleTest = DemoBattleDeterminismTest;

TEST_F(WallClimberBattleTest, ClimbersLeaveThePinnedBattleStateAsItIs) {
  Restart();
  const DemoScenario scenario = DemoBattle::DemoAttack(content());
  uint64_t last = 0;
  size_t climbers = 0;
  {
    DemoBattle battle(content());
    battle.Setup(scenario);
    battle.StartRecording(scenario.plan);
    battle.Run([&](uint64_t hash) {
      last = hash;
      for (const engine::Ref<BattleUnit>& unit : battle.attackers()) {
        BattleUnit* u = unit.Get();
        if (u == nullptr) continue;
        if (u->gameObject()->GetComponent<WallClimber>() == nullptr) {
          u->gameObject()->AddComponent<WallClimber>();
          ++climbers;
        }
        u->gameObject()->SendMessage(WallClimber::kUnitEventName);
      }
    });
    BattleCommandLog::Instance().Reset();
  }
  ClearBattleObjects();
  EXPECT_GT(climbers, 0u);
  EXPECT_EQ(last, kFinalStateHash);
}

}  // namespace
}  // namespace game
