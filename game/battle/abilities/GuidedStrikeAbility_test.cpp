/*
 * Checks the guided strike's steering limits, launch, landing, replay, tutorial damage and choice
 * of targets. Abilities are cast through the fixture and then driven by hand, by direct method
 * calls or battle steps; the run-phase test calls ApplyStrike on the loaded prefab's component
 * instead. Results are read from unit health, the recorded commands, the state hash and the test
 * host's fields. Cases in one loop share the host and the registry, so each pass sets its own
 * flags, and the loops that cast remove their ability before the next pass.
 */
#include "game/battle/abilities/GuidedStrikeAbility.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/abilities/ClusterDiveAbility.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

class GuidedStrikeTest : public FlyingAbilityTest {
 protected:
  // Level 1: damage 40 within 3.
  void SetUp() override {
    FlyingAbilityTest::SetUp();
    SetUpAbility(&RegisterAbilityPrefabTable, GuidedStrikeAbility::kTypeId, 40, 3);
  }
  // With 10000 health the unit survives even the tutorial's 4000 damage, so the exact loss can be
  // compared.
  ArmedStructure* Defender(double x, double y) { return FlyingAbilityTest::Defender(x, y, 10000); }
  GuidedStrikeAbility* Cast() { return CastAbility<GuidedStrikeAbility>(GuidedStrikeAbility::kTypeId, nullptr, {}); }
  // The camera straight down from (x, height, z), launched.
  static void DiveFrom(GuidedStrikeAbility& strike, float x, float height, float z) {
    // The launch comes first: the position and direction written below then replace whatever it
    // derived from the camera's start pose.
    strike.Launch();
    engine::Transform* camera = strike.flight.Get();
    camera->SetPosition({x, height, z});
    // Only the direction field is set, the transform's rotation stays as it was; the flight is
    // expected to follow this field straight down.
    strike.forward = {0.0f, -1.0f, 0.0f};
  }
};

TEST_F(GuidedStrikeTest, ATurnThatWouldReachItsLimitIsUndone) {
  struct Case {
    const char* name;
    bool flying;
    float limit;
  };
  // Steps of 5 degrees: the fourth (aiming) or third (flying) would reach
  // the limit exactly.
  for (const Case c : {Case{"aiming by drag", false, 20.0f}, Case{"flying by tilt", true, 15.0f}}) {
    SCOPED_TRACE(c.name);
    GuidedStrikeAbility* strike = Cast();
    ASSERT_NE(strike, nullptr);
    for (int i = 0; i < 6; ++i) {
      if (c.flying) {
        if (i == 0) strike->Launch();
        // A full tilt turns 10 * 0.5 = 5 degrees a call. The offsets run 5, 10, and then stay at
        // 10, because 15 is outside the open interval.
        strike->Tilt({1.0f, -1.0f, 0.0f}, 0.5f);  // 10 a second at full tilt
      } else {
        // A drag of 50 for 0.1 s at factor 1.0 is 5 degrees. The offsets run 5, 10, 15, and the
        // remaining calls would give 20 and are refused.
        strike->Steer(50.0f, 50.0f, 0.1f);
      }
    }
    EXPECT_FLOAT_EQ(strike->yaw, c.limit - 5.0f);
    EXPECT_FLOAT_EQ(strike->pitch, c.limit - 5.0f);
    // Removed inside the loop so that the flying case starts from a fresh cast with zero offsets.
    AbilityRegistry::Instance().RemoveAbility(strike);
  }
}

TEST_F(GuidedStrikeTest, TheSecondLaunchDoesNothing) {
  GuidedStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  strike->Launch();
  // A marker value: a second launch that started the flight over could show itself by changing it.
  strike->pitch = 3.0f;
  strike->Launch();
  EXPECT_EQ(strike->state, GuidedStrikeAbility::Phase::Flying);
  EXPECT_FLOAT_EQ(strike->pitch, 3.0f);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability104Started).size(), 1u);
}

TEST_F(GuidedStrikeTest, TheStrikeLandsOnTheStepWhoseNextPositionIsBelowOneAndIsReplayedToTheSameState) {
  ArmedStructure* near = Defender(10, 10);
  // Four units from the strike point, outside the radius of 3, while the other defender stands
  // right on it.
  ArmedStructure* far = Defender(14, 10);
  const uint64_t before = BattleStep::StateHash();
  GuidedStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  DiveFrom(*strike, 10.0f, 2.0f, 10.0f);
  engine::Transform* camera = strike->flight.Get();
  // The reference turns empty when the ability is destroyed, which ends the loop; the raw camera
  // pointer may be read only while it holds.
  const engine::Ref<GuidedStrikeAbility> alive(strike);
  float lastHeight = 2.0f;
  int steps = 0;
  while (alive && steps < 100) {
    // Read before the step, since the landing step destroys the ability; after the loop it holds
    // the height from which the last move was refused.
    lastHeight = camera->position().y;
    BattleStep();
    ++steps;
  }
  ASSERT_FALSE(alive) << "ends at once without a panel";
  // 10.3125, 10.625, ... a second, 1/64 s a step: five moves bring it to
  // 1.1455, the sixth would pass below 1.0 and is not made.
  EXPECT_EQ(steps, 6);
  EXPECT_GE(lastHeight, 1.0f);
  const auto strikes = RecordsWithCode(CommandCode::Ability104Cast);
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0][2], 1);
  // Positions are compared as raw fixed-point values, so a rounding difference between aim and
  // record would fail here.
  EXPECT_EQ(strikes[0][3], F(10).Raw());
  EXPECT_EQ(strikes[0][4], F(10).Raw());
  EXPECT_EQ(strikes[0][5], -1) << "no caster";
  EXPECT_EQ(near->GetHealth(), F(10000 - 40));
  EXPECT_EQ(far->GetHealth(), F(10000));
  const uint64_t struck = BattleStep::StateHash();
  EXPECT_NE(struck, before);

  // Undoing the 40 damage must bring back the starting hash. Only then does an equal hash after
  // the replay show that the replay did the same damage as the live strike.
  near->SetHealth(F(10000));
  ASSERT_EQ(BattleStep::StateHash(), before);
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  BattleReplay::Instance().Run(strikes[0]);
  EXPECT_EQ(BattleStep::StateHash(), struck);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty()) << "no ability object";
  // Five fields instead of six: the caster variant is missing, so the record has the wrong shape.
  EXPECT_FALSE(GuidedStrikeAbility::ReplayRecord({1, 10, 1, 0, 0}));
}

TEST_F(GuidedStrikeTest, TheTutorialsStrikeDoesAHundredTimesTheDamageAndStartsTheWorldAgain) {
  struct Case {
    const char* name;
    bool done;
    int32_t step;
    int64_t damage;
    bool stoppedAfter;
    int32_t continued;
  };
  // Damage 40 becomes 40 * 100 = 4000 only when the tutorial is unfinished and at step 10;
  // changing either condition gives plain 40 and leaves the world stopped.
  for (const Case c : {Case{"step 10", false, 10, 4000, false, 1}, Case{"step 11", false, 11, 40, true, 0},
                       Case{"tutorial done", true, 10, 40, true, 0}}) {
    SCOPED_TRACE(c.name);
    host().tutorialDone = c.done;
    host().tutorialStep = c.step;
    host().tutorialContinued = 0;
    // Set on each pass, because the step 10 case starts the world again.
    BattleWorld::Instance().stopped = true;
    ArmedStructure* target = Defender(10, 10);
    GuidedStrikeAbility* strike = Cast();
    ASSERT_NE(strike, nullptr);
    strike->ApplyStrike(GuidedStrikeAbility::kTypeId, 1, F(10), F(10), -1);
    EXPECT_EQ(target->GetHealth(), F(10000 - c.damage));
    EXPECT_EQ(BattleWorld::Instance().stopped, c.stoppedAfter);
    // The removal must come before the check below: the tutorial is told to go on by the ability's
    // end, not by its strike.
    AbilityRegistry::Instance().RemoveAbility(strike);
    EXPECT_EQ(host().tutorialContinued, c.continued) << "the tutorial goes on as the strike ends";
    // Destroyed at once, so the next case's defender stands alone at the same point.
    engine::Object::DestroyImmediate(target->gameObject());
  }
}

// During a wave-defence run the guided strike hits the side targets only
// and the cluster dive's landing nothing (it records the strike alone);
// outside a run both hit the defences and the side-2 seekers and spare the
// side targets.
TEST_F(GuidedStrikeTest, InARunTheStrikesChooseTheirListsByTheRunsPhase) {
  auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, ClusterDiveAbility::kTypeId);
  // The same damage 40 and radius 3 as the guided strike, so the two abilities can differ only in
  // whom they hit.
  entry->SetSingleLevel(1, 1, F(40), F(0), F(0), F(3), F(0));
  CombatDataRegistry::Instance().GetEntries()[ClusterDiveAbility::kTypeId] = entry;
  // All three units share one point inside both radii; distance plays no part, and a unit is
  // spared only because its list was not chosen.
  CombatEntity* defence = Defender(10, 10);
  CombatEntity* seeker = RegisteredUnit("seeker", 0, true, 10, 10);
  CombatEntity* target = RegisteredUnit("target", 0, false, 10, 10);
  struct Case {
    const char* name;
    int32_t type;
    bool inRun;
    bool defenceHit, seekerHit, targetHit;
  };
  const Case cases[] = {
      {"guided, no run", GuidedStrikeAbility::kTypeId, false, true, true, false},
      {"guided, in a run", GuidedStrikeAbility::kTypeId, true, false, false, true},
      {"cluster dive, no run", ClusterDiveAbility::kTypeId, false, true, true, false},
      {"cluster dive, in a run", ClusterDiveAbility::kTypeId, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host().inBattlePhase = c.inRun;
    // Full health again for each case, since a hit is detected as health below the maximum.
    for (CombatEntity* e : {defence, seeker, target}) e->SetHealth(e->GetMaxHealth());
    const size_t recorded = BattleCommandLog::Instance().Records->size();
    if (c.type == GuidedStrikeAbility::kTypeId) {
      auto* prefab = dynamic_cast<GuidedStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(c.type));
      ASSERT_NE(prefab, nullptr);
      prefab->ApplyStrike(c.type, 1, F(10), F(10), -1);
    } else {
      auto* prefab = dynamic_cast<ClusterDiveAbility*>(AbilityRegistry::LoadPrefabAbility(c.type));
      ASSERT_NE(prefab, nullptr);
      prefab->ApplyStrike(c.type, 1, F(10), F(10), -1);
    }
    EXPECT_EQ(BattleCommandLog::Instance().Records->size(), recorded + 1) << "recorded in any case";
    EXPECT_EQ(defence->GetHealth() < defence->GetMaxHealth(), c.defenceHit);
    EXPECT_EQ(seeker->GetHealth() < seeker->GetMaxHealth(), c.seekerHit);
    EXPECT_EQ(target->GetHealth() < target->GetMaxHealth(), c.targetHit);
  }
  // The host flag is put back so that no run is left active when the test ends.
  host().inBattlePhase = false;
}

}  // namespace
}  // namespace game
