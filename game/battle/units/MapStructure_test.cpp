#include "game/battle/units/MapStructure.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/WorldRegistration.h"
#include "engine/io/QualitySettings.h"
#include "engine/media/Animation.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "game/battle/core/FirstInRangeSensor.h"
#include "game/battle/core/PassiveSensor.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/StageDisplay.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderHolder.h"
#include "game/data/rows/TroopType.h"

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
    s->Register();
    return s;
  }

  // A started structure at the origin, set up by `setup` before it wakes.
  MapStructure* Placed(const std::function<void(MapStructure&)>& setup = {}) {
    MapStructure* s = Spawn<MapStructure>("structure", setup);
    s->Step();
    return s;
  }

  // A ground unit of the type at (x, 0), listed as a target.
  BattleUnit* Intruder(double x, TroopType type) {
    BattleUnit* u = Spawn<BattleUnit>("intruder", [&](BattleUnit& b) { b.SetTypeId(static_cast<int32_t>(type)); });
    u->SetPosition(F(x), F(0));
    u->Step();
    world().RegisterTarget(u, 0, SensorKind::Default, F(3), F(0));
    return u;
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
  const std::shared_ptr<TargetSensor> registered = world().RegisterTarget(attacker, 0, SensorKind::Default, F(3), F(0));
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

// Both bonuses raise maximum and current health. The inventory bonus keeps
// the raw fraction; the battle's structure bonus drops it to whole points.
// Products above the 32-bit raw limit (20,000 x 2048 x 115) are not cut.
TEST_F(MapStructureTest, HealthBonusesAreComputedInSixtyFourBits) {
  struct Case {
    double health;
    int32_t inventory;
    int32_t structure;
    double expected;
  };
  const Case cases[] = {
      {100.0, 50, 0, 150.0},     {100.0, 0, 0, 100.0},       {9100.0, 15, 0, 10465.0},
      {20000.0, 15, 0, 23000.0}, {95.5, 0, 10, 105.0},        {20000.0, 0, 15, 23000.0},
      {100.0, 50, 10, 165.0},
  };
  for (const Case& c : cases) {
    host().shownBaseCounts[CombatEntity::kHealthBonusCountId] = c.inventory;
    BattleSettings::StructureHealthBonusPercent = c.structure;
    MapStructure* s = Placed([&](MapStructure& m) { m.SetMaxHealth(F(c.health)); });
    EXPECT_EQ(s->GetMaxHealth(), F(c.expected)) << c.health << " " << c.inventory << " " << c.structure;
    EXPECT_EQ(s->GetHealth(), F(c.expected)) << c.health;
  }
  BattleSettings::StructureHealthBonusPercent = 0;
}

// Which registrations the after-spawn set-up makes, and the state it leaves:
// an inert trap registers nothing and stays as it started.
TEST_F(MapStructureTest, TheSetUpRegistersWhatItsSwitchesAsk) {
  struct Case {
    const char* name;
    bool inert, unlisted, reveals, trap;
    bool record, reveal, sensor;
    int32_t state;
  };
  const Case cases[] = {
      {"plain", false, false, false, false, true, false, false, 0},
      {"revealing", false, false, true, false, true, true, false, 0},
      {"unlisted revealing", false, true, true, false, false, false, false, 0},
      {"trap", false, false, false, true, true, false, true, MapStructure::kStateWaiting},
      {"unlisted trap", false, true, false, true, false, false, true, MapStructure::kStateWaiting},
      {"inert trap", true, false, true, true, false, false, false, 0},
  };
  for (const Case& c : cases) {
    MapStructure* s = Placed([&](MapStructure& m) {
      m.inert = c.inert;
      m.unlisted = c.unlisted;
      m.revealsHidden = c.reveals;
      m.isTrap = c.trap;
    });
    s->Register();
    EXPECT_EQ(s->GetRecord() != nullptr, c.record) << c.name;
    EXPECT_EQ(s->GetRevealSensor() != nullptr, c.reveal) << c.name;
    EXPECT_EQ(s->GetTrapSensor() != nullptr, c.sensor) << c.name;
    EXPECT_EQ(s->GetState(), c.state) << c.name;
    s->Unregister();
    EXPECT_FALSE(s->IsRegistered()) << c.name;
    EXPECT_EQ(s->GetState(), 0) << c.name;
  }
  EXPECT_TRUE(world().GetCategory1Records().empty());
}

// Destruction closes a trap's range ring.
TEST_F(MapStructureTest, ADestroyedTrapClosesItsRangeRing) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/ring", [](engine::Transform* parent) {
    engine::GameObject* ring = engine::GameObject::Create("ring", parent);
    ring->AddComponent<RangeRing>();
    return ring;
  });
  data.WriteModelBundle({{std::string(FixedMath::AssetName(2)), "test/ring"}});
  MapStructure* s = Placed([&](MapStructure& m) {
    m.isTrap = true;
    m.SetMaxHealth(F(100));
  });
  s->Register();
  const engine::Ref<engine::GameObject> ring(s->GetRangeRing());
  ASSERT_TRUE(ring);
  ASSERT_FALSE(ring->GetComponent<RangeRing>()->closing());
  s->TakeDamage(DamageMessage(F(500), "", 0, 0));
  ASSERT_EQ(s->GetState(), CombatEntity::kStateDead);
  EXPECT_EQ(s->GetRangeRing(), nullptr);
  ASSERT_TRUE(ring) << "the ring shrinks before it goes";
  EXPECT_TRUE(ring->GetComponent<RangeRing>()->closing());
}

// A burrowing unit sets a trap off only while it attacks (state 5); the
// trap then raises event 2 once and goes to state 5.
TEST_F(MapStructureTest, ABurrowerSetsATrapOffOnlyWhileAttacking) {
  MapStructure* trap = Placed([](MapStructure& m) {
    m.isTrap = true;
    m.range = 2.0f;
  });
  trap->Register();
  int32_t fired = 0;
  trap->AddEventHandler(MapStructure::kTriggerEvent, [&](CombatEntity&) { ++fired; });
  BattleUnit* burrower = Intruder(1.0, TroopType::Burrower);
  ASSERT_EQ(burrower->GetState(), BattleUnit::kStateThinking) << "a burrower starts thinking, burrowed";
  EXPECT_FALSE(trap->TryTrigger());
  EXPECT_EQ(trap->GetState(), MapStructure::kStateWaiting);
  EXPECT_EQ(fired, 0);
  burrower->ChangeState(BattleUnit::kStateAttacking);
  EXPECT_TRUE(trap->TryTrigger());
  EXPECT_EQ(trap->GetState(), MapStructure::kStateFired);
  EXPECT_EQ(fired, 1);
}

// While commander 14 holds the trap's post, heavy units pass: the sensor
// forgets them and the trap keeps waiting; other units still set it off.
TEST_F(MapStructureTest, CommanderFourteenLetsHeavyUnitsPass) {
  MapStructure* trap = Placed([](MapStructure& m) {
    m.isTrap = true;
    m.range = 2.0f;
  });
  trap->Register();
  BattleUnit* commander = Spawn<BattleUnit>("commander", [](BattleUnit& b) { b.commanderId = 14; });
  trap->gameObject()->AddComponent<CommanderHolder>()->SetCommander(commander);
  Intruder(1.0, TroopType::Decoy);
  EXPECT_FALSE(trap->TryTrigger());
  EXPECT_EQ(trap->GetTrapSensor()->GetSightedTarget(), nullptr) << "the sensor was reset";
  EXPECT_EQ(trap->GetState(), MapStructure::kStateWaiting);

  commander->commanderId = 3;
  EXPECT_TRUE(trap->TryTrigger()) << "another commander lets nothing pass";
}

// The trap's script checks the trigger with the scan action; without an
// intruder the trap waits, with one it goes off from its script.
TEST_F(MapStructureTest, TheScanActionOfTheScriptTriesTheTrap) {
  MapStructure* trap = Placed([](MapStructure& m) {
    m.isTrap = true;
    m.range = 2.0f;
    m.scriptText = "0|7;act=20,t=0;act=1,idx=0,t=0|5";
  });
  trap->Register();
  trap->Step();
  EXPECT_EQ(trap->GetState(), MapStructure::kStateWaiting);
  Intruder(1.5, TroopType::Heavy6);
  trap->Step();
  EXPECT_EQ(trap->GetState(), MapStructure::kStateFired);
}

// The model swap keeps a model of the same name and removes the model for
// a name without a prefab (the empty name among them).
TEST_F(MapStructureTest, AModelSwapToTheSameNameKeepsTheModelAndAnEmptyNameRemovesIt) {
  MapStructure* s = Placed();
  engine::GameObject* model = engine::GameObject::Create("old", s->transform());
  s->SetModel(model);
  s->SetModelName("old");
  ScriptAction same;
  same.Add(std::string(ScriptKeys::Name), std::string("old"));
  s->SetModel(same);
  EXPECT_EQ(s->GetModel(), model);
  ScriptAction empty;
  empty.Add(std::string(ScriptKeys::Name), std::string());
  s->SetModel(empty);
  EXPECT_EQ(s->GetModel(), nullptr);
  EXPECT_EQ(s->GetModelName(), "");
}

// The stage fraction is kept and shown by the model's stage display.
TEST_F(MapStructureTest, TheStageFractionReachesTheModelsStageDisplay) {
  MapStructure* s = Placed();
  engine::GameObject* model = engine::GameObject::Create("model", s->transform());
  auto* stages = model->AddComponent<StageDisplay>();
  for (const char* name : {"intact", "damaged"}) stages->stages.emplace_back(engine::GameObject::Create(name, model->transform()));
  s->SetModel(model);
  s->SetStageFraction(F(0.75));
  EXPECT_EQ(s->GetStageFraction(), F(0.75));
  EXPECT_FALSE(stages->stages[0]->activeSelf());
  EXPECT_TRUE(stages->stages[1]->activeSelf());
}

// Level 1 stops the particle systems, level 2 the animations too; the
// quarter texture limit stops both at any level, except the animations of a
// structure whose name marks them as kept.
TEST_F(MapStructureTest, LowGraphicsSettingsStopTheStructuresEffects) {
  struct Case {
    const char* name;
    int32_t level;
    int32_t textureLimit;
    bool particlesStopped, animationsStopped;
  };
  const Case cases[] = {
      {"structure", 0, 0, false, false}, {"structure", 1, 0, true, false},  {"structure", 2, 0, true, true},
      {"structure", 0, 4, true, true},   {"flag_pole", 2, 0, true, false},
  };
  for (const Case& c : cases) {
    host().graphicsLevel = c.level;
    engine::QualitySettings::SetMasterTextureLimit(c.textureLimit);
    engine::ParticleSystem* particles = nullptr;
    engine::Animation* animation = nullptr;
    Spawn<MapStructure>(c.name, [&](MapStructure& m) {
      engine::GameObject* child = engine::GameObject::Create("effects", m.transform());
      particles = child->AddComponent<engine::ParticleSystem>();
      particles->Play();
      animation = child->AddComponent<engine::Animation>();
      animation->AddClip("idle", 1.0f);
      animation->Play("idle");
    })->Step();
    host().TakeShown();
    EXPECT_EQ(!particles->isEmitting(), c.particlesStopped) << c.name << " " << c.level << " " << c.textureLimit;
    EXPECT_EQ(!animation->isPlaying(), c.animationsStopped) << c.name << " " << c.level << " " << c.textureLimit;
  }
}


TEST_F(MapStructureTest, ARemovedStructureLeavesTheSpawnersFirstList) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/listed_structure", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("listed", parent);
    go->AddComponent<MapStructure>();
    return go;
  });
  data.WriteEffectBundle({{"Listed", "test/listed_structure"}});
  engine::GameObject* gone = PrefabSpawner::SpawnIntoList1("Listed");
  engine::GameObject* kept = PrefabSpawner::SpawnIntoList1("Listed");
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(PrefabSpawner::SpawnedList(1).size(), 2u);
  engine::Object::DestroyImmediate(gone);
  ASSERT_EQ(PrefabSpawner::SpawnedList(1).size(), 1u);
  EXPECT_EQ(PrefabSpawner::SpawnedList(1)[0].Get(), kept);
}

}  // namespace
}  // namespace game
