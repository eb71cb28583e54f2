// The player value and premium purchase commands: the requests they write,
// how their replies read, and a round trip of each through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/player/BattleStatsRequest.h"
#include "game/net/messages/player/BoardValueRequest.h"
#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/player/ClanWarFlagRequest.h"
#include "game/net/messages/player/GuideLinkRewardRequest.h"
#include "game/net/messages/player/HudNoticeRequest.h"
#include "game/net/messages/player/PlayerOptionSetRequest.h"
#include "game/net/messages/player/PremiumCostRequest.h"
#include "game/net/messages/player/PremiumPackPurchaseRequest.h"
#include "game/net/messages/player/ResourcePurchaseRequest.h"
#include "game/net/messages/player/ResourceTradeRequest.h"
#include "game/net/messages/player/StartupSignalRequest.h"
#include "game/net/messages/player/StartupValueRequest.h"
#include "game/net/messages/player/WalletCheckedValueRequest.h"

namespace game {
namespace {

TEST(PlayerValueMessagesTest, RequestsWriteTheirParameters) {
  // The rows also fix how each number is encoded. The checked value and the option go out as JSON
  // numbers, while the premium cost command writes decimal texts, so -5 becomes "-5". The trade
  // rows lie on both sides of the cap: 10000 passes unchanged and 2000000 comes out as 1000000.
  // Fields that are set but missing from the expected JSON, such as sentWallet1 or the board
  // value's flag, must stay on the message.
  const RequestCase cases[] = {
      {"checked value", Make<WalletCheckedValueRequest>([](auto& m) { m.value = 7, m.sentWallet1 = 100; }), 120005,
       R"({"value":7})"},
      {"statistics", Make<BattleStatsRequest>([](auto& m) { m.userId = "u-9"; }), 120011, R"({"user_id":"u-9"})"},
      {"clan war flag", Make<ClanWarFlagRequest>(), 120013, "{}"},
      {"board value", Make<BoardValueRequest>([](auto& m) { m.flag = 1; }), 120014, "{}"},
      {"hud notice", Make<HudNoticeRequest>(), 120016, "{}"},
      {"option", Make<PlayerOptionSetRequest>([](auto& m) { m.option = -3; }), 120017, R"({"entry_id":-3})"},
      {"startup value", Make<StartupValueRequest>([](auto& m) { m.storedCallback = [](int32_t) {}; }), 120018, "{}"},
      {"startup signal", Make<StartupSignalRequest>(), 120019, "{}"},
      {"premium cost", Make<PremiumCostRequest>([](auto& m) { m.first = 4, m.second = -5, m.amount = 250; }), 130002,
       R"({"value1":"4","value2":"-5","costs":[{"cost_kind":"premium","cost_amount":"250"}]})"},
      {"resource purchase", Make<ResourcePurchaseRequest>([](auto& m) {
         // Zeros are written too: res2, fourth_amount and purchase_number have to appear even when
         // they are 0. The three res amounts and the fourth are numbers, but purchase_number is a
         // text.
         m.amount1 = 10, m.amount2 = 0, m.amount3 = 30, m.fourthAmount = 0, m.number = 0;
         m.sentWallet4 = 9;
       }),
       130004, R"({"res1":10,"res2":0,"res3":30,"fourth_amount":0,"purchase_number":"0"})"},
      // The trade caps its amount and always sends the fixed rate.
      {"trade", Make<ResourceTradeRequest>([](auto& m) { m.SetAmount(10000); }), 130005,
       R"({"trade_amount":10000,"trade_rate":1000})"},
      {"trade capped", Make<ResourceTradeRequest>([](auto& m) { m.SetAmount(2000000); }), 130005,
       R"({"trade_amount":1000000,"trade_rate":1000})"},
      {"pack", Make<PremiumPackPurchaseRequest>([](auto& m) {
         // Four different values reveal swapped keys, which matters because packValue3 travels as
         // purchase_number while its neighbours use keys that match their field names.
         m.packValue1 = 1, m.packValue2 = 2, m.packValue3 = 3, m.packValue4 = 4, m.packName = "pack_a";
         m.sentWallet6 = 8;
       }),
       130008, R"({"pack_value1":1,"pack_value2":2,"purchase_number":3,"pack_value4":4,"pack_name":"pack_a"})"},
      {"guide link", Make<GuideLinkRewardRequest>(), 130009, "{}"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(PlayerValueMessagesTest, RepliesReadTheirKeysInOrder) {
  // The accepted kinds differ from key to key. For war_flag and board_value a decimal text is read
  // and a bare number is the bad value, whereas status also takes a bare 5. For number the bad
  // value is null: a key that may be absent still may not be null.
  const FlatReplyCase objectOnly[] = {
      {"clan war flag", Make<ClanWarFlagRequest>(),
       Fields<ClanWarFlagRequest>([](auto& m) { return std::vector<std::string>{Str(m.value)}; }),
       {{"war_flag", false, R"("1")", "1", "1"}}},
      {"board value", Make<BoardValueRequest>(),
       Fields<BoardValueRequest>([](auto& m) { return std::vector<std::string>{Str(m.boardValue)}; }),
       {{"board_value", false, R"("-12")", "-12", "12"}}},
      {"guide link", Make<GuideLinkRewardRequest>(),
       Fields<GuideLinkRewardRequest>([](auto& m) {
         // These amounts are kept as the texts the server sent, hence the quoted forms in the rows
         // below.
         return std::vector<std::string>{Str(m.replyWallet1), Str(m.replyWallet2), Str(m.replyWallet3),
                                         Str(m.replyWallet4)};
       }),
       {{"res1", true, R"("1")", "'1'", "1"},
        {"res2", true, R"("2")", "'2'"},
        {"res3", true, R"("3")", "'3'"},  // required here, unlike in the wallet reply
        {"premium", true, R"("4")", "'4'", "[]"}}},
      {"startup value", Make<StartupValueRequest>(),
       Fields<StartupValueRequest>([](auto& m) { return std::vector<std::string>{Str(m.value)}; }),
       {{"status", false, "5", "5", "\"5a\""}}},
      {"option", Make<PlayerOptionSetRequest>(),
       Fields<PlayerOptionSetRequest>([](auto& m) { return std::vector<std::string>{Str(m.result)}; }),
       {{"number", false, R"("1")", "1", "null"}}},
  };
  for (const FlatReplyCase& c : objectOnly) {
    CheckFlatReply(c);
    // Optional keys do not make the object itself optional: a payload of another kind is refused
    // even where every key may be missing.
    CheckRefusesNonObject(c);
  }
}

// The statistics keep the names the reply holds, in the names' order; the
// clan switch and the flow value are read only when present, the switch
// also when the flow value after it does not read.
TEST(PlayerValueMessagesTest, StatisticsReadTheNamedTextsAndTheirTwoSideValues) {
  // The expected fields apply to refused replies as well, because whatever was read before the
  // failure stays on the message. A nullopt means that the side value must still be unset.
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    std::vector<std::pair<std::string, std::string>> stats;
    std::optional<bool> clanSwitch;
    std::optional<int32_t> flowValue;
  };
  // In the first row stat3 precedes stat1 in the payload, but stat1 must come out first, and the
  // empty text of stat41 counts as a value. A bad entry ends the reading where it stands: stat1
  // "10" followed by a numeric stat2 keeps the first and fails the reply. The text "ten" is stored
  // before the check that stat1 is a number refuses it. For the clan switch, "2" reads as true and
  // "0" as false, while a bare 1 is refused.
  const Case cases[] = {
      {"names in list order, unknown keys left out",
       R"({"stat3":"30","other":"x","stat1":"10","stat41":"","clan_switch":"2","stat_flow_value":"-4"})", true,
       {{"stat1", "10"}, {"stat3", "30"}, {"stat41", ""}}, true, -4},
      {"switch off", R"({"clan_switch":"0"})", true, {}, false, std::nullopt},
      {"side values absent", R"({"stat2":"7"})", true, {{"stat2", "7"}}, std::nullopt, std::nullopt},
      {"statistic not a text", R"({"stat1":"10","stat2":7})", false, {{"stat1", "10"}}, std::nullopt, std::nullopt},
      {"first statistic not a number", R"({"stat1":"ten"})", false, {{"stat1", "ten"}}, std::nullopt, std::nullopt},
      {"switch not a number", R"({"clan_switch":1})", false, {}, std::nullopt, std::nullopt},
      {"flow value not a number", R"({"clan_switch":"0","stat_flow_value":"x"})", false, {}, false, std::nullopt},
      {"not an object", "[]", false, {}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No callback is given; the outcome is read from the message itself.
    BattleStatsRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    // Copying into a vector of pairs makes the comparison cover the order of the statistics as
    // well as their contents.
    const std::vector<std::pair<std::string, std::string>> stats(m.statValues.begin(), m.statValues.end());
    EXPECT_EQ(stats, c.stats);
    EXPECT_EQ(m.clanSwitch, c.clanSwitch);
    EXPECT_EQ(m.flowValue, c.flowValue);
  }
}

// The notice text is needed only when the result says a notice is up.
TEST(PlayerValueMessagesTest, HudNoticeReadsItsTextOnlyForANoticeUp) {
  // A status of -1 makes the text required, so leaving it out or sending a number fails the reply.
  // With status 2 the text may be missing, and without a status the result stays 0 and a
  // hud_notice that is present is ignored. The status itself is accepted both as "-1" and as -1.
  struct Case {
    const char* payload;
    bool answered;
    int32_t result;
    const char* text;
  } cases[] = {
      {R"({"status":"-1","hud_notice":"Raid tonight"})", true, -1, "Raid tonight"},
      {R"({"status":-1})", false, -1, ""},
      {R"({"status":"-1","hud_notice":7})", false, -1, ""},
      {R"({"status":"2"})", true, 2, ""},
      {R"({"hud_notice":"ignored"})", true, 0, ""},
      {R"({"status":"x"})", false, 0, ""},
      {"[]", false, 0, ""},
  };
  for (const Case& c : cases) {
    HudNoticeRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered) << c.payload;
    // The status is read before the text, so result holds -1 even in the rows where the text then
    // fails. A status that does not parse leaves it at 0.
    EXPECT_EQ(m.result, c.result) << c.payload;
    EXPECT_EQ(m.noticeText, c.text) << c.payload;
  }
}

TEST_F(CatalogueTest, PlayerValueCommandsTravelThroughTheTransport) {
  // This payload has no res3, which the shared wallet reply allows, so that field must stay none.
  // Its capped_points value ends up in replyExtra2.
  const char* wallet = R"({"res1":"11","res2":"22","premium":"44","capped_points":"6"})";
  const auto walletRead = [](ServerRequest& m) {
    // The static_cast checks nothing at run time, so this lambda may be paired only with messages
    // that derive from WalletReplyRequest.
    auto& w = static_cast<WalletReplyRequest&>(m);
    EXPECT_EQ(Str(w.replyWallet1), "'11'");
    EXPECT_EQ(Str(w.replyWallet3), "none");
    EXPECT_EQ(Str(w.replyWallet4), "'44'");
    EXPECT_EQ(Str(w.replyExtra2), "'6'");
  };
  // Each row gives the parameters the message must send, the reply's code and payload, whether the
  // message ends up answered, and a check of its fields, or nullptr for none. A code of 0 is not
  // enough for an answer: in the row without premium the code is 0, but the wallet cannot be read
  // without that key, so the message stays unanswered.
  const RoundTrip cases[] = {
      {"checked value", Make<WalletCheckedValueRequest>([](auto& m) { m.value = 3; }), R"({"value":3})", 0, wallet,
       true, walletRead},
      {"wallet without premium", Make<WalletCheckedValueRequest>(), R"({"value":0})", 0, R"({"res1":"1","res2":"2"})",
       false, nullptr},
      {"premium cost", Make<PremiumCostRequest>([](auto& m) { m.amount = 5; }),
       R"({"value1":"0","value2":"0","costs":[{"cost_kind":"premium","cost_amount":"5"}]})", 0, wallet, true,
       walletRead},
      {"trade", Make<ResourceTradeRequest>([](auto& m) { m.SetAmount(10000); }),
       R"({"trade_amount":10000,"trade_rate":1000})", 0, wallet, true, walletRead},
      {"statistics", Make<BattleStatsRequest>([](auto& m) { m.userId = "u-9"; }), R"({"user_id":"u-9"})", 0,
       R"({"stat1":"3","stat2":"4"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<BattleStatsRequest&>(m).statValues.size(), 2u); }},
      {"board value", Make<BoardValueRequest>(), "{}", 0, R"({"board_value":"17"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<BoardValueRequest&>(m).boardValue, 17); }},
      {"hud notice", Make<HudNoticeRequest>(), "{}", 0, R"({"status":-1,"hud_notice":"n"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<HudNoticeRequest&>(m).noticeText, "n"); }},
      {"startup signal", Make<StartupSignalRequest>(), "{}", 0, "{}", true, nullptr},
      {"guide link", Make<GuideLinkRewardRequest>(), "{}", 0, R"({"res1":"1","res2":"2","res3":"3","premium":"4"})",
       true, [](ServerRequest& m) { EXPECT_EQ(Str(static_cast<GuideLinkRewardRequest&>(m).replyWallet3), "'3'"); }},
      // A non-zero code is the transport's to handle: the message is not answered.
      {"refused", Make<ClanWarFlagRequest>(), "{}", 1008030, "{}", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
