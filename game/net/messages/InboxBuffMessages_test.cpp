// The inbox mark and text, daily action, building boost, state flow value and
// buff list commands: what each posts and how each reads its reply into the
// message, end to end through the network manager and case by case on the
// reader.

#include <gtest/gtest.h>

#include "game/net/messages/buffs/BuffListRequest.h"
#include "game/net/messages/state_flow/BuildingTimeBoostRequest.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/state_flow/DailyActionRequest.h"
#include "game/net/messages/inbox/InboxMarkRequest.h"
#include "game/net/messages/inbox/InboxSendTextRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/state_flow/StateFlowStatusRequest.h"
#include "game/net/messages/state_flow/StateFlowValueRequest.h"

namespace game {
namespace {

using InboxBuffMessagesTest = CatalogueFlowTest;

// Sends seven messages in one batch, then checks three things in turn: that each was answered,
// what was posted under its command number, and what its reply left in the members.
TEST_F(InboxBuffMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto mark = std::make_shared<InboxMarkRequest>(nullptr);
  mark->inboxEntryId = 12;
  auto send = std::make_shared<InboxSendTextRequest>(nullptr);
  // The target is a JSON value rather than a plain string, so the test wraps the text itself.
  send->target = JsonData(std::string("clan:7")), send->text = "hello";
  auto daily = std::make_shared<DailyActionRequest>(nullptr);
  auto boost = std::make_shared<BuildingTimeBoostRequest>(nullptr);
  boost->buildingId = 33;
  auto status = std::make_shared<StateFlowStatusRequest>(nullptr);
  auto value = std::make_shared<StateFlowValueRequest>(nullptr);
  auto buffs = std::make_shared<BuffListRequest>(nullptr);
  buffs->entryId = 5;

  // Each pair is a message and the payload it gets back. The mark command gets null, which it
  // accepts because it needs nothing from the reply. The replies mix numbers and number texts on
  // purpose: the first buff entry has "5" as its id but 1 as its first value, and both forms must
  // be read.
  const auto posted = SendAll({
      {mark, "null"},
      {send, R"({"status":"-4"})"},
      {daily, R"({"result":"1"})"},
      {boost, R"({"result":"1","boost_count":"6"})"},
      {status, R"({"used_count":"2"})"},
      {value, R"({"value":"8"})"},
      {buffs, R"({"buff_box":{"buff_entries":[{"buff_entry":"5","buff_value1":1,"buff_value2":"2","buff_value3":3,
                  "buff_value4":4},{"buff_entry":6,"buff_value1":0,"buff_value2":0,"buff_value3":0,
                  "buff_value4":-1}],"list_state":"2"}})"},
  });
  // The messages have different types, so the loop goes through base pointers. The command number
  // is printed on failure to tell which of the seven was not answered.
  for (const ServerRequest* m : std::initializer_list<const ServerRequest*>{
           mark.get(), send.get(), daily.get(), boost.get(), status.get(), value.get(), buffs.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  // The whole posted text is compared, so an extra parameter fails the test, and so does a number
  // sent as a text or the other way round.
  EXPECT_EQ(posted.at(420002).dump(), R"({"id":12})");
  EXPECT_EQ(posted.at(420008).dump(), R"({"target":"clan:7","text":"hello"})");
  // The visitor reward's parameter alone, at its default.
  EXPECT_EQ(posted.at(440002).dump(), R"({"premium":"0"})");
  EXPECT_EQ(posted.at(440003).dump(), R"({"building_id":33})");
  // A command without parameters still posts an empty object, not null.
  EXPECT_EQ(posted.at(230001).dump(), "{}");
  EXPECT_EQ(posted.at(230004).dump(), "{}");
  EXPECT_EQ(posted.at(350006).dump(), R"({"buff_entry":5})");

  // The text "-4" must keep its sign when it becomes a number.
  EXPECT_EQ(send->status, -4);
  EXPECT_EQ(daily->result, 1);
  EXPECT_EQ(boost->result, 1);
  EXPECT_EQ(boost->boostCount, 6);
  EXPECT_EQ(status->usedCount, 2);
  // The reply holds used_count alone, so the other three counts stay at 0.
  EXPECT_EQ(status->flowValue1 + status->flowValue2 + status->totalCount, 0);
  EXPECT_EQ(value->value, 8);
  ASSERT_TRUE(buffs->entries.has_value());
  ASSERT_EQ(buffs->entries->size(), 2u);
  EXPECT_EQ((*buffs->entries)[0].entryId, 5);
  EXPECT_EQ((*buffs->entries)[0].value2, 2);
  EXPECT_EQ((*buffs->entries)[1].value4, -1);
  EXPECT_EQ(buffs->listState, 2);
}

// The list is read only when it holds entries; what was read before the
// reading stopped stays in the message.
TEST(InboxBuffMessagesReplyTest, TheBuffListIsReadOnlyWhenItHoldsEntries) {
  // The ids have three outcomes to keep apart: none when the list was never begun, an empty vector
  // when it was begun but no element was read whole, and the ids otherwise.
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    std::optional<std::vector<int32_t>> ids;  // the new list; none keeps the model's
    std::optional<int32_t> listState;
  };
  // An empty or missing list leaves the entries at none, yet the list state after it is still
  // read, as 3 and 4 show. Once a list with elements is begun, the entries exist even if the
  // reading fails: an element lacking its fourth value is dropped whole and gives an empty vector,
  // while a missing list state comes after the list and leaves id 7 in place.
  const Case cases[] = {
      {"no payload changes nothing", "null", true, std::nullopt, std::nullopt},
      {"no container changes nothing", R"({"other":1})", true, std::nullopt, std::nullopt},
      {"an empty list keeps the entries", R"({"buff_box":{"buff_entries":[],"list_state":3}})", true, std::nullopt, 3},
      {"no list keeps the entries", R"({"buff_box":{"list_state":"4"}})", true, std::nullopt, 4},
      {"a new list", R"({"buff_box":{"buff_entries":[{"buff_entry":7,"buff_value1":0,"buff_value2":0,
          "buff_value3":0,"buff_value4":0}],"list_state":0}})",
       true, std::vector<int32_t>{7}, 0},
      // Fails after the list: the list is read, the state is not.
      {"no list state", R"({"buff_box":{"buff_entries":[{"buff_entry":7,"buff_value1":0,"buff_value2":0,
          "buff_value3":0,"buff_value4":0}]}})",
       false, std::vector<int32_t>{7}, std::nullopt},
      {"an element without its fourth value",
       R"({"buff_box":{"buff_entries":[{"buff_entry":7,"buff_value1":0,"buff_value2":0,"buff_value3":0}],
           "list_state":0}})",
       false, std::vector<int32_t>{}, std::nullopt},
      {"an element that is no object", R"({"buff_box":{"buff_entries":[3],"list_state":0}})", false,
       std::vector<int32_t>{}, std::nullopt},
      {"a container that is no object", R"({"buff_box":[]})", false, std::nullopt, std::nullopt},
      {"a list that is no list", R"({"buff_box":{"buff_entries":{},"list_state":0}})", false, std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuffListRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    // The ids are copied into an optional of the same shape, so that a list that was never read
    // and an empty one do not compare as equal.
    std::optional<std::vector<int32_t>> ids;
    if (m.entries) {
      ids.emplace();
      for (const BuffListEntry& e : *m.entries) ids->push_back(e.entryId);
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(m.listState, c.listState);
  }
}

TEST(InboxBuffMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  // The last value of each case tells whether the reply is accepted. The messages differ in
  // strictness, and the table pins this down: the send command needs its status but takes it as a
  // number, while the daily action may miss its result but refuses it as a number. A null payload
  // suits the mark command alone among those tried with it.
  const AnswerCase cases[] = {
      {"send: no payload", Make<InboxSendTextRequest>(), "null", false},
      {"send: no status", Make<InboxSendTextRequest>(), "{}", false},
      {"send: a list", Make<InboxSendTextRequest>(), "[]", false},
      {"send: a status as a number", Make<InboxSendTextRequest>(), R"({"status":1})", true},
      {"mark: no payload", Make<InboxMarkRequest>(), "null", true},
      {"daily: no payload", Make<DailyActionRequest>(), "null", false},
      {"daily: no result", Make<DailyActionRequest>(), "{}", true},
      {"daily: a result that is a number", Make<DailyActionRequest>(), R"({"result":1})", false},
      {"boost: no payload", Make<BuildingTimeBoostRequest>(), "null", false},
      {"boost: a counter that is a number", Make<BuildingTimeBoostRequest>(), R"({"boost_count":3})", false},
      {"status: no payload", Make<StateFlowStatusRequest>(), "null", false},
      {"status: a count that is a number", Make<StateFlowStatusRequest>(), R"({"total_count":3})", false},
      {"value: no payload", Make<StateFlowValueRequest>(), "[]", false},
      {"value: a value that is a number", Make<StateFlowValueRequest>(), R"({"value":3})", false},
  };
  CheckAnswers(cases, [] {});
}

// The two boost values are read independently: the counter text "2" arrives as 2, and the missing
// result keeps its 0 without refusing the reply.
TEST(InboxBuffMessagesReplyTest, ABoostReplyWithOnlyTheCounterLeavesTheResult) {
  BuildingTimeBoostRequest m(nullptr);
  Answer(m, OrderedJson::parse(R"({"boost_count":"2"})"));
  ASSERT_TRUE(m.answered);
  EXPECT_EQ(m.result, 0);
  EXPECT_EQ(m.boostCount, 2);
}

}  // namespace
}  // namespace game
