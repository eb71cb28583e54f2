#pragma once
// Test support for battle units: the demo content of content/battle loaded
// and its prefabs registered (units, structures, projectiles), demo units
// spawned through the demo battle (prefab values before the unit wakes, then
// the row's set-up, then the world registration), the demo layout of
// content/battle/defences.csv to attack (towers, a repair station and walls,
// placed by the demo battle: footprint, position, values, then
// StartAttacking), plain armed structures to fight, and the world ticked as
// a battle ticks it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/ProjectileTestFixture_test.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/PathRequestManager.h"
#include "game/battle/units/RepairStation.h"
#include "game/battle/units/Wall.h"

namespace game {

// The demo units, as a part a fixture holds beside the battle fixture and
// the projectiles: the demo content with its prefabs, the demo battle that
// spawns its units, and its layout of defences.
class DemoUnitsPart {
 public:
  static constexpr int32_t kBrawler = 21;
  static constexpr int32_t kMarksman = 22;
  static constexpr int32_t kMedic = 23;

  static constexpr int32_t kMapSide = 64;  // navigation 128 x 128
  using Layout = DemoBattle::Base;

  // After the projectiles' start: their effect bundle takes the content's.
  void StartDemoUnits() {
    ASSERT_TRUE(content_.Load(DemoBattleContent::SourceDirectory()));
    ASSERT_EQ(content_.skippedRows(), 0u);
    ASSERT_TRUE(content_.RegisterPrefabs());
    demo_ = std::make_unique<DemoBattle>(content_);
  }
  // Before the battle fixture's tear-down.
  void StopDemoUnits() { demo_.reset(); }
  // A fresh demo battle after the battle's reset (the registered prefabs
  // stay): its unit ids count from 1 again.
  void RestartDemo() {
    BattleEntity::simulationRunning = true;
    demo_ = std::make_unique<DemoBattle>(content_);
  }

  const DemoBattleContent& content() const { return content_; }
  DemoBattle& demo() { return *demo_; }

  // A demo unit of the type at the point, registered in the world.
  BattleUnit* SpawnUnit(int32_t type, double x, double y, bool defending = false) {
    BattleUnit* u = demo_->SpawnUnit(type, FixedVector{F(x), F(y)}, defending);
    EXPECT_NE(u, nullptr) << "no demo troop " << type;
    return u;
  }

  // Places the demo layout on a fresh map of kMapSide; ids from 1 in file order.
  Layout PlaceLayout() {
    DemoBattle::MakeMap(kMapSide);
    return demo().PlaceBase(content().defences());
  }

 private:
  DemoBattleContent content_;
  std::unique_ptr<DemoBattle> demo_;
};

class UnitTest : public BattleTest, protected ProjectilePart, protected DemoUnitsPart {
 protected:
  static constexpr float kTick = 1.0f / 30.0f;  // battle delta raw 68

  void SetUp() override {
    BattleTest::SetUp();
    StartProjectiles(*this);
    StartDemoUnits();
  }
  void TearDown() override {
    StopDemoUnits();
    BattleTest::TearDown();
    StopProjectiles();
  }
  // A fresh battle within one test.
  void Restart() {
    ResetBattle();
    RestartDemo();
  }
  // One battle frame: the engine frame, then the battle's step.
  void Tick() {
    Step(kTick);
    BattleStep::Run();
  }

  // A 2 x 2 armed structure that does not shoot, with its centre at
  // (cellX + 1, cellY + 1).
  ArmedStructure* PlaceStructure(int32_t id, int32_t cellX, int32_t cellY, double health = 100) {
    ArmedStructure* s = Spawn<ArmedStructure>("structure");
    s->SetMaxHealth(F(health));
    BattleWorld& world = BattleWorld::Instance();
    world.PlaceFootprint(s, id, cellX, cellY, 2, 2);
    s->SetPosition(F(cellX + 1), F(cellY + 1));
    s->seekerSensor = world.RegisterSeeker(s, 0, SensorKind::Default, s->range, s->outerRange);
    return s;
  }
};

}  // namespace game
