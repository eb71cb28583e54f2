#pragma once
// Test support of the abilities that run by themselves: a small battle
// with their prefabs, a host that answers for the client (a commander, the
// building indicators, numbered sounds, the view given back, the set-up of
// an ability's unit), ground targets on the side-2 list, level rows, and
// steps of 1/64 s, exact in battle time.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/abilities/AirdropAbility.h"
#include "game/battle/abilities/LingeringBlastAbility.h"
#include "game/battle/abilities/PulseFieldAbility.h"
#include "game/battle/abilities/RageAbility.h"
#include "game/battle/abilities/StructureTakeoverAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ObjectPool.h"

namespace game {

// The client's answers the self-running abilities ask for.
class SkillTestHost : public TestBattleHost {
 public:
  BattleUnit* FindBattleCommander(int32_t commanderId) const override {
    return commanderId == StructureTakeoverAbility::kCommanderId ? commander : nullptr;
  }
  // Sets the id, the place and a health of 50; the troop id becomes the
  // unit's damage so a test sees which row was used.
  bool SetUpAbilityUnit(BattleUnit& unit, int32_t troopId, TroopType unitType, FixedVector point, int32_t battleId,
                        int32_t level) override {
    unit.SetId(battleId);
    unit.SetPosition(point);
    unit.SetMaxHealth(Fixed::FromRaw(50 * Fixed::kOneRaw));
    unit.attackDamage = Fixed::FromRaw(int64_t{troopId} * Fixed::kOneRaw);
    unit.spawnType = unitType;
    unit.SetLevel(level);
    setUpIds.push_back(battleId);
    return true;
  }

  void Show(const BattleViewEvent& event) override {
    TestBattleHost::Show(event);
    if (const auto* sound = std::get_if<NumberedSoundPlayed>(&event)) soundIds.push_back(sound->soundId);
    if (const auto* set = std::get_if<StructureIndicatorSet>(&event)) {
      indicators[set->structure.Get()] = set->shown ? set->kind : 0;
    }
    if (std::holds_alternative<AbilityViewReturned>(event)) ++viewReturns;
  }

  BattleUnit* commander = nullptr;
  std::vector<int32_t> soundIds;
  std::map<const CombatEntity*, int32_t> indicators;
  int32_t viewReturns = 0;
  std::vector<int32_t> setUpIds;
};

// The self-running abilities' battle (see SelfRunningAbilityTest) with a
// host that answers the skills' client questions.
class SkillAbilityTest : public BattleTest, protected SelfRunningAbilitiesPart {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    RegisterAbilityPrefabTable();
    MakeMap(40, 40);
    StartAbilities(*this);
  }
  void TearDown() override {
    StopAbilities();
    BattleTest::TearDown();
  }

  // The host, with every event the battle has shown taken into its records.
  SkillTestHost& skills() {
    host_.TakeShown();
    return host_;
  }

  // One battle step of the abilities.
  void Tick() {
    Step(kStep);
    AbilityRegistry::Instance().Update();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // One step of that much battle time (an engine frame is capped far below).
  void LongTick(float seconds) {
    Step(kStep);
    BattleClock::LimitDelta(F(seconds), F(seconds));
    AbilityRegistry::Instance().Update();
  }
  // A unit of the attackers at (x, y): a ground target on the side-2 list.
  BattleUnit* Target(float x, float y, float health = 100.0f) {
    auto* unit = Spawn<BattleUnit>("target", [health](BattleUnit& u) { u.SetMaxHealth(F(health)); });
    unit->Step();  // the first step readies it for damage
    unit->SetHealth(F(health));
    unit->SetPosition(F(x), F(y));
    unit->primarySensor = BattleWorld::Instance().RegisterTarget(unit, 0, SensorKind::Default, F(5), F(5));
    return unit;
  }
  BattleUnit* Caster(float x = 1.0f, float y = 1.0f) {
    auto* unit = Spawn<BattleUnit>("caster", [](BattleUnit& u) { u.SetMaxHealth(F(100)); });
    unit->SetHealth(F(100));
    unit->SetPosition(F(x), F(y));
    unit->attackDamage = F(5);
    return unit;
  }
  // Steps until the ability is gone; the number of steps, or -1 past the limit.
  template <class T>
  int StepsUntilEnded(T* ability, int limit, const std::function<void(int)>& each = {}) {
    return TicksUntilEnded(ability, limit, [this] { Tick(); }, each);
  }

 private:
  SkillTestHost host_;
};

}  // namespace game
