// The same scripted battle, stepped twice, goes through the same states tick
// by tick and records the same log.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/battle/core/BattleTestFixture.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/Wall.h"

namespace game {
namespace {

// A turret that searches in its waiting state (action 20) and, with a target,
// fires after its reload time (action 17): a hit and a critical roll on the
// battle generator, the damage as a message.
class DemoTurret : public ArmedStructure {
 public:
  static constexpr const char* kScript =
      "0;act=25,t=0,idx=7|"
      "7;act=20,t=0;act=1,t=0,idx=0|"
      "5;act=17,t=0.4;act=25,t=0,idx=7";

  bool OnScriptAction(const ScriptAction& action) override {
    const int16_t code = action.GetInt16(ScriptKeys::Action);
    if (code == 20) {
      seekerSensor->Search();
      if (seekerSensor->GetState() == TargetSensor::kStateInRange) ChangeState(5);
    } else if (code == 17) {
      CombatEntity* target = GetTarget();
      if (!BattleEntity::Present(target) || !seekerSensor->TargetInRange()) return false;
      const bool hit = BattleRandom::RangeFixed(Fixed::Zero, BattleSettings::HitRollRange) < GetAccuracy();
      if (!hit) return false;
      Fixed damage = GetAttackDamage();
      if (BattleRandom::RangeFixed(Fixed::Zero, BattleSettings::CriticalRollRange) < GetCriticalChance()) {
        damage = Fixed::Multiply(damage, BattleSettings::CriticalDamageFactor);
      }
      if (BattleWorld::Instance().messagesEnabled) {
        target->gameObject()->SendMessage(CombatEntity::kDamageMessage, DamageMessage(damage, "", 0, damageKind),
                                          engine::SendMessageOptions::DontRequireReceiver);
      }
    }
    return false;
  }
};

// A dummy that walks toward the middle of the map in steps after random
// waits (action 30).
class DemoDummy : public BattleUnit {
 public:
  static constexpr const char* kScript = "0;act=21,t=0,rnd=0.1:0.6;act=30,t=0;act=1,t=0,idx=0";

  bool OnScriptAction(const ScriptAction& action) override {
    if (action.GetInt16(ScriptKeys::Action) != 30) return false;
    const FixedVector toward = FixedVector::Subtract(FixedVector::FromFloats(20, 20), position);
    SetPosition(FixedVector::Add(position, FixedVector::Scale(toward.Normalized(), F(0.5))));
    return false;
  }
};

class BattleDeterminismTest : public BattleTest {
 protected:
  struct Run {
    std::vector<uint64_t> hashes;
    std::vector<CommandRecord> records;
    int deaths = 0;
  };

  static uint64_t Mix(uint64_t h, int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFFu;
      h *= 1099511628211u;
    }
    return h;
  }

  Run RunBattle() {
    ResetBattle();
    Run run;
    MakeMap(40, 40);
    BattleWorld& world = BattleWorld::Instance();
    BattleCommandLog& log = BattleCommandLog::Instance();
    const int turretCells[3][2] = {{18, 18}, {22, 17}, {19, 23}};
    int32_t id = 1;
    for (const auto& cell : turretCells) {
      auto* t = Spawn<DemoTurret>("turret", [&](DemoTurret& a) {
        a.scriptText = DemoTurret::kScript;
        a.kind = id % 3;  // highest, lowest health, nearest
        a.range = F(6);
        a.outerRange = F(6);
        a.hitValue = F(70);
        a.criticalChance = F(20);
        a.SetAttackDamage(F(20));
      });
      world.PlaceFootprint(t, id++, cell[0], cell[1], 2, 2);
      t->SetPosition(F(cell[0] + 1), F(cell[1] + 1));
      t->seekerSensor = world.RegisterSeeker(t, 0, t->kind, t->range, t->outerRange);
    }
    for (int w = 0; w < 4; ++w) world.PlaceFootprint(Spawn<Wall>("wall"), id++, 15 + w, 15, 1, 1);
    for (int i = 0; i < 8; ++i) {
      auto* d = Spawn<DemoDummy>("dummy", [&](DemoDummy& u) { u.scriptText = DemoDummy::kScript; });
      d->SetId(100 + i);
      d->SetMaxHealth(F(60 + 5 * i));
      d->SetPosition(F(4 + 4 * i), F(i % 2 == 0 ? 3 : 36));
      d->primarySensor = world.RegisterTarget(d, 0, 0, F(1), F(1));
      d->AddEventHandler(1, [&run](CombatEntity&) { ++run.deaths; });
    }

    log.StartRecording();
    BattleRandom::Seed(4464);  // the seed of the battle, whatever frame it starts on
    for (int frame = 0; frame < 450; ++frame) {
      Step(1.0f / 30.0f);
      log.Step();
      world.Tick();
      uint64_t h = 14695981039346656037u;
      h = Mix(h, static_cast<int64_t>(BattleRandom::GetStateWords()));
      for (BattleEntity* e : BattleEntity::AllEntities()) {
        auto* c = static_cast<CombatEntity*>(e);
        h = Mix(h, c->GetId());
        h = Mix(h, c->position.x.Raw());
        h = Mix(h, c->position.y.Raw());
        h = Mix(h, c->GetHealth().Raw());
        h = Mix(h, c->GetState());
      }
      run.hashes.push_back(h);
    }
    run.records = *log.Records;
    log.Reset();
    // Leave nothing of this run for the next one.
    std::vector<engine::GameObject*> objects;
    for (BattleEntity* e : BattleEntity::AllEntities()) objects.push_back(e->gameObject());
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
    return run;
  }
};

TEST_F(BattleDeterminismTest, TheSameBattleTwiceGivesTheSameStatesTickByTick) {
  const Run first = RunBattle();
  const Run second = RunBattle();
  ASSERT_EQ(first.hashes.size(), second.hashes.size());
  for (size_t i = 0; i < first.hashes.size(); ++i) ASSERT_EQ(first.hashes[i], second.hashes[i]) << "tick " << i;
  EXPECT_EQ(first.records, second.records);
  // The battle did happen: turrets killed dummies, and each death is a record.
  EXPECT_GT(first.deaths, 0);
  EXPECT_EQ(first.records.size(), static_cast<size_t>(first.deaths));
  EXPECT_NE(first.hashes.front(), first.hashes.back());
}

}  // namespace
}  // namespace game
