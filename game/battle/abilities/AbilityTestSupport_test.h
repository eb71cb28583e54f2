#pragma once
// Shared test support of the abilities: a turret whose prefab names a
// structure, a cast through the registry, stepping an ability to its end,
// a battle for the abilities that run by themselves and one for those that
// fly their own view.

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/ObjectPool.h"
#include "game/data/CombatDataLevel.h"

namespace game {

// The turret type's prefab with `structureName` as its structure, and that
// structure: a plain armed structure.
inline void RegisterTestTurret(const std::string& structureName) {
  engine::Prefabs::Register(std::string(AbilityRegistry::kPrefabFolder) +
                                *AbilityRegistry::GetAssetName(TurretAbility::kTypeId),
                            [structureName](engine::Transform* parent) {
                              engine::GameObject* root = engine::GameObject::Create("turret", parent);
                              root->AddComponent<TurretAbility>()->structurePrefabName = structureName;
                              // Its placement sound, a clip of our own.
                              root->AddComponent<engine::AudioSource>()->SetClip(
                                  engine::AudioClip::Create("turret_placed", 1.0f));
                              return root;
                            });
  engine::Prefabs::Register(std::string(TurretAbility::kStructureFolder) + structureName,
                            [](engine::Transform* parent) {
                              engine::GameObject* go = engine::GameObject::Create("structure", parent);
                              go->SetActive(false);
                              go->AddComponent<ArmedStructure>();
                              go->SetActive(true);
                              return go;
                            });
}

// The ability a cast of the type at level 1 made, as T; null when none was.
template <class T>
T* CastAbility(int32_t type, CombatEntity* caster, FixedVector point) {
  AbilityRegistry::Instance().Activate(type, 1, point, caster);
  const auto& active = AbilityRegistry::Instance().GetActive();
  return active.empty() ? nullptr : dynamic_cast<T*>(active.back().Get());
}

// Runs `tick` until the ability is gone: the number of ticks, or -1 past
// the limit. `each` sees every tick's number.
template <class T>
int TicksUntilEnded(T* ability, int limit, const std::function<void()>& tick,
                    const std::function<void(int)>& each = {}) {
  const engine::Ref<T> alive(ability);
  for (int i = 1; i <= limit; ++i) {
    tick();
    if (each) each(i);
    if (!alive) return i;
  }
  return -1;
}

// The battle of the abilities that run by themselves, as a part a fixture
// holds beside the battle fixture (which makes its 40 x 40 map and registers
// their prefabs first): recording, every pooled effect a plain object of its
// name, level rows, casts, targets, and steps on the fixture's runtime.
class SelfRunningAbilitiesPart {
 public:
  static constexpr float kStep = 1.0f / 64.0f;  // raw 32, exact

  void StartAbilities(engine::RuntimePart& runtime) {
    runtime_ = &runtime;
    BattleCommandLog::Instance().StartRecording();
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
  }
  // Before the battle fixture's tear-down.
  void StopAbilities() {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
  }
  // Level 1 of the type, its values set by `values`.
  static void Row(int32_t type, const std::function<void(CombatDataLevel&)>& values) {
    auto entry = CombatDataEntry::Create(CombatDataKind::Untargeted, type);
    entry->SetSingleLevel(1, 1, Fixed(), Fixed(), Fixed(), Fixed(), Fixed());
    values((*entry->Levels)[0]);
    CombatDataRegistry::Instance().GetEntries()[type] = entry;
  }
  // One step of the abilities alone.
  void Tick(float seconds = kStep) {
    runtime_->Step(seconds);
    BattleClock::GetDeltaTime();  // the battle's time runs on with nothing cast
    AbilityRegistry::Instance().Update();
  }
  // Battle time passes with nothing cast (the throttled types wait 0.8 s
  // from the battle's start).
  void Wait(int steps) {
    for (int i = 0; i < steps; ++i) Tick();
  }
  template <class T>
  T* Cast(int32_t type, CombatEntity* caster, FixedVector point = {}) {
    return CastAbility<T>(type, caster, point);
  }
  // A unit of the attacking side registered as a target (the ground list
  // on layer 0, the air list on layer 1), with health 100 of 100.
  template <class T = BattleUnit>
  T* Target(double x, double y, int32_t layer = 0, const std::function<void(T&)>& more = {}) {
    T* u = SpawnEntity<T>("unit", [&](T& b) {
      b.movementLayer = layer;
      b.SetMaxHealth(F(100));
      if (more) more(b);
    });
    u->SetPosition(F(x), F(y));
    u->Step();
    u->primarySensor = BattleWorld::Instance().RegisterTarget(u, 0, SensorKind::Default, F(1), F(1));
    return u;
  }
  CommanderUnit* Commander(double x, double y, int32_t commanderId, int32_t layer = 0) {
    return Target<CommanderUnit>(x, y, layer, [&](CommanderUnit& c) { c.commanderId = commanderId; });
  }

 private:
  engine::RuntimePart* runtime_ = nullptr;
};

// A battle on a 40 x 40 map with the self-running abilities' prefabs.
class SelfRunningAbilityTest : public BattleTest, protected SelfRunningAbilitiesPart {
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
};

// A battle on a 60 x 60 map, recording, for an ability that flies its own
// view: its prefabs and level 1 of its type (damage, strike radius), every
// pooled effect a plain object of its name.
class FlyingAbilityTest : public BattleTest {
 protected:
  void SetUpAbility(void (*registerPrefabs)(), int32_t type, double damage, double radius) {
    registerPrefabs();
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(60, 60);
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, type);
    entry->SetSingleLevel(1, 1, F(damage), F(0), F(0), F(radius), F(0));
    CombatDataRegistry::Instance().GetEntries()[type] = entry;
    BattleCommandLog::Instance().StartRecording();
  }
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    BattleTest::TearDown();
  }
  // An armed structure under the next battle id, attacking.
  ArmedStructure* Defender(double x, double y, double health) {
    auto* s = Spawn<ArmedStructure>("defender", [&](ArmedStructure& a) { a.SetMaxHealth(F(health)); });
    s->SetId(++lastId_);
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
  void BattleStep() {
    Step(1.0f / 64.0f);
    BattleStep::Run();
  }

 private:
  int32_t lastId_ = 0;
};

// A unit of 100 health at (x, y) on the movement layer, registered with the
// battle world as a side-2 seeker or as a side-2 target.
inline BattleUnit* RegisteredUnit(const char* name, int32_t layer, bool seeker, double x, double y) {
  auto* u = SpawnEntity<BattleUnit>(name, [layer](BattleUnit& b) {
    b.movementLayer = layer;
    b.SetMaxHealth(F(100));
  });
  u->SetPosition(F(x), F(y));
  u->Step();
  BattleWorld& world = BattleWorld::Instance();
  if (seeker) {
    world.RegisterSeeker(u, 0, SensorKind::Default, F(1), F(1));
  } else {
    world.RegisterTarget(u, 0, SensorKind::Default, F(1), F(1));
  }
  return u;
}

// The records of one code the command log holds, in order.
inline std::vector<CommandRecord> RecordsWithCode(CommandCode code) {
  std::vector<CommandRecord> out;
  const auto& records = BattleCommandLog::Instance().Records;
  if (!records) return out;
  for (const CommandRecord& r : *records) {
    if (r[1] == static_cast<int64_t>(code)) out.push_back(r);
  }
  return out;
}

}  // namespace game
