// The summon drop through the registry: the fall, the landing and the set-up
// of the unit under the registry's ids, its activation and dismissal on the
// battle clock, commander 15's own unit and a drop without a level.
#include "game/battle/abilities/SummonDropAbility.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/abilities/BarrageAbility.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleStep.h"
#include "game/core/GraphicsSettings.h"

namespace game {
namespace {

class SummonDropAbilityTest : public SelfRunningAbilityTest {
 protected:
  void SetUp() override {
    SelfRunningAbilityTest::SetUp();
    for (const char* name : {SummonDropAbility::kUnitPrefabName, SummonDropAbility::kOwnUnitPrefabName}) {
      engine::Prefabs::Register(name, [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("summoned", parent);
        go->AddComponent<BattleUnit>();
        return go;
      });
    }
    // Troop row 7 for 1 s.
    Row(SummonDropAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(7);
      l.Duration = F(1);
    });
    host().setUpSummon = [](BattleUnit& u, TroopType type, FixedVector point, int32_t id) {
      u.SetId(id);
      u.SetTroopType(type);
      u.SetMaxHealth(F(100));
      u.SetPosition(point.x, point.y);
      return true;
    };
    Wait(60);  // past the throttle of 129
  }
  SummonDropAbility* Drop(CombatEntity* caster) {
    return Cast<SummonDropAbility>(SummonDropAbility::kTypeId, caster, FixedVector::FromFloats(10, 10));
  }
  // Steps until the unit has landed and been set up; the step count.
  int UntilLanded(const SummonDropAbility& drop) {
    int steps = 0;
    while (!drop.landed && steps < 2000) {
      Tick();
      ++steps;
    }
    return steps;
  }
};

TEST_F(SummonDropAbilityTest, TheUnitFallsFromTwentyUpAndFightsFromLingerToLifetimePlusLinger) {
  SummonDropAbility* drop = Drop(Commander(0, 0, 1));
  ASSERT_NE(drop, nullptr);
  Tick();
  ASSERT_TRUE(drop->unit);
  EXPECT_FLOAT_EQ(drop->spawnPosition.y, 20.0f);
  EXPECT_TRUE(drop->unit->fixedDamage);
  const engine::Ref<SummonDropAbility> alive(drop);
  BattleUnit* unit = drop->unit.Get();
  EXPECT_GT(UntilLanded(*drop), 1);
  ASSERT_EQ(host().summonSetUps.size(), 1u);
  EXPECT_EQ(host().summonSetUps[0].troopRowId, 7);
  EXPECT_EQ(host().summonSetUps[0].unitType, SummonDropAbility::kUnitType);
  EXPECT_EQ(unit->GetId(), AbilityRegistry::kInitialEntityIds[0]);
  EXPECT_EQ(unit->GetHealth(), F(100));
  // 0.6 s is raw 1228: 39 steps of raw 32; 1.6 s is raw 3276: 103 steps.
  Wait(38);
  EXPECT_FALSE(drop->activated);
  Wait(1);
  EXPECT_TRUE(drop->activated);
  EXPECT_EQ(unit->GetState(), BattleUnit::kStateThinking) << "registered in the world";
  Wait(63);
  EXPECT_FALSE(drop->dismissed);
  Wait(1);
  EXPECT_TRUE(drop->dismissed);
  EXPECT_EQ(unit->GetState(), SummonDropAbility::kStateDismissed);
  // More than 0.2 s (raw 409) from the dismissal's step on, the ability goes.
  Wait(11);
  EXPECT_TRUE(alive);
  Wait(1);
  EXPECT_FALSE(alive);
}

// Its start plays the drop's own source (with sound on); the landed unit
// joins the scene's battle layer.
TEST_F(SummonDropAbilityTest, ItsOwnSourcePlaysAtTheStartAndTheLandedUnitJoinsTheBattleLayer) {
  host().layers[SummonDropAbility::kBattleLayerSlot] = 13;
  // A drop whose prefab carries a source of its own.
  AbilityPrefabFactory::RegisterClass("SummonDrop", [](engine::GameObject& root, const AbilityPrefabRow&) {
    root.AddComponent<engine::AudioSource>()->SetClip(engine::AudioClip::Create("drop", 5.0f));
    return static_cast<BattleAbility*>(root.AddComponent<SummonDropAbility>());
  });
  RegisterAbilityPrefabTable();
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    GraphicsSettings::Instance().SoundOn = soundOn;
    SummonDropAbility* drop = Drop(Commander(0, 0, 1));
    ASSERT_NE(drop, nullptr);
    auto* source = drop->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->isPlaying(), soundOn);
    ASSERT_GT(UntilLanded(*drop), 1);
    ASSERT_TRUE(drop->unit);
    EXPECT_EQ(drop->unit->gameObject()->layer(), 13);
    AbilityRegistry::Instance().Reset();
  }
  GraphicsSettings::Instance().SoundOn = true;
  AbilityPrefabFactory::RegisterClass<SummonDropAbility>("SummonDrop");
  RegisterAbilityPrefabTable();
}

TEST_F(SummonDropAbilityTest, CommanderFifteensUnitIsOfType303AndNeverDismissed) {
  host().mode = GameMode::UnitScreen;
  SummonDropAbility* drop = Drop(Commander(0, 0, SummonDropAbility::kOwnUnitCommander));
  ASSERT_NE(drop, nullptr);
  UntilLanded(*drop);
  BattleUnit* unit = drop->unit.Get();
  ASSERT_EQ(host().summonSetUps.size(), 1u);
  EXPECT_EQ(host().summonSetUps[0].unitType, SummonDropAbility::kOwnUnitType);
  EXPECT_FALSE(host().summonSetUps[0].preview) << "never a preview unit";
  Wait(5 * 64);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  ASSERT_TRUE(BattleEntity::Present(unit));
  EXPECT_EQ(unit->GetState(), BattleUnit::kStateThinking) << "it stays for the battle";
}

TEST_F(SummonDropAbilityTest, DropsTakeTheRegistrysIdsInTheOrderTheyLand) {
  SummonDropAbility* first = Drop(nullptr);
  Wait(60);
  SummonDropAbility* second = Drop(nullptr);
  UntilLanded(*second);
  ASSERT_TRUE(first->landed);
  EXPECT_EQ(first->unit->GetId(), 10100);
  EXPECT_EQ(second->unit->GetId(), 10101);
  EXPECT_EQ(AbilityRegistry::Instance().entityIdCounters[0], 10102);
}

TEST_F(SummonDropAbilityTest, ADropWithoutALevelEntryEndsAfterItsFirstLanding) {
  CombatDataRegistry::Instance().GetEntries().clear();
  SummonDropAbility* drop = Drop(nullptr);
  ASSERT_NE(drop, nullptr);
  const engine::Ref<SummonDropAbility> alive(drop);
  Tick();
  const engine::Ref<BattleUnit> unit(drop->unit.Get());
  int steps = 0;
  while (alive && steps < 2000) {
    Tick();
    ++steps;
  }
  EXPECT_FALSE(alive);
  EXPECT_FALSE(unit) << "the unit that was never set up goes with it";
  EXPECT_TRUE(host().summonSetUps.empty());
  EXPECT_EQ(AbilityRegistry::Instance().entityIdCounters[0], 10100) << "no id taken";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The abilities that run by themselves replay through their activation
// record alone: cast again from it on the same battle clock and generator,
// the barrage's spots, the drop's unit and its id and every hit come out
// the same on every tick.
TEST_F(SummonDropAbilityTest, ReplayedFromTheirActivationRecordsTheyGiveTheSameStateOnEveryTick) {
  Row(BarrageAbility::kTypeId, [](CombatDataLevel& l) {
    l.Amount = F(10);
    l.Radius = F(2);
    l.DamageRadius = F(3);
    l.Param1 = F(2);  // scattered: two draws a strike
    l.Duration = F(1);
    l.Count = 6;
  });
  const auto play = [&](const std::vector<CommandRecord>* replayed) {
    AbilityRegistry::Instance().ResetIdCounters();
    BattleRandom::Seed(5);
    std::vector<engine::Ref<CombatEntity>> made;
    for (int i = 0; i < 4; ++i) {
      auto* s = Spawn<ArmedStructure>("defender", [&](ArmedStructure& a) {
        a.SetMaxHealth(F(1000));
        a.SetId(i + 1);
      });
      s->SetPosition(F(9 + i), F(10));
      s->Step();
      s->StartAttacking();
      made.emplace_back(s);
    }
    CommanderUnit* caster = Commander(0, 0, 1);
    caster->SetId(50);
    made.emplace_back(caster);
    std::vector<CommandRecord> casts;
    if (replayed == nullptr) {
      Drop(caster);
      AbilityRegistry::Instance().Activate(BarrageAbility::kTypeId, 1, FixedVector::FromFloats(10, 10), caster);
      for (const CommandRecord& r : *BattleCommandLog::Instance().Records) {
        if (r[1] == static_cast<int64_t>(CommandCode::Ability)) casts.push_back(r);
      }
    } else {
      for (const CommandRecord& r : *replayed) EXPECT_TRUE(AbilityRegistry::Instance().ReplayRecord(r));
    }
    std::vector<uint64_t> hashes;
    for (int i = 0; i < 400; ++i) {
      Tick();
      hashes.push_back(BattleStep::StateHash());
    }
    AbilityRegistry::Instance().Reset();
    for (const auto& e : made) {
      if (CombatEntity* c = e.Get()) engine::Object::DestroyImmediate(c->gameObject());
    }
    // The summoned unit too: a copy of the list first, destroying changes it.
    std::vector<engine::Ref<BattleUnit>> units;
    for (BattleEntity* e : BattleEntity::AllEntities()) {
      if (auto* u = dynamic_cast<BattleUnit*>(e)) units.emplace_back(u);
    }
    for (const auto& u : units) {
      if (BattleUnit* unit = u.Get()) engine::Object::DestroyImmediate(unit->gameObject());
    }
    return std::make_pair(hashes, casts);
  };
  const auto [recorded, casts] = play(nullptr);
  ASSERT_EQ(casts.size(), 2u);
  ASSERT_EQ(host().summonSetUps.size(), 1u);
  Wait(60);  // past the throttle again
  const auto [replayed, none] = play(&casts);
  EXPECT_TRUE(none.empty());
  ASSERT_EQ(host().summonSetUps.size(), 2u);
  EXPECT_EQ(host().summonSetUps[1].battleId, host().summonSetUps[0].battleId) << "the recorded id again";
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "tick " << i;
  EXPECT_NE(recorded.front(), recorded.back()) << "the strikes changed the battle";
}

}  // namespace
}  // namespace game
