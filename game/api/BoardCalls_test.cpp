// The entry board, clan war and timed pass calls against the fake game
// server: the state, sync, marked-entry, list, switch and growth replies fill
// PlayerStateModel (and the growth model) and their failures show their
// boxes; the board's actions, the war's claims, lineup and attack, and the
// timed pass settle the models and the wallet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/ClientSession.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerData.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackCheckRequest.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"

namespace game {
namespace {

using testing::ApiTest;

// Each test scripts a reply for a command number, sends a call through ServerApi, runs the
// exchange and then reads the singleton models, the recorded boxes and the wait indicator. The
// reply has to be scripted before the exchange that delivers it, and a call that leads to a second
// command needs a reply for that one too. The models outlive a single test, so the fixture resets
// its own on both sides, and looping tests write their starting values before each case. The clan
// war fixture builds on this one and clears the war models as well.
class BoardCallTest : public ApiTest {
 protected:
  // The list holds the text ids behind the boxes these tests expect; a text is compared as "#" and
  // its id, such as "#3221". It is filled before the base SetUp runs, and a test for another box
  // needs its id added here.
  void SetUp() override {
    extraTexts_ = {2,    136,  592,  1511, 2568, 2630, 2632, 3221, 3223, 3224, 3225, 3227, 3228, 3231, 3232,
                   3233, 3234, 3236, 3238, 3239, 3240, 3242, 3243, 3247, 3251, 3264, 3265, 3269, 4517, 4678};
    ApiTest::SetUp();
    Reset();
  }
  // The reverse of SetUp: the fixture's own models go first, while the base's environment still
  // stands.
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  // Also called between cases, so that commander records and growth entries of one case do not
  // reach the next. PlayerStateModel is not named here; the refusal tests write the board fields
  // they depend on themselves.
  static void Reset() {
    ProgressRecordManager::Instance().Reset();
    CommanderGrowthModel::Instance().Reset();
  }
  // The box's own button, which runs the step its call gave it.
  static void PressBox() { PopupManager::Instance().GetMessageBox()->singleButton->Raise(UiEventKind::Click); }
  // Takes the payload as JSON text and parses it when the reply is scripted, not when it is sent.
  // Replies for different commands can wait side by side, as 430009 and 430003 do in the marked
  // entries test.
  void Reply(int32_t command, const std::string& payload) { ScriptReply(command, JsonCodec::Deserialize(payload)); }
  size_t Count(int32_t command) { return server_->CommandsOf(command).size(); }
  static PlayerStateModel& board() { return PlayerStateModel::Instance(); }
  // Builds the records that a sync later assigns to entries. All ids go to BuildRecords in one
  // map, so a repeated id gives one record.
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
  // A missing record gives -100 rather than -1, because -1 is what a record without an entry
  // reports. A commander that was never added therefore cannot pass for one whose assignment was
  // cleared.
  static int32_t AssignedOf(int32_t commanderId) {
    auto record = ProgressRecordManager::Instance().FindRecord(commanderId);
    return record ? record->GetAssignedEntry() : -100;
  }
};

// The loop runs the four replies through the plain call; two of them are then replayed through the
// wait call, which also touches restoreView.
TEST_F(BoardCallTest, StateRepliesSetTheStateAndItsCountdown) {
  struct Case {
    const char* name;
    std::string payload;
    int32_t state;
    bool through7;
  };
  // State 7 leads on to another one. With sub_state 1 the board ends in state 1 and remembers that
  // it came through 7; with sub_state 2 it stays in 7 and the flag stays false. Payloads mix
  // numbers and numeric strings, and both forms are read.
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
    EXPECT_EQ(Code(board().state), c.state);
    EXPECT_EQ(board().enteredThroughState7, c.through7);
  }
  // The last reply: state 1's switches and values.
  EXPECT_EQ(board().countdown1.seconds, 9);
  // In order these are switch1 "1", registration "0", switch3 "1" and switch4 "1". The second one
  // proves that a "0" is stored as false.
  EXPECT_EQ(board().stateFlags, (std::array<bool, 4>{true, false, true, true}));
  EXPECT_EQ(board().stateValueA, 6);
  EXPECT_FALSE(board().stateFlagA);

  Reset();
  // Replays the state 4 reply. The order of the cases array matters here, since the replays pick
  // their payloads by index.
  Reply(430001, cases[1].payload);
  ServerApi::RequestBoardStateForWait();
  Exchange();
  // The bonuses are offsets from 100 percent: "5" gives 105 and "-3" gives 97.
  EXPECT_FLOAT_EQ(board().percentA, 105.0f);
  EXPECT_FLOAT_EQ(board().percentB, 97.0f);
  EXPECT_EQ(board().countdown4.seconds, 40);
  // Side letters count from a = 0, so letter "c" is slot 2, side_a_score lands in slot 0 and
  // side_b_name in slot 1.
  EXPECT_EQ(board().ownSlot, 2);
  EXPECT_EQ(board().boardInstanceId, 77);
  EXPECT_EQ(board().slotScores[0], 12);
  EXPECT_EQ(board().slotDescriptors[1], "Bee");
  EXPECT_EQ(board().restoreView, 1) << "state 4 through the wait call";

  Reset();
  Reply(430001, cases[2].payload);
  ServerApi::RequestBoardStateForWait();
  Exchange();
  // The reply names sub_state 2, yet its 55 seconds go to countdown6, because the board itself is
  // still in state 7.
  EXPECT_EQ(board().countdown6.seconds, 55);
  EXPECT_EQ(board().countdown2.seconds, 0) << "only the state-6 countdown";
  EXPECT_EQ(board().restoreView, 0);
}

// A full sync takes two rounds of the same command: kind 1 brings the header with the list of
// entries, and kind 3 brings the detail that fills those entries and assigns the commanders. The
// detail depends on the header, since it is matched against the entries already listed.
TEST_F(BoardCallTest, TheFullSyncRebuildsTheBoardAndTheDetailSyncAssignsOwnCommanders) {
  AccountSession::Instance().SetUserId("4242");  // a numeric id, as a guest's user is
  AddCommanders({11, 12, 13, 20});
  board().state = BoardState::Battle;
  board().boardChatRoomId = 5;  // known: no chat request
  // Commander 20 starts on entry 9, which neither reply mentions, so that the clearing of old
  // assignments can be seen.
  ProgressRecordManager::Instance().FindRecord(20)->SetAssignedEntry(9);
  // One fixed reply would not do, as both rounds use command 430003. The handler looks at the
  // parameters and answers kind 1 with the header and any other kind with the detail.
  server_->SetReply(430003, [](const FakeGameServer::Command& c) {
    const std::string kind = JsonCodec::Serialize(c.params);
    std::string payload;
    if (kind == R"({"kind":1})") {
      // The entries are the numeric keys "5" and "6" inside stage. Entry 6 takes its row 40 and
      // kind 22 from triples; entry 5 has no triple and takes kind 21 from stage_values.
      payload = R"({"board_value":"1","time":"30","side_a_score":"7","side_b_name":"Bee",
          "first_entry":"5","second_entry":"6",
          "stage":{"id":"3","entry":"2","board_row":"9","triples":{"6":{"entry":"40","triple_second":"22"}},
                   "5":"1","6":"8"},
          "stage_values":{"5":"21"}})";
    } else {
      // Side b holds an own record (user 4242), another user's record whose guest is the own user,
      // and a record for entry 99, which the header never listed. The only score is side c's 4,
      // and the scores end as 0, 0, 4, 0, 0, 0, so the header's 7 for side a does not survive the
      // detail.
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
  ServerApi::SyncEntryBoard(BoardSyncMode::Full);
  Exchange();  // the header's reply asks for the detail, applied in the same exchange

  // Asserted before the values below, which mean nothing unless both rounds took place. The
  // parameters checked next are those of the second round.
  ASSERT_EQ(Count(430003), 2u);
  EXPECT_EQ(Params(430003), R"({"kind":3})");
  EXPECT_FALSE(WaitShown());
  PlayerStateModel& m = board();
  // The commit entry and the single entry come from first_entry "5" and second_entry "6" of the
  // header.
  EXPECT_EQ(m.commitEntryId, 5);
  EXPECT_EQ(m.singleEntryId, 6);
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
  // Side b is slot 1. Its third record, entry 99, is skipped, which leaves entries 5 and 6.
  EXPECT_EQ(m.CountSlotEntries(1), 2);
  EXPECT_EQ(m.FindEntry(5)->commanders.size(), 2u);
  EXPECT_FLOAT_EQ(m.FindEntry(5)->remainingSeconds, 3.0f);
  EXPECT_EQ(m.FindEntry(99), nullptr) << "a record of an entry the header did not list";
  // Commanders 11 and 12 come from the own record of entry 5. Commander 13 is assigned to entry 6
  // although that entry belongs to another user, because its guest carries the own user id.
  EXPECT_EQ(AssignedOf(11), 5);
  EXPECT_EQ(AssignedOf(12), 5);
  EXPECT_EQ(AssignedOf(13), 6) << "the own guest commander";
  EXPECT_EQ(AssignedOf(20), -1) << "every other assignment cleared";
  ASSERT_NE(m.FindGroupBonus(1, 201), nullptr);
  EXPECT_EQ(m.FindGroupBonus(1, 201)->accruedSeconds, 5);
}

// An ownership sync changes who holds the entries already known and the countdown; the second half
// checks that a negative status does neither.
TEST_F(BoardCallTest, OwnershipSyncAndSyncFailures) {
  // Both entries must exist beforehand. The reply gives 5 and 77 to side d: entry 5 gets slot 3,
  // entry 6 is not named and has -1, and 77 is not on the board.
  board().entries.insert_or_assign(5, BoardEntry{});
  board().entries.insert_or_assign(6, BoardEntry{});
  Reply(430003, R"({"board_value":"1","time":"12","side_entry_ids":{"d":["5","77"]}})");
  ServerApi::SyncEntryBoard(BoardSyncMode::Ownership);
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
    // A starting value of 1 makes it visible if a refused reply, which carries no time, were to
    // overwrite the countdown.
    board().countdown4.seconds = 1;
    Reply(430003, R"({"status":)" + std::to_string(f.status) + "}");
    ServerApi::SyncEntryBoard(BoardSyncMode::Ownership);
    Exchange();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "#3221");
    EXPECT_EQ(boxes()[0].text, f.text);
    // The button is run before the countdown is read, so the check covers the box's action as well
    // as the reply.
    boxes()[0].onButton();
    EXPECT_EQ(board().countdown4.seconds, 1) << "a failure changes nothing";
  }
}

TEST_F(BoardCallTest, MarkedEntriesListsAndTheSwitch) {
  // The status of 430009 is a count of marked entries. At 0 the call ends there; at 2 it goes on
  // to a sync of kind 3.
  Reply(430009, R"({"status":"0","ids":[]})");
  // Scripted ahead but not used by the first exchange, which sends no sync; it answers the one
  // that follows the count of 2.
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

  // Columns are the value sent, the reply's status, the flag expected afterwards and the box text.
  // Statuses 1 and 0 confirm on and off, while a negative one leaves the flag as it was and shows
  // a text of its own.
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
    // Starts from false, so a refused request to switch on must leave it false: {true, -1} ends
    // with the flag still off and box #3223.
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
  // Read before the exchange on purpose: the call sets the battle entry when it is sent, not when
  // the reply arrives.
  EXPECT_EQ(board().battleEntryId, 9);  // the board battle's entry
  Exchange();
  EXPECT_EQ(Params(430013), R"({"entry":9})");
  ASSERT_NE(CommanderGrowthModel::Instance().FindEntry(2), nullptr);
  EXPECT_EQ(CommanderGrowthModel::Instance().FindEntry(2)->points, 150);

  // Asked for from the hub, the growth hands its reply to the hub's step,
  // which starts the board battle (HomeHubGrowthTest).
  int hubSteps = 0;
  // The step is registered under the call's name and an owner name. It holds a reference to the
  // local hubSteps, so it is replaced with an empty one below before that variable goes out of
  // scope.
  ServerApi::SetScreenStep("RequestEntryGrowthForHub", "BoardCallTest", [&](ServerRequest&) { ++hubSteps; });
  Reply(430013, R"({"status":1,"commanders":[]})");
  ServerApi::RequestEntryGrowthForHub(9);
  Exchange();
  EXPECT_EQ(hubSteps, 1);
  ServerApi::SetScreenStep("RequestEntryGrowthForHub", "BoardCallTest", {});

  // Asked for outside the hub, a status of 0 or below clears the battle entry, the pending ids and
  // the growth sum; from the hub all three stay. The same status can differ in text too: -1 shows
  // #2632 outside the hub and #3243 from it. Statuses 0 and -8 show no box.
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
    // Non-empty starting values for all three fields, so that clearing and keeping give different
    // results: 4 becomes -1 or stays 4, and 2.0 becomes 0 or stays 2.0.
    board().battleEntryId = 4;
    board().growthSum = 2.0f;
    board().pendingIds = {1};
    Reply(430013, R"({"status":)" + std::to_string(f.status) + "}");
    if (f.hub) {
      ServerApi::RequestEntryGrowthForHub(4);
    } else {
      ServerApi::RequestEntryGrowth(4);
    }
    Exchange();
    EXPECT_EQ(board().battleEntryId, f.cleared ? -1 : 4);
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

// Contrast with sub_state 2, where the board stays in state 7 and the time is stored. With
// sub_state 6 the board moves straight to state 6 and the reply's 55 seconds are ignored, so
// countdown6 keeps the 3 set here.
TEST_F(BoardCallTest, PhaseSevenWithANextPhaseOfSixKeepsSixChainedAndNoCountdown) {
  board().countdown6.seconds = 3;
  Reply(430001, R"({"status":7,"sub_state":"6","time":"55"})");
  ServerApi::RequestBoardState();
  Exchange();
  EXPECT_EQ(board().state, BoardState::Countdown6);
  EXPECT_TRUE(board().enteredThroughState7);
  EXPECT_EQ(board().countdown6.seconds, 3);
}

// Each action's refusals, one table per call, and what the box's button
// then does to the board's choice (in the battle phase 4 the choice stays).
TEST_F(BoardCallTest, ActionRefusalsShowTheirBoxAndTheirButtonDropsTheChoiceOutsideTheBattlePhase) {
  // currentAfter is the expected commitEntryId and singleAfter the expected singleEntryId. Every
  // case starts with 5 and 6, so -1 marks a choice that was dropped.
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> send;
    int32_t status;
    int32_t phase;
    const char* text;  // empty: no box
    int32_t currentAfter;
    int32_t singleAfter;
  };
  const auto commit = [] { ServerApi::CommitEntryCommanders({11}); };
  const auto single = [] { ServerApi::CommitSingleCommander(6, 11); };
  // Opens entry 8 rather than the 6 already chosen, so that a successful open is visible as a
  // change from 6 to 8.
  const auto open = [] { ServerApi::OpenSingleEntry(8); };
  const auto results = [] { ServerApi::RequestBoardResults(false); };
  const auto flag = [] { ServerApi::SetMemberBoardFlag(true, 77); };
  // A refused commit drops only the commit entry and a refused single only the single entry.
  // Refusals of the open, results and member flag calls drop neither. Commit -7 and single -2 run
  // in phase 4 and keep 5 and 6 even after the button is pressed.
  const Case cases[] = {
      {"commit -1", 430006, commit, -1, 1, "#3231", -1, 6},
      {"commit -2", 430006, commit, -2, 1, "#3227", -1, 6},
      {"commit -7 in phase 4", 430006, commit, -7, 4, "#3236", 5, 6},
      {"commit -8", 430006, commit, -8, 2, "#3233", -1, 6},
      {"commit taken", 430006, commit, 1, 1, "", 5, 6},
      {"single -1", 430017, single, -1, 1, "#3265", 5, -1},
      {"single -3", 430017, single, -3, 3, "#3247", 5, -1},
      {"single -2 in phase 4", 430017, single, -2, 4, "#3264", 5, 6},
      {"single taken", 430017, single, 3, 1, "", 5, 6},
      {"open -8", 430016, open, -8, 1, "#592", 5, 6},
      {"open -12", 430016, open, -12, 1, "#3242", 5, 6},
      {"open free", 430016, open, 2, 1, "", 5, 8},
      {"results -2", 430019, results, -2, 1, "#3251", 5, 6},
      {"results -1", 430019, results, -1, 1, "#2568", 5, 6},
      {"results shown", 430019, results, 1, 1, "", 5, 6},
      {"member flag -4", 430011, flag, -4, 1, "#3238", 5, 6},
      {"member flag -99", 430011, flag, -99, 1, "#3232", 5, 6},
      {"member flag taken", 430011, flag, 0, 1, "", 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes().clear();
    board().state = static_cast<BoardState>(c.phase);
    board().commitEntryId = 5;
    board().singleEntryId = 6;
    Reply(c.command, R"({"status":)" + std::to_string(c.status) + "}");
    c.send();
    Exchange();
    EXPECT_FALSE(WaitShown());
    if (*c.text == '\0') {
      EXPECT_TRUE(boxes().empty());
    } else {
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes()[0].title, "#3221");
      EXPECT_EQ(boxes()[0].text, c.text);
      // Pressed before the two entry checks below, because the choice is dropped by the button's
      // action.
      PressBox();
    }
    EXPECT_EQ(board().commitEntryId, c.currentAfter);
    EXPECT_EQ(board().singleEntryId, c.singleAfter);
  }
  // Left over from the last case, flag(true, 77): the member id goes out as a string and on goes
  // as 1.
  EXPECT_EQ(Params(430011), R"({"uid":"77","registration":1})");
}

// An opened single entry costs its level row's premium price, unless the
// server opened it free (status 2); either way it becomes the single entry.
TEST_F(BoardCallTest, AnOpenedSingleEntrySpendsItsPriceUnlessOpenedFree) {
  // A table row of 18 text columns, all "0" except the two that the price lookup needs.
  std::vector<std::string> row(18, "0");
  row[0] = "8";    // the level (the entry's id, as it has no row key)
  row[14] = "30";  // the premium price
  // The table has to be written before ReloadContent in the loop, which is what makes the client
  // read it.
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kEntryLevelTables[0]), {row})});
  const struct {
    int32_t status;
    int32_t premium;
  } cases[] = {{1, 70}, {2, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    ClientSession::ReloadContent();
    // The fourth amount is the premium. Status 1 takes the price, 100 - 30 = 70; status 2 leaves
    // 100.
    SetWallet(1, 2, 3, 100);
    // Tier 1 goes with the level table at index 0, the one written above. The tier and the entry's
    // id 8 together lead to the priced row.
    board().boardTier = 1;
    board().singleEntryId = -1;
    BoardEntry entry;
    entry.entryId = 8;
    board().entries.insert_or_assign(8, entry);
    Reply(430016, R"({"status":)" + std::to_string(c.status) + "}");
    ServerApi::OpenSingleEntry(8);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(board().singleEntryId, 8);
    EXPECT_EQ(Wallet()[3], c.premium);
  }
}

TEST_F(BoardCallTest, EndingTheBoardBattleWaitsForItsReplyAndEndsTheBattleEarly) {
  // An empty object is enough: the call needs a reply to end the wait, not any value in it.
  Reply(430014, R"({})");
  ServerApi::EndBoardBattle(12);
  EXPECT_TRUE(WaitShown());
  Exchange();
  EXPECT_EQ(Params(430014), R"({"entry":12})");
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(GameFlowController::Instance().GetResultAndHome().endedEarly);
}

// A dropped call leaves no wait indicator, whether the call shows it itself
// or its caller does, and changes nothing.
TEST_F(BoardCallTest, ADroppedBoardCallLeavesNoWaitIndicator) {
  const struct {
    const char* name;
    std::function<void()> send;
  } calls[] = {
      {"sync", [] { ServerApi::SyncEntryBoard(BoardSyncMode::Full); }},
      {"end battle", [] { ServerApi::EndBoardBattle(3); }},
      {"commit, shown by the caller",
       [] {
         PopupManager::Instance().ShowWaitIndicator();
         ServerApi::CommitEntryCommanders({11});
       }},
      {"growth, shown by the caller",
       [] {
         PopupManager::Instance().ShowWaitIndicator();
         ServerApi::RequestEntryGrowth(3);
       }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    // Clears the network state that the previous case's failure left, so each call starts afresh.
    net().Reset();
    boxes().clear();
    board().commitEntryId = 5;
    // The fault is placed before the send, so the batch that carries the call is the one that
    // fails.
    server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
    c.send();
    // Kept from here on so that its dropped mark can still be read once the call has failed.
    auto message = Last();
    // Checked while the call is under way; without it, the later check that the indicator is gone
    // would prove nothing.
    EXPECT_TRUE(WaitShown());
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_TRUE(message->dropped);
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(board().commitEntryId, 5);
    EXPECT_FALSE(GameFlowController::Instance().GetResultAndHome().endedEarly);
    // Runs the button of each box that the failure raised before the next case clears the list.
    for (auto& box : boxes()) box.onButton();
  }
}

// ---- clan war ----

class ClanWarCallTest : public BoardCallTest {
 protected:
  // The war singletons would carry participants, summaries and the selected player into later
  // tests. They are emptied before the parent's TearDown runs.
  void TearDown() override {
    ClanWarModel& m = ClanWarModel::Instance();
    m.ApplyParticipants({}, {});
    m.ownSummary.reset();
    m.opponentSummary.reset();
    m.SetSelectedValue(0);
    FriendListService::Instance().selectedPlayer.reset();
    BoardCallTest::TearDown();
  }
};

TEST_F(ClanWarCallTest, AGrantedClaimSetsTheCounterPointsAndThePremiumARefusedOneNothing) {
  const struct {
    const char* result;
    int32_t premium;
    int32_t counter;
  } cases[] = {{"1", 44, 700}, {"0", 10, 5}};
  // The granted reply's amounts are totals, not additions: a premium of 10 becomes 44, not 54. The
  // refused reply carries the same numbers, which shows that result alone decides whether they are
  // applied.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    SetWallet(100, 200, 300, 10);
    PlayerData::SetCounterPoints(5);
    Reply(320008, std::string(R"({"result":")") + c.result + R"(","premium":"44","counter_points":"700"})");
    ServerApi::ClaimClanWarReward(2, 7, 9);
    Exchange();
    // The arguments 2, 7, 9 go out with the second one first, as the kind.
    EXPECT_EQ(Params(320008), R"({"kind":7,"boost_flag":2,"boost_value":9})");
    EXPECT_EQ(Wallet(), (WalletAmounts{100, 200, 300, c.premium}));
    EXPECT_EQ(PlayerData::GetCounterPoints(), c.counter);
  }
}

TEST_F(ClanWarCallTest, TheWarWalletIsTheServersWhateverTheClientHeld) {
  SetWallet(1, 2, 3, 4);
  Reply(320021, R"({"res1":"10","res2":"20","res3":"30","premium":"40","counter_points":"50","reward_capped":"60"})");
  // The wallet reply makes the client ask for the keyed lists within the same exchange, so that
  // command needs a reply as well.
  Reply(340001, R"([])");
  ServerApi::RequestClanWarWallet();
  Exchange();
  EXPECT_EQ(Count(340001), 1u) << "the keyed lists asked for after the wallet";
  EXPECT_EQ(Wallet(), (WalletAmounts{10, 20, 30, 40}));
  EXPECT_EQ(PlayerData::GetCounterPoints(), 50);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 60);
}

// Both room calls apply the room; only the opening one (the heads-up
// display's buttons) ends the wait and hands the reply to the screens'
// step, which opens the launcher (BattleModeLauncherRoomTest).
TEST_F(ClanWarCallTest, OpeningTheRoomAppliesItAndEndsTheCallersWait) {
  int openSteps = 0;
  ServerApi::SetScreenStep("OpenClanWarRoom", "ClanWarCallTest", [&](ServerRequest&) { ++openSteps; });
  // Plain function pointers suffice, as both calls take no arguments. opens tells whether the call
  // ends the wait and runs the screen step.
  const struct {
    void (*send)();
    bool opens;
  } cases[] = {{&ServerApi::RequestClanWarRoom, false}, {&ServerApi::OpenClanWarRoom, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    // Drops the room of the case before; otherwise the second case could pass on the first one's
    // roomInfo.
    ClanWarState::Instance().Reset();
    openSteps = 0;
    // The test plays the caller here. The first case leaves the indicator up and the second shows
    // it again, yet one end hides it, so repeated shows do not add up.
    PopupManager::Instance().ShowWaitIndicator();
    Reply(320004, R"({"registered_count":"6","registration":"1"})");
    c.send();
    Exchange();
    EXPECT_EQ(WaitShown(), !c.opens);
    EXPECT_EQ(openSteps, c.opens ? 1 : 0);
    ASSERT_NE(ClanWarState::Instance().roomInfo, nullptr);
    EXPECT_EQ(ClanWarState::Instance().roomInfo->roomValue, 6);
    EXPECT_TRUE(ClanWarState::Instance().roomInfo->roomFlag);
  }
  ServerApi::SetScreenStep("OpenClanWarRoom", "ClanWarCallTest", {});
  PopupManager::Instance().HideWaitIndicator();
}

TEST_F(ClanWarCallTest, TheRewardReplyAndTheOverviewShowTheRewardAmount) {
  Reply(320022, R"({"selected_option":"7"})");
  ServerApi::RequestClanWarReward(7);
  Exchange();
  EXPECT_EQ(ClanWarModel::Instance().selectedValue, 7);

  // Without a war the overview changes no model; with one it takes the amount.
  const struct {
    const char* result;
    int32_t shown;
  } overviews[] = {{"0", 7}, {"1", 8}};
  // The amount 7 comes from the reward reply above. Result 0 leaves it, although the reply offers
  // 8; result 1 takes the 8. The order of the two cases matters for this.
  for (const auto& o : overviews) {
    SCOPED_TRACE(o.result);
    Reply(320006, std::string(R"({"result":")") + o.result + R"(","selected_option":"8"})");
    ServerApi::RequestClanWarOverview();
    Exchange();
    EXPECT_EQ(ClanWarModel::Instance().selectedValue, o.shown);
  }
}

TEST_F(ClanWarCallTest, ALineupChangeTakenUpdatesItsParticipantARefusedOneTellsThePlayer) {
  auto own = std::make_shared<ClanWarOwnParticipant>();
  own->userId = "m-3";
  own->number = 2;
  ClanWarModel::Instance().ApplyParticipants({own}, {});
  // Looked up once and kept for all cases: the checks below read the model's participant through
  // this pointer.
  const auto participant = ClanWarModel::Instance().FindParticipant("m-3");
  ASSERT_NE(participant, nullptr);
  // The middle case is accepted by the server but names m-9, who is not in the model. Nobody's
  // values change, and the player gets no message.
  const struct {
    const char* name;
    const char* userId;
    const char* result;
    int32_t value1;
    int32_t value3;
    bool box;
  } cases[] = {{"taken", "m-3", "1", 11, 33, false},
               {"taken for no participant", "m-9", "1", 0, 0, false},
               {"refused", "m-3", "0", 0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes().clear();
    participant->lineupValue1 = participant->lineupValue3 = 0;
    // The reply offers 22 for this value, so a participant still at 20 shows that the field was
    // not taken over.
    participant->lineupValue2 = 20;
    Reply(320009, std::string(R"({"change_result":")") + c.result +
                      R"(","lineup_value1":"11","lineup_value2":"22","lineup_value3":"33"})");
    ServerApi::SetWarLineupEntry(c.userId, 0, "16");
    Exchange();
    EXPECT_EQ(participant->lineupValue1, c.value1);
    EXPECT_EQ(participant->lineupValue3, c.value3) << "its commanders used";
    EXPECT_EQ(participant->lineupValue2, 20) << "its units max stays";
    // A type-2 box is the notice, which shows the text alone.
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    ASSERT_EQ(notice != nullptr && notice->IsOpen(), c.box);
    if (c.box) {
      // One step of zero length lets the open notice set up its label before the text is read.
      Step(0.0f);
      ASSERT_NE(notice->activeLabel(), nullptr);
      EXPECT_EQ(notice->activeLabel()->GetText(), "#136");
      // Closed and stepped once more, so that no open notice is left behind for whatever runs
      // next.
      notice->Close(false);
      Step(0.0f);
    }
    EXPECT_TRUE(boxes().empty());
  }
}

TEST_F(ClanWarCallTest, AnAllowedAttackStartsTheClanWarBattleARefusedOneNamesTheOpponent) {
  // The status card forgets a refused target in its step of the reply
  // (MatchStatusWindowTest.ARefusedAttackNamesTheTargetAndForgetsIt); here
  // a step of the test's own records what the call hands its screens.
  static std::vector<int32_t> stepResults;
  // The vector is static so that the captureless step can reach it. It therefore survives a
  // repeated run of the test in one process and has to be emptied here.
  stepResults.clear();
  // The cast holds because the step is registered for RequestWarAttack alone, whose message is a
  // ClanWarAttackCheckRequest.
  ServerApi::SetScreenStep("RequestWarAttack", "BoardCallsTest", [](ServerRequest& message) {
    stepResults.push_back(static_cast<ClanWarAttackCheckRequest&>(message).result);
  });
  PlayerSummary target;
  target.userId = "rival-9";
  target.nickname = "Rival";
  FriendListService::Instance().SetSelectedPlayer(target);
  PopupManager::Instance().ShowWaitIndicator();
  Reply(320020, R"({"result":"0"})");
  ServerApi::RequestWarAttack("rival-9");
  Exchange();
  EXPECT_FALSE(WaitShown());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "#4517");
  EXPECT_EQ(boxes()[0].text, "#4678");
  boxes()[0].onButton();
  // A refused attack must not start a battle, so the flow still has no mode after the box has been
  // answered.
  EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::None);
  EXPECT_EQ(stepResults, std::vector<int32_t>{0}) << "the screens take the refusal after its box";

  // The next attack names its target again, as the participant card does.
  FriendListService::Instance().SetSelectedPlayer(target);
  PopupManager::Instance().ShowWaitIndicator();
  Reply(320020, R"({"result":"1"})");
  ServerApi::RequestWarAttack("rival-9");
  // Up to the battle's start: its loading then runs on.
  Advance(0.5f);
  GameFlowController& flow = GameFlowController::Instance();
  // Waits for the mode rather than for a finished exchange, since an allowed attack goes straight
  // on into loading.
  ASSERT_TRUE(PumpUntil([&] { return flow.GetMode() == GameMode::ClanWar; }));
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(flow.GetState(), FlowState::BattleLoading);
  EXPECT_EQ(flow.GetOpponentId(), "rival-9");
  // The list still holds the refusal's 0 from the first half, so one further entry means the step
  // ran once for the second attack.
  EXPECT_EQ(stepResults, (std::vector<int32_t>{0, 1})) << "and the allowed attack before its battle";
  ServerApi::SetScreenStep("RequestWarAttack", "BoardCallsTest", {});
}

// ---- the timed pass ----

// The reply is checked against the wallet as it stands, resource 3 kept;
// the pass's end is stored whatever the wallet did.
TEST_F(BoardCallTest, TheTimedPassReplyChecksTheWalletKeepingResourceThree) {
  // Amounts are in the order resource 1, 2, 3, premium. When the reply differs, resources 1, 2 and
  // the premium take its values and resource 3 stays: 110, 220, 330, 44 against 100, 200, 300, 40
  // gives 110, 220, 300, 44.
  const struct {
    const char* name;
    WalletAmounts reply;
    WalletAmounts after;
  } cases[] = {
      {"matches", {100, 200, 300, 40}, {100, 200, 300, 40}},
      {"differs in resource 3 only", {100, 200, 999, 40}, {100, 200, 300, 40}},
      {"differs", {110, 220, 330, 44}, {110, 220, 300, 44}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(100, 200, 300, 40);
    // Set back to 0 for each case, so that 86400 must come from this case's reply, including the
    // one where the wallet already matches.
    PlayerData::SetTimedPassEnd(0);
    Reply(300003, R"({"res1":")" + std::to_string(c.reply[0]) + R"(","res2":")" + std::to_string(c.reply[1]) +
                      R"(","res3":")" + std::to_string(c.reply[2]) + R"(","premium":")" +
                      std::to_string(c.reply[3]) + R"(","end_time":"86400"})");
    ServerApi::ReportTimedPassPurchase(61);
    Exchange();
    EXPECT_EQ(Wallet(), c.after);
    EXPECT_EQ(PlayerData::GetTimedPassEnd(), 86400);
  }
}

}  // namespace
}  // namespace game
