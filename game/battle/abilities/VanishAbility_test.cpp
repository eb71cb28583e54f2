// The vanish through the registry: what leaves the enemies' reach on the
// ground and in the air, the fade and the reveals, and who listens on its
// message-bus key.
#include "game/battle/abilities/VanishAbility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/MaterialSwap.h"

namespace game {
namespace {

// Casts through the registry and lets the battle clock run. The two levels differ in duration so
// that one vanish can outlast another begun in the same step.
class VanishAbilityTest : public SelfRunningAbilityTest {
 protected:
  void SetUp() override {
    SelfRunningAbilityTest::SetUp();
    // 2 s at level 1, 1 s at level 2.
    Row(VanishAbility::kTypeId, [](CombatDataLevel& l) { l.Duration = F(2); });
    // Copied by value before the push_back, which may move the vector's rows and would leave a
    // reference dangling.
    CombatDataLevel second = (*CombatDataRegistry::Instance().Find(VanishAbility::kTypeId)->Levels)[0];
    second.Id = 2;
    second.Duration = F(1);
    CombatDataRegistry::Instance().Find(VanishAbility::kTypeId)->Levels->push_back(second);
  }
  // A commander with a model that can change its look.
  CommanderUnit* Caster(int32_t layer = 0) {
    CommanderUnit* c = Commander(0, 0, 3, layer);
    engine::GameObject* model = engine::GameObject::Create("model", c->transform());
    // Without this component modelView stays empty, and the vanish would neither switch the look
    // nor send its messages.
    model->AddComponent<MaterialSwap>();
    c->SetModel(model);
    return c;
  }
  VanishAbility* Vanish(CommanderUnit* caster, int32_t level = 1) {
    AbilityRegistry::Instance().Activate(VanishAbility::kTypeId, level, {}, caster);
    // Relies on the registry appending the new ability at the back; the cast gives null if the
    // last one is of another type.
    return dynamic_cast<VanishAbility*>(AbilityRegistry::Instance().GetActive().back().Get());
  }
  static int ChildrenNamed(const engine::GameObject& model, const std::string& name) {
    int n = 0;
    for (int i = 0; i < model.transform()->childCount(); ++i) {
      if (model.transform()->GetChild(i)->gameObject()->name() == name) ++n;
    }
    return n;
  }
  // Goes over the message bus rather than calling the ability, so it reaches whichever vanish
  // holds the key at that moment.
  static void Reveal() {
    NotifierRegistry::Instance().Notify(VanishAbility::kChannelKey, VanishAbility::kRevealMessage);
  }
};

TEST_F(VanishAbilityTest, AGroundCommanderLeavesTheSearchedListUntilTheEndAnAirOneOnlyChangesItsLook) {
  for (const int32_t layer : {0, 1}) {
    SCOPED_TRACE(layer);
    CommanderUnit* c = Caster(layer);
    BattleWorld& world = BattleWorld::Instance();
    BattleWorld::SensorList& own = layer == 0 ? world.GetSide2Targets() : world.GetSide3Targets();
    const TargetSensor* sensor = c->GetPrimarySensor().get();
    // A defender that aims at the commander, on either layer.
    BattleUnit* enemy = Spawn<BattleUnit>("enemy", [](BattleUnit& u) { u.SetMaxHealth(F(100)); });
    enemy->SetPosition(F(1), F(1));
    enemy->Step();
    // Registering the seeker puts it in one of the world's sensor lists, which is where the vanish
    // looks for sensors to reset.
    enemy->secondarySensor = world.RegisterSeeker(enemy, 3, SensorKind::Default, F(10), F(100));
    auto* aiming = dynamic_cast<UnitSensor*>(enemy->secondarySensor.get());
    ASSERT_NE(aiming, nullptr);
    aiming->SetTarget(c);
    ASSERT_EQ(aiming->GetTarget(), c);
    VanishAbility* vanish = Vanish(c);
    ASSERT_NE(vanish, nullptr);
    EXPECT_EQ(aiming->GetTarget(), layer == 0 ? nullptr : c) << "only a ground commander is let go";
    EXPECT_EQ(ListHolds(own, sensor), layer != 0);
    EXPECT_EQ(ListHolds(world.GetWithdrawnTargets(), sensor), layer == 0);
    // 64 steps are exactly the initial fade delay of 1.0 s, and the fade starts when the timer
    // reaches the delay, not after it.
    Wait(64);
    EXPECT_TRUE(vanish->faded) << "see-through after 1.0 s";
    EXPECT_EQ(ChildrenNamed(*c->GetModel(), VanishAbility::kStealthEffectName), 1);
    Wait(65);  // below 0 on the step after 2.0 s
    EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
    EXPECT_TRUE(ListHolds(own, sensor)) << "back where the enemies search";
    EXPECT_FALSE(ListHolds(world.GetWithdrawnTargets(), sensor));
    EXPECT_EQ(ChildrenNamed(*c->GetModel(), VanishAbility::kStealthEffectName), 0);
    // Counted by hand because ListHolds would not notice a registration put back twice.
    size_t inGround = 0;
    for (const auto& r : world.GetSide2Targets()) inGround += r.get() == sensor ? 1 : 0;
    EXPECT_EQ(inGround, layer == 0 ? 1u : 0u) << "listed once, in its own list";
    // Removes both units so that the air pass starts without the ground pass's commander and
    // defender.
    for (BattleUnit* u : {static_cast<BattleUnit*>(c), enemy}) engine::Object::DestroyImmediate(u->gameObject());
  }
}

TEST_F(VanishAbilityTest, EachRevealShowsTheCommanderForAMomentButOneStealthEffectStays) {
  CommanderUnit* c = Caster();
  VanishAbility* vanish = Vanish(c);
  Wait(64);
  ASSERT_TRUE(vanish->faded);
  // Three rounds of 20 steps after the first 64 make 124, still short of the 129th step on which
  // the 2 s vanish ends.
  for (int reveal = 1; reveal <= 3; ++reveal) {
    Reveal();
    EXPECT_FALSE(vanish->faded);
    Wait(19);
    EXPECT_FALSE(vanish->faded) << "0.3 s is raw 614: not yet after 19 steps";
    Wait(1);
    EXPECT_TRUE(vanish->faded);
    // Reveal effects add up, one for each reveal, while the check after the loop finds a single
    // stealth effect.
    EXPECT_EQ(ChildrenNamed(*c->GetModel(), VanishAbility::kRevealEffectName), reveal);
  }
  EXPECT_EQ(ChildrenNamed(*c->GetModel(), VanishAbility::kStealthEffectName), 1);
}

// The key has one listener, the latest vanish: one ending while another
// runs leaves the other listening, whichever ends first.
TEST_F(VanishAbilityTest, AVanishEndingFirstLeavesTheOtherListening) {
  struct Case {
    const char* name;
    int32_t firstLevel, secondLevel;  // level 2 ends first
  };
  for (const Case k : {Case{"the second ends first", 1, 2}, Case{"the first ends first", 2, 1}}) {
    SCOPED_TRACE(k.name);
    VanishAbility* first = Vanish(Caster(), k.firstLevel);
    VanishAbility* second = Vanish(Caster(), k.secondLevel);
    VanishAbility* lasting = k.firstLevel == 1 ? first : second;
    // The 1 s vanish ends on step 65. The 2 s one has faded on step 64 and runs until step 129, so
    // at step 70 it is alone and see-through.
    Wait(70);
    ASSERT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
    ASSERT_TRUE(lasting->faded);
    // If the second vanish ended, it held the key and had to hand it back to the first. If the
    // first ended, it no longer held the key and had to leave the second's registration in place.
    Reveal();
    EXPECT_FALSE(lasting->faded) << "the one still running hears the reveal";
    // Ends the remaining vanish. With no other running there is nobody to hand the key to, so it
    // must simply be given up.
    AbilityRegistry::Instance().Reset();
    EXPECT_FALSE(NotifierRegistry::Instance().IsRegistered(VanishAbility::kChannelKey, lasting));
  }
}


// The battle set-up's own sensors (a garrison's, which the client keeps out
// of the world's lists) let a ground commander go as well.
TEST_F(VanishAbilityTest, TheBattleSetUpsSensorsLetAGroundCommanderGo) {
  CommanderUnit* c = Caster(0);
  BattleWorld& world = BattleWorld::Instance();
  BattleUnit* guard = Spawn<BattleUnit>("guard", [](BattleUnit& u) { u.SetMaxHealth(F(100)); });
  guard->SetPosition(F(1), F(1));
  guard->Step();
  // This shared pointer keeps the sensor alive while the loop below takes it out of the world's
  // lists.
  const std::shared_ptr<TargetSensor> sensor = world.RegisterSeeker(guard, 3, SensorKind::Default, F(10), F(100));
  for (BattleWorld::SensorList* list :
       {&world.GetCategory2Sensors(), &world.GetSide2Sensors(), &world.GetSide3Sensors()}) {
    // Repeats until nothing is removed, so the set-up's list is the only way left for the vanish
    // to reach this sensor.
    while (RemoveFirst(*list, sensor.get())) {
    }
  }
  host().setupSensors = {sensor};
  auto* aiming = dynamic_cast<UnitSensor*>(sensor.get());
  ASSERT_NE(aiming, nullptr);
  aiming->SetTarget(c);
  ASSERT_NE(Vanish(c), nullptr);
  EXPECT_EQ(aiming->GetTarget(), nullptr);
  host().setupSensors.clear();
}

// The attack the commander was ordered to make is renewed as it vanishes,
// unless that target is already dead.
TEST_F(VanishAbilityTest, TheOrderedAttackIsRenewedOnlyAgainstATargetStillAlive) {
  std::vector<CommandRecord>& records = *BattleCommandLog::Instance().Records;
  for (const bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead target" : "live target");
    CommanderUnit* c = Caster();
    c->SetId(3);
    auto* target = Spawn<CombatEntity>("target", [](CombatEntity& e) { e.category = kCategoryArmedStructure; });
    target->SetId(8);
    c->OrderAttack(target, true);
    // The target dies after the order was given, so the commander has been ordered against
    // something that is dead by the time it vanishes.
    if (dead) target->ChangeState(CombatEntity::kStateDead);
    // Drops what the first order recorded, so the count below sees only what the vanish itself
    // adds.
    records.clear();
    VanishAbility* vanish = Vanish(c);
    ASSERT_NE(vanish, nullptr);
    const auto attacks = std::count_if(records.begin(), records.end(), [](const CommandRecord& r) { return r[1] == 7; });
    EXPECT_EQ(attacks, dead ? 0 : 1);
    EXPECT_EQ(vanish->orderedTarget.Get(), dead ? nullptr : target);
    // The ability ends while its caster still exists, since its clean-up works on the caster's
    // model and registration; the objects go afterwards.
    AbilityRegistry::Instance().Reset();
    for (engine::GameObject* o : {c->gameObject(), target->gameObject()}) engine::Object::DestroyImmediate(o);
  }
}

}  // namespace
}  // namespace game
