/*
 * Checks the registry against small tables that each test packs from text cells and writes before
 * its first look-up. The helpers build rows of the right width, and the tests read typed rows back
 * through the one registry instance. Many tests turn on when a table is read: writing new data
 * alone does not change a table already read, so a test must reset the registry, or clear
 * DataTableCache for the tables kept there, to see new contents.
 */
#include "game/data/GameDataRegistry.h"

#include <gtest/gtest.h>

#include <map>

#include "game/data/DataTableCache.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

// A row of `columns` cells, "0" unless given.
std::vector<std::string> Row(size_t columns, std::map<size_t, std::string> cells) {
  std::vector<std::string> row(columns, "0");
  // at() throws for a column beyond the width, so a wrong cell number fails the test instead of
  // writing outside the row.
  for (auto& [column, text] : cells) row.at(column) = std::move(text);
  return row;
}

std::vector<std::string> TroopCells(int id, std::map<size_t, std::string> cells = {}) {
  // emplace leaves a cell the caller already gave, so these are only defaults: TroopCells(17,
  // {{34, "third"}}) keeps "third" and not "-".
  cells.emplace(0, std::to_string(id));
  cells.emplace(2, "troop_" + std::to_string(id));
  cells.emplace(34, "-");
  return Row(38, std::move(cells));
}
std::vector<std::string> BuildingCells(int id, int category, std::map<size_t, std::string> cells = {}) {
  cells.emplace(0, std::to_string(id));
  cells.emplace(3, std::to_string(category));
  // The footprint as width, then height. A caller can replace it, as the bad footprint test does
  // with "4".
  cells.emplace(6, "2,3");
  return Row(25, std::move(cells));
}

class GameDataRegistryTest : public DataTest {
 protected:
  GameDataRegistry& registry() { return GameDataRegistry::Instance(); }

  std::vector<PackedTable> PreloadTables() {
    // Several tests count on these cells. Building type 1 allows 0 at the first level and 1 at the
    // second, while types 2 and 3 share category 3 and allow none. Upgrade type 2 has levels 1, 2
    // and 4, with a gap at 3; type 3 has level 2 but no level 1.
    return {
        TablePacker::Pack("building_types", {BuildingCells(1, 0, {{11, "0"}, {12, "1"}}), BuildingCells(2, 3),
                                             BuildingCells(3, 3)}),
        TablePacker::Pack("player_levels", {Row(6, {{0, "1"}, {2, "lvl1"}}), Row(6, {{0, "2"}, {1, "100"}})}),
        TablePacker::Pack("troops", {TroopCells(1), TroopCells(2)}),
        TablePacker::Pack("commanders", {Row(44, {{0, "5"}, {1, "cmdr5"}})}),
        TablePacker::Pack("upgrade_levels", {Row(14, {{0, "2"}, {1, "1"}}), Row(14, {{0, "2"}, {1, "2"}}),
                                             Row(14, {{0, "2"}, {1, "4"}}), Row(14, {{0, "3"}, {1, "2"}})}),
        TablePacker::Pack("battles", {Row(12, {{0, "4"}, {4, "-"}, {5, "[]"}}), Row(12, {{0, "9"}})}),
        TablePacker::Pack("tutorial_actions", {Row(18, {{0, "1000"}, {3, "1"}, {5, "-"}, {6, "-"}})}),
    };
  }
  // Keeps the order in which the registry lists its tables, so tests can check load order as well
  // as names.
  std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (const LoadedTableInfo& info : registry().LoadedTables()) names.push_back(info.name);
    return names;
  }
};

TEST_F(GameDataRegistryTest, PreloadOnceLoadsTheBattleTablesInOrder) {
  WriteTables(PreloadTables());
  EXPECT_FALSE(registry().preloaded());
  EXPECT_TRUE(registry().PreloadBattleTables());
  EXPECT_TRUE(registry().preloaded());
  // tutorial_actions is packed last but loaded third, so the order comes from the preload and not
  // from the bundle.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"building_types", "player_levels", "tutorial_actions", "troops",
                                                     "commanders", "upgrade_levels", "battles"}));
  ASSERT_NE(GameDataRegistry::GetTutorialActionIndex().find(1000), nullptr) << "the tutorial's index";
  for (const LoadedTableInfo& info : registry().LoadedTables()) {
    EXPECT_TRUE(info.complete) << info.name;
    EXPECT_EQ(info.status, DataTable::ReadStatus::Loaded) << info.name;
  }
  auto firstLevel = registry().GetPlayerLevelRow(1);

  // Changed data is not read again by a second preload of the same registry.
  WriteTables({TablePacker::Pack("player_levels", {Row(6, {{0, "1"}, {2, "changed"}})})});
  EXPECT_TRUE(registry().PreloadBattleTables());
  // Compares pointers, not contents: the very same row object must come back, which shows that the
  // table was not rebuilt.
  EXPECT_EQ(registry().GetPlayerLevelRow(1), firstLevel);
  EXPECT_EQ(registry().LoadedTables().size(), 7u);
  EXPECT_EQ(registry().GetTroopRow(0), nullptr) << "the preload's look-ups only load";
  EXPECT_EQ(registry().GetTroopRow(2)->nameKey, "troop_2");
}

TEST_F(GameDataRegistryTest, PreloadOnlyTablesAreEmptyBeforeThePreload) {
  WriteTables(PreloadTables());
  // Unlike GetTroopRow, which reads its table on first use, these look-ups must not trigger a
  // load, even though the data is already there.
  EXPECT_EQ(registry().GetPlayerLevelRow(1), nullptr);
  EXPECT_EQ(registry().GetBuildingTypeRow(1), nullptr);
  EXPECT_TRUE(registry().GetBuildingTypesOfCategory(3).empty());
  EXPECT_EQ(registry().GetPlayerLevelTable(), nullptr);
  EXPECT_TRUE(registry().LoadedTables().empty()) << "nothing loads them but the preload";

  registry().PreloadBattleTables();
  EXPECT_EQ(registry().GetPlayerLevelRow(2)->experience, 100);
  EXPECT_EQ(registry().GetPlayerLevelTable()->maxLevel(), 2);
  EXPECT_EQ(registry().GetPlayerLevelRow(1)->titleKey, "lvl1");
}

TEST_F(GameDataRegistryTest, BuildingTypesKeepCategoryListsAndTheirUnlockLevel) {
  WriteTables(PreloadTables());
  registry().PreloadBattleTables();
  const auto& category3 = registry().GetBuildingTypesOfCategory(3);
  ASSERT_EQ(category3.size(), 2u);
  // The list follows file order, so type 2 comes before type 3.
  EXPECT_EQ(category3[0]->id, 2);
  EXPECT_EQ(category3[1]->id, 3);
  // Category 7 is valid but has no types, while 8 is out of range. Both give an empty list, and
  // the log check covers the message about the range.
  EXPECT_TRUE(registry().GetBuildingTypesOfCategory(7).empty());
  EXPECT_TRUE(registry().GetBuildingTypesOfCategory(8).empty());
  EXPECT_TRUE(log().Contains("outside 0 to 7"));

  auto main = registry().GetBuildingTypeRow(1);
  ASSERT_TRUE(main);
  EXPECT_EQ(main->footprint.width, 2);
  EXPECT_EQ(main->footprint.height, 3);
  EXPECT_EQ(main->allowedCounts.size(), 13u);
  // Column 11 holds the count for level 1 and column 12 the count for level 2. The cells "0" and
  // "1" therefore give 2, and a type with only zeros gives 0.
  EXPECT_EQ(main->unlockLevel, 2) << "the first level allowing one";
  EXPECT_EQ(registry().GetBuildingTypeRow(2)->unlockLevel, 0);
  EXPECT_EQ(main->GetName(), BuildingTypeRow::kNameFallback) << "no text for its key";
}

TEST_F(GameDataRegistryTest, ABadCategoryOrFootprintStopsTheBuildingTypes) {
  // Category 8 in the second row stops the parse there. Row 1 was already stored and stays, and
  // row 3 is never reached although its own cells are valid.
  WriteTables({TablePacker::Pack("building_types", {BuildingCells(1, 0), BuildingCells(2, 8), BuildingCells(3, 1)})});
  EXPECT_FALSE(registry().PreloadBattleTables());
  EXPECT_FALSE(registry().preloaded());
  EXPECT_TRUE(registry().GetBuildingTypeRow(1));
  EXPECT_FALSE(registry().GetBuildingTypeRow(2));
  EXPECT_FALSE(registry().GetBuildingTypeRow(3));

  // A fresh registry is needed for the second bundle, since this one has already read its building
  // types.
  GameDataRegistry::ResetRegistry();
  WriteTables({TablePacker::Pack("building_types", {BuildingCells(1, 0, {{6, "4"}})})});
  EXPECT_FALSE(registry().PreloadBattleTables());
  EXPECT_FALSE(registry().GetBuildingTypeRow(1));
}

TEST_F(GameDataRegistryTest, AMissingTableYieldsNothingAndIsLookedForOnce) {
  // A bundle does exist here; it just holds none of the tables asked for.
  WriteTables({TablePacker::Pack("other", {{"1"}})});
  EXPECT_EQ(registry().GetTroopRow(1), nullptr);
  EXPECT_EQ(registry().GetTroopRow(1), nullptr);
  EXPECT_EQ(registry().GetUpgradeMaxLevel(2), 0);
  EXPECT_TRUE(registry().GetAvatarRows().empty());
  // Tables are listed in the order of their first look-up. A missing one is listed too, and only
  // once although troops was asked for twice.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"troops", "upgrade_levels", "avatars"}));
  EXPECT_EQ(registry().LoadedTables()[0].status, DataTable::ReadStatus::Missing);
  EXPECT_EQ(registry().LoadedTables()[0].rows, 0u);
}

TEST_F(GameDataRegistryTest, AnIncompleteTableStaysAsReadAndIsNotReadAgain) {
  // The third row repeats key 1 and stops the parse, so troops 1 and 2 are kept and troop 3 is not
  // read.
  WriteTables({TablePacker::Pack("troops", {TroopCells(1), TroopCells(2), TroopCells(1), TroopCells(3)})});
  EXPECT_TRUE(registry().GetTroopRow(2));
  EXPECT_FALSE(registry().GetTroopRow(3));
  EXPECT_FALSE(registry().LoadedTables()[0].complete);
  WriteTables({TablePacker::Pack("troops", {TroopCells(3)})});
  EXPECT_FALSE(registry().GetTroopRow(3));
  EXPECT_FALSE(registry().PreloadBattleTables()) << "the troop table is incomplete";
}

TEST_F(GameDataRegistryTest, AResetReadsTablesAgainWhileHeldRowsStayValid) {
  WriteTables({TablePacker::Pack("troops", {TroopCells(1, {{3, "old_icon"}})})});
  GameDataRegistry* before = &registry();
  // Shares ownership of the row, which lets it outlive the registry that handed it out.
  std::shared_ptr<const TroopRow> held = registry().GetTroopRow(1);
  ASSERT_TRUE(held);

  WriteTables({TablePacker::Pack("troops", {TroopCells(1, {{3, "new_icon"}})})});
  EXPECT_EQ(registry().GetTroopRow(1)->iconName, "old_icon") << "read once per registry";
  GameDataRegistry::ResetRegistry();
  EXPECT_NE(&registry(), before);
  EXPECT_FALSE(registry().preloaded());
  EXPECT_EQ(registry().GetTroopRow(1)->iconName, "new_icon");
  EXPECT_EQ(held->iconName, "old_icon");
}

// Building levels of types 29 and 5, with `levels` rows each.
std::vector<PackedTable> LevelTables(int levels) {
  std::vector<std::vector<std::string>> rows;
  for (int level = 1; level <= levels; ++level) rows.push_back(Row(11, {{0, std::to_string(level)}}));
  // Column 10 names the level table of a building type. Both tables get the same rows, and their
  // number is the limit the test expects.
  return {TablePacker::Pack("building_types", {BuildingCells(29, 0, {{10, "levels_29"}}), BuildingCells(5, 0, {{10, "levels_5"}})}),
          TablePacker::Pack("levels_29", rows), TablePacker::Pack("levels_5", rows)};
}

TEST_F(GameDataRegistryTest, AResetKeepsTheLevelTablesOfTypes29And63AndClearingTheCacheDropsThemAll) {
  WriteTables(LevelTables(2));
  registry().PreloadBattleTables();  // the building types; the other tables are absent
  ASSERT_EQ(registry().GetBuildingLimit(29), 2);
  ASSERT_EQ(registry().GetBuildingLimit(5), 2);
  WriteTables(LevelTables(4));
  GameDataRegistry::ResetRegistry();
  registry().PreloadBattleTables();
  // The level table of type 29 is held in DataTableCache, outside the registry, so it still has 2
  // rows. Type 5 is read again and gives 4.
  EXPECT_EQ(registry().GetBuildingLimit(29), 2) << "kept across a registry reset";
  EXPECT_EQ(registry().GetBuildingLimit(5), 4);
  DataTableCache::Clear();
  // No registry reset is needed here: clearing the cache alone makes the next look-up read the
  // table again.
  EXPECT_EQ(registry().GetBuildingLimit(29), 4) << "read again from the new bundle";
  // Leaves no cached level table behind for the tests that run after this one.
  DataTableCache::Clear();
}

TEST_F(GameDataRegistryTest, PairKeysMatchOnlyTheExactPair) {
  WriteTables(PreloadTables());
  EXPECT_TRUE(registry().GetUpgradeLevelRow(3, 2));
  EXPECT_FALSE(registry().GetUpgradeLevelRow(2, 3));
  EXPECT_EQ(registry().GetUpgradeMaxLevel(2), 2) << "levels 1 and 2; 4 is past the gap";
  // Type 3 has a row for level 2 only. Counting starts at level 1, so the missing first level
  // already ends it at 0.
  EXPECT_EQ(registry().GetUpgradeMaxLevel(3), 0);
}

TEST_F(GameDataRegistryTest, TroopsCommandersAndBattlesReadTheirDerivedCells) {
  WriteTables({
      TablePacker::Pack("troops", {TroopCells(16, {{35, "5,6,7"}, {36, "9"}, {37, "a,b|c"}}), TroopCells(17, {{34, "third"}})}),
      TablePacker::Pack("commanders", {Row(44, {{0, "5"}, {10, "11"}, {12, "13"}, {19, "4"}, {23, "2"}, {33, "1,2"},
                                                {34, "hi,hey"}, {35, ""}, {36, "run"}, {29, "cmdr5_levels"}})}),
      TablePacker::Pack("battles", {Row(12, {{0, "4"}, {4, "-"}, {5, "[{\"id\":\"1\",\"level\":\"2\"}]"}}),
                                    Row(12, {{0, "9"}})}),
  });
  auto unit = registry().GetTroopRow(16);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->levelValues1.size(), 3u);
  // List positions count from level 1: "5,6,7" gives 6 for level 2, and 7 as the last value.
  EXPECT_EQ(*unit->levelValues1.find(2), 6);
  EXPECT_EQ(unit->lastLevelValue1, 7);
  EXPECT_EQ(unit->lastLevelValue2, 9);
  // In "a,b|c" the bar separates levels and the comma separates texts within a level, so level 2
  // has just "c".
  EXPECT_EQ(*unit->levelTexts.find(2), (std::vector<std::string>{"c"}));
  EXPECT_FALSE(unit->GetThirdText()) << "the placeholder text";
  EXPECT_TRUE(registry().GetTroopRow(17)->GetThirdText());
  EXPECT_TRUE(registry().GetTroopRow(17)->levelValues1.empty()) << "only types 16 and 306";

  auto commander = registry().GetCommanderRow(5);
  ASSERT_TRUE(commander);
  // Cells 10 and 12 are set, and cell 11 keeps the "0" that Row fills in.
  EXPECT_EQ(commander->slotValues, (std::array<int32_t, 3>{11, 0, 13}));
  EXPECT_FLOAT_EQ(commander->baseStat3, 4.0f);
  EXPECT_FLOAT_EQ(commander->column23AsInt, 2.0f);
  EXPECT_EQ(commander->column33, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(commander->levelTableName, "cmdr5_levels");
  // Argument 2 draws from column 36 and 1 from column 35, while 9 falls back to the general list
  // in column 34.
  EXPECT_EQ(commander->GetRandomAltText(2), "run");
  const auto general = commander->GetRandomAltText(9);
  // The pick is random, so either text of the list must pass.
  EXPECT_TRUE(general == "hi" || general == "hey");
  EXPECT_FALSE(commander->GetRandomAltText(1)) << "an empty list";

  auto battles = registry().GetBattleTable();
  EXPECT_EQ(battles->maxId(), 9);
  // Battle 4 has "-" in column 4, which counts as no army, and a list with one object in column 5,
  // which counts as commanders.
  EXPECT_FALSE(registry().GetBattleRow(4)->HasArmy());
  EXPECT_TRUE(registry().GetBattleRow(4)->HasCommanders());
}

}  // namespace
}  // namespace game
