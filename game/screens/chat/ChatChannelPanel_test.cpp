#include "game/models/BuffModel.h"
#include "game/screens/chat/ChatChannelPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/core/GameClock.h"
#include "game/core/ServerConfig.h"
#include "game/data/GameConstants.h"
#include "game/net/messages/clan/ClanPaidActionRequest.h"
#include "game/models/ChatModel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

using testing::ApiTest;

void Click(InteractiveElement2D* element) {
  ASSERT_NE(element, nullptr);
  element->OnTouchBegan(0.0f, 0.0f);
  element->OnTouchEnded(0.0f, 0.0f);
}

class ChatChannelPanelTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    ChatModel::Instance().Reset();
    ChatChannelPanel::RegisterWindow();
    ClanModel& clan = ClanModel::Instance();
    clan.ownClan.id = 7;
    clan.ownClan.name = "Wolves";
    clan.requestCooldownKnown = true;  // no request cooldown runs
  }
  void TearDown() override {
    ChatModel::Instance().Reset();
    ApiTest::TearDown();
  }

  static void AddClanMessage(const std::string& id, ChatMessageKind kind, int32_t systemType, const std::string& sender) {
    auto message = std::make_shared<ChatMessage>();
    message->id = id;
    message->kind = kind;
    message->systemType = systemType;
    message->senderId = sender;
    message->text = "text " + id;
    ChatModel::Instance().GetClanMessages().push_back(message);
  }
  static ChatChannelPanel* OpenPanel() {
    auto* panel = OpenWindow<ChatChannelPanel>();
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // Each row: its body, whether it offers the action, and its height.
  struct Row {
    std::string body;
    bool action;
    bool operator==(const Row&) const = default;
  };
  static std::vector<Row> Rows(const ChatChannelPanel& panel) {
    std::vector<Row> rows;
    for (int32_t i = 0; i < panel.requestTable->GetEntryCount(); ++i) {
      Element2D* cell = panel.requestTable->GetEntry(i);
      auto* group = ChatWindow::CellPart<Element2D>(cell, ChatWindow::kRowActionGroup);
      rows.push_back({ChatWindow::CellPart<Label2D>(cell, ChatWindow::kRowBody)->GetText(),
                      group != nullptr && group->IsVisible()});
    }
    return rows;
  }
  static int32_t Sent220020() {
    int32_t n = 0;
    for (const auto& request : net().commands()) n += request->command == ClanPaidActionRequest::kCommand;
    return n;
  }
};

// Only clan requests get rows; a request offers its action only while its
// sender is a member with a squad, and never for a finished one.
TEST_F(ChatChannelPanelTest, OnlyRequestsOfMembersWithASquadOfferTheirAction) {
  ClanModel& clan = ClanModel::Instance();
  clan.ownClan.members.insert_or_assign("m1", ClanMember{});
  clan.ownClan.members.insert_or_assign("m2", ClanMember{});
  clan.memberSquads.insert_or_assign("m1", Squad{});
  clan.memberSquads.insert_or_assign("gone", Squad{});
  AddClanMessage("10", ChatMessageKind::Ordinary, 0, "m1");   // a player's text: no row
  AddClanMessage("11", ChatMessageKind::System, 7, "m1");   // a member's open request
  AddClanMessage("12", ChatMessageKind::System, 8, "m1");   // a finished request
  AddClanMessage("13", ChatMessageKind::System, 7, "gone"); // a player who left the clan
  AddClanMessage("14", ChatMessageKind::System, 7, "m2");   // a member without a squad
  AddClanMessage("15", ChatMessageKind::System, 4, "m1");   // another system message
  ChatChannelPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Rows(*panel), (std::vector<Row>{{"text 11", true}, {"text 12", false}, {"text 13", false},
                                            {"text 14", false}}));
  // The newest system message counts as read, a row of it or not.
  EXPECT_EQ(ChatModel::Instance().clanReadId, 15);
  // Only a row with an action has its button to press; no row's name (the
  // clan's) is a button.
  for (int32_t i = 0; i < panel->requestTable->GetEntryCount(); ++i) {
    SCOPED_TRACE(i);
    Element2D* cell = panel->requestTable->GetEntry(i);
    EXPECT_EQ(ChatWindow::CellPart<Element2D>(cell, ChatWindow::kRowAction)->gameObject()->activeSelf(), i == 0);
    EXPECT_FALSE(ChatWindow::CellPart<Element2D>(cell, ChatWindow::kRowNameButton)->gameObject()->activeSelf());
  }

  Element2D* row = panel->requestTable->GetEntry(0);
  EXPECT_EQ(panel->FillRow(row, ChatModel::Instance().GetClanMessages()[1].get()), ChatChannelPanel::kMinRowHeight);
  EXPECT_EQ(panel->FillRow(row, nullptr), 0);
}

// The opening also clears the HUD's clan request badge (not the chat's).
TEST_F(ChatChannelPanelTest, AClanListWithoutRequestsStoresTheNewestSystemIdAnyway) {
  AddClanMessage("20", ChatMessageKind::System, 4, "m1");
  AddClanMessage("21", ChatMessageKind::Ordinary, 0, "m1");
  BuffModel& badges = BuffModel::Instance();
  badges.markerA = 2;
  badges.markerB = 3;
  ChatChannelPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Rows(*panel).empty());
  EXPECT_EQ(ChatModel::Instance().clanReadId, 20);
  EXPECT_EQ(badges.markerB, 0);
  EXPECT_EQ(badges.markerA, 2);
  badges.markerA = 0;
}

// The buttons are wired once: however often the panel opens, one tap
// sends one request and takes the premium once.
TEST_F(ChatChannelPanelTest, OneTapSendsOneRequestAfterAnyNumberOfOpenings) {
  SetWallet(0, 0, 0, 100);
  // Not ready: the cooldown starts an hour ahead, so no second the wall
  // clock turns during the test makes it ready.
  ClanModel::Instance().requestCooldownStart = static_cast<int32_t>(GameClock::NowSeconds() + 3600);
  ChatChannelPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->Open();
  panel->Open();
  Frame(0.25f);
  for (int i = 0; i < 12; ++i) Frame(0.0f);  // the buttons follow the timed action every 12th frame
  ASSERT_TRUE(panel->paidRequestButton->IsEnabled());
  EXPECT_FALSE(panel->freeRequestButton->IsEnabled());
  Click(panel->paidRequestButton.Get());
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  Click(box->firstButton.Get());
  EXPECT_EQ(Sent220020(), 1);
  EXPECT_EQ(Wallet()[3], 100 - GameConstants().ClanPaidRequestCost);

  // The free one, once the action is ready.
  net().Clear();
  ClanModel::Instance().requestCooldownStart = 0;
  for (int i = 0; i < 12; ++i) Frame(0.0f);
  ASSERT_TRUE(panel->freeRequestButton->IsEnabled());
  Click(panel->freeRequestButton.Get());
  Click(panel->freeRequestButton.Get());
  EXPECT_EQ(Sent220020(), 1);
  EXPECT_FALSE(panel->freeRequestButton->IsEnabled());
}

TEST_F(ChatChannelPanelTest, WithoutAClanBothButtonsAreOffAndATapOffersTheClanWindow) {
  ClanModel::Instance().ownClan.id = 0;
  ChatChannelPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 13; ++i) Frame(0.0f);
  EXPECT_FALSE(panel->freeRequestButton->IsEnabled());
  EXPECT_FALSE(panel->paidRequestButton->IsEnabled());
  panel->OnPaidRequestButton(UiEvent(UiEventKind::Click, panel->paidRequestButton.Get()));
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Sent220020(), 0);
}

// A member's request row opens the clan window on that member, from the
// side menu: the member selected, the clan page asked for, the member-focus
// button gone, and the page's reply leads to the member's donation page.
TEST_F(ChatChannelPanelTest, ARequestRowOpensTheClanWindowOnItsMember) {
  ModeFrameWindow::RegisterWindow();
  ClanWindow::RegisterWindow();
  ClanModel& clan = ClanModel::Instance();
  clan.inClan = true;
  clan.SetClanId(7);
  for (const char* id : {"m0", "m1"}) {
    ClanMember member;
    member.userId = id;
    clan.ownClan.members.insert_or_assign(id, member);
  }
  clan.memberSquads.insert_or_assign("m1", Squad{});
  AddClanMessage("11", ChatMessageKind::System, 7, "m1");
  // The panel's own polls of the chat server answered with nothing new.
  ServerConfig::SetEndpointAddresses(Endpoint::Chat, server_->HostUrl("/"), server_->Url("/"));
  for (std::string_view path : ServerConfig::kChatPaths) {
    server_->ServeSigned("/" + std::string(path), "", [](const FakeGameServer::Signed&) { return std::string("{}"); });
  }
  // The side menu's and the clan window's own requests answered as a clan's.
  server_->SetDefaultReply([](const FakeGameServer::Command& c) {
    if (auto reply = FakeGameServer::ClanReply(c)) return *reply;
    return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
  });
  ScriptReply(220026, JsonData(JsonList{}));
  ScriptReply(270004, JsonData(JsonObject{}));
  const struct {
    const char* name;
    bool frameOpen;
    bool opensOnMember;
  } cases[] = {{"from the side menu", true, true}, {"without the side menu", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.frameOpen) {
      // The side menu on its chat page.
      ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Chat;
      ASSERT_NE(OpenWindow<ModeFrameWindow>(), nullptr);
    }
    ChatChannelPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Exchange();
    const size_t asked = server_->CommandsOf(220026).size();
    Click(ChatWindow::CellPart<Button2D>(panel->requestTable->GetEntry(0), ChatWindow::kRowAction));
    const engine::Ref<ClanWindow> window(WindowManager::Instance().Get<ClanWindow>());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->IsOpen(), c.opensOnMember);
    if (!c.opensOnMember) {
      EXPECT_EQ(server_->CommandsOf(220026).size(), asked);
      continue;
    }
    EXPECT_TRUE(window->hasSelectedMember);
    EXPECT_EQ(window->selectedMember.userId, "m1");
    EXPECT_FALSE(window->memberFocusButton->gameObject()->activeSelf());
    Exchange();
    Frame(0.25f);
    ASSERT_TRUE(window);
    EXPECT_GT(server_->CommandsOf(220026).size(), asked) << "the clan page asked for";
    EXPECT_EQ(window->GetPage(), ClanWindow::kDonationPage) << "the member's squad on the donation page";
    EXPECT_EQ(window->selectedMember.userId, "m1");
    window->Close();
    Frame(0.0f);
  }
}

}  // namespace
}  // namespace game
