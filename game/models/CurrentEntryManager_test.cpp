// The garrison tallies against the fake game server: what the current
// garrison's synchronisation sends, and the battle's copies of the other
// player's garrisons.

#include "game/core/ClientSession.h"
#include "game/models/CurrentEntryManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/GarrisonTestFixture_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/models/InventoryCounts.h"
#include "game/models/SceneFlags.h"
#include "game/base/PlayerDataLoader.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/battle/units/BattleUnit.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/DataIcon.h"
#include "game/models/FriendListService.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// The manager is reached through one shared Instance(), and these tests write straight into its
// public maps. The session is therefore restarted on both sides of a test: before the base fixture
// comes up and again before it goes down.
class CurrentEntryManagerTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  static CurrentEntryManager& manager() { return CurrentEntryManager::Instance(); }
  // Synchronises garrison 31 and checks the change it sends: raised and
  // lowered as their JSON texts, or nothing sent (raised null).
  void SyncAndExpect(const char* name, const char* raised, const char* lowered) {
    // The fake server keeps the commands of earlier rounds, and callers run this several times
    // within one test. The check therefore compares the count before and after instead of
    // expecting a fixed number.
    const size_t before = server_->CommandsOf(140038).size();
    manager().SyncCurrentEntry();
    Exchange();
    const auto sent = server_->CommandsOf(140038);
    // A null raised means the changes cancelled out. The count must then stay as it was, and
    // lowered is not looked at.
    if (raised == nullptr) {
      EXPECT_EQ(sent.size(), before) << name;
      return;
    }
    // Stops before sent.back() would be read from a list without a new command. A fatal assertion
    // leaves this helper only, so the calling test goes on to its next case.
    ASSERT_EQ(sent.size(), before + 1) << name;
    const JsonObject& params = sent.back().params.Get<JsonObject>();
    // The comparison is on the serialised text, so the order of the units and the quoting of the
    // numbers as strings count as well as the values.
    EXPECT_EQ(JsonCodec::Serialize(params.at("raised")), raised) << name;
    EXPECT_EQ(JsonCodec::Serialize(params.at("lowered")), lowered) << name;
    // The building id is fixed, so a caller must have made garrison 31 the current one before
    // calling.
    EXPECT_EQ(params.at("entry_id").Get<int64_t>(), 31) << name;
  }
};

TEST_F(CurrentEntryManagerTest, SynchronisingSendsTheNetChangesAndEmptiesTheTallies) {
  struct Case {
    const char* name;
    std::vector<int32_t> in;   // unit ids moved in, one per unit
    std::vector<int32_t> out;  // unit ids moved out
    const char* raised;        // none sent: nullptr
    const char* lowered;
  };
  // The net change is taken per unit id. In the first case unit 3 goes in three times and out
  // once, 3 - 1 = 2, and unit 4 goes in once, so both are raised and lowered is an empty list. In
  // the second case unit 3 gives 1 - 2 = -1 and is lowered by 1. When no id has a difference, no
  // command goes out at all.
  const Case cases[] = {
      {"more in than out", {3, 3, 3, 4}, {3}, R"([{"unit_id":"3","unit_count":"2"},{"unit_id":"4","unit_count":"1"}])",
       "[]"},
      {"more out than in", {3}, {3, 3, 5}, "[]", R"([{"unit_id":"3","unit_count":"1"},{"unit_id":"5","unit_count":"1"}])"},
      {"cancelling out", {3, 4}, {4, 3}, nullptr, nullptr},
      {"nothing moved", {}, {}, nullptr, nullptr},
  };
  // One garrison serves all the cases, so a tally left over from one case would show up in the
  // numbers of the next.
  manager().ownEntries.insert_or_assign(31, GarrisonEntry{31, 12, 20, {}});
  manager().currentEntryId = 31;
  for (const Case& c : cases) {
    GarrisonEntry* entry = manager().GetCurrentEntry();
    ASSERT_NE(entry, nullptr);
    // The tallies are filled directly instead of through MoveUnit, which keeps the army and the
    // garrison's composition out of this test.
    for (int32_t id : c.in) CurrentEntryManager::AddToTally(entry->addedTally, TroopTypeOf(id));
    for (int32_t id : c.out) CurrentEntryManager::AddToTally(entry->removedTally, TroopTypeOf(id));
    SyncAndExpect(c.name, c.raised, c.lowered);
    // The pointer was taken before the synchronisation and is read after it, so SyncCurrentEntry
    // has to empty the tallies in place and leave the entry itself in the map.
    EXPECT_TRUE(entry->addedTally.empty() && entry->removedTally.empty()) << c.name;
  }
}

TEST_F(CurrentEntryManagerTest, TheBattleDeploysFromCopiesOfTheOtherPlayersGarrisons) {
  // A unit record is written as type, count, level: two of unit 3 at level 1 and one of unit 4 at
  // level 2.
  manager().viewedEntries.insert_or_assign(40, GarrisonEntry{40, 6, 20, {{TroopType{3}, 2, 1}, {TroopType{4}, 1, 2}}});
  // A link left from an earlier battle. Copying the garrisons must drop it, or a new battle entity
  // with id 900 would be charged to building 40.
  manager().deployedFrom.insert_or_assign(900, 40);
  manager().CopyOpponentCompositions();
  EXPECT_TRUE(manager().deployedFrom.empty());
  ASSERT_NE(manager().battleCompositions.find(40), nullptr);
  // Spending the copy must not reach the loaded garrison, which would happen if the two shared
  // their records.
  manager().battleCompositions.find(40)->front().count = 0;  // deployed
  EXPECT_EQ(manager().FindOpponentEntry(40)->composition.front().count, 2) << "the loaded garrison stays";

  // No current garrison: nothing to count, nothing to send.
  manager().currentEntryId = 77;
  // Garrison 77 is not listed. The lookup gives null, and the callers below must cope with that:
  // the count falls back to 0 and the synchronisation sends nothing.
  EXPECT_EQ(manager().GetCurrentEntry(), nullptr);
  EXPECT_EQ(manager().CountCurrentUnits(), 0);
  manager().SyncCurrentEntry();
  EXPECT_TRUE(net().commands().empty());
}

TEST_F(CurrentEntryManagerTest, MovesThroughTheWindowSendOnlyTheirNetChange) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> moves;  // direction, unit id
    std::vector<UnitEntry> composition;              // after the moves
    const char* raised;                              // none sent: nullptr
    const char* lowered;
  };
  // The cases build on each other, since composition and army carry over. The first leaves one
  // unit 3 inside (2 in, 1 out), and that one stays through the next three until the last case
  // takes it out. Taking out unit 5, which is not inside, leaves the composition alone but is
  // still tallied and sent as lowered.
  const Case cases[] = {
      {"two in, one out", {{1, 3}, {1, 3}, {2, 3}}, {{TroopType{3}, 1, 4}}, R"([{"unit_id":"3","unit_count":"1"}])", "[]"},
      {"as many in as out", {{1, 4}, {2, 4}}, {{TroopType{3}, 1, 4}}, nullptr, nullptr},
      {"out of a unit not inside", {{2, 5}}, {{TroopType{3}, 1, 4}}, "[]", R"([{"unit_id":"5","unit_count":"1"}])"},
      {"other directions do nothing", {{0, 3}, {3, 3}}, {{TroopType{3}, 1, 4}}, nullptr, nullptr},
      {"the last one out removes the record", {{2, 3}}, {}, "[]", R"([{"unit_id":"3","unit_count":"1"}])"},
  };
  UnitStatsModel::Instance().LoadCounts({{TroopType{3}, 5}, {TroopType{4}, 2}});
  // Level 4 differs from a default, so the 4 in the expected compositions shows that MoveUnit
  // looked the level up. The level is not part of the change that is sent.
  UnitLevelIndex::Instance().SetLevel(TroopType{3}, 4);  // a unit moved in comes at its current level
  manager().ownEntries.insert_or_assign(31, GarrisonEntry{31, 0, 20, {}});
  manager().currentEntryId = 31;
  for (const Case& c : cases) {
    for (const auto& [direction, unit] : c.moves) manager().MoveUnit(direction, TroopTypeOf(unit));
    EXPECT_EQ(manager().GetCurrentEntry()->composition, c.composition) << c.name;
    // Synchronising after each case empties the tallies, so the next case reports its own moves
    // and not the sum so far.
    SyncAndExpect(c.name, c.raised, c.lowered);
  }
  // The army starts with 5 of unit 3. The first case takes 2 and returns 1, the last returns the
  // other: 5 - 2 + 1 + 1 = 5.
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{3})->count, 5) << "two out of the army, two back";
  // The army was loaded without unit 5, so moving one out adds a record for it, even though the
  // garrison held none.
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{5})->count, 1);
  // The level index is shared too, so level 4 for unit 3 is taken back before other tests read it.
  UnitLevelIndex::Instance().Reset();
}

TEST_F(CurrentEntryManagerTest, CompositionTextsStoreThreeTriplesOrNothing) {
  struct Case {
    const char* text;
    std::optional<std::vector<UnitEntry>> units;
  };
  // Ten times the unit id makes the level traceable: 30 can only come from asking for unit 3, not
  // from its count or its position.
  const auto levelOf = [](int32_t unitId) { return unitId * 10; };
  // The first text splits into (3,1,5), (4,1,2) and (7,1,1), which gives counts 5, 2 and 1. An
  // empty list and nullopt are different results: nine zeros read well and name no units, while a
  // text that does not read must leave the stored garrison alone. A trailing comma leaves an empty
  // ninth value, and 99999999999 is above the 32-bit maximum of 2147483647, so both texts are
  // refused whole.
  const Case cases[] = {
      {"3,1,5,4,1,2,7,1,1", std::vector<UnitEntry>{{TroopType{3}, 5, 30}, {TroopType{4}, 2, 40}, {TroopType{7}, 1, 70}}},
      {"3,1,5,0,1,2,7,1,1", std::vector<UnitEntry>{{TroopType{3}, 5, 30}, {TroopType{7}, 1, 70}}},  // the middle triple starts with 0
      {"3,0,5,4,1,0,7,1,1,9,9,9", std::vector<UnitEntry>{{TroopType{7}, 1, 70}}},        // any 0 drops a triple; the rest unread
      {"0,0,0,0,0,0,0,0,0", std::vector<UnitEntry>{}},
      {"3,1,5", std::nullopt},
      {"3,1,5,4,1,2,7,1", std::nullopt},
      {"3,1,5,4,x,2,7,1,1", std::nullopt},
      {"3,1,5,4,1,2,7,1,", std::nullopt},
      {"3,1,5,4,1,2,7,1,99999999999", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentEntryManager::ReadCompositionText(c.text, levelOf), c.units) << c.text;
}

// Without the lobby's or the board's level tables a lobby unit reads the
// lobby tables' default 1, a board unit 0 (its current level when deployed).
TEST_F(CurrentEntryManagerTest, ALobbyOrBoardMapsUnitsBecomeTheBuildingsBattleCopy) {
  struct Case {
    const char* name;
    bool board;
    const char* text;
    std::vector<UnitEntry> stored;
  };
  // Unit 9 appears in none of the texts, so finding it afterwards proves that nothing was stored,
  // and its absence proves that the old list was replaced and not added to.
  const std::vector<UnitEntry> earlier = {{TroopType{9}, 9, 1}};
  const Case cases[] = {
      {"lobby: the middle triple starts with 0", false, "3,1,5,0,1,2,7,1,1", {{TroopType{3}, 5, 1}, {TroopType{7}, 1, 1}}},
      {"board: the same", true, "3,1,5,0,1,2,7,1,1", {{TroopType{3}, 5, 0}, {TroopType{7}, 1, 0}}},
      {"lobby: three values store nothing", false, "3,1,5", earlier},
      {"board: a value that does not read", true, "3,1,5,4,x,2,7,1,1", earlier},
  };
  for (const Case& c : cases) {
    // Put back for each case, because a text that reads replaces the whole list.
    manager().battleCompositions.insert_or_assign(21, earlier);
    if (c.board) {
      manager().SetBoardComposition(21, c.text);
    } else {
      manager().SetLobbyComposition(21, c.text);
    }
    ASSERT_NE(manager().battleCompositions.find(21), nullptr) << c.name;
    EXPECT_EQ(*manager().battleCompositions.find(21), c.stored) << c.name;
  }
}

TEST_F(CurrentEntryManagerTest, AFallenGarrisonUnitLeavesItsGarrisonInAttacksOnly) {
  manager().viewedEntries.insert_or_assign(40, GarrisonEntry{40, 6, 20, {{TroopType{3}, 2, 1}, {TroopType{4}, 1, 2}}});
  manager().deployedFrom.insert_or_assign(900, 40);
  engine::GameObject* object = engine::GameObject::Create("Unit");
  BattleUnit* unit = object->AddComponent<BattleUnit>();
  // Id and type together decide the outcome: the id finds the building in deployedFrom, and the
  // type finds the record to lower there.
  unit->SetId(900);
  unit->SetTypeId(3);
  struct Case {
    GameMode mode;
    int32_t id;
    std::vector<UnitEntry> left;
  };
  // The garrison carries over from case to case. The first two leave it whole, the third lowers
  // unit 3 from 2 to 1, and the fourth removes its record. In the last, id 900 is still linked to
  // building 40 but no record of type 3 is left, so the call must change nothing.
  const Case cases[] = {
      {GameMode::Campaign, 900, {{TroopType{3}, 2, 1}, {TroopType{4}, 1, 2}}},  // not an attack
      {GameMode::Attack, 901, {{TroopType{3}, 2, 1}, {TroopType{4}, 1, 2}}},  // not deployed from a garrison
      {GameMode::Attack, 900, {{TroopType{3}, 1, 1}, {TroopType{4}, 1, 2}}},
      {GameMode::Attack, 900, {{TroopType{4}, 1, 2}}},  // the last one removes the record
      {GameMode::Attack, 900, {{TroopType{4}, 1, 2}}},
  };
  for (const Case& c : cases) {
    GameFlowController::Instance().SetModeForTesting(c.mode);
    unit->SetId(c.id);
    manager().OnDeployedUnitDown(*unit);
    // The loss is read from the viewed garrison, which is the one that shrinks when a unit falls,
    // not from the battle copy.
    EXPECT_EQ(manager().FindOpponentEntry(40)->composition, c.left) << Code(c.mode) << " " << c.id;
  }
}

TEST_F(CurrentEntryManagerTest, TheOwnGarrisonsArriveWithTheirReply) {
  // The numbers arrive as JSON strings, and the units name the level before the count. The stored
  // record is the other way round, so level 2 and count 3 become {3, 3, 2}.
  ScriptReply(140037, JsonCodec::Deserialize(
                          R"([{"entry_id":"12","used_space":"6","capacity":"20",)"
                          R"("units":[{"unit_id":"3","unit_level":"2","unit_count":"3"}]},)"
                          R"({"entry_id":"15","used_space":"0","capacity":"10","units":[]}])"));
  ServerApi::RequestEntries();
  Exchange();
  ASSERT_EQ(manager().ownEntries.size(), 2u);
  const GarrisonEntry* first = manager().FindEntry(12);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->buildingId, 12);
  EXPECT_EQ(first->usedSpace, 6);
  EXPECT_EQ(first->capacity, 20);
  EXPECT_EQ(first->composition, (std::vector<UnitEntry>{{TroopType{3}, 3, 2}}));
  EXPECT_TRUE(manager().FindEntry(15)->composition.empty());
}

// A list that arrives while a garrison's moves are not yet sent leaves that
// garrison as the moves made it; the others take the list.
TEST_F(CurrentEntryManagerTest, AListDuringUnsentMovesKeepsTheMovedGarrison) {
  manager().ownEntries.insert_or_assign(12, GarrisonEntry{12, 3, 20, {{TroopType{16}, 1, 1}}});
  // The unsent tally is what marks garrison 12 as moved. Garrison 15 has none and so takes what
  // the server sent.
  manager().FindEntry(12)->addedTally = {{TroopType{16}, 1, 0}};
  manager().ownEntries.insert_or_assign(15, GarrisonEntry{15, 0, 10, {}});
  ScriptReply(140037, JsonCodec::Deserialize(R"([{"entry_id":"12","used_space":"0","capacity":"0","units":[]},)"
                                             R"({"entry_id":"15","used_space":"6","capacity":"10",)"
                                             R"("units":[{"unit_id":"3","unit_level":"2","unit_count":"3"}]}])"));
  ServerApi::RequestEntries();
  Exchange();
  const GarrisonEntry* moved = manager().FindEntry(12);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->composition, (std::vector<UnitEntry>{{TroopType{16}, 1, 1}}));
  // The listed entry says 0 for capacity and has no units, so these values show that the whole
  // entry was kept, not just its units.
  EXPECT_EQ(moved->capacity, 20);
  // The tally has to survive as well, or the next synchronisation would not report the move.
  EXPECT_EQ(moved->addedTally.size(), 1u);
  EXPECT_EQ(manager().FindEntry(15)->composition, (std::vector<UnitEntry>{{TroopType{3}, 3, 2}}));
}

// A refused list keeps the last good garrisons: a later save never sends a
// cut list.
TEST_F(CurrentEntryManagerTest, ARefusedListKeepsTheOwnGarrisons) {
  // The first two payloads begin a garrison 4 before the part that does not read, so a reader that
  // stored entries as it went would leave 4 behind or lose garrison 1. The third is an object
  // where a list is expected.
  const char* payloads[] = {
      R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[]},"x"])",
      R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[5]}])",
      R"({"entry_id":"4"})",
  };
  for (const char* payload : payloads) {
    SCOPED_TRACE(payload);
    net().Reset();
    manager().ownEntries.clear();
    // Garrison 1 is in none of the payloads, so it can only be there afterwards if the old list
    // was kept.
    manager().ownEntries.insert_or_assign(1, GarrisonEntry{1, 0, 5, {{TroopType{9}, 1, 1}}});
    ScriptReply(140037, JsonCodec::Deserialize(payload));
    ServerApi::RequestEntries();
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
    ASSERT_EQ(manager().ownEntries.size(), 1u);
    EXPECT_EQ(manager().FindEntry(1)->composition, (std::vector<UnitEntry>{{TroopType{9}, 1, 1}}));
    // Answers the error box of this payload, so that the next round waits for a box of its own.
    for (auto& box : boxes()) box.onButton();
    Settle();
  }
}

// The save sends the own garrisons as they stood when it was asked for.
TEST_F(CurrentEntryManagerTest, TheSaveSendsTheGarrisonsOfItsMoment) {
  manager().opponentId = 88;
  // Building 30 is put in before 7, so the expected text also proves that the order of insertion
  // is sent and not the order of the ids.
  manager().ownEntries.insert_or_assign(30, GarrisonEntry{30, 6, 20, {{TroopType{11}, 2, 3}}});
  manager().ownEntries.insert_or_assign(7, GarrisonEntry{7, 0, 10, {}});
  CurrentEntryManager::ReportOpponent();
  // The erase falls between asking for the save and the exchange that carries it. Garrison 30 must
  // still be sent, so the command has to hold its own copy of the list.
  manager().ownEntries.erase(30);
  Exchange();
  EXPECT_EQ(Params(140039),
            R"({"user_id":"88","entries":[{"entry_id":"30","units":[{"unit_id":"11","unit_count":"2"}]},)"
            R"({"entry_id":"7","units":[]}]})");
}

// The viewed garrisons and their owner: the owner is known only once the
// whole list read; a failing reply leaves neither the old list nor its owner.
TEST_F(CurrentEntryManagerTest, TheViewedGarrisonsArriveWithTheirOwner) {
  struct Case {
    const char* name;
    const char* payload;
    bool read;
    size_t viewed;
    int32_t owner;
  };
  // The viewed list is filled as the reply is read, which is why a refusal can leave part of it.
  // With the second garrison unreadable the first stays, giving 1. With an unreadable unit in the
  // first garrison, that garrison is not stored at all, giving 0. In both cases the owner is 0, so
  // a partial list is never attributed to a player.
  const Case cases[] = {
      {"read",
       R"([{"entry_id":"30","used_space":"6","capacity":"20","units":[{"unit_id":"11","unit_level":"3","unit_count":"2"}]}])",
       true, 1, 417},
      {"empty list", "[]", true, 0, 417},
      {"unit not an object", R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[5]}])", false, 0, 0},
      {"second garrison not an object",
       R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[]},5])", false, 1, 0},
      {"none", "null", false, 0, 0},
  };
  PlayerSummary target;
  // The selected player's id is text, and the owner recorded after a good reply is the number read
  // from it, 417.
  target.userId = "417";
  FriendListService::Instance().SetSelectedPlayer(target);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net().Reset();
    manager().viewedEntries.clear();
    // Garrison 1 and owner 9 stand for the player viewed before. Both must be gone after any
    // reply, read or refused.
    manager().viewedEntries.insert_or_assign(1, GarrisonEntry{1, 0, 5, {}});
    manager().ownEntries.insert_or_assign(2, GarrisonEntry{2, 0, 5, {}});
    manager().opponentId = 9;
    ScriptReply(140037, JsonCodec::Deserialize(c.payload));
    PlayerDataLoader::Instance().RequestTargetBonuses();
    if (c.read) {
      Exchange();
    } else {
      Advance(0.5f);
      ASSERT_TRUE(RunUntilErrorBox());
    }
    EXPECT_EQ(manager().viewedEntries.size(), c.viewed);
    EXPECT_EQ(manager().opponentId, c.owner);
    // The target's garrisons come under the same command number as the own ones, so this guards
    // against the reply being stored in the wrong map.
    EXPECT_EQ(manager().ownEntries.size(), 1u);  // the own garrisons stay
    // The battle's copies follow a read list.
    EXPECT_EQ(manager().battleCompositions.size(), c.read ? c.viewed : 0u);
    EXPECT_EQ(manager().battleStartEntries.size(), c.read ? c.viewed : 0u);
    // The copies are emptied by hand so that a refused reply is checked against none, not against
    // those of an earlier case.
    manager().battleCompositions.clear();
    manager().battleStartEntries.clear();
    for (auto& box : boxes()) box.onButton();
    Settle();
  }
}

TEST_F(CurrentEntryManagerTest, ResetKeepsTheOpponentId) {
  manager().ownEntries.insert_or_assign(1, GarrisonEntry{1, 0, 5, {}});
  manager().currentEntryId = 1;
  manager().opponentId = 77;
  manager().Reset();
  EXPECT_TRUE(manager().ownEntries.empty());
  EXPECT_EQ(manager().currentEntryId, 0);
  EXPECT_EQ(manager().opponentId, 77);
}

// Real rows: unit types 3 (space 2) and 4 (space 5); the garrison type 19
// holds 15 at level 1 and 25 at level 2, its bonus base 4 and 6.
class GarrisonTablesTest : public CurrentEntryManagerTest {
 protected:
  // Builds a table row of n cells that all read "0", then fills in the given columns. The at()
  // call throws for a column outside the row instead of writing past its end.
  static std::vector<std::string> Row(size_t n, std::initializer_list<std::pair<size_t, const char*>> given) {
    std::vector<std::string> row(n, "0");
    for (const auto& [column, text] : given) row.at(column) = text;
    return row;
  }
  void SetUp() override {
    CurrentEntryManagerTest::SetUp();
    // Column 10 of a building type names its level table, so those names must match the tables
    // packed below. In levels_19 column 0 is the level, 22 the bonus base and 25 the capacity; in
    // troops column 7 is the army space.
    std::vector<PackedTable> tables = {
        TablePacker::Pack("building_types", {Row(25, {{0, "1"}, {3, "1"}, {4, "1"}, {6, "1,1"}, {10, "levels_1"}}),
                                             Row(25, {{0, "19"}, {3, "1"}, {4, "9"}, {6, "1,1"}, {10, "levels_19"}})}),
        TablePacker::Pack("levels_1", {Row(23, {{0, "1"}})}),
        TablePacker::Pack("levels_19", {Row(29, {{0, "1"}, {22, "4"}, {25, "15"}}),
                                        Row(29, {{0, "2"}, {22, "6"}, {25, "25"}})}),
        TablePacker::Pack("player_levels", {Row(6, {{0, "1"}})}),
        TablePacker::Pack("troops", {Row(38, {{0, "3"}, {7, "2"}}), Row(38, {{0, "4"}, {7, "5"}})}),
        TablePacker::Pack("commanders", {Row(44, {{0, "900"}})}),
        TablePacker::Pack("upgrade_levels", {Row(14, {{0, "900"}})}),
        TablePacker::Pack("battles", {Row(12, {{0, "900"}})}),
    };
    for (const char* demo : {"game_constants", "combat_data", "battle_settings", "tutorial_actions"}) {
      tables.push_back(TablePacker::Pack(demo, DemoTable(demo)));
    }
    // The tables must be written before the preload reads them. If the preload fails, the fatal
    // assertion in SetUp keeps the test body from running.
    WriteDataTables(tables);
    ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
  }
  void TearDown() override {
    ClientSession::Restart();
    // The level tables are held statically, so they are dropped here and do not reach tests that
    // expect to run without them.
    GameDataRegistry::DropLevelTables();
    CurrentEntryManagerTest::TearDown();
  }
};

TEST_F(GarrisonTablesTest, SpaceIsTakenUpToTheCapacityAndGivenBackWhileTheArmyHasRoom) {
  manager().ownEntries.insert_or_assign(31, GarrisonEntry{31, 8, 10, {}});
  manager().currentEntryId = 31;
  UnitStatsModel& army = UnitStatsModel::Instance();
  army.SetArmyCapacity(20);
  struct Case {
    const char* name;
    bool reserve;  // else release
    int32_t unit;
    int32_t armySize;
    bool allowed;
    int32_t used;  // after
  };
  // The used space carries over. It starts at 8 of 10, and unit 3 takes 2 to reach 10; another
  // would need 12 and is refused with nothing changed. Releasing unit 4 needs 5 in the army: 15 +
  // 5 = 20 fits the capacity of 20 and leaves 10 - 5 = 5 in the garrison, while 16 + 5 = 21 does
  // not. Unit 77 has no row and passes even with a full army.
  const Case cases[] = {
      {"fills the garrison exactly", true, 3, 0, true, 10},
      {"one point over", true, 3, 0, false, 10},
      {"a type without a row takes nothing", true, 77, 0, true, 10},
      {"the army fills exactly", false, 4, 15, true, 5},
      {"the army has no room", false, 4, 16, false, 5},
      {"without a row always", false, 77, 20, true, 5},
  };
  for (const Case& c : cases) {
    army.SetArmySize(c.armySize);
    const bool allowed = c.reserve ? manager().TryReserveSpace(TroopTypeOf(c.unit)) : manager().TryReleaseSpace(TroopTypeOf(c.unit));
    EXPECT_EQ(allowed, c.allowed) << c.name;
    EXPECT_EQ(manager().GetCurrentUsedSpace(), c.used) << c.name;
  }
  manager().GetCurrentEntry()->composition = {{TroopType{3}, 2, 1}, {TroopType{4}, 1, 1}, {TroopType{77}, 3, 1}};
  // Two of unit 3 at 2 each, one of unit 4 at 5, and three of unit 77 at nothing: 4 + 5 + 0 = 9.
  // The earlier used space of 5 plays no part.
  EXPECT_EQ(manager().RecalcCurrentUsedSpace(), 9);
  EXPECT_EQ(DataIcon::Load(77), nullptr) << "no troop row, no icon";
  EXPECT_EQ(DataIcon::LoadCommanderIcon(77), nullptr);
}

TEST_F(GarrisonTablesTest, APlacedGarrisonBuildingGetsItsGarrisonAndCapacity) {
  AddBuilding(12, 19, 1);
  AddBuilding(13, 19, 2);
  AddBuilding(14, 1, 1);
  struct Case {
    const char* name;
    int32_t building, level;
    std::optional<int32_t> capacity;  // of the building's garrison after the call; none: no garrison
  };
  // The order matters for building 12: level 9 comes first, while it has no garrison, and must not
  // create one. Level 1 then creates it with 15, level 2 raises it to 25, and level 7, which has
  // no row, must leave the 25 in place.
  const Case cases[] = {
      {"no such building", 99, 1, std::nullopt},
      {"not a garrison building", 14, 1, std::nullopt},
      {"above level 1 none is created", 13, 2, std::nullopt},
      {"a level without a row", 12, 9, std::nullopt},
      {"created at level 1", 12, 1, 15},
      {"a new level", 12, 2, 25},
      {"a level without a row keeps it", 12, 7, 25},
  };
  for (const Case& c : cases) {
    manager().SetCapacity(c.building, c.level);
    const GarrisonEntry* entry = manager().FindEntry(c.building);
    ASSERT_EQ(entry != nullptr, c.capacity.has_value()) << c.name;
    if (entry == nullptr) continue;
    EXPECT_EQ(entry->capacity, *c.capacity) << c.name;
    EXPECT_EQ(entry->buildingId, c.building) << c.name << ": the save sends the building's id";
  }
  EXPECT_EQ(manager().ownEntries.size(), 1u);

  // A garrison building whose construction finishes (level 1) gets its garrison.
  AddBuilding(20, 19, 1)->FinishWork();
  ASSERT_NE(manager().FindEntry(20), nullptr);
  EXPECT_EQ(manager().FindEntry(20)->capacity, 15);
}

// The bonus raises the trigger radius of each own garrison building by its
// level's bonus base, only when the percentage changes and never in a battle.
TEST_F(GarrisonTablesTest, TheGarrisonBonusReachesTheBuildingsOnlyWhenItChanges) {
  MapStructure* first = AddBuilding(12, 19, 1)->gameObject()->AddComponent<MapStructure>();
  MapStructure* second = AddBuilding(13, 19, 2)->gameObject()->AddComponent<MapStructure>();
  MapStructure* other = AddBuilding(14, 1, 1)->gameObject()->AddComponent<MapStructure>();
  // Building 14 is not of the garrison type and 99 does not exist, yet both are listed, so the
  // bonus has to pass over such entries.
  for (int32_t id : {12, 13, 14, 99}) manager().ownEntries.insert_or_assign(id, GarrisonEntry{id, 0, 15, {}});
  InventoryCounts& counts = InventoryCounts::Instance();
  struct Case {
    const char* name;
    int32_t percent;
    bool battle;
    float first, second;  // radii after the call
    int32_t bonusPercent;
  };
  // The bases are 4 at level 1 and 6 at level 2. At 50 percent the radii are 4 + 2 = 6 and 6 + 3 =
  // 9, at 25 percent 4 + 1 = 5 and 6 + 1.5 = 7.5. During the battle the recorded percentage stays
  // at 50, which is why the same 25 still counts as a change once the battle is over.
  const Case cases[] = {
      {"no bonus yet: nothing changed", 0, false, 1.0f, 1.0f, 0},
      {"50 %", 50, false, 6.0f, 9.0f, 50},
      {"the same 50 % again leaves the buildings alone", 50, false, 1.0f, 1.0f, 50},
      {"a battle on screen changes nothing", 25, true, 1.0f, 1.0f, 50},
      {"25 %", 25, false, 5.0f, 7.5f, 25},
  };
  for (const Case& c : cases) {
    // A radius of 1 is no result of the formula for these levels, so finding it after the call
    // means the building was not touched.
    first->range = second->range = other->range = 1.0f;
    counts.SetOwnTable({{CurrentEntryManager::kBonusCountId, c.percent}});
    SceneFlags::IsBattleLayout = c.battle;
    manager().ApplyBuildingBonus();
    EXPECT_FLOAT_EQ(first->range, c.first) << c.name;
    EXPECT_FLOAT_EQ(second->range, c.second) << c.name;
    EXPECT_FLOAT_EQ(other->range, 1.0f) << c.name << ": not a garrison level";
    EXPECT_EQ(manager().bonusPercent, c.bonusPercent) << c.name;
  }
  // The flag is static, so it is cleared for the tests that follow.
  SceneFlags::IsBattleLayout = false;
}

// Units released by a garrison building: troop 2 of the garrison fixture.
class GarrisonDeployTest : public game::testing::GarrisonTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    GarrisonTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    BattleState::Instance().Reset();
    GarrisonTest::TearDown();
  }
  static CurrentEntryManager& manager() { return CurrentEntryManager::Instance(); }
  // Releases a unit of building 3 at the point (6, 8), which is written as whole multiples of the
  // raw value of one.
  static engine::GameObject* Deploy(bool takeFirst, int32_t unitId) {
    return manager().DeployFromBuilding(Fixed::FromRaw(6 * Fixed::kOneRaw), Fixed::FromRaw(8 * Fixed::kOneRaw),
                                        takeFirst, TroopTypeOf(unitId), 3);
  }
};

TEST_F(GarrisonDeployTest, AReleasedUnitIsAGarrisonsAndAWaveBattleGetsOnePendingSpawn) {
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
  // The record of unit 7 is already spent but still in the list, ahead of unit 2, so taking the
  // first unit must look at the counts and not just at the front.
  manager().battleCompositions.insert_or_assign(3, std::vector<UnitEntry>{{TroopType{7}, 0, 1}, {TroopType{2}, 2, 1}});
  BattleState& run = BattleState::Instance();
  run.phase = 1;

  EXPECT_EQ(Deploy(false, 4), nullptr) << "no unit of that id";
  engine::GameObject* spawned = Deploy(true, 0);
  ASSERT_NE(spawned, nullptr) << "the record left at 0 is passed over";
  BattleUnit* unit = spawned->GetComponent<BattleUnit>();
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->deployedFromSlot);
  EXPECT_EQ(unit->GetTypeId(), 2);
  EXPECT_EQ(*manager().battleCompositions.find(3), (std::vector<UnitEntry>{{TroopType{7}, 0, 1}, {TroopType{2}, 1, 1}}));
  ASSERT_EQ(run.pendingUnitSpawns.size(), 1u);
  const PendingUnitSpawn& pending = run.pendingUnitSpawns[0];
  EXPECT_EQ(pending.battleId, unit->GetId());
  EXPECT_EQ(pending.typeId, 2);
  // The pending spawn does not name building 3; the link from unit to building is kept in
  // deployedFrom instead.
  EXPECT_EQ(pending.garrisonBuildingId, -1);
  EXPECT_FALSE(pending.garrisoned);
  EXPECT_EQ(pending.rangeBonus, Fixed::Zero);
  ASSERT_NE(manager().deployedFrom.find(unit->GetId()), nullptr) << "an attack notes where it came from";
  EXPECT_EQ(*manager().deployedFrom.find(unit->GetId()), 3);

  // The last unit: its record goes; outside a wave battle no pending spawn.
  run.phase = 0;
  ASSERT_NE(Deploy(false, 2), nullptr);
  // Using up a record removes it, while the one that was at 0 from the start stays.
  EXPECT_EQ(*manager().battleCompositions.find(3), (std::vector<UnitEntry>{{TroopType{7}, 0, 1}}));
  EXPECT_EQ(run.pendingUnitSpawns.size(), 1u);
  EXPECT_EQ(Deploy(true, 0), nullptr) << "nothing left to release";

  // On the own base the own garrison releases, and only in a wave battle.
  GameFlowController::Instance().SetModeForTesting(GameMode::OwnBase);
  manager().ownEntries.insert_or_assign(3, GarrisonEntry{3, 5, 10, {{TroopType{2}, 1, 1}}});
  // The garrison holds a unit, but the phase is still 0, so no wave battle is running and nothing
  // may be released.
  EXPECT_EQ(Deploy(true, 0), nullptr);
  run.phase = 1;
  ASSERT_NE(Deploy(true, 0), nullptr);
  EXPECT_TRUE(manager().FindEntry(3)->composition.empty());
  EXPECT_EQ(run.pendingUnitSpawns.size(), 2u);
  // Counts on battle ids rising by one per released unit: the attack's second unit is one above
  // the first, and this third one is two above it.
  EXPECT_TRUE(manager().deployedFrom.find(unit->GetId() + 2) == nullptr) << "only attacks note the building";
}


// The own garrison a run releases at a touched building fights for the
// player: the stage does not wait for it and its fall drops nothing.
TEST_F(GarrisonDeployTest, ARunsReleasedGarrisonFightsForThePlayer) {
  GameFlowController::Instance().SetModeForTesting(GameMode::OwnBase);
  manager().ownEntries.insert_or_assign(3, GarrisonEntry{3, 5, 10, {{TroopType{2}, 1, 1}}});
  ArmedStructure* building = AddGarrison(3, 1);
  BattleState& run = BattleState::Instance();
  run.phase = 1;
  // Any number above 0 would do; the check below is that the fall of the player's own unit does
  // not lower it.
  run.enemiesLeft = 2;
  run.StartBuildingDeployment(*building, 3);
  // Stops the test before front() would be called on an empty list.
  ASSERT_EQ(PrefabSpawner::SpawnedList(3).size(), 1u);
  BattleUnit* unit = engine::ComponentOf<BattleUnit>(PrefabSpawner::SpawnedList(3).front().Get());
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->playerSide);
  run.OnUnitDied(*unit);
  EXPECT_EQ(run.enemiesLeft, 2);
  EXPECT_EQ(run.dropCounter, 0);
}

}  // namespace
}  // namespace game
