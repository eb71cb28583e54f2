// Golden tests of the opponent search and opponent base commands.

#include <gtest/gtest.h>

#include "game/net/messages/battles/BaseLockTimeRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"
#include "game/net/messages/battles/OpponentSearchRequest.h"

namespace game {
namespace {

// A target id left unset is still written, as an empty text under opponent_id, and never left out.
// The lock time message has nothing to send and writes an empty object.
TEST(OpponentMessagesTest, RequestsWriteTheirParametersInOrder) {
  // 9007199254740993 is 2^53 + 1. A double would round it to 9007199254740992, so a battle id that
  // passed through a floating point number on its way out would show in the last digit.
  const RequestCase cases[] = {
      {"lock time", Make<BaseLockTimeRequest>(), 210001, "{}"},
      {"search", Make<OpponentSearchRequest>([](auto& m) { m.targetUserId = "u-9", m.searchKind = 4; }), 210002,
       R"({"opponent_id":"u-9","kind":4})"},
      {"search any", Make<OpponentSearchRequest>([](auto& m) { m.searchKind = 1; }), 210002,
       R"({"opponent_id":"","kind":1})"},
      // Beyond the 53 bits a double holds.
      {"base", Make<OpponentBaseRequest>([](auto& m) { m.battleId = 9007199254740993, m.opponentUserId = "u-9"; }),
       210003, R"({"battle_id":9007199254740993,"opponent_id":"u-9"})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(OpponentMessagesTest, FlatRepliesReadTheirKeysInOrder) {
  // The second column agrees with ReadReply on whether a key is required. Numbers travel as texts
  // in these replies, so a bare 21 for the level is of the wrong form, just as "2x" is for the
  // flow value.
  const FlatReplyCase cases[] = {
      {"lock time",
       Make<BaseLockTimeRequest>(),
       Fields<BaseLockTimeRequest>([](auto& m) { return std::vector<std::string>{Str(m.waitSeconds)}; }),
       {{"wait_seconds", true, R"("0")", "0", "30"}}},
      {"search",
       Make<OpponentSearchRequest>(),
       Fields<OpponentSearchRequest>([](auto& m) {
         // The texts stand in the order in which ReadReply takes the keys, one for each of the 21
         // rows below. That is why flowValue follows opponentLevel here, although the class
         // declares it among the record values. A new key needs its field and its row at the same
         // position.
         return std::vector<std::string>{Str(m.battleId),       Str(m.opponentUserId),   Str(m.opponentName),
                                         Str(m.opponentAvatar), Str(m.opponentNote),     Str(m.opponentLevel),
                                         Str(m.flowValue),      Str(m.opponentClanName), Str(m.opponentClanBadge),
                                         Str(m.recordValue1),   Str(m.recordValue2),     Str(m.recordValue3),
                                         Str(m.recordValue4),   Str(m.recordValue5),     Str(m.wallet1),
                                         Str(m.wallet2),        Str(m.wallet3),          Str(m.walletPremium),
                                         Str(m.opponentType),   Str(m.opponentVariant),  Str(m.opponentValue)};
       }),
       {{"battle_id", true, R"("9007199254740993")", "9007199254740993", "9007199254740993"},
        {"opponent_id", true, R"("u-9")", "'u-9'", "9"},
        {"name", true, R"("Rook")", "'Rook'"},
        {"avatar", true, R"("a3")", "'a3'", "[]"},
        {"note", false, R"("hello")", "'hello'", nullptr, "'yes'"},  // absent: the yes text
        {"level", true, R"("21")", "21", "21"},
        {"flow_value", true, R"("210")", "210", R"("2x")"},
        {"clan_name", false, R"("North")", "'North'"},
        {"clan_badge", false, R"("b7")", "'b7'"},
        {"record1", false, R"("1000")", "1000", R"("")"},
        {"record2", false, R"("2000")", "2000"},
        {"record3", false, R"("300")", "300"},
        {"record4", false, R"("14")", "14"},
        {"record5", false, R"("-3")", "-3"},
        {"res1", false, R"("11")", "11"},
        {"res2", false, R"("12")", "12"},
        {"res3", false, R"("13")", "13"},
        {"premium", false, R"("14")", "14", "14"},
        {"opponent_type", false, R"("2")", "2"},  // absent: 1
        {"opponent_variant", false, R"("3")", "3"},
        {"opponent_value", false, R"("5")", "5", "null"}}},
  };
  for (const FlatReplyCase& c : cases) CheckFlatReply(c);
  // The lock time case alone goes through this check. The search message accepts a list, a text or
  // a number as "nobody found", so it would not pass; the next test covers it.
  CheckRefusesNonObject(cases[0]);
}

// Separates a search that found nobody, which completes, from a reply without a payload, which
// does not.
TEST(OpponentMessagesTest, SearchWithoutAnOpponentStillCompletes) {
  struct Case {
    const char* payload;
    bool answered;
    bool found;
  };
  // ReadReply turns down a non-object in one case, the null pointer. The "null" row therefore
  // holds because a JSON null reaches it as no payload, while "[]" reaches it as a value that is
  // not an object.
  const Case cases[] = {{"[]", true, false}, {R"("none")", true, false}, {"7", true, false}, {"null", false, false}};
  for (const Case& c : cases) {
    int calls = 0;
    // The callback holds calls by reference, so the counter is declared before the message and
    // outlives it.
    OpponentSearchRequest m(std::make_shared<ServerRequestCallback>([&](ServerRequest&) { ++calls; }));
    m.found = true;  // what a reader must overwrite
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered) << c.payload;
    // The callback runs once for a completed reply and not at all for a refused one.
    EXPECT_EQ(calls, c.answered ? 1 : 0) << c.payload;
    // With no payload ReadReply returns before it touches found, so the true set above would still
    // be there. The flag has a meaning just for a completed reply.
    if (c.answered) {
      EXPECT_EQ(m.found, c.found) << c.payload;
    }
    EXPECT_EQ(m.battleId, 0) << c.payload;
    // A reply that is not an object fills no opponent field, so the defaults of a new message
    // stay: 0 for the battle id and 1 for the type.
    EXPECT_EQ(m.opponentType, 1) << c.payload;
  }
}

// The whole opponent base reply, as a template for the cases below.
OrderedJson BaseReply() {
  // Parsed anew on each call, so a case can edit its copy without touching the next one. The
  // content covers a known and an unknown record kind, an empty id list and a negative id.
  return OrderedJson::parse(R"({
    "kind_records":[{"record_kind":"kind2","value1":"1","value2":"2","value3":"3"},
                    {"record_kind":"other","value1":"4","value2":"5","value3":"6"}],
    "pairs_a":[{"first":"7","second":"8"}],
    "pairs_b":[{"first":"9","second":"10"},{"first":"11","second":"12"}],
    "ids_a":["1","2"],"ids_b":[],"ids_c":["3"],"ids_d":["-4"],
    "stock_records":[{"building_id":"40","record_kind":"res2","amount":"500","second_amount":"50"}],
    "base_extra":"77"})");
}

// Puts the whole message on one line, so that an expected text also pins the lists that must have
// stayed empty. A label is written even when its list has no elements: an empty idListB shows as
// "| B |".
std::string Describe(const OpponentBaseRequest& m) {
  std::string out = "kinds";
  for (const KindRecord& k : m.kindRecords) {
    out += " " + std::to_string(k.kind) + ":" + std::to_string(k.value1) + "," + std::to_string(k.value2) + "," +
           std::to_string(k.value3);
  }
  // Both helpers append to out through a reference, so the order of the calls below is the order
  // of the text. Small letters mark the pair lists, capitals the id lists.
  auto pairs = [&](const char* name, const std::vector<ValuePair>& list) {
    out += std::string(" | ") + name;
    for (const ValuePair& p : list) out += " " + std::to_string(p.first) + "," + std::to_string(p.second);
  };
  auto ids = [&](const char* name, const std::vector<int32_t>& list) {
    out += std::string(" | ") + name;
    for (int32_t id : list) out += " " + std::to_string(id);
  };
  pairs("a", m.pairListA);
  pairs("b", m.pairListB);
  ids("A", m.idListA);
  ids("B", m.idListB);
  ids("C", m.idListC);
  ids("D", m.idListD);
  out += " | stock";
  for (const BuildingStockRecord& s : m.stockRecords) {
    out += " " + std::to_string(s.buildingId) + ":" + s.resourceKind + "," + std::to_string(s.amount) + "," +
           std::to_string(s.secondAmount);
  }
  return out + " | extra " + std::to_string(m.baseExtraValue);
}

TEST(OpponentMessagesTest, BaseReplyFillsEveryList) {
  struct Case {
    const char* name;
    // Edits the whole reply in place, so a case states just what differs from it.
    std::function<void(OrderedJson&)> change;
    bool answered;
    const char* described;
  };
  const char* whole =
      "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C 3 | D -4 | stock 40:res2,500,50 | extra 77";
  const char* none = "kinds | a | b | A | B | C | D | stock | extra 0";
  // The failing rows pin the reading order: kinds, pairs a and b, ids A to D, stock, extra.
  // Without ids_c, lists A and B are filled, but D and the stock stay empty although the payload
  // holds them. Inside a list the elements before the bad one stay, and the bad one is not added:
  // ["1",2] gives "A 1", and a second kind record without value3 leaves the first alone.
  const Case cases[] = {
      {"whole", [](OrderedJson&) {}, true, whole},
      {"kind texts",
       [](OrderedJson& p) {
         // Together with the template this covers the kind texts: kind1, kind2 and kind3 give 1, 2
         // and 3, and an unknown text such as "other" gives 0 without failing.
         p["kind_records"] = OrderedJson::parse(R"([{"record_kind":"kind1","value1":"0","value2":"0","value3":"0"},
                                                     {"record_kind":"kind3","value1":"0","value2":"0","value3":"0"}])");
       },
       true, "kinds 1:0,0,0 3:0,0,0 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C 3 | D -4 | stock 40:res2,500,50 | extra 77"},
      {"no pair lists, no extra",
       [](OrderedJson& p) {
         // These three keys may be absent, and the reply still completes. The kind records, the id
         // lists and the stock records may not, as the failing rows show.
         p.erase("pairs_a");
         p.erase("pairs_b");
         p.erase("base_extra");
       },
       true, "kinds 2:1,2,3 0:4,5,6 | a | b | A 1 2 | B | C 3 | D -4 | stock 40:res2,500,50 | extra 0"},
      {"stock not a list", [](OrderedJson& p) { p["stock_records"] = OrderedJson::object(); }, true,
       "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C 3 | D -4 | stock | extra 77"},
      // Failures stop the reading; what was read before stays.
      {"kind records missing", [](OrderedJson& p) { p.erase("kind_records"); }, false, none},
      {"kind records not a list", [](OrderedJson& p) { p["kind_records"] = "x"; }, false, none},
      {"kind value missing", [](OrderedJson& p) { p["kind_records"][1].erase("value3"); }, false,
       "kinds 2:1,2,3 | a | b | A | B | C | D | stock | extra 0"},
      {"kind record not an object", [](OrderedJson& p) { p["kind_records"][1] = 3; }, false,
       "kinds 2:1,2,3 | a | b | A | B | C | D | stock | extra 0"},
      {"pair list not a list", [](OrderedJson& p) { p["pairs_b"] = OrderedJson::object(); }, false,
       "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b | A | B | C | D | stock | extra 0"},
      {"pair value missing", [](OrderedJson& p) { p["pairs_a"][0].erase("second"); }, false,
       "kinds 2:1,2,3 0:4,5,6 | a | b | A | B | C | D | stock | extra 0"},
      {"id list missing", [](OrderedJson& p) { p.erase("ids_c"); }, false,
       "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C | D | stock | extra 0"},
      {"id as a number", [](OrderedJson& p) { p["ids_a"][1] = 2; }, false,
       "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 | B | C | D | stock | extra 0"},
      {"id that does not parse", [](OrderedJson& p) { p["ids_d"][0] = "4-"; }, false,
       "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C 3 | D | stock | extra 0"},
      {"stock missing", [](OrderedJson& p) { p.erase("stock_records"); }, false,
       "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C 3 | D -4 | stock | extra 0"},
      {"stock kind missing", [](OrderedJson& p) { p["stock_records"][0].erase("record_kind"); }, false,
       "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C 3 | D -4 | stock | extra 0"},
      {"extra as a number", [](OrderedJson& p) { p["base_extra"] = 77; }, false,
       "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C 3 | D -4 | stock 40:res2,500,50 | extra 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderedJson payload = BaseReply();
    c.change(payload);
    OpponentBaseRequest m(nullptr);
    Answer(m, payload);
    EXPECT_EQ(m.answered, c.answered);
    // Compared for refused replies too, since the fields read before the failure are part of what
    // is tested.
    EXPECT_EQ(Describe(m), c.described);
  }
}

// A second reply must replace the lists of the first. If reading appended, the ids would come out
// as "A 1 2 1 2".
TEST(OpponentMessagesTest, BaseReplyReadTwiceHoldsEachRecordOnce) {
  OpponentBaseRequest m(nullptr);
  Answer(m, BaseReply());
  Answer(m, BaseReply());
  EXPECT_EQ(Describe(m),
            "kinds 2:1,2,3 0:4,5,6 | a 7,8 | b 9,10 11,12 | A 1 2 | B | C 3 | D -4 | stock 40:res2,500,50 | extra 77");
  // Unlike the search, this message takes an empty list for a malformed reply, even after it has
  // read good ones.
  for (const char* payload : {"null", "[]"}) {
    Answer(m, OrderedJson::parse(payload));
    EXPECT_TRUE(m.malformed) << payload;
  }
}

}  // namespace
}  // namespace game
