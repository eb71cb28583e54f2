// The building component on a base with real type and level rows: stagger
// slots, the work timer and its completion command, the construction speed
// value, refunds, sounds and the battle entity states of the home base.

#include "game/base/Building.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/NotifierRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerProfile.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/StorageBuilding.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/FixedDamageStructure.h"
#include "game/core/ClientSession.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/MultiValueLevelRow.h"
#include "game/data/rows/ProductionLevelRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/PlayerData.h"
#include "game/models/PlayerStateModel.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/base/HangarBuilding.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/InventoryCounts.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/net/messages/base/BuildingWorkDoneRequest.h"
#include "game/net/messages/base/BuildingMoveRequest.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/units/WallGrid.h"
#include "game/models/BaseLayout.h"
#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationState.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "game/base/AnimationGroupPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/EffectPrefabs.h"
#include "game/models/TimedBoostList.h"
#include "game/base/TimerRegistry.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/UnitLevelIndex.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/net/messages/buffs/BuildingActionRequest.h"
#include "game/models/SceneFlags.h"
#include "game/models/UnitStatsModel.h"
#include "game/base/BaseView.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

using testing::ApiTest;

// Builds a table row of n text cells that hold "0" except where a (column, text) pair overrides
// them. Row(8, {{0, "1"}, {2, "60"}}) gives 1, 0, 60 and five more zeros. A column of n or more
// makes at() throw, so a wrong index fails the test instead of writing past the row. If a column
// is given twice, the later pair wins.
std::vector<std::string> Row(size_t n, std::initializer_list<std::pair<size_t, std::string>> given) {
  std::vector<std::string> row(n, "0");
  for (const auto& [column, text] : given) row.at(column) = text;
  return row;
}

// Type 5: an army camp (kind 5), 3x3, upgradable, three levels of 3600 s;
// level 2 costs 1999 and 1001. Type 6: a clan building (kind 10), 2x2.
class BuildingTest : public ApiTest {
 protected:
  // UTC milliseconds on a whole second, so kStartMs / 1000 loses nothing where tests build timer
  // and boost times in seconds. The quotient, 1'700'000'000, still fits an int32_t.
  static constexpr int64_t kStartMs = 1'700'000'000'000;

  // Steps run from wide to narrow: the base fixture first, then tables and clock, then the shared
  // battle and stagger state, then content and capacities. The clock is fixed at the value Make
  // writes into timerStart, so a building made as working begins with nothing elapsed. Resetting
  // the stagger slots makes the first building of a test take slot 1.
  void SetUp() override {
    ApiTest::SetUp();
    ResetTables();
    engine::WallClock::SetFixedUtcMillis(kStartMs);
    ResetBattleState();  // no entity of an earlier battle or base is listed
    Building::ResetStaggerSlots();
    LoadTables(2);
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    PlayerData::SetCapacity3(100000);
  }
  // Undoes state that outlives the fixture object: session, level tables, battle, layout flag and
  // the fixed clock. The base fixture goes last, mirroring SetUp, where it comes first.
  void TearDown() override {
    ClientSession::Restart();
    GameDataRegistry::DropLevelTables();
    Battle::Restart();
    SceneFlags::IsBattleLayout = false;
    engine::WallClock::Reset();
    ApiTest::TearDown();
  }
  static void ResetTables() { ClientSession::ReloadContent(); }
  // With demoTypes, the demo content's building types and hangar levels in
  // place of the fixture's own types.
  static void LoadTables(int32_t cancelDivisor, bool demoTypes = false) {
    // Some tests call this again after SetUp with another divisor or with the demo types. Dropping
    // the content and the level tables first means the second load starts without rows of the
    // earlier one.
    ResetTables();
    GameDataRegistry::DropLevelTables();
    TableGrid constants = DemoTable("game_constants");
    // Constants keep their demo values except for cost_divisor_b, whose value sits in column 1.
    // The empty() test comes first because row[0] on an empty row is undefined behaviour.
    for (auto& row : constants) {
      if (!row.empty() && row[0] == "cost_divisor_b") row.at(1) = std::to_string(cancelDivisor);
    }
    // In the type rows, column 0 is the type, column 4 the kind, column 6 the footprint and column
    // 10 the name of the level table; types 6 and 7 share levels_6. In levels_5, column 0 is the
    // level, column 2 the seconds and columns 3 and 4 the two costs. In levels_11, column 8 is the
    // resource and column 9 the capacity, which level 2 leaves at 0. Type 900, used by many tests,
    // has no row here on purpose of having no type data.
    std::vector<PackedTable> tables = {
        TablePacker::Pack("building_types",
                          {Row(25, {{0, "5"}, {3, "1"}, {4, "5"}, {6, "3,3"}, {9, "1"}, {10, "levels_5"}}),
                           Row(25, {{0, "6"}, {3, "1"}, {4, "10"}, {6, "2,2"}, {9, "1"}, {10, "levels_6"}}),
                           Row(25, {{0, "11"}, {3, "1"}, {4, "4"}, {6, "2,2"}, {9, "1"}, {10, "levels_11"}}),
                           // A production building (kind 2).
                           Row(25, {{0, "7"}, {3, "1"}, {4, "2"}, {6, "2,2"}, {9, "1"}, {10, "levels_6"}})}),
        // A storage of resource 1.
        TablePacker::Pack("levels_11", {Row(10, {{0, "1"}, {8, "1"}, {9, "1000"}}), Row(10, {{0, "2"}, {8, "1"}}),
                                        Row(10, {{0, "3"}, {8, "1"}, {9, "1500"}}),
                                        Row(10, {{0, "4"}, {8, "1"}, {9, "2500"}})}),
        TablePacker::Pack("levels_5", {Row(8, {{0, "1"}, {2, "3600"}, {3, "500"}, {4, "300"}}),
                                       Row(8, {{0, "2"}, {2, "3600"}, {3, "1999"}, {4, "1001"}}),
                                       Row(8, {{0, "3"}, {2, "3600"}, {3, "4000"}})}),
        TablePacker::Pack("levels_6", {Row(8, {{0, "1"}, {2, "60"}})}),
        TablePacker::Pack("game_constants", constants),
        TablePacker::Pack("player_levels", {Row(6, {{0, "1"}})}),
        TablePacker::Pack("troops", {Row(38, {{0, "900"}})}),
        TablePacker::Pack("commanders", {Row(44, {{0, "900"}})}),
        TablePacker::Pack("upgrade_levels", {Row(14, {{0, "900"}})}),
        TablePacker::Pack("battles", {Row(12, {{0, "900"}})}),
    };
    for (const char* demo : {"combat_data", "battle_settings", "tutorial_actions"}) {
      tables.push_back(TablePacker::Pack(demo, DemoTable(demo)));
    }
    // Replaces entry 0 rather than adding a second table of the same name, so building_types has
    // to stay first in the list above. The demo hangar type also needs its own level table, which
    // is appended.
    if (demoTypes) {
      tables[0] = TablePacker::Pack("building_types", DemoTable("building_types"));
      tables.push_back(TablePacker::Pack("levels_hangar", DemoTable("levels_hangar")));
    }
    // The tables reach the registry as a bundle file at the path where it looks for built-in
    // content, so the directory must exist before the write and the write must precede the
    // preload. The ASSERT macros return from the function without a value, which is why LoadTables
    // is void.
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
  }
  // A building of the own base; kind and footprint are those of the type
  // row where there is one.
  static Building* Make(int32_t id, int32_t type, int32_t level, int32_t state, BuildingKind kind = BuildingKind::None,
                        int32_t width = 1) {
    // Every building comes from a fresh shared record, which tests can later change through
    // record() to set a level, kind or state without running the matching action.
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = type;
    record->level = level;
    record->state = state;
    record->kind = kind;
    record->footprint = {width, width};
    // The timer starts at the fixed clock time, also for idle buildings, where it has no effect
    // until work runs. A type 5 building of level 1 made as working therefore has its full 3600 s
    // left.
    record->timerStart = kStartMs;
    // The base view picks the component class as well as listing the building: the hangar type
    // comes back as a HangarBuilding and type 7 as a ProductionBuilding, which tests confirm with
    // dynamic_cast.
    return BaseView::Instance().CreateBuildingObject(record);
  }
  // The entity goes on the building's own game object, since the building's steps act on the
  // entity found there. Tests add it before the step whose effect they check.
  static BattleEntity* AddEntity(Building& building) {
    return building.gameObject()->AddComponent<BattleEntity>();
  }
  // Hands over a table with a single group, so a later call replaces the earlier value instead of
  // adding to it, and other groups of the own table are gone afterwards.
  static void SetSpeedValue(int32_t value) {
    InventoryCounts::Table table;
    table.insert_or_assign(Building::kSpeedGroup, value);
    InventoryCounts::Instance().SetOwnTable(table);
  }
};

// The n-th building made since the reset gets n modulo 11: the tenth gets 10, the eleventh 0 and
// the twelfth 1. The slot depends on the order of creation, not on the id; here both simply count
// from 1.
TEST_F(BuildingTest, StaggerSlotsRunOneToTenThenZero) {
  std::vector<int32_t> slots;
  for (int32_t id = 1; id <= 12; ++id) slots.push_back(Make(id, 900, 1, Building::kStateIdle)->indicatorCounter());
  EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
}

TEST_F(BuildingTest, InitTakesKindAndFootprintFromTheTypeRowAndListsWork) {
  // Passes kind None and width 1 although type 5 has a row, so the checks below can pass only if
  // the row's kind 5 and its 3,3 footprint replace what the record held.
  Building* camp = Make(4, 5, 1, Building::kStateWorking, BuildingKind::None, 1);
  EXPECT_EQ(camp->GetKind(), BuildingKind::ArmyCamp);
  EXPECT_EQ(camp->GetFootprintSize(), (GridPoint{3, 3}));
  EXPECT_TRUE(PlayerProfile::Instance().IsInWorkList(*camp));
  EXPECT_EQ(PlayerProfile::Instance().GetWorkRemainingSeconds(4), 3600);
  // Without a type row the record keeps what it had.
  Building* loose = Make(5, 900, 1, Building::kStateIdle, BuildingKind::UnitUpgrade, 2);
  // Type 900 has no row, so the record's kind and width stand. Without a row there are no levels
  // to go to either, and CanUpgrade answers false instead of failing on the null row.
  EXPECT_EQ(loose->GetKind(), BuildingKind::UnitUpgrade);
  EXPECT_EQ(loose->GetTypeRow(), nullptr);
  EXPECT_FALSE(loose->CanUpgrade());
}

// The demo base's hangar: type 13 of kind 13 on three by three cells, with
// the levels the courier's parking heights go by.
TEST_F(BuildingTest, TheDemoHangarIsAKind13BuildingWithThreeLevels) {
  // Loads a second time, after SetUp, because the hangar type exists only among the demo types.
  // The building must be made after this call so that its class, kind and footprint come from the
  // new rows.
  LoadTables(2, true);
  Building* hangar = Make(8, HangarBuilding::kTypeId, 2, Building::kStateIdle);
  // A fatal check, since the later ones are about a hangar. It also shows that the factory goes by
  // type id: the kind passed to Make is None.
  ASSERT_NE(dynamic_cast<HangarBuilding*>(hangar), nullptr);
  EXPECT_EQ(hangar->GetKind(), BuildingKind::Visitor);
  EXPECT_EQ(hangar->GetFootprintSize(), (GridPoint{3, 3}));
  EXPECT_EQ(PlayerProfile::Instance().GetMaxLevel(HangarBuilding::kTypeId), 3);
  EXPECT_NE(PlayerProfile::Instance().GetLevelRow(HangarBuilding::kTypeId, 2), nullptr);
}

TEST_F(BuildingTest, WorkRunsThroughItsLastMillisecondAndThenCompletesWithTheCommand) {
  Building* camp = Make(7, 5, 1, Building::kStateWorking);
  // 3600 s are 3'600'000 ms, so the clock stands exactly on the end of the work. Completion needs
  // elapsed to be greater than the duration, so the building still works with 0 s left and
  // progress 1.0; one millisecond more, below, completes it.
  engine::WallClock::SetFixedUtcMillis(kStartMs + 3'600'000);
  camp->Update();
  EXPECT_EQ(camp->GetState(), Building::kStateWorking) << "elapsed equal to the duration still runs";
  EXPECT_EQ(camp->GetRemainingWorkSeconds(), 0);
  EXPECT_FLOAT_EQ(camp->workProgress(), 1.0f);
  EXPECT_TRUE(server_->CommandsOf(BuildingWorkDoneRequest::kCommand).empty());

  engine::WallClock::SetFixedUtcMillis(kStartMs + 3'600'001);
  camp->Update();
  EXPECT_EQ(camp->GetState(), Building::kStateIdle);
  EXPECT_EQ(camp->GetLevel(), 2);
  EXPECT_FALSE(PlayerProfile::Instance().IsInWorkList(*camp));
  // The completion only queues its command. The exchange brings it to the test server, so the
  // count and the parameters are read after it.
  Exchange();
  ASSERT_EQ(server_->CommandsOf(BuildingWorkDoneRequest::kCommand).size(), 1u);
  EXPECT_EQ(Params(BuildingWorkDoneRequest::kCommand), R"({"building_id":7})");
}

TEST_F(BuildingTest, NothingCompletesOnAVisitedBase) {
  Building* camp = Make(7, 5, 1, Building::kStateWorking);
  // The flag is on just for the update and is put back before the checks, because
  // BuildingTest::TearDown does not reset it. The clock is 400 s past the end of the 3600 s, so on
  // the own base this update would complete the work.
  SceneFlags::visitView = true;
  engine::WallClock::SetFixedUtcMillis(kStartMs + 4'000'000);
  camp->Update();
  SceneFlags::visitView = false;
  EXPECT_EQ(camp->GetState(), Building::kStateWorking);
  EXPECT_EQ(camp->GetLevel(), 1);
}

TEST_F(BuildingTest, TheSpeedValueShortensTheDurationWithoutChangingTheSharedRow) {
  Building* camp = Make(7, 5, 1, Building::kStateIdle);
  // The duration is 3600 * 100 / (100 + speed): 25 gives 2880 and 50 gives 2400. The list returns
  // to 25 after 50 to show that each value is applied to the table's 3600 s and not to the result
  // of the previous one.
  const struct {
    int32_t speed;
    int32_t seconds;
  } cases[] = {{25, 2880}, {0, 3600}, {50, 2400}, {25, 2880}};
  for (const auto& c : cases) {
    SetSpeedValue(c.speed);
    EXPECT_EQ(camp->GetNextLevelDuration(), c.seconds) << c.speed;
    EXPECT_EQ(camp->appliedSpeedValue(), c.speed);
    // Level rows are shared by the buildings of a type. If the shortened time were written into
    // the row, the next speed value would shorten it again and other buildings would read it too.
    EXPECT_EQ(camp->GetNextLevelRow()->durationSeconds, 3600) << "the row stays the table's";
  }
}

TEST_F(BuildingTest, CancelRefundsTheNextCostDividedTruncatingAndNothingForDivisorZero) {
  // The refund comes from the cost of level 2, the level being built: 1999 / 2 is 999 and 1001 / 2
  // is 500, both cut down. With divisor 0 nothing is divided and both refunds are 0.
  for (const auto& [divisor, refund] : {std::pair{2, 999}, std::pair{0, 0}}) {
    LoadTables(divisor);
    // Both rounds use building id 8, so the first round's building must leave the base view before
    // the second is made. The wallet is zeroed too, which makes its final content the refund
    // itself.
    BaseView::Instance().Reset();
    SetWallet(0, 0, 0, 0);
    Building* camp = Make(8, 5, 1, Building::kStateIdle);
    camp->StartWork();
    camp->CancelWork();
    EXPECT_EQ(camp->GetState(), Building::kStateIdle);
    EXPECT_FALSE(PlayerProfile::Instance().IsInWorkList(*camp));
    EXPECT_EQ(Wallet()[0], refund) << divisor;
    EXPECT_EQ(Wallet()[1], divisor == 0 ? 0 : 500) << divisor;
  }
}

TEST_F(BuildingTest, StartSoundsGoByKindAndThenByWidth) {
  // Kinds 11 and 8 have a start sound of their own. Kind 5 goes by width: none for 1, sound 1 for
  // 2, sound 2 for 3 and 4, sound 3 for 5. Type 900 has no row, so the kind and width given here
  // are the ones in force.
  const struct {
    int32_t kind;
    int32_t width;
    std::vector<int32_t> sounds;
  } cases[] = {{11, 3, {92}}, {8, 3, {93}}, {5, 1, {}}, {5, 2, {1}}, {5, 3, {2}}, {5, 4, {2}}, {5, 5, {3}}};
  int32_t id = 20;
  for (const auto& c : cases) {
    // A new player for each case starts with an empty list of sounds, so each expectation names
    // the sounds of its own building and not those of earlier rounds.
    SceneRefs::soundPlayer = SceneRefs::sceneController->gameObject()->AddComponent<SoundPlayer>();
    Building* building = Make(++id, 900, 1, Building::kStateIdle, BuildingKind{c.kind}, c.width);
    building->StartWork();
    EXPECT_EQ(building->GetState(), Building::kStateWorking);
    EXPECT_EQ(Sounds(), c.sounds) << "kind " << c.kind << " width " << c.width;
  }
}

TEST_F(BuildingTest, FinishPlaysTheFirstLevelSoundOrTheThrottledUpgradeSound) {
  // FinishWork goes by the level in the record as the level already reached: level 1 counts as
  // newly built, and levels 2 and 3 below as upgrades.
  Building* wall = Make(30, 900, 1, Building::kStateWorking, BuildingKind::Wall);
  Building* first = Make(31, 900, 1, Building::kStateWorking, BuildingKind::ArmyCamp);
  wall->FinishWork();
  first->FinishWork();
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{65})) << "no first-level sound for a wall";

  // Both finish at the same moment, so the second upgrade sound falls within the 0.2 s pause and
  // is dropped. The list gains one 68, not two.
  Building* a = Make(32, 900, 2, Building::kStateWorking, BuildingKind::ArmyCamp);
  Building* b = Make(33, 900, 3, Building::kStateWorking, BuildingKind::ArmyCamp);
  a->FinishWork();
  b->FinishWork();
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{65, 68})) << "at most once per 0.2 s";
  // Two steps add up to 0.25 s, which is past the pause, so the next upgrade sound is let through
  // again.
  Advance(0.1f);
  Advance(0.15f);
  Building* c = Make(34, 900, 2, Building::kStateWorking, BuildingKind::ArmyCamp);
  c->FinishWork();
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{65, 68, 68}));
}

// For kind 10 at level 0 the unbuilt state 8 wins over the mark; for a built kind 5 the mark
// decides between 0 and 4. The buildings start as working so that SetIdle really changes their
// state.
TEST_F(BuildingTest, IdleEntityStatesFollowKindLevelAndMark) {
  const struct {
    int32_t kind;
    int32_t level;
    uint8_t flag;
    int32_t state;
  } cases[] = {{10, 0, 0, 8}, {10, 0, 1, 8}, {5, 1, 0, 0}, {5, 1, 1, 4}};
  int32_t id = 40;
  for (const auto& c : cases) {
    Building* building = Make(++id, 900, c.level, Building::kStateWorking, BuildingKind{c.kind});
    // Flag and entity must both be in place before SetIdle, which reads the one and writes its
    // result to the other.
    building->record()->pending = c.flag != 0;
    BattleEntity* entity = AddEntity(*building);
    building->SetIdle();
    EXPECT_EQ(entity->GetState(), c.state) << "kind " << c.kind << " level " << c.level;
  }
}

TEST_F(BuildingTest, TheIdleStepSwitchesCampAndClanBuildingEntities) {
  Building* camp = Make(50, 900, 1, Building::kStateIdle, BuildingKind::ArmyCamp);
  BattleEntity* campEntity = AddEntity(*camp);
  // Puts the entity in a known state so that the first step, with an empty army, shows that state
  // 0 is kept.
  campEntity->ChangeState(0);
  Building* clan = Make(51, 900, 0, Building::kStateIdle, BuildingKind::Clan);
  BattleEntity* clanEntity = AddEntity(*clan);
  // State 5 stands for an army of one or more: sizes 1 and 3 give the same result. The last step
  // returns to 0 to show that the camp also switches back.
  const struct {
    int32_t army;
    int32_t campState;
  } steps[] = {{0, 0}, {1, 5}, {3, 5}, {0, 0}};
  for (const auto& s : steps) {
    UnitStatsModel::Instance().SetArmySize(s.army);
    camp->Update();
    clan->Update();
    EXPECT_EQ(campEntity->GetState(), s.campState) << s.army;
    EXPECT_EQ(clanEntity->GetState(), 8) << "an unbuilt clan building";
  }
  // Writes the level straight into the record, without any work. The next update reads it and
  // moves the clan entity from 8 to 1; one open member request then moves it on to 6, so the state
  // is worked out anew on each of these updates.
  clan->record()->level = 1;
  clan->Update();
  EXPECT_EQ(clanEntity->GetState(), 1);
  ClanModel::Instance().memberRequests.insert_or_assign("u1", ClanMemberRequest{});
  clan->Update();
  EXPECT_EQ(clanEntity->GetState(), 6);
}

// The first tick tells the entity's view the scene's display mode (the
// effect mode stays off, so the flag is false); later ticks leave it be.
TEST_F(BuildingTest, TheFirstTickPassesTheDisplayModeToTheEntitysView) {
  Building* building = Make(55, 7, 1, Building::kStateIdle, BuildingKind::None);
  auto* entity = building->gameObject()->AddComponent<CombatEntity>();
  // The view sits on a child object, and the entity learns of it through SetPresentationView. That
  // has to happen before the first update, because the flag is passed on that one tick.
  engine::GameObject* viewObject = engine::GameObject::Create("view", building->transform());
  auto* view = viewObject->AddComponent<EntityModelView>();
  entity->SetPresentationView(view);
  // The flag is set to the opposite of the value expected from the tick, so a tick that does
  // nothing would be noticed. It is set again before the second update, which must then leave it
  // true.
  view->displayFlag = true;
  building->Update();
  EXPECT_FALSE(view->displayFlag) << "the first effect does not run";
  view->displayFlag = true;
  building->Update();
  EXPECT_TRUE(view->displayFlag) << "only the first tick";
}

// A structure a battle destroyed stays destroyed: the home-base animation
// steps (idle, camp, production queue) leave its entity in the dead state, so
// attackers never see it come back. A live entity in the marked state, whose
// number the dead state shares, still follows them.
TEST_F(BuildingTest, TheAnimationStepsLeaveAnEntityABattleDestroyed) {
  // With a non-empty army the idle step of a camp would choose state 5, so the destroyed camp is
  // put under a step that really wants to change it.
  UnitStatsModel::Instance().SetArmySize(2);
  const struct {
    const char* name;
    int32_t type;
    int32_t kind;
    bool destroyed;
    int32_t state;  // after the steps
  } cases[] = {
      {"a destroyed camp", 900, 5, true, CombatEntity::kStateDead},
      {"a destroyed production building", 7, 0, true, CombatEntity::kStateDead},
      {"a marked production building with its health", 7, 0, false, ProductionBuilding::kEntityIdle},
  };
  int32_t id = 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Building* building = Make(++id, c.type, 1, Building::kStateWorking, BuildingKind{c.kind});
    auto* entity = building->gameObject()->AddComponent<CombatEntity>();
    // With 100 health, the 500 damage below destroys the entity in one hit. The step in between
    // comes first because it fills the health up to this maximum.
    entity->SetMaxHealth(Fixed::FromFloat(100.0f));
    entity->Step();  // started: health at its maximum
    if (c.destroyed) {
      entity->TakeDamage(DamageMessage(Fixed::FromFloat(500.0f), "", 0, 0));
    } else {
      entity->ChangeState(Building::kEntityMarked);
    }
    // Dead and marked share the number 4, so both kinds of case pass here. From the state alone
    // the steps below can't tell them apart; what differs is the health that is left.
    ASSERT_EQ(entity->GetState(), 4);
    building->SetIdle();
    // SetIdle takes a live entity out of the marked state, since the record carries no mark.
    // Marking it again lets Update and StepNow start from the shared number as well.
    if (!c.destroyed) entity->ChangeState(Building::kEntityMarked);
    building->Update();
    // The production queue step exists only on ProductionBuilding. The cast gives null for the
    // camp of type 900, which has run its steps by then.
    if (auto* producer = dynamic_cast<ProductionBuilding*>(building)) producer->StepNow();
    EXPECT_EQ(entity->GetState(), c.state);
  }
}

TEST_F(BuildingTest, SellPaysTheSummedCostsOverTheSellDivisorAndASoundOnlyForARefund) {
  SetWallet(0, 0, 0, 0);
  Building* camp = Make(60, 5, 2, Building::kStateIdle);
  // The refund sums the costs of the levels built so far and then divides: (500 + 1999) / 5 is 499
  // and (300 + 1001) / 5 is 260. The 5 comes from the demo constants; the divisor given to
  // LoadTables is the one for cancelling.
  const ResourceBundle refund = camp->GetSellRefund();
  EXPECT_EQ(refund.GetResource1(), (500 + 1999) / 5);
  EXPECT_EQ(refund.GetResource2(), (300 + 1001) / 5);
  EXPECT_EQ(refund.GetPremium(), 0);
  camp->Sell();
  EXPECT_EQ(Wallet()[0], 499);
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{86}));

  // Type 900 at level 0 has no cost rows, so its refund is zero. The sound list still holds the 86
  // of the first sale, and an unchanged list means that no sound was added.
  Building* unbuilt = Make(61, 900, 0, Building::kStateIdle, BuildingKind::UnitUpgrade);
  unbuilt->Sell();
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{86})) << "a zero refund plays nothing";
}

TEST_F(BuildingTest, TheBonusPercentRaisesByTheInventoryGroupOfTheTableTheLayoutNames) {
  InventoryCounts::Table own;
  own.insert_or_assign(11, 20);
  // The largest percentage there is: adding 100 to it or multiplying by it overflows 32 bits. The
  // last check expects the product held at the largest raw value and then divided by 100.
  own.insert_or_assign(13, std::numeric_limits<int32_t>::max());
  InventoryCounts::Table battle;
  battle.insert_or_assign(11, 25);
  InventoryCounts::Instance().SetOwnTable(own);
  InventoryCounts::Instance().SetOpponentTable(battle);
  struct Case {
    bool battleLayout;
    int32_t bonusId;
    float expected;
  };
  // The flag picks the table: own for false, opponent for true. Group 11 holds 20 in one and 25 in
  // the other, so 100 becomes 120 or 125. Group 12 is in neither, which counts as no bonus and
  // leaves 100. Both functions must agree on these inputs.
  for (const Case c : {Case{false, 11, 120.0f}, Case{true, 11, 125.0f}, Case{false, 12, 100.0f}, Case{true, 12, 100.0f}}) {
    SceneFlags::IsBattleLayout = c.battleLayout;
    EXPECT_EQ(Building::ApplyBonusPercent(Fixed::FromFloat(100.0f), c.bonusId), Fixed::FromFloat(c.expected))
        << c.battleLayout << " " << c.bonusId;
    EXPECT_EQ(Building::ApplyBonusPercentForward(Fixed::FromFloat(100.0f), c.bonusId), Fixed::FromFloat(c.expected));
  }
  // Group 13 exists only in the own table, so the flag has to be off again before the saturation
  // check; with it on, the lookup would find nothing and return 100.
  SceneFlags::IsBattleLayout = false;
  // A huge bonus saturates the raw number instead of wrapping.
  EXPECT_EQ(Building::ApplyBonusPercent(Fixed::FromFloat(100.0f), 13).Raw(),
            Fixed::DivideByFloat(Fixed::FromRaw(std::numeric_limits<int32_t>::max()), 100.0f).Raw());
}

TEST_F(BuildingTest, ABuildingAnswersBattleEventsUnderItsIdUntilItGoes) {
  // Records the messages it gets, so the test can tell which of two buildings with the same id was
  // reached.
  struct Listening : Building {
    void OnNotify(const std::string& message) override { heard.push_back(message); }
    std::vector<std::string> heard;
  };
  engine::GameObject* object = engine::GameObject::Create("b");
  auto* first = object->AddComponent<Listening>();
  auto record = std::make_shared<MapObjectData>();
  record->id = 4321;
  record->typeId = 70;
  record->state = Building::kStateIdle;
  // Init registers the building for battle events under its id as decimal text, here "4321". The
  // object is created without the base view, so nothing but this registration links the two.
  first->Init(record);
  NotifierRegistry::Instance().Notify("4321", "hit");
  EXPECT_EQ(first->heard, (std::vector<std::string>{"hit"}));

  // A building registered later under the same id replaces it; the first
  // going away leaves the second registered.
  auto* second = engine::GameObject::Create("c")->AddComponent<Listening>();
  second->Init(record);
  // Destroys at once, not at the end of a frame, so the first building's cleanup has run before
  // the next event. That cleanup may remove the entry only while it still points to the building
  // itself; removing by id alone would cut off the second one.
  engine::Object::DestroyImmediate(object);
  NotifierRegistry::Instance().Notify("4321", "again");
  EXPECT_EQ(second->heard, (std::vector<std::string>{"again"}));
  // Gone, it is no longer reached (a stale entry would be a use after free).
  engine::Object::DestroyImmediate(second->gameObject());
  NotifierRegistry::Instance().Notify("4321", "gone");
}

TEST_F(BuildingTest, UpgradeNeedsAnIdleUpgradableBuildingBelowItsTopLevelAndTheMainLevel) {
  Building* camp = Make(70, 5, 1, Building::kStateIdle);
  EXPECT_TRUE(camp->CanUpgrade());
  EXPECT_TRUE(camp->IsBelowMaxLevel());
  camp->StartWork();
  EXPECT_FALSE(camp->CanUpgrade()) << "under work";
  // Level 3 is the last row of levels_5. There is no next row, so the lookup gives null and the
  // duration is 0 instead of reading through that null, while the row of the top level is still
  // found.
  Building* top = Make(71, 5, 3, Building::kStateIdle);
  EXPECT_FALSE(top->CanUpgrade());
  EXPECT_EQ(top->GetNextLevelRow(), nullptr);
  EXPECT_EQ(top->GetNextLevelDuration(), 0);
  ASSERT_TRUE(top->GetMaxLevelRow());
  EXPECT_EQ(top->GetMaxLevelRow()->level, 3);
}


// Capacity 0 gives 0 even with an amount of 5, so no division by zero reaches the display. The
// function is static and needs no tables, hence a plain test without the fixture. The ratios are
// exact in binary floating point, which allows EXPECT_EQ.
TEST(StorageFillRatioTest, AmountOverCapacityAndNothingForNoCapacity) {
  const struct {
    int32_t amount;
    int32_t capacity;
    float ratio;
  } cases[] = {{250, 1000, 0.25f}, {0, 1000, 0.0f}, {1000, 1000, 1.0f}, {5, 0, 0.0f}, {0, 0, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(StorageBuilding::FillRatio(c.amount, c.capacity), c.ratio) << c.amount << " / " << c.capacity;
  }
}

// Adds storages to the building fixture. Type 11 holds resource 1, with capacities of 1000, 0,
// 1500 and 2500 for levels 1 to 4.
class StorageBuildingTest : public BuildingTest {
 protected:
  // A storage of type 11 whose share the base view counts: the base view
  // lists a building of that id, the storage component shows it.
  StorageBuilding* MakeStorage(int32_t id, int32_t level) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 11;
    record->level = level;
    record->state = Building::kStateIdle;
    BaseView::Instance().CreateBuildingObject(record);
    engine::GameObject* object = engine::GameObject::Create("Storage" + std::to_string(id));
    // The entity is added before Init and OnCreated so that it is in place when the storage starts
    // to use it as its fill display.
    entity_ = object->AddComponent<CombatEntity>();
    auto* storage = object->AddComponent<StorageBuilding>();
    // Both the listed building and this component hold the same record, so id, level and state
    // agree between them. Init has to come before OnCreated, as it gives the component that
    // record.
    storage->Init(record);
    static_cast<Building*>(storage)->OnCreated();
    return storage;
  }
  // The display of the storage made last; a further MakeStorage call replaces it. The game object
  // owns the component, so nothing is freed here.
  CombatEntity* entity_ = nullptr;
};

TEST_F(StorageBuildingTest, TheFillFollowsTheStoredShareAndAnUnchangedAmountLeavesTheDisplay) {
  StorageBuilding* storage = MakeStorage(5, 1);
  EXPECT_EQ(storage->resourceKind(), 1);
  // With one storage of capacity 1000 the whole wallet amount counts for it: 250 gives 0.25 and
  // 600 gives 0.6, while 4000 is held at 1.0. The second 250 expects 0.9, the value forced below,
  // because an unchanged amount skips the display.
  const struct {
    int32_t wallet;
    float fill;
  } steps[] = {{250, 0.25f}, {250, 0.9f}, {600, 0.6f}, {4000, 1.0f}};
  for (const auto& s : steps) {
    // Spoils the display before each refresh. A refresh that writes replaces the 0.9, and one that
    // skips leaves it, so the two can be told apart.
    entity_->SetFillLevel(0.9f);
    SetWallet(s.wallet, 0, 0, 0);
    storage->RefreshFill();
    EXPECT_FLOAT_EQ(entity_->GetFillLevel(), s.fill) << s.wallet;
  }
}

TEST_F(StorageBuildingTest, FinishedWorkAddsTheFirstCapacityOrTheDifferenceToTheLevelBelow) {
  // The level is the one just reached. Level 1 adds its full 1000, level 4 adds 2500 - 1500 =
  // 1000, and level 3 adds 1500 - 0 = 1500, because the row of level 2 has capacity 0.
  const struct {
    int32_t level;
    int32_t added;
  } cases[] = {{1, 1000}, {4, 1000}, {3, 1500}};
  int32_t id = 10;
  for (const auto& c : cases) {
    // FinishWork adds to the shared capacity, so it is set back for each case; otherwise the
    // additions of earlier cases would pile up.
    PlayerData::SetCapacity1(100000);
    StorageBuilding* storage = MakeStorage(++id, c.level);
    storage->FinishWork();
    EXPECT_EQ(PlayerData::GetCapacity1(), 100000 + c.added) << "level " << c.level;
  }
}

// Buildings on a laid-out base, moved alone or as one of a selection.
class BuildingMoveTest : public BuildingTest {
 protected:
  // Restarts the session before the base SetUp, so that the base fixture builds on a fresh one.
  // Grid and layout are filled last, since the resets in BuildingTest::SetUp would come too late
  // after them.
  void SetUp() override {
    ClientSession::Restart();
    BuildingTest::SetUp();
    WallGrid::Instance().SetSize(BaseLayout::GridRows, BaseLayout::GridColumns);
    BaseLayout& layout = BaseLayout::Instance();
    // Makes every cell walkable, so a refused move in these tests comes from the edge of the grid
    // or from the input and not from the ground.
    layout.navGrid->Fill(BaseLayout::NavWalkable);
    // The layout gets the address of the loader's own placement list, not a copy, so entries added
    // or moved through the layout are the ones the loader holds.
    layout.placements = &PlayerDataLoader::Instance().ownPlacements;
  }
  void TearDown() override {
    ClientSession::Restart();
    BuildingTest::TearDown();  // the battle's wall grid with it
  }
  // A 3x3 army camp (type 5) of level 1 placed at (10, 10) under the id.
  static Building* Place(int32_t id, int32_t state, BuildingKind kind = BuildingKind::None) {
    Building* building = Make(id, 5, 1, state);
    // The kind is changed after creation, because the row of type 5 would overwrite a kind passed
    // to Make with 5.
    if (kind != BuildingKind::None) building->record()->kind = kind;
    building->SetCell(10, 10);
    // The loader's next placement id is set to the building's id, so the layout stores the
    // placement under that id and its cells read it back. The cell is set before AddPlacement,
    // which records where the building stands.
    PlayerDataLoader::Instance().nextOwnPlacementId = id;
    BaseLayout::Instance().AddPlacement(building);
    return building;
  }
  // Reads the cell from the layout, not from the building. During a drag the two differ, which
  // lets tests tell a building that was merely dragged from one whose move was committed.
  static GridPoint LayoutCell(const Building& building) {
    return BaseLayout::Instance().GetPosition(building.GetDataId());
  }
};

TEST_F(BuildingMoveTest, TheCellFollowsTheFingerInWholeStepsAndARefusedDropGoesHome) {
  Building* camp = Place(7, Building::kStateIdle);
  camp->BeginMove();
  EXPECT_EQ(camp->GetState(), Building::kStateMoving);
  EXPECT_EQ(camp->homeCell(), (GridPoint{10, 10}));

  // The cell offset counts from the home cell: (10, 10) plus (5, 2) is (15, 12). The object
  // follows the finger in fractions instead: 10 + 5.25 + 1.5 is 16.75, where 1.5 is half the width
  // of three cells and gives the centre.
  camp->DragBy({5, 2}, 5.25f, 2.5f);
  EXPECT_EQ(camp->GetCell(), (GridPoint{15, 12}));
  EXPECT_EQ(camp->transform()->localPosition(), (engine::Vector3{10.0f + 5.25f + 1.5f, 0.0f, 10.0f + 2.5f + 1.5f}));
  EXPECT_EQ(camp->moveOffset(), (GridPoint{5, 2}));
  // 46 + 3 leaves the playable grid: cell and object stay.
  camp->DragBy({36, 2}, 36.5f, 2.5f);
  EXPECT_EQ(camp->GetCell(), (GridPoint{15, 12}));
  EXPECT_EQ(camp->transform()->localPosition().x, 16.75f);
  EXPECT_EQ(camp->moveOffset(), (GridPoint{5, 2}));
  // Adding the home cell 10 to 2147483647 overflows an int32_t and could come out as a small or
  // negative cell. Such an offset must be refused like any other place off the grid.
  camp->DragBy({2147483647, -2147483647}, 3.0e9f, -3.0e9f);
  EXPECT_EQ(camp->GetCell(), (GridPoint{15, 12})) << "a far finger does not wrap onto the grid";
  // A NaN, or a float far beyond the integer range, has no defined conversion to an integer cell,
  // so it must be caught before the conversion. The building stays where the last valid drag put
  // it.
  camp->PlaceAtOffset(std::numeric_limits<float>::quiet_NaN(), 1.0e12f);
  EXPECT_EQ(camp->GetCell(), (GridPoint{15, 12}));
  // The cell offset (9, 9) alone would be a valid place, but the finger's own movement is zero,
  // and that keeps the building where it is.
  camp->DragBy({9, 9}, 0.0f, 0.0f);
  EXPECT_EQ(camp->GetCell(), (GridPoint{15, 12})) << "no finger movement, no move";

  camp->ReturnToHomeCell();
  EXPECT_EQ(camp->GetCell(), (GridPoint{10, 10}));
  EXPECT_EQ(camp->GetState(), Building::kStateIdle);
  EXPECT_EQ(LayoutCell(*camp), (GridPoint{10, 10}));
  // Cell (16, 13) lies inside the 3x3 area from (15, 12) to (17, 14) that the building was dragged
  // over. It is empty because dragging does not write to the layout, and going home sends no
  // command either.
  EXPECT_EQ(BaseLayout::Instance().GetCell(16, 13), 0) << "the refused place stays empty";
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(BuildingMoveRequest::kCommand).empty());
}

TEST_F(BuildingMoveTest, AnAcceptedDropIsWrittenToTheLayoutAndSentOnce) {
  Building* camp = Place(7, Building::kStateIdle);
  camp->BeginMove();
  camp->DragBy({5, 2}, 5.0f, 2.0f);
  camp->EndMoveAndSend();
  EXPECT_EQ(camp->GetState(), Building::kStateIdle);
  EXPECT_EQ(LayoutCell(*camp), (GridPoint{15, 12}));
  // A cell from the middle of the new area carries the building's id, so the whole footprint is
  // written and not just its corner. The old corner is back to 0, the value of a free cell.
  EXPECT_EQ(BaseLayout::Instance().GetCell(16, 13), 7);
  EXPECT_EQ(BaseLayout::Instance().GetCell(10, 10), 0);
  camp->CommitPosition();  // unchanged: nothing more to send
  Exchange();
  ASSERT_EQ(server_->CommandsOf(BuildingMoveRequest::kCommand).size(), 1u);
  EXPECT_EQ(Params(BuildingMoveRequest::kCommand), R"({"building_id":7,"grid_x":15,"grid_y":12})");
}

TEST_F(BuildingMoveTest, MovesEndInTheStateTheBuildingCameFrom) {
  // Work goes on during a move, so a working building gets a moving state of its own from which it
  // can return to work. Kind 12 differs: after a local end it stays in the moving state, although
  // its new cell is already in the layout.
  const struct {
    const char* name;
    int32_t state;
    int32_t kind;
    bool local;
    int32_t moving;
    int32_t after;
  } cases[] = {
      {"idle, local end", Building::kStateIdle, 0, true, Building::kStateMoving, Building::kStateIdle},
      {"working, local end", Building::kStateWorking, 0, true, Building::kStateMovingWhileWorking, Building::kStateWorking},
      {"working, sent", Building::kStateWorking, 0, false, Building::kStateMovingWhileWorking, Building::kStateWorking},
      {"kind 12 idle, local end", Building::kStateIdle, 12, true, Building::kStateMoving, Building::kStateMoving},
  };
  int32_t id = 20;
  for (const auto& c : cases) {
    Building* building = Place(++id, c.state, BuildingKind{c.kind});
    building->BeginMove();
    EXPECT_EQ(building->GetState(), c.moving) << c.name;
    building->DragBy({3, 0}, 3.0f, 0.0f);
    c.local ? building->EndMoveLocal() : building->EndMoveAndSend();
    EXPECT_EQ(building->GetState(), c.after) << c.name;
    EXPECT_EQ(LayoutCell(*building), (GridPoint{13, 10})) << c.name;
    // Each case moves from (10, 10) to (13, 10). Left in the layout, this building would occupy
    // the target cells of the next one.
    BaseLayout::Instance().RemovePlacement(building);
  }
}

TEST_F(BuildingMoveTest, AWorkingBuildingInAGroupMoveKeepsItsWorkWhetherTheMoveEndsOrIsCancelled) {
  const struct {
    int32_t state;
    bool cancel;
    int32_t after;
    GridPoint cell;
  } cases[] = {
      {Building::kStateWorking, false, Building::kStateWorking, {13, 10}},
      {Building::kStateWorking, true, Building::kStateWorking, {10, 10}},
      {Building::kStateIdle, false, Building::kStateIdle, {13, 10}},
      {Building::kStateIdle, true, Building::kStateIdle, {10, 10}},
  };
  int32_t id = 30;
  for (const auto& c : cases) {
    // An earlier round moves the clock past the end of the work. Make stamps the timer with
    // kStartMs, so without this the next working building would start out already finished.
    engine::WallClock::SetFixedUtcMillis(kStartMs);
    Building* building = Place(++id, c.state);
    building->BeginGroupMove();
    EXPECT_EQ(building->homeCell(), (GridPoint{10, 10}));
    // The offset 3.6 lands on cell 13, not 14: fractions are cut to whole steps and not rounded.
    building->PlaceAtOffset(3.6f, 0.2f);
    EXPECT_EQ(building->GetCell(), (GridPoint{13, 10}));
    c.cancel ? building->CancelGroupMove() : building->EndGroupMove();
    EXPECT_EQ(building->GetState(), c.after) << c.state << " cancel " << c.cancel;
    EXPECT_EQ(building->GetCell(), c.cell) << c.state << " cancel " << c.cancel;
    // The remaining checks are about work that survives the move. Timer start and work list must
    // be unchanged, so a group move neither pauses nor restarts the work, and it completes one
    // millisecond after its 3600 s.
    if (c.state != Building::kStateWorking) continue;
    EXPECT_EQ(building->GetTimerStart(), kStartMs);
    EXPECT_TRUE(PlayerProfile::Instance().IsInWorkList(*building));
    engine::WallClock::SetFixedUtcMillis(kStartMs + 3'600'001);
    building->Update();
    EXPECT_EQ(building->GetLevel(), 2) << "the work completes as before the move";
  }
  Exchange();
  // One command for each of the two working cases, the ended move and the cancelled one; the idle
  // cases add none.
  EXPECT_EQ(server_->CommandsOf(BuildingWorkDoneRequest::kCommand).size(), 2u);
}

// Label prefabs for every kind, with the name label's parts, and scaffolds
// of every width from 1 to 7 (only 2 to 6 may be used).
class BuildingLabelTest : public BuildingTest {
 protected:
  // Registers factories that build the label and scaffold objects in code, so no asset files are
  // needed. The child names come from Building's own constants, because it finds the parts by
  // name.
  void SetUp() override {
    BuildingTest::SetUp();
    // Covers label kinds 14 to 35. Kind 13 stays without a prefab, which a later test uses for the
    // case where no label can be made.
    for (int32_t kind = 14; kind <= 35; ++kind) {
      // The factory runs later, when a label is asked for, so it must hold its own copy of the
      // loop variable; a reference would be dangling by then.
      engine::Prefabs::Register(std::string(WorldLabelManager::kLabelPrefabPrefix) + std::to_string(kind),
                                [kind](engine::Transform* parent) {
                                  engine::GameObject* root = engine::GameObject::Create("Label" + std::to_string(kind), parent);
                                  for (std::string_view part : {Building::kNameTextChild, Building::kLevelTextChild}) {
                                    engine::GameObject::Create(std::string(part), root->transform())->AddComponent<Label2D>();
                                  }
                                  engine::GameObject::Create(std::string(Building::kLevelBadgeChild), root->transform());
                                  // Only the timer label has the nested part with the time text
                                  // and the free finish button. The two sit side by side so that
                                  // one can be shown in place of the other.
                                  if (kind == Building::kTimerLabelKind) {
                                    engine::GameObject* part = engine::GameObject::Create(std::string(Building::kTimerPartChild), root->transform());
                                    engine::GameObject::Create(std::string(Building::kTimeTextChild), part->transform())->AddComponent<Label2D>();
                                    engine::GameObject::Create(std::string(Building::kFreeFinishChild), part->transform())->AddComponent<Button2D>();
                                  }
                                  return root;
                                });
    }
    for (int32_t width = 1; width <= 7; ++width) {
      engine::Prefabs::Register(std::string(EffectPrefabs::kScaffoldPrefix) + std::to_string(width),
                                [](engine::Transform* parent) {
                                  engine::GameObject* root = engine::GameObject::Create("Scaffold", parent);
                                  engine::GameObject* part = engine::GameObject::Create("Part", root->transform());
                                  // The animation sits on a child while the group player on the
                                  // root lists that child, so a clip started on the scaffold has
                                  // to pass through the group. Each clip lasts one second.
                                  auto* animation = part->AddComponent<engine::Animation>();
                                  for (std::string_view clip : {Building::kScaffoldOpenClip, Building::kScaffoldLoopClip,
                                                                Building::kScaffoldCloseClip}) {
                                    animation->AddClip(std::string(clip), 1.0f);
                                  }
                                  root->AddComponent<AnimationGroupPlayer>()->objects.emplace_back(part);
                                  return root;
                                });
    }
  }
  void TearDown() override {
    ClientSession::Restart();
    BuildingTest::TearDown();
  }
  // The number of labels now in the world. Tests use it to find labels left behind after a
  // replacement or a removal.
  static size_t LabelCount() { return SceneRefs::worldLabels->labelCount(); }
};

TEST_F(BuildingLabelTest, TheStatusTickActsOnceInFiftyOneCallsFromTheStaggerSlot) {
  // An unbuilt clan building (type 8) asks for indicator 29 whenever the tick acts.
  const struct {
    int32_t slot;
    int32_t firstCall;
  } cases[] = {{7, 44}, {1, 50}, {10, 41}, {0, 51}};
  for (const auto& c : cases) {
    BaseView::Instance().Reset();
    Building::ResetStaggerSlots();
    Building* building = nullptr;
    // Slot n is that of the n-th building (0 of the 11th).
    const int32_t count = c.slot == 0 ? 11 : c.slot;
    for (int32_t id = 1; id <= count; ++id) {
      building = Make(100 * c.slot + id, 8, 0, Building::kStateIdle, BuildingKind::Clan);
    }
    ASSERT_EQ(building->indicatorCounter(), c.slot);
    std::vector<int32_t> acting;
    for (int32_t call = 1; call <= c.firstCall + 51; ++call) {
      // Takes the indicator away before each call, so one that is present afterwards was made by
      // that very call.
      building->RemoveIndicator();
      building->RefreshIndicators();
      // Collects the calls that acted. The loop runs for one full period past the first hit, so
      // the list shows both the offset of the slot and the distance to the next one.
      if (building->indicatorKind() == Building::kClanUnbuiltIndicator) acting.push_back(call);
    }
    EXPECT_EQ(acting, (std::vector<int32_t>{c.firstCall, c.firstCall + 51})) << "slot " << c.slot;
  }
}

TEST_F(BuildingLabelTest, TheStatusTickPicksTheIndicatorOfTheTypeAndTheTimerDuringWork) {
  struct Case {
    const char* name;
    int32_t type;
    int32_t level;
    std::function<void()> arrange;
    int32_t indicator;
  };
  // The cases go by type, although each building is made with kind MainBuilding. The garrison
  // cases use 51 as their key because the building made below has that id; without an entry, type
  // 18 shows nothing.
  const Case cases[] = {
      {"army full", 4, 1, [] { UnitStatsModel::Instance().SetArmySize(20), UnitStatsModel::Instance().SetArmyCapacity(20); }, 24},
      {"army not full", 4, 1, [] { UnitStatsModel::Instance().SetArmySize(19), UnitStatsModel::Instance().SetArmyCapacity(20); }, 0},
      {"lane 2 idle", 6, 1, [] {}, 34},
      {"lane 2 busy", 6, 1, [] { UnitLevelIndex::Instance().SetLanes(TroopType{}, 0, TroopType{7}, 1, TroopType{}, 0); }, 0},
      {"clan building unbuilt", 8, 0, [] {}, 29},
      {"not in a clan", 8, 1, [] { ClanModel::Instance().inClan = false; }, 30},
      {"no garrison entry", 18, 1, [] {}, 0},
      {"empty garrison", 18, 1, [] { CurrentEntryManager::Instance().ownEntries.insert_or_assign(51, GarrisonEntry{.buildingId = 51, .usedSpace = 0, .capacity = 10, .composition = {}}); }, 33},
      {"full garrison", 18, 1, [] { CurrentEntryManager::Instance().ownEntries.insert_or_assign(51, GarrisonEntry{.buildingId = 51, .usedSpace = 10, .capacity = 10, .composition = {}}); }, 32},
      {"part-filled garrison", 18, 1, [] { CurrentEntryManager::Instance().ownEntries.insert_or_assign(51, GarrisonEntry{.buildingId = 51, .usedSpace = 4, .capacity = 10, .composition = {}}); }, 0},
  };
  for (const Case& c : cases) {
    BaseView::Instance().Reset();
    // The lanes too: a reset for the same account keeps them.
    UnitLevelIndex::Instance().InitLevels();
    CurrentEntryManager::Instance().Reset();
    // Runs after the resets, which would wipe what it sets up, and before the building is made and
    // ticked.
    c.arrange();
    Building* building = Make(51, c.type, c.level, Building::kStateIdle, BuildingKind::MainBuilding);
    // A whole period of calls includes the one that acts, whatever stagger slot this building
    // received.
    for (int32_t call = 0; call < Building::kIndicatorPeriod; ++call) building->RefreshIndicators();
    EXPECT_EQ(building->indicatorKind(), c.indicator) << c.name;
    EXPECT_EQ(building->timerLabel(), nullptr) << c.name;
    building->StartWork();
    for (int32_t call = 0; call < Building::kIndicatorPeriod; ++call) building->RefreshIndicators();
    EXPECT_EQ(building->indicatorKind(), 0) << c.name << ": work shows the timer instead";
    EXPECT_NE(building->timerLabel(), nullptr) << c.name;
    // Removal has to take the timer label down as well; the labels live in the world label manager
    // and are counted there, so a leftover would show up in the next line.
    building->OnRemoved();
    EXPECT_EQ(LabelCount(), 0u) << c.name;
    engine::Object::Destroy(building->gameObject());
  }
}

TEST_F(BuildingLabelTest, TheFreeFinishButtonShowsWhileTheOfferCoversTheRestAndFinishesOnce) {
  // The offer has to be active, and its limit has to reach the remaining time: 300 of 300 is free,
  // 301 is not, and an inactive offer does nothing even with 10 s left.
  const struct {
    int32_t active;
    int32_t limit;
    int32_t remaining;
    bool free;
  } cases[] = {{1, 300, 300, true}, {1, 300, 301, false}, {0, 300, 10, false}};
  int32_t id = 60;
  for (const auto& c : cases) {
    PlayerData::GetInfo().freeFinishActive = c.active;
    PlayerData::GetInfo().freeFinishLimit = c.limit;
    Building* camp = Make(++id, 5, 1, Building::kStateWorking);
    camp->SetRemainingWorkSeconds(c.remaining);
    camp->ShowTimerLabel(true);
    // Shows the label again while it is up. A second showing must not register a second click
    // handler, which would send the request twice.
    camp->ShowTimerLabel(true);
    engine::Transform* part = camp->timerLabel()->transform()->Find(std::string(Building::kTimerPartChild));
    engine::GameObject* button = part->Find(std::string(Building::kFreeFinishChild))->gameObject();
    EXPECT_EQ(button->activeSelf(), c.free) << c.remaining;
    // Button and time text take turns: exactly one of them is visible.
    EXPECT_EQ(part->Find(std::string(Building::kTimeTextChild))->gameObject()->activeSelf(), !c.free) << c.remaining;
    if (!c.free) continue;
    // Shown twice, pressed once: one request and one level.
    button->GetComponent<Button2D>()->DispatchEvent(UiEvent(UiEventKind::Click, button));
    EXPECT_EQ(camp->GetLevel(), 2);
    EXPECT_EQ(camp->GetState(), Building::kStateIdle);
    EXPECT_EQ(camp->timerLabel(), nullptr);
    Exchange();
    EXPECT_EQ(server_->CommandsOf(BuildingActionRequest::kCommand).size(), 1u);
  }
  // The player info is shared, so the offer is switched off again for the tests that follow.
  PlayerData::GetInfo().freeFinishActive = 0;
}

TEST_F(BuildingLabelTest, BusyVisualsRunWhileAnIdleBuildingsTimerRunsAndSpeedUpItsModel) {
  engine::Prefabs::Register(std::string(EffectPrefabs::kBusyEffect), [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Busy", parent);
    root->AddComponent<engine::ParticleSystem>();
    return root;
  });
  Building* mill = Make(70, 900, 1, Building::kStateIdle, BuildingKind::Resource);
  AddEntity(*mill);
  auto* animation = mill->gameObject()->AddComponent<engine::Animation>();
  // Two clips, because the busy state treats them differently: the speed applies to both, while
  // looping is for the one with the looped state name.
  engine::AnimationState* work = animation->AddClip(std::string(Building::kLoopedStateName), 1.0f);
  engine::AnimationState* other = animation->AddClip("other", 1.0f);
  const int64_t now = kStartMs / 1000;
  // The first busy step is repeated to show that the speed is set to 2 and not doubled to 4. Then
  // the timer goes and comes back, and in the last step it runs on while the building works, which
  // does not count as busy.
  const struct {
    int32_t state;
    int64_t timerEnd;  // 0: no timer
    bool busy;
  } steps[] = {{Building::kStateIdle, now + 60, true},
               {Building::kStateIdle, now + 60, true},
               {Building::kStateIdle, 0, false},
               {Building::kStateIdle, now + 60, true},
               {Building::kStateWorking, now + 60, false}};
  for (const auto& s : steps) {
    TimerRegistry::Instance().Clear();
    if (s.timerEnd != 0) TimerRegistry::Instance().Add(BuildingTimer(70, static_cast<int32_t>(now), 60));
    // Writes the state directly, so no start of work with its scaffold or sounds gets mixed into
    // the busy visuals.
    mill->record()->state = s.state;
    mill->UpdateBusyVisuals();
    EXPECT_EQ(mill->busyShown(), s.busy);
    const float speed = s.busy ? 2.0f : 1.0f;
    EXPECT_EQ(work->speed(), speed);
    EXPECT_EQ(other->speed(), speed);
    EXPECT_EQ(work->wrapMode(), s.busy ? engine::WrapMode::Loop : engine::WrapMode::Default);
    // The effect object stays attached after the busy state ends and only its particles stop, so
    // it can still be read in the steps that are not busy.
    EXPECT_EQ(mill->busyEffect()->GetComponent<engine::ParticleSystem>()->isPlaying(), s.busy);
  }
  TimerRegistry::Instance().Clear();
}

TEST_F(BuildingLabelTest, TheUpgradeMarkerShowsForAnUpgradableBuildingOfTheAskedKindsWithoutANameLabel) {
  engine::Prefabs::Register(std::string(EffectPrefabs::kUpgradeMarker),
                            [](engine::Transform* parent) { return engine::GameObject::Create("Marker", parent); });
  const struct {
    const char* name;
    int32_t kind;  // 0: the type row's
    int32_t state;
    bool paidLineOnly;
    bool nameLabel;
    bool shown;
  } cases[] = {
      {"upgradable camp", 0, Building::kStateIdle, false, false, true},
      {"under work", 0, Building::kStateWorking, false, false, false},
      {"selected", 0, Building::kStateIdle, false, true, false},
      {"camp when only kind 11 is asked", 0, Building::kStateIdle, true, false, false},
      {"kind 11 when asked", 11, Building::kStateIdle, true, false, true},
      {"kind 11 when not asked", 11, Building::kStateIdle, false, false, false},
      {"a wall", 8, Building::kStateIdle, false, false, false},
  };
  int32_t id = 80;
  for (const auto& c : cases) {
    Building* camp = Make(++id, 5, 1, c.state);
    // The row of type 5 makes the building a camp, so another kind can be set only after creation.
    // The level table stays that of type 5, and level 1 of 3 leaves room to upgrade.
    if (c.kind != 0) camp->record()->kind = static_cast<BuildingKind>(c.kind);
    camp->UpdateUpgradeMarker(true, c.paidLineOnly);
    if (camp->upgradeMarker() != nullptr) {
      EXPECT_EQ(camp->upgradeMarker()->transform()->localPosition(), (engine::Vector3{-1.4f, 0.7f, -1.4f}));
    }
    if (c.nameLabel) {
      camp->ShowNameLabel(true);
      // The marker was already shown by the first call, so this one must hide it now that the name
      // label is up.
      camp->UpdateUpgradeMarker(true, c.paidLineOnly);
    }
    engine::GameObject* marker = camp->upgradeMarker();
    // Hidden may mean either that no marker was ever made or that it exists but is inactive; both
    // count as not shown.
    EXPECT_EQ(marker != nullptr && marker->activeSelf(), c.shown) << c.name;
    camp->UpdateUpgradeMarker(false, c.paidLineOnly);
    EXPECT_FALSE(marker != nullptr && marker->activeSelf()) << c.name << ": switched off";
  }
}

TEST_F(BuildingLabelTest, OneIndicatorAtATimeAndNoneBesideTheNameLabel) {
  Building* building = Make(3, 900, 1, Building::kStateIdle, BuildingKind::ArmyCamp);
  building->SetIndicator(true, Building::kLaneIdleIndicator);
  // Hiding names a kind, and it acts only when that kind is the one on display. A caller that
  // withdraws its own indicator can't take away another's.
  building->SetIndicator(false, Building::kArmyFullIndicator);
  EXPECT_EQ(building->indicatorKind(), Building::kLaneIdleIndicator) << "hiding another kind keeps the shown one";
  building->SetIndicator(true, Building::kArmyFullIndicator);
  EXPECT_EQ(building->indicatorKind(), Building::kArmyFullIndicator);
  EXPECT_EQ(LabelCount(), 1u) << "the earlier indicator is replaced";
  building->ShowNameLabel(true);
  EXPECT_EQ(building->indicatorKind(), 0) << "the name label takes the indicator's place";
  // While the name label is up, a new indicator is refused and not stored for later, which is why
  // hiding the name label leaves no label at all.
  building->SetIndicator(true, Building::kRequestIndicator);
  EXPECT_EQ(building->indicatorLabel(), nullptr);
  EXPECT_EQ(LabelCount(), 1u);
  building->ShowNameLabel(false);
  EXPECT_EQ(LabelCount(), 0u);

  // Above main level 4 indicators 22 and 26 no longer appear; one shown earlier stays until hidden.
  building->SetIndicator(true, Building::kEarlyIndicatorA);
  // Raises the main level to 5 while indicator A is on display. The limit is tested when an
  // indicator is to be shown: B is refused and leaves A in place, and A can't come back once it
  // has been hidden.
  PlayerProfile::Instance().SetValue(1, 5);
  building->SetIndicator(true, Building::kEarlyIndicatorB);
  EXPECT_EQ(building->indicatorKind(), Building::kEarlyIndicatorA);
  building->SetIndicator(false, Building::kEarlyIndicatorA);
  building->SetIndicator(true, Building::kEarlyIndicatorA);
  EXPECT_EQ(building->indicatorKind(), 0);
}

TEST_F(BuildingLabelTest, TheNameLabelShowsALevelOnlyForBuiltBuildingsOfLevelledKinds) {
  // Level 2 of kind 5 shows the badge. Level 0 does not, as nothing is built yet, and kinds 12 and
  // 15 don't at any of the levels tried here.
  const struct {
    int32_t level;
    int32_t kind;
    bool badge;
  } cases[] = {{2, 5, true}, {0, 5, false}, {3, 12, false}, {1, 15, false}};
  int32_t id = 10;
  for (const auto& c : cases) {
    Building* building = Make(++id, 900, c.level, Building::kStateIdle, BuildingKind{c.kind});
    building->ShowNameLabel(true);
    engine::GameObject* label = building->nameLabel();
    ASSERT_NE(label, nullptr);
    engine::Transform* badge = label->transform()->Find(std::string(Building::kLevelBadgeChild));
    EXPECT_EQ(badge->gameObject()->activeSelf(), c.badge) << "level " << c.level << " kind " << c.kind;
    // Ties two constants of different classes together: the kind the label manager lets through on
    // a visited base must be the kind used for name labels, or names would vanish there.
    EXPECT_EQ(WorldLabelManager::kVisitAllowedKind, Building::kNameLabelKind);
    building->ShowNameLabel(false);
    EXPECT_EQ(building->nameLabel(), nullptr);
  }
}

TEST_F(BuildingLabelTest, LabelsAppearOnlyWhereTheirBaseAllowsThem) {
  // On the own base kind 20 is allowed, on a visited one it is not, while 19 and 35 are. Away from
  // a base only 35 of the kinds tried remains. Kind 13 fails even on the own base, because no
  // prefab is registered for it.
  const struct {
    bool baseView;
    bool visitView;
    int32_t kind;
    bool made;
  } cases[] = {{true, false, 20, true}, {true, true, 20, false}, {true, true, 19, true}, {true, true, 35, true},
               {false, false, 19, false}, {false, false, 35, true}, {true, false, 13, false}};
  for (const auto& c : cases) {
    SceneFlags::baseView = c.baseView;
    SceneFlags::visitView = c.visitView;
    engine::GameObject* label = SceneRefs::worldLabels->CreateLabel(c.kind, nullptr);
    EXPECT_EQ(label != nullptr, c.made) << c.baseView << c.visitView << " kind " << c.kind;
    // Also called with null in the cases that made no label. Freeing each label here keeps the
    // rounds apart.
    SceneRefs::worldLabels->DestroyLabel(label);
  }
  SceneFlags::baseView = true;
  SceneFlags::visitView = false;
}

TEST_F(BuildingLabelTest, WorkStartsAndEndsWithAScaffoldOnlyForWidthsTwoToSix) {
  const struct {
    int32_t width;
    bool scaffold;
  } cases[] = {{1, false}, {2, true}, {6, true}, {7, false}};
  int32_t id = 20;
  for (const auto& c : cases) {
    Building* building = Make(++id, 900, 1, Building::kStateIdle, BuildingKind::ArmyCamp, c.width);
    building->StartWork();
    engine::GameObject* scaffold = building->scaffold();
    ASSERT_EQ(scaffold != nullptr, c.scaffold) << "width " << c.width;
    if (!c.scaffold) continue;
    EXPECT_EQ(scaffold->transform()->parent(), building->transform());
    // The part is looked up while the building still refers to its scaffold. FinishWork clears
    // that reference at once, although the object lives on to play its closing clip.
    auto* part = scaffold->transform()->Find("Part")->gameObject()->GetComponent<engine::Animation>();
    EXPECT_TRUE(part->IsPlaying(std::string(Building::kScaffoldOpenClip)));
    building->FinishWork();
    EXPECT_EQ(building->scaffold(), nullptr);
    EXPECT_TRUE(part->IsPlaying(std::string(Building::kScaffoldCloseClip)));
    // A Ref turns false when its object is destroyed, so the lifetime can be checked without
    // touching freed memory, which a raw pointer would not allow.
    engine::Ref<engine::GameObject> closing = scaffold;
    // The scaffold must still exist after 2.5 s and be gone after 3.5 s, so its removal may fall
    // anywhere between the two.
    Advance(2.5f);
    EXPECT_TRUE(closing) << "the closing clip plays out first";
    Advance(1.0f);
    EXPECT_FALSE(closing);
  }
}

TEST_F(BuildingLabelTest, ABoostRunsAnIdleBuildingAtDoubleSpeedWithTheEffectOfItsKind) {
  engine::Prefabs::Register(std::string(EffectPrefabs::kBoostEffect0),
                            [](engine::Transform* parent) { return engine::GameObject::Create("Boost0", parent); });
  engine::Prefabs::Register(std::string(EffectPrefabs::kBoostEffect1),
                            [](engine::Transform* parent) { return engine::GameObject::Create("Boost1", parent); });
  // Kind 18 uses effect 1 and kind 17 effect 0. Kind 5 has no effect but still runs at double
  // speed. During work the boost shows neither effect nor speed, even though it is listed.
  const struct {
    int32_t kind;
    int32_t state;
    const char* effect;
    float speed;
  } cases[] = {{18, Building::kStateIdle, "Boost1", 2.0f},
               {17, Building::kStateIdle, "Boost0", 2.0f},
               {5, Building::kStateIdle, nullptr, 2.0f},
               {18, Building::kStateWorking, nullptr, 1.0f}};
  int32_t id = 30;
  for (const auto& c : cases) {
    Building* building = Make(++id, 900, 1, c.state, BuildingKind{c.kind});
    // The boost is listed under the building's id with an end time in seconds, 600 s after the
    // fixed clock, so it is running when the visuals are updated.
    TimedBoostList::Instance().Add({building->GetDataId(), kStartMs / 1000 + 600});
    building->UpdateBoostVisuals();
    engine::GameObject* effect = building->boostEffect();
    // An effect that isn't there is compared as an empty string, because building a std::string
    // from a null pointer is undefined.
    EXPECT_EQ(effect ? effect->name() : std::string(), c.effect ? std::string(c.effect) : std::string()) << c.kind;
    EXPECT_EQ(building->animationSpeed(), c.speed) << c.kind;
    // With the list emptied, the next update has to remove the effect and bring the speed back to
    // 1, so a boost that ends leaves nothing behind.
    TimedBoostList::Instance().Reset();
    building->UpdateBoostVisuals();
    EXPECT_EQ(building->boostEffect(), nullptr);
    EXPECT_EQ(building->animationSpeed(), 1.0f);
  }
}

// ---- battle statistics ----

class BuildingStatsTest : public BuildingTest {
 protected:
  // Game mode and board bonuses live in shared instances and would change the statistics computed
  // by later tests, so they are cleared before the rest is taken down.
  void TearDown() override {
    GameFlowController::Instance().SetModeForTesting(GameMode::None);
    PlayerStateModel::Instance().battleHealthBonus = 0;
    PlayerStateModel::Instance().battleDamageBonus = 0;
    BuildingTest::TearDown();
  }
  // Makes an entity on an object of its own without a building. That is enough for
  // ApplyLevelStatsToEntity, which is static and gets kind, row and level as arguments.
  template <class T>
  static T* Entity() {
    return engine::GameObject::Create("entity")->AddComponent<T>();
  }
  // The table holds just this one group. A second call replaces the percentage, which the refresh
  // test relies on when it goes from 20 back to 0.
  static void SetGroup(int32_t group, int32_t percent) {
    InventoryCounts::Table table;
    table.insert_or_assign(group, percent);
    InventoryCounts::Instance().SetOwnTable(table);
  }
  // An armed row: range 7, damage 100, area 0.5, kind multiplier 2; target
  // layers 1, damage kind 3 and the hit mode; evasion 0.8, value 4, ratings
  // 60 and 5, minimum range 1.5; the cone's angle 30 and values 6 and 9.
  static std::shared_ptr<CombatLevelRow> ArmedRow(int32_t hitMode) {
    auto row = std::make_shared<CombatLevelRow>();
    row->level = 1;
    row->hitPoints = 600;
    row->floats8to11 = {7.0f, 100.0f, 0.5f, 2.0f};
    // The third integer is the hit mode. It decides whether the structure also gets a cone record,
    // filled from the angle and the two values in the last group of floats.
    row->ints12to14 = {1, 3, hitMode};
    row->floats15to20 = {0.8f, 4.0f, 60.0f, 5.0f, 1.5f, 0.0f};
    row->floats21to24 = {30.0f, 6.0f, 9.0f, 0.0f};
    return row;
  }
};

// Health for every kind, the entity's level 1 for an unbuilt building; the
// board battle's health bonus only in game mode 8.
TEST_F(BuildingStatsTest, HealthAndLevelWithTheBoardBonusOnlyInABoardBattle) {
  // The board bonus counts in ten-thousandths: 2500 is a quarter, so 100 health becomes 125. It is
  // set for all cases, so the ones in other modes show that it is ignored there.
  PlayerStateModel::Instance().battleHealthBonus = 2500;
  BuildingLevelRow row;
  row.hitPoints = 100;
  struct Case {
    GameMode mode;
    int32_t level;
    double health;
    int32_t entityLevel;
  };
  for (const Case c : {Case{GameMode::Attack, 0, 100, 1}, Case{GameMode::Attack, 3, 100, 3},
                       Case{GameMode::Board, 2, 125, 2}, Case{GameMode::None, 1, 100, 1}}) {
    GameFlowController::Instance().SetModeForTesting(c.mode);
    auto* entity = Entity<CombatEntity>();
    Building::ApplyLevelStatsToEntity(BuildingKind::ArmyCamp, &row, entity, c.level);
    EXPECT_EQ(entity->GetMaxHealth(), Fixed::FromFloat(static_cast<float>(c.health))) << Code(c.mode);
    EXPECT_EQ(entity->GetLevel(), c.entityLevel) << c.level;
  }
}

// A building at level 0 takes the level-1 row.
TEST_F(BuildingStatsTest, ABuildingAtLevelZeroTakesTheFirstLevelsRow) {
  // Level 0 has no row of its own in levels_5. The building falls back to the row of level 1, and
  // the entity is told level 1, so an unbuilt building still has usable values.
  Building* building = Make(30, 5, 0, Building::kStateIdle);
  auto* entity = building->gameObject()->AddComponent<CombatEntity>();
  building->ApplyLevelStats();
  EXPECT_EQ(entity->GetLevel(), 1);
  ASSERT_NE(building->GetCurrentLevelRow(), nullptr);
  EXPECT_EQ(building->GetCurrentLevelRow()->level, 1);
}

// The armed values go where the battle reads them; damage takes the armed
// group's bonus (20 %: 100 to 120) unless the structure keeps its table
// damage, and the board's damage bonus only in mode 8.
TEST_F(BuildingStatsTest, ArmedStatisticsTakeTheirBonusesByClassAndMode) {
  SetGroup(Building::kArmedDamageGroup, 20);
  PlayerStateModel::Instance().battleDamageBonus = 5000;
  struct Case {
    const char* name;
    bool fixedDamage;
    GameMode mode;
    double damage;
  };
  // The two bonuses multiply: 100 * 1.2 is 120, and the board's 5000, one half, makes it 180. A
  // fixed damage structure skips the first factor but not the second: 100 stays 100, or becomes
  // 150 on the board.
  const Case cases[] = {
      {"armed", false, GameMode::Attack, 120},
      {"fixed damage", true, GameMode::Attack, 100},
      {"armed in a board battle", false, GameMode::Board, 180},
      {"fixed damage in a board battle", true, GameMode::Board, 150},
  };
  for (const Case& c : cases) {
    GameFlowController::Instance().SetModeForTesting(c.mode);
    ArmedStructure* armed = c.fixedDamage ? Entity<FixedDamageStructure>() : Entity<ArmedStructure>();
    // The row is a temporary that lives until the end of this statement, so the entity has to copy
    // the values it needs and must not keep the pointer.
    Building::ApplyLevelStatsToEntity(BuildingKind::Defence, ArmedRow(0).get(), armed, 1);
    EXPECT_EQ(armed->attackDamage, Fixed::FromFloat(static_cast<float>(c.damage))) << c.name;
  }
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
  auto* armed = Entity<ArmedStructure>();
  // Kind ItemSlots takes the armed values just as Defence does. The class of the entity and the
  // row supply them.
  Building::ApplyLevelStatsToEntity(BuildingKind::ItemSlots, ArmedRow(ArmedStructure::kHitModeCone).get(), armed, 2);
  EXPECT_EQ(armed->GetMaxHealth(), Fixed::FromFloat(600.0f));
  EXPECT_EQ(armed->range, Fixed::FromFloat(7.0f));
  EXPECT_EQ(armed->areaRadius, Fixed::FromFloat(0.5f));
  EXPECT_EQ(armed->bonusFactor, Fixed::FromFloat(2.0f));
  EXPECT_EQ(armed->targetLayers, 1);
  EXPECT_EQ(armed->damageKind, 3);
  EXPECT_EQ(armed->hitMode, ArmedStructure::kHitModeCone);
  EXPECT_EQ(armed->GetEvasion(), Fixed::FromFloat(0.8f));
  EXPECT_EQ(armed->valueC, Fixed::FromFloat(4.0f));
  EXPECT_EQ(armed->minimumRange, Fixed::FromFloat(1.5f));
  ASSERT_NE(armed->GetConeRecord(), nullptr);
  EXPECT_FLOAT_EQ(armed->GetConeRecord()->angle, 30.0f);
  EXPECT_EQ(armed->GetConeRecord()->value1, Fixed::FromFloat(6.0f));
  EXPECT_EQ(armed->GetConeRecord()->value2, Fixed::FromFloat(9.0f));

  auto* lingering = Entity<ArmedStructure>();
  Building::ApplyLevelStatsToEntity(BuildingKind::Defence, ArmedRow(ArmedStructure::kHitModeLingeringCone).get(),
                                    lingering, 1);
  ASSERT_NE(lingering->GetLingeringConeRecord(), nullptr);
  // The group bonus of 20 percent is still set here, so 100 instead of 120 shows that the
  // lingering record takes the row's damage before any bonus.
  EXPECT_EQ(lingering->GetLingeringConeRecord()->amount, Fixed::FromFloat(100.0f)) << "the damage before the bonus";
  EXPECT_EQ(lingering->GetLingeringConeRecord()->timing1, Fixed::FromFloat(6.0f));
  EXPECT_FLOAT_EQ(lingering->GetLingeringConeRecord()->angle, 30.0f);
}

// A trap building's row: range, area, damage raised by its group (and in a
// board battle by the board's bonus), four integers and the field time.
TEST_F(BuildingStatsTest, TrapStatisticsComeFromTheTrapRow) {
  SetGroup(Building::kPaidLineDamageGroup, 20);
  PlayerStateModel::Instance().battleDamageBonus = 5000;
  MultiValueLevelRow row;
  row.hitPoints = 50;
  row.floats = {2.5f, 1.5f, 100.0f};
  // The first four integers become target layers, hit mode, damage kind and trigger filter, in
  // that order. The 99 in fifth place matches none of the expected values, so a shift by one would
  // be noticed.
  row.ints = {2, 4, 1, 3, 99};
  row.column16 = 6.0f;
  // The same row is applied in both modes: 100 * 1.2 gives 120 in an attack, and the board's half
  // on top gives 180. The other values must not depend on the mode.
  for (const GameMode mode : {GameMode::Attack, GameMode::Board}) {
    GameFlowController::Instance().SetModeForTesting(mode);
    auto* trap = Entity<HiddenTrap>();
    Building::ApplyLevelStatsToEntity(BuildingKind::PaidLine, &row, trap, 1);
    EXPECT_EQ(trap->GetRange(), Fixed::FromFloat(2.5f));
    EXPECT_EQ(trap->GetAreaRadius(), Fixed::FromFloat(1.5f));
    EXPECT_EQ(trap->damage, Fixed::FromFloat(mode == GameMode::Board ? 180.0f : 120.0f)) << Code(mode);
    EXPECT_EQ(trap->targetLayers, 2);
    EXPECT_EQ(trap->hitMode, 4);
    EXPECT_EQ(trap->damageKind, 1);
    EXPECT_EQ(trap->triggerFilter, 3);
    EXPECT_EQ(trap->effectTime, Fixed::FromFloat(6.0f));
  }
}

// Producer kinds: resources and storages get the first flag at any level;
// clan, commander post and squad drop get the second flag and their value
// only from level 1 (the post's raised by the production group, the squad
// drop's by group 15).
TEST_F(BuildingStatsTest, ProducerKindsSetTheirFlagsAndValuesFromLevelOne) {
  InventoryCounts::Table table;
  table.insert_or_assign(Building::kProductionGroup, 50);
  table.insert_or_assign(Building::kSquadDropGroup, 25);
  InventoryCounts::Instance().SetOwnTable(table);
  // One row serves two kinds: the clan building reads int25 and the squad drop int22. The values
  // differ, so taking the wrong column would show.
  CombatLevelRow combat;
  combat.int22 = 8;
  combat.int25 = 12;
  ProductionLevelRow production;
  production.productionValue = 10;
  BuildingLevelRow plain;
  struct Case {
    BuildingKind kind;
    const BuildingLevelRow* row;
    int32_t level;
    bool wall, second;
    float range;
    int32_t state;
  };
  // From level 1 the clan building takes its 12 unchanged, the commander post gets 10 * 1.5 = 15
  // and the squad drop 8 * 1.25 = 10. At level 0 they keep the range of 6 that the structure
  // starts with. Clan and squad drop also change to state 1, the post does not.
  const Case cases[] = {
      {BuildingKind::Resource, &plain, 0, true, false, 6.0f, 0},
      {BuildingKind::Storage, &plain, 2, true, false, 6.0f, 0},
      {BuildingKind::Clan, &combat, 0, false, false, 6.0f, 0},
      {BuildingKind::Clan, &combat, 1, false, true, 12.0f, 1},
      {BuildingKind::CommanderPost, &production, 0, false, false, 6.0f, 0},
      {BuildingKind::CommanderPost, &production, 3, false, true, 15.0f, 0},
      {BuildingKind::SquadDrop, &combat, 0, false, false, 6.0f, 0},
      {BuildingKind::SquadDrop, &combat, 1, false, true, 10.0f, 1},
  };
  for (const Case& c : cases) {
    auto* producer = Entity<MapStructure>();
    producer->Step();  // started: state 0
    Building::ApplyLevelStatsToEntity(c.kind, c.row, producer, c.level);
    EXPECT_EQ(producer->IsWall(), c.wall) << Code(c.kind) << " " << c.level;
    EXPECT_EQ(producer->HasSecondFlag(), c.second) << Code(c.kind) << " " << c.level;
    EXPECT_FLOAT_EQ(producer->range, c.range) << Code(c.kind) << " " << c.level;
    EXPECT_EQ(producer->GetState(), c.state) << Code(c.kind) << " " << c.level;
  }
}

// Producer types 60 and 61 carry both flags; the commander post's value
// follows the production group when refreshed.
TEST_F(BuildingStatsTest, DoubleFlagTypesAndTheRefreshedCommanderPostValue) {
  Building* refinery = Make(31, 60, 1, Building::kStateIdle, BuildingKind::Resource);
  auto* structure = refinery->gameObject()->AddComponent<MapStructure>();
  // Type 60 has no type row and so no level table. The row is handed over directly, since
  // ApplyLevelStats works from the building's current row.
  refinery->SetCurrentLevelRow(std::make_shared<BuildingLevelRow>());
  refinery->ApplyLevelStats();
  EXPECT_TRUE(structure->IsWall());
  // Kind Resource alone sets just the first flag, so the second one comes from type 60.
  EXPECT_TRUE(structure->HasSecondFlag());

  Building* post = Make(32, 62, 1, Building::kStateIdle, BuildingKind::CommanderPost);
  auto* postEntity = post->gameObject()->AddComponent<MapStructure>();
  auto row = std::make_shared<ProductionLevelRow>();
  row->level = 1;
  row->productionValue = 10;
  post->SetCurrentLevelRow(row);
  SetGroup(Building::kProductionGroup, 20);
  post->RefreshBonusStat();
  EXPECT_FLOAT_EQ(postEntity->range, 12.0f);
  // Back to 10 after 12 shows that the refresh starts from the row's value and not from the range
  // it set before; otherwise repeated refreshes would drift.
  SetGroup(Building::kProductionGroup, 0);
  post->RefreshBonusStat();
  EXPECT_FLOAT_EQ(postEntity->range, 10.0f);
}

}  // namespace
}  // namespace game
