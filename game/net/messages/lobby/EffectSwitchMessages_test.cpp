// The effect end times, the client switch and the clan-war answer: what each
// posts and how each reads its reply, end to end through the network manager
// and case by case on the reader.

#include <gtest/gtest.h>

#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/lobby/ClanWarAnswerRequest.h"
#include "game/net/messages/lobby/ClientSwitchRequest.h"
#include "game/net/messages/lobby/EffectEndTimesRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {
namespace {

using EffectSwitchMessagesTest = CatalogueFlowTest;

// Runs the three commands through the fixture's SendAll, then checks what was posted by command
// number and what each message holds. The shared pointers are kept here because the results are
// read from the messages afterwards.
TEST_F(EffectSwitchMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto times = std::make_shared<EffectEndTimesRequest>(nullptr);
  auto sw = std::make_shared<ClientSwitchRequest>(nullptr);
  auto answer = std::make_shared<ClanWarAnswerRequest>(nullptr);
  answer->promptText = "war 12", answer->answerText = std::string(ProtocolKeys::kYesText);
  // Past 2038, as a number and as a text.
  const auto posted = SendAll({
      {times, R"({"effect_end1":4102444800,"effect_end2":"4102444801","effect_end3":7})"},
      {sw, R"({"status":"1"})"},
      {answer, R"({"status":"-2"})"},
  });
  // Neither of these two messages declares parameters of its own, and both post an empty object.
  EXPECT_EQ(posted.at(410014).dump(), "{}");
  EXPECT_EQ(posted.at(410017).dump(), "{}");
  EXPECT_EQ(posted.at(410019).dump(), R"({"user_id":"war 12","answer":"yes"})");
  // Stops the test if a reply was refused, since the fields below would then say little.
  ASSERT_TRUE(times->answered && sw->answered && answer->answered);
  // 4102444800 is above 2147483647, the largest int32_t, so a reader that narrowed the value would
  // fail here.
  EXPECT_EQ(times->effectEnd1, 4102444800);
  EXPECT_EQ(times->effectEnd2, 4102444801);
  EXPECT_EQ(times->effectEnd3, 7);
  EXPECT_EQ(sw->switchText, "1");
  EXPECT_EQ(answer->answerStatus, -2);
}

// The reader takes the ends in the order first, second, third and stops at the first bad one. With
// a bad third, the first keeps its 10; with a null second, the third is not reached.
TEST(EffectSwitchMessagesReplyTest, EndTimesAbsentStayNoneAndAFailureStopsTheReading) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    std::optional<int64_t> end1, end2, end3;
  };
  const Case cases[] = {
      {"an empty object", "{}", true, {}, {}, {}},
      {"only the second", R"({"effect_end2":"20"})", true, {}, 20, {}},
      {"no payload", "null", false, {}, {}, {}},
      // Read before the failure stays read.
      {"a third that is no number", R"({"effect_end1":10,"effect_end3":"soon"})", false, 10, {}, {}},
      {"a null second", R"({"effect_end1":10,"effect_end2":null})", false, 10, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new message for each case, so an end time read in one cannot show up in the next.
    EffectEndTimesRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(m.effectEnd1, c.end1);
    EXPECT_EQ(m.effectEnd2, c.end2);
    EXPECT_EQ(m.effectEnd3, c.end3);
  }
}

// The two readers differ on the same input: null is accepted by the switch and refused by the
// answer, while {} is refused by the switch and accepted by the answer.
TEST(EffectSwitchMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  const AnswerCase cases[] = {
      {"switch: no payload reads as nothing", Make<ClientSwitchRequest>(), "null", true},
      {"switch: a list reads as nothing", Make<ClientSwitchRequest>(), "[]", true},
      {"switch: no status", Make<ClientSwitchRequest>(), "{}", false},
      {"switch: a status that is a number", Make<ClientSwitchRequest>(), R"({"status":1})", false},
      {"switch: a null status", Make<ClientSwitchRequest>(), R"({"status":null})", false},
      {"answer: no payload", Make<ClanWarAnswerRequest>(), "null", false},
      {"answer: no status", Make<ClanWarAnswerRequest>(), "{}", true},
      {"answer: a status that is a number", Make<ClanWarAnswerRequest>(), R"({"status":1})", false},
  };
  CheckAnswers(cases, [] {});
}

// The payload is null, so the reader returns true before it looks for a status. An answered
// message can therefore still hold no text, and a caller has to test switchText before using it.
TEST(EffectSwitchMessagesReplyTest, ASwitchReplyWithoutStatusLeavesTheTextNone) {
  ClientSwitchRequest m(nullptr);
  Answer(m, OrderedJson::parse("null"));
  ASSERT_TRUE(m.answered);
  EXPECT_FALSE(m.switchText.has_value());
}

}  // namespace
}  // namespace game
