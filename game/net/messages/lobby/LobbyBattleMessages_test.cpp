// The lobby battle report and the battle-time commands: what each posts and
// how each reads its reply into the message, end to end through the network manager and case by case on the reader.

#include <gtest/gtest.h>

#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/lobby/BattleFactorTableRequest.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/lobby/LobbyBattleReportRequest.h"
#include "game/net/messages/lobby/LobbyCommanderPointsRequest.h"
#include "game/net/messages/lobby/LobbyCommanderStateRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {
namespace {

// Does nothing, but the flow fixture takes it as its template argument and CheckAnswers as its
// second argument.
void ResetModels() {}

using LobbyBattleMessagesTest = CatalogueModelFlowTest<ResetModels>;

// A result and its extras, as the phase-3 reply lists them.
std::string Result(const char* kind, int id) {
  // The kind is pasted in as raw JSON, so the caller brings the quotes: R"("kind1")" with id 1
  // gives "record_kind":"kind1","id":"1". The three values are the same in each result.
  return std::string(R"({"record_kind":)") + kind + R"(,"id":")" + std::to_string(id) +
         R"(","value1":"1","value2":"2","value3":"3"})";
}
std::string Extra(int id, int extra1) {
  // The second argument goes under "params" and is read back as extra1: Extra(1, 5) comes back as
  // 5.
  return R"({"id":")" + std::to_string(id) + R"(","params":")" + std::to_string(extra1) + R"(","extra2":"0"})";
}

// Fills four different messages, sends them in one go and compares the posted JSON and the fields
// read. The posted texts are compared as dumped strings, so key order and the choice between
// number and text both count.
TEST_F(LobbyBattleMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto report = std::make_shared<LobbyBattleReportRequest>(nullptr);
  report->stageNumber = 3;
  report->phase = 3, report->outcomeFlag = 1, report->battleValue1 = 11, report->battleValue3 = 13;
  // Id 5 goes in before id 4, and the expected text below lists 5 first: the table is posted in
  // insertion order, not sorted by id.
  report->countTableA.insert_or_assign(5, 2);
  report->countTableA.insert_or_assign(4, 1);
  // The commanders' lobby values travel in place of their ids.
  report->commanderIds = {9, 7, 9, 6};
  // GetParams sends this list and does not read commanderIds. The lists differ in length and
  // content on purpose of the check: the posted text must show 70, 90, 90 and none of 9, 7, 6.
  report->commanderValues = {70, 90, 90};
  report->otherIds = {1, 2};
  report->battleCounter4 = 4;
  // One record with a kind and one without; the second must post its kind as null rather than drop
  // the key.
  report->kindTexts = {KindTextRecord{std::string(ProtocolKeys::kRecordKindText2), 1, 2, 3},
                       KindTextRecord{std::nullopt, 0, 0, 5}};
  report->battleMillis = 12345;
  auto state = std::make_shared<LobbyCommanderStateRequest>(nullptr);
  state->commanderLobbyValue = 80;
  auto points = std::make_shared<LobbyCommanderPointsRequest>(nullptr);
  points->commanderId = 7, points->slotValue = 1, points->useKind = 2, points->useCount = 3, points->pointsSpent = 40;
  auto factors = std::make_shared<BattleFactorTableRequest>(nullptr);

  // Three results, the second's extras naming another id: the first and third stand.
  const std::string reply = R"({"status":"1","res1":"10","res2":"20","res3":"30","premium":"40","kind_texts":[)" +
                            Result(R"("kind1")", 1) + "," + Result(R"("kind2")", 2) + "," + Result(R"("other")", 3) +
                            R"(],"kind_extras":[)" + Extra(1, 5) + "," + Extra(9, 6) + "," + Extra(3, 7) +
                            R"(],"result_value2":"2","extra_amounts":{"res2":"8"},"result_ids":["4","5"],
                            "battle_rewards":{"res1":"1","reward_value6":"6"}})";
  // The factor reply mixes numbers and texts for both ids and factors, since that reader accepts
  // either form.
  const auto posted = SendAll({
      {report, reply.c_str()},
      {state, R"({"accepted":"1"})"},
      {points, R"({"capped_points":"55","second_value":"-1"})"},
      {factors, R"([{"id":4,"factor1":"0.5","factor2":1.25,"factor3":"2","factor4":-3},
                    {"id":"7","factor1":0,"factor2":0,"factor3":0,"factor4":"1e-2"}])"},
  });
  // The list holds base class pointers so that four message types can share one loop; the command
  // number names the one that failed.
  for (const ServerRequest* m :
       std::initializer_list<const ServerRequest*>{report.get(), state.get(), points.get(), factors.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  // The report posts its counters as plain numbers, while the values inside kind_texts are texts.
  // Fields not set above, such as battle_value2 and count_table_b, are still posted, as 0 and {}.
  EXPECT_EQ(posted.at(410007).dump(),
            R"({"extra1":3,"status":3,"outcome":1,"battle_value1":11,"battle_value2":0,"battle_value3":13,)"
            R"("count_table_a":{"5":2,"4":1},"commander_values":[70,90,90],"count_table_b":{},"other_ids":[1,2],)"
            R"("battle_counter1":0,"battle_counter2":0,"battle_counter3":0,"battle_counter4":4,)"
            R"("kind_texts":[{"record_kind":"kind2","value1":"1","value2":"2","value3":"3"},)"
            R"({"record_kind":null,"value1":"0","value2":"0","value3":"5"}],"elapsed_ms":12345})");
  // These two commands write their integers as decimal texts, so 80 is posted as "80".
  EXPECT_EQ(posted.at(410009).dump(), R"({"lobby_value2":"80"})");
  EXPECT_EQ(posted.at(410010).dump(),
            R"({"commander_id":"7","slot_value":"1","use_kind":"2","use_times":"3","points_spent":"40"})");
  EXPECT_EQ(posted.at(410018).dump(), "{}");

  EXPECT_EQ(report->resultStatus, 1);
  EXPECT_EQ(report->wallet3, 30);
  EXPECT_EQ(report->walletPremium, 40);
  ASSERT_TRUE(report->kindResults.has_value());
  // Results and extras are paired by position: ids 1 and 1 match, 2 and 9 do not, 3 and 3 do,
  // which leaves two of three. The size is asserted because the lines below index into the list.
  ASSERT_EQ(report->kindResults->size(), 2u);
  EXPECT_EQ((*report->kindResults)[0].kind, 1);
  EXPECT_EQ((*report->kindResults)[0].extra1, 5);
  // A kind text that is none of the three gives kind 0 and still stands.
  EXPECT_EQ((*report->kindResults)[1].kind, 0);
  // Index 1 holds the third result, as the dropped second leaves no gap.
  EXPECT_EQ((*report->kindResults)[1].id, 3);
  EXPECT_EQ((*report->kindResults)[1].extra1, 7);
  EXPECT_EQ(report->resultValue2, 2);
  // The extra amounts hold res2 alone, so the first is 0 and the second 8.
  EXPECT_EQ(report->extraAmount1, 0);
  EXPECT_EQ(report->extraAmount2, 8);
  EXPECT_EQ(report->resultIds, (std::vector<int32_t>{4, 5}));
  // The key res1 appears at the top level with 10 and inside the rewards with 1; the 1 shows that
  // the nested object was read.
  EXPECT_EQ(report->rewardValue1, 1);
  EXPECT_EQ(report->rewardValue6, 6);
  EXPECT_TRUE(state->accepted);
  EXPECT_EQ(points->cappedPoints, 55);
  EXPECT_EQ(points->secondValue, -1);

  // Asserted before the dereference below, which needs entries to hold a table.
  ASSERT_TRUE(factors->entries.has_value());
  const auto& table = *factors->entries;
  ASSERT_EQ(table.size(), 2u);
  EXPECT_FLOAT_EQ(table.at(4).factor1, 0.5f);
  EXPECT_FLOAT_EQ(table.at(4).factor2, 1.25f);
  EXPECT_FLOAT_EQ(table.at(4).factor4, -3.0f);
  // Exponent notation has to parse too: "1e-2" must give the same float as 0.01f.
  EXPECT_EQ(table.at(7).factor4, 0.01f);
}

// One result against no extras cannot be paired. That is no failure: kindResults is present but
// empty, and result_value3, which is read after the lists, still arrives as 3.
TEST(LobbyBattleMessagesReplyTest, KindResultListsOfDifferentLengthsGiveAnEmptyListAndTheReadingGoesOn) {
  LobbyBattleReportRequest m(nullptr);
  const std::string reply = R"({"kind_texts":[)" + Result(R"("kind1")", 1) + R"(],"kind_extras":[],)" +
                            R"("result_value3":"3","extra_amounts":{}})";
  Answer(m, OrderedJson::parse(reply));
  ASSERT_TRUE(m.answered);
  ASSERT_TRUE(m.kindResults.has_value());
  EXPECT_TRUE(m.kindResults->empty());
  EXPECT_EQ(m.resultValue3, 3);
  // An absent id list leaves the optional none, which differs from a list that was sent empty.
  EXPECT_FALSE(m.resultIds.has_value());
}

// Checks the all-or-nothing rule of the factor table: a good entry at id 4 must not survive a
// later element that fails.
TEST(LobbyBattleMessagesReplyTest, AFactorTableThatDoesNotReadWhollyKeepsNoEntries) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    size_t entries;
  };
  const char* factor = R"("factor1":1,"factor2":1,"factor3":1,"factor4":1)";
  // The id comes once as the number 4 and once as the text "4"; both read as the same key, so the
  // second is a repeat.
  const std::string twice = std::string(R"([{"id":4,)") + factor + R"(},{"id":"4",)" + factor + "}]";
  // Id 5 fails at its first factor, where "x" is no number.
  const std::string badFactor = std::string(R"([{"id":4,)") + factor + R"(},{"id":5,"factor1":"x"}])";
  // The text element becomes an entry at id 0 next to id 4, hence the count of 2 in its case.
  const std::string oneNonObject = std::string(R"([{"id":4,)") + factor + R"(},"skip"])";
  const Case cases[] = {
      {"no payload reads as nothing", "null", true, 0},
      {"an object reads as nothing", "{}", true, 0},
      {"a repeated id", twice.c_str(), false, 0},
      {"two elements that are no objects", R"([1,2])", false, 0},
      {"a factor that is no number", badFactor.c_str(), false, 0},
      // An element that is no object is an entry at 0.
      {"one element that is no object", oneNonObject.c_str(), true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFactorTableRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    // A refused list is to empty the table; a payload that is no list changes nothing.
    EXPECT_EQ(m.refused, !c.answered);
    // Counts none as 0, so this line cannot tell a missing table from an empty one.
    EXPECT_EQ(m.entries ? m.entries->size() : 0u, c.entries);
  }
}

// Each case goes wrong at one point, mostly by a number where a decimal text is required or by a
// wrong container. The bare {} for the report is the counterpart: with all its keys optional, an
// empty object is accepted.
TEST(LobbyBattleMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  const AnswerCase cases[] = {
      {"report: no payload", Make<LobbyBattleReportRequest>(), "null", false},
      {"report: a wallet amount that is a number", Make<LobbyBattleReportRequest>(), R"({"res1":1})", false},
      {"report: kind results that are no lists", Make<LobbyBattleReportRequest>(),
       R"({"kind_texts":{},"kind_extras":[]})", false},
      {"report: a result without its third value", Make<LobbyBattleReportRequest>(),
       R"({"kind_texts":[{"record_kind":"kind1","id":"1","value1":"1","value2":"2"}],"kind_extras":[{"id":"1"}]})",
       false},
      {"report: extras that are no object", Make<LobbyBattleReportRequest>(), R"({"extra_amounts":[]})", false},
      {"report: an id that is a number", Make<LobbyBattleReportRequest>(), R"({"result_ids":[4]})", false},
      {"report: rewards that are no object", Make<LobbyBattleReportRequest>(), R"({"battle_rewards":"none"})", false},
      {"report: nothing", Make<LobbyBattleReportRequest>(), "{}", true},
      {"state: no accept value", Make<LobbyCommanderStateRequest>(), "{}", false},
      {"state: no payload", Make<LobbyCommanderStateRequest>(), "null", false},
      {"state: an accept value that is a number", Make<LobbyCommanderStateRequest>(), R"({"accepted":1})", false},
      {"points: no payload reads as nothing", Make<LobbyCommanderPointsRequest>(), "null", true},
      {"points: no second value", Make<LobbyCommanderPointsRequest>(), R"({"capped_points":"1"})", false},
  };
  CheckAnswers(cases, ResetModels);
}

}  // namespace
}  // namespace game
