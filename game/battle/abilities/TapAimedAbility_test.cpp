// The abilities aimed by taps, each through its timeline on the battle
// clock: what it does to its caster or target point, and when it ends.
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/TapAimedAbility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioSource.h"
#include "engine/media/LineRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/abilities/CasterBuffAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/FighterSummonAbility.h"
#include "game/battle/abilities/RevealAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

// 1/64 s is a power of two and carries no rounding, so durations come out in exact counts, such as
// 64 steps for 1 s.
constexpr float kStep = 1.0f / 64.0f;
constexpr const char* kStructureName = "test_turret";

// Runs each ability through the registry on a fresh map, with the prefab table filled and the
// command log recording. Tick advances the abilities alone, so the tests set the units' states,
// health and targets by hand and count durations in steps of kStep.
class TapAimedAbilityTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    RegisterAbilityPrefabTable();
    RegisterTestTurret(kStructureName);
    MakeMap(40, 40);
    BattleCommandLog::Instance().StartRecording();
    // Every pooled effect is a plain object of its name; a bolt draws a line.
    ObjectPool::SetFactory([](const std::string& name) {
      engine::GameObject* go = engine::GameObject::Create(name);
      if (name == ChainLightningAbility::kBoltEffectName) go->AddComponent<engine::LineRenderer>();
      return go;
    });
  }
  // The log and the registry are shared instances whose contents would carry over into the next
  // test. They are emptied before the base fixture takes down its own part.
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    BattleTest::TearDown();
  }
  // The host played the sound of that name.
  bool Played(const std::string& name) {
    const auto& names = host().sounds;
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // Level 1 of the type: amount, radius and duration.
  static void Row(int32_t type, float amount, float radius, float duration) {
    auto entry = CombatDataEntry::Create(CombatDataKind::Untargeted, type);
    entry->SetSingleLevel(1, 1, F(amount), F(radius), F(0), F(0), F(duration));
    (*entry->Levels)[0].Param1 = F(500);  // a turret's health
    // Replaces any entry the type already had, so a test can call Row again with other values in a
    // loop.
    CombatDataRegistry::Instance().GetEntries()[type] = entry;
  }
  // One battle step of the abilities alone.
  void Tick() {
    // The clock moves first, so that the abilities' update sees the new time.
    Step(kStep);
    AbilityRegistry::Instance().Update();
  }
  BattleUnit* Caster() {
    auto* unit = Spawn<BattleUnit>("caster", [](BattleUnit& u) { u.SetMaxHealth(F(100)); });
    unit->SetHealth(F(100));
    unit->attackDamage = F(5);
    unit->Step();
    return unit;
  }
  template <class T>
  T* Cast(int32_t type, CombatEntity* caster, FixedVector point = {}) {
    return CastAbility<T>(type, caster, point);
  }
  // Steps until the ability is gone; the number of steps, or -1 past the limit.
  template <class T>
  int StepsUntilEnded(T* ability, int limit, const std::function<void(int)>& each = {}) {
    // The callback gets the number of steps run so far: what it does at 10 is met by the 11th
    // step. Unless the result is -1, the ability is gone on return and its pointer must not be
    // used.
    return TicksUntilEnded(ability, limit, [this] { Tick(); }, each);
  }
};

TEST_F(TapAimedAbilityTest, AnEmpoweredAttackLendsItsPowerForItsDurationThenGivesTheDamageBack) {
  struct Case {
    const char* name;
    bool casterDies;
  };
  for (const Case c : {Case{"to its end", false}, Case{"caster falls", true}}) {
    SCOPED_TRACE(c.name);
    Row(EmpoweredAttackAbility::kTypeId, 40, 0, 1);
    BattleUnit* caster = Caster();
    auto* ability = Cast<EmpoweredAttackAbility>(EmpoweredAttackAbility::kTypeId, caster);
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(caster->GetState(), EmpoweredAttackAbility::kStateEmpowered);
    // The test itself moves the caster on to attacking, which shows that the lent power does not
    // hang on the empowered state. The later change to kStateClosing is then the ability's doing.
    caster->ChangeState(BattleUnit::kStateAttacking);
    int restoredAt = -1;
    const int ended = StepsUntilEnded(ability, 200, [&](int i) {
      if (c.casterDies && i == 10) caster->SetHealth(F(0));
      if (restoredAt < 0 && caster->GetState() == EmpoweredAttackAbility::kStateClosing) restoredAt = i;
      // Stops short of step 64, at which the closing phase begins.
      if (i < 60 && !c.casterDies) {
        EXPECT_EQ(caster->attackDamage, F(40)) << i;
      }
    });
    if (c.casterDies) {
      EXPECT_EQ(ended, 11) << "the next step ends it";
      EXPECT_EQ(caster->attackDamage, F(40)) << "a fallen caster keeps the power";
    } else {
      // One second of steps, then the closing phase from 0.5 s to below 0.1 s.
      EXPECT_EQ(restoredAt, 64);
      // After 25 closing steps 0.5 - 25/64 = 0.109 s is left, after 26 it is 0.094 s, the first
      // value below 0.1 s.
      EXPECT_EQ(ended, 64 + 26);
      EXPECT_EQ(caster->attackDamage, F(5));
      EXPECT_FALSE(caster->useAlternateAttack);
    }
    // Each case gets a caster of its own, with damage and state untouched by the case before.
    engine::Object::DestroyImmediate(caster->gameObject());
  }
}

TEST_F(TapAimedAbilityTest, AnEmpoweredAttackRenewsItsCommanderCastersOrderAsThePlayersOrder) {
  Row(EmpoweredAttackAbility::kTypeId, 40, 0, 1.0f);
  auto* commander = Spawn<CommanderUnit>("commander", [](CommanderUnit& u) { u.SetMaxHealth(F(100)); });
  commander->SetId(3);
  commander->Step();
  auto* target = Spawn<CombatEntity>("target", [](CombatEntity& e) { e.category = kCategoryArmedStructure; });
  target->SetId(8);
  // A reference to the live list, so attacks() counts anew at each call and sees the records that
  // later casts add.
  std::vector<CommandRecord>& records = *BattleCommandLog::Instance().Records;
  const auto attacks = [&] {
    return std::count_if(records.begin(), records.end(), [](const CommandRecord& r) { return r[1] == 7; });
  };
  ASSERT_NE(Cast<EmpoweredAttackAbility>(EmpoweredAttackAbility::kTypeId, commander), nullptr);
  EXPECT_EQ(attacks(), 0) << "without an order nothing is renewed";
  AbilityRegistry::Instance().Reset();

  commander->OrderAttack(target, true);
  // Cleared as if the order had already been taken up. The last check relies on this: the flag can
  // then be set again only by the renewal.
  commander->newOrder = false;
  ASSERT_NE(Cast<EmpoweredAttackAbility>(EmpoweredAttackAbility::kTypeId, commander), nullptr);
  EXPECT_EQ(attacks(), 2) << "the order and its renewal";
  EXPECT_EQ(commander->GetOrderedTarget(), target);
  EXPECT_TRUE(commander->newOrder) << "the think step takes the renewed order up";
}

TEST_F(TapAimedAbilityTest, ACasterBuffMakesTheCasterInvulnerableForItsDuration) {
  struct Case {
    float duration;
    int endsAt;
  };
  // The buff ends on the step that reaches its duration, and 0.5 s is 32 steps. With a duration of
  // 0 it still lasts until the first update, hence 1.
  for (const Case c : {Case{0.0f, 1}, Case{0.5f, 32}}) {
    SCOPED_TRACE(c.duration);
    Row(CasterBuffAbility::kTypeId, 0, 0, c.duration);
    // The type shares the registry's 0.8 s throttle: the last use long ago.
    AbilityRegistry::Instance().lastThrottledUse = F(-10);
    BattleUnit* caster = Caster();
    auto* ability = Cast<CasterBuffAbility>(CasterBuffAbility::kTypeId, caster);
    ASSERT_NE(ability, nullptr);
    // The same hit is dealt before and after the end, so the buff alone makes the difference in
    // health.
    const DamageMessage hit(F(10), std::string(), 0, 0);
    caster->TakeDamage(hit);
    EXPECT_EQ(caster->GetHealth(), F(100)) << "the buff holds off damage";
    EXPECT_EQ(StepsUntilEnded(ability, 100), c.endsAt);
    caster->TakeDamage(hit);
    EXPECT_LT(caster->GetHealth(), F(100)) << "and goes with the ability";
    engine::Object::DestroyImmediate(caster->gameObject());
  }
}

TEST_F(TapAimedAbilityTest, TurretsStandTheirDurationUnderTheRegistrysIdsAndAreTakenDown) {
  Row(TurretAbility::kTypeId, 15, 0, 1);
  auto* first = Cast<TurretAbility>(TurretAbility::kTypeId, nullptr, FixedVector::FromFloats(10, 12));
  auto* second = Cast<TurretAbility>(TurretAbility::kTypeId, nullptr, FixedVector::FromFloats(20, 12));
  ASSERT_TRUE(first != nullptr && second != nullptr);
  ArmedStructure* structure = first->structure.Get();
  ASSERT_NE(structure, nullptr);
  // Ids are given in the order of casting, counting up from 10400.
  EXPECT_EQ(structure->GetId(), 10400);
  EXPECT_EQ(second->structure->GetId(), 10401);
  // The maximum health comes from the level's Param1, which Row sets to 500, and the attack damage
  // from its amount.
  EXPECT_EQ(structure->GetMaxHealth(), F(500));
  EXPECT_EQ(structure->GetAttackDamage(), F(15));
  // It fights for the attackers, at ground and air, ahead of the other entities.
  EXPECT_FALSE(structure->seeker);
  EXPECT_EQ(structure->damageKind, TurretAbility::kDamageKind);
  EXPECT_EQ(structure->targetLayers, 3);
  EXPECT_EQ(structure->updateGroup, -2);
  // Clears away both turrets and restarts the id counters, so the next turret takes the first id
  // again.
  AbilityRegistry::Instance().Reset();
  AbilityRegistry::Instance().ResetIdCounters();
  auto* turret = Cast<TurretAbility>(TurretAbility::kTypeId, nullptr, FixedVector::FromFloats(10, 12));
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->structure->GetId(), 10400) << "a new game mode starts the ids again";
  ArmedStructure* placed = turret->structure.Get();
  int takenDownAt = -1;
  // Taken down at 1.5 s (96 steps), ended at the 13th step of 1/64 s from
  // there, past 0.2 s.
  const int ended = StepsUntilEnded(turret, 200, [&](int i) {
    if (i == 1) {
      EXPECT_EQ(placed->GetPosition(), FixedVector::FromFloats(10, 12));
    }
    if (takenDownAt < 0 && placed->GetState() == TurretAbility::kStateTakenDown) takenDownAt = i;
  });
  EXPECT_EQ(takenDownAt, 96);
  // The take-down step counts as the first of the thirteen: 12/64 = 0.1875 s is not yet past 0.2
  // s, 13/64 = 0.203 s is. The end therefore comes 12 steps after it.
  EXPECT_EQ(ended, 96 + 12);
}

// BuildChain is called directly, without an attack, so the order of the jumps is tested apart from
// bolts and damage. The radius of 3 is measured from the entity last reached, not from the start:
// c lies 2.5 from first and is still left out once the chain has gone to b.
TEST_F(TapAimedAbilityTest, AChainJumpsToTheNearestEntityNotInItWithinItsRadius) {
  auto defender = [&](float x, float y) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(100)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  };
  ArmedStructure* first = defender(10, 10);
  ArmedStructure* a = defender(12, 10);
  ArmedStructure* b = defender(8, 10);  // as near as a, and later in the list
  ArmedStructure* c = defender(10, 12.5f);  // 2.5 from first, 3.2 from a and b
  ArmedStructure* far = defender(30, 10);
  a->SetId(1);
  b->SetId(2);
  c->SetId(3);
  far->SetId(4);
  first->SetId(5);
  Row(ChainLightningAbility::kTypeId, 25, 3, 2);
  BattleUnit* caster = Caster();
  auto* chain = Cast<ChainLightningAbility>(ChainLightningAbility::kTypeId, caster);
  ASSERT_NE(chain, nullptr);
  // From first, b wins the tie with a; nothing but first lies within 3 of
  // b, and first is in the chain already.
  EXPECT_EQ(chain->BuildChain(*first), (std::vector<CombatEntity*>{first, b}));
  // From c only first is in reach, at 2.5. From there a and b are both 2 away and b wins again,
  // and from b nothing new lies within 3.
  EXPECT_EQ(chain->BuildChain(*c), (std::vector<CombatEntity*>{c, first, b}));
  // The nearest other entity is 18 away, so the chain is its start alone.
  EXPECT_EQ(chain->BuildChain(*far), (std::vector<CombatEntity*>{far}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(TapAimedAbilityTest, TheAbilitiesPlayTheirSoundsAndTheTurretItsOwnSource) {
  Row(CasterBuffAbility::kTypeId, 0, 0, 1);
  Row(FighterSummonAbility::kTypeId, 1, 0, 1);
  Row(RevealAbility::kTypeId, 0, 5, 4);
  Row(TurretAbility::kTypeId, 15, 0, 1);
  // Puts the last throttled use far back, so that the throttle does not refuse the buff.
  AbilityRegistry::Instance().lastThrottledUse = F(-10);
  BattleUnit* caster = Caster();
  ASSERT_NE(Cast<CasterBuffAbility>(CasterBuffAbility::kTypeId, caster), nullptr);
  EXPECT_TRUE(Played("caster_buff"));
  // Without a fighter in the content the summon still sounds.
  ASSERT_NE(Cast<FighterSummonAbility>(FighterSummonAbility::kTypeId, caster), nullptr);
  EXPECT_TRUE(Played("fighter_summon"));
  auto* turret = Cast<TurretAbility>(TurretAbility::kTypeId, nullptr, FixedVector::FromFloats(10, 12));
  ASSERT_NE(turret, nullptr);
  ASSERT_NE(turret->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_TRUE(turret->GetComponent<engine::AudioSource>()->isPlaying());

  // The reveal sounds two seconds (engine time) after it began, with its
  // area effect scaled to its radius under it.
  auto* reveal = Cast<RevealAbility>(RevealAbility::kTypeId, nullptr, FixedVector::FromFloats(20, 20));
  ASSERT_NE(reveal, nullptr);
  ASSERT_TRUE(reveal->effect);
  EXPECT_EQ(reveal->effect->transform()->parent(), reveal->transform());
  // This scale belongs to the radius of 5 in the reveal's row.
  EXPECT_FLOAT_EQ(reveal->effect->transform()->localScale().x, 0.65f);
  // 120 steps are 1.875 s, short of the two seconds; ten more make 2.03 s. The level's duration of
  // 4 s reaches beyond both checks.
  for (int i = 0; i < 120; ++i) Tick();
  EXPECT_FALSE(Played("reveal"));
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_TRUE(Played("reveal"));
}

TEST_F(TapAimedAbilityTest, AChainDrawsEachBoltFromTheAttachPointAlongTheChainAndTakesItAway) {
  auto defender = [&](float x, float y, int32_t id) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(100)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    s->SetId(id);
    // The bolts are drawn between transforms, so the transform is placed as well as the map
    // position; the map's y becomes the world's z.
    s->transform()->SetPosition({x, 0.0f, y});
    return s;
  };
  ArmedStructure* first = defender(10, 10, 1);
  ArmedStructure* second = defender(12, 10, 2);
  Row(ChainLightningAbility::kTypeId, 25, 3, 2);
  BattleUnit* caster = Caster();
  // The attach point is a child of the caster, named in the call to OnCasterAttack. Its position
  // is set in world space, and the first bolt must start exactly there.
  engine::GameObject* muzzle = engine::GameObject::Create("muzzle", caster->transform());
  muzzle->transform()->SetPosition({4.0f, 2.0f, 5.0f});
  auto* chain = Cast<ChainLightningAbility>(ChainLightningAbility::kTypeId, caster);
  ASSERT_NE(chain, nullptr);
  // The caster gets its sensor and target by hand; the chain is expected to start from the target
  // that sensor holds.
  caster->primarySensor = BattleWorld::Instance().RegisterTarget(caster, 0, SensorKind::Default, F(50), F(50));
  caster->RetargetTo(first);
  ASSERT_EQ(caster->GetSensorTarget(), first);
  // In its attack state the caster keeps the bolts on screen.
  caster->ChangeState(BattleUnit::kStateAltAttack);
  chain->OnCasterAttack("muzzle");
  EXPECT_TRUE(Played(ChainLightningAbility::kSoundName));
  // Collects anew at each call, since bolts come and go between steps. The name test keeps out
  // line renderers of other objects.
  auto lines = [] {
    std::vector<engine::LineRenderer*> out;
    for (engine::LineRenderer* line : engine::GameObject::FindObjectsOfType<engine::LineRenderer>()) {
      if (line->gameObject()->name() == ChainLightningAbility::kBoltEffectName) out.push_back(line);
    }
    return out;
  };
  for (int i = 0; i < 12; ++i) Tick();  // 0.19 s
  EXPECT_TRUE(lines().empty()) << "a bolt waits its delay";
  for (int i = 0; i < 6; ++i) Tick();  // 0.28 s: the hits came 0.05 s after their bolts
  const std::vector<engine::LineRenderer*> drawn = lines();
  ASSERT_EQ(drawn.size(), 2u) << "the first bolt and the jump to the second";
  for (engine::LineRenderer* line : drawn) {
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->startWidth(), 0.5f);
  }
  // From the attach point to the first target, then from it to the second,
  // each met at bolt height.
  const bool firstIsFromMuzzle = drawn[0]->transform()->parent() == muzzle->transform();
  // The test does not count on the order in which the search returns the bolts. The parent tells
  // them apart: the first hangs on the attach point, the jump on the entity it leaves.
  engine::LineRenderer* fromMuzzle = firstIsFromMuzzle ? drawn[0] : drawn[1];
  engine::LineRenderer* jump = firstIsFromMuzzle ? drawn[1] : drawn[0];
  EXPECT_EQ(fromMuzzle->GetPosition(0), (engine::Vector3{4.0f, 2.0f, 5.0f}));
  EXPECT_EQ(fromMuzzle->GetPosition(1), (engine::Vector3{10.0f, 1.5f, 10.0f}));
  EXPECT_EQ(jump->transform()->parent(), first->transform());
  EXPECT_EQ(jump->GetPosition(0), (engine::Vector3{10.0f, 1.5f, 10.0f}));
  EXPECT_EQ(jump->GetPosition(1), (engine::Vector3{12.0f, 1.5f, 10.0f}));
  engine::Transform* hit = first->transform()->Find(ChainLightningAbility::kHitEffectName);
  ASSERT_NE(hit, nullptr);
  // The position is local to the target, so the effect sits 1.5 above it, the same height at which
  // the bolts meet it.
  EXPECT_EQ(hit->localPosition(), (engine::Vector3{0.0f, 1.5f, 0.0f}));
  for (int i = 0; i < 38; ++i) Tick();  // 0.88 s
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(first->transform()->Find(ChainLightningAbility::kHitEffectName), nullptr);
  // The caster's target is first, so damage to second shows that the jump hits as well as being
  // drawn.
  EXPECT_LT(second->GetHealth(), F(100)) << "the bolts' damage landed in the steps";
}

}  // namespace
}  // namespace game
