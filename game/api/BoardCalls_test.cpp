// The entry board calls against the fake game server: the state, sync,
// marked-entry, list, switch and growth replies fill PlayerStateModel (and
// the growth model) and their failures show their boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/RosterDataRequest.h"

namespace game {
namespace {

using testing::ApiTest;

class BoardCallTest : public ApiTest {
 protected:
  void SetUp() override {
    extraTexts_ = {1511, 2630, 2632, 3221, 3223, 3224, 3225, 3239, 3240, 3243, 3269};
    ApiTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  static void Reset() {
    PlayerStateModel::ResetForTesting();
    ProgressRecordManager::Instance().Reset();
    CommanderGrowthModel::Instance().Reset();
  }
  void Reply(int32_t command, const std::string& payload) { ScriptReply(command, JsonCodec::Deserialize(payload)); }
  size_t Count(int32_t command) { return server_->CommandsOf(command).size(); }
  static PlayerStateModel& board() { return PlayerStateModel::Instance(); }
  static void AddCommanders(std::initializer_list<int32_t> ids) {
    engine::OrderedMap<int32_t, RosterRecordData> entries;
    for (int32_t id : ids) {
      RosterRecordData e;
      e.commanderId = id;
      e.status = 3;
      entries.insert_or_assign(id, e);
    }
    ProgressRecordManager::Instance().BuildRecords(entries);
  }
  static int32_t AssignedOf(int32_t commanderId) {
    auto record = ProgressRecordManager::Instance().FindRecord(commanderId);
    return record ? record->GetAssignedEntry() : -100;
  }
};

TEST_F(BoardCallTest, StateRepliesSetTheStateAndItsCountdown) {
  struct Case {
    const char* name;
    std::string payload;
    int32_t state;
    bool through7;
  };
  const Case cases[] = {
      {"state 0 carries nothing", R"({"status":0,"bonus_a":"5"})", 0, false},
      {"state 4", R"({"status":4,"bonus_a":"5","bonus_b":"-3","time":"40","letter":"c",
                     "side_value":"77","side_data":{"side_a_score":"12","side_b_name":"Bee"}})",
       4, false},
      {"7 then 2", R"({"status":7,"sub_state":"2","time":"55"})", 7, false},
      {"7 then 1", R"({"status":7,"sub_state":"1","time":"9","switch1":"1","registration":"0",
                      "switch3":"1","switch4":"1","switch_value":"6"})",
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Reply(430001, c.payload);
    ServerApi::RequestBoardState();
    Exchange();
    EXPECT_EQ(board().state, c.state);
    EXPECT_EQ(board().enteredThroughState7, c.through7);
  }
  // The last reply: state 1's switches and values.
  EXPECT_EQ(board().countdown1.seconds, 9);
  EXPECT_EQ(board().stateFlags, (std::array<bool, 4>{true, false, true, true}));
  EXPECT_EQ(board().stateValueA, 6);
  EXPECT_FALSE(board().stateFlagA);

  Reset();
  Reply(430001, cases[1].payload);
  ServerApi::RequestBoardStateForWait();
  Exchange();
  EXPECT_FLOAT_EQ(board().percentA, 105.0f);
  EXPECT_FLOAT_EQ(board().percentB, 97.0f);
  EXPECT_EQ(board().countdown4.seconds, 40);
  EXPECT_EQ(board().ownSlot, 2);
  EXPECT_EQ(board().boardInstanceId, 77);
  EXPECT_EQ(board().slotScores[0], 12);
  EXPECT_EQ(board().slotDescriptors[1], "Bee");
  EXPECT_EQ(board().restoreView, 1) << "state 4 through the wait call";

  Reset();
  Reply(430001, cases[2].payload);
  ServerApi::RequestBoardStateForWait();
  Exchange();
  EXPECT_EQ(board().countdown6.seconds, 55);
  EXPECT_EQ(board().countdown2.seconds, 0) << "only the state-6 countdown";
  EXPECT_EQ(board().restoreView, 0);
}

TEST_F(BoardCallTest, TheFullSyncRebuildsTheBoardAndTheDetailSyncAssignsOwnCommanders) {
  AccountSession::Instance().SetUserId("4242");  // a numeric id, as a guest's user is
  AddCommanders({11, 12, 13, 20});
  board().state = 4;
  board().boardChatRoomId = 5;  // known: no chat request
  ProgressRecordManager::Instance().FindRecord(20)->SetAssignedEntry(9);
  server_->SetReply(430003, [](const FakeGameServer::Command& c) {
    const std::string kind = JsonCodec::Serialize(c.params);
    std::string payload;
    if (kind == R"({"kind":1})") {
      payload = R"({"board_value":"1","time":"30","side_a_score":"7","side_b_name":"Bee",
          "first_entry":"5","second_entry":"6",
          "stage":{"id":"3","entry":"2","board_row":"9","triples":{"6":{"entry":"40","triple_second":"22"}},
                   "5":"1","6":"8"},
          "stage_values":{"5":"21"}})";
    } else {
      payload = R"({"board_value":"1","time":"31","side_c_score":"4",
          "side_entries":{"b":[{"user":"4242","entry":"5","name":"Me","remaining_seconds":"3",
              "active":"1","commanders":[{"commander_id":"11","growth1":"0","growth2":"0","growth3":"0","growth4":"0"},
                                         {"commander_id":"12","growth1":"0","growth2":"0","growth3":"0","growth4":"0"}]},
              {"user":"other","entry":"6","name":"You","active":"0","guest":{"user":"4242","commander_id":"13"}},
              {"user":"other","entry":"99","name":"Gone","active":"0"}]},
          "side_timers":{"b":{"201":{"timer_elapsed":"5"}}}})";
    }
    return FakeGameServer::Element(0, JsonCodec::Deserialize(payload));
  });
  ServerApi::SyncEntryBoard(1);
  Exchange();  // the header's reply asks for the detail, applied in the same exchange

  ASSERT_EQ(Count(430003), 2u);
  EXPECT_EQ(Params(430003), R"({"kind":3})");
  EXPECT_FALSE(WaitShown());
  PlayerStateModel& m = board();
  EXPECT_EQ(m.selectedA, 5);
  EXPECT_EQ(m.selectedB, 6);
  EXPECT_EQ(m.stageId, 3);
  EXPECT_EQ(m.boardTier, 2);
  EXPECT_EQ(m.tierConstant, 150);
  EXPECT_EQ(m.boardId, 9);
  EXPECT_EQ(m.slotDescriptors[1], "Bee");
  ASSERT_EQ(m.entries.size(), 2u);
  EXPECT_EQ(m.FindEntry(6)->rowId, 40);
  EXPECT_EQ(m.FindEntry(6)->kind, 22);
  EXPECT_EQ(m.GetEntryKind(5), 21);
  EXPECT_TRUE(m.chatRoomKnown);
  // The detail reply.
  EXPECT_EQ(m.slotScores, (std::array<int32_t, 6>{0, 0, 4, 0, 0, 0}));
  EXPECT_EQ(m.countdown4.seconds, 31);
  EXPECT_EQ(m.CountSlotEntries(1), 2);
  EXPECT_EQ(m.FindEntry(5)->commanders.size(), 2u);
  EXPECT_FLOAT_EQ(m.FindEntry(5)->remainingSeconds, 3.0f);
  EXPECT_EQ(m.FindEntry(99), nullptr) << "a record of an entry the header did not list";
  EXPECT_EQ(AssignedOf(11), 5);
  EXPECT_EQ(AssignedOf(12), 5);
  EXPECT_EQ(AssignedOf(13), 6) << "the own guest commander";
  EXPECT_EQ(AssignedOf(20), -1) << "every other assignment cleared";
  ASSERT_NE(m.FindGroupBonus(1, 201), nullptr);
  EXPECT_EQ(m.FindGroupBonus(1, 201)->accruedSeconds, 5);
}

TEST_F(BoardCallTest, OwnershipSyncAndSyncFailures) {
  board().entries.insert_or_assign(5, BoardEntry{});
  board().entries.insert_or_assign(6, BoardEntry{});
  Reply(430003, R"({"board_value":"1","time":"12","side_entry_ids":{"d":["5","77"]}})");
  ServerApi::SyncEntryBoard(2);
  Exchange();
  EXPECT_EQ(board().FindEntry(5)->ownerSlot, 3);
  EXPECT_EQ(board().FindEntry(6)->ownerSlot, -1);
  EXPECT_EQ(board().countdown4.seconds, 12);

  const struct {
    int32_t status;
    std::string text;
  } failures[] = {{-99, "#3225"}, {-3, "#3240"}, {-2, "#3239"}, {-1, "#3239"}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.status);
    boxes().clear();
    board().countdown4.seconds = 1;
    Reply(430003, R"({"status":)" + std::to_string(f.status) + "}");
    ServerApi::SyncEntryBoard(2);
    Exchange();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "#3221");
    EXPECT_EQ(boxes()[0].text, f.text);
    boxes()[0].onButton();
    EXPECT_EQ(board().countdown4.seconds, 1) << "a failure changes nothing";
  }
}

TEST_F(BoardCallTest, MarkedEntriesListsAndTheSwitch) {
  Reply(430009, R"({"status":"0","ids":[]})");
  Reply(430003, R"({"status":"-4"})");
  ServerApi::RequestMarkedEntries();
  Exchange();
  EXPECT_EQ(Count(430003), 0u) << "a count of 0 asks for nothing";
  Reply(430009, R"({"status":"2"})");
  ServerApi::RequestMarkedEntries();
  Exchange();
  EXPECT_EQ(Count(430003), 1u);
  EXPECT_EQ(Params(430003), R"({"kind":3})");

  Reply(430010, R"({})");
  ServerApi::RequestBoardLists();
  Exchange();
  EXPECT_TRUE(board().logA.empty());

  const struct {
    bool on;
    int32_t status;
    bool flag;
    const char* text;  // empty: no box
  } switches[] = {{true, 1, true, ""}, {false, 0, false, ""}, {true, -1, false, "#3223"},
                  {true, -2, false, "#3224"}, {true, -99, false, "#3225"}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.status);
    boxes().clear();
    board().stateFlags[2] = false;
    Reply(430012, R"({"status":)" + std::to_string(s.status) + "}");
    ServerApi::SetBoardSwitch(s.on);
    Exchange();
    EXPECT_EQ(Params(430012), s.on ? R"({"registration":1})" : R"({"registration":0})");
    EXPECT_EQ(board().stateFlags[2], s.flag);
    if (*s.text == '\0') {
      EXPECT_TRUE(boxes().empty());
    } else {
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes()[0].text, s.text);
      boxes()[0].onButton();
    }
  }
}

TEST_F(BoardCallTest, TheGrowthReplyLoadsTheGrowthModelAndTheBoardsSums) {
  Reply(430013, R"({"status":1,"commanders":[{"commander_id":2,"growth1":150,"growth2":3}]})");
  ServerApi::RequestEntryGrowth(9);
  Exchange();
  EXPECT_EQ(Params(430013), R"({"entry":9})");
  ASSERT_NE(CommanderGrowthModel::Instance().FindEntry(2), nullptr);
  EXPECT_EQ(CommanderGrowthModel::Instance().FindEntry(2)->points, 150);

  const struct {
    bool hub;
    int32_t status;
    const char* title;
    const char* text;  // empty: no box
    bool cleared;
  } failures[] = {{false, -1, "#3221", "#2632", true}, {true, -1, "#3221", "#3243", false},
                  {false, -2, "#1511", "#2630", true}, {false, -5, "#3221", "#3269", true},
                  {false, 0, "", "", true},            {true, -8, "", "", false}};
  for (const auto& f : failures) {
    SCOPED_TRACE(std::to_string(f.status) + (f.hub ? " hub" : ""));
    boxes().clear();
    board().currentEntryId = 4;
    board().growthSum = 2.0f;
    board().pendingIds = {1};
    Reply(430013, R"({"status":)" + std::to_string(f.status) + "}");
    if (f.hub) {
      ServerApi::RequestEntryGrowthForHub(4);
    } else {
      ServerApi::RequestEntryGrowth(4);
    }
    Exchange();
    EXPECT_EQ(board().currentEntryId, f.cleared ? -1 : 4);
    EXPECT_EQ(board().pendingIds.empty(), f.cleared);
    EXPECT_EQ(board().growthSum, f.cleared ? 0.0f : 2.0f);
    if (*f.text == '\0') {
      EXPECT_TRUE(boxes().empty());
    } else {
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes()[0].title, f.title);
      EXPECT_EQ(boxes()[0].text, f.text);
      boxes()[0].onButton();
    }
  }
}

}  // namespace
}  // namespace game
