// The slot entry, timed boost and clan resource commands: what each posts and
// how each reads its reply into the message, end to end through the network
// manager and case by case on the reader.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/clan/ClanResourceRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/buffs/SlotCountersRequest.h"
#include "game/net/messages/buffs/SlotEntryActionRequest.h"
#include "game/net/messages/buffs/SlotEntryListRequest.h"
#include "game/net/messages/buffs/SlotEntryValueRequest.h"
#include "game/net/messages/buffs/SlotPairReportRequest.h"
#include "game/net/messages/buffs/SlotValueReportRequest.h"
#include "game/net/messages/buffs/TimedBoostBuyRequest.h"
#include "game/net/messages/buffs/TimedBoostListRequest.h"

namespace game {
namespace {

using SlotBoostMessagesTest = CatalogueFlowTest;

TEST_F(SlotBoostMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto list = std::make_shared<SlotEntryListRequest>(nullptr);
  list->userId = "u1";
  auto action = std::make_shared<SlotEntryActionRequest>(nullptr);
  action->actionEntryId = 4;
  auto counters = std::make_shared<SlotCountersRequest>(nullptr);
  counters->userId = "friend";
  auto value = std::make_shared<SlotEntryValueRequest>(nullptr);
  value->entryValueSent = 2, value->valueEntryId = 3;
  auto report = std::make_shared<SlotValueReportRequest>(nullptr);
  report->reportValue = 9;
  auto pair = std::make_shared<SlotPairReportRequest>(nullptr);
  pair->pairValue1 = 5, pair->pairValue2 = 6;
  auto buy = std::make_shared<TimedBoostBuyRequest>(nullptr);
  buy->boostValue = 1, buy->boostId = 8, buy->boostPremium = 50;
  auto boosts = std::make_shared<TimedBoostListRequest>(nullptr);
  auto clan = std::make_shared<ClanResourceRequest>(nullptr);
  clan->resourceTypeText = "2", clan->userId = "u1";

  const auto posted = SendAll({
      {list, R"({"price_percent":"80","slot_entries":[{"slot_entry_id":"1","status":"1"},{"slot_entry_id":"2",
                 "status":"2"},{}]})"},
      {action, R"({"status":"1","premium":"40"})"},
      {counters, R"({"preset_a":"3","preset_b":"4"})"},
      {value, "null"},
      {report, "null"},
      {pair, "null"},
      {buy, R"({"premium":"70"})"},
      {boosts, R"({"count":2,"boost_table1":{"3":"1000","5":"4102444800"},"boost_table2":{"3":"2000"}})"},
      {clan, R"({"status":"1","res2":"150"})"},
  });
  for (const ServerRequest* m : std::initializer_list<const ServerRequest*>{
           list.get(), action.get(), counters.get(), value.get(), report.get(), pair.get(), buy.get(), boosts.get(),
           clan.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  EXPECT_EQ(posted.at(360001).dump(), R"({"user_id":"u1"})");
  EXPECT_EQ(posted.at(360002).dump(), R"({"slot_entry_id":4})");
  EXPECT_EQ(posted.at(360003).dump(), R"({"user_id":"friend"})");
  EXPECT_EQ(posted.at(360004).dump(), R"({"layout_mode":2,"slot_entry_id":3})");
  // Under the payload key and the record-kind key, still inside their own parameter object.
  EXPECT_EQ(posted.at(360008).dump(), R"({"data":9})");
  EXPECT_EQ(posted.at(360009).dump(), R"({"record_kind":5,"data":6})");
  EXPECT_EQ(posted.at(360014).dump(), R"({"id":8,"boost_value":1,"premium":50})");
  EXPECT_EQ(posted.at(360015).dump(), "{}");
  EXPECT_EQ(posted.at(220030).dump(), R"({"kind":"2","user_id":"u1"})");

  EXPECT_EQ(list->pricePercent, 80);
  ASSERT_TRUE(list->slotEntries.has_value());
  ASSERT_EQ(list->slotEntries->size(), 3u);
  EXPECT_EQ((*list->slotEntries)[0].id, 1);
  EXPECT_TRUE((*list->slotEntries)[0].unlocked);
  EXPECT_FALSE((*list->slotEntries)[1].unlocked);
  EXPECT_EQ((*list->slotEntries)[2].id, 0);
  EXPECT_EQ((*list->slotEntries)[2].pricePercent, 80);
  EXPECT_EQ(action->actionResult, 1);
  EXPECT_EQ(action->actionPremium, 40);
  EXPECT_EQ(counters->counterA, 3);
  EXPECT_EQ(counters->counterB, 4);
  EXPECT_EQ(buy->replyPremium, 70);

  EXPECT_EQ(boosts->count, 2);
  ASSERT_EQ(boosts->boosts.size(), 3u);
  EXPECT_EQ(boosts->boosts[0].type, 3);
  EXPECT_EQ(boosts->boosts[1].endTime, 4102444800);
  EXPECT_EQ(boosts->boosts[2].type, 3);

  // The server's amount of the resource paid with; none for the others.
  EXPECT_EQ(clan->resourceStatus, 1);
  EXPECT_EQ(clan->resourceText1, std::nullopt);
  EXPECT_EQ(clan->resourceText2, "150");
  EXPECT_EQ(clan->resourceText3, std::nullopt);
}

TEST(SlotBoostMessagesReplyTest, TheSlotListReadsItsPricePercentEvenWhenTheListIsMissing) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    std::optional<int32_t> percent;
    int entries;  // -1: no list made
  };
  const Case cases[] = {
      {"a percent and an empty list", R"({"price_percent":"4","slot_entries":[]})", true, 4, 0},
      {"no list", R"({"price_percent":"4"})", false, 4, -1},
      {"a list that is no list", R"({"price_percent":"4","slot_entries":{}})", false, 4, -1},
      {"no percent", R"({"slot_entries":[]})", true, 0, 0},
      {"an element that is no object", R"({"slot_entries":[{"slot_entry_id":"1"},2]})", false, 0, 1},
      {"an id that is a number", R"({"slot_entries":[{"slot_entry_id":1}]})", false, 0, 0},
      {"no payload", "null", false, std::nullopt, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotEntryListRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(m.pricePercent, c.percent);
    EXPECT_EQ(m.slotEntries ? static_cast<int>(m.slotEntries->size()) : -1, c.entries);
  }
}

// What the boost list read, as far as it got (the list keeps its boosts only
// when no count was read: see TimedBoostList).
TEST(SlotBoostMessagesReplyTest, TheBoostListReadsBothTablesAndStopsAtAMissingOne) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    bool counted;
    std::vector<int32_t> types;
  };
  const Case cases[] = {
      {"a first table that is a text still reads the second",
       R"({"count":"1","boost_table1":"none","boost_table2":{"4":"10"}})", true, true, {4}},
      {"a second table that is no object", R"({"count":1,"boost_table1":{"2":"10"},"boost_table2":[]})", true, true,
       {2}},
      {"no second table", R"({"count":1,"boost_table1":{"2":"10"}})", false, true, {2}},
      {"no first table", R"({"count":1,"boost_table2":{"2":"10"}})", false, true, {}},
      {"no count", R"({"boost_table1":{},"boost_table2":{}})", false, false, {}},
      {"a type that is no number", R"({"count":1,"boost_table1":{"x":"10"},"boost_table2":{}})", false, true, {}},
      {"an end time that is a number", R"({"count":1,"boost_table1":{"2":10},"boost_table2":{}})", false, true, {}},
      {"no payload", "null", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimedBoostListRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(m.count.has_value(), c.counted);
    std::vector<int32_t> types;
    for (const TimedBoostEntry& e : m.boosts) types.push_back(e.type);
    EXPECT_EQ(types, c.types);
  }
}

TEST(SlotBoostMessagesReplyTest, TheClanResourceReplyReadsTheAmountsItCarries) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    int32_t status;
    std::optional<std::string> text1, text2, text3;
  };
  const Case cases[] = {
      {"a refusal reads nothing more", R"({"status":-5,"res1":"9"})", true, -5, {}, {}, {}},
      {"resource 1", R"({"status":1,"res1":"9"})", true, 1, "9", {}, {}},
      {"two resources", R"({"status":"1","res1":"9","res3":"8"})", true, 1, "9", {}, "8"},
      {"success without amounts", R"({"status":1})", true, 1, {}, {}, {}},
      {"no status", R"({"res1":"9"})", false, 0, {}, {}, {}},
      {"an amount that is a number", R"({"status":1,"res2":5})", false, 1, {}, {}, {}},
      {"no payload", "null", false, 0, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanResourceRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(m.resourceStatus, c.status);
    EXPECT_EQ(m.resourceText1, c.text1);
    EXPECT_EQ(m.resourceText2, c.text2);
    EXPECT_EQ(m.resourceText3, c.text3);
  }
}

TEST(SlotBoostMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  const AnswerCase cases[] = {
      {"action: no payload", Make<SlotEntryActionRequest>(), "null", false},
      {"action: a status that is a number", Make<SlotEntryActionRequest>(), R"({"status":1})", false},
      {"action: nothing", Make<SlotEntryActionRequest>(), "{}", true},
      {"counters: a list", Make<SlotCountersRequest>(), "[]", false},
      {"counters: a counter that is no number", Make<SlotCountersRequest>(), R"({"preset_b":"b"})", false},
      {"buy: no premium", Make<TimedBoostBuyRequest>(), "{}", false},
      {"buy: a premium as a number", Make<TimedBoostBuyRequest>(), R"({"premium":3})", true},
      {"value: no payload", Make<SlotEntryValueRequest>(), "null", true},
  };
  CheckAnswers(cases, [] {});
}

}  // namespace
}  // namespace game
