/*
 * Casts the cluster dive in a test battle and checks its release height, its drag limits, its
 * early end and its strikes. The release cases place defenders first, cast, set the aim by hand
 * and let Dive put the flight just above the release height, so a single battle step decides
 * whether the drops go. The last case also takes state hashes before and after the strike and lets
 * the recorded command repeat it.
 */
#include "game/battle/abilities/ClusterDiveAbility.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

class ClusterDiveTest : public FlyingAbilityTest {
 protected:
  // Level 1: damage 40 a landing, drops within 1.0 of the aim.
  void SetUp() override {
    FlyingAbilityTest::SetUp();
    SetUpAbility(&RegisterAbilityPrefabTable, ClusterDiveAbility::kTypeId, 40, 1);
  }
  ArmedStructure* Defender(double x, double y) { return FlyingAbilityTest::Defender(x, y, 1000); }
  ClusterDiveAbility* Cast() { return CastAbility<ClusterDiveAbility>(ClusterDiveAbility::kTypeId, nullptr, {}); }
  // The camera straight down from that height, one unit a step (a speed of
  // 64 after this step's gain at 1/64 s a step).
  static void Dive(ClusterDiveAbility& dive, float height) {
    dive.flight->SetPosition({20.0f, height, 20.0f});
    dive.forward = {0.0f, -1.0f, 0.0f};
    // The step adds 20/64 = 0.3125 before it moves, so the speed starts at 63.6875 to be exactly
    // 64 on the first step.
    dive.speed = 64.0f - 20.0f / 64.0f;
  }
};

TEST_F(ClusterDiveTest, TheDropsGoOnceTheNextHeightIsBelow85) {
  struct Case {
    float height;
    bool released;
  };
  // It stands on the aim, so a release has something to drop on; with no target the ability would
  // end within the step and the reads of its state below would touch a destroyed object.
  Defender(20, 20);
  // One step down, 86.0 becomes exactly 85.0, which does not release yet, and 85.99 becomes 84.99,
  // which does.
  for (const Case c : {Case{86.0f, false}, Case{85.99f, true}}) {
    SCOPED_TRACE(c.height);
    ClusterDiveAbility* dive = Cast();
    ASSERT_NE(dive, nullptr);
    dive->aimPoint = {20.0f, 0.0f, 20.0f};
    Dive(*dive, c.height);
    BattleStep();
    EXPECT_EQ(dive->state == ClusterDiveAbility::Phase::Dropping, c.released);
    EXPECT_EQ(dive->drops.size(), c.released ? 1u : 0u);
    AbilityRegistry::Instance().RemoveAbility(dive);
  }
}

TEST_F(ClusterDiveTest, ADragThatWouldReachTwentyIsUndone) {
  ClusterDiveAbility* dive = Cast();
  ASSERT_NE(dive, nullptr);
  host().aim.present = true;
  host().aim.dragX = 320.0f;  // 5 degrees a frame of 1/64 s
  host().aim.dragY = -320.0f;
  // Frames one to three bring the angles to 5, 10 and 15 degrees. The fourth would reach the limit
  // of 20 and is dropped whole, not cut to the limit, and so are the fifth and sixth.
  for (int i = 0; i < 6; ++i) {
    Step(1.0f / 64.0f);
    dive->HandleTouch();
  }
  EXPECT_FLOAT_EQ(dive->yaw, 15.0f);
  EXPECT_FLOAT_EQ(dive->pitch, -15.0f);
}

TEST_F(ClusterDiveTest, WithNothingToDropOnTheDiveEndsAtTheRelease) {
  Defender(30, 30);  // outside the level's radius of the aim
  ClusterDiveAbility* dive = Cast();
  ASSERT_NE(dive, nullptr);
  dive->aimPoint = {20.0f, 0.0f, 20.0f};
  Dive(*dive, 85.5f);
  // The ability is destroyed inside the step, so its end is read through a Ref, not through the
  // raw pointer.
  const engine::Ref<ClusterDiveAbility> alive(dive);
  BattleStep();
  EXPECT_FALSE(alive);
  EXPECT_TRUE(RecordsWithCode(CommandCode::Ability161Cast).empty());
}

TEST_F(ClusterDiveTest, TheFallenGetNoDropAndEachLandingStrikesTwoAroundItsPointAndIsReplayed) {
  ArmedStructure* target = Defender(20, 20);
  ArmedStructure* fallen = Defender(20, 20.5);
  ArmedStructure* beside = Defender(21.9, 20);  // beyond the level's 1.0, within the landing's 2.0
  ArmedStructure* away = Defender(22.1, 20);
  ClusterDiveAbility* dive = Cast();
  ASSERT_NE(dive, nullptr);
  ASSERT_EQ(dive->markers.size(), 4u);
  // It falls after the cast, so it already has a marker. At 0.5 from the aim it is well within the
  // level's 1.0, which leaves its state as the reason it gets no drop.
  fallen->ChangeState(CombatEntity::kStateDead);
  dive->aimPoint = {20.0f, 0.0f, 20.0f};
  BattleStep();
  EXPECT_TRUE(dive->markers.at(target->GetId())->activeSelf());
  EXPECT_FALSE(dive->markers.at(fallen->GetId())->activeSelf());
  EXPECT_FALSE(dive->markers.at(beside->GetId())->activeSelf());

  // Taken after the death of the fallen defender, so both hashes contain it and differ by the
  // strike alone.
  const uint64_t before = BattleStep::StateHash();
  Dive(*dive, 85.5f);
  const engine::Ref<ClusterDiveAbility> alive(dive);
  for (int i = 0; i < 400 && alive; ++i) BattleStep();
  EXPECT_FALSE(alive) << "a second after the landing";
  const auto strikes = RecordsWithCode(CommandCode::Ability161Cast);
  ASSERT_EQ(strikes.size(), 1u) << "one drop: the fallen got none";
  EXPECT_EQ(strikes[0][3], F(20).Raw());
  EXPECT_EQ(strikes[0][4], F(20).Raw());
  EXPECT_EQ(target->GetHealth(), F(960));
  EXPECT_EQ(beside->GetHealth(), F(960));
  EXPECT_EQ(away->GetHealth(), F(1000));
  const uint64_t struck = BattleStep::StateHash();

  // With the two healths restored the hash must equal the one from before the dive, which gives
  // the replay the same starting state and lets its result be compared with the struck hash.
  target->SetHealth(F(1000));
  beside->SetHealth(F(1000));
  ASSERT_EQ(BattleStep::StateHash(), before);
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  BattleReplay::Instance().Run(strikes[0]);
  EXPECT_EQ(BattleStep::StateHash(), struck);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty()) << "no ability object";
}

}  // namespace
}  // namespace game
