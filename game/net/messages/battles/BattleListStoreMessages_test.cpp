// Battle list, daily reward, store report and notice commands: the requests
// they write, how their replies read, and a round trip through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/battles/BattleEntryStatesRequest.h"
#include "game/net/messages/battles/BattleLogEntryRequest.h"
#include "game/net/messages/battles/BattleMessageRequest.h"
#include "game/core/EnumCode.h"
#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/battle_log/ChallengePostRequest.h"
#include "game/net/messages/battles/DailyRewardClaimRequest.h"
#include "game/net/messages/battles/DailyRewardStateRequest.h"
#include "game/net/messages/battles/FriendBattleListRequest.h"
#include "game/net/messages/battles/FriendBattleRefreshRequest.h"
#include "game/net/messages/store/LocalizedNoticeRequest.h"
#include "game/net/messages/store/PurchaseReportRequest.h"
#include "game/net/messages/rank/RankTimedEffectBuyRequest.h"
#include "game/net/messages/rewards/StoreBonusClaimRequest.h"
#include "game/net/messages/battles/TimedEffectBuyRequest.h"
#include "game/net/messages/store/TimedStoreRequest.h"
#include "game/net/messages/battles/UnitPremiumPayRequest.h"

namespace game {
namespace {

// A class that does not override GetParams, such as BattleEntryStatesRequest, is expected to give
// the empty object.
TEST(BattleListMessagesTest, RequestsWriteTheirParameters) {
  // The first case sets sentWallet1 to 9 and expects only effect_id, which shows that the wallet
  // value stays in the message and is not sent.
  const RequestCase cases[] = {
      {"effect buy", Make<TimedEffectBuyRequest>([](auto& m) { m.effectId = 3, m.sentWallet1 = 9; }), 210013,
       R"({"effect_id":3})"},
      {"friend lists", Make<FriendBattleListRequest>(), 210010, "{}"},
      {"entry states", Make<BattleEntryStatesRequest>(), 210015, "{}"},
      {"unit pay", Make<UnitPremiumPayRequest>([](auto& m) {
         // The counts are handed over as ready JSON and have to come out unchanged under
         // units_used, next to the premium amount as a number.
         m.premiumAmount = 20;
         m.unitCounts = JsonData(JsonObject{{"4", JsonData(2)}});
       }),
       210016, R"({"premium":20,"units_used":{"4":2}})"},
      {"message", Make<BattleMessageRequest>([](auto& m) { m.opponentUserId = "o1", m.battleId = 5000000000, m.messageText = "gg"; }),
       210017, R"({"opponent_id":"o1","battle_id":5000000000,"message_text":"gg"})"},
      {"daily state", Make<DailyRewardStateRequest>(), 210021, "{}"},
      {"daily claim", Make<DailyRewardClaimRequest>(), 210022, "{}"},
      {"log entry", Make<BattleLogEntryRequest>([](auto& m) {
         // The version and the battle id are expected as texts and the kind as a number. The
         // message case above expects its battle id as a number instead, so the two forms must not
         // be swapped.
         m.userId = "u1", m.clientVersion = 20100, m.battleId = 77, m.playerName1 = "me", m.playerName2 = "you", m.kind = 2;
       }),
       210023,
       R"({"log_user_id":"u1","client_version":"20100","battle_id":"77","player_name1":"me","player_name2":"you","kind":2})"},
      {"refresh", Make<FriendBattleRefreshRequest>(), 210024, "{}"},
  };
  // Every row is checked for its command number as well as its parameters, so a wrong kCommand
  // shows up here too.
  for (const RequestCase& c : cases) CheckRequest(c);
}

// Flat replies, whose members stand directly in one object, are listed as one row per key. Replies
// with a list, or where a single field is enough to look at, follow as whole JSON texts.
TEST(BattleListMessagesTest, RepliesReadAsTheirCommandsSay) {
  const FlatReplyCase flat[] = {
      {"effect buy", Make<TimedEffectBuyRequest>(),
       Fields<TimedEffectBuyRequest>([](auto& m) {
         // The strings stand in the order of the rows below. The wallet values print in quotes
         // because the message keeps them as texts, while the end time prints as a plain number.
         return std::vector<std::string>{Str(m.effectEndTime), Str(m.replyWallet1), Str(m.replyWallet2),
                                         Str(m.replyWallet3), Str(m.replyWallet4)};
       }),
       // The end time passes 2038.
       {{"end_time", false, R"("4102444800")", "4102444800", "4102444800"},
        {"res1", true, R"("1")", "'1'", "1"},
        {"res2", true, R"("2")", "'2'"},
        {"res3", true, R"("3")", "'3'"},
        {"premium", true, R"("4")", "'4'"}}},
      {"daily state", Make<DailyRewardStateRequest>(),
       Fields<DailyRewardStateRequest>([](auto& m) {
         // Code turns the enum into its number, so the state can be compared with the "1" of its
         // row like the other integers.
         return std::vector<std::string>{Str(m.secondsLeft), Str(m.rewardValue), Str(Code(m.rewardState)), Str(m.usedCount),
                                         Str(m.usageLimit)};
       }),
       {{"seconds_left", true, R"("60")", "60", "60"},
        {"reward_value", true, R"("5")", "5"},
        {"status", true, R"("1")", "1"},
        {"reward_used", true, R"("2")", "2"},
        {"reward_limit", true, R"("3")", "3", R"("3.0")"}}},
      // Wallet amounts as numbers are taken; the seconds left must be a text.
      {"daily claim", Make<DailyRewardClaimRequest>(),
       Fields<DailyRewardClaimRequest>([](auto& m) {
         // These wallet members print without quotes, unlike those of the effect purchase above,
         // because this message holds them as numbers.
         return std::vector<std::string>{Str(m.secondsLeft), Str(m.wallet1), Str(m.wallet2), Str(m.wallet3),
                                         Str(m.walletPremium)};
       }),
       {{"seconds_left", true, R"("60")", "60", "60"},
        {"res1", false, "10", "10", "[]"},
        {"res2", false, R"("20")", "20"},
        {"res3", false, "30", "30"},
        {"premium", false, "40", "40"}}},
      {"log entry", Make<BattleLogEntryRequest>(),
       Fields<BattleLogEntryRequest>([](auto& m) { return std::vector<std::string>{Str(m.logResult)}; }),
       {{"result", false, R"("1")", "1", "1"}}},
  };
  // Each flat case serves two checks, one on its rows and one on a payload that is not an object.
  for (const FlatReplyCase& c : flat) {
    CheckFlatReply(c);
    // Only commands that insist on an object belong in this table. The purchase report and the
    // notice accept [1], so they are tested with whole replies further down.
    CheckRefusesNonObject(c);
  }
  // Tells a map that was never created ("none") from one that was created and stayed empty ("").
  // The reply {} gives the first, because ReadReply returns before it creates the map. A list
  // whose only state is the number 1 gives the second, because the state must be a text.
  const auto states = [](ServerRequest& m) {
    auto& s = static_cast<BattleEntryStatesRequest&>(m);
    if (!s.entryStates) return std::string("none");
    std::string out;
    // Entries print in map order. When id 7 comes twice, with states 2 and 1, the result is
    // "7=2,": the first entry stays and the second makes the read fail.
    for (const auto& [id, state] : *s.entryStates) out += std::to_string(id) + "=" + std::to_string(state) + ",";
    return out;
  };
  // Looks at the premium amount alone, which prints as '3' in quotes because it is kept as a text.
  const auto paid = [](ServerRequest& m) { return Str(static_cast<UnitPremiumPayRequest&>(m).replyWallet4); };
  const ReplyCase cases[] = {
      {"states", Make<BattleEntryStatesRequest>(),
       R"([{"battle_id":"5000000000","status":"2"},3,null,{"battle_id":"7","status":"1"}])", true, states,
       "5000000000=2,7=1,"},
      {"states id twice", Make<BattleEntryStatesRequest>(),
       R"([{"battle_id":"7","status":"2"},{"battle_id":"7","status":"1"}])", false, states, "7=2,"},
      {"states number state", Make<BattleEntryStatesRequest>(), R"([{"battle_id":"7","status":1}])", false, states,
       ""},
      {"states not a list", Make<BattleEntryStatesRequest>(), "{}", false, states, "none"},
      {"unit pay", Make<UnitPremiumPayRequest>(), R"({"res1":"1","res2":"2","premium":"3"})", true, paid, "'3'"},
  };
  // Refused replies carry an expected text too, so the table also fixes what a message holds after
  // a failed read.
  CheckReplies(cases);
}

// One friend list entry as the server writes it: numbers as JSON numbers or
// decimal texts, the won flag as the lobby's kind texts, the unit list and
// both id lists with their level pairs.
constexpr const char* kFriendEntry = R"({
  "battle_id":"5000000001","phase_client_version":"20100","kind":3,
  "user_id_text":"u7","avatar":"a","note":"n","nickname":"Nick",
  "level":"12","extra_value":4,"sub_values":{"sub_value1":"8","reward_value6":"9"},
  "extra_value2":null,"clan_badge":null,"clan_name":77,"won":"units",
  "points_change":"-5","result_value1":1,"result_value2":2,"result_value3":3,"percent":"60",
  "end_time":"4102444800","units_used":{"4":"2"},"counts_by_id":{"6":1},
  "units":[{"unit_id":4,"value_a":"5","value_b":6,"unit_level":"3"},{"unit_id":"9","unit_level":1}],
  "commander_ids":["11"],"war_commander_levels":[{"commander_level_key":11,"commander_level_value":"4"}],
  "squad_ids":[],"record_text":"t"})";

// Flattens both summaries and both entry lists into one line, so that a single comparison covers
// the whole reply. The letters and signs before the values only mark the fields, and the expected
// texts below have to follow any change made here.
std::string FriendLists(ServerRequest& m) {
  const auto& f = static_cast<FriendBattleListRequest&>(m);
  // Writes each pair as "id:value " with a space at the end, so an empty map adds nothing and its
  // label is followed directly by the next one.
  const auto map = [](const PlayerBattleData::IdMap& values) {
    std::string out;
    for (const auto& [id, v] : values) out += std::to_string(id) + ":" + std::to_string(v) + " ";
    return out;
  };
  // The percentage is a floating point value, which std::to_string prints with six decimals: 62.5
  // becomes 62.500000, and an unread summary shows 0.000000.
  std::string out = std::to_string(f.summaryA.battlesA) + "/" + std::to_string(f.summaryA.winPercentA) + "/" +
                    std::to_string(f.summaryA.pointsB) + " B" + std::to_string(f.summaryB.battlesB) + " |";
  // Each list ends with its own bar, after the one that closes the summaries. A message with no
  // entries therefore ends in "| | |".
  for (const auto* list : {&f.entriesA, &f.entriesB}) {
    for (const PlayerBattleData& e : *list) {
      // The two sub values print with nothing between them, so 8 and 9 appear as s89.
      out += " " + std::to_string(e.battleId) + " v" + std::to_string(e.clientVersion) + " k" +
             std::to_string(e.entryKind) + " " + e.userId + "," + e.name + " l" + std::to_string(e.level) + " s" +
             std::to_string(e.subValue1) + std::to_string(e.subValue2) + " x" + std::to_string(e.extraValue2) + " [" +
             e.clanBadge + "," + e.clanName + "] " + (e.won ? "won" : "lost") + " *" + std::to_string(e.stars) +
             " p" + std::to_string(e.pointsChange) + " t" + std::to_string(e.battleTime) + " used " +
             map(e.unitsUsed) + "A " + map(e.valuesA) + "B " + map(e.valuesB) + "L " + map(e.unitLevels) + "C " +
             map(e.commanderLevels) + "S" + std::to_string(e.squadIds.size()) + " #" + std::to_string(e.state) + " " +
             e.entryText + ";";
    }
    out += " |";
  }
  return out;
}

// Covers a full reply with one rich and one minimal entry, then replies broken at one level after
// another: the side, the entry list, the entry itself and the lists inside an entry.
TEST(BattleListMessagesTest, TheFriendListReadsBothSidesAndTheirEntries) {
  // Copied into a std::string because + cannot join a string literal with a plain character
  // pointer.
  const std::string entry = kFriendEntry;
  // The least entry: the two id lists only; the kind defaults to 1, the
  // stars to -1.
  const std::string bare = R"({"battle_id":7,"won":"other","commander_ids":[],"squad_ids":[]})";
  // The first side holds both entries. The second has a battle count and no entries member, which
  // must read as an empty list and not as a failure.
  const std::string full = R"({"side_a":{"battles_a":"10","win_percent_a":"62.5","points_b":3,"entries":[)" + entry +
                           "," + bare + R"(]},"side_b":{"battles_b":2}})";
  // Leaves the list and both objects open. Each payload that uses it adds its entries and closes
  // them again.
  const std::string sideA = R"("side_a":{"entries":[)";
  // Differs from the bare entry above in lacking squad_ids, which shows that this list may be
  // empty but not absent.
  const std::string noSquads = R"({"battle_id":7,"commander_ids":[]})";
  // Unit 4 is listed with level 1 and again with level 2. The level map can hold only one of them,
  // and the reply is expected to fail, not to pick one.
  const std::string twice = R"({"battle_id":7,"commander_ids":[],"squad_ids":[],"units":[{"unit_id":4,"unit_level":1},{"unit_id":4,"unit_level":2}]})";
  // The cases below pick these by index, so a new payload goes at the end or the indexes have to
  // move. The joined texts need named strings because c_str() points into them.
  const std::string payloads[] = {
      full,
      R"({"side_a":{}})",
      R"({"side_a":[],"side_b":{}})",
      R"({"side_a":{"entries":{}},"side_b":{}})",
      "{" + sideA + R"(3]},"side_b":{}})",
      "{" + sideA + noSquads + R"(]},"side_b":{}})",
      "{" + sideA + twice + R"(]},"side_b":{}})",
  };
  // In the whole reply, unit 9 has a level but no value_a or value_b, so it shows up under L and
  // not under A or B. The null clan badge reads as empty and the clan name 77 as text. The won
  // text "units" counts as won and "other" as lost. Both entries show state 6 though neither has a
  // status member.
  const ReplyCase replies[] = {
      {"whole", Make<FriendBattleListRequest>(), payloads[0].c_str(), true, FriendLists,
       "10/62.500000/3 B2 | 5000000001 v20100 k3 u7,Nick l12 s89 x0 [,77] won *-1 p-5 t4102444800 used 4:2 A 4:5 "
       "B 4:6 L 4:3 9:1 C 11:4 S0 #6 t; 7 v0 k1 , l0 s00 x0 [,] lost *-1 p0 t0 used A B L C S0 #6 ; | |"},
      {"no second side", Make<FriendBattleListRequest>(), payloads[1].c_str(), false, FriendLists, "0/0.000000/0 B0 | | |"},
      {"a side not an object", Make<FriendBattleListRequest>(), payloads[2].c_str(), false, FriendLists,
       "0/0.000000/0 B0 | | |"},
      {"entries not a list", Make<FriendBattleListRequest>(), payloads[3].c_str(), false, FriendLists,
       "0/0.000000/0 B0 | | |"},
      {"an entry not an object", Make<FriendBattleListRequest>(), payloads[4].c_str(), false, FriendLists,
       "0/0.000000/0 B0 | | |"},
      {"a missing squad list", Make<FriendBattleListRequest>(), payloads[5].c_str(), false,
       [](ServerRequest& m) { return Str(static_cast<FriendBattleListRequest&>(m).answered); }, "false"},
      {"a unit twice", Make<FriendBattleListRequest>(), payloads[6].c_str(), false,
       [](ServerRequest& m) { return Str(static_cast<FriendBattleListRequest&>(m).answered); }, "false"},
  };
  // The last two cases look only at answered, so they say nothing about what the entry lists hold
  // after such a failure.
  CheckReplies(replies);
}

// Covers three store commands whose replies differ in strictness: the purchase report accepts even
// a payload that is not an object, the timed store needs an object but no member in it, and the
// bonus claim needs its premium.
TEST(StoreReportMessagesTest, RequestsAndReplies) {
  const RequestCase requests[] = {
      {"purchase", Make<PurchaseReportRequest>([](auto& m) {
         // The transaction and product ids are set but missing from the expected parameters, so
         // they stay in the message. The empty advertising id is still written, as an empty text.
         m.userId = "u1", m.receiptPayload = "r", m.transactionId = "t", m.productId = "p", m.advertisingId = "";
       }),
       250001, R"({"receipt":"r","user_id":"u1","ad_id":""})"},
      {"timed store", Make<TimedStoreRequest>([](auto& m) { m.refreshHub = true; }), 250010, "{}"},
      {"bonus claim", Make<StoreBonusClaimRequest>(), 290008, "{}"},
  };
  // The timed store case sets refreshHub and still expects {}, so that flag is not sent either.
  for (const RequestCase& c : requests) CheckRequest(c);

  // Unset texts print as none, which keeps them apart from empty ones. The status is a plain
  // integer and shows 0 when the reply has none.
  const auto purchase = [](ServerRequest& m) {
    auto& p = static_cast<PurchaseReportRequest&>(m);
    return std::to_string(p.purchaseStatus) + "," + Str(p.purchaseTextA) + "," + Str(p.premiumText) + "," +
           Str(p.purchaseTextC) + "," + Str(p.purchaseMark);
  };
  // Prints the single values first and the pairs after the bar, so a failed read can be seen to
  // leave both parts at their defaults.
  const auto store = [](ServerRequest& m) {
    auto& s = static_cast<TimedStoreRequest&>(m);
    // In the first store case the number 12 is accepted for the text and prints as 12. The flags
    // "0" and "3" print as false and true, so a flag counts as set for a value other than 1 too.
    std::string out = std::to_string(s.listState) + "," + std::to_string(s.secondsLeft) + "," +
                      std::to_string(s.listValue3) + "," + s.listText + "," + Str(s.listFlag1) + "," +
                      Str(s.listFlag2) + "|";
    // A pair may lack its first value: {"second":"5"} prints as "0:5;".
    for (const auto& pair : s.entryPairs) out += std::to_string(pair[0]) + ":" + std::to_string(pair[1]) + ";";
    return out;
  };
  // The premium must be a text here: "70" reads as 70, while the number 70 is refused and leaves
  // 0. The daily claim above takes its premium as a number.
  const auto bonus = [](ServerRequest& m) { return std::to_string(static_cast<StoreBonusClaimRequest&>(m).walletPremium); };
  const ReplyCase cases[] = {
      {"purchase done", Make<PurchaseReportRequest>(),
       R"({"status":"1","purchase_a":"a","premium":"120","purchase_c":"c","purchase_mark":"no"})", true, purchase,
       "1,'a','120','c','no'"},
      // Only status 1 reads the four texts; the mark is read anyway.
      {"purchase status 2", Make<PurchaseReportRequest>(), R"({"status":"2","premium":"120","purchase_mark":"yes"})",
       true, purchase, "2,none,none,none,'yes'"},
      {"purchase without status", Make<PurchaseReportRequest>(), R"({"purchase_a":"a","premium":"1"})", true,
       purchase, "0,none,none,none,none"},
      {"purchase not an object", Make<PurchaseReportRequest>(), "[1]", true, purchase, "0,none,none,none,none"},
      {"purchase number status", Make<PurchaseReportRequest>(), R"({"status":1})", false, purchase,
       "0,none,none,none,none"},
      {"store", Make<TimedStoreRequest>(),
       R"({"state":1,"seconds_left":"90","value3":"4","store_text":12,"store_flag1":"0","store_flag2":"3",
           "pairs":[{"first":"1","second":2},{"second":"5"}]})",
       true, store, "1,90,4,12,false,true|1:2;0:5;"},
      {"store bare", Make<TimedStoreRequest>(), "{}", true, store, "0,0,0,,false,false|"},
      {"store null value", Make<TimedStoreRequest>(), R"({"state":null})", false, store, "0,0,0,,false,false|"},
      {"store pairs not a list", Make<TimedStoreRequest>(), R"({"pairs":{}})", false, store, "0,0,0,,false,false|"},
      {"store pair not an object", Make<TimedStoreRequest>(), R"({"pairs":[1]})", false, store,
       "0,0,0,,false,false|"},
      {"store not an object", Make<TimedStoreRequest>(), "null", false, store, "0,0,0,,false,false|"},
      {"bonus", Make<StoreBonusClaimRequest>(), R"({"premium":"70"})", true, bonus, "70"},
      {"bonus as number", Make<StoreBonusClaimRequest>(), R"({"premium":70})", false, bonus, "0"},
      {"bonus missing", Make<StoreBonusClaimRequest>(), "{}", false, bonus, "0"},
  };
  // An absent member and a null one are different to the timed store: {} succeeds with the
  // defaults, but a null state fails.
  CheckReplies(cases);
}

// The notice accepts every reply given here, while the challenge post refuses a reply without a
// usable status.
TEST(NoticeRankChallengeMessagesTest, RequestsAndReplies) {
  const RequestCase requests[] = {
      // Without a kind set the notice asks for kind 1.
      {"notice", Make<LocalizedNoticeRequest>([](auto& m) { m.languageName = "English"; }), 270004,
       R"({"language_name":"English","kind":1})"},
      {"effect buy", Make<RankTimedEffectBuyRequest>([](auto& m) { m.effectId = 8; }), 300003, R"({"effect_id":8})"},
      {"challenge", Make<ChallengePostRequest>([](auto& m) { m.postText = "come", m.postKind = 2; }), 450001,
       R"({"kind":2,"post_text":"come"})"},
  };
  // The challenge case expects the kind as a number and the text beside it, as its GetParams
  // writes them.
  for (const RequestCase& c : requests) CheckRequest(c);

  const FlatReplyCase flat[] = {
      {"effect buy", Make<RankTimedEffectBuyRequest>(),
       Fields<RankTimedEffectBuyRequest>([](auto& m) {
         // This purchase holds its wallet values as numbers, so they print without quotes. The
         // other effect purchase, command 210013, keeps them as texts.
         return std::vector<std::string>{Str(m.wallet1), Str(m.wallet2), Str(m.wallet3), Str(m.walletPremium),
                                         Str(m.effectEndTime)};
       }),
       {{"res1", true, R"("1")", "1", "1"},
        {"res2", true, R"("2")", "2"},
        {"res3", true, R"("3")", "3"},
        {"premium", true, R"("4")", "4"},
        {"end_time", true, R"("4102444800")", "4102444800", R"("x")"}}},
  };
  for (const FlatReplyCase& c : flat) {
    CheckFlatReply(c);
    CheckRefusesNonObject(c);
  }
  // A notice without a text cannot be told from one with an empty text, since both print as
  // nothing.
  const auto notice = [](ServerRequest& m) { return static_cast<LocalizedNoticeRequest&>(m).noticeText; };
  // The starting value of postStatus is 0, so a 0 in the refused cases shows that nothing was
  // stored.
  const auto challenge = [](ServerRequest& m) { return std::to_string(static_cast<ChallengePostRequest&>(m).postStatus); };
  const ReplyCase cases[] = {
      {"notice", Make<LocalizedNoticeRequest>(), R"({"notice_text":"hello"})", true, notice, "hello"},
      {"notice without text", Make<LocalizedNoticeRequest>(), "{}", true, notice, ""},
      {"notice not an object", Make<LocalizedNoticeRequest>(), "[1]", true, notice, ""},
      {"challenge", Make<ChallengePostRequest>(), R"({"status":1})", true, challenge, "1"},
      {"challenge text status", Make<ChallengePostRequest>(), R"({"status":"1"})", true, challenge, "1"},
      {"challenge null status", Make<ChallengePostRequest>(), R"({"status":null})", false, challenge, "0"},
      {"challenge without status", Make<ChallengePostRequest>(), "{}", false, challenge, "0"},
      {"challenge not an object", Make<ChallengePostRequest>(), "[]", false, challenge, "0"},
  };
  // The challenge status is taken as 1 and as "1", while null, a missing member and a list in
  // place of the object all fail.
  CheckReplies(cases);
}

// Sends a selection of the commands through the transport, so that the parameters and the reply
// are tested together with the code that carries them. A nullptr in the last place means that no
// field is looked at afterwards.
TEST_F(CatalogueTest, BattleListStoreAndNoticeCommandsTravelThroughTheTransport) {
  const RoundTrip cases[] = {
      {"daily claim", Make<DailyRewardClaimRequest>(), "{}", 0, R"({"seconds_left":"5","premium":9})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<DailyRewardClaimRequest&>(m).walletPremium, 9); }},
      {"refresh", Make<FriendBattleRefreshRequest>(), "{}", 0, "[]", true, nullptr},
      {"timed store", Make<TimedStoreRequest>(), "{}", 0, R"({"state":"1","pairs":[]})", true, nullptr},
      {"bonus refused", Make<StoreBonusClaimRequest>(), "{}", 0, "{}", false, nullptr},
      {"notice", Make<LocalizedNoticeRequest>([](auto& m) { m.noticeKind = 3; }), R"({"language_name":"","kind":3})",
       0, "null", true, nullptr},
  };
  // The daily claim reply leaves out res1 to res3 and still succeeds, and the bonus claim is
  // refused for its missing premium. The notice accepts a null reply and sends its empty language
  // name as it is.
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
