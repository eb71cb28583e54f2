// Golden tests of the commands the client models send: the rank, the
// visitor reward cycle and the obstacle clearing. What each writes and how
// each reads its reply.

#include <gtest/gtest.h>

#include "game/net/messages/base/BuildingTaskStartRequest.h"
#include "game/net/messages/base/BuildingWorkCompleteRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "game/net/messages/rank/RankSyncRequest.h"
#include "game/net/messages/state_flow/StateFlowBonusRequest.h"
#include "game/net/messages/state_flow/StateFlowPollRequest.h"
#include "game/net/messages/state_flow/StateFlowRewardRequest.h"
#include "game/net/messages/state_flow/StateFlowStatusRequest.h"
#include "game/net/messages/base/TimedRemovalFinishNowRequest.h"

namespace game {
namespace {

// Expected and actual floats go through the same conversion, so 3600.5 is "3600.500000" on both
// sides and rounding of 1234.9 cannot make them differ.
std::string FloatStr(float v) { return std::to_string(v); }

// Pins the command number and the exact parameters of each message, including whether an amount
// travels as text or number: the visitor reward sends premium as "75", finish now as 15.
TEST(ClientModelMessagesTest, RequestsWriteTheirParametersInOrder) {
  // The two task rows also set an amount, sentWallet1 or sentFifth, that the expected parameters
  // lack: these fields must stay out of what is sent.
  const RequestCase cases[] = {
      {"rank status", Make<RankStatusRequest>(), 300001, "{}"},
      {"rank rewards", Make<RankSyncRequest>([](auto& m) {
         // Different numbers show a swapped field, and -5 shows that a negative counter goes out
         // unchanged.
         m.sentWallet1 = 1, m.sentWallet2 = 2, m.sentWallet3 = 3, m.sentCapped = 4, m.sentCounter = -5;
       }),
       300002, R"({"res1":1,"res2":2,"res3":3,"capped_points":4,"counter_points":-5})"},
      {"visitor status", Make<StateFlowStatusRequest>(), 230001, "{}"},
      {"visitor reward", Make<StateFlowRewardRequest>([](auto& m) { m.premiumPrice = 75; }), 230002,
       R"({"premium":"75"})"},
      {"rewarded visitor", Make<StateFlowBonusRequest>(), 440001, R"({"premium":"0"})"},
      {"dismissal", Make<StateFlowPollRequest>(), 230003, "{}"},
      {"task start", Make<BuildingTaskStartRequest>([](auto& m) { m.buildingId = 77, m.sentWallet1 = 9; }), 140015,
       R"({"building_id":77})"},
      {"task complete", Make<BuildingWorkCompleteRequest>([](auto& m) { m.buildingId = 77, m.sentFifth = 9; }), 140017,
       R"({"building_id":77})"},
      {"finish now", Make<TimedRemovalFinishNowRequest>([](auto& m) { m.buildingId = 77, m.premiumAmount = 15; }),
       140018, R"({"building_id":77,"premium":15})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(ClientModelMessagesTest, FlatReplies) {
  // Each inner row pairs a key with the JSON sent for it and the text the field must then give.
  // For example, rank_points "1200" gives 1200, and an empty rank_shown_points gives 0.
  const FlatReplyCase cases[] = {
      {"rank status", Make<RankStatusRequest>(),
       Fields<RankStatusRequest>([](RankStatusRequest& m) {
         // The values are listed in the order of the key rows below; keep both in step when adding
         // a field.
         return std::vector<std::string>{Str(m.displayValue),      Str(m.points),        Str(m.shownPoints),
                                         FloatStr(m.seasonSecondsLeft), FloatStr(m.rankPeriodEnd), FloatStr(m.timedPassEnd)};
       }),
       {{"rank_display", false, R"("7")", "7", "7"},
        {"rank_points", true, R"("1200")", "1200", R"("12x")"},
        {"rank_shown_points", false, R"("")", "0", "3"},
        {"rank_season_left", false, R"("3600.5")", FloatStr(3600.5f), "3600.5"},
        {"rank_period_end", false, R"("1234.9")", FloatStr(1234.9f)},
        {"timed_pass_end", false, R"("-0.5")", FloatStr(-0.5f)}}},
      {"rank rewards", Make<RankSyncRequest>(),
       Fields<RankSyncRequest>([](RankSyncRequest& m) {
         return std::vector<std::string>{Str(m.wallet1), Str(m.wallet2), Str(m.wallet3), Str(m.cappedPoints),
                                         Str(m.counterPoints)};
       }),
       {{"res1", true, R"("10")", "10", "10"},
        {"res2", true, R"("20")", "20"},
        {"res3", true, R"("30")", "30"},
        {"capped_points", true, R"("40")", "40", R"("")"},
        {"counter_points", true, R"("50")", "50"}}},
      {"visitor status", Make<StateFlowStatusRequest>(),
       Fields<StateFlowStatusRequest>([](StateFlowStatusRequest& m) {
         return std::vector<std::string>{Str(m.flowValue1), Str(m.flowValue2), Str(m.totalCount), Str(m.usedCount)};
       }),
       {{"flow_value1", false, R"("1800000000")", "1800000000", "1800000000"},
        {"flow_value2", false, R"("2")", "2"},
        {"total_count", false, R"("5")", "5"},
        {"used_count", false, R"("1")", "1", "1"}}},
      {"task complete", Make<BuildingWorkCompleteRequest>(),
       Fields<BuildingWorkCompleteRequest>([](BuildingWorkCompleteRequest& m) {
         // The expected forms here are quoted, such as '1', unlike the bare numbers of the other
         // messages.
         return std::vector<std::string>{Str(m.replyWallet1), Str(m.replyWallet2), Str(m.replyWallet3),
                                         Str(m.replyPremium), Str(m.replyFifth)};
       }),
       {{"res1", true, R"("1")", "'1'", "1"},
        {"res2", true, R"("2")", "'2'"},
        {"res3", true, R"("3")", "'3'"},
        {"premium", true, R"("4")", "'4'"},
        {"fifth_amount", true, R"("5")", "'5'", "[]"}}},
  };
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    // These messages must all refuse a payload that is no object, unlike the visitor reward and
    // dismissal in the tests below.
    CheckRefusesNonObject(c);
  }
}

// Covers which list elements count, which fail the reply, and what the status and highest grade
// end up as.
TEST(ClientModelMessagesTest, AVisitorRewardReadsItsListBetweenTwoStatusReads) {
  // The grade is 1 wherever no element gives a higher one. In the skipping row 1 and "x" are
  // ignored, leaving two entries, and the 4 of the first beats that starting value. The failing
  // rows expect no entries at all, and status -4 is the one that sets alreadyWaiting.
  const struct {
    const char* name;
    const char* payload;
    bool answered;
    int32_t status;
    bool waiting;
    size_t entries;
    int32_t grade;
  } cases[] = {
      {"not an object: nothing read", "[]", true, 0, false, 0, 1},
      {"status only", R"({"status":"-4"})", true, -4, true, 0, 1},
      {"elements that are not objects are skipped",
       R"({"rewards":[1,{"reward_id":"a","amount":2,"reward_grade":4},"x",{"reward_id":5}]})", true, 0, false, 2, 4},
      {"a list that is not one reads as none", R"({"rewards":{"reward_id":"a"}})", true, 0, false, 0, 1},
      {"a reward without its id", R"({"rewards":[{"amount":2}]})", false, 0, false, 0, 1},
      {"a null id", R"({"rewards":[{"reward_id":null}]})", false, 0, false, 0, 1},
      {"a count that is no number", R"({"rewards":[{"reward_id":"a","reward_count":"x"}]})", false, 0, false, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both messages must read replies alike. The cast below relies on StateFlowBonusRequest being
    // a StateFlowRewardRequest.
    for (auto make : {Make<StateFlowRewardRequest>(), Make<StateFlowBonusRequest>()}) {
      // A new message for each case, so no rewards or status carry over from the one before.
      auto message = make();
      Answer(*message, OrderedJson::parse(c.payload));
      auto& m = static_cast<StateFlowRewardRequest&>(*message);
      EXPECT_EQ(m.answered, c.answered);
      EXPECT_EQ(m.status, c.status);
      EXPECT_EQ(m.alreadyWaiting, c.waiting);
      EXPECT_EQ(m.rewards.size(), c.entries);
      EXPECT_EQ(m.highestGrade, c.grade);
    }
  }
  auto m = std::make_shared<StateFlowRewardRequest>(nullptr);
  // Mixes the forms on purpose: the id is a number and the amount a text. The status stands after
  // the list.
  Answer(*m, OrderedJson::parse(R"({"rewards":[{"reward_id":12,"amount":"3","reward_count":2}],"status":"1"})"));
  ASSERT_EQ(m->rewards.size(), 1u);
  // The numeric id 12 is kept as the text "12".
  EXPECT_EQ(m->rewards[0].Key, "12");
  EXPECT_EQ(m->rewards[0].Count, 3);
  // Kind comes from reward_count, whereas Count above comes from amount.
  EXPECT_EQ(m->rewards[0].Kind, 2);
  EXPECT_EQ(m->status, 1);  // read again after the list
}

// A dismissal succeeds without amounts when wallet is absent, null or a list; only an object is
// searched for them, and a bad number inside it fails the reply.
TEST(ClientModelMessagesTest, ADismissalReadsItsAmountsOnlyFromAnObject) {
  // premium is optional so that "not read" differs from an amount of 0. The row with premium "8"
  // expects result 1 and the number 8.
  const struct {
    const char* payload;
    bool answered;
    int32_t result;
    std::optional<int32_t> premium;
  } cases[] = {
      {"null", true, 0, std::nullopt},
      {R"({"status":"1","time":"99"})", true, 1, std::nullopt},
      {R"({"status":"1","wallet":null})", true, 1, std::nullopt},
      {R"({"status":"1","wallet":[1]})", true, 1, std::nullopt},
      {R"({"status":"1","wallet":{"res1":5,"premium":"8"}})", true, 1, 8},
      {R"({"status":1})", false, 0, std::nullopt},  // a number where a text is expected
      {R"({"wallet":{"premium":"x"}})", false, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    StateFlowPollRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(m.result, c.result);
    // Index 5 is where the wallet's premium lands; it stays unset when there was no wallet object
    // to read.
    EXPECT_EQ(m.amounts[5], c.premium);
  }
}

}  // namespace
}  // namespace game
