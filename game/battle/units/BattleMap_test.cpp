/*
 * Checks BattleMap from the parsing of a trigger's parameter text up to whole maps built for
 * battle and for editing. The table-driven tests call its helpers directly; the rest use a fixture
 * that loads demo tables, registers small prefabs and packs a map, often one written as XML inside
 * the test. They then build the map and read the outcome from its records, from PrefabSpawner's
 * numbered lists and from BattleWorld. Those lists and the world are reached through static access
 * and not through the map, so the fixture restarts the services around every test. The bundles
 * must be written before a map is built from them.
 */
#include "game/battle/units/BattleMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "engine/assets/Prefabs.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/FixedMath.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/TestBattleHost_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/TroopStats.h"
#include "game/core/ClientSession.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/DemoTables_test.h"
#include "game/data/MapObjectData.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/TroopRow.h"

namespace game {
namespace {

// Demo tables, prefabs of our own in the effect bundle, and maps packed into
// bundle 4 (the demo maps, or ones a test writes).
class BattleMapTest : public DataTest {
 protected:
  // The tables are packed and written before the preload that reads them. A failed ASSERT here
  // ends the setup, and the test body is then not run.
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    Battle::Restart();
    std::vector<PackedTable> tables;
    for (const char* name : {"building_types", "levels_headquarters", "levels_refinery", "levels_farm",
                             "levels_barracks", "levels_watchtower", "troops", "commanders", "cmdr_levels_vera",
                             "cmdr_levels_oskar", "commander_variants", "game_constants", "player_levels", "upgrade_levels", "battles", "combat_data",
                             "battle_settings", "tutorial_actions"}) {
      tables.push_back(TablePacker::Pack(name, DemoTable(name)));
    }
    WriteTables(tables);
    ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
    RegisterPrefabs();
    root_ = engine::GameObject::Create("map_root");
    // Off the origin, so that a mix-up of local and world positions shows: a zone placed at local
    // (23, 20) must report (123, 220).
    root_->transform()->SetLocalPosition({100.0f, 0.0f, 200.0f});
    view_ = engine::GameObject::Create("view")->AddComponent<engine::AudioSource>();
  }
  // The fixture's own teardown runs first, then both services restart so that nothing spawned or
  // registered reaches the next test.
  void TearDown() override {
    DataTest::TearDown();
    Battle::Restart();
    ClientSession::Restart();
  }

  // Works in two steps: each test prefab is registered under a path, then the effect bundle maps
  // the names the game spawns to those paths. A name left out, such as the farm's, has no prefab,
  // and some tests count on that.
  void RegisterPrefabs() {
    testing::RegisterEntityPrefab<MapStructure>("test/structure");
    testing::RegisterEntityPrefab<BattleUnit>("test/troop");
    testing::RegisterEntityPrefab<CommanderUnit>("test/commander");
    testing::RegisterEntityPrefab<ArmedStructure>("test/armed");
    WriteBundle(PrefabSpawner::kEffectBundle,
                testing::EffectBundleOf({{std::string(BattleMap::kTriggerPrefab), "test/structure"},
                                         {"Rifleman", "test/troop"},
                                         {"mdl_vera", "test/commander"},
                                         {"mdl_refinery_1", "test/structure"},
                                         {"mdl_headquarters_1", "test/structure"},
                                         {"mdl_watchtower_1", "test/armed"}}));
  }

  // Uses the maps in the source tree, so tests that call this depend on the content of those
  // files.
  void PackDemoMaps() {
    WriteBundleBytes(MapLoader::kMapBundle, TablePacker::BuildMapBundle(engine::SourceTreePath("content/maps")));
  }
  // One map of the given objects, packed alone as "test_map".
  void PackMap(const std::string& objects, const std::string& timeLimit = "75") {
    // The file's name is what the map is later asked for by, so "test_map.xml" is built as
    // "test_map".
    const std::filesystem::path folder = std::filesystem::path(dir_) / "maps";
    std::filesystem::create_directories(folder);
    const std::string text = "<map><title text=\"t\"/><timelimit>" + timeLimit + "</timelimit><objects>" + objects +
                             "</objects></map>";
    // A failed ASSERT inside a helper returns from the helper only; the calling test goes on,
    // without a packed map.
    ASSERT_TRUE(engine::FileIO::WriteAllText((folder / "test_map.xml").string(), text));
    WriteBundleBytes(MapLoader::kMapBundle, TablePacker::BuildMapBundle(folder.string()));
  }
  // Both extras are fixed at 1 and the rotation is the identity. The last argument is pasted
  // straight after the shares, so it must begin with a space, as in " params=\"5;7\"".
  static std::string Object(int id, int kind, int subtype, int level, const std::string& position,
                            const std::string& shares = "sharea=\"0\" shareb=\"0\" sharec=\"0\"",
                            const std::string& extra = "") {
    return "<object id=\"" + std::to_string(id) + "\" kind=\"" + std::to_string(kind) + "\" subtype=\"" +
           std::to_string(subtype) + "\" level=\"" + std::to_string(level) +
           "\" extraa=\"1\" extrab=\"1\" position=\"" + position + "\" rotation=\"(0,0,0,1)\" " + shares + extra +
           "/>";
  }

  BattleMap MakeMap() { return BattleMap(root_->transform(), view_); }

  engine::GameObject* root_ = nullptr;
  engine::AudioSource* view_ = nullptr;
  TestBattleHost host_;
};

// Each share is a percentage of the total, cut to a whole number, and the share that brings the
// running sum to exactly 100 takes what is left. With 33 and 67 of 10, the first gets 3 (from 3.3)
// and the last gets 10 - 3 = 7, where its own percentage would cut 6.7 to 6.
TEST(BattleMapLootTest, SharesSpreadEachTotalInFileOrder) {
  struct Case {
    const char* name;
    std::vector<int32_t> shares;
    int32_t total;
    std::vector<int32_t> amounts;
  };
  // In the 32-bit row, 50 * 100,000,000 is 5,000,000,000, more than an int32_t holds, so the
  // product has to be formed in a wider type. In the row that stays below 100, 99.9 and 199.8 are
  // cut to 99 and 199.
  const Case cases[] = {
      {"the share reaching 100 takes the remainder", {30, 30, 40}, 1000, {300, 300, 400}},
      {"33+33+33+1: the last takes 1000 - 990", {33, 33, 33, 1}, 1000, {330, 330, 330, 10}},
      {"60+50 passes 100: nothing then or after", {60, 50, 10}, 1000, {600, 0, 0}},
      {"once at 100 later shares get nothing", {100, 20}, 1000, {1000, 0}},
      {"truncating division", {33, 67}, 10, {3, 7}},
      {"below 100 in all: no remainder given", {10, 20}, 999, {99, 199}},
      {"a zero share gets nothing", {0, 100}, 50, {0, 50}},
      {"totals past the 32-bit product", {50, 50}, 100'000'000, {50'000'000, 50'000'000}},
      {"negative share counts as 0", {-20, 100}, 100, {0, 100}},
  };
  for (const Case& c : cases) {
    // A new LootShare for each case, since it carries the running sum from one Take to the next.
    BattleMap::LootShare share;
    std::vector<int32_t> amounts;
    for (size_t i = 0; i < c.shares.size(); ++i) {
      amounts.push_back(share.Take(c.shares[i], c.total, static_cast<int32_t>(i)));
    }
    EXPECT_EQ(amounts, c.amounts) << c.name;
  }
}

// The radius and the id list are read independently: "abc;1" has no radius but still has a list.
TEST(BattleMapParamsTest, RadiusAndLinkedIds) {
  struct Case {
    const char* params;
    std::optional<float> radius;
    // Unset means there is no separator, while a list holding one empty string means the separator
    // is there with nothing after it. LinkUnit depends on the difference: it appends only to the
    // second.
    std::optional<std::vector<std::string>> ids;
  };
  // The "nan" row pins down that text a float parser may accept as a number is still no radius.
  const Case cases[] = {
      {"6;7,3", 6.0f, std::vector<std::string>{"7", "3"}},
      {"2.5;12", 2.5f, std::vector<std::string>{"12"}},
      {"6;", 6.0f, std::vector<std::string>{""}},  // ends with the separator: one empty id
      {"6", 6.0f, std::nullopt},                   // no separator: no list
      {"", std::nullopt, std::nullopt},
      {"abc;1", std::nullopt, std::vector<std::string>{"1"}},
      {"nan;1", std::nullopt, std::vector<std::string>{"1"}},
  };
  for (const Case& c : cases) {
    // Exact comparison is fine here because 6 and 2.5 are both exact as floats.
    EXPECT_EQ(BattleMap::ParseRadius(c.params), c.radius) << c.params;
    EXPECT_EQ(BattleMap::GetLinkedUnitIds(c.params), c.ids) << c.params;
  }
}

// Pins the mapping from kind and subtype to type: subtype 1 is type 2 for kind 0 but type 15 for
// kind 1, and 0 stands for no type. Subtypes outside the table and negative ones give 0 rather
// than a neighbour's type.
TEST_F(BattleMapTest, TypeTestsFollowTheTypeRows) {
  EXPECT_EQ(BattleMap::GetTypeId(0, 1), 2);
  EXPECT_EQ(BattleMap::GetTypeId(1, 1), 15);
  EXPECT_EQ(BattleMap::GetTypeId(4, 12), 112);
  EXPECT_EQ(BattleMap::GetTypeId(2, 1), 0);
  EXPECT_EQ(BattleMap::GetTypeId(0, 15), 0) << "outside the table";
  EXPECT_EQ(BattleMap::GetTypeId(1, -1), 0);
  EXPECT_EQ(BattleMap::GetCategory(4), BuildingKind::ArmyCamp);
  // A type without a row must answer with the neutral value from each of these helpers, None here
  // and false for the armed test.
  EXPECT_EQ(BattleMap::GetCategory(999), BuildingKind::None) << "no row";
  EXPECT_FALSE(BattleMap::IsArmedType(999));
  EXPECT_TRUE(BattleMap::IsCategory3Or4Type(3));
  EXPECT_FALSE(BattleMap::IsCategory3Or4Type(2));
  EXPECT_TRUE(BattleMap::IsType60Or61(61));
  EXPECT_TRUE(BattleMap::IsPlainSlot(0, 9));
  EXPECT_TRUE(BattleMap::IsPlainSlot(1, 4));
  // For kind 1, subtypes 0 and 14 are the exceptions; the neighbours 4 and 15 are tested beside
  // them to fix the edges.
  EXPECT_FALSE(BattleMap::IsPlainSlot(1, 0));
  EXPECT_FALSE(BattleMap::IsPlainSlot(1, 14));
  EXPECT_TRUE(BattleMap::IsPlainSlot(1, 15));
  EXPECT_FALSE(BattleMap::IsPlainSlot(2, 1));
  EXPECT_TRUE(BattleMap::IsKind1Flag(1, false));
  EXPECT_FALSE(BattleMap::IsKind1Flag(1, true));
  EXPECT_FALSE(BattleMap::IsKind1Flag(0, false));
}

// Follows one battle build from the packed file to the firing of its trigger. Structures come back
// only as placement data, while the zone and the defenders are spawned as objects.
TEST_F(BattleMapTest, BuildingTheDemoMapSpawnsDefendersAndTriggerAndPlacesTheStructures) {
  PackDemoMaps();
  BattleMap map = MakeMap();
  MapLoadResult loaded;
  const BattleMap::Placements placements = map.Build("map_outpost", 1000, 2000, 300, &loaded);
  // Fatal on purpose: the lines below dereference what the build returned.
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  EXPECT_EQ(map.GetTimeLimit(), 90);
  // The keys are the records' ids, in ascending order.
  EXPECT_EQ(placements.keys(), (std::vector<int32_t>{101, 102, 103}));
  // Refinery, farm and barracks at level 1.
  EXPECT_EQ(map.GetHealthTotal(), 400 + 400 + 500);

  // The first star follows the pointer find returns, the second the pointer stored in the map.
  const MapObjectData& refinery = **placements.find(101);
  EXPECT_EQ(refinery.typeId, 2);
  EXPECT_EQ(refinery.objectClass, MapObjectData::kClassBuilding);
  EXPECT_EQ(refinery.state, 2);
  EXPECT_EQ(refinery.cell, (GridPoint{19, 23}));  // (20.5 - 1.5, 24.5 - 1.5)
  EXPECT_EQ(refinery.footprint, (GridPoint{3, 3}));
  // The three numbers are this structure's parts of the totals given to Build. Over the three
  // structures they add up again: 500 + 200 + 300 = 1000, 600 + 1400 + 0 = 2000 and 0 + 0 + 300 =
  // 300.
  EXPECT_EQ(refinery.battleValues, (std::array<int32_t, 3>{500, 600, 0}));
  EXPECT_EQ((*placements.find(102))->battleValues, (std::array<int32_t, 3>{200, 1400, 0}));
  EXPECT_EQ((*placements.find(103))->battleValues, (std::array<int32_t, 3>{300, 0, 300}));

  // The trigger zone in list 1, the two riflemen in list 3; structures come from the layout.
  ASSERT_EQ(PrefabSpawner::SpawnedList(1).size(), 1u);
  ASSERT_EQ(PrefabSpawner::SpawnedList(3).size(), 2u);
  EXPECT_TRUE(PrefabSpawner::SpawnedList(4).empty());
  auto* zone = PrefabSpawner::SpawnedList(1)[0]->GetComponent<MapStructure>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->GetId(), 301);
  EXPECT_TRUE(zone->triggerOption);
  EXPECT_TRUE(zone->unlisted);
  EXPECT_FLOAT_EQ(zone->range, 6.0f);
  EXPECT_EQ(zone->transform()->parent(), root_->transform());
  EXPECT_EQ(zone->GetPosition(), (FixedVector{Fixed::FromFloat(123.0f), Fixed::FromFloat(220.0f)}))
      << "the entity stands at the world position";
  EXPECT_EQ(zone->GetView().Get(), view_);
  // Exactly one, because a second handler would fire the zone twice.
  EXPECT_EQ(zone->CountEventHandlers(BattleMap::kTriggerEvent), 1u);

  auto* troop = PrefabSpawner::SpawnedList(3)[0]->GetComponent<BattleUnit>();
  ASSERT_NE(troop, nullptr);
  EXPECT_EQ(troop->GetId(), 201);
  EXPECT_EQ(troop->GetTypeId(), 1);
  EXPECT_TRUE(troop->seeker);
  EXPECT_TRUE(troop->IsDisabled()) << "waits for its trigger";
  EXPECT_TRUE(troop->GetSecondarySensor()) << "registered as a defender";
  EXPECT_EQ(troop->GetMaxHealth(),
            Fixed::FromFloat(TroopStats::Primary(*GameDataRegistry::Instance().GetTroopRow(1), 1)));

  auto* second = PrefabSpawner::SpawnedList(3)[1]->GetComponent<BattleUnit>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetId(), 202);
  EXPECT_TRUE(second->IsDisabled());

  // The zone wakes the units it names.
  map.OnTriggerFired(*zone);
  EXPECT_FALSE(troop->IsDisabled());
  EXPECT_FALSE(second->IsDisabled());
}

// The low coordinates are chosen so that corners fall below zero, where truncating and flooring
// differ: -0.5 gives 0 and not -1, and -1.1 and -1.6 both give -1 and not -2.
TEST_F(BattleMapTest, PlacementCellTruncatesTowardZeroAndHealthSkipsTrapsObstaclesAndSpecial) {
  // Refinery (3 x 3) at x 10 and at x 1; the headquarters (4 x 4) at z 0.4;
  // the kind-1 subtype-0 special (type 14, no row: left out); a zone of
  // subtype 1 and a kind 6.
  PackMap(Object(1, 0, 1, 1, "(10,0,12)") + Object(2, 0, 1, 2, "(1,0,0.4)") + Object(3, 0, 0, 1, "(5,0,0.4)") +
          Object(4, 1, 0, 1, "(30,0,30)") + Object(7, 5, 1, 0, "(2,0,2)") + Object(8, 6, 0, 0, "(2,0,2)"));
  BattleMap map = MakeMap();
  const BattleMap::Placements placements = map.Build("test_map", 0, 0, 0);
  // All six records are kept, including those that spawn or place nothing.
  EXPECT_EQ(map.GetRecords().size(), 6u);
  EXPECT_TRUE(PrefabSpawner::SpawnedList(1).empty()) << "a zone of subtype 1 and a kind above 5 spawn nothing";
  EXPECT_TRUE(PrefabSpawner::SpawnedList(3).empty());
  EXPECT_EQ((*placements.find(1))->cell, (GridPoint{8, 10}));   // trunc(8.5), trunc(10.5)
  EXPECT_EQ((*placements.find(2))->cell, (GridPoint{0, -1}));   // trunc(-0.5), trunc(-1.1)
  EXPECT_EQ((*placements.find(3))->cell, (GridPoint{3, -1}));   // trunc(3), trunc(-1.6)
  EXPECT_EQ(placements.find(4), nullptr) << "a type without a row is left out";
  // The two refineries at levels 1 and 2 and the headquarters; the other records add no health.
  EXPECT_EQ(map.GetHealthTotal(), 400 + 450 + 1500);
  EXPECT_EQ(map.GetTimeLimit(), 75);
}

// "7,3" has no separator, so the whole text is tried as a radius and refused. Build works in
// record order and stops there: object 1 is already placed, object 6 is never reached.
TEST_F(BattleMapTest, ATriggerWithoutRadiusStopsTheBuild) {
  PackMap(Object(1, 0, 1, 1, "(10,0,12)") + Object(5, 5, 0, 0, "(1,0,1)", "sharea=\"0\" shareb=\"0\" sharec=\"0\"",
                                                   " params=\"7,3\"") +
          Object(6, 0, 2, 1, "(20,0,12)"));
  BattleMap map = MakeMap();
  MapLoadResult result;
  const BattleMap::Placements placements = map.Build("test_map", 0, 0, 0, &result);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(placements.keys(), (std::vector<int32_t>{1}));
  EXPECT_TRUE(PrefabSpawner::SpawnedList(1).empty());
}

// In "5;7,x,9,44" the x is no number and 44 names no unit; both are passed over and the ids around
// them still work.
TEST_F(BattleMapTest, TriggerLinksWakeOnlyNamedLiveDefenders) {
  // Troops 7 and 8, commander 9; zones naming "7,9", none, and a list
  // without the separator.
  const std::string shares = "sharea=\"1\" shareb=\"0\" sharec=\"0\"";
  PackMap(Object(7, 2, 0, 1, "(3,0,3)", shares) + Object(8, 2, 0, 1, "(4,0,3)", shares) +
          Object(9, 3, 0, 1, "(5,0,3)", shares) +
          Object(20, 5, 0, 0, "(1,0,1)", shares, " params=\"5;7,x,9,44\"") +
          Object(21, 5, 0, 0, "(1,0,1)", shares, " params=\"5;\"") +
          Object(22, 5, 0, 0, "(1,0,1)", shares, " params=\"5\""));
  BattleMap map = MakeMap();
  MapLoadResult result;
  map.Build("test_map", 0, 0, 0, &result);
  ASSERT_TRUE(result.ok()) << result.message;
  ASSERT_EQ(PrefabSpawner::SpawnedList(3).size(), 2u);
  ASSERT_EQ(PrefabSpawner::SpawnedList(4).size(), 1u);
  ASSERT_EQ(PrefabSpawner::SpawnedList(1).size(), 3u);
  auto unit = [](int32_t list, size_t i) { return PrefabSpawner::SpawnedList(list)[i]->GetComponent<BattleUnit>(); };
  // Zones are spawned in record order, so index 0 is object 20, 1 is 21 and 2 is 22.
  auto zone = [](size_t i) { return PrefabSpawner::SpawnedList(1)[i]->GetComponent<CombatEntity>(); };
  auto* commander = unit(4, 0);
  EXPECT_EQ(commander->commanderId, 1);
  EXPECT_EQ(commander->GetArmourClass(), 0);

  // Taken first so that only errors written from here on are counted.
  const size_t errors = Errors();
  // The two zones that name nobody fire first, while all units still sleep; after the third zone
  // it would no longer show that they woke no one.
  map.OnTriggerFired(*zone(2));
  EXPECT_EQ(Errors(), errors + 1) << "no separator: one debug error";
  map.OnTriggerFired(*zone(1));
  EXPECT_EQ(Errors(), errors + 1) << "an empty list: nothing written";
  EXPECT_TRUE(unit(3, 0)->IsDisabled());

  map.OnTriggerFired(*zone(0));
  EXPECT_FALSE(unit(3, 0)->IsDisabled());
  EXPECT_TRUE(unit(3, 1)->IsDisabled()) << "not named";
  EXPECT_FALSE(commander->IsDisabled());
}

// Covers both halves of SetActive and the tests for the end of a battle, which are static and look
// at the spawned objects.
TEST_F(BattleMapTest, SetActiveRegistersStructuresAndEndOfBattleTests) {
  PackMap(Object(7, 2, 0, 1, "(3,0,3)", "sharea=\"1\" shareb=\"0\" sharec=\"0\"") +
          Object(20, 5, 0, 0, "(1,0,1)", "sharea=\"0\" shareb=\"0\" sharec=\"0\"", " params=\"5;7\""));
  BattleMap map = MakeMap();
  map.Build("test_map", 0, 0, 0);
  // A structure and an armed structure as the layout would spawn them.
  engine::GameObject* structure = PrefabSpawner::SpawnIntoList1("mdl_refinery_1");
  engine::GameObject* armed = PrefabSpawner::SpawnEffectA("mdl_watchtower_1");
  ASSERT_NE(structure, nullptr);
  ASSERT_NE(armed, nullptr);
  BattleWorld& world = BattleWorld::Instance();

  // Comes after the two structures are spawned, so that activation finds them.
  map.SetActive(true);
  auto* plain = structure->GetComponent<MapStructure>();
  auto* tower = armed->GetComponent<ArmedStructure>();
  EXPECT_TRUE(plain->IsRegistered());
  // List 1 holds the refinery and the zone, yet only the refinery may become a target.
  EXPECT_EQ(world.GetCategory1Records().size(), 1u) << "the zone is no target";
  EXPECT_EQ(world.GetFirstInRangeSensors().size(), 1u) << "the zone's trigger sensor";
  EXPECT_TRUE(tower->GetSecondarySensor());

  // The starting point: both structures stand and the only defender has its seeker flag set, so
  // "all" is true and "none" is false.
  EXPECT_FALSE(BattleMap::AllStructuresDown());
  EXPECT_FALSE(BattleMap::NoDefenderFlags());
  EXPECT_TRUE(BattleMap::AllDefenderFlags());
  EXPECT_FALSE(BattleMap::IsCleared());
  plain->ChangeState(CombatEntity::kStateDead);
  EXPECT_FALSE(BattleMap::AllStructuresDown()) << "the armed structure stands";
  tower->ChangeState(CombatEntity::kStateDead);
  EXPECT_TRUE(BattleMap::AllStructuresDown()) << "the zone is skipped";
  // Clearing the flag on the one defender flips both tests at once. With the structures already
  // down, the map then counts as cleared.
  PrefabSpawner::SpawnedList(3)[0]->GetComponent<BattleUnit>()->seeker = false;
  EXPECT_TRUE(BattleMap::NoDefenderFlags());
  EXPECT_FALSE(BattleMap::AllDefenderFlags());
  EXPECT_TRUE(BattleMap::IsCleared());

  // Deactivating must undo each registration made above, also for structures that have died in the
  // meantime.
  map.SetActive(false);
  EXPECT_FALSE(plain->IsRegistered());
  EXPECT_TRUE(world.GetFirstInRangeSensors().empty());
  EXPECT_FALSE(tower->GetSecondarySensor());
}

TEST_F(BattleMapTest, ResetDestroysTheMapsObjectsAndReleaseForgetsTheRoot) {
  PackDemoMaps();
  BattleMap map = MakeMap();
  map.Build("map_outpost", 0, 0, 0);
  // Kept as a Ref because it turns null when the object is destroyed, which a raw pointer would
  // not show.
  const engine::Ref<engine::GameObject> troop = PrefabSpawner::SpawnedList(3)[0];
  map.Reset();
  EXPECT_TRUE(PrefabSpawner::SpawnedList(1).empty());
  EXPECT_TRUE(PrefabSpawner::SpawnedList(3).empty());
  EXPECT_TRUE(map.GetRecords().empty());
  EXPECT_EQ(map.GetTimeLimit(), 0);
  // Cells 0 to 95 lie inside the filled area of the navigation grid, so (95, 95) is its last cell
  // and (96, 0) the first one past its edge.
  EXPECT_EQ((*map.GetNavigationGrid())(95, 95), 10);
  EXPECT_EQ((*map.GetNavigationGrid())(96, 0), 0);
  EXPECT_EQ(BattleWorld::Instance().GetGrid(), map.GetOccupancyGrid());
  // Reset only marks the objects for destruction; a frame has to pass before the handle turns
  // null. The lists are empty at once.
  Step();
  EXPECT_FALSE(troop) << "destroyed at the end of the frame";
  map.Release();
  EXPECT_EQ(map.GetMapRoot(), nullptr);
}

// The editor's getters and setters take an object and work on its record.
TEST_F(BattleMapTest, EditingQueriesReadThePlacedObjectsRecords) {
  PackMap(Object(1, 0, 1, 1, "(10,0,12)", "sharea=\"30\" shareb=\"20\" sharec=\"10\"") +
          Object(5, 5, 0, 0, "(2,0,2)", "sharea=\"0\" shareb=\"0\" sharec=\"0\"", " params=\"6;7,3\""));
  BattleMap map = MakeMap();
  map.Build("test_map", 0, 0, 0);
  engine::GameObject* refinery = map.SpawnObject(0, 1, 1);
  ASSERT_NE(refinery, nullptr);
  // The id ties the object to record 1. Build leaves structures unspawned, so the test spawns this
  // one and sets the id itself.
  refinery->GetComponent<CombatEntity>()->SetId(1);
  ASSERT_EQ(PrefabSpawner::SpawnedList(1).size(), 2u);
  // The zone comes from Build and the refinery was spawned after it, so the zone is at index 0.
  engine::GameObject* trigger = PrefabSpawner::SpawnedList(1)[0].Get();
  ASSERT_EQ(trigger->GetComponent<CombatEntity>()->GetId(), 5);

  EXPECT_TRUE(map.IsKind0Object(refinery));
  EXPECT_FALSE(map.IsDefenderObject(refinery));
  EXPECT_FALSE(map.IsTriggerObject(refinery));
  EXPECT_TRUE(map.IsTriggerObject(trigger));
  EXPECT_FALSE(map.IsType18Object(refinery));
  EXPECT_EQ(map.GetLevel(refinery), 1);
  EXPECT_EQ(map.GetShareA(refinery), 30);
  EXPECT_EQ(map.GetShareC(refinery), 10);
  // Read back from the record on the next line, since that is what gets written to a map file.
  map.SetShareB(refinery, 45);
  EXPECT_EQ(map.records.find(1)->ShareB, 45);
  map.SetParams(refinery, "x");
  EXPECT_EQ(map.GetParams(refinery), "") << "parameters are set on type 18 only";
  map.SetExtras(refinery, 4, 5);
  EXPECT_EQ(map.GetExtraA(refinery), 1) << "extras are set on type 29 only";
  // 2 is the type of kind 0, subtype 1, the refinery.
  EXPECT_EQ(map.GetMaxLevel(refinery, 0), GameDataRegistry::Instance().GetBuildingLimit(2));
  EXPECT_EQ(map.GetMaxLevel(trigger, 0), 0);
  EXPECT_FLOAT_EQ(map.GetTriggerRadius(trigger), 6.0f);
  EXPECT_FLOAT_EQ(map.GetTriggerRadius(refinery), 0.0f) << "a record without parameters";

  // A gone object (its handle null) has no record: false and 0.
  const engine::Ref<engine::GameObject> handle(trigger);
  engine::Object::DestroyImmediate(trigger);
  EXPECT_FALSE(map.IsTriggerObject(handle.Get()));
  EXPECT_FLOAT_EQ(map.GetTriggerRadius(handle.Get()), 0.0f);
  EXPECT_EQ(map.GetCommanderLevel(nullptr), 0);
}

// Replaces the fixture's bundle with one that has refinery prefabs for levels 1 and 2 but none for
// level 3.
TEST_F(BattleMapTest, ANewStructureLevelSpawnsFirstAndAMissingPrefabKeepsTheOldObjectAndTotals) {
  WriteBundle(PrefabSpawner::kEffectBundle,
              testing::EffectBundleOf({{std::string(BattleMap::kTriggerPrefab), "test/structure"},
                                       {"mdl_refinery_1", "test/structure"},
                                       {"mdl_refinery_2", "test/structure"}}));
  PackMap(Object(1, 0, 1, 1, "(10,0,12)") + Object(2, 4, 0, 1, "(20,0,20)"));
  BattleMap map = MakeMap();
  map.Build("test_map", 0, 0, 0);
  // The obstacle in the map adds nothing to the total, so 400 is the refinery alone.
  ASSERT_EQ(map.GetHealthTotal(), 400);
  engine::GameObject* old = map.SpawnObject(0, 1, 1);
  ASSERT_NE(old, nullptr);
  auto* entity = old->GetComponent<CombatEntity>();
  entity->SetId(1);
  entity->SetLevel(1);
  map.SetupStructure(*entity, 2);

  EXPECT_EQ(map.SetStructureLevel(old, 1), old) << "the current level changes nothing";
  // No level-3 prefab: the old object, its level and the total stay.
  const engine::Ref<engine::GameObject> kept(old);
  // The new object is spawned before anything is given up, so a failure returns the old one with
  // record and total untouched.
  EXPECT_EQ(map.SetStructureLevel(old, 3), old);
  EXPECT_TRUE(kept);
  EXPECT_EQ(map.records.find(1)->Level, 1);
  EXPECT_EQ(map.GetHealthTotal(), 400);

  engine::GameObject* now = map.SetStructureLevel(old, 2);
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(kept) << "the old object goes at once";
  EXPECT_EQ(map.records.find(1)->Level, 2);
  EXPECT_EQ(now->GetComponent<CombatEntity>()->GetId(), 1);
  EXPECT_EQ(now->GetComponent<CombatEntity>()->GetLevel(), 2);
  // The old level's 400 is taken off before the new level's 450 is added; without that the total
  // would read 850.
  EXPECT_EQ(map.GetHealthTotal(), 450);
  // The new object must also take over the footprint, or a lookup by id would still lead to the
  // destroyed one.
  EXPECT_EQ(BattleWorld::Instance().EntityById(1), now->GetComponent<CombatEntity>());
}

// The editor's trigger changes: a new radius keeps the unit list and shows
// the zone's range on it; selecting toggles the zone red and back; linking
// appends to the selected zone's list and unlinking rewrites it; the share
// totals count the structures of kind 0 only.
TEST_F(BattleMapTest, TheEditorsTriggerChangesKeepTheirListsAndTheSharesCountKindZeroOnly) {
  // The ring's prefab has to be known before the first radius change, since that is when the map
  // creates the ring.
  engine::Prefabs::Register("test/ring", [](engine::Transform* parent) {
    return engine::GameObject::Create("ring", parent);
  });
  WriteBundle(PrefabSpawner::kModelBundle, testing::ModelBundleOf({{std::string(FixedMath::AssetName(2)), "test/ring"}}));
  PackMap(Object(1, 0, 1, 1, "(10,0,12)", "sharea=\"30\" shareb=\"20\" sharec=\"10\"") +
          Object(2, 1, 1, 1, "(20,0,12)", "sharea=\"5\" shareb=\"5\" sharec=\"5\"") +
          Object(5, 5, 0, 0, "(2,0,2)", "sharea=\"0\" shareb=\"0\" sharec=\"0\"", " params=\"6;12\""));
  BattleMap map = MakeMap();
  map.Build("test_map", 0, 0, 0);
  // Cleared first, so that the sums checked below can only come from the recount.
  map.SetShareTotals({0, 0, 0});
  map.RecomputeShareTotals();
  EXPECT_EQ(map.GetShareTotals(), (std::array<int32_t, 3>{30, 20, 10}));

  engine::GameObject* trigger = PrefabSpawner::SpawnedList(1)[0].Get();
  ASSERT_EQ(trigger->GetComponent<CombatEntity>()->GetId(), 5);
  // The colour is set on the renderer's material; a zone without a renderer is passed over
  // silently and the colour checks would have nothing to read.
  auto* renderer = trigger->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Register("test/zone", {"_Color"})));
  // A reference into the map's own records, so each edit made through the map shows up in it.
  MapRecord& record = *map.records.find(5);

  map.SetTriggerRadius(trigger, 7.5f);
  EXPECT_EQ(record.Params, "7.5;12");
  EXPECT_EQ(trigger->GetComponent<MapStructure>()->range, 7.5f);
  ASSERT_NE(map.GetRangeRing(), nullptr);
  EXPECT_EQ(map.GetRangeRing()->transform()->parent(), trigger->transform());

  map.SelectTrigger(trigger, true);
  EXPECT_EQ(map.GetSelectedTriggerId(), 5);
  EXPECT_EQ(renderer->material()->color(), BattleMap::kSelectedTriggerColour);
  map.SelectTrigger(trigger, true);
  EXPECT_EQ(map.GetSelectedTriggerId(), 0) << "selecting the selected zone again lets it go";
  EXPECT_EQ(renderer->material()->color(), BattleMap::kTriggerColour);
  map.SelectTrigger(trigger, false);
  EXPECT_EQ(map.GetRangeRing(), nullptr);

  struct Link {
    const char* before;
    bool selected;
    int32_t unit;
    const char* after;
  };
  // A zone with an empty list takes the first id without a comma, a filled list gets one, text
  // without a separator stays as it is, and so does a zone that isn't selected.
  for (const Link& c : {Link{"6;", true, 12, "6;12"}, Link{"6;12", true, 3, "6;12,3"}, Link{"6", true, 3, "6"},
                        Link{"6;12", false, 3, "6;12"}}) {
    record.Params = c.before;
    // Selecting toggles, so it is called only when the present state differs from the one the row
    // asks for: once before the first row and once before the last.
    if (c.selected != (map.GetSelectedTriggerId() == 5)) map.SelectTrigger(trigger, true);
    map.LinkUnit(c.unit);
    EXPECT_EQ(record.Params, c.after) << c.before;
  }
  for (const Link& c : {Link{"6;7,3,9", true, 3, "6;7,9"}, Link{"6.5;3", true, 3, "6.5;"},
                        Link{"6;7", true, 3, "6;7"}}) {
    // Unlinking goes by the zone's id, so the rows' selected value plays no part here. In the last
    // row unit 3 isn't listed and the rewritten text equals the old one.
    record.Params = c.before;
    map.UnlinkUnit(5, c.unit);
    EXPECT_EQ(record.Params, c.after) << c.before;
  }
}

// Building for editing spawns every record's object where the file puts it
// (a missing prefab is passed over): structures stand on their footprints
// and count in the health and share totals, defenders are set up awake
// with their row's own speed, trigger zones sense at their radius; a
// commander's variant swaps its object.
TEST_F(BattleMapTest, BuildingForEditingPlacesEveryObjectAndAVariantSwapsTheCommander) {
  // The farm of object 2 gets no prefab on purpose, and the winter model is there for the change
  // to variant 2.
  WriteBundle(PrefabSpawner::kEffectBundle,
              testing::EffectBundleOf({{std::string(BattleMap::kTriggerPrefab), "test/structure"},
                                       {"Rifleman", "test/troop"},
                                       {"mdl_vera", "test/commander"},
                                       {"mdl_vera_winter", "test/commander"},
                                       {"mdl_refinery_1", "test/structure"}}));
  PackMap(Object(1, 0, 1, 1, "(10,0,12)", "sharea=\"30\" shareb=\"20\" sharec=\"10\"") +
          Object(2, 0, 2, 1, "(20,0,12)", "sharea=\"5\" shareb=\"0\" sharec=\"0\"") +
          Object(3, 2, 0, 1, "(4,0,4)") + Object(4, 3, 0, 2, "(6,0,6)", "sharea=\"1\" shareb=\"0\" sharec=\"0\"") +
          Object(9, 5, 0, 0, "(2,0,2)", "sharea=\"0\" shareb=\"0\" sharec=\"0\"", " params=\"6;3\""));
  BattleMap map = MakeMap();
  map.Reset();  // the world's grids, as an editing screen starts
  // Loads the records straight into the map without Build, since BuildForEditing spawns from
  // whatever records are there.
  ASSERT_TRUE(MapLoader::Instance().LoadFromAsset("test_map", map).ok());
  map.BuildForEditing();

  auto* refinery = BattleWorld::Instance().EntityById(1);
  ASSERT_NE(refinery, nullptr) << "on its footprint";
  EXPECT_EQ(refinery->gameObject()->transform()->parent(), root_->transform());
  EXPECT_EQ(BattleWorld::Instance().EntityById(2), nullptr) << "no prefab for the farm: passed over";
  // Only the refinery was spawned, so only its health counts, while the share totals also take in
  // the farm's 5: 30 + 5 = 35. The commander's ShareA is its variant and stays out.
  EXPECT_EQ(map.GetHealthTotal(), 400);
  EXPECT_EQ(map.GetShareTotals(), (std::array<int32_t, 3>{35, 20, 10})) << "the unbuilt structure's shares count";

  auto* troop = PrefabSpawner::SpawnedList(3)[0]->GetComponent<BattleUnit>();
  EXPECT_EQ(troop->GetId(), 3);
  EXPECT_TRUE(troop->seeker);
  // Unlike after a battle build, where the defender waits for its trigger.
  EXPECT_FALSE(troop->IsDisabled());
  const TroopRow& rifleman = *GameDataRegistry::Instance().GetTroopRow(1);
  EXPECT_EQ(troop->moveSpeed, Fixed::FromFloat(rifleman.stageScaledValue));
  // The troop's stat levels: attack from the first, health from the second.
  map.records.find(3)->ExtraA = 2;
  map.records.find(3)->ExtraB = 3;
  map.ApplyTroopLevels(troop->gameObject());
  EXPECT_EQ(troop->attackDamage, Fixed::FromFloat(TroopStats::Secondary(rifleman, 2)));
  EXPECT_EQ(troop->GetMaxHealth(), Fixed::FromFloat(TroopStats::Primary(rifleman, 3)));

  // Index 1, because in an editing build the refinery is spawned into the same list first.
  auto* zone = PrefabSpawner::SpawnedList(1)[1]->GetComponent<MapStructure>();
  EXPECT_EQ(zone->GetId(), 9);
  EXPECT_FLOAT_EQ(zone->range, 6.0f);
  EXPECT_EQ(zone->CountEventHandlers(BattleMap::kTriggerEvent), 1u);

  engine::GameObject* commander = PrefabSpawner::SpawnedList(4)[0].Get();
  ASSERT_EQ(commander->GetComponent<BattleUnit>()->commanderVariant, 1);
  EXPECT_EQ(commander->GetComponent<BattleUnit>()->GetArmourClass(), 0);
  // Returning null here also means that the object was left alone, so the pointer can still be
  // used below.
  EXPECT_EQ(map.SetCommanderVariant(commander, 1), nullptr) << "already that variant";
  // Watches the old commander: the swap destroys it at once, with no frame in between.
  const engine::Ref<engine::GameObject> old(commander);
  engine::GameObject* winter = map.SetCommanderVariant(commander, 2);
  ASSERT_NE(winter, nullptr);
  EXPECT_FALSE(old);
  EXPECT_EQ(PrefabSpawner::SpawnedList(4).back().Get(), winter);
  EXPECT_EQ(map.records.find(4)->ShareA, 2);
  // The id moves to the new object, so it still leads to the same record.
  EXPECT_EQ(winter->GetComponent<BattleUnit>()->GetId(), 4);
  EXPECT_EQ(winter->GetComponent<BattleUnit>()->commanderVariant, 2);
}

}  // namespace
}  // namespace game
