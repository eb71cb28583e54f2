// The takeover of a defending structure: its conditions, its time on the
// battle clock and the structure's switch back.
#include "game/battle/abilities/StructureTakeoverAbility.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/abilities/SkillAbilityTest_test.h"
#include "game/battle/units/ArmedStructure.h"

namespace game {
namespace {

// Casts the takeover on a defending structure and steps the battle clock by hand. The takeover
// asks for a living commander when it starts, so SetUp supplies one; each test sets a level
// through Duration before its first cast.
class StructureTakeoverAbilityTest : public SkillAbilityTest {
 protected:
  void SetUp() override {
    SkillAbilityTest::SetUp();
    commander_ = Caster(2, 2);
    skills().commander = commander_;
  }
  static void Duration(float seconds) {
    Row(StructureTakeoverAbility::kTypeId, [=](CombatDataLevel& l) { l.Duration = F(seconds); });
  }
  // The structure has taken a step and started attacking by the time it is returned, which puts it
  // among the seekers; the first test asserts that before it casts.
  ArmedStructure* Defender() {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(100)); });
    s->SetPosition(F(10), F(10));
    s->Step();
    s->StartAttacking();
    return s;
  }
  // Returns the last ability in the registry's list, or null when the list is empty or that
  // ability is of another type. The pointer is plain and dangles once the ability ends, so a test
  // that checks for the end holds a Ref beside it.
  StructureTakeoverAbility* Cast(ArmedStructure* target) {
    AbilityRegistry::Instance().ActivateOnEntity(StructureTakeoverAbility::kTypeId, 1, target, nullptr);
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<StructureTakeoverAbility*>(active.back().Get());
  }
  static bool AmongSeekers(const ArmedStructure* s) {
    const auto& list = BattleWorld::Instance().GetCategory2Sensors();
    return std::any_of(list.begin(), list.end(), [s](const auto& r) { return r && r->Entity() == s; });
  }
  engine::GameObject* EffectOn(const ArmedStructure* s) {
    engine::Transform* t = s->transform()->Find(StructureTakeoverAbility::kEffectName);
    return t != nullptr ? t->gameObject() : nullptr;
  }

  // Kept apart from skills().commander, so a test can clear that one and put the same unit back.
  BattleUnit* commander_ = nullptr;
};

TEST_F(StructureTakeoverAbilityTest, TheStructureFightsForTheAttackersUntilItsTimeIsBelowZero) {
  Duration(1.0f);
  ArmedStructure* tower = Defender();
  ASSERT_TRUE(AmongSeekers(tower));
  auto* takeover = Cast(tower);
  ASSERT_NE(takeover, nullptr);
  const engine::Ref<StructureTakeoverAbility> alive(takeover);
  EXPECT_FALSE(tower->seeker);
  EXPECT_FALSE(AmongSeekers(tower));
  EXPECT_EQ(tower->GetState(), ArmedStructure::kStateWatching);
  EXPECT_NE(EffectOn(tower), nullptr);
  EXPECT_EQ(skills().indicators[tower], StructureTakeoverAbility::kIndicatorKind);
  // 1.0 s is 64 steps: the time left is then exactly 0, which holds on.
  Ticks(64);
  ASSERT_TRUE(alive);
  EXPECT_EQ(takeover->remaining, Fixed::Zero);
  EXPECT_FALSE(tower->seeker);
  // The 65th step takes the time left to -1/64 s, the first value below zero.
  Tick();
  EXPECT_FALSE(alive);
  EXPECT_TRUE(tower->seeker);
  EXPECT_TRUE(AmongSeekers(tower)) << "it registered its defending sensor again";
  EXPECT_EQ(EffectOn(tower), nullptr);
  EXPECT_EQ(skills().indicators[tower], 0);
}

TEST_F(StructureTakeoverAbilityTest, ADestroyedStructureShowsNothingAndTheAbilityWaitsOutItsTime) {
  Duration(0.5f);
  ArmedStructure* tower = Defender();
  tower->ChangeState(CombatEntity::kStateDead);
  auto* takeover = Cast(tower);
  ASSERT_NE(takeover, nullptr);
  EXPECT_EQ(EffectOn(tower), nullptr);
  // Asks with count, because reading indicators[tower] would add an entry of 0 and hide whether
  // the ability had made one.
  EXPECT_EQ(skills().indicators.count(tower), 0u);
  // 0.5 s is 32 steps down to exactly 0; the 33rd goes below it.
  EXPECT_EQ(StepsUntilEnded(takeover, 100), 33);
  EXPECT_EQ(tower->GetState(), CombatEntity::kStateDead) << "not switched back";
}

TEST_F(StructureTakeoverAbilityTest, WithoutALiveCommanderItEndsAtOnceAndWithoutALevelAtTheFirstStep) {
  ArmedStructure* tower = Defender();
  struct Case {
    const char* name;
    bool commanderPresent;
    float commanderHealth;
  };
  for (const Case c : {Case{"no commander", false, 100}, Case{"a fallen one", true, 0}}) {
    SCOPED_TRACE(c.name);
    Duration(5.0f);
    skills().commander = c.commanderPresent ? commander_ : nullptr;
    // Each case breaks one half of the condition: first no commander is set although the unit has
    // health 100, then it is set but has health 0.
    commander_->SetHealth(F(c.commanderHealth));
    Cast(tower);
    EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
    EXPECT_TRUE(tower->seeker);
    EXPECT_TRUE(AmongSeekers(tower));
  }
  skills().commander = commander_;
  commander_->SetHealth(F(100));
  // Without an entry for the type the start still takes the structure over; the lack of a level
  // shows in the time, which runs out at the first step.
  CombatDataRegistry::Instance().GetEntries().erase(StructureTakeoverAbility::kTypeId);
  auto* takeover = Cast(tower);
  ASSERT_NE(takeover, nullptr);
  EXPECT_FALSE(tower->seeker);
  EXPECT_EQ(StepsUntilEnded(takeover, 10), 1);
  EXPECT_TRUE(tower->seeker);
}

// Only the start asks for the commander; a structure that falls while held
// stays fallen on the attacking side, and the rest of the end runs.
TEST_F(StructureTakeoverAbilityTest, ItOutlivesItsCommanderAndGivesUpAStructureFallenWhileHeld) {
  Duration(0.5f);
  ArmedStructure* tower = Defender();
  auto* takeover = Cast(tower);
  ASSERT_NE(takeover, nullptr);
  const engine::Ref<StructureTakeoverAbility> alive(takeover);
  commander_->SetHealth(Fixed::Zero);
  skills().commander = nullptr;
  Ticks(10);
  ASSERT_TRUE(alive) << "the commander's death does not end it";
  EXPECT_FALSE(tower->seeker);
  tower->ChangeState(CombatEntity::kStateDead);
  // 0.5 s makes 33 steps in all and ten have passed, so 23 are left; the structure's fall does not
  // change the count.
  EXPECT_EQ(StepsUntilEnded(takeover, 100), 23);
  EXPECT_FALSE(tower->seeker) << "a fallen structure is not switched back";
  EXPECT_FALSE(AmongSeekers(tower));
  EXPECT_EQ(EffectOn(tower), nullptr);
  EXPECT_EQ(skills().indicators[tower], 0);
}

TEST_F(StructureTakeoverAbilityTest, TheReplayOfItsActivationCastsItOnTheStructureAtThePoint) {
  Duration(1.0f);
  ArmedStructure* tower = Defender();
  Cast(tower);
  ASSERT_TRUE(BattleCommandLog::Instance().Records.has_value());
  const CommandRecord record = BattleCommandLog::Instance().Records->back();
  AbilityRegistry::Instance().Reset();
  // Makes the tower a defending, attacking structure again by hand, so that the cleared seeker
  // flag below can be put down to the replay.
  tower->StopAttacking();
  tower->seeker = true;
  tower->StartAttacking();
  ASSERT_TRUE(AbilityRegistry::Instance().ReplayRecord(record));
  ASSERT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
  EXPECT_FALSE(tower->seeker);
}

}  // namespace
}  // namespace game
