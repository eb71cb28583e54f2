// The battle state hash.
#include <gtest/gtest.h>

#include <memory>

#include "engine/object/Ref.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BuffKey.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/units/CombatEntity.h"

namespace game {
namespace {

using BattleStepTest = BattleTest;

TEST_F(BattleStepTest, HashingLeavesAnExpiredHealthBuffForTheBattleToDrop) {
  CombatEntity* e = Spawn<CombatEntity>("e");
  e->SetMaxHealth(F(100));
  e->SetHealth(F(80));
  auto buff = std::make_shared<AbilityEffect>(1, kBuffHealth, F(50));
  e->SetBuff(kBuffHealth, buff);
  ASSERT_EQ(e->GetMaxHealth(), F(150));
  buff->Update();  // a buff of no duration ends at its first update
  ASSERT_FALSE(buff->IsActive());

  const uint64_t first = BattleStep::StateHash();
  EXPECT_EQ(BattleStep::StateHash(), first);
  EXPECT_EQ(e->GetBuff(kBuffHealth), buff.get()) << "the hash dropped the buff";
  EXPECT_EQ(e->GetMaxHealth(), F(150));
  EXPECT_EQ(e->PeekHealth(), F(80)) << "the hash reads the health the battle will see";

  // Once the battle reads the health itself, the hash stays what it was.
  EXPECT_EQ(e->GetHealth(), F(80));
  EXPECT_EQ(e->GetBuff(kBuffHealth), nullptr);
  EXPECT_EQ(e->GetMaxHealth(), F(100));
  EXPECT_EQ(BattleStep::StateHash(), first);
}

// A frame of several ticks hashes as frames of one tick each: an entity that
// destroyed itself waits for the frame's end to go, but the ticks after its
// end no longer count it.
TEST_F(BattleStepTest, AnEntityThatDestroyedItselfLeavesTheHashFromTheNextTickOn) {
  CombatEntity* stays = Spawn<CombatEntity>("stays");
  stays->SetMaxHealth(F(100));
  stays->SetHealth(F(100));
  const uint64_t alone = BattleStep::StateHash();
  CombatEntity* goes = Spawn<CombatEntity>("goes");
  goes->SetMaxHealth(F(50));
  goes->SetHealth(F(50));
  ASSERT_NE(BattleStep::StateHash(), alone);

  goes->DestroySelf();
  ASSERT_TRUE(engine::Ref<CombatEntity>(goes)) << "its object goes at the frame's end";
  EXPECT_NE(BattleStep::StateHash(), alone) << "the tick it ended in still counts it";
  BattleStep::Run();
  EXPECT_EQ(BattleStep::StateHash(), alone);
}

}  // namespace
}  // namespace game
