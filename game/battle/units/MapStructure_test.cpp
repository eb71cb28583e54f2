#include "game/battle/units/MapStructure.h"

#include <gtest/gtest.h>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/BattleUnit.h"

namespace game {
namespace {

class MapStructureTest : public BattleTest {
 protected:
  static BattleWorld& world() { return BattleWorld::Instance(); }

  MapStructure* Structure(double x, double y) {
    MapStructure* s = Spawn<MapStructure>("structure");
    s->SetPosition(F(x), F(y));
    s->SetMaxHealth(F(100));
    s->Step();  // started: health at its maximum
    s->SetUpInWorld();
    return s;
  }
};

// A destroyed structure leaves the building list and the engaged list, so an
// attacker's search goes on to the next structure instead of the ruin.
TEST_F(MapStructureTest, ADestroyedStructureIsNoLongerATarget) {
  MapStructure* near = Structure(2, 0);
  MapStructure* far = Structure(9, 0);
  ASSERT_EQ(world().GetCategory1Records().size(), 2u);
  BattleUnit* attacker = Spawn<BattleUnit>("attacker");
  attacker->Step();
  // An attacker's sensor, as its registration makes it.
  const std::shared_ptr<TargetSensor> registered = world().RegisterTarget(attacker, 0, 0, F(3), F(0));
  ASSERT_NE(registered, nullptr);
  TargetSensor& sensor = *registered;
  sensor.Search();
  EXPECT_EQ(sensor.GetTarget(), near);
  ASSERT_EQ(world().GetEngaged().size(), 1u) << "the search marks the structure it went for";

  near->TakeDamage(DamageMessage(F(500), "", 0, 0));
  ASSERT_EQ(near->GetState(), CombatEntity::kStateDead);
  ASSERT_EQ(world().GetCategory1Records().size(), 1u);
  EXPECT_EQ(world().GetCategory1Records()[0]->Entity(), far);
  EXPECT_TRUE(world().GetEngaged().empty());
  EXPECT_FALSE(near->IsRegistered());

  sensor.Search();
  EXPECT_EQ(sensor.GetTarget(), nullptr);
  EXPECT_EQ(sensor.GetSightedTarget(), far);

  // Damaged but standing: still listed.
  far->TakeDamage(DamageMessage(F(10), "", 0, 0));
  EXPECT_EQ(world().GetCategory1Records().size(), 1u);
  EXPECT_TRUE(far->IsRegistered());
}

}  // namespace
}  // namespace game
