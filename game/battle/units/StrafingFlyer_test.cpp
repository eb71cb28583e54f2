// The strafing flyer: its loop's radius and path, and its bursts of at most
// four shots from alternating muzzles on the battle clock.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/units/StrafingFlyer.h"
#include "game/battle/units/UnitTestFixture_test.h"

namespace game {
namespace {

class StrafingFlyerTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    MakeMap(48, 48);
  }
  StrafingFlyer* MakeFlyer(double x, double y) {
    StrafingFlyer* f = Spawn<StrafingFlyer>("flyer", [](StrafingFlyer& u) {
      u.movementLayer = 1;
      u.moveSpeed = F(2);
    });
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* muzzle = engine::GameObject::Create(StrafingFlyer::kMuzzles[i]);
      muzzle->transform()->SetParent(f->transform(), false);
      muzzle->transform()->SetLocalPosition(engine::Vector3{i == 0 ? -1.0f : 1.0f, 0.0f, 0.0f});
    }
    f->SetPosition(F(x), F(y));
    return f;
  }
};

TEST_F(StrafingFlyerTest, ATargetInsideTheLoopShrinksItsRadiusUntilThePointLiesOutside) {
  struct Case {
    double targetY;
    float radius;
  };
  // Flying along +x from (10, 10) the loop's centre lies at (10, 10 - r).
  for (const Case& c : {Case{5.0, 1.5f}, Case{7.0, 1.5f * 0.7f}, Case{8.0, 1.5f * 0.7f * 0.7f}}) {
    StrafingFlyer* f = MakeFlyer(10, 10);
    f->heading = FixedVector{F(1), Fixed::Zero};
    f->targetPoint = FixedVector{F(10), F(c.targetY)};
    f->StartLoop();
    EXPECT_FLOAT_EQ(f->loopRadius, c.radius) << "target at y " << c.targetY;
    EXPECT_EQ(f->loopCentre, (FixedVector{F(10), F(10) - F(c.radius)}));
    ASSERT_EQ(f->loopPath.size(), 19u);
    EXPECT_EQ(f->loopPath.front(), (FixedVector{F(10), F(10)}));
    for (const FixedVector& p : f->loopPath) {
      EXPECT_NEAR(FixedVector::Distance(p, f->loopCentre).ToFloat(), c.radius, 0.01f);
    }
    EXPECT_NEAR(f->loopPath.back().x.ToFloat(), 10.0f, 0.01f) << "a full circle";
    EXPECT_NEAR(f->loopPath.back().y.ToFloat(), 10.0f, 0.01f);
    EXPECT_GT(f->loopPath[1].x, f->loopPath[0].x) << "the loop starts along the heading";
    f->DestroySelf();
    Step(kTick);
  }
}

TEST_F(StrafingFlyerTest, ABurstFiresAtMostFourShotsAlternatingTheMuzzles) {
  RegisterProjectile(ProjectileFactory::kAimedShotPrefabName);
  StrafingFlyer* f = MakeFlyer(10, 10);
  f->SetSpeed(F(0.2));           // the attack interval between shots
  f->stepFactor = Fixed::Zero;   // it stays where it is
  f->RegisterInWorld();
  f->SetAttackPhase(StrafingFlyer::kPhaseStrafing);
  std::map<int32_t, float> shotsById;  // id -> the start's x
  for (int i = 0; i < 60; ++i) {
    Tick();
    for (const auto& [name, pool] : ProjectileFactory::Instance().GetPools()) {
      for (const engine::Ref<BattleProjectile>& p : pool) {
        if (p && p->shooter.Get() == f && !shotsById.count(p->GetId())) shotsById[p->GetId()] = p->startPoint.x;
      }
    }
  }
  std::vector<float> starts;
  for (const auto& [id, x] : shotsById) starts.push_back(x);
  ASSERT_EQ(starts.size(), 4u);
  const float left = f->transform()->Find(StrafingFlyer::kMuzzles[0])->position().x;
  const float right = f->transform()->Find(StrafingFlyer::kMuzzles[1])->position().x;
  EXPECT_EQ(starts, (std::vector<float>{left, right, left, right}));
  EXPECT_EQ(f->attackPhase, StrafingFlyer::kPhaseCruising) << "the burst ends in cruising";
  EXPECT_EQ(f->burstKind, 0);
}

TEST_F(StrafingFlyerTest, TheLoopEndsAtTheFirstFallOfTheCosineTowardTheTarget) {
  StrafingFlyer* f = MakeFlyer(10, 10);
  f->targetPoint = FixedVector{F(20), F(10)};
  // Rising toward the target, then falling: the first fall ends it.
  EXPECT_FALSE(f->IsPastTarget(FixedVector{F(0), F(1)}));
  EXPECT_FALSE(f->IsPastTarget(FixedVector{F(0.5), F(0.5)}));
  EXPECT_FALSE(f->IsPastTarget(FixedVector{F(1), F(0)}));
  EXPECT_TRUE(f->IsPastTarget(FixedVector{F(0.5), F(-0.5)}));
}

TEST_F(StrafingFlyerTest, WithoutTargetsItCrossesTheMapTowardTheBaseCentreLoopsAndCrossesAgain) {
  StrafingFlyer* f = MakeFlyer(5, 25);
  f->RegisterInWorld();
  EXPECT_EQ(f->motion, StrafingFlyer::kMotionLeg);
  EXPECT_EQ(f->targetPoint, (FixedVector{F(25), F(25)}));
  // The leg ends where the line toward the centre leaves the 48 x 48 ground.
  EXPECT_EQ(f->GetPathAgent()->GetTargetPoint(), (FixedVector{F(48), F(25)}));
  std::vector<int32_t> motions = {f->motion};
  for (int i = 0; i < 30 * 40 && motions.size() < 4; ++i) {
    Tick();
    if (f->motion != motions.back()) motions.push_back(f->motion);
    ASSERT_GE(f->position.x, F(-2));  // a loop may reach past the edge
    ASSERT_LE(f->position.x, F(50));
  }
  // Arrived (4 chooses the next point and starts the loop at once), looped,
  // then a new leg.
  EXPECT_EQ(motions, (std::vector<int32_t>{StrafingFlyer::kMotionLeg, StrafingFlyer::kMotionLoop,
                                           StrafingFlyer::kMotionLeg}));
  EXPECT_LT(f->GetPathAgent()->GetTargetPoint().x, F(1)) << "back across the map";
}

// On a leg, a target ahead (within 60 degrees of the heading) starts the
// burst its kind calls for; one behind, or a stunned flyer, keeps cruising.
TEST_F(StrafingFlyerTest, ATargetAheadOnTheLegStartsTheBurstOfItsKind) {
  struct Case {
    const char* name;
    int32_t targetType;
    FixedVector heading;  // set once the leg has begun
    bool stunned;
    int32_t phase;
  };
  const Case cases[] = {
      {"a plain unit ahead", 1, {F(1), Fixed::Zero}, false, StrafingFlyer::kPhaseStrafing},
      {"a heavy unit ahead", 6, {F(1), Fixed::Zero}, false, StrafingFlyer::kPhaseHeavy},
      {"a heavy unit at 60 degrees", 18, {F(0.5), F(0.866)}, false, StrafingFlyer::kPhaseHeavy},
      {"a unit at 90 degrees", 1, {Fixed::Zero, F(1)}, false, StrafingFlyer::kPhaseCruising},
      {"a unit behind", 1, {F(-1), Fixed::Zero}, false, StrafingFlyer::kPhaseCruising},
      {"a stunned flyer", 1, {F(1), Fixed::Zero}, true, StrafingFlyer::kPhaseCruising},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeMap(48, 48);
    StrafingFlyer* f = MakeFlyer(10, 10);
    f->SetSpeed(F(1));  // a burst outlasts the check
    f->stepFactor = Fixed::Zero;
    BattleUnit* target = SpawnUnit(kBrawler, 11.5, 10, true);
    target->SetTypeId(c.targetType);
    f->RegisterInWorld();
    ASSERT_EQ(f->motion, StrafingFlyer::kMotionLeg);
    ASSERT_EQ(f->attackPhase, StrafingFlyer::kPhaseCruising);
    f->heading = c.heading;
    f->SetDisabled(c.stunned);
    Tick();
    EXPECT_EQ(f->attackPhase, c.phase);
    f->DestroySelf();
    target->DestroySelf();
    Step(kTick);
  }
}

}  // namespace
}  // namespace game
