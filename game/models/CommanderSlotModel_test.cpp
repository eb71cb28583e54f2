/*
 * Drives the slot tables through Assign and checks what the tables, the roster, the log and the
 * fake server hold afterwards. A parameterised suite covers the ids that yield no record; the
 * single tests cover the sharing of records with the roster, sending, the loader's reply and a
 * change of account. Tests that need a roster record put it straight into ProgressRecordManager.
 * The session is restarted on both sides of each test because the tables live in it.
 */
#include "game/core/ClientSession.h"
#include "game/models/CommanderSlotModel.h"

#include <gtest/gtest.h>

#include "game/base/PlayerDataLoader.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"
#include "game/models/ProgressRecordManager.h"
#include "game/api/NetTestFixture_test.h"
#include "game/net/messages/base/CommanderSlotAssignRequest.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

class CommanderSlotModelTest : public NetTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    NetTest::SetUp();
    DebugLog::SetEnabled(true);  // the analytics events show in the log
  }
  void TearDown() override {
    ClientSession::Restart();
    NetTest::TearDown();
  }
  static CommanderSlotModel& model() { return CommanderSlotModel::Instance(); }
  // The analytics events of slot assignments, as the bridge logs their properties.
  size_t Events() {
    const std::string event = "analytics event " + std::string(CommanderSlotModel::kAnalyticsEvent);
    size_t n = 0;
    // Counts over the whole log, so a test compares with a count it took earlier.
    for (const auto& line : log().lines()) n += line.text.find(event) != std::string::npos ? 1 : 0;
    return n;
  }
  static const CommanderSlotModel::ItemValues kValues;
};

const CommanderSlotModel::ItemValues CommanderSlotModelTest::kValues = {{ItemStatType::Health, Fixed::FromFloat(0.5f)}};

// Commander 0, and in the own table any id outside 1 to 16, is no record:
// a slot that held one is removed, a new slot is kept with no record.
struct CommanderSlotNoRecordCase {
  const char* name;
  bool own;
  int32_t commanderId;
};
// 17 is the first id past kMaxCommanderId. It is tried only on the own table, since the visited
// table makes a record for any id but 0.
const CommanderSlotNoRecordCase kCommanderSlotNoRecordCases[] = {
    {"own, commander 0", true, 0},
    {"own, commander 17", true, 17},
    {"visited, commander 0", false, 0},
};

class CommanderSlotNoRecordTest : public CommanderSlotModelTest,
                                  public ::testing::WithParamInterface<CommanderSlotNoRecordCase> {};

TEST_P(CommanderSlotNoRecordTest, NoRecordRemovesAHeldSlotAndKeepsANewOneEmpty) {
  const CommanderSlotNoRecordCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // Commander 3 gives a record in either table, so the next call on slot 5 meets a slot that is
  // held.
  model().Assign(5, 3, 2, 1, c.own, false, kValues);
  ASSERT_NE(model().GetAssigned(5, c.own), nullptr);
  model().Assign(5, c.commanderId, 2, 1, c.own, false, kValues);
  EXPECT_FALSE(c.own ? model().GetOwnTable().contains(5) : model().GetVisitedTable().contains(5));
  // Slot 6 has never been a key, which is why the same arguments add it here and removed slot 5
  // above.
  model().Assign(6, c.commanderId, 2, 1, c.own, false, kValues);
  const auto& table = c.own ? model().GetOwnTable() : model().GetVisitedTable();
  EXPECT_TRUE(table.contains(6));
  EXPECT_EQ(model().GetAssigned(6, c.own), nullptr);
  // The search skips slots without a record, so even asking for commander 0 does not find the
  // empty slot.
  EXPECT_EQ(model().FindSlotOf(c.commanderId, c.own), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommanderSlotNoRecordTest, ::testing::ValuesIn(kCommanderSlotNoRecordCases));

TEST_F(CommanderSlotModelTest, OwnSlotsHoldTheRostersRecordsAndVisitedSlotsTheirOwn) {
  auto roster = std::make_shared<ProgressRecord>(4);
  // Differs from the level 7 assigned below, to show that the roster's level stays.
  roster->level = 9;
  ProgressRecordManager::Instance().records.insert_or_assign(4, roster);

  model().Assign(11, 4, 7, 2, true, false, kValues);
  // Commander 6 is not in the roster, so Assign has to build the record, with the level it was
  // given.
  model().Assign(12, 6, 3, 1, true, false, {});
  // The same slot id and commander as the first call, but in the visited table; neither table may
  // affect the other.
  model().Assign(11, 4, 5, 3, false, false, kValues);

  EXPECT_EQ(model().GetAssigned(11, true), roster);
  EXPECT_EQ(roster->level, 9) << "a level mismatch is only logged";
  // Ends the test if no values were set, because the next line dereferences them.
  ASSERT_TRUE(roster->ItemValues);
  EXPECT_EQ(roster->ItemValues->find(ItemStatType::Health)->Raw(), Fixed::FromFloat(0.5f).Raw());
  std::shared_ptr<ProgressRecord> made = model().GetAssigned(12, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(std::make_pair(made->commanderId, made->level), std::make_pair(6, 3)) << "a new record for the roster's gap";

  std::shared_ptr<ProgressRecord> visited = model().GetAssigned(11, false);
  ASSERT_NE(visited, nullptr);
  // A separate object for the same commander: its level 5 must not reach the roster's record,
  // which stays at 9.
  EXPECT_NE(visited, roster);
  EXPECT_EQ(std::make_tuple(visited->commanderId, visited->level, visited->variant), std::make_tuple(4, 5, 3));
  EXPECT_EQ(model().FindSlotOf(6, true), 12);
  EXPECT_EQ(model().FindSlotOf(6, false), -1);

  model().ClearTable(false);
  EXPECT_TRUE(model().GetVisitedTable().empty());
  EXPECT_EQ(model().GetOwnTable().size(), 2u);
}

// Only the player's own assignment with send goes to the server; every own
// assignment of a commander is an analytics event.
TEST_F(CommanderSlotModelTest, OnlyASentOwnAssignmentReachesTheServer) {
  server_->SetReply(CommanderSlotAssignRequest::kCommand,
                    [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonData()); });
  const size_t events = Events();
  model().Assign(1, 2, 1, 0, true, false, {});
  // Send is set, but the slot is a visited one, so neither a request nor an event may follow.
  model().Assign(2, 2, 1, 0, false, true, {});
  EXPECT_EQ(Events(), events + 1) << "from a reply: no send, but the event";
  model().Assign(3, 5, 1, 0, true, true, {});
  EXPECT_EQ(Events(), events + 2);
  EXPECT_TRUE(log().Contains(ProgressRecord(5).GetAnalyticsName()));
  ASSERT_TRUE(PumpUntil([&] { return !server_->CommandsOf(CommanderSlotAssignRequest::kCommand).empty(); }));
  // Gives a request wrongly queued by the first two calls time to arrive before the count of
  // exactly one is checked.
  Advance(1.0f);
  const auto sent = server_->CommandsOf(CommanderSlotAssignRequest::kCommand);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"slot_id":3,"commander_id":5})");
}

TEST_F(CommanderSlotModelTest, TheLoadersReplyFillsTheOwnSlots) {
  // The numbers arrive as strings. The second element has no variant and is still taken; the third
  // has no building_id and is left out.
  server_->SetReply(140027, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonCodec::Deserialize(
                                          R"([{"building_id":"4","commander_id":"3","level":"2","commander_variant":"1"},)"
                                          R"({"building_id":"7","commander_id":"5","level":"6"},)"
                                          R"({"commander_id":"9","level":"1"}])"));
  });
  model().Assign(2, 8, 1, 0, true, false, kValues);  // the reply replaces what the table held
  PlayerDataLoader::Instance().RequestCommanderSlots();
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(140027).size(), 1u);
  EXPECT_EQ(model().FindSlotOf(3, true), 4);
  EXPECT_EQ(model().FindSlotOf(5, true), 7);
  EXPECT_EQ(model().FindSlotOf(9, true), -1) << "an element without its slot is skipped";
  EXPECT_EQ(model().FindSlotOf(8, true), -1);
  // Slots 4 and 7 from the reply; slot 2, filled before the request, is gone.
  EXPECT_EQ(model().GetOwnTable().size(), 2u);
}

// The tables belong to the signed-in account: another account finds them
// empty, the same account signing in again keeps them.
TEST_F(CommanderSlotModelTest, AnotherAccountStartsWithEmptyTables) {
  const std::string first = AccountSession::Instance().GetUserId();
  model().Assign(1, 2, 1, 0, true, false, {});
  model().Assign(2, 3, 1, 0, false, false, {});
  struct Case {
    const char* name;
    std::string userId;
    size_t own;
    size_t visited;
  };
  // The order matters: after the other account has emptied the tables, returning to the first does
  // not bring its slots back, since the model holds the tables of one account at a time.
  for (const Case& c : {Case{"the same account again", first, 1, 1}, Case{"another account", "another-user", 0, 0},
                        Case{"back to the first", first, 0, 0}}) {
    SCOPED_TRACE(c.name);
    // Changing the user clears nothing by itself; the tables are emptied by the next model() call,
    // which goes through Instance.
    AccountSession::Instance().SetUserId(c.userId);
    EXPECT_EQ(model().GetOwnTable().size(), c.own);
    EXPECT_EQ(model().GetVisitedTable().size(), c.visited);
  }
  // Puts the user id back to the one the test started with.
  AccountSession::Instance().SetUserId(first);
}

}  // namespace
}  // namespace game
