#include "game/screens/chat/ChatWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/net/messages/RevengeBattleRequest.h"
#include "game/ui/kit/EventDispatcher.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

using testing::ApiTest;

class ChatWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    extraTexts_ = {ChatWindow::kBadLinkTextId, ChatWindow::kOwnChallengeTextId};
    ApiTest::SetUp();
  }
  static std::shared_ptr<RevengeBattleRequest> Accepted() {
    std::shared_ptr<RevengeBattleRequest> found;
    for (const auto& request : net().commands()) {
      if (auto accept = std::dynamic_pointer_cast<RevengeBattleRequest>(request)) found = accept;
    }
    return found;
  }
};

// A link comes from another player's message: only four plain decimal
// numbers within int32, the challenger above 0, reach the server.
TEST_F(ChatWindowTest, OnlyAStrictLinkAcceptsTheChallenge) {
  struct Case {
    const char* name;
    const char* link;
    const char* notice;  // empty: accepted
  };
  const Case cases[] = {
      {"a link", "7_1_2_3", ""},
      {"the largest values", "2147483647_0_2147483647_9", ""},
      {"leading zeros", "007_01_2_3", ""},
      {"a sign", "+7_1_2_3", "#3290"},
      {"a minus", "7_-1_2_3", "#3290"},
      {"five fields", "7_1_2_3_4", "#3290"},
      {"three fields", "7_1_2", "#3290"},
      {"an overflow", "7_1_2147483648_3", "#3290"},
      {"a long overflow", "7_1_2_99999999999999999999", "#3290"},
      {"an empty run", "7__2_3", "#3290"},
      {"a double underscore at the end", "7_1_2__3", "#3290"},
      {"a trailing underscore", "7_1_2_3_", "#3290"},
      {"a leading underscore", "_7_1_2_3", "#3290"},
      {"a zero challenger", "0_1_2_3", "#3290"},
      {"a space", "7_1_2_ 3", "#3290"},
      {"a letter", "7_1_2_3a", "#3290"},
      {"empty", "", "#3290"},
      {"the own challenge", "42_1_2_3", "#3292"},
      {"the own challenge with a zero before", "042_1_2_3", "#3292"},
  };
  AccountSession::Instance().SetUserId("42");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net().Clear();
    ChatWindow::AcceptChallengeLink(c.link);
    const std::shared_ptr<RevengeBattleRequest> accepted = Accepted();
    net().Clear();  // the accept is not sent on: its reply would put up a notice of its own
    EXPECT_EQ(TakeNotice(), c.notice);
    if (*c.notice == '\0') {
      ASSERT_NE(accepted, nullptr);
      const auto link = ChatWindow::ParseChallengeLink(c.link);
      ASSERT_TRUE(link);
      EXPECT_EQ(accepted->opponentId, link->challengerId);
      EXPECT_EQ(accepted->second, link->stage);
      EXPECT_EQ(accepted->third, link->messageId);
      EXPECT_EQ(accepted->fourth, link->challengeId);
    } else {
      EXPECT_EQ(accepted, nullptr) << "nothing is sent";
    }
  }
  const auto link = ChatWindow::ParseChallengeLink("7_1_2_3");
  ASSERT_TRUE(link);
  EXPECT_EQ((std::array<int32_t, 4>{link->challengerId, link->stage, link->messageId, link->challengeId}),
            (std::array<int32_t, 4>{7, 1, 2, 3}));
}

// The accept button hands its carried link to the window.
TEST_F(ChatWindowTest, TheAcceptButtonSendsTheLinkItCarries) {
  engine::GameObject* object = engine::GameObject::Create("Chat");
  ChatWindow* window = object->AddComponent<ChatWindow>();
  auto* button = engine::GameObject::Create("Accept")->AddComponent<EventDispatcher>();
  button->SetData(ChatWindow::kChallengeLinkKey, std::string("7_1_2_3"));
  window->AcceptChallenge(ElementEvent(UiEventKind::Click, button));
  const std::shared_ptr<RevengeBattleRequest> accepted = Accepted();
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->opponentId, 7);
  EXPECT_EQ(accepted->fourth, 3);
  net().Clear();

  // A button without a link refuses.
  button->RemoveData(ChatWindow::kChallengeLinkKey);
  window->AcceptChallenge(ElementEvent(UiEventKind::Click, button));
  EXPECT_EQ(Accepted(), nullptr);
  EXPECT_EQ(TakeNotice(), "#3290");
}

}  // namespace
}  // namespace game
