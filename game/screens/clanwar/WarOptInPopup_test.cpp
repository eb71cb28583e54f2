// The clan war opt-in popup against the fake game server through the real
// transport: its buttons send the player's own entry (320005) or a member's
// answer (410019), and a refusal drops the call.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/clanwar/WarOptInPopup.h"

namespace game {
namespace {

using testing::ApiTest;

// Gives both commands a success reply, so a test that needs a refusal has to replace the reply
// before it sends.
class WarOptInCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    WarOptInPopup::RegisterWindow();
    server_->SetReply(320005, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonObject{}); });
    server_->SetReply(410019, [](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonObject{{"status", "1"}});
    });
  }
  WarOptInPopup* OpenPopup(bool forMember, std::string memberId) {
    auto* popup = WindowManager::Instance().GetOrCreate<WarOptInPopup>();
    popup->Open();
    // The target is set after opening, which works because the popup reads both fields only when
    // an answer is chosen.
    popup->forMember = forMember;
    popup->memberId = std::move(memberId);
    return popup;
  }
};

TEST_F(WarOptInCallTest, TheChoiceGoesAsTheOwnEntryOrAsTheMembersAnswerAndThePopupGoes) {
  struct Case {
    bool forMember;
    bool first;
    int32_t command;
    const char* params;
  };
  // For the player a yes becomes registration 1 and a no becomes 2; for a member the same choice
  // travels as the words yes and no beside the user id.
  const Case cases[] = {
      {false, true, 320005, R"({"registration":1})"},
      {false, false, 320005, R"({"registration":2})"},
      {true, true, 410019, R"({"user_id":"4711","answer":"yes"})"},
      {true, false, 410019, R"({"user_id":"4711","answer":"no"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    WarOptInPopup* popup = OpenPopup(c.forMember, "4711");
    (c.first ? popup->firstButton : popup->secondButton)->Raise(UiEventKind::Click);
    Frame(0.0f);
    EXPECT_FALSE(WindowManager::Instance().Get<WarOptInPopup>());
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<WarOptInPopup>()) << "it destroys itself";
    Advance(1.0f);
    ASSERT_TRUE(Flush());
    ASSERT_FALSE(server_->CommandsOf(c.command).empty());
    // Each command is sent twice over the loop, so the last one recorded is the one this case
    // caused.
    EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(c.command).back().params), c.params);
  }

  // The close button only closes.
  WarOptInPopup* popup = OpenPopup(false, "");
  popup->closeButton->Raise(UiEventKind::Click);
  Frame(0.0f);
  // This check relies on the loop having flushed its answers; a command still waiting from there
  // would look like one sent by the close button.
  EXPECT_TRUE(net().commands().empty());

  server_->SetReply(320005, [](const FakeGameServer::Command&) { return FakeGameServer::Element(3205); });
  OpenPopup(false, "")->OptIn();
  // The message is held from before the reply arrives, so its dropped flag and result code can
  // still be read after the error box appears.
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 3205);
}

}  // namespace
}  // namespace game
