// The match result and the mode frame against an accepted challenge's reply
// from the fake game server (450002): an accepted one closes the frame and
// takes the result's pending action.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/BattleCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "engine/object/Ref.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include <array>

namespace game {
namespace {

struct ChallengeCase {
  const char* name;
  int32_t result;
  const char* notice;
};
// Each case a test of its own, each in its own session.
class MatchResultChallengeTest : public BattleCallTest, public ::testing::WithParamInterface<ChallengeCase> {};

TEST_P(MatchResultChallengeTest, AnAcceptedChallengeStartsTheAttackOnTheChallengerAndARefusalShowsWhy) {
  // The main scene's body rests (as while the app resumes) so that its
  // frames do not step the search a reply started: the test reads the state
  // each reply left.
  MainSceneController::resumeMode = true;
  const ChallengeCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // The reply closes the frame, which is gone a frame later.
  engine::Ref<ModeFrameWindow> frame(Open<ModeFrameWindow>());
  MatchResultWindow* result = Open<MatchResultWindow>();
  ASSERT_TRUE(frame && result);
  result->pendingAction = true;
  // The overview's opening asks for the war's status and data.
  Reply(320001, R"({"war_value5":"600"})");
  Reply(320006, R"({"result":"1"})");
  Reply(450002, R"({"status":")" + std::to_string(c.result) + R"("})");
  // The search state asks for the battle counters first.
  Reply(120004, R"({"battles_fought":"1","battles_won":"1"})");
  ServerApi::AcceptChallenge(7, 1, 2, 3);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(TakeNotice(), c.notice);
  // What the flow takes of the challenge: BattleCallTest.
  const bool accepted = c.result == 1;
  EXPECT_EQ(frame && frame->IsOpen(), !accepted);
  EXPECT_EQ(result->pendingAction, !accepted);
  if (frame) frame->Close();
  result->Close();
  Step(0.0f);
  MainSceneController::resumeMode = false;
}

INSTANTIATE_TEST_SUITE_P(Replies, MatchResultChallengeTest,
                         ::testing::Values(ChallengeCase{"accepted", 1, ""}, ChallengeCase{"refused", -99, "#3291"},
                                           ChallengeCase{"unavailable", -1, "#3290"}));

}  // namespace
}  // namespace game
