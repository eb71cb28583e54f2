// The cones of structure shots, the whole-degree angle tables and the field
// a trap's instant shot leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/core/AngleTable.h"
#include "game/battle/core/DamageModifierEffect.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/PeriodicDamageEffect.h"
#include "game/battle/core/ProjectileTestFixture_test.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/ArmedStructure.h"

namespace game {
namespace {

// Keeps what reached it, and the order in which the entities were struck.
class Dummy : public CombatEntity {
 public:
  // Shared by all dummies and not owned: it points at the fixture's list during a test and is null
  // otherwise, when strikes are recorded only in `taken`.
  static inline std::vector<Dummy*>* struckOrder = nullptr;
  Fixed evasion;
  std::vector<DamageMessage> taken;
  Fixed GetEvasionValue() override { return evasion; }
  void TakeDamage(const DamageMessage& message) override {
    taken.push_back(message);
    if (struckOrder != nullptr) struckOrder->push_back(this);
    CombatEntity::TakeDamage(message);
  }
};

// Answers with a fixed target in place of a search. The world's target lists hold sensors, so one
// with a null target also serves to enter a dummy, its owner, in a list.
class PinnedSensor : public TargetSensor {
 public:
  PinnedSensor(CombatEntity* owner, CombatEntity* pinned) : TargetSensor(owner, Fixed::Zero) { target_ = pinned; }
  CombatEntity* GetTarget() const override { return target_.Get(); }
};

ScriptAction FireAction(const std::string& prefab) {
  ScriptAction a;
  a.Add(std::string(ScriptKeys::Name), prefab);
  return a;
}

class StructureConeTest : public BattleTest, protected ProjectilePart {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartProjectiles(*this);
    Dummy::struckOrder = &struck_;
    // Pooled effects are plain objects of their name.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
  }
  void TearDown() override {
    // The pointer is cleared before the base tear-down, so a dummy struck after this point no
    // longer writes to `struck_`, which dies with the fixture.
    Dummy::struckOrder = nullptr;
    BattleTest::TearDown();
    StopProjectiles();
  }

  // Side 2 targets are list 3, side 3 targets list 4, and any other number means the withdrawn
  // list, which the tests call 5. The sensor goes to the back, so the order of MakeDummy calls is
  // the list order that the strike order depends on.
  Dummy* MakeDummy(float x, float y, int32_t list, int32_t category = 0) {
    Dummy* d = Spawn<Dummy>("dummy", [&](Dummy& e) { e.category = category; });
    d->SetPosition(F(x), F(y));
    BattleWorld& w = BattleWorld::Instance();
    auto s = std::make_shared<PinnedSensor>(d, nullptr);
    (list == 3 ? w.GetSide2Targets() : list == 4 ? w.GetSide3Targets() : w.GetWithdrawnTargets()).push_back(s);
    return d;
  }
  // An instant-shot structure at the origin, range 5, aiming at `target`.
  ArmedStructure* MakeTower(CombatEntity* target, int32_t hitMode) {
    ArmedStructure* t = Spawn<ArmedStructure>("tower", [&](ArmedStructure& s) {
      s.updateGroup = 1;
      s.motionKind = 0;
      s.hitMode = hitMode;
      s.damageKind = 3;
      s.attackDamage = F(30);
    });
    t->seekerSensor = std::make_shared<PinnedSensor>(t, target);
    return t;
  }
  // With motion kind 0 the shot lands within this call, so the tests look at damage and effects
  // straight after it without running a frame.
  BattleProjectile* Fire(ArmedStructure* tower) {
    return ProjectileFactory::Instance().FireFromStructure(tower, FireAction("cone"), true, {0.0f, 1.0f, 0.0f});
  }

  std::vector<Dummy*> struck_;
};

// A point is inside when it is in range and the cosine of its angle to the axis is strictly
// greater than the cone's. For the 90-degree cone the limit is about 0.707: (0.9, 1) gives 1 /
// 1.345 = 0.743 and is inside, (1.1, 1) gives 1 / 1.487 = 0.673 and is not. A negative cosine
// means a cone wider than 180 degrees, where (1, -0.1) gives about -0.1 and passes the limit of
// -0.5.
TEST_F(StructureConeTest, SectorTestAgreesInFixedAndFloatOnTheEdgesOfTheCone) {
  struct Case {
    const char* what;
    float dx, dy, cos;
    bool inside;
  };
  const float c45 = AngleTable::Cos(45.0f);
  // Axis (0, 1), range 2.
  const Case cases[] = {
      {"180 deg: ahead", 0.0f, 1.0f, 0.0f, true},
      {"180 deg: straight behind (p < 0)", 0.0f, -1.0f, 0.0f, false},
      {"180 deg: exactly beside (p = 0)", 1.0f, 0.0f, 0.0f, false},
      {"apex, cosine 0", 0.0f, 0.0f, 0.0f, false},
      {"apex, cosine 0.5", 0.0f, 0.0f, 0.5f, false},
      {"apex, cosine -0.5 (240 deg)", 0.0f, 0.0f, -0.5f, true},
      {"240 deg: straight behind", 0.0f, -1.0f, -0.5f, false},
      {"240 deg: nearly beside, behind", 1.0f, -0.1f, -0.5f, true},
      {"240 deg: ahead", 0.5f, 1.0f, -0.5f, true},
      {"90 deg: inside the half-angle", 0.9f, 1.0f, c45, true},
      {"90 deg: outside the half-angle", 1.1f, 1.0f, c45, false},
      {"out of range ahead", 0.0f, 2.5f, 0.0f, false},
  };
  const Fixed r2 = F(4.0);
  for (const Case& c : cases) {
    EXPECT_EQ(BattleProjectile::InSector(F(c.dx), F(c.dy), Fixed::Zero, F(1.0), r2, F(c.cos)), c.inside) << c.what;
    EXPECT_EQ(BattleProjectile::InSectorFloat(c.dx, c.dy, 0.0f, 1.0f, 4.0f, c.cos), c.inside) << c.what;
  }
}

TEST_F(StructureConeTest, AngleTablesFoldEveryAngleIntoTheirQuadrant) {
  // The cosine of a right angle computed this way is a tiny number, not 0, and the table holds the
  // same one. It has to be computed alike here for the exact comparison to hold.
  const float cos90 = static_cast<float>(std::cos(std::acos(-1.0) / 2.0));
  struct Case {
    float degrees;
    float cos, sin;
  };
  // Folding by quadrant: 120 becomes -cos[60] and sin[60], 200 becomes -cos[20] and -sin[20], and
  // 765 loses two full turns, which leaves 45.
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},
      {60.0f, 0.5f, AngleTable::Sin(60.0f)},
      {-90.0f, cos90, -1.0f},  // raised to 270: cos[90], -sin[90]
      {270.0f, cos90, -1.0f},
      {120.0f, -0.5f, AngleTable::Sin(60.0f)},
      {200.0f, -AngleTable::Cos(20.0f), -AngleTable::Sin(20.0f)},
      {359.9f, AngleTable::Cos(1.0f), -AngleTable::Sin(1.0f)},  // truncated to 359
      {765.0f, AngleTable::Cos(45.0f), AngleTable::Sin(45.0f)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AngleTable::Cos(c.degrees), c.cos) << c.degrees;
    EXPECT_EQ(AngleTable::Sin(c.degrees), c.sin) << c.degrees;
  }
  // -725.5 is raised to 354.5 and truncated to 354.
  EXPECT_EQ(AngleTable::Cos(-725.5f), AngleTable::Cos(6.0f));
  EXPECT_EQ(AngleTable::Sin(-725.5f), -AngleTable::Sin(6.0f));
  EXPECT_EQ(AngleTable::Cos(-90.0f), AngleTable::Cos(270.0f));
  // 90 already belongs to the second quadrant and reads -cos[90], while 270 reads +cos[90]; the
  // two tiny values differ only in sign.
  EXPECT_EQ(AngleTable::Cos(90.0f), -AngleTable::Cos(270.0f));
  // The sine of 180 is sin[0] with its sign flipped: a negative zero.
  EXPECT_EQ(AngleTable::Sin(180.0f), 0.0f);
  EXPECT_TRUE(std::signbit(AngleTable::Sin(180.0f)));
  // A 180-degree cone's half-angle has cosine 0 in Fixed.
  EXPECT_EQ(Fixed::FromFloat(AngleTable::Cos(90.0f)), Fixed::Zero);
  // Nothing a float can hold leaves the tables.
  for (float odd : {NAN, INFINITY, -INFINITY, -3.0e38f, 3.0e38f, -1.0e7f}) {
    // Converting NaN, an infinity or a float too large for the integer type to an integer is
    // undefined in C++, so such angles have to be handled before a table index is formed.
    EXPECT_TRUE(std::isfinite(AngleTable::Cos(odd))) << odd;
  }
}

TEST_F(StructureConeTest, ConeStrikesTheGroundListsInsideItWithDamageAndTheModifier) {
  RegisterProjectile("cone");
  Dummy* target = MakeDummy(4, 0, 3);
  Dummy* near = MakeDummy(3, 0.5f, 3);
  // At distance 4.6 it is within the range of 5, so only the angle keeps it out.
  Dummy* wide = MakeDummy(3, 3.5f, 3);        // 49 degrees off the axis: outside 90
  Dummy* behind = MakeDummy(-3, 0, 3);
  Dummy* far = MakeDummy(6, 0, 3);            // out of the range box
  Dummy* withdrawn = MakeDummy(2, -1, 5);
  Dummy* air = MakeDummy(2, 0, 4);            // the air list is not walked
  Dummy* evasive = MakeDummy(1, 0, 3);
  evasive->evasion = F(1000);                 // its hit value is 0: the seeded roll misses
  ArmedStructure* tower = MakeTower(target, BattleProjectile::kHitCone);
  tower->SetConeRecord(F(20), F(10), 90.0f);
  Frame();  // the dummies start
  // Seeded directly before the shot, so that random numbers drawn during set-up cannot shift the
  // hit rolls.
  BattleRandom::Seed(5);

  // List 3 was filled as target, near, wide, behind, far, evasive; walked backwards, those struck
  // are near, then target.
  ASSERT_NE(Fire(tower), nullptr);
  // List 5 from its last entry, then list 3 from its last.
  EXPECT_EQ(struck_, (std::vector<Dummy*>{withdrawn, near, target}));
  for (Dummy* d : {withdrawn, near, target}) {
    // The aimed target lies in its own cone, yet it gets one message like the others, not a second
    // one for being the target.
    ASSERT_EQ(d->taken.size(), 1u);
    EXPECT_EQ(d->taken[0].amount, F(30));
    EXPECT_EQ(d->taken[0].damageKind, 3);
    auto* modifier = dynamic_cast<DamageModifierEffect*>(d->GetBuff(kBuffSlow));
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->GetTakenFactor(), F(0.8));
  }
  // A miss gives neither the effect nor damage.
  for (Dummy* d : {wide, behind, far, air, evasive}) {
    EXPECT_TRUE(d->taken.empty());
    EXPECT_EQ(d->GetBuff(kBuffSlow), nullptr);
  }
}

TEST_F(StructureConeTest, ConeWithoutRecordOrLiveTargetDoesNothing) {
  RegisterProjectile("cone");
  Dummy* target = MakeDummy(4, 0, 3);
  ArmedStructure* tower = MakeTower(target, BattleProjectile::kHitLingeringCone);  // a record for mode 4 only
  Frame();
  BattleProjectile* p = Fire(tower);
  ASSERT_NE(p, nullptr);
  // An unchanged last id shows that no effect was registered, not even one that never reached a
  // dummy.
  const int32_t effects = CombatDataRegistry::Instance().GetLastEffectId();
  p->hitMode = BattleProjectile::kHitCone;
  p->Impact();
  EXPECT_TRUE(target->taken.empty());
  EXPECT_EQ(CombatDataRegistry::Instance().GetLastEffectId(), effects);

  // With the record now in place, the destroyed target is the one remaining reason for the impact
  // to do nothing.
  tower->SetConeRecord(F(20), F(10), 90.0f);
  target->SetDestroyed(true);
  p->Impact();
  EXPECT_EQ(CombatDataRegistry::Instance().GetLastEffectId(), effects);
}

TEST_F(StructureConeTest, LingeringConeLeavesThePeriodicDamageOnTheStruckAndHitsTheTarget) {
  RegisterProjectile("cone");
  Dummy* target = MakeDummy(4, 0, 3, kCategoryUnit);
  target->SetTypeId(5);
  Dummy* heavy = MakeDummy(3, 0.5f, 3, kCategoryUnit);
  heavy->SetTypeId(6);
  Dummy* building = MakeDummy(2, 0, 5, kCategoryBuilding);
  Dummy* behind = MakeDummy(-2, 0, 3, kCategoryUnit);
  ArmedStructure* tower = MakeTower(target, BattleProjectile::kHitLingeringCone);
  tower->SetLingeringConeRecord(F(7), F(1.0), F(2.0), 90.0f);
  tower->attackDamage = Fixed::Zero;  // the lingering cone needs no damage
  Frame();
  BattleRandom::Seed(5);

  ASSERT_NE(Fire(tower), nullptr);
  auto* effect = dynamic_cast<PeriodicDamageEffect*>(target->GetBuff(kBuffLingeringCone));
  ASSERT_NE(effect, nullptr);
  // One effect object is shared by everything the cone struck, which is why the pointers are
  // compared.
  EXPECT_EQ(heavy->GetBuff(kBuffLingeringCone), effect);
  EXPECT_EQ(building->GetBuff(kBuffLingeringCone), effect);
  EXPECT_EQ(behind->GetBuff(kBuffLingeringCone), nullptr);
  EXPECT_EQ(effect->target.Get(), target);
  // Light troops (types up to 5) and other entities show the first effect.
  ASSERT_NE(target->GetHitEffect(), nullptr);
  EXPECT_EQ(target->GetHitEffect()->name(), BattleProjectile::kLingeringHitEffect);
  EXPECT_EQ(building->GetHitEffect()->name(), BattleProjectile::kLingeringHitEffect);
  EXPECT_EQ(heavy->GetHitEffect()->name(), BattleProjectile::kLingeringHitEffectHeavy);
  // Nothing is sent at once; the effect hits its target each interval.
  for (Dummy* d : {target, heavy, building}) EXPECT_TRUE(d->taken.empty());
  // Four frames make 1.0 s, so a frame is 0.25 s and the interval of 1.0 set above has passed
  // once.
  Frames(4);  // 1.0 s of battle time
  ASSERT_EQ(target->taken.size(), 1u);
  EXPECT_EQ(target->taken[0].amount, F(7));
  // This dummy carries the same effect, but the periodic damage goes to `effect->target` alone.
  EXPECT_TRUE(heavy->taken.empty());
}

class FieldTrapTest : public StructureConeTest {
 protected:
  // A trap at the origin with its own area, aimed at itself (hit mode 2),
  // its base building of `buildingType`.
  HiddenTrap* MakeTrap(int32_t id, int32_t buildingType) {
    HiddenTrap* t = Spawn<HiddenTrap>("trap", [](HiddenTrap& h) { h.updateGroup = 1; });
    t->SetId(id);
    t->areaRadius = F(2);
    t->effectTime = F(1.0);
    t->sensor = std::make_shared<PinnedSensor>(t, nullptr);
    // The type is filed under the trap's id, so two traps in one test need different ids, or the
    // later type replaces the earlier.
    host().baseBuildingTypes[id] = buildingType;
    return t;
  }
  BattleProjectile* Fire(HiddenTrap* trap) {
    return ProjectileFactory::Instance().FireFromCategory7(trap, FireAction("cone"), false, false,
                                                           {0.0f, 0.0f, 0.0f});
  }
};

TEST_F(FieldTrapTest, FieldHoldsStillArmouredGroundTargetsAndEveryAirTargetInItsArea) {
  RegisterProjectile("cone");
  struct Row {
    const char* what;
    float x;
    int32_t list;
    int32_t armour;
    bool dead;
    bool held;
  };
  // The trap's radius is 2: a target at 2.0 is still held and one at 2.5 is not. Armour decides
  // for ground targets only, as the air row is held with armour 0.
  const Row rows[] = {
      {"ground, armour 0", 1.0f, 3, 0, false, false},
      {"ground, armour 1", 1.0f, 3, 1, false, true},
      {"ground, armour 2 at the edge", 2.0f, 3, 2, false, true},
      {"air, armour 0", 1.0f, 4, 0, false, true},
      {"ground, armour 1, dead", 1.0f, 3, 1, true, false},
      {"ground, armour 1, outside", 2.5f, 3, 1, false, false},
  };
  std::vector<Dummy*> dummies;
  for (const Row& r : rows) {
    Dummy* d = MakeDummy(r.x, 0, r.list);
    d->SetArmourClass(r.armour);
    if (r.dead) d->ChangeState(CombatEntity::kStateDead);
    dummies.push_back(d);
  }
  HiddenTrap* trap = MakeTrap(9, ProjectileFactory::kFieldTrapBuildingType);
  ASSERT_NE(Fire(trap), nullptr);
  for (size_t i = 0; i < dummies.size(); ++i) {
    EXPECT_EQ(dummies[i]->IsDisabled(), rows[i].held) << rows[i].what;
  }
  // The hold lasts the trap's effect time of battle time.
  Frames(4);
  for (size_t i = 0; i < dummies.size(); ++i) EXPECT_FALSE(dummies[i]->IsDisabled()) << rows[i].what;
}

TEST_F(FieldTrapTest, OnlyTheTrapOfAFieldBuildingLeavesTheField) {
  RegisterProjectile("cone");
  Dummy* d = MakeDummy(1, 0, 3);
  // Armour 1 at distance 1 would be held by a field trap of radius 2, so each trap below fails for
  // one reason only: the building type first, the empty area second.
  d->SetArmourClass(1);
  HiddenTrap* plain = MakeTrap(4, 26);
  ASSERT_NE(Fire(plain), nullptr);
  EXPECT_FALSE(d->IsDisabled());
  HiddenTrap* field = MakeTrap(5, ProjectileFactory::kFieldTrapBuildingType);
  field->areaRadius = Fixed::Zero;
  ASSERT_NE(Fire(field), nullptr);
  EXPECT_FALSE(d->IsDisabled());
}

}  // namespace
}  // namespace game
