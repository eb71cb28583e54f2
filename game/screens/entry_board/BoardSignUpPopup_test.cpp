// The board sign-up popup through the kit's click against the fake game
// server: for the player each mode lets only its own button send (and sets
// or clears the signed-up flag), a member's user id goes out with either
// button, and a user id that is not a number sends nothing.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>

#include "game/models/PlayerStateModel.h"
#include "game/platform/AccountSession.h"
#include "game/screens/entry_board/BoardSignUpPopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class BoardSignUpPopupTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    BoardSignUpPopup::RegisterWindow();
    ScriptReply(430011, JsonObject{{"status", "1"}});
  }
  static void Tap(const engine::Ref<Button2D>& button) {
    ASSERT_TRUE(button);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
};

TEST_F(BoardSignUpPopupTest, EachModeSendsItsOwnButtonsChoiceForThePlayerOrForAMember) {
  const std::string own = AccountSession::Instance().GetUserId();
  struct Case {
    const char* name;
    bool withdrawMode;
    bool signUpTapped;
    std::string userId;
    std::string params;  // empty: nothing sent
    bool flagAfter;      // the player's signed-up flag, which starts set for a sign-up and clear for a withdraw
  };
  const Case cases[] = {
      {"sign-up mode, sign up", false, true, "", R"({"uid":")" + own + R"(","registration":1})", true},
      {"sign-up mode, withdraw", false, false, "", "", true},
      {"withdraw mode, withdraw", true, false, "", R"({"uid":")" + own + R"(","registration":2})", false},
      {"withdraw mode, sign up", true, true, "", "", false},
      {"member, sign up", true, true, "4711", R"({"uid":"4711","registration":1})", false},
      {"member, withdraw", false, false, "4711", R"({"uid":"4711","registration":2})", true},
      {"member id not a number", false, true, "47x1", "", false},
      {"member id out of range", false, true, "99999999999999999999999", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Signing up starts from a clear flag, withdrawing from a set one, so a
    // press that acts shows on the flag.
    PlayerStateModel::Instance().switches[1] = !c.signUpTapped;
    const size_t before = server_->CommandsOf(430011).size();
    auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Open();
    if (c.withdrawMode) {
      popup->SetWithdrawMode();
    } else {
      popup->SetSignUpMode();
    }
    popup->userId = c.userId;
    Tap(c.signUpTapped ? popup->firstButton : popup->secondButton);
    Frame(0.25f);
    EXPECT_FALSE(WindowManager::Instance().Get<BoardSignUpPopup>()) << "either button closes it";
    Exchange();
    const auto sent = server_->CommandsOf(430011);
    if (c.params.empty()) {
      EXPECT_EQ(sent.size(), before);
    } else {
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(Params(430011), c.params);
    }
    if (c.userId.empty()) {
      EXPECT_EQ(PlayerStateModel::Instance().switches[1], c.flagAfter);
    }
  }
}

}  // namespace
}  // namespace game
