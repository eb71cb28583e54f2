#include "game/battle/units/ArmedStructure.h"

#include <gtest/gtest.h>

#include "game/battle/core/BattleTestFixture.h"
#include "game/battle/core/SelectionSensor.h"
#include "game/battle/units/BattleUnit.h"

namespace game {
namespace {

class ArmedStructureTest : public BattleTest {};

TEST_F(ArmedStructureTest, ConstructionDefaultsAndConeRecords) {
  ArmedStructure* cone = Spawn<ArmedStructure>("cone", [](ArmedStructure& a) { a.hitMode = 3; });
  EXPECT_EQ(cone->GetCategory(), 2);
  EXPECT_EQ(cone->GetRange(), F(5));
  EXPECT_EQ(cone->outerRange, F(10));
  EXPECT_EQ(cone->hitValue, F(100));
  EXPECT_TRUE(cone->seeker);
  ASSERT_NE(cone->GetConeRecord(), nullptr);
  EXPECT_EQ(cone->GetConeRecord()->angle, 20.0f);
  EXPECT_EQ(cone->GetConeRecord()->value1, F(50));
  EXPECT_EQ(cone->GetConeRecord()->value2, F(50));
  EXPECT_EQ(cone->GetLingeringConeRecord(), nullptr);
  ArmedStructure* lingering = Spawn<ArmedStructure>("l", [](ArmedStructure& a) { a.hitMode = 4; });
  ASSERT_NE(lingering->GetLingeringConeRecord(), nullptr);
  EXPECT_EQ(lingering->GetConeRecord(), nullptr);
  lingering->SetLingeringConeRecord(F(1), F(2), F(3), 45.0f);
  EXPECT_EQ(lingering->GetLingeringConeRecord()->timing2, F(3));
}

TEST_F(ArmedStructureTest, TryLockTargetChangesOnlyAWaitingStructure) {
  ArmedStructure* s = Spawn<ArmedStructure>("s", [](ArmedStructure& a) { a.scriptText = "0|5|7|13"; });
  s->Step();
  s->seekerSensor = BattleWorld::Instance().RegisterSeeker(s, 2, 0, s->range, s->outerRange);
  BattleUnit* flyer = Spawn<BattleUnit>("u", [](BattleUnit& u) { u.movementLayer = 1; });
  flyer->SetPosition(F(2), F(0));
  flyer->Step();
  EXPECT_TRUE(s->TryLockTarget(flyer));
  EXPECT_EQ(s->GetState(), 0);
  EXPECT_EQ(s->GetTarget(), flyer);
  EXPECT_EQ(s->GetLookTargetEntity(), flyer);
  s->ChangeState(7);
  EXPECT_TRUE(s->TryLockTarget(flyer));
  EXPECT_EQ(s->GetState(), 13);  // flying target, and a list for 13
  BattleUnit* walker = Spawn<BattleUnit>("w");
  walker->Step();
  s->ChangeState(7);
  EXPECT_TRUE(s->TryLockTarget(walker));
  EXPECT_EQ(s->GetState(), 5);
  walker->SetPosition(F(9), F(0));
  EXPECT_FALSE(s->TryLockTarget(walker));
  ArmedStructure* none = Spawn<ArmedStructure>("none");
  EXPECT_FALSE(none->TryLockTarget(walker));
}

TEST_F(ArmedStructureTest, UnitAttackDamage) {
  struct Case {
    bool seeker;
    bool fixedDamage;
    int32_t bonus;
    bool tutorialDone;
    int32_t step;
    double buffPercent;  // 0: no buff
    double expected;
  };
  const Case cases[] = {
      {false, false, 0, false, 10, 0, 20},   // early tutorial doubles
      {false, false, 0, false, 15, 0, 10},   // later steps do not
      {false, false, 50, true, 0, 0, 15},    // bonus after the tutorial
      {false, true, 50, false, 10, 100, 10}, // fixed damage: nothing applies
      {true, false, 50, false, 10, 100, 40}, // seekers: no bonus, buff and factor
  };
  for (const Case& c : cases) {
    BattleSettings::DamageBonusPercent = c.bonus;
    BattleServices::Instance().tutorialDone = [&] { return c.tutorialDone; };
    BattleServices::Instance().tutorialStep = [&] { return c.step; };
    BattleUnit* u = Spawn<BattleUnit>("u", [&](BattleUnit& b) {
      b.seeker = c.seeker;
      b.fixedDamage = c.fixedDamage;
    });
    u->SetAttackDamage(F(10));
    if (c.buffPercent > 0) {
      auto buff = std::make_shared<AbilityEffect>(1, 1, F(c.buffPercent));
      buff->SetPermanent(true);
      u->SetBuff(1, buff);
    }
    EXPECT_EQ(u->GetAttackDamage(), F(c.expected)) << "case expecting " << c.expected;
  }
}

TEST_F(ArmedStructureTest, StructureDamageBonusAndTutorialFactor) {
  ArmedStructure* s = Spawn<ArmedStructure>("s", [](ArmedStructure& a) { a.SetTypeId(4); });
  s->SetAttackDamage(F(20));
  BattleSettings::BonusStructurePercent = 50;
  EXPECT_EQ(s->GetAttackDamage(), F(20));  // no bonus type: no bonus
  BattleSettings::BonusStructureType = 4;
  EXPECT_EQ(s->GetAttackDamage(), F(30));
  BattleServices::Instance().tutorialDone = [] { return false; };
  BattleServices::Instance().tutorialStep = [] { return 3; };
  EXPECT_EQ(s->GetAttackDamage(), F(30));  // no sensor yet
  s->seekerSensor = BattleWorld::Instance().RegisterSeeker(s, 0, 0, s->range, s->outerRange);
  EXPECT_EQ(s->GetAttackDamage(), Fixed::Multiply(F(30), R(20)));
  s->hitValue = F(150);
  EXPECT_EQ(s->GetAccuracy(), F(100));
  s->criticalChance = F(80);
  EXPECT_EQ(s->GetCriticalChance(), F(50));
}

TEST_F(ArmedStructureTest, UnitSensorTargetsComeFromThePrimarySensorFirst) {
  BattleUnit* u = Spawn<BattleUnit>("u");
  EXPECT_EQ(u->GetSensorTarget(), nullptr);
  ArmedStructure* prey = Spawn<ArmedStructure>("prey");
  prey->SetPosition(F(1), F(0));
  ArmedStructure* holder = Spawn<ArmedStructure>("holder");
  auto sensor = std::make_shared<SelectionSensor>(holder, 0, 0, F(5), F(5));
  ASSERT_TRUE(sensor->TryTake(prey));
  u->secondarySensor = sensor;
  EXPECT_EQ(u->GetSensorTarget(), prey);
  EXPECT_EQ(u->GetSensorSightedTarget(), prey);
}

}  // namespace
}  // namespace game
