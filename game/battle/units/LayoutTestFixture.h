#pragma once
// Test support for battles against a defended base: the demo layout of
// content/battle/defences.csv (towers, a repair station and walls) placed on
// a 40 x 40 map the way the battle setup places a base (footprint, position,
// values, then StartAttacking), the towers' shot prefab, and the demo units
// of the unit fixture to attack it.

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/RepairStation.h"
#include "game/battle/units/UnitTestFixture.h"
#include "game/battle/units/Wall.h"

namespace game {

class LayoutTest : public UnitTest {
 protected:
  static constexpr int32_t kMapSide = 64;  // navigation 128 x 128
  static constexpr const char* kTowerShot = "bolt";

  struct Layout {
    std::vector<ArmedStructure*> towers;
    std::vector<RepairStation*> stations;
    std::vector<Wall*> walls;
  };

  void SetUp() override {
    UnitTest::SetUp();
    RegisterProjectile(kTowerShot);
    engine::Prefabs::Register(RepairStation::kWorkerPrefab, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("repairworker", parent);
      go->AddComponent<BattleUnit>();
      return go;
    });
  }

  // Places the demo layout on a fresh map; ids from 1 in file order.
  Layout PlaceLayout() {
    MakeMap(kMapSide, kMapSide);
    BattleWorld& world = BattleWorld::Instance();
    Layout layout;
    int32_t id = 1;
    for (const auto& c : TablePacker::ReadCsv(ReadText("defences.csv"), "defences.csv")) {
      const std::string& kind = c.at(0);
      const int32_t x = Int(c.at(1)), y = Int(c.at(2)), w = Int(c.at(3)), h = Int(c.at(4));
      const Fixed health = Fixed::FromFloat(Float(c.at(5)));
      CombatEntity* placed = nullptr;
      if (kind == "wall") {
        Wall* wall = Spawn<Wall>("wall", [&](Wall& e) { e.SetMaxHealth(health); });
        layout.walls.push_back(wall);
        placed = wall;
      } else {
        auto setup = [&](ArmedStructure& a) {
          a.SetMaxHealth(health);
          a.SetAttackDamage(Fixed::FromFloat(Float(c.at(6))));
          a.range = Fixed::FromFloat(Float(c.at(7)));
          a.outerRange = a.range;
          a.minimumRange = Fixed::FromFloat(Float(c.at(8)));
          a.targetLayers = Int(c.at(9));
          a.kind = Int(c.at(10));
          if (!c.at(11).empty()) a.scriptText = Script(c.at(11));
        };
        if (kind == "repair") {
          RepairStation* s = Spawn<RepairStation>("station", setup);
          layout.stations.push_back(s);
          placed = s;
        } else {
          ArmedStructure* t = Spawn<ArmedStructure>("tower", setup);
          layout.towers.push_back(t);
          placed = t;
        }
      }
      placed->SetFootprint(static_cast<uint8_t>(w), static_cast<uint8_t>(h));
      world.PlaceFootprint(placed, id++, x, y, w, h);
      placed->SetPosition(Fixed::FromFloat(static_cast<float>(x) + 0.5f * static_cast<float>(w)),
                          Fixed::FromFloat(static_cast<float>(y) + 0.5f * static_cast<float>(h)));
      if (kind == "wall") world.RegisterRecord(placed);
    }
    // The battle starts: every entity takes its start, then the defences arm.
    for (ArmedStructure* t : layout.towers) t->Step();
    for (RepairStation* s : layout.stations) s->Step();
    for (Wall* w : layout.walls) w->Step();
    for (ArmedStructure* t : layout.towers) t->StartAttacking();
    for (RepairStation* s : layout.stations) {
      s->StartAttacking();
      s->CreateWorker(true, 1);
    }
    return layout;
  }

  static std::string Script(const std::string& relative) {
    std::string text = ReadText(relative);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
};

}  // namespace game
