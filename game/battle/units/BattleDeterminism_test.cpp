// The same scripted battle, stepped twice, goes through the same states tick
// by tick and records the same log; its report reads back as recorded, and
// replaying the report goes through the same states again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/demo/DemoBattle.h"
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
    if (code == kActionScan) {
      seekerSensor->Search();
      if (seekerSensor->GetState() == TargetSensor::kStateInRange) ChangeState(5);
    } else if (code == kActionLaunch) {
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
  static constexpr int kFrames = 450;
  static constexpr int kDummies = 8;
  // The state after the last tick of the recorded battle. Any change to the
  // simulation that alters the battle changes it; the Debug build with
  // sanitizers and the release build must both reach it.
  static constexpr uint64_t kFinalStateHash = 0x0007ca0575eb87c8u;

  struct Run {
    std::vector<uint64_t> hashes;
    std::vector<CommandRecord> records;
    std::vector<int16_t> deltas;
    std::vector<uint8_t> cameraFlags;
    std::string report;
    std::vector<int32_t> deaths;
  };

  DemoDummy* SpawnDummy(int32_t id, FixedVector point, Run& run) {
    auto* d = Spawn<DemoDummy>("dummy", [](DemoDummy& u) { u.scriptText = DemoDummy::kScript; });
    d->SetId(id);
    d->SetMaxHealth(F(60 + 5 * (id - 100)));
    d->SetPosition(point);
    d->primarySensor = BattleWorld::Instance().RegisterTarget(d, 0, SensorKind::Default, F(1), F(1));
    d->AddEventHandler(1, [&run](CombatEntity& e) { run.deaths.push_back(e.GetId()); });
    return d;
  }

  // The scripted battle: three turrets and four walls of the defending base;
  // dummies deployed by the attacker one every 40 frames, by hand while
  // recording and by their records while replaying.
  Run RunBattle(const std::string* replayOf = nullptr) {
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
        a.kind = static_cast<SensorKind>(id % 3);  // highest, lowest health, nearest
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

    host().marks = {{3, 1, 18, 18}};
    host().playerName = "attacker";
    host().opponentName = "defender";
    if (replayOf == nullptr) {
      log.StartRecording();
      log.Seed = 4464;  // the battle's seed, whatever frame it starts on
      BattleRandom::Seed(log.Seed);
    } else {
      EXPECT_TRUE(log.LoadReport(*replayOf));
      BattleReplay::Instance().hasTroopRow = [](TroopType) { return true; };
      BattleReplay::Instance().deployTroop = [&](const ReplayDeploy& d) { return SpawnDummy(d.unitId, d.point, run); };
      log.StartReplay();
    }
    for (int frame = 0; frame < kFrames; ++frame) {
      Step(1.0f / 30.0f);
      if (replayOf == nullptr) {
        BattleSettings::CameraOrientationFlag = (frame / 100) % 2 == 1;
        if (frame % 40 == 0 && frame / 40 < kDummies) {
          const int32_t n = frame / 40;
          const FixedVector point{F(4 + 4 * n), F(n % 2 == 0 ? 3 : 36)};
          SpawnDummy(100 + n, point, run);
          log.RecordDeploy(100 + n, TroopTypeOf(7), point, 1, true, true, false, Fixed::Zero, 0, 0);
        }
      }
      BattleStep::Run();
      run.hashes.push_back(BattleStep::StateHash());
    }
    if (replayOf == nullptr) {
      run.records = *log.Records;
      run.deltas = *log.RecordedDeltas;
      run.cameraFlags = *log.RecordedCameraFlags;
      run.report = log.BuildReport().Serialize();
    }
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
  EXPECT_EQ(first.report, second.report);
  // The battle did happen: turrets killed dummies, and each death is a record.
  EXPECT_FALSE(first.deaths.empty());
  EXPECT_EQ(first.records.size(), static_cast<size_t>(kDummies) + first.deaths.size());
  EXPECT_NE(first.hashes.front(), first.hashes.back());
  EXPECT_EQ(first.hashes.back(), kFinalStateHash) << "0x" << std::hex << first.hashes.back();
}

TEST_F(BattleDeterminismTest, ItsReportReadsBackAsRecordedAndReplaysTheSameBattle) {
  const Run recorded = RunBattle();
  std::optional<BattleReport> report = BattleReport::Parse(recorded.report);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->seed, 4464);
  EXPECT_EQ(report->battleSeconds, 210);
  EXPECT_EQ(report->deltas, recorded.deltas);
  EXPECT_EQ(report->cameraFlags, recorded.cameraFlags);
  EXPECT_EQ(report->records, recorded.records);
  EXPECT_EQ(report->placedUnits, (std::vector<PlacedUnitSnapshot>{{3, 1, 18, 18}}));
  EXPECT_EQ(report->playerName, "attacker");
  EXPECT_EQ(report->opponentName, "defender");
  ASSERT_EQ(recorded.deltas.size(), static_cast<size_t>(kFrames));
  EXPECT_NE(std::count(recorded.cameraFlags.begin(), recorded.cameraFlags.end(), 1), 0);

  // The lethal hits of the replay find their death records, so each death
  // falls at the same point of the same tick as it did live.
  const Run replayed = RunBattle(&recorded.report);
  ASSERT_EQ(replayed.hashes.size(), recorded.hashes.size());
  for (size_t i = 0; i < recorded.hashes.size(); ++i) {
    ASSERT_EQ(replayed.hashes[i], recorded.hashes[i]) << "tick " << i;
  }
  EXPECT_EQ(replayed.deaths, recorded.deaths);
}

}  // namespace
}  // namespace game
