// The challenge post: the mode chosen when the active one cools down and
// the modes that cannot be chosen, a cooldown that has run out, the
// message cut to 50 characters, and the post refused by a chat ban, kept
// for a blank message and sent with its mode otherwise.

#include "game/screens/battle_list/ChallengePostWindow.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>

#include "engine/runtime/Time.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/core/StringTableFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/ModeSlotModel.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/models/ChatModel.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class ChallengePostTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    std::vector<std::string> texts(ChallengePostWindow::kChatBanText + 1);
    texts[ChallengePostWindow::kDefaultMessageText] = "fight me";
    texts[ChallengePostWindow::kChatBanText] = "banned";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    ChatModel::Instance().Reset();
    ChallengePostWindow::RegisterWindow();
    ScriptReply(450001, JsonCodec::Deserialize(R"({"status":"1"})"));
  }
  void TearDown() override {
    ChatModel::Instance().Reset();
    AccountSession::Instance().SetChatBanForTesting(0);
    ApiTest::TearDown();
  }
  static void Cooldown(int32_t mode, int32_t seconds, float agoSeconds) {
    ChatModel& chat = ChatModel::Instance();
    chat.challengeMarks.insert_or_assign(mode, seconds);
    chat.challengeMarkTimes.insert_or_assign(mode, engine::Time::realtimeSinceStartup() - agoSeconds);
  }
  ChallengePostWindow* OpenWindow() {
    ChallengePostWindow* window = WindowManager::Instance().GetOrCreate<ChallengePostWindow>();
    if (window != nullptr) window->Open();
    return window;
  }
  static Toggle2D* Mark(ChallengePostWindow& window, size_t i) {
    engine::Transform* child = window.modeElements[i]->transform()->Find(std::string(ChallengePostWindow::kSelectMarkChild));
    return child != nullptr ? child->GetComponent<Toggle2D>() : nullptr;
  }
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
};

TEST_F(ChallengePostTest, ACoolingActiveModeGivesWayToTheFirstFreeOneAndClosedModesHideTheirMarks) {
  ClientSettings::Instance().SetActiveLayout(3);
  Cooldown(3, 600, 0.0f);
  Cooldown(1, 600, 0.0f);
  ModeSlotModel::Instance().locked[3] = true;  // mode 4
  ChallengePostWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->selectedMode, 2) << "mode 1 cools down too";
  EXPECT_TRUE(Mark(*window, 1)->IsOn());
  EXPECT_FALSE(Mark(*window, 0)->IsOn());
  EXPECT_FALSE(Mark(*window, 3)->IsVisible()) << "a locked mode";
  Frame(0.25f);
  EXPECT_FALSE(Mark(*window, 2)->IsVisible()) << "a countdown in place of the mark";

  // 30 s recorded 29.5 s ago: the half second left truncates to nothing.
  Cooldown(5, 30, 29.5f);
  Frame(0.0f);
  EXPECT_TRUE(Mark(*window, 4)->IsVisible());

  // The longest cooldown the server can give, recorded this moment, counts
  // down from the most a countdown holds.
  Cooldown(6, INT32_MAX, 0.0f);
  Frame(0.0f);
  EXPECT_FALSE(Mark(*window, 5)->IsVisible());
}

TEST_F(ChallengePostTest, TheMessageIsCutAndPostedOnlyWhenItHoldsTextAndNoBanRuns) {
  ClientSettings::Instance().SetActiveLayout(2);
  ChallengePostWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->messageField->GetText(), "fight me");
  window->messageField->SetText(std::string(60, 'a'));
  Frame(0.0f);
  EXPECT_EQ(window->messageField->GetText(), std::string(50, 'a'));

  window->messageField->SetText("   ");
  window->Post();
  EXPECT_TRUE(window->IsOpen()) << "a blank message stays";

  AccountSession::Instance().SetChatBanForTesting(5);
  window->messageField->SetText("Come at me");
  window->Post();
  EXPECT_EQ(TakeNotice(), "banned");
  EXPECT_TRUE(window->IsOpen());

  AccountSession::Instance().SetChatBanForTesting(0);
  window->Post();
  Exchange();
  ASSERT_EQ(Sent(450001), 1u);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(window->messageField->GetText(), "");
}

}  // namespace
}  // namespace game
