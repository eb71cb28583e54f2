// The timed event, timed reward, bonus, clan war and daily offer commands:
// what each posts, and how each reads its reply, end to end through the
// network manager and case by case on the reader.

#include <gtest/gtest.h>

#include "game/net/messages/home_battle/BattleResultChoiceRequest.h"
#include "game/net/messages/rewards/BonusClaimRequest.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/clan_war/ClanWarStatusRequest.h"
#include "game/net/messages/rewards/DailyUsageRequest.h"
#include "game/net/messages/rewards/DailyUsageSpendRequest.h"
#include "game/core/EnumCode.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/home_battle/TimedEventStateRequest.h"
#include "game/net/messages/home_battle/TimedEventTickRequest.h"
#include "game/net/messages/rewards/TimedRewardClaimRequest.h"
#include "game/net/messages/rewards/TimedRewardStartRequest.h"
#include "game/net/messages/rewards/TimedRewardStateRequest.h"

namespace game {
namespace {

// Used for the value read and for the expected one alike, so both get the same fixed six decimals:
// 0.25 becomes "0.250000".
std::string FloatStr(float v) { return std::to_string(v); }

// Adds nothing to its base; it gives the flow test a suite name of its own.
class TimedEventMessagesTest : public CatalogueFlowTest {};

// Sends ten commands together, each with its own canned reply, then checks that each was answered,
// what three of them posted, and the values read. Refused values are left to the case-by-case
// tests below.
TEST_F(TimedEventMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto state = std::make_shared<TimedEventStateRequest>(nullptr);
  auto tick = std::make_shared<TimedEventTickRequest>(nullptr);
  auto choice = std::make_shared<BattleResultChoiceRequest>(nullptr);
  // These two values come back in the posted text checked below, as do those of the bonus request.
  choice->firstValue = 12, choice->kind = 3;
  auto start = std::make_shared<TimedRewardStartRequest>(nullptr);
  auto rewardState = std::make_shared<TimedRewardStateRequest>(nullptr);
  auto claim = std::make_shared<TimedRewardClaimRequest>(nullptr);
  auto bonus = std::make_shared<BonusClaimRequest>(nullptr);
  bonus->bonusId = 4;
  auto war = std::make_shared<ClanWarStatusRequest>(nullptr);
  auto daily = std::make_shared<DailyUsageRequest>(nullptr);
  auto spend = std::make_shared<DailyUsageSpendRequest>(nullptr);

  // Pairs each request with the reply it is to get. The result holds the posted parameters by
  // command number. The replies mix forms on purpose of coverage: the event ratio is a bare number
  // here and a text in FlatReplies, and the tick's capped points are a bare 7.
  const auto posted = SendAll({
      {state, R"({"remaining_seconds":"90","capped_points":"4","status":"2","event_ratio":1.5,"event_flag2":"3"})"},
      {tick, R"({"remaining_seconds":"30","capped_points":7})"},
      {choice, "null"},
      {start, R"({"end_time":"4102444800"})"},
      {rewardState, R"({"status":"2","end_time":"4102444801"})"},
      {claim, R"({"premium":"50","capped_points":"9"})"},
      {bonus, R"({"premium":"75"})"},
      {war, R"({"status":"1","war_flag":"1","war_value5":"10","war_value6":"25","war_value7":"-3"})"},
      {daily, R"({"daily_limit":"5","daily_used":"2","daily_third":"1"})"},
      {spend, R"({"premium":"12"})"},
  });
  // A braced list in a range-for needs one element type, so each pointer is converted to the base
  // class by name.
  for (const auto& m : {std::shared_ptr<ServerRequest>(state), std::shared_ptr<ServerRequest>(tick),
                        std::shared_ptr<ServerRequest>(choice), std::shared_ptr<ServerRequest>(start),
                        std::shared_ptr<ServerRequest>(rewardState), std::shared_ptr<ServerRequest>(claim),
                        std::shared_ptr<ServerRequest>(bonus), std::shared_ptr<ServerRequest>(war),
                        std::shared_ptr<ServerRequest>(daily), std::shared_ptr<ServerRequest>(spend)}) {
    // The command number is printed on failure, which tells which of the ten went unanswered.
    EXPECT_TRUE(m->answered) << m->command;
  }
  // A command without parameters still posts an empty object. Using at() also makes the test fail
  // if the command was not posted.
  EXPECT_EQ(posted.at(280014), OrderedJson::object());
  // Comparing the dumped text pins the key order, and that the values go out as numbers without
  // quotes.
  EXPECT_EQ(posted.at(280019).dump(), R"({"choice_value":12,"kind":3})");
  EXPECT_EQ(posted.at(290003).dump(), R"({"bonus_id":4})");

  EXPECT_EQ(state->remainingSeconds, 90);
  EXPECT_EQ(state->status, RunState::Finished);
  EXPECT_FLOAT_EQ(state->ratio, 1.5f);
  // The reply has no event_flag1, so the flag is off; event_flag2 is "3", and a value above 1
  // still counts as on.
  EXPECT_FALSE(state->flag1);
  EXPECT_TRUE(state->flag2);
  EXPECT_EQ(tick->cappedPoints, 7);
  EXPECT_TRUE(tick->cappedPointsSent);
  // End times past 2038 keep their value.
  EXPECT_EQ(start->endTime, 4102444800);
  // One second later than the end time of the start command, so a mix-up of the two replies would
  // show.
  EXPECT_EQ(rewardState->endTime, 4102444801);
  EXPECT_EQ(claim->premium, 50);
  EXPECT_EQ(bonus->premium, 75);
  // The sixth value is stored as a difference: 25 less the fifth value, 10, gives 15.
  EXPECT_EQ(war->value6, 15);
  EXPECT_EQ(war->value7, -3);
  // The reply has no phase3_length, so the seventh value fills the copy as well.
  EXPECT_EQ(war->value7Copy, -3);
  // A limit of 5 less 2 used.
  EXPECT_EQ(daily->remaining, 3);
  EXPECT_EQ(spend->premium, 12);
}

// Describes each reply as a table of keys and hands it to the shared checks. A case names the
// request, says how to make one, lists its fields as strings, and gives one row for each key with
// a sample text and the string expected from it.
TEST(TimedEventMessagesReplyTest, FlatReplies) {
  // Rows and strings are matched by position alone, so a new field needs its string and its row at
  // the same place in both lists.
  const FlatReplyCase cases[] = {
      {"event state",
       Make<TimedEventStateRequest>(),
       Fields<TimedEventStateRequest>([](TimedEventStateRequest& m) {
         // The status is listed by its numeric code, so "-1" can be compared directly. The flag
         // rows show that a flag is on for "1" and "7" but off for "0" and "-2".
         return std::vector<std::string>{Str(m.remainingSeconds),
                                         Str(m.cappedPoints),
                                         Str(Code(m.status)),
                                         FloatStr(m.ratio),
                                         Str(m.flag1),
                                         Str(m.flag2),
                                         Str(m.flag3),
                                         Str(m.flag4)};
       }),
       {{"remaining_seconds", true, R"("90")", "90", "90"},
        {"capped_points", true, R"("4")", "4", R"("")"},
        {"status", true, R"("-1")", "-1", "null"},
        {"event_ratio", false, R"("0.25")", FloatStr(0.25f), R"("x")"},
        {"event_flag1", false, R"("1")", "true", "1"},
        {"event_flag2", false, R"("0")", "false"},
        {"event_flag3", false, R"("7")", "true"},
        {"event_flag4", false, R"("-2")", "false"}}},
      {"event tick",
       Make<TimedEventTickRequest>(),
       Fields<TimedEventTickRequest>([](TimedEventTickRequest& m) {
         return std::vector<std::string>{Str(m.remainingSeconds), Str(m.cappedPoints)};
       }),
       {{"remaining_seconds", true, R"("30")", "30", "30"}, {"capped_points", false, R"("8")", "8", "null"}}},
      {"reward start",
       Make<TimedRewardStartRequest>(),
       Fields<TimedRewardStartRequest>(
           [](TimedRewardStartRequest& m) { return std::vector<std::string>{Str(m.endTime)}; }),
       {{"end_time", true, R"("9000000000")", "9000000000", "9000000000"}}},
      {"reward state",
       Make<TimedRewardStateRequest>(),
       Fields<TimedRewardStateRequest>([](TimedRewardStateRequest& m) {
         // The sample end time, 2200000000, is above the 32-bit limit of 2147483647, so a narrower
         // field would show a wrong value.
         return std::vector<std::string>{Str(m.state), Str(m.endTime)};
       }),
       {{"status", true, R"("5")", "5", "5"}, {"end_time", true, R"("2200000000")", "2200000000", R"("1.5")"}}},
      {"reward claim",
       Make<TimedRewardClaimRequest>(),
       Fields<TimedRewardClaimRequest>([](TimedRewardClaimRequest& m) {
         return std::vector<std::string>{Str(m.premium), Str(m.cappedPoints)};
       }),
       {{"premium", true, R"("50")", "50", "50"}, {"capped_points", true, R"("9")", "9", "[]"}}},
      {"bonus claim",
       Make<BonusClaimRequest>(),
       Fields<BonusClaimRequest>([](BonusClaimRequest& m) { return std::vector<std::string>{Str(m.premium)}; }),
       {{"premium", true, R"("75")", "75", "75"}}},
      {"clan war",
       Make<ClanWarStatusRequest>(),
       Fields<ClanWarStatusRequest>([](ClanWarStatusRequest& m) {
         // One key fills both value7 and its copy, so the two are joined into one string and "7"
         // is expected as "7/7". The sixth value has the fifth taken off, and the fifth row's "0"
         // keeps it at 16.
         return std::vector<std::string>{Str(m.state),
                                         Str(m.flag),
                                         Str(m.value3),
                                         Str(m.value4),
                                         Str(m.value5),
                                         Str(m.value6),
                                         Str(m.value7) + "/" + Str(m.value7Copy),
                                         Str(m.value8),
                                         Str(m.value9)};
       }),
       {{"status", false, R"("2")", "2", "2"},
        {"war_flag", false, R"("1")", "true", R"("yes")"},
        {"war_value3", false, R"("3")", "3"},
        {"war_value4", false, R"("4")", "4"},
        {"war_value5", false, R"("0")", "0"},
        {"war_value6", false, R"("16")", "16", "16"},
        {"war_value7", false, R"("7")", "7/7", nullptr, "0/0"},
        {"war_value8", false, R"("8")", "8"},
        {"war_value9", false, R"("9")", "9", "9"}}},
      {"daily usage",
       Make<DailyUsageRequest>(),
       Fields<DailyUsageRequest>([](DailyUsageRequest& m) {
         // The middle string is derived, not read: a limit of 3 less 5 used would be -2, which is
         // held at 0, hence the expected "0" in the second row.
         return std::vector<std::string>{Str(m.limit), Str(m.remaining), Str(m.thirdCounter)};
       }),
       {{"daily_limit", false, R"("3")", "3", "3", "0"},
        {"daily_used", false, R"("5")", "0", R"("")"},
        {"daily_third", false, R"("1")", "1"}}},
      {"daily spend",
       Make<DailyUsageSpendRequest>(),
       Fields<DailyUsageSpendRequest>(
           [](DailyUsageSpendRequest& m) { return std::vector<std::string>{Str(m.premium)}; }),
       {{"premium", false, R"("12")", "12", "12"}}},
  };
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    // A request that accepts a payload without an object cannot be in this table. That is why the
    // battle result choice is tested on its own below.
    CheckRefusesNonObject(c);
  }
}

TEST(TimedEventMessagesReplyTest, TheSixthWarValueNeverWrapsAndTheChoiceReadsNothing) {
  ClanWarStatusRequest war(nullptr);
  // The difference is -2147483648 less 2147483647, or -4294967295. It must be held at INT32_MIN;
  // 32-bit wrapping would give 1.
  Answer(war, OrderedJson::parse(R"({"war_value5":"2147483647","war_value6":"-2147483648"})"));
  EXPECT_TRUE(war.answered);
  EXPECT_EQ(war.value6, INT32_MIN);
  // Null, an empty list and an object with an unknown key must all count as answered, since the
  // choice takes nothing from its reply.
  for (const char* payload : {"null", "[]", R"({"x":1})"}) {
    // A new request for each payload, so that answered cannot carry over from the one before.
    BattleResultChoiceRequest choice(nullptr);
    Answer(choice, OrderedJson::parse(payload));
    EXPECT_TRUE(choice.answered) << payload;
  }
}

// The last phase's full length comes under its own key; without it the
// third time stands for it, and a length that is no number is refused.
TEST(TimedEventMessagesReplyTest, TheWarsLastPhaseLengthHasAKeyOfItsOwn) {
  struct Case {
    const char* reply;
    bool read;
    // The expected third value and phase length; the length is compared only when read is true.
    int32_t third, length;
  };
  // In turn: a length of its own, 600, beside the third value 120; no length, so 120 serves for
  // both; and a length that is not a number, which fails the reply.
  const Case cases[] = {
      {R"({"war_value7":"120","phase3_length":"600"})", true, 120, 600},
      {R"({"war_value7":"120"})", true, 120, 120},
      {R"({"war_value7":"120","phase3_length":"x"})", false, 120, 120},
  };
  for (const Case& c : cases) {
    // Adds the reply text to each failure message, since the checks are the same for all three
    // cases.
    SCOPED_TRACE(c.reply);
    ClanWarStatusRequest war(nullptr);
    Answer(war, OrderedJson::parse(c.reply));
    EXPECT_EQ(war.answered, c.read);
    // Checked for the refused reply too: the third value is stored before the length is read, so
    // it is 120 even there.
    EXPECT_EQ(war.value7, c.third);
    // After a refused reply the length is left unchecked, so the 120 in the last row is only a
    // filler.
    if (c.read) {
      EXPECT_EQ(war.value7Copy, c.length);
    }
  }
}

}  // namespace
}  // namespace game
