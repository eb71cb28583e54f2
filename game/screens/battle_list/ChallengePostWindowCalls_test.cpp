// The challenge post window against the chat challenges' replies from the
// fake game server: the marks' reply opens it (450006).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/BattleCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/screens/battle_list/ChallengePostWindow.h"

namespace game {
namespace {

class ChallengePostCallTest : public BattleCallTest {};

TEST_F(ChallengePostCallTest, TheChallengeMarksOpenThePostWindowAndAnAcceptedPostStartsTheWait) {
  // The window's prefab row is there; no window of it is.
  Open<ChallengePostWindow>()->Close();
  Step(0.0f);
  ASSERT_EQ(WindowManager::Instance().Get<ChallengePostWindow>(), nullptr);
  Reply(450006, R"({"5":"1","9":"2"})");
  ServerApi::RequestChallengeMarks();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(ChatModel::Instance().challengeMarks.size(), 2u);
  ChallengePostWindow* window = WindowManager::Instance().Get<ChallengePostWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());

  for (const int32_t status : {0, 1}) {
    SCOPED_TRACE(status);
    ChatModel::Instance().challengeWaitSeconds = -1;
    Reply(450001, R"({"status":")" + std::to_string(status) + R"("})");
    ServerApi::PostChallenge("Come at me", 3);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(ChatModel::Instance().challengeWaitSeconds, status == 1 ? 0 : -1);
  }
}

}  // namespace
}  // namespace game
