// The unit production, commander, counted-entry and timed-entry commands:
// the requests they write, how their replies read, and a round trip of each
// through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/commanders/CommanderActionStatusRequest.h"
#include "game/net/messages/commanders/CommanderIdListRequest.h"
#include "game/net/messages/commanders/CommanderPremiumActionRequest.h"
#include "game/net/messages/commanders/CommanderTimeSkipRequest.h"
#include "game/net/messages/commanders/CommanderVariantRequest.h"
#include "game/net/messages/items/EntryCountRequest.h"
#include "game/net/messages/items/EntryIdValueRequest.h"
#include "game/net/messages/items/EntryUpdateRequest.h"
#include "game/net/messages/items/ItemListRequest.h"
#include "game/net/messages/production/ProductionPremiumPaymentRequest.h"
#include "game/net/messages/production/ProductionSkipAllRequest.h"
#include "game/net/messages/production/ProductionTextTableRequest.h"
#include "game/net/messages/production/ProductionTimersRequest.h"
#include "game/net/messages/commanders/RosterBonusRequest.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/net/messages/production/StorageAmountsRequest.h"
#include "game/net/messages/items/TimedEntryCreateRequest.h"
#include "game/net/messages/items/TimedEntryListRequest.h"
#include "game/net/messages/production/UnitGrantRequest.h"

namespace game {
namespace {

// Pins the command number and the exact parameters of each request, including whether a number
// travels as a JSON number or as text. The production premium goes out as "5", the commander
// premium as 30.
TEST(ProductionEntryMessagesTest, RequestsWriteTheirParameters) {
  // Some rows pin more than plain copying. The unit grant uses unit ids as the keys of the
  // top-level object. The paid action sets sentPremium to 9 and expects no trace of it in the
  // output. The entry commands write one id under two keys. SetValues(14, 0) gives 10 and 1, and
  // SetValues(-2, 9) gives 1 and 6, so the first value is held to 1 through 10 and the second to 1
  // through 6.
  const RequestCase cases[] = {
      {"unit grant", Make<UnitGrantRequest>([](auto& m) { m.requested = {{1, 3}, {12, 40}}; }), 150005,
       R"({"1":"3","12":"40"})"},
      {"production premium", Make<ProductionPremiumPaymentRequest>([](auto& m) { m.itemId = 2, m.premium = 5, m.mode = 2; }),
       150006, R"({"building_id":"2","premium":"5","mode":"2"})"},
      {"production timers", Make<ProductionTimersRequest>([](auto& m) { m.userNumber = 8; }), 150007,
       R"({"user_number":8})"},
      {"storage", Make<StorageAmountsRequest>(), 150008, "{}"},
      {"skip all", Make<ProductionSkipAllRequest>([](auto& m) { m.premiumCost = 90, m.units = {{4, 2}, {6, 1}}; }),
       150010, R"({"premium":"90","units":[{"unit_id":4,"unit_count":2},{"unit_id":6,"unit_count":1}]})"},
      {"text table", Make<ProductionTextTableRequest>(), 150011, "{}"},
      {"paid action", Make<CommanderActionStatusRequest>([](auto& m) { m.commanderId = 3, m.second = 1, m.sentPremium = 9; }),
       180011, R"({"commander_id":3,"second_value":1})"},
      {"variant", Make<CommanderVariantRequest>([](auto& m) { m.commanderId = 3, m.variant = 2; }), 180012,
       R"({"commander_id":3,"commander_variant":2})"},
      {"premium action", Make<CommanderPremiumActionRequest>([](auto& m) { m.commanderId = 5, m.premium = 30; }),
       180016, R"({"commander_id":5,"premium":30})"},
      {"time skip", Make<CommanderTimeSkipRequest>([](auto& m) { m.commanderId = 5, m.premium = 12; }), 180017,
       R"({"commander_id":5,"premium":12})"},
      {"commander ids", Make<CommanderIdListRequest>(), 180021, "{}"},
      {"entry count", Make<EntryCountRequest>(), 190001, "{}"},
      {"entry value", Make<EntryIdValueRequest>([](auto& m) { m.entryId = 44; }), 190003,
       R"({"entry_id":"44","entry_id2":"44"})"},
      {"entry update", Make<EntryUpdateRequest>([](auto& m) { m.entryId = 4, m.second = 5, m.third = -6; }), 190004,
       R"({"entry_id":"4","entry_id2":"4","value":"5","entry_value3":"-6"})"},
      {"timed entries", Make<TimedEntryListRequest>(), 200001, "{}"},
      // The sender's clamps keep the values in their ranges.
      {"timed create", Make<TimedEntryCreateRequest>([](auto& m) { m.SetValues(14, 0); }), 200002,
       R"({"entry_kind":"timed","value1":"10","value2":"0","value3":"1"})"},
      {"timed create low", Make<TimedEntryCreateRequest>([](auto& m) { m.SetValues(-2, 9); }), 200002,
       R"({"entry_kind":"timed","value1":"1","value2":"0","value3":"6"})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

// Covers replies that are one flat object. The rows of a case list the reply keys in the same
// order as its lambda lists the fields, so the two must be changed together.
TEST(ProductionEntryMessagesTest, FlatRepliesReadTheirKeysInOrder) {
  // The flag in a key row tells whether the reply must have that key: the transport test below has
  // a skip-all reply with premium alone accepted and an empty time skip reply refused. An expected
  // value in single quotes is a text kept as it came, such as '60'; a bare one, such as 7, was
  // parsed to a number.
  const FlatReplyCase cases[] = {
      {"skip all", Make<ProductionSkipAllRequest>(),
       Fields<ProductionSkipAllRequest>([](auto& m) {
         // The first three wallet slots come from res1 to res3 and the last from premium, so index
         // 3 is the premium amount.
         return std::vector<std::string>{Str(m.number), Str(m.wallet[0]), Str(m.wallet[1]), Str(m.wallet[2]),
                                         Str(m.wallet[3])};
       }),
       {{"number", false, R"("7")", "7", "7"},
        {"res1", false, R"("1")", "'1'", "1"},
        {"res2", false, R"("2")", "'2'"},
        {"res3", false, R"("3")", "'3'"},
        {"premium", false, R"("4")", "'4'", "[]"}}},
      {"paid action", Make<CommanderActionStatusRequest>(),
       Fields<CommanderActionStatusRequest>([](auto& m) { return std::vector<std::string>{Str(m.replyPremium), Str(m.status)}; }),
       {{"premium", true, R"("60")", "'60'", "60"}, {"status", true, R"("1")", "1", "1"}}},
      {"premium action", Make<CommanderPremiumActionRequest>(),
       Fields<CommanderPremiumActionRequest>([](auto& m) { return std::vector<std::string>{Str(m.value()), Str(m.replyPremium)}; }),
       {{"commander_value", true, R"("3")", "3", "3"}, {"premium", true, R"("50")", "50", R"("x")"}}},
      {"time skip", Make<CommanderTimeSkipRequest>(),
       Fields<CommanderTimeSkipRequest>([](auto& m) { return std::vector<std::string>{Str(m.replyPremium)}; }),
       {{"premium", true, R"("50")", "50", "50"}}},
      {"entry value", Make<EntryIdValueRequest>(),
       Fields<EntryIdValueRequest>([](auto& m) { return std::vector<std::string>{Str(m.value)}; }),
       {{"value", true, R"("8")", "8", "8"}}},
  };
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    // These commands refuse a payload that is no object, unlike several list commands in the next
    // test, which accept the wrong type and read nothing.
    CheckRefusesNonObject(c);
  }
}

// Checks two things per reply: whether it was accepted, and what the message holds afterwards. The
// second matters for refused replies too, because entries read before the bad one stay.
TEST(ProductionEntryMessagesTest, ListAndTableRepliesReadAsTheirCommandsSay) {
  // The reader turns the message's state into one string, so replies of quite different shapes fit
  // one table. The payload is a bare pointer, so a text built at run time has to outlive the
  // table.
  struct Case {
    const char* name;
    MessageFactory make;
    const char* payload;
    bool answered;
    std::function<std::string(ServerRequest&)> read;
    const char* expected;
  };
  // Writes unit 3 with count 9 as 3x9; in list order, so that a changed order or a doubled entry
  // shows.
  const auto counts = [](const std::vector<UnitCountRecord>& list) {
    std::string out;
    for (const UnitCountRecord& e : list) out += std::to_string(e.unitId) + "x" + std::to_string(e.count) + ";";
    return out;
  };
  // The cast is unchecked, so a case must pair this reader with a message of the same type; the
  // same holds for the readers below.
  const auto granted = [counts](ServerRequest& m) { return counts(static_cast<UnitGrantRequest&>(m).granted); };
  // Amounts stand before the colon and unit counts after it. In 10,0,4:3x9;5x0; the absent res3
  // reads as 0, and so does the count of unit 5, which has no unit_count.
  const auto storage = [counts](ServerRequest& m) {
    auto& s = static_cast<StorageAmountsRequest&>(m);
    return std::to_string(s.amount1) + "," + std::to_string(s.amount3) + "," + std::to_string(s.premium) + ":" +
           counts(s.unitCounts);
  };
  // The message joins each key and value of a row with an underscore, and a null value leaves
  // nothing after it. The row {"a":"1","b":2} shows as a_1|b_2| and {"c":null} as c_|.
  const auto table = [](ServerRequest& m) {
    std::string out;
    for (const auto& [id, texts] : static_cast<ProductionTextTableRequest&>(m).texts) {
      out += std::to_string(id) + "=";
      for (const std::string& t : texts) out += t + "|";
      out += ";";
    }
    return out;
  };
  const auto ids = [](ServerRequest& m) {
    std::string out;
    for (int32_t id : static_cast<CommanderIdListRequest&>(m).ids) out += std::to_string(id) + ";";
    return out;
  };
  // The map key comes from params, not from id. A reply with params 2, id 7, text t and count 1
  // shows as 2:7,t,1; with the 7 as a plain value.
  const auto entryCounts = [](ServerRequest& m) {
    std::string out;
    for (const auto& [id, e] : static_cast<EntryCountRequest&>(m).entries) {
      out += std::to_string(id) + ":" + std::to_string(e.value) + "," + e.text + "," + std::to_string(e.count) + ";";
    }
    return out;
  };
  const auto update = [](ServerRequest& m) { return std::to_string(static_cast<EntryUpdateRequest&>(m).value); };
  const auto timed = [](ServerRequest& m) {
    std::string out;
    for (const auto& [id, e] : static_cast<TimedEntryListRequest&>(m).entries) {
      out += std::to_string(id) + ":" + e.kind + "," + std::to_string(e.value1) + "," + std::to_string(e.value2) + "," +
             std::to_string(e.value3) + "," + std::to_string(e.state) + ";";
    }
    return out;
  };
  // The part before the colon comes from the result object, except that the entry's own id
  // replaces the result's id. With result id 8 and entry id 9 the message ends with 9; without an
  // entry key it still holds 8 and is refused.
  const auto created = [](ServerRequest& m) {
    auto& c = static_cast<TimedEntryCreateRequest&>(m);
    return std::to_string(c.resultFirst) + "," + std::to_string(c.entryId) + "," + c.resultKind + "," +
           std::to_string(c.resultSecond) + ":" + c.entry.kind + "," + std::to_string(c.entry.value1) + "," +
           std::to_string(c.entry.state);
  };
  const char* timedRow = R"({"item_id":"5","entry_kind":"timed","value1":"1","value2":"2","value3":"3","status":"2"})";
  // Two rows with the same id 5: the second is refused and the first stays. The string is a named
  // local because the table keeps only a pointer to its characters.
  const std::string timedTwice = std::string("[") + timedRow + "," + timedRow + "]";
  // A good row comes first, then a bare number and a row lacking most of its keys. The reply is
  // refused, with row 5 kept.
  const std::string timedOne = std::string("[") + timedRow + R"(,7,{"item_id":"6","entry_kind":"x"}])";
  // The wrong outer type is judged per command. Grants, commander ids, entry counts, timed entries
  // and timed creation accept it and read nothing; storage and the text table refuse it. Number
  // forms differ as well: a grant amount must be a text, so "3" passes and 3 fails, while
  // commander ids take both 3 and "4" but not null. Table ids are compared as numbers, so "3" and
  // "03" are the same id and the second is refused.
  const Case cases[] = {
      {"grant", Make<UnitGrantRequest>(), R"([{"1":"3","2":"4"},5,{"7":"1"}])", true, granted, "1x3;2x4;7x1;"},
      {"grant not a list", Make<UnitGrantRequest>(), R"({"1":"3"})", true, granted, ""},
      {"grant bad id", Make<UnitGrantRequest>(), R"([{"1":"3","a":"4"}])", false, granted, "1x3;"},
      {"grant number amount", Make<UnitGrantRequest>(), R"([{"1":3}])", false, granted, ""},
      {"storage", Make<StorageAmountsRequest>(),
       R"({"res1":"10","premium":"4","list":[{"unit_id":3,"unit_count":"9"},"x",{"unit_id":"5"}]})", true, storage,
       "10,0,4:3x9;5x0;"},
      {"storage no list", Make<StorageAmountsRequest>(), R"({"res3":"2","list":5})", true, storage, "0,2,0:"},
      {"storage number amount", Make<StorageAmountsRequest>(), R"({"res1":10})", false, storage, "0,0,0:"},
      {"storage not an object", Make<StorageAmountsRequest>(), "[]", false, storage, "0,0,0:"},
      {"text table", Make<ProductionTextTableRequest>(), R"({"3":[{"a":"1","b":2},"x",{"c":null}],"1":"none"})", true,
       table, "3=a_1|b_2|c_|;1=;"},
      {"text table bad id", Make<ProductionTextTableRequest>(), R"({"3":[],"x":[]})", false, table, "3=;"},
      {"text table same id", Make<ProductionTextTableRequest>(), R"({"3":[],"03":[]})", false, table, "3=;"},
      {"text table not an object", Make<ProductionTextTableRequest>(), "[]", false, table, ""},
      {"commander ids", Make<CommanderIdListRequest>(), R"([3,"4"])", true, ids, "3;4;"},
      {"commander ids null", Make<CommanderIdListRequest>(), R"([3,null])", false, ids, "3;"},
      {"commander ids not a list", Make<CommanderIdListRequest>(), "{}", true, ids, ""},
      {"entry counts", Make<EntryCountRequest>(),
       R"([{"params":"2","id":"7","purchase_number":"t","entry_count":"1"},4])", true, entryCounts, "2:7,t,1;"},
      {"entry count missing key", Make<EntryCountRequest>(),
       R"([{"params":"2","id":"7","purchase_number":"t","entry_count":"1"},{"params":"3","id":"1"}])", false,
       entryCounts, "2:7,t,1;"},
      {"entry count twice", Make<EntryCountRequest>(),
       R"([{"params":"2","id":"7","purchase_number":"t","entry_count":"1"},{"params":"2","id":"7","purchase_number":"t","entry_count":"1"}])",
       false, entryCounts, "2:7,t,1;"},
      {"entry counts not a list", Make<EntryCountRequest>(), "{}", true, entryCounts, ""},
      // The second value replaces the first in the one field.
      {"entry update", Make<EntryUpdateRequest>(), R"({"value1":"3","value2":"9"})", true, update, "9"},
      {"entry update second missing", Make<EntryUpdateRequest>(), R"({"value1":"3"})", false, update, "3"},
      {"timed entries", Make<TimedEntryListRequest>(), timedOne.c_str(), false, timed, "5:timed,1,2,3,2;"},
      {"timed entries twice", Make<TimedEntryListRequest>(), timedTwice.c_str(), false, timed, "5:timed,1,2,3,2;"},
      {"timed entries not a list", Make<TimedEntryListRequest>(), "{}", true, timed, ""},
      {"timed created", Make<TimedEntryCreateRequest>(),
       R"({"result":{"first":"1","id":"8","entry_kind":"timed","second":"2"},
           "entry":{"item_id":"9","entry_kind":"timed","value1":"4","value2":"0","value3":"2","status":"1"}})",
       true, created, "1,9,timed,2:timed,4,1"},
      {"timed created result not an object", Make<TimedEntryCreateRequest>(), R"({"result":1,"entry":null})", true,
       created, "0,0,,0:,0,0"},
      {"timed created no entry key", Make<TimedEntryCreateRequest>(),
       R"({"result":{"first":"1","id":"8","entry_kind":"timed","second":"2"}})", false, created, "1,8,timed,2:,0,0"},
      {"timed created no result", Make<TimedEntryCreateRequest>(), R"({"entry":{}})", false, created, "0,0,,0:,0,0"},
      {"timed created number", Make<TimedEntryCreateRequest>(), R"({"result":{"first":1},"entry":{}})", false, created,
       "0,0,,0:,0,0"},
      {"timed created nothing", Make<TimedEntryCreateRequest>(), "[]", true, created, "0,0,,0:,0,0"},
  };
  for (const Case& c : cases) {
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered) << c.name;
    // Compared even after a refusal, and without stopping the loop, so one run reports every case
    // that differs.
    EXPECT_EQ(c.read(*m), c.expected) << c.name;
  }
}

// A roster record with every required key, as texts, and the extra members given.
std::string RosterRecord(const char* id, const char* extra = "") {
  // The extra text is pasted in just before the closing brace, so it must begin with a comma or be
  // empty. The first skill time is 2215000000, above the 32-bit limit of 2147483647, so a reader
  // that narrows times shows up in the test.
  return std::string(R"({"commander_id":")") + id +
         R"(","skill1":"11","skill2":"12","skill3":"13","skill_time1":"2215000000","skill_time2":"0",
            "skill_time3":"5","status":"4","level":"7","roster_ranked":"2","roster_further":"9")" + extra + "}";
}

// Sixteen is a limit on the commander id, not on the number of records: 17 is dropped although it
// is only the second record, and 16 after it is kept.
TEST(ProductionEntryMessagesTest, RosterRecordsReadTheirTextsAndKeepOnlyTheFirstSixteen) {
  {
    RosterDataRequest m(nullptr);
    // Three records with a bare 5 between the first two. Only the first has the optional members,
    // so the last one shows what their absence gives.
    Answer(m, OrderedJson::parse("[" + RosterRecord("3", R"(,"roster_ids":"4,,x,-2,9","finish1":"2215000100",
        "kind":"2","commander_variant":"1","slot_value2":"6","roster_capped":"500","roster_last":"8")") +
                                 ",5," + RosterRecord("17") + "," + RosterRecord("16") + "]"));
    ASSERT_TRUE(m.answered);
    // This has to be an ASSERT, because the lookups of 3 and 16 below are dereferenced without a
    // check.
    ASSERT_EQ(m.records.keys(), (std::vector<int32_t>{3, 16}));  // 17 is dropped, the 5 skipped
    const RosterRecordData& r = *m.records.find(3);
    // Slots count from 0 in the message and from 1 in the reply, so index 2 holds skill3.
    EXPECT_EQ(r.slotSkills[2], 13);
    EXPECT_EQ(r.slotTimes[0], 2215000000);  // past 2038
    EXPECT_EQ(r.firstFinishTime, 2215000100);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.kind, 2);
    // Read from the text "4,,x,-2,9": the empty part, the one that is no number and the negative
    // one are dropped, and the rest keep their order.
    EXPECT_EQ(r.ids, (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(r.variant, 1);
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.slotValues[1], 6);
    EXPECT_EQ(r.cappedValue, 500);  // no level statistics loaded: nothing to lower it to
    EXPECT_EQ(r.lastValue, 8);
    const RosterRecordData& plain = *m.records.find(16);
    // The optional kind was absent from this record and reads as 0, not as a failure.
    EXPECT_EQ(plain.kind, 0);
    EXPECT_TRUE(plain.ids.empty());
  }
  struct Case {
    const char* name;
    std::string payload;
    bool answered;
    size_t records;
  };
  // The count shows that a record is stored only once it has read whole: one bad member in the
  // first record leaves 0, and a fault in the second leaves 1. A number given as 2 instead of "2"
  // is refused, even for an optional key.
  const Case cases[] = {
      {"none", "null", true, 0},
      {"not a list", "{}", true, 0},
      {"required key missing", "[" + RosterRecord("1") + R"(,{"commander_id":"2"}])", false, 1},
      {"number not a text", "[" + RosterRecord("1", R"(,"kind":2)") + "]", false, 0},
      {"not a number", "[" + RosterRecord("1", R"(,"roster_last":"x")") + "]", false, 0},
      {"id given twice", "[" + RosterRecord("1") + "," + RosterRecord("1") + "]", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RosterDataRequest m(nullptr);
    // A leftover record is planted first, so the expected counts also prove that a reply replaces
    // the old roster. The null and non-list replies must bring it down to 0.
    m.records.insert_or_assign(99, RosterRecordData{});
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(m.records.size(), c.records);
  }
}

// The bonus period is read until a value is missing; each table only from a
// list that read whole.
TEST(ProductionEntryMessagesTest, RosterBonusReadsUntilAValueIsMissingAndTablesOnlyWhole) {
  // Percentages arrive as decimal fractions and are stored in whole hundredths: "0.15" becomes 15,
  // "1" becomes 100 and "0.5" becomes 50. A value such as "0.155" would be 15.5, which is not
  // whole, and refuses the reply.
  const char* lists = R"("bonus_list":[{"bonus_id":"3","percent":"0.15"},{"bonus_id":"4","percent":"1"}],
                         "commander_bonus":[{"commander_id":"7","commander_percent":"0.5"}])";
  struct Case {
    const char* name;
    std::string payload;
    bool answered;
    std::string read;  // start,end,c|variant values|discounts|complete, "-" for none
  };
  // An unfinished object that ends in a comma; a case has to add at least one more member and the
  // closing brace.
  const std::string head = R"({"start":"2215000000","end_time":"2215086400","bonus_value_c":"1",)";
  // Accepted and complete are separate outcomes. A missing period value ends the reading early but
  // is accepted, without the complete mark, while a start of the wrong type is refused. For the
  // tables, a value that is no list is accepted and gives no table, but a missing bonus list is
  // refused. In the last case the empty bonus list has already become an empty table when the bad
  // commander element is met.
  const Case cases[] = {
      {"whole", head + lists + "}", true, "2215000000,2215086400,1|3=15 4=100|7=50|complete"},
      {"lists not lists", head + R"("bonus_list":{},"commander_bonus":"x"})", true,
       "2215000000,2215086400,1|-|-|complete"},
      {"third value missing", R"({"start":"5","end_time":"6"})", true, "5,6,-|-|-|"},
      {"start missing", R"({"end_time":"6"})", true, "-,-,-|-|-|"},
      {"not an object", "[]", true, "-,-,-|-|-|"},
      {"start not a text", R"({"start":5})", false, "-,-,-|-|-|"},
      {"bonus list missing", head + R"("commander_bonus":[]})", false, "2215000000,2215086400,1|-|-|"},
      {"percent not whole", head + R"("bonus_list":[{"bonus_id":"3","percent":"0.155"}],"commander_bonus":[]})",
       false, "2215000000,2215086400,1|-|-|"},
      {"id twice", head + R"("bonus_list":[{"bonus_id":"3","percent":"0.1"},{"bonus_id":"3","percent":"0.2"}],
           "commander_bonus":[]})", false, "2215000000,2215086400,1|-|-|"},
      {"element not an object", head + R"("bonus_list":[],"commander_bonus":[1]})", false,
       "2215000000,2215086400,1||-|"},
  };
  // No table gives a dash and an empty table gives an empty text, so the two stay distinct in the
  // expected strings.
  auto table = [](const std::optional<engine::OrderedMap<int32_t, int32_t>>& t) {
    if (!t) return std::string("-");
    std::string out;
    for (const auto& [k, v] : *t) out += (out.empty() ? "" : " ") + std::to_string(k) + "=" + std::to_string(v);
    return out;
  };
  auto number = [](const auto& v) { return v ? std::to_string(*v) : std::string("-"); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RosterBonusRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    // The whole state is joined into one comparison, so a value that should have stayed unset is
    // noticed as well.
    EXPECT_EQ(number(m.bonusStart) + "," + number(m.bonusEnd) + "," + number(m.bonusValueC) + "|" +
                  table(m.variantValues) + "|" + table(m.unlockDiscounts) + "|" + (m.complete ? "complete" : ""),
              c.read);
  }
}

// "id:type:text:state:owner[!]" per owned item ('!' for the flag), then
// "commander=item@slot,..." per set.
std::vector<std::string> ItemsRead(const ItemListRequest& m) {
  // Owned items come first, then one line per set, both in message order. In a set, 4=6@2/2, means
  // commander 4 holds item 6 with slot 2 and state 2.
  std::vector<std::string> out;
  for (const OwnedItem& i : m.items) {
    out.push_back(std::to_string(i.itemId) + ":" + std::to_string(i.typeValue) + ":" + i.text + ":" +
                  std::to_string(i.state) + ":" + std::to_string(i.commanderId) + (i.flag ? "!" : ""));
  }
  for (const CommanderItems& set : m.sets) {
    std::string text = std::to_string(set.commanderId) + "=";
    for (const OwnedItem& i : set.items) {
      text += std::to_string(i.itemId) + "@" + std::to_string(i.slotValue) + "/" + std::to_string(i.state) + ",";
    }
    out.push_back(text);
  }
  return out;
}

TEST(ProductionEntryMessagesTest, ItemListGivesEquippedItemsTheirOwner) {
  // The two items mix forms on purpose: ids, type, flag and status come once as text and once as
  // number, and both must read alike. The null text of item 6 becomes an empty one.
  const char* owned = R"("items":[{"item_id":"5","id":2,"item_flag":"1","item_text":"ring","status":"1"},
                                  {"item_id":6,"id":"3","item_flag":0,"item_text":null,"status":0}])";
  struct Case {
    const char* name;
    std::string payload;
    bool answered;
    std::vector<std::string> read;
  };
  // Equipping works across both lists: a set of commander 4 that holds item 6 changes the owner of
  // the owned item 6 from 0 to 4. An equipped item 9 that is not among the owned ones refuses the
  // reply, with owners still at 0 and no set kept. A set without an item list is accepted as
  // empty, but a list of the wrong type is not. An item that lacks a required key is not stored.
  const Case cases[] = {
      {"items and sets", std::string("{") + owned +
           R"(,"item_sets":[{"commander_id":"4","item_list":[{"item_id":"6","building_id":"2","id":"3","item_text":"x"}]},
                            {"commander_id":"7"}]})",
       true, {"5:2:ring:1:0!", "6:3::0:4", "4=6@2/2,", "7="}},
      {"items only", std::string("{") + owned + "}", true, {"5:2:ring:1:0!", "6:3::0:0"}},
      {"nothing", "{}", true, {}},
      {"not an object", "[1]", true, {}},
      {"equipped item not owned", std::string("{") + owned +
           R"(,"item_sets":[{"commander_id":"4","item_list":[{"item_id":"9","building_id":"2","id":"3","item_text":"x"}]}]})",
       false, {"5:2:ring:1:0!", "6:3::0:0", }},
      {"item key missing", R"({"items":[{"item_id":"5","id":2,"item_text":"ring","status":"1"}]})", false, {}},
      {"items not a list", R"({"items":{}})", false, {}},
      {"item not an object", R"({"items":[3]})", false, {}},
      {"set without commander", R"({"item_sets":[{"item_list":[]}]})", false, {}},
      {"equipped not a list", R"({"item_sets":[{"commander_id":"4","item_list":5}]})", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new message per case, so items and sets from one reply cannot leak into the next
    // expectation.
    ItemListRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(ItemsRead(m), c.read);
  }
}

// Sends a sample of the commands through the transport of the fixture, where the tests above hand
// replies straight to a message. It checks the parameters sent, the verdict on the reply and,
// where a check is given, one result.
TEST_F(CatalogueTest, ProductionAndEntryCommandsTravelThroughTheTransport) {
  // Kept in a named local so that the pointer placed in the table is still valid when the loop
  // runs.
  const std::string roster = "[" + RosterRecord("2") + "]";
  // The replies are chosen to be as small as acceptance allows, or just below it. The skip-all
  // reply has only premium, which lands in wallet slot 3. The time skip reply lacks its premium
  // and is refused. The variant command accepts even [1,2], so its reply content does not count.
  // The roster bonus passes with a start alone, as reading stops at the first missing value.
  const RoundTrip cases[] = {
      {"grant", Make<UnitGrantRequest>([](auto& m) { m.requested = {{1, 15}}; }), R"({"1":"15"})", 0,
       R"([{"1":"15"}])", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<UnitGrantRequest&>(m).granted.size(), 1u); }},
      {"skip all", Make<ProductionSkipAllRequest>([](auto& m) { m.premiumCost = 3, m.units = {{2, 1}}; }),
       R"({"premium":"3","units":[{"unit_id":2,"unit_count":1}]})", 0, R"({"premium":"17"})", true,
       [](ServerRequest& m) { EXPECT_EQ(Str(static_cast<ProductionSkipAllRequest&>(m).wallet[3]), "'17'"); }},
      {"time skip refused", Make<CommanderTimeSkipRequest>([](auto& m) { m.commanderId = 1, m.premium = 2; }),
       R"({"commander_id":1,"premium":2})", 0, "{}", false, nullptr},
      {"variant", Make<CommanderVariantRequest>([](auto& m) { m.commanderId = 1, m.variant = 4; }),
       R"({"commander_id":1,"commander_variant":4})", 0, "[1,2]", true, nullptr},
      {"roster bonus", Make<RosterBonusRequest>(), "{}", 0, R"({"start":"1"})", true, nullptr},
      {"roster", Make<RosterDataRequest>(), "{}", 0, roster.c_str(), true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<RosterDataRequest&>(m).records.size(), 1u); }},
      {"items", Make<ItemListRequest>(), "{}", 0,
       R"({"items":[{"item_id":"5","id":"2","item_flag":"0","item_text":"a","status":"1"}]})", true,
       [](ServerRequest& m) { EXPECT_EQ(ItemsRead(static_cast<ItemListRequest&>(m)).size(), 1u); }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
