// The rallies: where they send the units, which units they order, and which
// they give back at their end.
#include "game/battle/abilities/RallyAbility.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MovementLayer.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

// A power of two, so the step is held exactly and 64 of them add up to one second without drift.
// The step count expected of a full rally below relies on this.
constexpr float kStep = 1.0f / 64.0f;
// Types of the asset table whose prefabs the tests give the three rallies.
constexpr int32_t kClass1Type = 136;
constexpr int32_t kAllType = 138;
constexpr int32_t kClass23Type = 143;

// The rally class travels only as the template argument: the factory lambda captures nothing, so T
// alone fixes which component it adds. The type must have a name in the asset table, because that
// name is dereferenced to build the prefab's path.
template <class T>
void RegisterRally(int32_t type) {
  engine::Prefabs::Register(std::string(AbilityRegistry::kPrefabFolder) + *AbilityRegistry::GetAssetName(type),
                            [](engine::Transform* parent) {
                              engine::GameObject* root = engine::GameObject::Create("rally", parent);
                              root->AddComponent<T>();
                              return root;
                            });
}

// A 40 by 40 battle in which three rallies can be cast by type. A test places its units and
// buildings first, calls Cast, and then moves time on with Tick. The mode set here makes the
// orders go out within Cast itself, so they can be checked without a step.
class RallyAbilityTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    RegisterRally<Class1RallyAbility>(kClass1Type);
    RegisterRally<AllClassRallyAbility>(kAllType);
    RegisterRally<Class23RallyAbility>(kClass23Type);
    MakeMap(40, 40);
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    for (int32_t type : {kClass1Type, kAllType, kClass23Type}) {
      auto entry = CombatDataEntry::Create(CombatDataKind::Untargeted, type);
      // The closing 10 is the rally's time in seconds, in place of the 600 the duration field
      // starts with.
      entry->SetSingleLevel(1, 1, F(0), F(0), F(0), F(0), F(10));
      CombatDataRegistry::Instance().GetEntries()[type] = entry;
    }
    BattleEntity::simulationRunning = true;
    host().mode = GameMode::UnitScreen;  // the rally starts at once
  }
  void TearDown() override {
    // Some tests end with rallies still active, and the registry is one shared instance, so it is
    // emptied before the base class takes the battle down.
    AbilityRegistry::Instance().Reset();
    BattleTest::TearDown();
  }
  static BattleWorld& world() { return BattleWorld::Instance(); }
  // Battle time moves first, so that the abilities updated after it count this step.
  void Tick() {
    Step(kStep);
    AbilityRegistry::Instance().Update();
  }
  // The newest active ability is taken to be the one just cast. The result is null when nothing is
  // active or the newest is no rally, so callers assert on it before use.
  RallyAbility* Cast(int32_t type, FixedVector point, CombatEntity* caster = nullptr) {
    AbilityRegistry::Instance().Activate(type, 1, point, caster);
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<RallyAbility*>(active.back().Get());
  }
  // A building record of that footprint centred on (x, y).
  CombatEntity* Building(float x, float y, uint8_t width, uint8_t depth) {
    auto* b = Spawn<CombatEntity>("building", [](CombatEntity& e) { e.category = kCategoryBuilding; });
    b->SetFootprint(width, depth);
    b->SetPosition(F(x), F(y));
    world().RegisterRecord(b);
    return b;
  }
  // An attacking-side unit listed among the ground (or air) targets.
  template <class T = BattleUnit>
  T* Unit(int32_t troopClass, float x = 2.0f, bool air = false) {
    T* u = Spawn<T>("unit", [&](T& e) {
      e.troopClass = troopClass;
      e.movementLayer = air ? kLayerAir : kLayerGround;
    });
    u->SetPosition(F(x), F(2));
    // Ids start at 1 and differ within a test, because a rally remembers the units it has ordered
    // in a set of ids: two units sharing an id would look like one.
    u->SetId(++lastId_);
    world().RegisterTarget(u, 0, SensorKind::Default, F(3), Fixed::Zero);
    return u;
  }

 private:
  int32_t lastId_ = 0;
};

TEST_F(RallyAbilityTest, TheTargetIsTheBuildingUnderThePointOrItsEdgeOrThePointWithAScatterBox) {
  using Kind = RallyAbility::TargetKind;
  struct Case {
    const char* name;
    uint8_t width, depth;  // of a building centred on (10, 10); 0: none
    float px, py;
    Kind kind;
    float tx, ty;  // the rally point
    float xl, xu, yl, yu;  // the scatter box of a point target
  };
  // The 3x3 building covers 8.5 to 11.5, and its outer band begins at an offset of 1.0 from the
  // centre. At (11.2, 10.3) the offsets are 1.2 and 0.3, so x moves to 11.5 and y stays. The point
  // (12, 10) lies 0.5 outside that edge, which gives a lower x bound of 11.5 - 12 = -0.5. The 6x1
  // building reaches only 0.5 from its centre in y, so 10.35 moves to 10.5.
  const Case cases[] = {
      {"a 1x1 building is the target even on its border", 1, 1, 10.45f, 10.0f, Kind::Entity, 10.45f, 10.0f, 0, 0, 0, 0},
      {"the inner part of a 3x3 building", 3, 3, 10.5f, 10.2f, Kind::Entity, 10.5f, 10.2f, 0, 0, 0, 0},
      {"within 0.5 of a 3x3 edge: onto the edge of the larger offset", 3, 3, 11.2f, 10.3f, Kind::Point, 11.5f, 10.3f,
       0.0f, 1.5f, 0.0f, 1.5f},
      {"the same below, negative side", 3, 3, 10.2f, 8.7f, Kind::Point, 10.2f, 8.5f, -1.5f, 1.5f, -1.5f, 0.0f},
      {"no building: the whole box", 0, 0, 20.0f, 20.0f, Kind::Point, 20.0f, 20.0f, -1.5f, 1.5f, -1.5f, 1.5f},
      {"a building just beside cuts the box at its edge", 3, 3, 12.0f, 10.0f, Kind::Point, 12.0f, 10.0f, -0.5f, 1.5f,
       -1.5f, 1.5f},
      {"within the building's extent the side toward it is 0", 6, 1, 10.0f, 10.35f, Kind::Point, 10.0f, 10.5f,
       -1.5f, 1.5f, 0.0f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatEntity* b = c.width > 0 ? Building(10, 10, c.width, c.depth) : nullptr;
    RallyAbility* r = Cast(kAllType, FixedVector::FromFloats(c.px, c.py));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->targetKind, c.kind);
    // Exact equality works because a coordinate that is not moved goes through the same float
    // conversion on both sides, and edges such as 11.5 have an exact binary value.
    EXPECT_EQ(r->rallyPoint, FixedVector::FromFloats(c.tx, c.ty));
    // The zeros in the rows of entity targets are fillers: the box is compared for point targets
    // only.
    if (c.kind == Kind::Entity) {
      EXPECT_EQ(r->rallyTarget.Get(), b);
    } else {
      EXPECT_EQ(r->xLower, F(c.xl));
      EXPECT_EQ(r->xUpper, F(c.xu));
      EXPECT_EQ(r->yLower, F(c.yl));
      EXPECT_EQ(r->yUpper, F(c.yu));
    }
    // The cases share one world and one building centre, so each must leave nothing behind. A 3x3
    // still on record would cover (10, 10.35) in its inner part and turn the last case into an
    // entity target. The record goes before the building it refers to is destroyed.
    AbilityRegistry::Instance().EndAbility(r);
    world().GetCategory1Records().clear();
    if (b != nullptr) engine::Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(RallyAbilityTest, OrderedUnitsScatterInsideTheBoxAndComeBackFreeAtTheEnd) {
  BattleUnit* u = Unit(0);
  RallyAbility* r = Cast(kClass1Type, FixedVector::FromFloats(20, 20));
  ASSERT_NE(r, nullptr);
  // HasMoveOrder gives the number of the order the unit carries, not a bool; 0 means it has none.
  EXPECT_EQ(u->HasMoveOrder(), r->orderNumber);
  EXPECT_EQ(u->GetState(), BattleUnit::kStateThinking);
  const FixedVector at = u->GetMoveOrderPoint();
  // The box is 1.5 to each side of 20, with the lower bound included and the upper one left out.
  EXPECT_GE(at.x, F(18.5));
  EXPECT_LT(at.x, F(21.5));
  EXPECT_GE(at.y, F(18.5));
  EXPECT_LT(at.y, F(21.5));
  // Ten seconds of steps end it; the unit is released.
  const engine::Ref<RallyAbility> alive(r);
  // The rally destroys itself during one of these ticks, so the loop watches the Ref and r must
  // not be used afterwards. The limit of 2000 keeps a rally that never ends from hanging the test.
  int steps = 0;
  while (alive && steps < 2000) {
    Tick();
    ++steps;
  }
  EXPECT_FALSE(alive);
  // 640 steps of 1/64 s make exactly 10 s, which is not yet past the duration; step 641 is.
  EXPECT_EQ(steps, 641) << "ends on the first step past its duration";
  EXPECT_EQ(u->HasMoveOrder(), 0);
}

TEST_F(RallyAbilityTest, TheLaterRallyOwnsTheGroupAndOnlyTheOwnOrdersAreReleased) {
  BattleUnit* ground0 = Unit(0);
  BattleUnit* ground1 = Unit(1);
  BattleUnit* air2 = Unit(2, 2.0f, true);
  // The commander has the same troop class as ground0, so only its category can keep it out of the
  // group.
  auto* commander = Unit<CommanderUnit>(0);
  ASSERT_EQ(commander->GetCategory(), kCategoryCommander);

  RallyAbility* first = Cast(kClass1Type, FixedVector::FromFloats(20, 20));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ground0->HasMoveOrder(), first->orderNumber);
  EXPECT_EQ(ground1->HasMoveOrder(), 0) << "class 1 only";
  EXPECT_EQ(air2->HasMoveOrder(), 0);
  EXPECT_EQ(commander->HasMoveOrder(), 0) << "commanders are never in group 1";

  // This rally takes both groups, including the one the first rally holds, and its number replaces
  // the first one's on ground0.
  RallyAbility* second = Cast(kAllType, FixedVector::FromFloats(25, 25));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ground0->HasMoveOrder(), second->orderNumber);
  EXPECT_EQ(ground1->HasMoveOrder(), second->orderNumber);
  EXPECT_EQ(air2->HasMoveOrder(), second->orderNumber);
  EXPECT_EQ(commander->HasMoveOrder(), 0);

  // A unit that joins later is ordered by the owner only.
  BattleUnit* late = Unit(0);
  // Both rallies are still active in this step, so it also shows that the first no longer orders
  // newcomers to the group it lost.
  Tick();
  EXPECT_EQ(late->HasMoveOrder(), second->orderNumber);
  // The earlier rally's end releases nobody: it lost its group.
  AbilityRegistry::Instance().EndAbility(first);
  EXPECT_EQ(ground0->HasMoveOrder(), second->orderNumber);

  // Another ability's order on a unit stays at the owner's end.
  ground1->SetMoveTarget(999, nullptr, FixedVector::FromFloats(1, 1), false);
  // The release goes by order number: ground1 now carries 999 and is passed over, while the late
  // unit is freed like those ordered at the start.
  AbilityRegistry::Instance().EndAbility(second);
  EXPECT_EQ(ground1->HasMoveOrder(), 999);
  EXPECT_EQ(ground0->HasMoveOrder(), 0);
  EXPECT_EQ(air2->HasMoveOrder(), 0);
  EXPECT_EQ(late->HasMoveOrder(), 0);
}

TEST_F(RallyAbilityTest, OutsideTheWaveDefenceTheCarrierShotsLandingStartsIt) {
  // Must come before the cast, since the mode decides there whether the rally starts or waits for
  // its shot.
  host().mode = GameMode::Attack;
  BattleUnit* u = Unit(0);
  auto* commander = Unit<CommanderUnit>(0, 5.0f);
  RallyAbility* r = Cast(kClass1Type, FixedVector::FromFloats(20, 20), commander);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->targetKind, RallyAbility::TargetKind::None);
  EXPECT_EQ(u->HasMoveOrder(), 0);
  // The carrier shot takes its shooter's landing handlers.
  auto land = [&](int32_t kind) {
    auto* shot = Spawn<BattleProjectile>("shot");
    shot->combatDataId = kind;
    // The handlers are copied after the cast, when the rally is already listening on its caster.
    // The event then reaches the rally with the shot as its raiser, and the shot's kind has to be
    // set by that time.
    shot->CopyEventHandlers(7, *commander);
    shot->RaiseEvent(7);
  };
  land(RallyAbility::kIgnoredShotKind);
  EXPECT_EQ(r->targetKind, RallyAbility::TargetKind::None) << "kind 131 is ignored";
  commander->RaiseEvent(7);
  EXPECT_EQ(r->targetKind, RallyAbility::TargetKind::None) << "only a shot starts it";
  // The two refused events have not used up the wait: the next shot of another kind still starts
  // the rally.
  land(kClass1Type);
  EXPECT_EQ(r->targetKind, RallyAbility::TargetKind::Point);
  EXPECT_EQ(u->HasMoveOrder(), r->orderNumber);
}

// The demo content's ability table gives two of the rallies type ids the
// registry casts them by.
TEST_F(RallyAbilityTest, TheAbilityTableCastsTheRalliesByTheirTypeIds) {
  // Registers the table's own prefabs. The ids cast below differ from the three given in SetUp, so
  // the classes found come from the table.
  RegisterAbilityPrefabTable();
  struct Case {
    int32_t type;
    bool (*isClass)(RallyAbility*);
  };
  const Case cases[] = {
      {149, [](RallyAbility* r) { return dynamic_cast<Class1RallyAbility*>(r) != nullptr; }},
      {155, [](RallyAbility* r) { return dynamic_cast<AllClassRallyAbility*>(r) != nullptr; }},
  };
  for (const Case& c : cases) {
    // The earlier rally is still active in the second round; Cast picks the newest, so each row
    // checks its own.
    RallyAbility* r = Cast(c.type, FixedVector::FromFloats(20, 20));
    ASSERT_NE(r, nullptr) << c.type;
    EXPECT_TRUE(c.isClass(r)) << c.type;
    // It runs by itself: the view, the windows and the touches stay the battle's.
    const AbilityView& view = *r->view;
    EXPECT_FALSE(view.usesOwnCamera || view.suspendsHubWindow || view.suspendsBattleWindow || r->capturesTouch)
        << c.type;
  }
}

}  // namespace
}  // namespace game
