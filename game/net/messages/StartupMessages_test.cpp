// Golden tests of the player data's start-up commands that carry parameters
// or more than one value: player info, timed states, tutorial step and the
// store bonus state.

#include <gtest/gtest.h>

#include "game/net/messages/player/LoginSettingsRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/rewards/StoreBonusStateRequest.h"
#include "game/net/messages/battles/TimedEffectStateRequest.h"
#include "game/net/messages/player/TutorialProgressRequest.h"

namespace game {
namespace {

// Compares the command numbers and the written parameters with fixed JSON texts, so renaming a key
// or changing a value's kind fails here.
TEST(StartupMessagesTest, RequestsWriteTheirParameters) {
  // The last two messages are made with nothing set: the tutorial step then writes an empty
  // object, while the store bonus still writes its request_kind of 1.
  const RequestCase cases[] = {
      {"timed states", Make<TimedEffectStateRequest>([](auto& m) {
         m.userId = "u1";
         m.clientText = "progress";
       }),
       210005, R"({"uid":"u1","client_text":"progress"})"},
      {"tutorial step", Make<TutorialProgressRequest>(), 120008, "{}"},
      {"store bonus", Make<StoreBonusStateRequest>(), 290007, R"({"request_kind":1})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);

  // The player info names the player, then the local time among the texts.
  LoginSettingsRequest info(nullptr);
  info.nickname = "Ann";
  info.avatarId = "7";
  info.pushToken = "ab01";
  // The two fixed texts travel under separate keys, client_text1 and client_text2, with the
  // language and the ad id between them.
  info.fixedText1 = info.fixedText2 = "ios";
  info.languageCode = "fr";
  info.advertisingId = "ad";
  OrderedJson params = WrittenRequest(info).at("params");
  EXPECT_EQ(info.command, 120001);
  // The local time follows the clock, so only its kind is checked; it is then removed to leave
  // parameters that can be compared with a fixed text.
  ASSERT_TRUE(params.at("local_time").is_number_integer());
  params.erase("local_time");
  // Comparing the dumped text checks the order of the parameters as well as their values.
  EXPECT_EQ(params.dump(),
            R"({"nickname":"Ann","avatar":"7","push_token":"ab01","client_text1":"ios","language":"fr","ad_id":"ad","client_text2":"ios"})");
}

// Runs replies made of plain keys through the shared checks; a message with nested values needs a
// test of its own, as the player info has below.
TEST(StartupMessagesTest, RepliesReadTheirNumbers) {
  // A row gives a key, its value on the wire and the text the field must print afterwards: "5" in
  // quotes comes back as 5. The last column, where filled, holds something other than a whole
  // number in quotes, such as a bare 5, "x", "1.5", an empty text or null.
  const FlatReplyCase cases[] = {
      {"timed states",
       Make<TimedEffectStateRequest>(),
       Fields<TimedEffectStateRequest>([](auto& m) { return std::vector<std::string>{Str(m.effectValue), Str(m.effectEndTime)}; }),
       {{"effect_value", false, R"("5")", "5", "5"}, {"end_time", false, R"("1800000000")", "1800000000", R"("x")"}}},
      {"tutorial step",
       Make<TutorialProgressRequest>(),
       Fields<TutorialProgressRequest>([](auto& m) { return std::vector<std::string>{Str(m.step)}; }),
       {{"step", false, R"("12")", "12", R"("1.5")"}}},
      {"store bonus",
       Make<StoreBonusStateRequest>(),
       Fields<StoreBonusStateRequest>([](auto& m) {
         // The fields stand in the order of the rows below; keep both in step. The end time
         // 4102444800 is above 2147483647, so a signed 32-bit field could not hold it.
         return std::vector<std::string>{Str(m.bonusState), Str(m.bonusEndTime), Str(m.bonusValue), Str(m.packageId)};
       }),
       {{"status", true, R"("1")", "1", "1"},
        {"end_time", true, R"("4102444800")", "4102444800", R"("")"},
        {"value", true, R"("2")", "2"},
        {"package_id", true, R"("4")", "4", "null"}}},
  };
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    // All three messages must also turn down a reply that is not an object.
    CheckRefusesNonObject(c);
  }
}

// Feeds whole replies to the player info message: two that must be read, with their fields
// checked, and six that must be refused.
TEST(StartupMessagesTest, ThePlayerInfoReplyReadsItsRecordAndItsSettings) {
  struct Case {
    const char* name;
    const char* reply;
    bool read;
    // Null in the rows that are refused, as their fields are not looked at.
    std::function<void(const LoginSettingsRequest&)> check;
  };
  // A refused row departs from a good reply in one point only, so the refusal can have no other
  // cause. Keep it so when adding rows.
  const Case cases[] = {
      {"only the three required values: the defaults", R"({"player_experience":"5","score":"6","workers":"2"})", true,
       [](const LoginSettingsRequest& m) {
         // The keys and fields have different names: score lands in playerValue2 and workers in
         // playerValue4.
         EXPECT_EQ(m.experience, 5);
         EXPECT_EQ(m.playerValue2, 6);
         EXPECT_EQ(m.playerValue4, 2);
         // Values the reply leaves out take the class's own defaults, while the optional ones stay
         // empty, so the game can tell that they were not sent.
         EXPECT_EQ(m.playerValue3, LoginSettingsRequest::kDefaultD);
         EXPECT_EQ(m.playerValue7, LoginSettingsRequest::kDefaultB);
         EXPECT_TRUE(m.markedIds.empty());
         EXPECT_EQ(m.profileChoice, 1);
         EXPECT_FALSE(m.avatar.has_value());
         EXPECT_FALSE(m.featureSwitches.has_value());
         EXPECT_FALSE(m.tutorialOption1.has_value());
       }},
      {"the block, the ids, the switches and the settings",
       R"({"player_experience":"5","score":"6","workers":"2","values":{"status":"1","finish_limit":"300"},
           "marked_ids":["3","9"],"profile_choice":"4","player_avatar":"2",
           "switches":{"switch1":"1","switch2":"2","switch3":"0","switch4":"1","switch5":"1","switch6":"1"},
           "tutorial_option1":"0","clan_timer":"60"})",
       true,
       [](const LoginSettingsRequest& m) {
         // The block has seven places, and a key missing from it leaves 0: status fills the first
         // place and finish_limit the fourth.
         EXPECT_EQ(m.blockValues, (std::array<int32_t, 7>{1, 0, 0, 300, 0, 0, 0}));
         EXPECT_EQ(m.markedIds, (std::vector<int32_t>{3, 9}));
         EXPECT_EQ(m.profileChoice, 4);
         EXPECT_EQ(m.avatar, 2);
         // A switch is on for "1" alone: switch2 sends "2" and switch3 sends "0", and both are
         // off.
         EXPECT_EQ(m.featureSwitches, (std::array<bool, 6>{true, false, false, true, true, true}));
         // A sent "0" gives an optional holding 0, not an empty one as in the first row.
         EXPECT_EQ(m.tutorialOption1, 0);
         EXPECT_EQ(m.clanTimer, 60);
       }},
      {"a required value missing", R"({"player_experience":"5","workers":"2"})", false, nullptr},
      {"a value that is no number", R"({"player_experience":"5","score":"6","workers":"2","info7":"1e3"})", false,
       nullptr},
      {"an avatar that is no number", R"({"player_experience":"5","score":"6","workers":"2","player_avatar":2})",
       false, nullptr},
      {"a switch missing", R"({"player_experience":"5","score":"6","workers":"2","switches":{"switch1":"1"}})", false,
       nullptr},
      {"an id list of another kind", R"({"player_experience":"5","score":"6","workers":"2","marked_ids":"3"})", false,
       nullptr},
      {"a value block of another kind", R"({"player_experience":"5","score":"6","workers":"2","values":[]})", false,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new message for each row keeps values of one reply out of the next.
    LoginSettingsRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.reply));
    // The two flags must be opposite: a reply is either answered or malformed.
    EXPECT_EQ(m.answered, c.read);
    EXPECT_EQ(m.malformed, !c.read);
    if (c.check) c.check(m);
  }
}

}  // namespace
}  // namespace game
