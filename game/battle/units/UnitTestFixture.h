#pragma once
// Test support for battle units: the demo units of content/battle (their
// troop rows, prefab values and state scripts), spawned the way the battle
// does it (prefab values before the unit wakes, then the row's set-up, then
// the world registration), plain armed structures to fight, the marksman's
// shot prefab, and the world ticked as a battle ticks it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/text/NumberText.h"
#include "game/battle/core/BattleTestFixture.h"
#include "game/battle/core/ProjectileTestFixture.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/PathRequestManager.h"
#include "game/data/TablePacker.h"
#include "game/data/TroopRow.h"
#include "game/models/UnitStatsModel.h"

namespace game {

class UnitTest : public ProjectileTest {
 protected:
  static constexpr int32_t kBrawler = 21;
  static constexpr int32_t kMarksman = 22;
  static constexpr int32_t kMedic = 23;

  struct DemoPrefab {
    int32_t sensorKind = 0;
    int32_t pathAgentMode = 0;
    bool useAlternateAttack = false;
    int32_t shotMotion = 0;
    std::string script;
  };

  static constexpr float kTick = 1.0f / 30.0f;  // battle delta raw 68

  void SetUp() override {
    ProjectileTest::SetUp();
    ResetUnits();
    RegisterProjectile("marksman_shot");
  }
  void TearDown() override {
    ProjectileTest::TearDown();
    ResetUnits();
  }
  static void ResetUnits() {
    PathRequestManager::ResetForTesting();
    UnitStatsModel::ResetForTesting();
  }
  // A fresh battle within one test (the registered prefabs stay).
  static void Restart() {
    ResetBattle();
    ResetUnits();
    ProjectileFactory::ResetForTesting();
    BattleProjectile::ResetForTesting();
    BattleEntity::simulationRunning = true;
  }
  // One battle frame: the engine frame, then the world's tick.
  void Tick() {
    Step(kTick);
    BattleWorld::Instance().Tick();
  }

  static std::string ContentPath(const std::string& relative) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content" /
            "battle" / relative)
        .string();
  }
  static std::string ReadText(const std::string& relative) {
    std::ifstream in(ContentPath(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int32_t Int(const std::string& cell) {
    int32_t v = 0;
    EXPECT_TRUE(cell.empty() || engine::TryParseInt32(cell, v)) << cell;
    return v;
  }
  static float Float(const std::string& cell) {
    float v = 0.0f;
    EXPECT_TRUE(cell.empty() || engine::TryParseFloat(cell, v)) << cell;
    return v;
  }

  // The battle columns of a demo troop row.
  static TroopRow DemoTroop(int32_t type) {
    for (const auto& c : TablePacker::ReadCsv(ReadText("troops.csv"), "troops.csv")) {
      if (Int(c.at(0)) != type) continue;
      TroopRow row;
      row.id = type;
      row.plainName = c.at(5);
      row.armySpace = Int(c.at(7));
      row.typeFlag = Int(c.at(15));
      row.column18 = Int(c.at(18));
      row.baseSecondaryStat = Float(c.at(21));
      row.column22 = Float(c.at(22));
      row.column23 = Float(c.at(23));
      row.column24 = Int(c.at(24));
      row.column25 = Int(c.at(25));
      row.column26 = Int(c.at(26));
      row.column27 = Int(c.at(27));
      row.stageValue1 = Float(c.at(28));
      row.stageValue2 = Float(c.at(29));
      row.stageScaledValue = Float(c.at(30));
      row.column32 = Float(c.at(32));
      row.column33 = Float(c.at(33));
      return row;
    }
    ADD_FAILURE() << "no demo troop " << type;
    return TroopRow();
  }
  static DemoPrefab DemoPrefabOf(const std::string& name) {
    for (const auto& c : TablePacker::ReadCsv(ReadText("unit_prefabs.csv"), "unit_prefabs.csv")) {
      if (c.at(0) != name) continue;
      DemoPrefab p;
      p.sensorKind = Int(c.at(1));
      p.pathAgentMode = Int(c.at(2));
      p.useAlternateAttack = Int(c.at(3)) != 0;
      p.shotMotion = Int(c.at(4));
      p.script = ReadText(c.at(5));
      while (!p.script.empty() && (p.script.back() == '\n' || p.script.back() == '\r')) p.script.pop_back();
      return p;
    }
    ADD_FAILURE() << "no demo prefab " << name;
    return DemoPrefab();
  }

  // A demo unit of the type at the point, registered in the world.
  BattleUnit* SpawnUnit(int32_t type, double x, double y, bool defending = false) {
    const TroopRow row = DemoTroop(type);
    const DemoPrefab prefab = DemoPrefabOf(row.plainName);
    BattleUnit* u = Spawn<BattleUnit>(row.plainName, [&](BattleUnit& b) {
      b.scriptText = prefab.script;
      b.kind = prefab.sensorKind;
      b.pathAgentMode = prefab.pathAgentMode;
      b.useAlternateAttack = prefab.useAlternateAttack;
      b.projectileParamC = prefab.shotMotion;
      b.seeker = defending;
    });
    UnitStatsModel& model = UnitStatsModel::Instance();
    const int32_t id = model.GetNextUnitId();
    model.SetNextUnitId(id + 1);
    model.SetupBattleUnit(*u, row, type, FixedVector{F(x), F(y)}, id, 0, false, false);
    u->RegisterInWorld();
    return u;
  }

  // A 2 x 2 armed structure that does not shoot, with its centre at
  // (cellX + 1, cellY + 1).
  ArmedStructure* PlaceStructure(int32_t id, int32_t cellX, int32_t cellY, double health = 100) {
    ArmedStructure* s = Spawn<ArmedStructure>("structure");
    s->SetMaxHealth(F(health));
    BattleWorld& world = BattleWorld::Instance();
    world.PlaceFootprint(s, id, cellX, cellY, 2, 2);
    s->SetPosition(F(cellX + 1), F(cellY + 1));
    s->seekerSensor = world.RegisterSeeker(s, 0, 0, s->range, s->outerRange);
    return s;
  }
};

}  // namespace game
