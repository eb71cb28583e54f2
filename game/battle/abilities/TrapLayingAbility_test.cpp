// The trap laid for a commander: armed at the target point with the
// level's values, set off when its caster falls (only that caster's trap)
// or at once for a lifetime below 0.1 s. Also the replay of the three
// caster-bound skills from their activation records alone.
#include "game/battle/abilities/TrapLayingAbility.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/battle/abilities/SkillAbilityTest_test.h"
#include "game/battle/abilities/TrapRevealAbility.h"
#include "game/battle/abilities/UnitDamageBonusAbility.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceCache.h"
#include "game/data/ResourceLoader.h"

namespace game {
namespace {

constexpr int32_t kRushCommander = CommanderUnit::kRushCommander;

// The effect bundle, under the test's own data root, holds the laid trap.
class TrapLayingAbilityTest : public SkillAbilityTest {
 protected:
  // Lay can find its trap because the bundle written here maps the ability's prefab name to the
  // registered test prefab. Without that entry the cast would have no trap to configure.
  void SetUp() override {
    SkillAbilityTest::SetUp();
    testing::RegisterEntityPrefab<HiddenTrap>("test/trap");
    testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle,
                                testing::EffectBundleOf({{TrapLayingAbility::kTrapPrefabName, "test/trap"}}).ToBytes());
    // Damage 30, area 2, trigger range 1.5, for 20 s.
    Row(TrapLayingAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(30);
      l.Radius = F(2);
      l.Param1 = F(1.5);
      l.Duration = F(20);
    });
  }
  // The id matters to the tests: the ability copies it into casterId at the cast, and each layer
  // in a battle gets its own so that two casters can be told apart. Health is set above zero so
  // that the caster counts as fit to cast.
  CommanderUnit* Layer(int32_t id, double x) {
    CommanderUnit* c = Commander(x, 1, kRushCommander);
    c->SetId(id);
    c->SetHealth(F(100));
    return c;
  }
  TrapLayingAbility* Lay(CommanderUnit* caster, double x, double y) {
    return SkillAbilityTest::Cast<TrapLayingAbility>(TrapLayingAbility::kTypeId, caster, FixedVector{F(x), F(y)});
  }
};

TEST_F(TrapLayingAbilityTest, TheTrapIsArmedAtThePointWithTheLevelsValues) {
  TrapLayingAbility* laying = Lay(Layer(7, 1), 12, 14);
  ASSERT_NE(laying, nullptr);
  EXPECT_EQ(laying->casterId, 7);
  HiddenTrap* trap = laying->trap.Get();
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->GetPosition(), (FixedVector{F(12), F(14)}));
  EXPECT_EQ(trap->GetState(), HiddenTrap::kStateHidden);
  EXPECT_EQ(trap->GetRange(), F(1.5));
  EXPECT_EQ(trap->GetAreaRadius(), F(2));
  EXPECT_EQ(trap->damage, F(30));
  EXPECT_EQ(trap->targetLayers, TrapLayingAbility::kTrapTargetLayers);
  EXPECT_EQ(trap->updateGroup, TrapLayingAbility::kTrapUpdateGroup);
  EXPECT_TRUE(trap->targetIsSeeker);
  EXPECT_TRUE(trap->ignoreTrigger);
  ASSERT_TRUE(trap->GetSensor());
  // Step never reduces the lifetime, so the trap would stay hidden for any number of steps while
  // its caster stands.
  Ticks(200);
  EXPECT_EQ(trap->GetState(), HiddenTrap::kStateHidden) << "a lifetime of 0.1 s or more keeps the trap";
}

TEST_F(TrapLayingAbilityTest, TheFallOfItsCasterSetsOffItsTrapInTheSameStepAndLeavesOthers) {
  CommanderUnit* first = Layer(1, 1);
  CommanderUnit* second = Layer(2, 3);
  TrapLayingAbility* firstLaying = Lay(first, 10, 10);
  TrapLayingAbility* secondLaying = Lay(second, 20, 20);
  ASSERT_TRUE(firstLaying != nullptr && secondLaying != nullptr);
  // The ability is destroyed when its caster falls, so the test asks a Ref whether it is still
  // there instead of following the raw pointer.
  const engine::Ref<TrapLayingAbility> firstAlive(firstLaying);
  HiddenTrap* firstTrap = firstLaying->trap.Get();
  HiddenTrap* secondTrap = secondLaying->trap.Get();
  Tick();
  // No Tick follows before the checks: the state change itself has to reach the first ability and
  // fire its trap.
  first->ChangeState(CombatEntity::kStateDead);
  EXPECT_EQ(firstTrap->GetState(), HiddenTrap::kStateFired);
  EXPECT_FALSE(firstAlive);
  EXPECT_EQ(secondTrap->GetState(), HiddenTrap::kStateHidden);
  // One entry left, and it is the second laying: ending the first must not take the other one out
  // of the registry.
  ASSERT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
  EXPECT_EQ(AbilityRegistry::Instance().GetActive().front().Get(), secondLaying);
}

TEST_F(TrapLayingAbilityTest, AShortLifetimeSetsTheTrapOffInTheFirstStepAndAnEndBeforeRemovesIt) {
  // 0.05 s is below the 0.1 s limit, so the first Step calls SetOff although the caster is alive
  // and well.
  Row(TrapLayingAbility::kTypeId, [](CombatDataLevel& l) { l.Duration = F(0.05); });
  TrapLayingAbility* laying = Lay(Layer(1, 1), 10, 10);
  ASSERT_NE(laying, nullptr);
  // Held apart from the ability, since the ability and its own Ref are gone by the time the trap
  // is checked. The trap still being there shows that OnDestroy leaves a fired trap alone.
  const engine::Ref<HiddenTrap> trap(laying->trap.Get());
  EXPECT_EQ(StepsUntilEnded(laying, 5), 1);
  ASSERT_TRUE(trap);
  EXPECT_EQ(trap->GetState(), HiddenTrap::kStateFired);

  // The battle's reset ends a laying whose trap is still armed: the trap goes.
  Row(TrapLayingAbility::kTypeId, [](CombatDataLevel& l) { l.Duration = F(20); });
  TrapLayingAbility* armed = Lay(Layer(2, 3), 20, 20);
  ASSERT_NE(armed, nullptr);
  HiddenTrap* armedTrap = armed->trap.Get();
  // Reset ends the ability without SetOff, so OnDestroy meets a trap that is still hidden and
  // destroys it.
  AbilityRegistry::Instance().Reset();
  EXPECT_TRUE(armedTrap->IsDestroyed());
}

// Cast and stepped, then cast again from the activation record alone on the
// same clock and generator: every step gives the same battle state, the
// caster's bonus and the traps' targetable flags included.
TEST_F(TrapLayingAbilityTest, EachCasterBoundSkillReplaysFromItsActivationRecord) {
  Row(UnitDamageBonusAbility::kTypeId, [](CombatDataLevel& l) {
    l.Amount = F(25);
    l.Duration = F(1);
  });
  // With the default delay of 0.5 s the reveal would last 1.5 s if the caster did not fall first.
  Row(TrapRevealAbility::kTypeId, [](CombatDataLevel& l) {
    l.Radius = F(4);
    l.Duration = F(1);
  });
  for (const int32_t type : {UnitDamageBonusAbility::kTypeId, TrapRevealAbility::kTypeId, TrapLayingAbility::kTypeId}) {
    SCOPED_TRACE(type);
    // Plays one complete battle and returns what can be compared: the trace per step, the cast
    // records and the number of abilities still active. A null argument casts the skill live and
    // collects its records; otherwise the given records start it.
    const auto play = [&](const std::vector<CommandRecord>* replayed) {
      // Both runs start from the same seed, so that a random draw gives the same value at the same
      // point in each.
      BattleRandom::Seed(9);
      std::vector<engine::Ref<CombatEntity>> made;
      CommanderUnit* caster = Layer(50, 5);
      made.emplace_back(caster);
      auto* hidden = Spawn<HiddenTrap>("hidden");
      // The caster stands at (5, 1), so this trap is about 1.4 away and well within the reveal
      // radius of 4.
      hidden->SetPosition(F(6), F(2));
      hidden->Register();
      // It starts untargetable, otherwise the reveal would change nothing that the trace could
      // show.
      hidden->SetTargetable(false);
      made.emplace_back(hidden);
      std::vector<CommandRecord> casts;
      if (replayed == nullptr) {
        AbilityRegistry::Instance().Activate(type, 1, FixedVector{F(8), F(8)}, caster);
        for (const CommandRecord& r : RecordsWithCode(CommandCode::Ability)) {
          // Element 2 of an ability record holds the skill type; other skills' records are left
          // out.
          if (r[2] == type) casts.push_back(r);
        }
      } else {
        // No caster is passed here, so the replay has to find it from the record. That works
        // because both runs give the caster id 50.
        for (const CommandRecord& r : *replayed) EXPECT_TRUE(AbilityRegistry::Instance().ReplayRecord(r));
      }
      std::vector<uint64_t> trace;
      for (int i = 0; i < 100; ++i) {
        Tick();
        // The caster falls after the 81st step and before that step's state is traced, so the
        // ending caused by the fall is compared too.
        if (i == 80) caster->ChangeState(CombatEntity::kStateDead);
        trace.push_back(BattleStep::StateHash());
        // Packs two values into one number, the switch in the lowest bit: mode 3 with the switch
        // on gives 7, with it off 6.
        trace.push_back(static_cast<uint64_t>(caster->attackMode) * 2 + (caster->weakeningSwitch ? 1 : 0));
        trace.push_back(hidden->IsTargetable() ? 1 : 0);
      }
      // Counted before Reset, which would clear away the abilities still running.
      const size_t active = AbilityRegistry::Instance().GetActive().size();
      AbilityRegistry::Instance().Reset();
      std::vector<engine::Ref<BattleEntity>> all;
      // The entities are copied into Refs first, so that destroying them cannot disturb the walk.
      // One that went along with an earlier entity gives null below and is skipped.
      for (BattleEntity* e : BattleEntity::AllEntities()) all.emplace_back(e);
      for (const auto& e : all) {
        if (BattleEntity* entity = e.Get()) engine::Object::DestroyImmediate(entity->gameObject());
      }
      return std::make_tuple(trace, casts, active);
    };
    const auto [recorded, casts, activeRecorded] = play(nullptr);
    // One activation must write exactly one record, or the replay would start the skill a
    // different number of times.
    ASSERT_EQ(casts.size(), 1u);
    const auto [replayed, none, activeReplayed] = play(&casts);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(activeReplayed, activeRecorded);
  }
}

}  // namespace
}  // namespace game
