// The building type and object tables read through the registry: building
// types, scene, catalogue and placed objects, the values by type and level
// or by main-building level, and the building slots.

#include <gtest/gtest.h>

#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

// The preload's tables, one filler row in each but the building types.
CatalogCase::Tables WithBuildingTypes(TableGrid types, CatalogCase::Tables more = {}) {
  // Filler cells hold 900 + column, well away from the ids that the cases look up. The row widths
  // are those of the tables, such as 12 cells for battles.
  CatalogCase::Tables tables = {{"building_types", std::move(types)}, {"player_levels", {Cells(6, 900)}},
                                {"troops", {Cells(38, 900)}},         {"commanders", {Cells(44, 900)}},
                                {"upgrade_levels", {Cells(14, 900)}}, {"battles", {Cells(12, 900)}}};
  // The case's own tables follow the preload's and are moved, as more is a copy that belongs to
  // this function.
  for (auto& table : more) tables.push_back(std::move(table));
  return tables;
}
// A building type with the cells a case cares about: id in column 0, category 1, a footprint of 1
// by 1 and the description key in column 8. The rest hold their own column number, so the level
// table name in column 10 is just "10".
std::vector<std::string> BuildingType(int id, const std::string& descriptionKey) {
  return Cells(25, 0, {{0, std::to_string(id)}, {3, "1"}, {6, "1,1"}, {8, descriptionKey}});
}

std::vector<CatalogCase> BuildingCases() {
  return {
      {"BuildingLevelsThroughTheProfile",
       WithBuildingTypes({Cells(25, 0, {{0, "5"}, {3, "1"}, {6, "1,1"}, {10, "levels_5"}}), BuildingType(7, "none")},
                         {{"levels_5", {Cells(8, 0, {{0, "1"}}), Cells(8, 0, {{0, "2"}}), Cells(8, 0, {{0, "3"}})}}}),
       [](GameDataRegistry& registry) {
         // The preload comes first: it reads the building types, whose column 10 leads from type 5
         // to the table levels_5.
         ASSERT_TRUE(registry.PreloadBattleTables());
         // The limit of a type is the highest level in its table, here 3.
         EXPECT_EQ(registry.GetBuildingLimit(5), 3);
         ASSERT_TRUE(registry.GetBuildingLevelRow(5, 2));
         EXPECT_EQ(registry.GetBuildingLevelRow(5, 2)->level, 2);
         // Levels count from 1, so 0 has no row.
         EXPECT_EQ(registry.GetBuildingLevelRow(5, 0), nullptr);
         EXPECT_EQ(registry.GetBuildingLevelRow(5, 4), nullptr) << "above the highest level";
         // Type 7 has a building type row, but BuildingLevelTable::CreateForType gives no table
         // for it.
         EXPECT_EQ(registry.GetBuildingLimit(7), 0) << "a type without a level table";
         // The reverse of type 7: a level table class exists for type 6, yet no row here names its
         // table. Both ways end in 0.
         EXPECT_EQ(registry.GetBuildingLimit(6), 0) << "a type without a building type row";
       }},
      {"BuildingTypes",
       WithBuildingTypes({Cells(25, 100, {{3, "7"}, {6, "[4,5]"}, {7, "1"}, {9, "1"}, {11, "0"}, {12, "0"}}),
                          Cells(25, 200, {{3, "7"}, {6, "2,2"}})}),
       [](GameDataRegistry& registry) {
         ASSERT_TRUE(registry.PreloadBattleTables());
         auto row = registry.GetBuildingTypeRow(100);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->nameKey, "101");
         EXPECT_EQ(row->modelName, "102");
         EXPECT_EQ(row->category, 7);
         EXPECT_EQ(Code(row->kind), 104) << "a code the enum does not name is kept";
         EXPECT_EQ(row->objectCode, 105);
         // The footprint is accepted with brackets, as "[4,5]" here, and without, as "2,2" in the
         // second row. Width comes first.
         EXPECT_EQ(row->footprint.width, 4);
         EXPECT_EQ(row->footprint.height, 5);
         EXPECT_TRUE(row->contextFlag);
         EXPECT_EQ(row->descriptionKey, "108");
         EXPECT_TRUE(row->upgradable);
         EXPECT_EQ(row->levelTableName, "110");
         // Columns 11 to 23, one count for each of 13 levels, so index i belongs to level i + 1.
         ASSERT_EQ(row->allowedCounts.size(), 13u);
         EXPECT_EQ(row->allowedCounts[0], 0);
         EXPECT_EQ(row->allowedCounts[2], 113);
         EXPECT_EQ(row->allowedCounts[12], 123);
         // The counts start 0, 0, 113; the first above zero has index 2, which makes level 3.
         EXPECT_EQ(row->unlockLevel, 3) << "the first level allowing one";
         EXPECT_EQ(row->displayCode, 124);
         // Column 9 of this row holds 209. It is not zero, yet only the exact cell 1 sets the
         // flag.
         EXPECT_FALSE(registry.GetBuildingTypeRow(200)->upgradable) << "a flag is the cell 1";
         EXPECT_EQ(registry.GetBuildingTypesOfCategory(7).size(), 2u);
       }},
      {"SceneObjects",
       WithBuildingTypes({BuildingType(752, "scene_info")},
                         {{"scene_objects", {Cells(11, 100, {{0, "2"}}), Cells(11, 200, {{0, "3"}})}}}),
       [](GameDataRegistry& registry) {
         registry.PreloadBattleTables();
         // The table numbers its rows from its own start; the row with number 2 is stored under 2
         // + 750 = 752, the id its building type has.
         auto row = registry.GetSceneObjectRow(752);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->number, 2);
         EXPECT_EQ(row->column1, "101");
         // Columns 2 to 9, with the prefab name following in column 10.
         EXPECT_EQ(row->parameters, (std::array<int32_t, 8>{102, 103, 104, 105, 106, 107, 108, 109}));
         EXPECT_EQ(row->prefabName, "110");
         EXPECT_EQ(registry.GetSceneObjectRow(2), nullptr) << "stored under number + 750";
         EXPECT_EQ(registry.GetSceneObjectTable()->rowCount(), 2u);
       }},
      {"CatalogueAndPlacedObjects",
       WithBuildingTypes({BuildingType(805, "catalogue_info"), BuildingType(703, "placed_info")},
                         {{"catalogue_objects", {Cells(11, 100, {{0, "5"}}), Cells(11, 200, {{0, "6"}})}},
                          {"placed_objects", {Cells(12, 100, {{0, "3"}})}}}),
       [](GameDataRegistry& registry) {
         registry.PreloadBattleTables();
         // The offsets differ by table: catalogue number 5 becomes 805 and placed number 3 becomes
         // 703.
         auto catalogue = registry.GetCatalogueObjectRow(805);
         ASSERT_TRUE(catalogue);
         EXPECT_EQ(catalogue->column1, "101");
         EXPECT_EQ(catalogue->parameters[0], 102);
         EXPECT_EQ(catalogue->parameters[7], 109);
         EXPECT_EQ(catalogue->name, "110");
         // The object tables have no description column. The key is taken from the building type
         // with the same id, which is why the case adds types 805 and 703.
         EXPECT_EQ(catalogue->GetDescriptionKey(), "catalogue_info");
         // Row 6 is stored as 806 and found, so the dereference is fine; just its description is
         // missing, and that gives an empty key and no error.
         EXPECT_EQ(registry.GetCatalogueObjectRow(806)->GetDescriptionKey(), "") << "no building type 806";
         EXPECT_EQ(registry.GetCatalogueObjectTable()->rowCount(), 2u);
         // A row made without a table carries the placeholder name until a name is read into it.
         EXPECT_EQ(CatalogueObjectRow().name, CatalogueObjectRow::kPlaceholderName);

         auto placed = registry.GetPlacedObjectRow(703);
         ASSERT_TRUE(placed);
         EXPECT_EQ(placed->column1, "101");
         // Ten parameters here, columns 2 to 11: these rows have no name column, where the
         // catalogue rows have eight and then a name.
         EXPECT_EQ(placed->parameters, (std::array<int32_t, 10>{102, 103, 104, 105, 106, 107, 108, 109, 110, 111}));
         EXPECT_EQ(placed->GetDescriptionKey(), "placed_info");
         EXPECT_EQ(registry.GetPlacedObjectRow(3), nullptr);
         EXPECT_EQ(registry.GetPlacedObjectTable()->rowCount(), 1u);
       }},
      {"ValuesByTypeAndLevel",
       // Several rows of type 12; the first of (12, 2) wins.
       {{"category3_level_values",
         {Cells(6, 100, {{0, "12"}, {2, "1"}}), Cells(6, 200, {{0, "12"}, {2, "2"}}),
          Cells(6, 300, {{0, "12"}, {2, "2"}})}},
        {"category2_level_values", {Cells(6, 400, {{0, "2"}, {2, "1"}})}}},
       [](GameDataRegistry& registry) {
         // Type is column 0 and level column 2; the three getters read columns 3, 4 and 5 in turn.
         EXPECT_EQ(registry.GetCategory3LevelValue(12, 1), 103);
         // 203 is from the second row; the third, also (12, 2), would give 303.
         EXPECT_EQ(registry.GetCategory3LevelValue(12, 2), 203);
         EXPECT_EQ(registry.GetCategory3LevelValueB(12, 2), 204);
         EXPECT_EQ(registry.GetCategory3LevelValueC(12, 2), 205);
         EXPECT_EQ(registry.GetCategory3LevelValue(12, 3), 0);
         EXPECT_EQ(registry.GetCategory2LevelValue(2, 1), 403);
         EXPECT_EQ(registry.GetCategory2LevelValueB(2, 1), 404);
         EXPECT_EQ(registry.GetCategory2LevelValueC(2, 1), 405);
         // Type 12 has rows only in the category 3 table, and neither getter looks into the
         // other's.
         EXPECT_EQ(registry.GetCategory2LevelValue(12, 1), 0) << "the other table";
       }},
      {"BoostPercentByTypeAndLevel",
       // Type 2 level 2 twice: the first row wins.
       {{"production_boosts", {{"2", "1", "20"}, {"2", "2", "25"}, {"2", "2", "90"}, {"62", "1", "15"}}}},
       [](GameDataRegistry& registry) {
         EXPECT_EQ(registry.GetBoostPercent(2, 1), 20);
         // 25 and not 90: a repeated type and level does not replace the earlier row, unlike a
         // repeated id in the tables by main level below.
         EXPECT_EQ(registry.GetBoostPercent(2, 2), 25);
         EXPECT_EQ(registry.GetBoostPercent(62, 1), 15);
         EXPECT_EQ(registry.GetBoostPercent(2, 3), 0) << "no row for the level";
         EXPECT_EQ(registry.GetBoostPercent(3, 1), 0) << "no row for the type";
       }},
      {"ValuesByMainLevel",
       // Id 1 again in table A replaces its row.
       {{"main_level_values_a", {Cells(10, 100, {{0, "1"}}), Cells(10, 200, {{0, "2"}}), Cells(10, 300, {{0, "1"}})}},
        {"main_level_values_b", {Cells(10, 400, {{0, "1"}})}},
        {"main_level_values_c", {Cells(10, 500, {{0, "1"}})}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetMainLevelValueRowA(1);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->values, (std::array<int32_t, 9>{301, 302, 303, 304, 305, 306, 307, 308, 309}));
         // Levels 5 to 13 pick columns 1 to 9, that is column = level - 4: 5 gives column 1 with
         // 301, and 13 gives column 9 with 309.
         EXPECT_EQ(registry.GetMainLevelValueA(1, 5), 301);
         EXPECT_EQ(registry.GetMainLevelValueA(1, 13), 309);
         EXPECT_EQ(registry.GetMainLevelValueA(1, 4), 301) << "other levels take column 1";
         // 14 is one past the range and falls back to column 1, just as 4 does below it; neither
         // reads outside the nine values.
         EXPECT_EQ(registry.GetMainLevelValueA(1, 14), 301);
         EXPECT_EQ(registry.GetMainLevelValueA(9, 7), 1) << "A without a row";
         // Level 6 is column 2, so 402 in the table based on 400.
         EXPECT_EQ(registry.GetMainLevelValueB(1, 6), 402);
         EXPECT_EQ(registry.GetMainLevelValueB(9, 6), 1) << "a missing row scales by 1";
         // Level 12 is column 8, so 508.
         EXPECT_EQ(registry.GetMainLevelValueC(1, 12), 508);
         // The row getter tells a missing row by null, while the value getter above hides it
         // behind the factor 1.
         EXPECT_EQ(registry.GetMainLevelValueRowB(2), nullptr);
       }},
      {"BuildingSlots",
       {{"building_slots",
         {Cells(8, 100, {{1, "[4,5,6]"}, {3, "7"}, {4, "2"}, {5, "1"}}),
          Cells(8, 200, {{1, ""}, {3, "7"}, {4, "2"}, {5, "3"}})}}},
       [](GameDataRegistry& registry) {
         // Slots are keyed by type, level and slot joined with underscores, from columns 3 to 5.
         // The id in column 0 is an ordinary field.
         auto row = registry.GetBuildingSlotRow("7_2_1");
         ASSERT_TRUE(row);
         EXPECT_EQ(row->id, 100);
         EXPECT_EQ(row->values, (std::vector<int32_t>{4, 5, 6}));
         EXPECT_EQ(row->column2, 102);
         EXPECT_EQ(row->buildingType, 7);
         EXPECT_EQ(row->level, 2);
         EXPECT_EQ(row->slot, 1);
         EXPECT_EQ(row->durationSeconds, 106);
         EXPECT_EQ(row->column7, 107);
         // An empty cell is an empty list and no error, whereas the "4,x" of the next case stops
         // the reading.
         EXPECT_TRUE(registry.GetBuildingSlotRow("7_2_3")->values.empty());
         // The key must be whole; a type and level without a slot match nothing.
         EXPECT_EQ(registry.GetBuildingSlotRow("7_2"), nullptr);
       }},
      {"BuildingSlotWithABadListStops",
       {{"building_slots", {Cells(8, 100, {{1, "4,x"}, {3, "7"}, {4, "2"}, {5, "1"}})}}},
       [](GameDataRegistry& registry) { EXPECT_EQ(registry.GetBuildingSlotRow("7_2_1"), nullptr); },
       1,
       "building_slots"},
  };
}

// A separate fixture class, so that the building cases run only through the test below.
class BuildingTablesTest : public CatalogTest {};

TEST_P(BuildingTablesTest, ReadThroughTheRegistry) { RunCase(); }

INSTANTIATE_TEST_SUITE_P(Buildings, BuildingTablesTest, testing::ValuesIn(BuildingCases()), CatalogCaseName);

}  // namespace
}  // namespace game
