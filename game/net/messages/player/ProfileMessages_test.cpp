// Profile, tutorial and nickname commands: the requests they write, how
// their replies read, and a round trip through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/player/NamedValuesRequest.h"
#include "game/net/messages/player/NicknameChangeRequest.h"
#include "game/net/messages/player/NicknameSetRequest.h"
#include "game/net/messages/player/PublicProfilesRequest.h"
#include "game/net/messages/player/PushSettingsRequest.h"
#include "game/net/messages/player/StatsEmptyRequest.h"
#include "game/net/messages/player/TutorialStepRequest.h"

namespace game {
namespace {

TEST(ProfileMessagesTest, RequestsWriteTheirParameters) {
  // Lists are written as JSON arrays in the order they were given. The two nickname commands use
  // different keys, nickname for 120010 and new_nickname for 120015, and the latter's sentWallet1
  // must not show up in its parameters.
  const RequestCase cases[] = {
      {"named values", Make<NamedValuesRequest>([](auto& m) { m.valueNames = {"a", "b"}; }), 120004,
       R"({"value_names":["a","b"]})"},
      {"profiles", Make<PublicProfilesRequest>([](auto& m) { m.userIds = {"u1", "u2"}; }), 120006,
       R"({"user_ids":["u1","u2"]})"},
      {"step", Make<TutorialStepRequest>([](auto& m) { m.step = 12; }), 120007, R"({"step":12})"},
      {"stats empty", Make<StatsEmptyRequest>(), 120009, "{}"},
      {"nickname set", Make<NicknameSetRequest>([](auto& m) { m.nickname = "ann"; }), 120010, R"({"nickname":"ann"})"},
      {"push", Make<PushSettingsRequest>([](auto& m) { m.languageCode = "en", m.pushToken = "ab12"; }), 120012,
       R"({"language":"en","push_token":"ab12"})"},
      {"nickname change", Make<NicknameChangeRequest>([](auto& m) { m.nickname = "bob", m.sentWallet1 = 4; }), 120015,
       R"({"new_nickname":"bob"})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(ProfileMessagesTest, RepliesReadAsTheirCommandsSay) {
  // Only the step reply can be tested key by key. The other replies depend on the names asked for,
  // on list entries or on a status, so they are given whole payloads further down.
  const FlatReplyCase flat[] = {
      // Every entry optional: an empty object reads with all fields 0.
      {"step", Make<TutorialStepRequest>(),
       Fields<TutorialStepRequest>([](auto& m) {
         // This command parses the wallet amounts, so they print bare as 10 and not quoted as
         // '10'. Only plain decimal digits count: "4e1" is the bad value for premium although it
         // would equal 40.
         return std::vector<std::string>{Str(m.stepStatus), Str(m.serverWallet1), Str(m.serverWallet2),
                                         Str(m.serverWallet3), Str(m.serverWallet4)};
       }),
       {{"status", false, R"("1")", "1", "1"},
        {"res1", false, R"("10")", "10"},
        {"res2", false, R"("20")", "20"},
        {"res3", false, R"("30")", "30"},
        {"premium", false, R"("40")", "40", R"("4e1")"}}},
  };
  for (const FlatReplyCase& c : flat) {
    CheckFlatReply(c);
    CheckRefusesNonObject(c);
  }

  // The reply is decoded against the names the request asked for, so they have to be on the
  // message before it is answered. The list is captured by value, which keeps the builder
  // independent of a parameter that ends with this call.
  const auto names = [](std::vector<std::string> n) {
    return Make<NamedValuesRequest>([n](auto& m) { m.valueNames = n; });
  };
  const auto values = [](ServerRequest& m) {
    auto& v = static_cast<NamedValuesRequest&>(m);
    // This keeps a list that was never created apart from an empty one: asking for no names gives
    // none, while a first value that fails gives an empty text.
    if (!v.values) return std::string("none");
    std::string out;
    // Only the asked names appear, so the extra "c" in the payload is dropped. When "b" is missing
    // the reply fails, but a=1 has already been stored.
    for (const auto& [name, value] : *v.values) out += name + "=" + std::to_string(value) + ",";
    return out;
  };
  // Flattens the profiles into one line. A missing text prints as nothing and a missing number as
  // 0, but an absent profileText prints as none, so an entry with little more than its id gives
  // "u2:,none,0,0,0,,0;". List elements that are not objects, such as 5 and null, are skipped, and
  // a clan_id of "none" reads as 0. A level sent as a number fails the reply instead, leaving just
  // the profiles completed before it.
  const auto profiles = [](ServerRequest& m) {
    std::string out;
    for (const PublicProfile& p : static_cast<PublicProfilesRequest&>(m).profiles) {
      out += p.userId + ":" + p.nickname + "," + Str(p.profileText) + "," + std::to_string(p.playerLevel) + "," +
             std::to_string(p.profileValue4) + "," + std::to_string(p.clanId) + "," + p.clanName + "," +
             std::to_string(p.experience) + ";";
    }
    return out;
  };
  // The wallet is read only after a status of 1. A status of -1, or a missing one that leaves 0,
  // still counts as answered but stores no wallet amount, even when res1 is in the payload. With
  // status 1 premium is required, and its absence fails the reply after res1 was stored.
  const auto nickname = [](ServerRequest& m) {
    auto& n = static_cast<NicknameChangeRequest&>(m);
    return std::to_string(n.status) + ":" + Str(n.replyWallet1) + "," + Str(n.replyWallet3) + "," +
           Str(n.replyWallet4);
  };
  const ReplyCase cases[] = {
      {"named values", names({"a", "b"}), R"({"a":"1","b":"2","c":"3"})", true, values, "a=1,b=2,"},
      {"named value missing", names({"a", "b"}), R"({"a":"1"})", false, values, "a=1,"},
      {"named value as number", names({"a"}), R"({"a":1})", false, values, ""},
      {"no names asked", names({}), R"({"a":"1"})", false, values, "none"},
      {"profiles", Make<PublicProfilesRequest>(),
       R"([{"user_id":"u1","nickname":"ann","profile_choice":"p","level":"7","profile_value4":"2","clan_id":"33",
            "clan_name":"c","player_experience":"900"},5,null,{"user_id":"u2","clan_id":"none"}])",
       true, profiles, "u1:ann,'p',7,2,33,c,900;u2:,none,0,0,0,,0;"},
      {"profiles empty", Make<PublicProfilesRequest>(), "[]", true, profiles, ""},
      {"profile bad level", Make<PublicProfilesRequest>(), R"([{"user_id":"u1"},{"level":7}])", false, profiles,
       "u1:,none,0,0,0,,0;"},
      {"profiles not a list", Make<PublicProfilesRequest>(), "{}", false, profiles, ""},
      {"nickname changed", Make<NicknameChangeRequest>(), R"({"status":1,"res1":"1","res2":"2","premium":"4"})", true,
       nickname, "1:'1',none,'4'"},
      {"nickname refused", Make<NicknameChangeRequest>(), R"({"status":"-1"})", true, nickname, "-1:none,none,none"},
      {"nickname without status", Make<NicknameChangeRequest>(), R"({"res1":"1"})", true, nickname,
       "0:none,none,none"},
      {"nickname without premium", Make<NicknameChangeRequest>(), R"({"status":1,"res1":"1","res2":"2"})", false,
       nickname, "1:'1',none,none"},
      {"nickname not an object", Make<NicknameChangeRequest>(), "[]", false, nickname, "0:none,none,none"},
  };
  CheckReplies(cases);
}

TEST_F(CatalogueTest, ProfileCommandsTravelThroughTheTransport) {
  // All codes here are 0, so the payload alone decides. An empty object refuses the named values
  // because the asked "x" is missing, yet it satisfies the step, whose keys are all optional. The
  // push settings accept even a null payload.
  const RoundTrip cases[] = {
      {"profiles", Make<PublicProfilesRequest>([](auto& m) { m.userIds = {"u3"}; }), R"({"user_ids":["u3"]})", 0,
       R"([{"user_id":"u3","nickname":"c"}])", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<PublicProfilesRequest&>(m).profiles.size(), 1u); }},
      {"named values refused", Make<NamedValuesRequest>([](auto& m) { m.valueNames = {"x"}; }),
       R"({"value_names":["x"]})", 0, "{}", false, nullptr},
      {"step", Make<TutorialStepRequest>([](auto& m) { m.step = 3; }), R"({"step":3})", 0, "{}", true, nullptr},
      {"push", Make<PushSettingsRequest>(), R"({"language":"","push_token":""})", 0, "null", true, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
