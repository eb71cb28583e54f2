// The profile value, friendly-battle status, package, store and notice
// commands: the requests they write, how their replies read, and a round trip
// through the transport.

#include <gtest/gtest.h>

#include <limits>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/store/EventNoticeRequest.h"
#include "game/net/messages/battles/FriendBattleStatusRequest.h"
#include "game/net/messages/store/NoticeLatestIdRequest.h"
#include "game/net/messages/store/NoticeRequest.h"
#include "game/net/messages/store/PackageClaimRequest.h"
#include "game/net/messages/store/PackageStateListRequest.h"
#include "game/net/messages/battles/ProfileValueRequest.h"
#include "game/net/messages/store/StoreStatusRequest.h"
#include "game/net/messages/store/StoreTimersRequest.h"
#include "game/net/messages/store/TimedListRequest.h"

namespace game {
namespace {

// Each row gives a filled message, its command number and the exact JSON text its parameters must
// make. Some rows also set a field that must stay out of that text: sentWallet1 is 3 in the
// package claim and openStore is true in the store status, yet neither appears. The package states
// row asks for "b" before "a", so sorting the ids would break it.
TEST(NoticeStoreMessagesTest, RequestsWriteTheirParameters) {
  const RequestCase cases[] = {
      {"profile value", Make<ProfileValueRequest>([](auto& m) { m.profileText = "p-3"; }), 210006,
       R"({"user_id":"p-3"})"},
      {"friend battle status", Make<FriendBattleStatusRequest>(), 210014, "{}"},
      {"package states", Make<PackageStateListRequest>([](auto& m) { m.packageIds = {"b", "a"}; }), 250004,
       R"({"package":["b","a"]})"},
      {"package claim", Make<PackageClaimRequest>([](auto& m) { m.packageId = "a", m.sentWallet1 = 3; }), 250005,
       R"({"package":"a"})"},
      {"store timers", Make<StoreTimersRequest>(), 250008, "{}"},
      {"timed list", Make<TimedListRequest>(), 250009, "{}"},
      {"store status", Make<StoreStatusRequest>([](auto& m) { m.openStore = true; }), 250011, "{}"},
      {"event notice", Make<EventNoticeRequest>(), 270001, "{}"},
      {"latest notice", Make<NoticeLatestIdRequest>(), 270002, "{}"},
      {"notice", Make<NoticeRequest>(), 270003, "{}"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

// Each key row holds a good JSON value, the text the field prints as after reading it, and a value
// of a type the key does not take. The store status is a plain number 1, while the profile value
// must come as the text "12" and a bare 12 is the wrong type. Text fields print in single quotes,
// numbers without them.
TEST(NoticeStoreMessagesTest, RepliesReadTheirKeysInOrder) {
  const FlatReplyCase objectOnly[] = {
      {"store status", Make<StoreStatusRequest>(),
       Fields<StoreStatusRequest>([](auto& m) { return std::vector<std::string>{Str(m.status)}; }),
       {{"status", false, "1", "1", "null"}}},
      {"profile value", Make<ProfileValueRequest>(),
       Fields<ProfileValueRequest>([](auto& m) { return std::vector<std::string>{Str(m.value)}; }),
       {{"profile_value", false, R"("12")", "12", "12"}}},
  };
  // These two commands need an object, so besides the key checks they must refuse a payload of
  // another kind.
  for (const FlatReplyCase& c : objectOnly) {
    CheckFlatReply(c);
    CheckRefusesNonObject(c);
  }
  // These read nothing, and succeed, without a payload object.
  const FlatReplyCase lenient[] = {
      {"notice", Make<NoticeRequest>(),
       Fields<NoticeRequest>([](auto& m) {
         // The fields are listed in the same order as the key rows below; keep the two in step
         // when a field is added.
         return std::vector<std::string>{Str(m.noticeId), Str(m.title), Str(m.text), Str(m.pictureUrl), Str(m.link)};
       }),
       {{"notice_id", false, R"("4")", "4", "4"},
        {"title", false, R"("T")", "'T'", "1"},
        {"notice_text", false, R"("body")", "'body'", "[]"},
        {"picture", false, R"("https://cdn.example/p.png")", "'https://cdn.example/p.png'", "{}"},
        {"link", false, R"("https://example/n")", "'https://example/n'", "true"}}},
      {"latest notice", Make<NoticeLatestIdRequest>(),
       Fields<NoticeLatestIdRequest>([](auto& m) { return std::vector<std::string>{Str(m.latestId)}; }),
       {{"latest_id", false, R"("9")", "9", "9"}}},
  };
  // Both null and an empty list are valid JSON but not objects. ReadReply returns true for them
  // before it looks at a key, so the message must count as answered. A fresh message is made for
  // each payload, so that no state carries over from one to the next.
  for (const FlatReplyCase& c : lenient) {
    CheckFlatReply(c);
    for (const char* p : {"null", "[]"}) {
      auto m = c.make();
      Answer(*m, OrderedJson::parse(p));
      EXPECT_TRUE(m->answered) << c.name << " " << p;
    }
  }
}

// Covers replies that the flat key table cannot express: lists, nested objects, partial reads and
// values that are texts but not numbers. Each row names the payload, whether the message must end
// as answered, and a reader that flattens the fields into one string to compare.
TEST(NoticeStoreMessagesTest, OtherRepliesReadAsTheirCommandsSay) {
  struct Case {
    const char* name;
    MessageFactory make;
    const char* payload;
    bool answered;
    std::function<std::string(ServerRequest&)> read;
    const char* expected;
  };
  // The readers cast without a check, so a row must pair each one with the message type its
  // factory makes.
  const auto profile = [](ServerRequest& m) { return std::to_string(static_cast<ProfileValueRequest&>(m).value); };
  // Every counter is followed by a comma and the marks come last, so eight zero counters with no
  // marks print as "0,0,0,0,0,0,0,0,".
  const auto status = [](ServerRequest& m) {
    auto& s = static_cast<FriendBattleStatusRequest&>(m);
    std::string out;
    for (int32_t c : s.counters) out += std::to_string(c) + ",";
    return out + s.marks;
  };
  // Prints the map in its own order, so the expected text also fixes the order of the ids.
  const auto states = [](ServerRequest& m) {
    std::string out;
    for (const auto& [id, state] : static_cast<PackageStateListRequest&>(m).states) out += id + "=" + state + ";";
    return out;
  };
  // Prints three of the ten percentages, the ones at 0, 3 and 9, which the keys percent1, percent4
  // and percent10 fill. The casts are needed because %lld takes a long long, and int64_t is a
  // different type on some platforms.
  const auto timers = [](ServerRequest& m) {
    auto& t = static_cast<StoreTimersRequest&>(m);
    char text[64];
    std::snprintf(text, sizeof text, "%lld-%lld:%g,%g,%g", static_cast<long long>(t.startTime),
                  static_cast<long long>(t.endTime), t.percents[0], t.percents[3], t.percents[9]);
    return std::string(text);
  };
  // firstNumber is printed before secondNumber although the payloads give number_b first: number_b
  // "2" and number_a "3" come out as "3,2".
  const auto timed = [](ServerRequest& m) {
    std::string out;
    for (const TimedListEntry& e : static_cast<TimedListRequest&>(m).entries) {
      out += std::to_string(e.id) + ":" + std::to_string(e.firstNumber) + "," + std::to_string(e.secondNumber) + "," +
             std::to_string(e.mark) + "," + std::to_string(e.extra1) + "," + std::to_string(e.extra2) + ";";
    }
    return out;
  };
  // Empty texts still leave their commas, so a notice that has just its id prints as
  // "3,0,0,off,,,,".
  const auto notice = [](ServerRequest& m) {
    auto& n = static_cast<EventNoticeRequest&>(m);
    return std::to_string(n.noticeId) + "," + std::to_string(n.startTime) + "," + std::to_string(n.endTime) + "," +
           (n.enabled ? "on" : "off") + "," + n.link + "," + n.title + "," + n.text + "," + n.pictureUrl;
  };
  // Rows that expect false still state the fields, because a failed read keeps what came before
  // the failure: "store percent number" has start 1 although percent1 is refused, and "timed list
  // missing number" keeps its first entry. In "timed list", mark1 "0" with mark2 "1" gives mark 2,
  // while the second element has mark1 alone and stays at 0. In "store timers", "0.25" becomes 25
  // and "1.5" becomes 150.
  const Case cases[] = {
      {"profile empty text", Make<ProfileValueRequest>(), R"({"profile_value":""})", false, profile, "0"},
      {"profile not decimal", Make<ProfileValueRequest>(), R"({"profile_value":"x"})", false, profile, "0"},
      {"battle status", Make<FriendBattleStatusRequest>(),
       R"({"counter1":"1","counter3":"3","counter5":"5","entries":"0101","detail":{"counter6":"6","counter8":"8"}})",
       true, status, "1,0,3,0,5,6,0,8,0101"},
      {"battle status number", Make<FriendBattleStatusRequest>(), R"({"counter1":"1","counter2":2})", false, status,
       "1,0,0,0,0,0,0,0,"},
      {"battle status detail not an object", Make<FriendBattleStatusRequest>(), R"({"entries":"1","detail":"x"})",
       false, status, "0,0,0,0,0,0,0,0,1"},
      {"battle status nothing", Make<FriendBattleStatusRequest>(), "[]", true, status, "0,0,0,0,0,0,0,0,"},
      // The first state of an id stays; elements without both keys are skipped.
      {"package states", Make<PackageStateListRequest>(),
       R"([{"package":"a","state":"1"},{"package":"a","state":"2"},{"package":"b"},7,{"package":"c","state":"0"}])",
       true, states, "a=1;c=0;"},
      {"package state number", Make<PackageStateListRequest>(), R"([{"package":"a","state":1}])", false, states, ""},
      {"package states not a list", Make<PackageStateListRequest>(), "{}", true, states, ""},
      // Times past 2038 keep their value.
      {"store timers", Make<StoreTimersRequest>(),
       R"({"start":"4102444800","end_time":"4102531200","percent1":"0.25","percent4":"1.5","percent10":"0"})", true,
       timers, "4102444800-4102531200:25,150,0"},
      {"store percent bad", Make<StoreTimersRequest>(), R"({"percent1":"a"})", false, timers, "0-0:0,0,0"},
      {"store percent number", Make<StoreTimersRequest>(), R"({"start":"1","percent1":0.5})", false, timers,
       "1-0:0,0,0"},
      {"timed list", Make<TimedListRequest>(),
       R"([{"id":"1","number_b":"2","number_a":"3","mark1":"0","mark2":"1","extra1":"4"},
           {"id":"5","number_b":"6","number_a":"7","mark1":"1"}])",
       true, timed, "1:3,2,2,4,0;5:7,6,0,0,0;"},
      {"timed list missing number", Make<TimedListRequest>(), R"([{"id":"1","number_b":"2","number_a":"3"},{"id":"2"}])",
       false, timed, "1:3,2,0,0,0;"},
      {"timed list element", Make<TimedListRequest>(), R"([3])", false, timed, ""},
      {"timed list not a list", Make<TimedListRequest>(), "{}", false, timed, ""},
      {"notice", Make<EventNoticeRequest>(),
       R"({"notice_id":"3","start":"4102444800","end_time":"4102531200","active":"1","link":"l","title":"t",
           "notice_text":"x","picture":"https://cdn.example/a.png"})",
       true, notice, "3,4102444800,4102531200,on,l,t,x,https://cdn.example/a.png"},
      // A missing start ends the reading with what came before.
      {"notice without start", Make<EventNoticeRequest>(), R"({"notice_id":"3","end_time":"9","active":"1"})", true,
       notice, "3,0,0,off,,,,"},
      {"notice without picture", Make<EventNoticeRequest>(),
       R"({"notice_id":"3","start":"1","end_time":"2","active":"0","title":"t"})", true, notice, "3,1,2,off,,t,,"},
      {"notice number id", Make<EventNoticeRequest>(), R"({"notice_id":3})", false, notice, "0,0,0,off,,,,"},
      {"notice nothing", Make<EventNoticeRequest>(), "[]", true, notice, "0,0,0,off,,,,"},
  };
  // The fields are compared whether or not the read succeeded. EXPECT rather than ASSERT lets the
  // later rows run after a mismatch, and the row's name tells which one failed.
  for (const Case& c : cases) {
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered) << c.name;
    EXPECT_EQ(c.read(*m), c.expected) << c.name;
  }
}

// Sends messages through the fixture's transport instead of handing them a payload directly. The
// claim row checks that counter_points lands in replyExtra1 of the wallet reply. The last row
// answers the timed list with an object where a list is required, so it expects a refusal and has
// no fields to check.
TEST_F(CatalogueTest, NoticeAndStoreCommandsTravelThroughTheTransport) {
  const RoundTrip cases[] = {
      {"package claim", Make<PackageClaimRequest>([](auto& m) { m.packageId = "p1"; }), R"({"package":"p1"})", 0,
       R"({"res1":"1","res2":"2","premium":"3","counter_points":"4"})", true,
       [](ServerRequest& m) { EXPECT_EQ(Str(static_cast<PackageClaimRequest&>(m).replyExtra1), "'4'"); }},
      {"package states", Make<PackageStateListRequest>([](auto& m) { m.packageIds = {"p1"}; }),
       R"({"package":["p1"]})", 0, R"([{"package":"p1","state":"2"}])", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<PackageStateListRequest&>(m).states.size(), 1u); }},
      {"notice", Make<NoticeRequest>(), "{}", 0, R"({"notice_id":"8","title":"Hello"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<NoticeRequest&>(m).title, "Hello"); }},
      {"timed list refused", Make<TimedListRequest>(), "{}", 0, "{}", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

// Every store reader takes the sale percents from here: nine of the ten, a
// value past a float's range at a float's largest (never an infinity).
TEST(NoticeStoreMessagesTest, TheSalePercentsAreTheFirstNineAsFloats) {
  // No reply is read here, so the message needs no callback and the percentages are set by hand,
  // already as hundredths.
  StoreTimersRequest timers(nullptr);
  // The value 1e300 is far above a float's largest, about 3.4e38. The last value, 80, has no place
  // in the nine results.
  timers.percents = {25.0, 0.0, -5.0, 0.0, 0.0, 0.0, 0.0, 1e300, 12.5, 80.0};
  const std::array<float, 9> percents = timers.SalePercents();
  // Exact comparison is sound here, since 25, -5 and 12.5 are all exactly representable as floats.
  EXPECT_EQ(percents[0], 25.0f);
  EXPECT_EQ(percents[2], -5.0f);
  // The clamp works on doubles before the cast; a float conversion of 1e300 without it would be
  // out of range.
  EXPECT_EQ(percents[7], std::numeric_limits<float>::max());
  EXPECT_EQ(percents[8], 12.5f);
}

}  // namespace
}  // namespace game
