// The feature lobby: unlocking, the scaled table values, the troop and
// commander queries of the mode-6 battle, its two end tests, and the model
// side of the lobby replies read from fixture payloads.

#include "game/models/FeatureLobbyModel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/runtime/WallClock.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BuildingLevels.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/data/DataTestFixture_test.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/net/NetworkManager.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/lobby/LobbyEntryCheckRequest.h"
#include "game/net/messages/lobby/LobbyFullStateRequest.h"
#include "game/net/messages/lobby/LobbySelectionRequest.h"
#include "game/net/messages/lobby/LobbyStateRequest.h"
#include "game/net/messages/lobby/LobbySummaryRequest.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

// A row of n cells holding "0" but for those given.
std::vector<std::string> Row(size_t n, std::map<size_t, std::string> given) {
  // The map arrives by value, so its texts can be moved out of it. The bounds-checked at() turns a
  // column outside the row into an exception instead of a write past the end.
  std::vector<std::string> row(n, "0");
  for (auto& [column, text] : given) row.at(column) = std::move(text);
  return row;
}

// Main-level values of id 1: column c (1..9) holds 100 * table + c.
std::vector<std::string> LevelRow(int table) {
  // The id takes cell 0, so cell c holds the value of column c and the row has ten cells.
  // LevelRow(2) gives 1, 201, 202 and so on up to 209, so a wrong value shows at once which table
  // and column it came from.
  std::vector<std::string> row{"1"};
  for (int c = 1; c <= 9; ++c) row.push_back(std::to_string(100 * table + c));
  return row;
}

// The model and the profile are singletons that outlive a single test, so the fixture resets them
// both before and after each one. The tables it writes are small on purpose: ids without a row,
// such as level value 2, lobby battle 71 and troop type 7, serve as the missing-row cases.
class FeatureLobbyModelTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    ResetModels();
    // The positions matter here: cell 0 is the row id, cell 5 of a lobby battle its commander
    // threshold, and cell 7 of a troop its army space. The other cells stay "0".
    WriteTables({
        TablePacker::Pack(std::string(ResourceNames::kMainLevelValueTableA), {LevelRow(1)}),
        TablePacker::Pack(std::string(ResourceNames::kMainLevelValueTableB), {LevelRow(2)}),
        TablePacker::Pack(std::string(ResourceNames::kMainLevelValueTableC), {LevelRow(3)}),
        // Lobby battle 70 ends once 2 commanders have fallen.
        TablePacker::Pack(std::string(ResourceNames::kLobbyBattleTable), {Row(8, {{0, "70"}, {5, "2"}})}),
        // Troop types 1 and 2 take 3 and 5 army space.
        TablePacker::Pack(std::string(ResourceNames::kTroopTable),
                          {Row(38, {{0, "1"}, {7, "3"}}), Row(38, {{0, "2"}, {7, "5"}})}),
    });
  }
  // Undoes SetUp in the opposite order: the models first, then the data fixture, and the session
  // last.
  void TearDown() override {
    ResetModels();
    DataTest::TearDown();
    ClientSession::Restart();
  }
  // The wall clock is reset as well because the summary test pins it to a fixed time. The main
  // building level and the tutorial state are not reset here, so a test that depends on them sets
  // them first.
  static void ResetModels() {
    model().Reset();
    PlayerProfile::Instance().Reset();
    engine::WallClock::Reset();
  }
  static FeatureLobbyModel& model() { return FeatureLobbyModel::Instance(); }

  // Takes the payload through the message's own ReadReply, so the tests cover the parsing as well
  // as the model. The ASSERT needs a void function and leaves only this helper when it fails; the
  // calling test goes on.
  template <class Message>
  static void Read(Message& message, const char* payload) {
    const JsonData json = JsonCodec::Deserialize(payload);
    ASSERT_TRUE(message.ReadReply(&json)) << payload;
  }
};

// Both conditions are needed. Level 4 with the tutorial done stays closed, level 5 opens only with
// the tutorial done, and 9 shows that the level is a lower bound and not an exact match.
TEST_F(FeatureLobbyModelTest, OpensFromMainBuildingLevelFiveOnceTheTutorialIsDone) {
  struct Case {
    int32_t level;
    bool tutorialDone;
    bool open;
  };
  for (const Case c : {Case{4, true, false}, Case{5, false, false}, Case{5, true, true}, Case{9, true, true}}) {
    BuildingLevels::Instance().mainBuildingLevel = c.level;
    TutorialManager::Instance().SetDone(c.tutorialDone);
    EXPECT_EQ(FeatureLobbyModel::IsUnlocked(), c.open) << c.level << " " << c.tutorialDone;
  }
}

// From level 6 to 13 the column is the level less 4: level 6 reads column 2, so table A gives 102,
// and level 13 reads column 9, giving 109. Levels outside that range fall back to column 1. At
// level 8 the id 2 would read column 4, but without a row the result is 1, not 0.
TEST_F(FeatureLobbyModelTest, ScaledValuesReadTheColumnOfTheMainBuildingLevel) {
  struct Case {
    int32_t level;
    int32_t id;
    int32_t a, b, c;
  } cases[] = {
      {5, 1, 101, 201, 301},
      {6, 1, 102, 202, 302},
      {13, 1, 109, 209, 309},
      {14, 1, 101, 201, 301},  // past the table: column 1, as level 5
      {0, 1, 101, 201, 301},
      {8, 2, 1, 1, 1},  // no row in any of the three tables
  };
  for (const Case& c : cases) {
    BuildingLevels::Instance().mainBuildingLevel = c.level;
    EXPECT_EQ(FeatureLobbyModel::GetScaledValueA(c.id), c.a) << c.level << " " << c.id;
    EXPECT_EQ(FeatureLobbyModel::GetScaledValueB(c.id), c.b) << c.level << " " << c.id;
    EXPECT_EQ(FeatureLobbyModel::GetScaledValueC(c.id), c.c) << c.level << " " << c.id;
  }
}

// Each troop must pass on its own, by its losses or by the type 8 rule, so a single open troop
// keeps the battle going. A remaining count does not matter once the losses reach the maximum:
// count 4 with 3 lost of 3 is exhausted. With no troops there is nothing left open, which gives
// true.
TEST_F(FeatureLobbyModelTest, TroopsAreExhaustedWhenEachIsLostToItsMaximumOrATypeEightWithNoneLeft) {
  struct Case {
    const char* name;
    std::vector<LobbyTroopEntry> troops;
    bool exhausted;
  } cases[] = {
      {"no troops", {}, true},
      {"type 8, none left, lost below maximum", {{.troopTypeId = TroopType{8}, .count = 0, .lostCount = 1, .maximumCount = 3}},
       true},
      {"type 9, none left, lost below maximum", {{.troopTypeId = TroopType{9}, .count = 0, .lostCount = 1, .maximumCount = 3}},
       false},
      {"type 8 with some left", {{.troopTypeId = TroopType{8}, .count = 2, .lostCount = 1, .maximumCount = 3}}, false},
      {"every troop lost to its maximum",
       {{.troopTypeId = TroopType{9}, .count = 4, .lostCount = 3, .maximumCount = 3},
        {.troopTypeId = TroopType{8}, .count = 1, .lostCount = 2, .maximumCount = 2}},
       true},
      {"a later troop still open",
       {{.troopTypeId = TroopType{9}, .count = 4, .lostCount = 3, .maximumCount = 3},
        {.troopTypeId = TroopType{5}, .count = 1, .lostCount = 0, .maximumCount = 2}},
       false},
  };
  for (const Case& c : cases) {
    model().troopList = c.troops;
    EXPECT_EQ(model().AreTroopsExhausted(), c.exhausted) << c.name;
  }
}

// The selected stage leads to a stage entry, whose value2 leads to the battle row with the
// threshold. When either link is missing, only the fall of all commanders counts. A missing
// threshold must not act as 0, or the stage 0 case with nobody fallen would already be a defeat.
TEST_F(FeatureLobbyModelTest, CommandersAreDefeatedAtTheStageThresholdOrWhenAllHaveFallen) {
  struct Case {
    const char* name;
    int32_t stage;
    int32_t stageRowId;
    std::vector<int32_t> fallenIds;
    bool defeated;
  } cases[] = {
      {"two of three fallen, threshold 2", 1, 70, {1, 2}, true},
      {"one of three fallen, threshold 2", 1, 70, {3}, false},
      {"two fallen on a stage without a row", 1, 71, {1, 2}, false},
      {"all fallen on a stage without a row", 1, 71, {1, 2, 3}, true},
      {"two fallen, the stage past the list", 2, 70, {1, 2}, false},
      {"none fallen, stage 0", 0, 70, {}, false},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case because the fallen marks stay on the entries and would otherwise add
    // up from one case to the next.
    model().commanderList = {{.commanderId = 1}, {.commanderId = 2}, {.commanderId = 3}};
    // A single stage in the list: SelectedStage counts from 1, so 1 picks this entry, while 0 and
    // 2 pick none.
    model().stageList = {{1, c.stageRowId, LobbyStageState::Open}};
    model().SelectedStage = c.stage;
    for (int32_t id : c.fallenIds) model().MarkCommanderFallen(id);
    EXPECT_EQ(model().AreCommandersDefeated(), c.defeated) << c.name;
  }
  // Stage 0 is still selected from the last case, so no threshold applies. None fallen out of none
  // counts as all fallen.
  model().commanderList.clear();
  EXPECT_TRUE(model().AreCommandersDefeated()) << "no commanders at all";
}

TEST_F(FeatureLobbyModelTest, TroopQueriesGoByUnitKeyAndTroopType) {
  FeatureLobbyModel& m = model();
  // Key 31 is shared by troops of two types, and type 1 is spread over two keys, so a query that
  // mixed up key and type would give a different answer. The deployed count of -1 checks that
  // negative counts are left out.
  m.troopList = {{.troopTypeId = TroopType{1}, .level = 2, .count = 4, .unitKey = 30, .deployedCount = -1, .maximumCount = 4},
                 {.troopTypeId = TroopType{2}, .level = 1, .count = 9, .unitKey = 31, .deployedCount = 2, .maximumCount = 9},
                 {.troopTypeId = TroopType{1}, .level = 3, .count = 6, .unitKey = 31, .deployedCount = 3, .maximumCount = 6}};
  EXPECT_EQ(m.GetTroopColumn(true), (std::vector<int32_t>{0, 2, 3})) << "a deployed count of -1 reads 0";
  EXPECT_EQ(m.GetTroopColumn(false), (std::vector<int32_t>{4, 9, 6}));
  EXPECT_EQ(m.GetTroopTypeIds(), (std::vector<TroopType>{TroopType{1}, TroopType{2}, TroopType{1}}));

  // Stops the test on null, since the next check dereferences the result.
  ASSERT_NE(m.FindTroopEntry(31), nullptr);
  EXPECT_EQ(m.FindTroopEntry(31)->count, 9) << "the first troop of the key";
  EXPECT_EQ(m.FindTroopEntry(32), nullptr);
  EXPECT_EQ(m.GetTroopTypeForKey(31), TroopType{2});
  // A key that no troop has gives the value-initialised type, which is 0.
  EXPECT_EQ(m.GetTroopTypeForKey(32), TroopType{});

  const auto counts = m.GetCountsByTroopType();
  // The size is checked first, so that a missing type stops the test before the lookups below are
  // dereferenced. Type 1 adds up to 4 + 6 = 10.
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(*counts.find(TroopType{1}), 10);
  EXPECT_EQ(*counts.find(TroopType{2}), 9);
  const auto deployed = m.GetDeployedByTroopType();
  ASSERT_EQ(deployed.size(), 2u);
  EXPECT_EQ(*deployed.find(TroopType{1}), 3) << "the -1 is not summed";
  EXPECT_EQ(*deployed.find(TroopType{2}), 2);

  // Key 31 raises the second troop from 2 to 3 and the third from 3 to 4. The first has key 30 and
  // keeps its -1, which still reads 0. Key 99 matches nothing and changes nothing.
  m.AddDeployed(31);
  m.AddLost(31);
  m.AddLost(99);
  EXPECT_EQ(m.GetTroopColumn(true), (std::vector<int32_t>{0, 3, 4})) << "every troop of the key";
  EXPECT_EQ(m.troopList[0].lostCount, 0);
  EXPECT_EQ(m.troopList[1].lostCount, 1);
  EXPECT_EQ(m.troopList[2].lostCount, 1);
}

// Type 1 takes 3 spaces and type 2 takes 5. With both open the answer is 5; once type 2 has 2 of 2
// deployed, only type 1 counts and the answer drops to 3. Type 7 is below its maximum, but without
// a row it has no space to offer.
TEST_F(FeatureLobbyModelTest, LargestOpenTroopSpacePassesOverFullTroopsAndTypesWithoutARow) {
  struct Case {
    const char* name;
    std::vector<LobbyTroopEntry> troops;
    int32_t space;
  } cases[] = {
      {"no troops", {}, 0},
      {"both open", {{.troopTypeId = TroopType{1}, .maximumCount = 2}, {.troopTypeId = TroopType{2}, .maximumCount = 2}}, 5},
      {"the larger one fully deployed",
       {{.troopTypeId = TroopType{2}, .deployedCount = 2, .maximumCount = 2}, {.troopTypeId = TroopType{1}, .maximumCount = 2}},
       3},
      {"a type without a row", {{.troopTypeId = TroopType{7}, .maximumCount = 2}}, 0},
  };
  for (const Case& c : cases) {
    model().troopList = c.troops;
    EXPECT_EQ(model().GetLargestOpenTroopSpace(), c.space) << c.name;
  }
}

TEST_F(FeatureLobbyModelTest, CommanderQueriesTakeTheFirstMatchAndMarkEveryMatch) {
  FeatureLobbyModel& m = model();
  // The values are id, level, value and fallen mark, in that order. Id 7 appears twice with
  // different levels, which tells a lookup that stops at the first match from one that goes on.
  m.commanderList = {{7, 3, 70, 0}, {8, 4, 80, 0}, {7, 5, 71, 0}};
  EXPECT_EQ(m.GetCommanderLevel(7), 3);
  EXPECT_EQ(m.GetCommanderValue(8), 80);
  EXPECT_EQ(m.GetCommanderLevel(9), 0);
  EXPECT_EQ(m.GetCommanderValue(9), 0);
  // In list order, once per equal id; an id without a commander adds nothing.
  EXPECT_EQ(m.GetCommanderValues({7, 9, 7}), (std::vector<int32_t>{70, 70, 71, 71}));
  EXPECT_TRUE(m.GetFallenCommanderIds().empty());
  // Both entries of id 7 are marked, so the id is listed twice below. Id 9 has no entry and leaves
  // no trace.
  m.MarkCommanderFallen(7);
  m.MarkCommanderFallen(9);
  EXPECT_EQ(m.GetFallenCommanderIds(), (std::vector<int32_t>{7, 7}));
}

TEST_F(FeatureLobbyModelTest, ResetEmptiesTheListsAndClearEntryListsKeepsTheStages) {
  FeatureLobbyModel& m = model();
  // Every value set here differs from its starting value, so a reset that skipped one of the
  // checked members would show.
  auto fill = [&] {
    m.stageList = {{1, 70, LobbyStageState::Open}};
    m.troopPool = {{}};
    m.commanderPool = {{}};
    m.troopList = {{}};
    m.commanderList = {{}};
    m.idListA = {4};
    m.SelectedStage = 2;
    m.secondFlag = true;
  };
  fill();
  m.ClearEntryLists();
  EXPECT_EQ(m.stageList.size(), 1u);
  EXPECT_TRUE(m.troopPool.empty() && m.commanderPool.empty() && m.troopList.empty() && m.commanderList.empty());
  // Filled again because the call above already emptied four of the lists; without this, finding
  // them empty after Reset would prove nothing.
  fill();
  m.Reset();
  EXPECT_TRUE(m.stageList.empty() && m.troopPool.empty() && m.troopList.empty() && m.commanderList.empty());
  EXPECT_FALSE(m.secondFlag);
  // The stage goes back to 1, not 0, because places in the stage list count from 1.
  EXPECT_EQ(m.SelectedStage, 1);
}

TEST_F(FeatureLobbyModelTest, StatusResultTwoClosesTheLobbyAndAnyOtherOpensIt) {
  for (const auto& [result, joined] : {std::pair{1, true}, std::pair{2, false}, std::pair{0, true}}) {
    // Starts from the opposite of the expected state, so the call has to change the flag for the
    // check to pass. Result 0 opens the lobby just as 1 does.
    model().joined = !joined;
    model().OnStatusResult(result);
    EXPECT_EQ(model().joined, joined) << result;
  }
}

// The second and third calls both write the commanders' price, so 7 replaces 6 and the troops' 4
// stays as it was.
TEST_F(FeatureLobbyModelTest, ChoiceGoesToTheOfferValueOfTheKeysKind) {
  model().SetChoice(ProtocolKeys::kYesText, 4);
  model().SetChoice(ProtocolKeys::kNoText, 6);
  model().SetChoice("other", 7);
  EXPECT_EQ(model().troopOfferValue, 4);
  EXPECT_EQ(model().commanderOfferValue, 7) << "any text but the troop text is the commanders'";
}

// Follows the whole round trip: the request is queued, the reply is read into that same queued
// message, and Complete hands the result to the model. The lobby starts open so that the result 2
// has something to close.
TEST_F(FeatureLobbyModelTest, RequestStatusQueuesTheCheckWhoseResultReachesTheModel) {
  model().joined = true;
  FeatureLobbyModel::RequestStatus();
  const auto& queued = NetworkManager::Instance().commands();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]->command, LobbyEntryCheckRequest::kCommand);
  auto& reply = static_cast<LobbyEntryCheckRequest&>(*queued[0]);
  Read(reply, R"({"lobby_result":"2"})");
  reply.Complete();
  EXPECT_FALSE(model().joined);
}

TEST_F(FeatureLobbyModelTest, SummaryReplyStoresTheScheduleAndClosesTheLobby) {
  // The clock is pinned to 1,000,000,000 ms, which is 1,000,000 s. An end time of 1000600 s
  // therefore leaves 600 seconds, whatever the real time is.
  engine::WallClock::SetFixedUtcMillis(1'000'000'000);
  LobbySummaryRequest reply(nullptr);
  Read(reply, R"({"lobby_first":1,"lobby_second":"4","status":9,"end_time":"1000600","lobby_third":5,
                  "lobby_fourth":6,"lobby_flag1":1,"lobby_flag2":0})");
  model().joined = true;
  model().ApplySummary(reply);
  EXPECT_FALSE(model().joined);
  EXPECT_EQ(model().scheduleValue, 4);
  EXPECT_FLOAT_EQ(model().countdownSeconds, 600.0f);
  EXPECT_TRUE(model().scheduleFlagA);
  EXPECT_FALSE(model().scheduleFlagB);
  EXPECT_EQ(model().scheduleValueB, 5);
  EXPECT_EQ(model().scheduleValueC, 6);
}

// Some numbers are written as text, such as "-1" and "90", because the reader must accept both
// forms. Most values differ from one another, so a field stored in the wrong member is noticed.
constexpr const char* kFullState = R"({"head1":1,"head2":"-1","head3":3,"head4":70,"head5":50,"head6":6,
    "head7":2,"head8":4,"head9":"90","head10":77,"head11":3,"mode_value1":11,"mode_value2":12,"status":1,
    "unit_picks":[{"unit_id":5,"lobby_value1":6,"lobby_value2":7,"lobby_value3":8,"pick_extra":9}],
    "commander_picks":[{"commander_id":3,"lobby_value1":1,"lobby_value2":2,"pick_extra":4}],
    "unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":"5","lobby_value3":40}],
    "commander_entries":[{"commander_id":3,"lobby_value1":1,"lobby_value2":20}],
    "lobby_extras":[{"extra1":1,"id":"70","extra3":0}],
    "tail1":21,"tail2":22,"tail3":23,"tail4":24})";

TEST_F(FeatureLobbyModelTest, FullStateReplyReplacesTheRunAndClosedStatusKeepsIt) {
  LobbyFullStateRequest reply(nullptr);
  // The view to show is a member of the request and not part of the payload, so the test sets it
  // by hand.
  reply.mode = 1;
  Read(reply, kFullState);
  model().ApplyFullState(reply);
  // A reference to the live model, so the checks after the second reply see the state as it is
  // then.
  const FeatureLobbyModel& m = model();
  EXPECT_TRUE(m.joined);
  EXPECT_EQ(m.selection, -1);
  EXPECT_EQ(m.lobbyStatus, 3);
  EXPECT_EQ(m.currentStageId, 70);
  EXPECT_EQ(m.entryCost, 50);
  EXPECT_EQ(m.attemptLimit, 6);
  EXPECT_EQ(m.attemptCount, 2);
  EXPECT_EQ(m.troopPickLimit, 4);
  EXPECT_EQ(m.lobbyPoints, 90);
  EXPECT_EQ(PlayerData::GetLobbyValue(), 77);
  EXPECT_EQ(m.commanderPickLimit, 3);
  EXPECT_EQ(m.commanderRerollLimit, 21);
  EXPECT_EQ(m.troopRerollCount, 24);
  EXPECT_EQ(m.troopOfferValue, 11);
  EXPECT_EQ(m.commanderOfferValue, 12);
  ASSERT_EQ(m.troopList.size(), 1u);
  const LobbyTroopEntry& troop = m.troopList[0];
  // The entry carries only type, level, count and unit key. The maximum is taken from the count,
  // here 5, and the deployed and lost counts start at 0. TroopIndex turns the type into a number
  // so that one comparison covers the entry.
  EXPECT_EQ(std::vector<int32_t>({TroopIndex(troop.troopTypeId), troop.level, troop.count, troop.unitKey, troop.deployedCount,
                                  troop.lostCount, troop.maximumCount}),
            (std::vector<int32_t>{1, 2, 5, 40, 0, 0, 5}));
  ASSERT_EQ(m.commanderList.size(), 1u);
  EXPECT_EQ(m.commanderList[0].level, 1);
  EXPECT_EQ(m.commanderList[0].value, 20);
  EXPECT_EQ(m.commanderList[0].fallen, 0);
  EXPECT_EQ(m.troopPool.size(), 1u);
  EXPECT_EQ(m.commanderPool.size(), 1u);
  ASSERT_EQ(m.stageList.size(), 1u);
  EXPECT_EQ(m.stageList[0].value2, 70);

  // A closed lobby: nothing of the run is touched.
  LobbyFullStateRequest closed(nullptr);
  closed.mode = 1;
  // The points of 5 are in the payload to show that status 2 is handled before anything is stored:
  // they stay at 90.
  Read(closed, R"({"status":2,"head9":5})");
  model().ApplyFullState(closed);
  EXPECT_FALSE(m.joined);
  EXPECT_EQ(m.troopList.size(), 1u);
  EXPECT_EQ(m.lobbyPoints, 90);
}

TEST_F(FeatureLobbyModelTest, StateReplyStoresTheRunAndAnEmptyOneEmptiesTheLists) {
  LobbyStateRequest reply(nullptr);
  Read(reply, R"({"lobby_open":1,"lobby_state1":2,"lobby_state2":70,"lobby_state3":50,"lobby_state4":6,
                  "lobby_state5":1,"lobby_state6":4,"lobby_state7":3,"lobby_state8":8,"lobby_state9":9,
                  "lobby_state10":10,"lobby_state11":11,"troop_counter":5,"commander_counter":6,"lobby_points":30,
                  "unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":3,"lobby_value3":4}],
                  "lobby_extras":[{"extra1":1,"id":70,"extra3":0}]})");
  // Set beforehand to a value the payload does not supply for it, so that an overwrite would be
  // seen.
  model().lobbyStatus = 7;
  model().ApplyState(reply);
  const FeatureLobbyModel& m = model();
  EXPECT_TRUE(m.joined);
  EXPECT_EQ(m.lobbyStatus, 7) << "the reply has no run status";
  // Compared as one list, so the two sides must keep the same order. Both pick limits, both reroll
  // limits and both counts have their own number, which catches a swap of troops and commanders.
  EXPECT_EQ(std::vector<int32_t>({m.selection, m.currentStageId, m.entryCost, m.attemptLimit, m.attemptCount,
                                  m.troopPickLimit, m.commanderPickLimit, m.commanderRerollLimit,
                                  m.troopRerollLimit, m.commanderRerollCount, m.troopRerollCount,
                                  m.troopOfferValue, m.commanderOfferValue, m.lobbyPoints}),
            (std::vector<int32_t>{2, 70, 50, 6, 1, 4, 3, 8, 9, 10, 11, 5, 6, 30}));
  ASSERT_EQ(m.troopList.size(), 1u);
  EXPECT_EQ(m.troopList[0].maximumCount, 3);
  EXPECT_EQ(m.stageList.size(), 1u);

  // Lists absent from the reply read as empty and still replace the old ones, so the one troop and
  // one stage stored above must be gone.
  LobbyStateRequest empty(nullptr);
  Read(empty, "{}");
  model().ApplyState(empty);
  EXPECT_TRUE(m.troopList.empty() && m.stageList.empty() && m.commanderList.empty());
}

TEST_F(FeatureLobbyModelTest, SelectionReplyReplacesTroopsCommandersAndPoints) {
  // Two old troops against one in the reply tell replacing from appending, which would leave
  // three. The old commander must go too, although the reply names no commanders at all.
  model().troopList = {{.troopTypeId = TroopType{9}}, {.troopTypeId = TroopType{9}}};
  model().commanderList = {{.commanderId = 9}};
  LobbySelectionRequest reply(nullptr);
  Read(reply, R"({"lobby_points":"12","unit_entries":[{"unit_id":1,"lobby_value1":2,"lobby_value2":5,
                  "lobby_value3":4}]})");
  model().ApplySelection(reply);
  ASSERT_EQ(model().troopList.size(), 1u);
  EXPECT_EQ(model().troopList[0].troopTypeId, TroopType{1});
  EXPECT_TRUE(model().commanderList.empty());
  EXPECT_EQ(model().lobbyPoints, 12);
}

}  // namespace
}  // namespace game
