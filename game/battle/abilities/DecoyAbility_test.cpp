// The decoy through the registry: the landing of its shot, the units drawn
// to the decoy under its order number, the blast, the release at its end
// and its replay from the activation record.
#include "game/battle/abilities/DecoyAbility.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/battle/abilities/SkillAbilityTest_test.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/PrefabSpawner.h"

namespace game {
namespace {

class DecoyAbilityTest : public SkillAbilityTest {
 protected:
  void SetUp() override {
    SkillAbilityTest::SetUp();
    testing::WriteUnitPrefabBundle("test/decoy", "decoy", {DecoyAbility::kDecoyPrefab});
    // Damage 40 within 3.
    Row(DecoyAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(40);
      l.DamageRadius = F(3);
    });
  }
  // A defending unit (the side-2 or, flying, the side-3 seekers).
  BattleUnit* Defender(float x, float y, int32_t layer = 0) {
    auto* u = Spawn<BattleUnit>("defender", [layer](BattleUnit& b) {
      b.movementLayer = layer;
      b.SetMaxHealth(F(100));
    });
    u->Step();
    u->SetHealth(F(100));
    u->SetPosition(F(x), F(y));
    u->primarySensor = BattleWorld::Instance().RegisterSeeker(u, 0, SensorKind::Default, F(5), F(5));
    return u;
  }
  DecoyAbility* Throw(CombatEntity* caster, float x = 20, float y = 20) {
    return Cast<DecoyAbility>(DecoyAbility::kTypeId, caster, FixedVector::FromFloats(x, y));
  }
  // The caster's shot lands: it carries the caster's landing handlers.
  void Land(CombatEntity& caster) {
    auto* shot = Spawn<BattleProjectile>("shot");
    shot->CopyEventHandlers(7, caster);
    shot->RaiseEvent(7);
    engine::Object::DestroyImmediate(shot->gameObject());
  }
};

TEST_F(DecoyAbilityTest, ALandingStandsOneDecoyAndEveryLandingDrawsEveryUnitAgain) {
  BattleUnit* ground = Defender(5, 5);
  BattleUnit* air = Defender(6, 6, 1);
  CommanderUnit* caster = Commander(1, 1, 3);
  DecoyAbility* decoy = Throw(caster);
  ASSERT_NE(decoy, nullptr);
  EXPECT_EQ(decoy->orderNumber, AbilityRegistry::Instance().orderCounter);
  caster->RaiseEvent(7);
  EXPECT_FALSE(decoy->decoy) << "only a shot's landing stands the decoy";

  Land(*caster);
  ASSERT_TRUE(decoy->decoy);
  ASSERT_EQ(skills().setUpIds.size(), 1u);
  EXPECT_EQ(decoy->decoy->spawnType, DecoyAbility::kDecoyType);
  EXPECT_EQ(decoy->timer, F(7.5));
  for (BattleUnit* u : {ground, air}) EXPECT_EQ(u->HasMoveOrder(), decoy->orderNumber);

  // A drawn unit that lost its order is not ordered again by the steps...
  ground->ClearMoveTarget();
  Ticks(64);
  EXPECT_EQ(ground->HasMoveOrder(), 0);
  EXPECT_LT(decoy->timer, F(7.5));
  // ...but a second landing restarts the time and draws every unit again,
  // with the one decoy.
  const BattleUnit* first = decoy->decoy.Get();
  Land(*caster);
  EXPECT_EQ(decoy->decoy.Get(), first);
  EXPECT_EQ(skills().setUpIds.size(), 1u);
  EXPECT_EQ(decoy->timer, F(7.5));
  EXPECT_EQ(ground->HasMoveOrder(), decoy->orderNumber);
}

TEST_F(DecoyAbilityTest, TheBlastSparesTheDeadAndTheEndReleasesOnlyItsOwnOrders) {
  CommanderUnit* caster = Commander(1, 1, 3);
  DecoyAbility* decoy = Throw(caster);
  ASSERT_NE(decoy, nullptr);
  BattleUnit* near = Defender(20, 21);
  BattleUnit* far = Defender(30, 30);
  BattleUnit* healthless = Defender(20, 20);
  BattleUnit* dead = Defender(21, 20);
  BattleUnit* otherOrder = Defender(2, 2);
  Land(*caster);
  healthless->SetHealth(Fixed::Zero);
  dead->ChangeState(CombatEntity::kStateDead);
  // A later decoy's order on a unit this one drew.
  const int32_t otherNumber = decoy->orderNumber + 1;
  otherOrder->SetMoveTarget(otherNumber, nullptr, FixedVector::FromFloats(2, 2), false);
  engine::Ref<BattleUnit> standing(decoy->decoy.Get());

  const engine::Ref<DecoyAbility> alive(decoy);
  int steps = 0;
  while (alive && !decoy->blasted && steps++ < 1000) Tick();
  ASSERT_TRUE(alive);
  // The blast 7.0 s after the landing: 0.5 s before the end.
  EXPECT_LE(decoy->timer, DecoyAbility::kBlastLead);
  EXPECT_FALSE(standing) << "the decoy is gone with the blast";
  EXPECT_EQ(near->GetHealth(), F(60));
  EXPECT_EQ(far->GetHealth(), F(100));
  EXPECT_EQ(healthless->GetHealth(), Fixed::Zero);
  EXPECT_EQ(dead->PeekHealth(), F(100));

  EXPECT_EQ(StepsUntilEnded(decoy, 100), 33) << "removed once the time is below 0";
  EXPECT_EQ(far->HasMoveOrder(), 0) << "released, whether it reached the decoy or not";
  EXPECT_EQ(near->HasMoveOrder(), 0);
  EXPECT_EQ(otherOrder->HasMoveOrder(), otherNumber) << "another decoy's order stays";
}

TEST_F(DecoyAbilityTest, WithoutALandingThePointIsBlastedOnceAfterTheWaitWithoutADecoy) {
  CommanderUnit* caster = Commander(1, 1, 3);
  DecoyAbility* decoy = Throw(caster);
  BattleUnit* near = Defender(20, 20);
  LongTick(299.5f);
  EXPECT_TRUE(decoy->blasted);
  EXPECT_FALSE(decoy->decoy);
  EXPECT_EQ(near->GetHealth(), F(60));
  Ticks(10);
  EXPECT_EQ(near->GetHealth(), F(60)) << "once";
}

// Cast again from its activation record, with its shot landing on the same
// tick, the decoy stands under the same id and every tick gives the same
// state.
TEST_F(DecoyAbilityTest, ReplayedFromItsActivationRecordItGivesTheSameStateOnEveryTick) {
  const auto play = [&](const std::vector<CommandRecord>* replayed) {
    AbilityRegistry::Instance().ResetIdCounters();
    BattleRandom::Seed(5);
    std::vector<engine::Ref<CombatEntity>> made;
    for (int i = 0; i < 3; ++i) {
      BattleUnit* u = Defender(14.0f + 3.0f * static_cast<float>(i), 18);
      u->SetId(i + 1);
      made.emplace_back(u);
    }
    CommanderUnit* caster = Commander(0, 0, 3);
    caster->SetId(50);
    made.emplace_back(caster);
    std::vector<CommandRecord> casts;
    if (replayed == nullptr) {
      Throw(caster);
      casts = RecordsWithCode(CommandCode::Ability);
    } else {
      for (const CommandRecord& r : *replayed) EXPECT_TRUE(AbilityRegistry::Instance().ReplayRecord(r));
    }
    std::vector<uint64_t> hashes;
    for (int i = 0; i < 600; ++i) {
      if (i == 10) Land(*caster);
      Tick();
      hashes.push_back(BattleStep::StateHash());
    }
    AbilityRegistry::Instance().Reset();
    for (const auto& e : made) {
      if (CombatEntity* c = e.Get()) engine::Object::DestroyImmediate(c->gameObject());
    }
    return std::make_pair(hashes, casts);
  };
  const auto [recorded, casts] = play(nullptr);
  ASSERT_EQ(casts.size(), 1u);
  ASSERT_EQ(skills().setUpIds.size(), 1u);
  const auto [replayed, none] = play(&casts);
  EXPECT_TRUE(none.empty());
  ASSERT_EQ(skills().setUpIds.size(), 2u);
  EXPECT_EQ(skills().setUpIds[1], skills().setUpIds[0]) << "the recorded id again";
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "tick " << i;
  EXPECT_NE(recorded.front(), recorded.back()) << "the decoy changed the battle";
}

}  // namespace
}  // namespace game
