// Golden tests of the player data and clock commands.

#include <gtest/gtest.h>

#include "game/net/messages/player/CounterPointsPurchaseRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "game/net/messages/player/PremiumBalanceRequest.h"
#include "game/net/messages/player/ResetTimeRequest.h"
#include "game/net/messages/player/ServerTimeRequest.h"

namespace game {
namespace {

TEST(PlayerMessagesTest, RequestsWriteTheirParameters) {
  // Each row holds a label, a built message, its command number and the parameters it must write,
  // with {} for a command that has none.
  const RequestCase cases[] = {
      {"server time", Make<ServerTimeRequest>(), 110001, "{}"},
      {"reset time", Make<ResetTimeRequest>(), 110002, "{}"},
      {"player data", Make<PlayerDataRequest>(), 130001, "{}"},
      // The premium amount the client held stays on the message.
      {"premium balance", Make<PremiumBalanceRequest>([](auto& m) { m.sentPremium = 40; }), 130006, "{}"},
      {"counter points", Make<CounterPointsPurchaseRequest>([](auto& m) {
         m.offerId = "pack_3";
         // These two amounts are set, yet the expected parameters hold offer_id alone: what the
         // client recorded about its wallet must not be sent.
         m.sentWallet1 = 5, m.sentWallet4 = 9;
       }),
       130007, R"({"offer_id":"pack_3"})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(PlayerMessagesTest, RepliesReadTheirKeysInOrder) {
  // Each row lists a reply's keys in reading order: the key, whether it is required, a JSON value,
  // the text the field then prints as, and for some keys a value that must be refused. For
  // server_time, "1700000000" reads as 1700000000 and "17x" is the bad value. An expected text in
  // single quotes, such as '75', marks a field kept as text instead of parsed.
  const FlatReplyCase cases[] = {
      {"server time",
       Make<ServerTimeRequest>(),
       Fields<ServerTimeRequest>([](auto& m) { return std::vector<std::string>{Str(m.serverTime)}; }),
       {{"server_time", true, R"("1700000000")", "1700000000", R"("17x")"}}},
      {"reset time",
       Make<ResetTimeRequest>(),
       Fields<ResetTimeRequest>([](auto& m) { return std::vector<std::string>{Str(m.resetTime)}; }),
       {{"reset_time", true, R"("2200000000")", "2200000000", "2200000000"}}},
      {"premium balance",
       Make<PremiumBalanceRequest>(),
       Fields<PremiumBalanceRequest>([](auto& m) { return std::vector<std::string>{Str(m.replyPremium)}; }),
       {{"premium", true, R"("75")", "'75'", "75"}}},
      {"player data",
       Make<PlayerDataRequest>(),
       Fields<PlayerDataRequest>([](auto& m) {
         // The fields line up by position with the key rows below, so a new field needs its row at
         // the same place. An empty optional prints as none, which is what the null given for
         // kind22_amount and pass_value_b has to produce.
         return std::vector<std::string>{Str(m.wallet1),      Str(m.wallet2),       Str(m.wallet3),
                                         Str(m.wallet4),      Str(m.counterPoints), Str(m.kind23Amount),
                                         Str(m.kind22Amount), Str(m.cappedPoints),  Str(m.passValue),
                                         Str(m.passSeconds),  Str(m.passPrice),     Str(m.passValueA),
                                         Str(m.passValueB),   Str(m.passSecondsA),  Str(m.passSecondsB),
                                         Str(m.reportPercentage)};
       }),
       // Every value is a decimal text: one that does not parse fails the reply.
       {{"res1", true, R"("1")", "1", "1"},
        {"res2", true, R"("2")", "2", R"("2.5")"},
        {"res3", true, R"("3")", "3", "true"},  // required here, unlike in the wallet reply
        {"premium", true, R"("4")", "4", "null"},
        {"counter_points", false, R"("5")", "5", "5"},
        {"kind23_amount", false, R"("6")", "6", R"("six")"},
        {"kind22_amount", false, "null", "none", "{}"},
        {"capped_points", false, R"("8")", "8", R"("")"},
        {"player_counter1", false, R"("1")", "1", "1"},
        {"player_counter2", false, R"("3600")", "3600", R"("1h")"},
        {"pass_price", false, R"("150")", "150", "150"},
        {"pass_value_a", false, R"("20")", "20", R"("x")"},
        {"pass_value_b", false, "null", "none", "[]"},
        {"pass_seconds_a", false, R"("86400")", "86400", "true"},
        {"pass_seconds_b", false, R"("7200")", "7200", R"("")"},
        {"report_percent", false, R"("30")", "30", R"("3.5")"}}},
      {"counter points",
       Make<CounterPointsPurchaseRequest>(),
       Fields<CounterPointsPurchaseRequest>([](auto& m) {
         // The counter points print bare because this command parses them; the wallet amounts
         // print quoted because they stay texts.
         return std::vector<std::string>{Str(m.counterPoints), Str(m.replyWallet1), Str(m.replyWallet2),
                                         Str(m.replyWallet3), Str(m.replyWallet4)};
       }),
       {{"counter_points", false, R"("250")", "250", "250"},  // parsed here: a number is of another kind
        {"res1", true, R"("1")", "'1'"},
        {"res2", true, R"("2")", "'2'"},
        {"res3", true, R"("3")", "'3'"},
        {"premium", true, R"("4")", "'4'", "4"}}},
  };
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    CheckRefusesNonObject(c);
  }
}

// The wallet keys in this payload are all valid, so only counter_points can cause the refusal. The
// texts cover an empty value, trailing letters, a fraction, and 2147483648, which is one more than
// an int32_t can hold.
TEST(PlayerMessagesTest, CounterPointsThatDoNotParseAreRefused) {
  for (const char* text : {R"("")", R"("12a")", R"("2147483648")", R"("1.5")"}) {
    CounterPointsPurchaseRequest m(nullptr);
    Answer(m, OrderedJson::parse(std::string(R"({"res1":"1","res2":"2","res3":"3","premium":"4","counter_points":)") +
                                 text + "}"));
    EXPECT_FALSE(m.answered) << text;
    EXPECT_TRUE(m.malformed) << text;
    // The field keeps its default, not a partial parse such as 12 from "12a".
    EXPECT_EQ(m.counterPoints, 0) << text;
    // Though counter_points stands last in the payload, it is read first, so a bad one ends the
    // reading before a wallet amount is stored.
    EXPECT_FALSE(m.replyWallet1.has_value()) << text;
  }
}

// The payload adds capped_points, which the shared wallet reply would store in replyExtra2. Here
// the key must be ignored without failing the reply.
TEST(PlayerMessagesTest, PurchaseDoesNotReadTheWalletExtras) {
  CounterPointsPurchaseRequest m(nullptr);
  Answer(m, OrderedJson::parse(R"({"res1":"1","res2":"2","res3":"3","premium":"4","capped_points":"9"})"));
  EXPECT_TRUE(m.answered);
  EXPECT_FALSE(m.replyExtra2.has_value());
}

}  // namespace
}  // namespace game
