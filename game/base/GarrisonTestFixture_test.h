#pragma once
// Test support only: the server API fixture with small tables for the
// garrisons: three troop types (2 adds health, 4 feeds the blast, 7 has no
// range), the garrison building type 19 with two levels, and a unit prefab
// in the effect bundle.
//
// Garrison level 1: health 1000, 3 units, capacity 10, range bonus 2,
// health share 50 %, blast multiplier 2 (second value 7). Level 2: health
// 2000, share 0, multiplier 0.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/BattleSetup.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/SquadPresets.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/TablePacker.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/base/Building.h"

namespace game::testing {

class GarrisonTest : public ApiTest {
 protected:
  static constexpr int32_t kGarrison = BattleSetup::kGarrisonType;

  static std::vector<std::string> Cells(size_t columns, std::map<size_t, std::string> cells) {
    std::vector<std::string> row(columns, "0");
    for (auto& [column, text] : cells) row.at(column) = std::move(text);
    return row;
  }
  // A troop: its prefab, army space, health (column 18), attack (21) and range (22).
  static std::vector<std::string> Troop(int32_t id, int32_t space, int32_t health, const char* attack,
                                        const char* range) {
    return Cells(35, {{0, std::to_string(id)}, {5, "GarrisonUnit"}, {7, std::to_string(space)},
                      {16, "1"}, {18, std::to_string(health)}, {21, attack}, {22, range}, {34, "-"}});
  }
  static std::vector<std::string> GarrisonLevel(int32_t level, int32_t health, const char* share, int32_t blast) {
    // Column 21 is read plus 1.5: 0.5 gives a range bonus of 2.
    return Cells(29, {{0, std::to_string(level)}, {1, "model"}, {7, std::to_string(health)}, {21, "0.5"},
                      {22, "3"}, {25, "10"}, {26, share}, {27, std::to_string(blast)}, {28, "7"}});
  }

  void SetUp() override {
    ApiTest::SetUp();
    ResetAll();
    WriteDataTables({
        TablePacker::Pack("troops", {Troop(2, 5, 40, "1.0", "3.0"), Troop(4, 2, 10, "30.0", "6.5"),
                                     Troop(7, 1, 10, "1.0", "0")}),
        TablePacker::Pack("building_types",
                          {Cells(25, {{0, std::to_string(kGarrison)}, {4, "3"}, {6, "3,3"}, {10, "garrisons"}})}),
        TablePacker::Pack("garrisons", {GarrisonLevel(1, 1000, "50", 2), GarrisonLevel(2, 2000, "0", 0)}),
    });
    GameDataRegistry::Instance().PreloadBattleTables();
    WriteUnitPrefabBundle("prefabs/garrison_unit", "GarrisonUnit", {"GarrisonUnit"});
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(20, 20));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(40, 40, uint8_t{10}));
  }
  void TearDown() override {
    ResetBattle();
    ApiTest::TearDown();  // the session's parts with it
  }
  static void ResetBattle() {
    ResetBattleState();
    BattleState::Instance().Reset();
    SquadPresets::Instance().Reset();
    GameDataRegistry::DropLevelTables();
    BattleSettings::StructureHealthBonusPercent = 0;
  }
  // The battle; the client's models start with the API fixture's session.
  static void ResetAll() { ResetBattle(); }

  // A garrison building of the shown base with an armed structure, also
  // listed among the own placements.
  static ArmedStructure* AddGarrison(int32_t id, int32_t level) {
    Building* building = AddBuilding(id, kGarrison, level, {4 * id, 4});
    PlayerDataLoader::Instance().ownPlacements.insert_or_assign(id, building->record());
    auto* structure = building->gameObject()->AddComponent<ArmedStructure>();
    structure->SetMaxHealth(Fixed::FromRaw(5 * Fixed::kOneRaw));
    structure->SetHealth(Fixed::FromRaw(5 * Fixed::kOneRaw));
    return structure;
  }
  static std::shared_ptr<UnitComposition> Composition(std::vector<UnitEntry> units) {
    auto composition = std::make_shared<UnitComposition>();
    composition->units = std::move(units);
    return composition;
  }
  static int32_t Whole(Fixed f) { return static_cast<int32_t>(f.Raw() / Fixed::kOneRaw); }
};

}  // namespace game::testing
