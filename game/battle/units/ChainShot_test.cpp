// Type 14's chained shot at a second target near its first, and what a
// unit's own switches hand its shots: the focus entity its area hits move.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/FocusTargetPicker.h"
#include "game/battle/core/ProjectileTestFixture_test.h"
#include "game/battle/core/ScriptActionCode.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/StateScript.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/core/UnitShotValues.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MovementLayer.h"
#include "game/data/rows/TroopType.h"

namespace game {
namespace {

class ChainShotTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    MakeMap(30, 30);
    RegisterProjectile("dart");
  }
  BattleUnit* Unit(const std::string& name, double x, bool defending) {
    BattleUnit* u = Spawn<BattleUnit>(name, [&](BattleUnit& b) {
      b.position = {F(x), F(10)};
      b.movementLayer = kLayerGround;
      b.seeker = defending;
    });
    u->CombatEntity::OnStart();  // ready for damage
    u->SetArmourClass(0);         // takes the full amount
    u->SetMaxHealth(F(100));
    u->SetHealth(F(100));
    if (defending) BattleWorld::Instance().RegisterSeeker(u, 2, SensorKind::Default, F(1.0), {});
    return u;
  }
  // A shooter of the type aiming at `first`, its shots instant.
  BattleUnit* Shooter(TroopType type, BattleUnit* first) {
    BattleUnit* u = Unit("shooter", 10.0, false);
    u->SetTypeId(TroopIndex(type));
    u->SetAttackDamage(F(10));
    u->primarySensor = BattleWorld::Instance().RegisterTarget(u, 2, SensorKind::Default, F(2.0), {});
    static_cast<UnitSensor*>(u->primarySensor.get())->SetTarget(first);
    return u;
  }
  static ScriptAction Launch() {
    ScriptAction a;
    a.Add(std::string(ScriptKeys::Action), int16_t{kActionLaunch});
    a.Add(std::string(ScriptKeys::Anchor), std::string(CombatEntity::kAnchorSelf));
    a.Add(std::string(ScriptKeys::Name), std::string("dart"));
    a.Add(std::string(ScriptKeys::Vector), engine::Vector3{});
    return a;
  }
};

TEST_F(ChainShotTest, TypeFourteenFiresASecondShotAtTheNextTargetInReach) {
  struct Case {
    const char* what;
    TroopType type;
    bool second;     // a second defender stands in reach
    double first;    // health left
    double other;
  };
  const Case cases[] = {
      {"chained at the second target", TroopType::ChainShooter, true, 90, 90},
      {"no second target: chained at the first again", TroopType::ChainShooter, false, 80, 100},
      {"another type fires once", TroopType{1}, true, 90, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    BattleUnit* first = Unit("first", 11.0, true);
    // Beyond the sensor's range, within the attack range plus its square.
    BattleUnit* other = Unit("other", c.second ? 15.0 : 22.0, true);
    BattleUnit* shooter = Shooter(c.type, first);
    shooter->OnScriptAction(Launch());
    EXPECT_EQ(first->GetHealth(), F(c.first));
    EXPECT_EQ(other->GetHealth(), F(c.other));
    EXPECT_EQ(shooter->chainTarget.Get(), c.second && c.type == TroopType::ChainShooter ? other : nullptr);
  }
}

// The focus switch: an area hit moves the unit's focus entity to the last
// entry of the list it swept.
TEST_F(ChainShotTest, AFocusUnitsAreaHitMovesItsFocusEntity) {
  BattleUnit* first = Unit("first", 11.0, true);
  BattleUnit* other = Unit("other", 11.2, true);
  BattleUnit* shooter = Shooter(TroopType{1}, first);
  shooter->typeFourteenFlag = 1;
  shooter->gameObject()->AddComponent<FocusTargetPicker>();
  shooter->projectileParamA = 1;  // area at the target
  shooter->areaRadius = F(0.5);
  shooter->OnScriptAction(Launch());
  EXPECT_EQ(first->GetHealth(), F(90));
  EXPECT_EQ(other->GetHealth(), F(90));
  EXPECT_EQ(shooter->focusEntity.Get(), other) << "the swept list's last entry";
  // Without the switch no focus is kept.
  BattleUnit* plainShooter = Shooter(TroopType{1}, first);
  plainShooter->projectileParamA = 1;
  plainShooter->OnScriptAction(Launch());
  EXPECT_EQ(plainShooter->focusEntity.Get(), nullptr);
}

// The shot values name a focus picker exactly while the unit carries one,
// however often it is asked in between.
TEST_F(ChainShotTest, TheShotValuesSeeAFocusPickerAddedOrRemovedBetweenShots) {
  BattleUnit* first = Unit("first", 11.0, true);
  BattleUnit* shooter = Shooter(TroopType{1}, first);
  const auto hasPicker = [shooter] {
    UnitShotValues values;
    shooter->GetUnitShotValues(values);
    return values.hasFocusPicker;
  };
  EXPECT_FALSE(hasPicker());
  EXPECT_EQ(shooter->PickFocusTarget(), nullptr);
  auto* picker = shooter->gameObject()->AddComponent<FocusTargetPicker>();
  EXPECT_TRUE(hasPicker());
  EXPECT_TRUE(hasPicker());
  engine::Object::DestroyImmediate(picker);
  EXPECT_FALSE(hasPicker());
  EXPECT_EQ(shooter->PickFocusTarget(), nullptr);
}

}  // namespace
}  // namespace game
