// The home battle mode's commands: the requests they write, how their
// replies read, and a round trip through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/home_battle/HomeBattleAbilityItemRequest.h"
#include "game/net/messages/home_battle/HomeBattleAbilityUseRequest.h"
#include "game/net/messages/home_battle/HomeBattleEntryRequest.h"
#include "game/net/messages/home_battle/HomeBattleItemUseRequest.h"
#include "game/net/messages/home_battle/HomeBattleLevelItemRequest.h"
#include "game/net/messages/home_battle/HomeBattleOwnRankRequest.h"
#include "game/net/messages/home_battle/HomeBattlePremiumCheckRequest.h"
#include "game/net/messages/home_battle/HomeBattlePremiumRequest.h"
#include "game/net/messages/home_battle/HomeBattleRankingRequest.h"
#include "game/net/messages/home_battle/HomeBattleResultRequest.h"
#include "game/net/messages/home_battle/HomeBattleRunPriceRequest.h"
#include "game/net/messages/home_battle/HomeBattleSelectRequest.h"
#include "game/net/messages/home_battle/HomeBattleSelectionRequest.h"
#include "game/net/messages/home_battle/HomeBattleStartRequest.h"
#include "game/net/messages/home_battle/HomeBattleStateRequest.h"
#include "game/net/messages/home_battle/HomeBattleUsedIdsRequest.h"

namespace game {
namespace {

// A comma follows each id, so 6 and 7 give "6,7," and an empty list gives an empty text.
std::string Ids(const std::vector<int32_t>& ids) {
  std::string out;
  for (int32_t id : ids) out += std::to_string(id) + ",";
  return out;
}

// Writes a record as kind/id:value1,value2,value3+extra1,extra2 and ends it with a semicolon. Kind
// 1 with id 5, values 1, 2, 3 and extras 10, 11 becomes "1/5:1,2,3+10,11;".
std::string Results(const std::optional<std::vector<KindResultRecord>>& results) {
  // None has its own word because an empty list prints as an empty text, and the result cases
  // below tell the two apart.
  if (!results) return "none";
  std::string out;
  for (const KindResultRecord& k : *results) {
    out += std::to_string(k.kind) + "/" + std::to_string(k.id) + ":" + std::to_string(k.value1) + "," +
           std::to_string(k.value2) + "," + std::to_string(k.value3) + "+" + std::to_string(k.extra1) + "," +
           std::to_string(k.extra2) + ";";
  }
  return out;
}

// Pairs each request with its command number and the exact parameter text expected for the fields
// set in its lambda. The forms differ between commands: the start command sends its level as a
// text, the item commands send it as a number.
TEST(HomeBattleMessagesTest, RequestsWriteTheirParameters) {
  // In the used ids case the untouched second list still goes out as an empty list, while
  // sentWallet1, though set to 5, does not appear among the parameters.
  const RequestCase cases[] = {
      {"state", Make<HomeBattleStateRequest>(), 280002, "{}"},
      {"entry", Make<HomeBattleEntryRequest>(), 280003, "{}"},
      {"start", Make<HomeBattleStartRequest>([](auto& m) { m.level = 4; }), 280004, R"({"level":"4"})"},
      // All six as decimal texts.
      {"result", Make<HomeBattleResultRequest>([](auto& m) {
         // The wave of 0 is expected in the parameters as "0": a zero field is written like the
         // others.
         m.won = 1, m.percent = 100, m.level = 4, m.defeated = 30, m.wave = 0, m.battleId = 77;
       }),
       280005, R"({"won":"1","percent":"100","level":"4","defeated":"30","wave":"0","battle_id":"77"})"},
      {"used ids", Make<HomeBattleUsedIdsRequest>([](auto& m) { m.idsKind1 = {1, 2}, m.idsKind4 = {9}, m.sentWallet1 = 5; }),
       280011, R"({"ids_a":[1,2],"ids_b":[],"ids_d":[9]})"},
      {"run price", Make<HomeBattleRunPriceRequest>(), 280013, "{}"},
      {"ability", Make<HomeBattleAbilityUseRequest>([](auto& m) { m.battleId = 77; }), 280021, R"({"battle_id":77})"},
      {"ranking", Make<HomeBattleRankingRequest>(), 280001, "{}"},
      {"own rank", Make<HomeBattleOwnRankRequest>(), 280016, "{}"},
      {"premium", Make<HomeBattlePremiumRequest>(), 280017, "{}"},
      {"premium check", Make<HomeBattlePremiumCheckRequest>(), 280012, "{}"},
      // Numbers, unlike 280005.
      {"item use", Make<HomeBattleItemUseRequest>([](auto& m) { m.level = 3, m.targetId = 41; }), 280006,
       R"({"level":3,"target_id":41})"},
      {"ability item", Make<HomeBattleAbilityItemRequest>([](auto& m) { m.level = 3, m.targetId = 41; }), 280007,
       R"({"level":3,"target_id":41})"},
      {"level item", Make<HomeBattleLevelItemRequest>([](auto& m) { m.level = 3; }), 280008, R"({"level":3})"},
      {"selection", Make<HomeBattleSelectionRequest>(), 280018, "{}"},
      {"select", Make<HomeBattleSelectRequest>([](auto& m) { m.itemId = 6, m.mode = 2; }), 280020,
       R"({"item_id":6,"mode":2})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

// Each key row holds the key, whether the reply must have it, a value as JSON, the text its field
// then prints and, in some rows, a value the reader has to refuse. The number 1 is such a value
// where a decimal text is needed.
TEST(HomeBattleMessagesTest, FlatRepliesReadTheirKeysInOrder) {
  // The parameter is generic so that one lambda serves the four request types that carry the
  // server's wallets.
  const auto wallet = [](auto& m) {
    return std::vector<std::string>{Str(m.serverWallet1), Str(m.serverWallet2), Str(m.serverWallet3),
                                    Str(m.serverWallet4)};
  };
  // The fourth wallet travels under the key premium. Its refused value is an empty text, which is
  // no decimal number.
  const std::vector<ReplyKey> walletKeys = {{"res1", true, R"("1")", "1", "1"},
                                            {"res2", true, R"("2")", "2"},
                                            {"res3", true, R"("3")", "3"},
                                            {"premium", true, R"("4")", "4", R"("")"}};
  const FlatReplyCase cases[] = {
      {"state", Make<HomeBattleStateRequest>(),
       Fields<HomeBattleStateRequest>([](auto& m) {
         // The refill time of 4102444800 is above 2147483647, the largest signed 32-bit integer,
         // so this case also shows that the field is wider than the others need.
         return std::vector<std::string>{Str(m.attemptsLeft), Str(m.bestLevel), Str(m.startLevel), Str(m.extraValue),
                                         Str(m.refillTime)};
       }),
       {{"attempts_left", true, R"("3")", "3", "3"},
        {"best_level", true, R"("12")", "12"},
        {"start_level", true, R"("2")", "2"},
        {"extra_value", false, R"("5")", "5", "5"},
        {"refill_time", true, R"("4102444800")", "4102444800", R"("1.5")"}}},
      {"entry", Make<HomeBattleEntryRequest>(),
       Fields<HomeBattleEntryRequest>([](auto& m) {
         // The fields follow the order in which ReadReply takes the keys, each total before its
         // gain, and not the order of declaration in the class. They have to line up with the key
         // rows below.
         return std::vector<std::string>{Str(m.resource1),     Str(m.resource1Gain), Str(m.resource2),
                                         Str(m.resource2Gain), Str(m.counterPoints), Str(m.counterGain),
                                         Str(m.cappedPoints),  Str(m.gain4)};
       }),
       {{"res1", true, R"("100")", "100", "100"},
        {"gain_res1", true, R"("10")", "10"},
        {"res2", true, R"("200")", "200"},
        {"gain_res2", true, R"("20")", "20"},
        {"counter_points", true, R"("7")", "7"},
        {"counter_gain", true, R"("1")", "1"},
        {"capped_points", true, R"("8")", "8"},
        {"gain_fourth", true, R"("2")", "2", "null"}}},
      {"used ids", Make<HomeBattleUsedIdsRequest>(), Fields<HomeBattleUsedIdsRequest>(wallet), walletKeys},
      {"item use", Make<HomeBattleItemUseRequest>(), Fields<HomeBattleItemUseRequest>(wallet), walletKeys},
      {"ability item", Make<HomeBattleAbilityItemRequest>(), Fields<HomeBattleAbilityItemRequest>(wallet), walletKeys},
      {"level item", Make<HomeBattleLevelItemRequest>(), Fields<HomeBattleLevelItemRequest>(wallet), walletKeys},
      {"run price", Make<HomeBattleRunPriceRequest>(),
       Fields<HomeBattleRunPriceRequest>([](auto& m) { return std::vector<std::string>{Str(m.price)}; }),
       {{"price", true, R"("50")", "50", "50"}}},
      {"premium check", Make<HomeBattlePremiumCheckRequest>(),
       Fields<HomeBattlePremiumCheckRequest>([](auto& m) { return std::vector<std::string>{Str(m.premium)}; }),
       {{"premium", true, R"("50")", "50", "50"}}},
      // Numbers or texts.
      {"own rank", Make<HomeBattleOwnRankRequest>(),
       Fields<HomeBattleOwnRankRequest>([](auto& m) {
         // The position and the end time are given as numbers and the reward as a text, so both
         // accepted forms occur in one reply.
         return std::vector<std::string>{Str(m.position), Str(m.rewardPremium), Str(m.endTime)};
       }),
       {{"position", false, "3", "3", R"("x")"},
        {"reward_premium", false, R"("40")", "40"},
        {"end_time", false, "4102444800", "4102444800", "[]"}}},
      {"premium", Make<HomeBattlePremiumRequest>(),
       Fields<HomeBattlePremiumRequest>([](auto& m) { return std::vector<std::string>{Str(m.premium)}; }),
       {{"premium", false, "60", "60", "null"}}},
  };
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    // This can run for each case because these readers all need an object; the ranking, whose
    // payload is a list, is tested with the list replies instead.
    CheckRefusesNonObject(c);
  }
}

// Each reply is flattened into one text by a formatter, so a single comparison covers several
// fields. For a refused reply that text shows what the request had kept when the reader stopped.
TEST(HomeBattleMessagesTest, ListRepliesReadAsTheirCommandsSay) {
  // Bars separate the parts. "5|1,2,||9,|2:3;|44" means premium 5, ids 1 and 2 of kind 1, none of
  // kind 2, id 9 of kind 4, a reward of kind 2 with value 3, and battle 44.
  const auto start = [](ServerRequest& m) {
    // The cast is not checked at run time, so a case must pair this formatter with a
    // HomeBattleStartRequest; the same holds for the other formatters.
    auto& s = static_cast<HomeBattleStartRequest&>(m);
    std::string out = std::to_string(s.premium) + "|" + Ids(s.idsKind1) + "|" + Ids(s.idsKind2) + "|" +
                      Ids(s.idsKind4) + "|";
    for (const KindRecord& k : s.rewards) out += std::to_string(k.kind) + ":" + std::to_string(k.value1) + ";";
    return out + "|" + std::to_string(s.battleId);
  };
  // Prints the first wallet and the capped gain before the records. "0,0|none" is therefore a
  // request that nothing was read into.
  const auto result = [](ServerRequest& m) {
    auto& s = static_cast<HomeBattleResultRequest&>(m);
    return std::to_string(s.serverWallet1) + "," + std::to_string(s.cappedGain) + "|" + Results(s.kindResults);
  };
  const auto ranking = [](ServerRequest& m) {
    std::string out;
    // Str puts quotes around the profile text and prints none when there is no value, so a row
    // with "p" shows 'p' and stays distinct from a row without the key.
    for (const StageRankingEntry& e : static_cast<HomeBattleRankingRequest&>(m).entries) {
      out += std::to_string(e.position) + ":" + e.nickname + "," + Str(e.profileText) + "," + e.userId + "," +
             std::to_string(e.clanId) + "," + std::to_string(e.rankPercent) + ";";
    }
    return out;
  };
  // The selected ids come first, then the available ones, then the value: "3,|3,4,|2".
  const auto selection = [](ServerRequest& m) {
    auto& s = static_cast<HomeBattleSelectionRequest&>(m);
    return Ids(s.selectedIds) + "|" + Ids(s.availableIds) + "|" + std::to_string(s.selectionValue);
  };
  const auto selected = [](ServerRequest& m) { return Ids(static_cast<HomeBattleSelectRequest&>(m).selectedIds); };
  // These records are paired by position with the elements of kind_extras below: id 5 meets 5, id
  // 6 meets 9 and id 7 meets 7.
  const std::string rec1 = R"({"record_kind":"kind1","id":"5","value1":"1","value2":"2","value3":"3"})";
  const std::string rec2 = R"({"record_kind":"other","id":"6","value1":"4","value2":"5","value3":"6"})";
  const std::string rec3 = R"({"record_kind":"kind3","id":"7","value1":"7","value2":"8","value3":"9"})";
  // The key params supplies extra1, so the 10 and 11 here are the two numbers after the plus sign
  // in the expected text.
  const std::string id5 = R"({"id":"5","params":"10","extra2":"11"})";
  const std::string id7 = R"({"id":"7","params":"12","extra2":"13"})";
  // This element has neither params nor extra2, yet the matched reply is accepted: its id differs
  // from the record's, so the missing keys do not count.
  const std::string id9 = R"({"id":"9"})";
  // The middle record's second element carries another id: it is dropped.
  const std::string matched = R"({"res1":"1","capped_gain":"4","kind_texts":[)" + rec1 + "," + rec2 + "," + rec3 +
                              R"(],"kind_extras":[)" + id5 + "," + id9 + "," + id7 + "]}";
  // Three records stand against two extras. The reply is accepted, but the expected result is an
  // empty list, without even the first pair, whose ids agree.
  const std::string uneven =
      R"({"kind_texts":[)" + rec1 + "," + rec2 + "," + rec3 + R"(],"kind_extras":[)" + id5 + "," + id7 + "]}";
  // With only one of the two lists the reply is accepted and the results stay none, not empty.
  const std::string firstOnly = R"({"kind_texts":[)" + rec1 + "]}";
  // The ids agree here, so the missing extra2 does matter: the reply is refused and leaves an
  // empty list.
  const std::string noExtra = R"({"kind_texts":[)" + rec1 + R"(],"kind_extras":[{"id":"5","params":"1"}]})";
  // The text ends before the closing brace, so a case can append the optional keys or close the
  // row at once.
  const std::string rankRow =
      R"({"position":"1","nickname":"ann","avatar":"a1","level":"9","best_level":"20","defeated":"300",
          "clan_id":"-1","clan_name":"","clan_badge":"","user_id":"u1")";
  // The same row appears twice, first with both optional keys and then without them. The second
  // shows their defaults, no profile text and a percent of 0.
  const std::string ranking1 = "[" + rankRow + R"(,"profile_choice":"p","percent":"80"},)" + rankRow + "}]";
  // The second row lacks its user id, which refuses the reply, but the row stays in the entries
  // with what was read before that: position 2 and nickname b.
  const std::string rankingNoUser = "[" + rankRow + "}," + R"({"position":"2","nickname":"b","avatar":"b"}])";
  // A refused reply keeps what came before the fault: the ids "6" and "x" leave "6,". A start
  // reply without premium keeps nothing, not even its valid ids_a, while one with a premium alone
  // is accepted. A reward that lacks a value is not kept, unlike the unfinished ranking row.
  const ReplyCase cases[] = {
      {"start", Make<HomeBattleStartRequest>(),
       R"({"premium":"5","ids_a":["1","2"],"ids_b":[],"ids_d":["9"],"kind_records":[{"record_kind":"kind2","value1":"3","value2":"0","value3":"0"}],"battle_id":"44"})",
       true, start, "5|1,2,||9,|2:3;|44"},
      {"start bare", Make<HomeBattleStartRequest>(), R"({"premium":"5"})", true, start, "5|||||0"},
      {"start without premium", Make<HomeBattleStartRequest>(), R"({"ids_a":["1"]})", false, start, "0|||||0"},
      {"start ids not a list", Make<HomeBattleStartRequest>(), R"({"premium":"5","ids_b":"1"})", false, start,
       "5|||||0"},
      {"start id as number", Make<HomeBattleStartRequest>(), R"({"premium":"5","ids_a":[1]})", false, start,
       "5|||||0"},
      {"start record missing value", Make<HomeBattleStartRequest>(),
       R"({"premium":"5","kind_records":[{"record_kind":"kind1","value1":"1","value2":"2"}]})", false, start,
       "5|||||0"},
      {"result matched", Make<HomeBattleResultRequest>(), matched.c_str(), true, result,
       "1,4|1/5:1,2,3+10,11;3/7:7,8,9+12,13;"},
      {"result uneven lists", Make<HomeBattleResultRequest>(), uneven.c_str(), true, result, "0,0|"},
      {"result one list", Make<HomeBattleResultRequest>(), firstOnly.c_str(), true, result, "0,0|none"},
      {"result missing extra", Make<HomeBattleResultRequest>(), noExtra.c_str(), false, result, "0,0|"},
      {"result lists not lists", Make<HomeBattleResultRequest>(), R"({"kind_texts":{},"kind_extras":[]})",
       false, result, "0,0|"},
      {"result not an object", Make<HomeBattleResultRequest>(), "[]", false, result, "0,0|none"},
      {"ranking", Make<HomeBattleRankingRequest>(), ranking1.c_str(), true, ranking,
       "1:ann,'p',u1,-1,80;1:ann,none,u1,-1,0;"},
      {"ranking empty", Make<HomeBattleRankingRequest>(), "[]", true, ranking, ""},
      {"ranking without user id", Make<HomeBattleRankingRequest>(), rankingNoUser.c_str(), false, ranking,
       "1:ann,none,u1,-1,0;2:b,none,,0,0;"},
      {"ranking element not an object", Make<HomeBattleRankingRequest>(), "[3]", false, ranking, ""},
      {"ranking not a list", Make<HomeBattleRankingRequest>(), "{}", false, ranking, ""},
      {"selection", Make<HomeBattleSelectionRequest>(),
       R"({"selected_ids":["3"],"available_ids":["3","4"],"selection_value":"2"})", true, selection, "3,|3,4,|2"},
      {"selection bare", Make<HomeBattleSelectionRequest>(), "{}", true, selection, "||0"},
      {"selection not a list", Make<HomeBattleSelectionRequest>(), R"({"available_ids":{}})", false, selection,
       "||0"},
      {"select", Make<HomeBattleSelectRequest>(), R"({"selected_ids":["6","7"]})", true, selected, "6,7,"},
      {"select bad id", Make<HomeBattleSelectRequest>(), R"({"selected_ids":["6","x"]})", false, selected, "6,"},
  };
  CheckReplies(cases);
}

// Sends four commands through the fixture's transport instead of calling the readers directly,
// with the parameters expected, the reply given back and whether that reply is to be accepted.
TEST_F(CatalogueTest, HomeBattleCommandsTravelThroughTheTransport) {
  // The state reply has attempts_left but not the required best_level, so it is refused. The
  // ability command accepts null, as it has nothing to read. Cases without a field to check pass a
  // null function.
  const RoundTrip cases[] = {
      {"start", Make<HomeBattleStartRequest>([](auto& m) { m.level = 2; }), R"({"level":"2"})", 0,
       R"({"premium":"1","battle_id":"9"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<HomeBattleStartRequest&>(m).battleId, 9); }},
      {"state refused", Make<HomeBattleStateRequest>(), "{}", 0, R"({"attempts_left":"1"})", false, nullptr},
      {"ability", Make<HomeBattleAbilityUseRequest>([](auto& m) { m.battleId = 9; }), R"({"battle_id":9})", 0, "null",
       true, nullptr},
      {"level item", Make<HomeBattleLevelItemRequest>([](auto& m) { m.level = 2; }), R"({"level":2})", 0,
       R"({"res1":"1","res2":"2","res3":"3","premium":"4"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<HomeBattleLevelItemRequest&>(m).serverWallet4, 4); }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
