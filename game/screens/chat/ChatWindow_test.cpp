#include "game/models/BuffModel.h"
#include "game/models/DebugTapToggle.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/ui/kit/ScrollBar2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/core/ServerConfig.h"
#include "game/net/keys/ChatKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/messages/battle_log/RevengeBattleRequest.h"
#include "game/base/PlayerProfile.h"
#include "game/screens/battle_list/ChallengePostWindow.h"
#include "game/models/ClanModel.h"
#include "game/models/BattleStatsModel.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/json/JsonCodec.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/AccountSession.h"
#include "game/models/ChatModel.h"
#include "game/screens/chat/ChatChannelPanel.h"
#include "game/screens/chat/ChatSenderCard.h"
#include "game/screens/chat/PlayerTargetWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/models/PlayerRef.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/EventDispatcher.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/WindowManager.h"
#include "game/models/FriendListService.h"
#include "game/net/ProtocolKeys.h"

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


// ---- the chat screen on its prefab, polling the fake chat server ----

namespace K = ProtocolKeys;

// A message as the chat server sends it.
std::string Msg(const std::string& id, const std::string& sender, const std::string& text,
                const std::string& more = "") {
  return "{\"" + std::string(K::kChatMessageId) + "\":\"" + id + "\",\"" + std::string(K::kPlayerId) + "\":\"" +
         sender + "\",\"" + std::string(K::kNickname) + "\":\"" + sender + "-name\",\"" + std::string(K::kText) +
         "\":\"" + text + "\"" + more + "}";
}
std::string Reply(const std::vector<std::string>& messages, const std::string& channel = "") {
  std::string list;
  for (const std::string& m : messages) list += (list.empty() ? "" : ",") + m;
  std::string data = "\"" + std::string(K::kChatMessages) + "\":[" + list + "]";
  if (!channel.empty()) data += ",\"" + std::string(K::kChatChannel) + "\":\"" + channel + "\"";
  return "{\"data\":{" + data + "}}";
}

template <class T>
T* RowPart(Element2D* cell, size_t index) {
  return ChatWindow::CellPart<T>(cell, index);
}

void Click(InteractiveElement2D* element) {
  ASSERT_NE(element, nullptr);
  element->OnTouchBegan(0.0f, 0.0f);
  element->OnTouchEnded(0.0f, 0.0f);
}

class ChatScreenTest : public ApiTest {
 protected:
  static constexpr const char* kFetchPath = "chat/channel/fetch";
  static constexpr const char* kSendPath = "chat/channel/send";

  void SetUp() override {
    extraTexts_ = {ChatWindow::kAgeTextId,        ChatSendLimiter::kRefusedTextId,   ChatWindow::kChatBanTextId,
                   ChatSenderCard::kBlockFullTextId, ChatSenderCard::kBlockTitleTextId, ChatSenderCard::kBlockTextId,
                   ChatWindow::kSharedReplayTextId, ChatWindow::kGatedTextId};
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    ChatModel::Instance().Reset();
    ChatWindow::PollInterval = 5.0f;
    ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Clan;
    ClientSettings::Instance().SetChatChannel(0);
    ServerConfig::SetEndpointAddresses(Endpoint::Chat, server_->HostUrl("/"), server_->Url("/"));
    for (std::string_view path : ServerConfig::kChatPaths) {
      server_->ServeSigned("/" + std::string(path), "", [this, path](const FakeGameServer::Signed&) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = replies_.find(std::string(path));
        return it == replies_.end() ? std::string("{}") : it->second;
      });
    }
    // What a tab change asks of the clan: no clan.
    ScriptReply(270004, JsonData(JsonObject{}));
    ScriptReply(220011, JsonData(JsonObject{{"clan_id", "0"}}));
    ScriptReply(220021, JsonData(JsonList{}));
    // The clan's request cooldown is known: none runs.
    ClanModel::Instance().requestCooldownKnown = true;
    ModeFrameWindow::RegisterWindow();
    ChatWindow::RegisterWindow();
  }
  void TearDown() override {
    ChatModel::Instance().Reset();
    ModeFrameWindow::currentMode = ModeFrameWindow::Mode::Clan;
    ClientSettings::Instance().SetChatChannel(0);
    ApiTest::TearDown();
  }

  void SetReply(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = std::move(body);
  }
  // The signed requests the chat server received on the path.
  std::vector<FakeGameServer::Signed> Received(const std::string& path) {
    std::vector<FakeGameServer::Signed> found;
    for (const auto& request : server_->signedRequests()) {
      if (request.path == "/" + path) found.push_back(request);
    }
    return found;
  }
  static std::string Param(const FakeGameServer::Signed& request, std::string_view key) {
    for (const auto& [k, v] : request.params) {
      if (k == key) return v;
    }
    return "<missing>";
  }

  // Short frames until the condition holds: the command queue's batches
  // and the chat's requests take their turns on game time; false after ten
  // seconds of real time.
  bool Until(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
      Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }

  // The chat as the side menu's chat tab opens it, its first poll answered.
  ChatWindow* OpenChat(size_t rows) {
    ModeFrameWindow* frame = OpenWindow<ModeFrameWindow>();
    EXPECT_NE(frame, nullptr);
    if (frame == nullptr) return nullptr;
    Click(frame->tabView->tabs.at(static_cast<size_t>(ModeFrameWindow::Mode::Chat)).Get());
    auto* chat = dynamic_cast<ChatWindow*>(frame->page2Window.Get());
    EXPECT_NE(chat, nullptr);
    if (chat == nullptr) return nullptr;
    EXPECT_TRUE(Until([&] { return Bodies(*chat).size() == rows && !chat->awaitingResult; }))
        << Bodies(*chat).size() << " rows, " << Received(kFetchPath).size() << " fetches, box "
        << (boxes().empty() ? "none" : boxes().front().text);
    return chat;
  }
  static std::vector<std::string> Bodies(const ChatWindow& chat) {
    std::vector<std::string> out;
    if (!chat.messageTable) return out;
    for (int32_t i = 0; i < chat.messageTable->GetEntryCount(); ++i) {
      auto* body = RowPart<Label2D>(chat.messageTable->GetEntry(i), ChatWindow::kRowBody);
      out.push_back(body != nullptr ? body->GetText() : "?");
    }
    return out;
  }
  // Types the text and taps send.
  static void Type(ChatWindow& chat, const std::string& text) {
    chat.textField->SetText(text);
    Click(chat.sendButton.Get());
  }
  // Until the send is over and its result applied.
  bool SendDone(ChatWindow& chat) {
    return Until([&] { return chat.sendButton->IsEnabled() && !chat.awaitingResult; });
  }
  // After `passed` seconds of the clock, "hello" typed and sent: how many
  // messages went out.
  size_t SendHelloAfter(ChatWindow& chat, float passed) {
    const size_t before = Received(kSendPath).size();
    Advance(passed);
    EXPECT_TRUE(Until([&] { return !chat.awaitingResult; })) << "an earlier send still waits";
    Type(chat, "hello");
    EXPECT_TRUE(SendDone(chat)) << "the send did not end";
    return Received(kSendPath).size() - before;
  }

  std::mutex mutex_;
  std::map<std::string, std::string> replies_;
};

TEST_F(ChatScreenTest, TheChatTabOpensTheRoomOfThePlayersLanguage) {
  SetReply(kFetchPath, Reply({Msg("1", "u7", "hello"), Msg("2", "u8", "[hl]bold[/]")}, "en"));
  BuffModel& badges = BuffModel::Instance();
  badges.markerA = 4;
  badges.markerB = 1;
  ChatWindow* chat = OpenChat(2);
  ASSERT_NE(chat, nullptr);
  // The chat read clears the HUD's chat badge, not the clan requests'.
  EXPECT_EQ(badges.markerA, 0);
  EXPECT_EQ(badges.markerB, 1);
  badges.markerB = 0;
  EXPECT_EQ(chat->currentChannel, 0);
  EXPECT_EQ(chat->roomKey, "en");
  ASSERT_FALSE(Received(kFetchPath).empty());
  EXPECT_EQ(Param(Received(kFetchPath).front(), K::kChatChannel), "en");
  // Another player's text draws as plain text, never as markup.
  EXPECT_EQ(Bodies(*chat), (std::vector<std::string>{"hello", "[[hl]bold[[/]"}));
  auto* name = RowPart<Label2D>(chat->messageTable->GetEntry(0), ChatWindow::kRowName);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetText(), "u7-name");

  // A result for another room is dropped without rows.
  SetReply(kFetchPath, Reply({Msg("3", "u7", "elsewhere")}, "fr"));
  Advance(ChatWindow::PollInterval + 0.5f);
  ASSERT_TRUE(Until([&] { return !chat->awaitingResult; }));
  EXPECT_EQ(Bodies(*chat).size(), 2u);
}

// Opened by the side menu's chat tab, the chat lies inside the menu's page:
// every part of it, the scroll bar beside the rows, and each row's parts
// inside the row.
TEST_F(ChatScreenTest, TheChatLiesInsideTheSideMenusPage) {
  SetReply(kFetchPath, Reply({Msg("1", "u7", "hello"), Msg("2", "u8", "a longer line that wraps in its row")}, "en"));
  ChatWindow* chat = OpenChat(2);
  ASSERT_NE(chat, nullptr);
  auto* frame = WindowManager::Instance().Get<ModeFrameWindow>();
  ASSERT_TRUE(frame != nullptr && frame->contentRoot);
  const engine::Vector3 page = frame->contentRoot->transform()->position();
  const engine::Vector2 half = frame->contentRoot->size * 0.5f;
  constexpr float kSlack = 0.5f;
  TTView2D& table = *chat->messageTable;
  // Every element under the root inside the page but those skipped (and
  // what they hold) and the screen-wide backdrops.
  const auto expectInside = [&](engine::Transform* root, const std::vector<const engine::Transform*>& skipped) {
    std::vector<engine::Transform*> pending{root};
    while (!pending.empty()) {
      engine::Transform* t = pending.back();
      pending.pop_back();
      for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        const auto* element = child->GetComponent<Element2D>();
        if (std::find(skipped.begin(), skipped.end(), child) != skipped.end()) continue;
        const engine::Vector3 at = child->position();
        const auto* list = dynamic_cast<const ScrollView2D*>(element);
        if (list != nullptr && dynamic_cast<const TabView2D*>(element) == nullptr) {
          // A list stands on its top-left corner (a tab view on its centre).
          EXPECT_GE(at.x, page.x - half.x - kSlack) << child->gameObject()->name();
          EXPECT_LE(at.x + list->viewSize.x, page.x + half.x + kSlack) << child->gameObject()->name();
          EXPECT_LE(at.y, page.y + half.y + kSlack) << child->gameObject()->name();
          EXPECT_GE(at.y - list->viewSize.y, page.y - half.y - kSlack) << child->gameObject()->name();
        } else if (element != nullptr && dynamic_cast<const Screen2D*>(element) == nullptr &&
                   element->size.x < 2048.0f) {
          EXPECT_LE(std::abs(at.x - page.x) + element->size.x * 0.5f, half.x + kSlack) << child->gameObject()->name();
          EXPECT_LE(std::abs(at.y - page.y) + element->size.y * 0.5f, half.y + kSlack) << child->gameObject()->name();
        }
        pending.push_back(child);
      }
    }
  };
  // The rows are checked against their own box below, the table and its
  // bar (hanging from its top) there too.
  expectInside(chat->transform(), {table.transform(), table.scrollBar->transform()});
  const engine::Vector3 corner = table.transform()->position();
  const float barX = table.scrollBar->transform()->position().x;
  EXPECT_GE(corner.x, page.x - half.x);
  EXPECT_LE(corner.y, page.y + half.y);
  EXPECT_GE(corner.y - table.viewSize.y, page.y - half.y);
  EXPECT_GT(barX, corner.x + table.viewSize.x) << "the bar stands beside the rows";
  EXPECT_LT(barX, page.x + half.x) << "the bar stands inside the page";
  for (int32_t r = 0; r < table.GetEntryCount(); ++r) {
    auto* row = dynamic_cast<ListItem2D*>(table.GetEntry(r));
    ASSERT_NE(row, nullptr);
    EXPECT_LE(row->hitRect.width, table.viewSize.x);
    const float left = row->transform()->position().x;
    for (const auto& part : row->parts) {
      const auto* element = part ? part->GetComponent<Element2D>() : nullptr;
      if (element == nullptr || element->size.x <= 1.0f) continue;
      const float x = part->transform()->position().x - left;
      EXPECT_GE(x - element->size.x * 0.5f, -kSlack) << part->name();
      EXPECT_LE(x + element->size.x * 0.5f, table.viewSize.x + kSlack) << part->name();
    }
  }

  // The clan's requests open over the page and inside it, not over the
  // screen's centre past the menu's frame.
  ChatChannelPanel::RegisterWindow();
  ClanModel::Instance().SetClanId(7);
  chat->OnClanRequestsButton(UiEvent(UiEventKind::Click, nullptr));
  auto* requests = WindowManager::Instance().Get<ChatChannelPanel>();
  ASSERT_TRUE(requests != nullptr && requests->IsOpen());
  expectInside(requests->transform(), {});
  requests->Close();
  ClanModel::Instance().SetClanId(0);
}

// A message row draws the sender's picture alone (the open challenge's
// pictures stay hidden), and no box of the row stands over the message.
TEST_F(ChatScreenTest, AMessageRowDrawsOnePictureAndNothingOverItsMessage) {
  SetReply(kFetchPath, Reply({Msg("1", "u7", "hello there"), Msg("2", "u8", "a longer line that wraps in its row")}, "en"));
  ChatWindow* chat = OpenChat(2);
  ASSERT_NE(chat, nullptr);
  TTView2D& table = *chat->messageTable;
  for (int32_t r = 0; r < table.GetEntryCount(); ++r) {
    Element2D* row = table.GetEntry(r);
    auto* body = RowPart<Label2D>(row, ChatWindow::kRowBody);
    ASSERT_NE(body, nullptr);
    const std::vector<testing::DrawnText> message = testing::DrawnTexts(*body->transform());
    ASSERT_EQ(message.size(), 1u) << "row " << r;
    const testing::DrawnText& m = message.front();
    int pictures = 0;
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::MeshRenderer* renderer = d.renderer.Get();
      if (renderer == nullptr || d.pixels == 0 || !testing::Under(renderer->transform(), *row->transform())) continue;
      if (testing::Under(renderer->transform(), *body->transform())) continue;
      for (size_t part : {ChatWindow::kRowPicture, ChatWindow::kRowChallengerPicture, ChatWindow::kRowFixedPicture}) {
        const auto* picture = RowPart<Element2D>(row, part);
        if (picture != nullptr && testing::Under(renderer->transform(), *picture->transform())) ++pictures;
      }
      const bool over = std::min(d.x1, m.x1) > std::max(d.x0, m.x0) && std::min(d.y1, m.y1) > std::max(d.y0, m.y0);
      EXPECT_FALSE(over) << "row " << r << ": " << renderer->gameObject()->name() << " stands over the message";
    }
    EXPECT_EQ(pictures, 1) << "row " << r;
  }
}

// A row's buttons stand in front of the row, which takes the touches
// between them.
TEST_F(ChatScreenTest, ARowsButtonsTakeTheTouchesAimedAtThem) {
  const testing::ScopedKitRoot root;
  SetReply(kFetchPath, Reply({Msg("1", "u7", "hello")}, "en"));
  ChatWindow* chat = OpenChat(1);
  ASSERT_NE(chat, nullptr);
  const auto frame = [this] { Frame(0.02f); };
  // A plain message has no action: its row shows no action button, which a
  // row with an action shows in the same place.
  auto* action = RowPart<Button2D>(chat->messageTable->GetEntry(0), ChatWindow::kRowAction);
  ASSERT_NE(action, nullptr);
  EXPECT_FALSE(action->gameObject()->activeSelf());
  action->SetVisible(true);
  for (const size_t part : {ChatWindow::kRowAction, ChatWindow::kRowNameButton}) {
    auto* button = RowPart<Button2D>(chat->messageTable->GetEntry(0), part);
    ASSERT_TRUE(button != nullptr && button->gameObject()->activeInHierarchy()) << part;
    const InteractiveElement2D* pressed = testing::PressedAtCentreOf(*button, frame);
    EXPECT_EQ(pressed, button) << part << ": pressed " << (pressed != nullptr ? pressed->gameObject()->name() : "nothing");
  }
}

// At most three sends go out in any ten seconds; texts are cut at 160
// units and blank ones dropped.
TEST_F(ChatScreenTest, ThreeSendsInTenSecondsGoOutAndAFourthIsRefused) {
  ChatWindow* chat = OpenChat(0);
  ASSERT_NE(chat, nullptr);
  const struct {
    std::string text;
    size_t sentAfter;
    const char* notice;
  } steps[] = {
      {std::string(200, 'a'), 1, ""},
      {"   ", 1, ""},
      {"second", 2, ""},
      {"third", 3, ""},
      {"fourth", 3, "#4019"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    Type(*chat, step.text);
    ASSERT_TRUE(SendDone(*chat));
    EXPECT_EQ(Received(kSendPath).size(), step.sentAfter);
    EXPECT_EQ(TakeNotice(), step.notice);
  }
  EXPECT_EQ(Param(Received(kSendPath).front(), K::kText), std::string(160, 'a'));
  EXPECT_EQ(Bodies(*chat), (std::vector<std::string>{std::string(160, 'a'), "second", "third"}));

  // Ten seconds after the first, the next goes out.
  Advance(10.25f);
  ASSERT_TRUE(Until([&] { return !chat->awaitingResult; }));
  Type(*chat, "later");
  ASSERT_TRUE(SendDone(*chat));
  EXPECT_EQ(Received(kSendPath).size(), 4u);
  EXPECT_EQ(TakeNotice(), "");
}

// The server's chat ban, counted down by the account session, refuses a
// send while a second or more of it is left, and nothing goes out.
TEST_F(ChatScreenTest, AChatBanWithASecondLeftRefusesTheSend) {
  ChatWindow* chat = OpenChat(0);
  ASSERT_NE(chat, nullptr);
  const struct {
    const char* name;
    int32_t ban;
    float passed;
    size_t sent;
    const char* notice;
  } cases[] = {{"two seconds left", 3, 1.0f, 0, "#4392"}, {"the ban over", 3, 3.5f, 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AccountSession::Instance().SetChatBanForTesting(c.ban);
    EXPECT_EQ(SendHelloAfter(*chat, c.passed), c.sent);
    EXPECT_EQ(TakeNotice(), c.notice);
  }
  AccountSession::Instance().SetChatBanForTesting(0);
}

// The wait the login settings start from the last chat time refuses a send
// while a second or more of it is left; the text stays for a later send.
TEST_F(ChatScreenTest, TheSendCooldownFromTheLastChatTimeRefusesTheSendUntilItRunsOut) {
  ChatWindow* chat = OpenChat(0);
  ASSERT_NE(chat, nullptr);
  ChatModel& model = ChatModel::Instance();
  model.cooldownSeconds = 3;
  model.cooldownStamp = engine::Time::realtimeSinceStartup();
  const struct {
    const char* name;
    float passed;
    size_t sent;
    const char* notice;
    const char* fieldAfter;
  } cases[] = {{"two seconds left", 1.0f, 0, "#4019", "hello"}, {"the wait over", 2.5f, 1, "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendHelloAfter(*chat, c.passed), c.sent);
    EXPECT_EQ(TakeNotice(), c.notice);
    EXPECT_EQ(chat->textField->GetText(), c.fieldAfter);
  }
  model.cooldownSeconds = 0;
}

// Each case of a table a test of its own, each in its own session (the
// build's switches among it).
template <class Case>
class ChatScreenCaseTest : public ChatScreenTest, public ::testing::WithParamInterface<Case> {};

struct DeveloperCommandCase {
  const char* text;
  bool aids;
  bool commandSwitch;
  bool inputA;
  bool inputB;
};
using ChatDeveloperCommandTest = ChatScreenCaseTest<DeveloperCommandCase>;

// A developer build's two chat commands show the HUD's hidden debug
// inputs (in any case, the line still sent); a shipped build, or one
// without the command switch, sends them as any other line.
TEST_P(ChatDeveloperCommandTest, TheDeveloperCommandsShowTheHudsDebugInputsAndStillSend) {
  MainHudWindow::RegisterWindow();
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  ChatWindow* chat = OpenChat(0);
  ASSERT_NE(chat, nullptr);
  const DeveloperCommandCase& c = GetParam();
  SCOPED_TRACE(std::string(c.text) + (c.aids ? " aids" : "") + (c.commandSwitch ? " switch" : ""));
  MainHudWindow::SetDebugFieldA(false);
  MainHudWindow::SetDebugFieldB(false);
  BuildConfig::DevelopmentAids = c.aids;
  BuildConfig::switches[85] = c.commandSwitch;
  const size_t before = Received(kSendPath).size();
  Advance(10.5f);
  ASSERT_TRUE(Until([&] { return !chat->awaitingResult; }));
  Type(*chat, c.text);
  ASSERT_TRUE(SendDone(*chat));
  EXPECT_EQ(Received(kSendPath).size(), before + 1);
  EXPECT_EQ(MainHudWindow::IsDebugFieldAShown(), c.inputA);
  EXPECT_EQ(MainHudWindow::IsDebugFieldBShown(), c.inputB);
  EXPECT_EQ(hud->debugField->IsVisible(), c.inputA || c.inputB);
  EXPECT_EQ(hud->debugFieldAButton->IsVisible(), c.inputA);
  EXPECT_EQ(BuildConfig::SkipTutorial, c.inputA || c.inputB);
  MainHudWindow::SetDebugFieldA(false);
  MainHudWindow::SetDebugFieldB(false);
}

INSTANTIATE_TEST_SUITE_P(Commands, ChatDeveloperCommandTest,
                         ::testing::Values(DeveloperCommandCase{"/DevID", true, true, true, false},
                                           DeveloperCommandCase{"/devtext", true, true, false, true},
                                           DeveloperCommandCase{"/devid", false, true, false, false},
                                           DeveloperCommandCase{"/devtext", true, false, false, false},
                                           DeveloperCommandCase{"/devid please", true, true, false, false}));

// Whether the command switch is on.
using ChatPanelCommandTest = ChatScreenCaseTest<bool>;

TEST_P(ChatPanelCommandTest, ThePanelCommandMakesTheDebugToolsCornerToggleOnceAndSendsNothing) {
  ChatWindow* chat = OpenChat(0);
  ASSERT_NE(chat, nullptr);
  const bool commandSwitch = GetParam();
  SCOPED_TRACE(commandSwitch ? "command switch on" : "command switch off");
  BuildConfig::DevelopmentAids = true;
  BuildConfig::switches[76] = commandSwitch;
  BuildConfig::switches[DebugTapToggle::kDebugToolsSwitch] = false;
  const size_t before = Received(kSendPath).size();
  Advance(10.5f);
  ASSERT_TRUE(Until([&] { return !chat->awaitingResult; }));
  Type(*chat, "/devpanel");
  ASSERT_TRUE(SendDone(*chat));
  // Off, the text is a chat message like any other.
  EXPECT_EQ(Received(kSendPath).size(), before + (commandSwitch ? 0 : 1));
  EXPECT_EQ(BuildConfig::switches[DebugTapToggle::kDebugToolsSwitch], commandSwitch);
  const engine::Ref<DebugTapToggle> made = DebugTapToggle::Instance();
  ASSERT_EQ(static_cast<bool>(made), commandSwitch);
  if (!commandSwitch) return;
  EXPECT_TRUE(made->enabled());
  // A second command switches the same toggle on again.
  made->SetEnabled(false);
  Type(*chat, "/devpanel");
  ASSERT_TRUE(SendDone(*chat));
  EXPECT_EQ(DebugTapToggle::Instance().Get(), made.Get());
  EXPECT_TRUE(made->enabled());
  EXPECT_EQ(Received(kSendPath).size(), before);
}

INSTANTIATE_TEST_SUITE_P(CommandSwitch, ChatPanelCommandTest, ::testing::Bool());

TEST_F(ChatScreenTest, TheLimiterAdmitsThreeInAnyTenSecondsFromTheStart) {
  const struct {
    float at;
    bool admitted;
  } sends[] = {{0.0f, true}, {0.5f, true}, {1.0f, true}, {9.9f, false}, {10.0f, false},
               {10.1f, true}, {10.4f, false}, {10.6f, true}, {11.1f, true}};
  ChatSendLimiter limiter;
  for (const auto& send : sends) {
    SCOPED_TRACE(send.at);
    EXPECT_EQ(limiter.Admit(send.at), send.admitted);
    EXPECT_EQ(TakeNotice(), send.admitted ? "" : "#4019");
  }
}

// A send whose reply fails or never comes gives the button back.
TEST_F(ChatScreenTest, AFailedOrDroppedSendEnablesTheSendButtonAgain) {
  ChatWindow* chat = OpenChat(0);
  ASSERT_NE(chat, nullptr);
  SetReply(kSendPath, "not json");
  Type(*chat, "one");
  EXPECT_FALSE(chat->sendButton->IsEnabled());
  ASSERT_TRUE(SendDone(*chat));

  SetReply(kSendPath, "{}");
  server_->InjectFault(FakeGameServer::Fault::CloseConnection, 1, FakeGameServer::Target::Signed);
  Type(*chat, "two");
  ASSERT_TRUE(SendDone(*chat));

  Type(*chat, "three");
  ASSERT_TRUE(SendDone(*chat));
  EXPECT_EQ(Received(kSendPath).size(), 3u);
  EXPECT_EQ(Bodies(*chat).back(), "three");
}

TEST_F(ChatScreenTest, ASavedChannelTheGateNoLongerAllowsOpensTheRoom) {
  const struct {
    const char* name;
    int32_t saved;
    bool inClan;
    int32_t mainLevel;
    int32_t opened;
  } cases[] = {
      {"the clan after leaving it", 1, false, 9, 0},
      {"the clan as a member", 1, true, 9, 1},
      {"the gated room below its level", 2, false, 4, 0},
      {"the gated room at its level", 2, false, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClanModel::Instance().ownClan.id = c.inClan ? 7 : 0;
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    ClientSettings::Instance().SetChatChannel(c.saved);
    ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
    ASSERT_NE(chat, nullptr);
    chat->Open();
    EXPECT_EQ(chat->currentChannel, c.opened);
    ASSERT_TRUE(chat->channelTabs);
    EXPECT_EQ(chat->channelTabs->GetSelectedIndex(), c.opened);
    chat->Close();
    Frame(0.0f);
  }
}

// The gated room checks the main level every frame: a player who falls
// below it loses the entry and the table, and the notice names the level.
TEST_F(ChatScreenTest, TheGatedRoomHidesItsInputOnTheFrameTheLevelFallsBelowItsGate) {
  PlayerProfile::Instance().SetValue(1, 5);
  ClientSettings::Instance().SetChatChannel(2);
  ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
  ASSERT_NE(chat, nullptr);
  chat->Open();
  ASSERT_EQ(chat->currentChannel, 2);
  ASSERT_TRUE(Until([&] { return chat->sendButton->IsVisible() && !chat->awaitingResult; }));
  Frame(0.02f);
  EXPECT_TRUE(chat->textField->IsVisible()) << "at the gate's level";
  EXPECT_NE(chat->noticeLabel->GetText(), "#1739");
  PlayerProfile::Instance().SetValue(1, 4);
  Frame(0.02f);
  EXPECT_FALSE(chat->sendButton->IsVisible());
  EXPECT_FALSE(chat->textField->IsVisible());
  EXPECT_FALSE(chat->messageTable->IsVisible());
  EXPECT_EQ(chat->noticeLabel->GetText(), "#1739");
  chat->Close();
  Frame(0.0f);
}

// A room tab asks for its room at once, but only when the room changes;
// on the clan channel it only keeps the key for later.
TEST_F(ChatScreenTest, ARoomTabAsksForItsRoomOnlyWhenTheRoomChanges) {
  ChatWindow* chat = OpenChat(0);
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(chat->roomKey, "en");
  const auto asked = [&](const char* room) {
    size_t n = 0;
    for (const auto& request : Received(kFetchPath)) n += Param(request, K::kChatChannel) == room ? 1 : 0;
    return n;
  };
  const auto settle = [&] {
    for (int i = 0; i < 20; ++i) Frame(0.02f);
    ASSERT_TRUE(Until([&] { return !chat->awaitingResult; }));
  };
  ASSERT_TRUE(Until([&] { return asked("en") >= 1; })) << "the opening's own poll";
  settle();
  const size_t english = asked("en");
  Click(chat->roomTabs->tabs[0].Get());
  settle();
  EXPECT_EQ(asked("en"), english) << "the same room again asks nothing";
  Click(chat->roomTabs->tabs[1].Get());
  EXPECT_EQ(chat->roomKey, "fr");
  EXPECT_TRUE(Until([&] { return asked("fr") == 1; }));
  settle();

  ClanModel::Instance().ownClan.id = 7;
  Click(chat->channelTabs->tabs[1].Get());
  ASSERT_EQ(chat->currentChannel, 1);
  settle();
  const size_t clanFetches = Received("chat/clan/fetch").size();
  Click(chat->roomTabs->tabs[2].Get());
  EXPECT_EQ(chat->roomKey, "es");
  settle();
  EXPECT_EQ(asked("es"), 0u);
  EXPECT_EQ(Received("chat/clan/fetch").size(), clanFetches) << "nor the clan's messages";
}

// A channel tab other than the clan's refreshes the clan: its own record,
// and its squads (220026) unless their request still waits.
TEST_F(ChatScreenTest, AChannelTabAsksForTheClanSquadsUnlessTheirRequestWaits) {
  for (const bool waiting : {false, true}) {
    SCOPED_TRACE(waiting ? "waiting" : "not asked");
    ClanModel::Instance().ownClan.id = 7;
    ClanModel::Instance().memberSquadsRequested = waiting;
    const size_t own = server_->CommandsOf(220011).size();
    const size_t squads = server_->CommandsOf(220026).size();
    ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
    ASSERT_NE(chat, nullptr);
    chat->Open();
    ASSERT_EQ(chat->currentChannel, 0);
    ASSERT_TRUE(Until([&] { return server_->CommandsOf(220011).size() > own; }));
    EXPECT_EQ(server_->CommandsOf(220026).size() - squads, waiting ? 0u : 1u);
    chat->Close();
    Frame(0.0f);
  }
}

// The sender card and the block list.
TEST_F(ChatScreenTest, TheCardOpensForOthersAndTheBlockListHoldsFifty) {
  const std::string own = AccountSession::Instance().GetUserId();
  SetReply(kFetchPath, Reply({Msg("1", own, "mine"), Msg("2", "u8", "theirs"), Msg("3", "u9", "other")}, "en"));
  ChatWindow* chat = OpenChat(3);
  ASSERT_NE(chat, nullptr);
  ChatSenderCard& card = *chat->card;
  const auto tapName = [&](int32_t row) {
    Click(RowPart<Button2D>(chat->messageTable->GetEntry(row), ChatWindow::kRowNameButton));
  };

  tapName(0);
  EXPECT_FALSE(card.IsCardShown()) << "the own name opens no card";
  tapName(1);
  EXPECT_TRUE(card.IsCardShown());
  EXPECT_EQ(card.nameLabel->GetText(), "u8-name");

  // With the list empty the count reads the prefix and 50.
  Click(card.blockListButton.Get());
  EXPECT_EQ(card.blockCountLabel->GetText(), "0/50");
  Click(card.blockListButton.Get());

  // Blocking removes the sender's rows at once and tells the server.
  Click(card.blockButton.Get());
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->messageLabel->GetText(), "#4505");
  ASSERT_TRUE(box->firstButton);
  Click(box->firstButton.Get());
  Frame(0.0f);
  EXPECT_TRUE(FriendListService::Instance().IsBlocked("u8"));
  EXPECT_EQ(Bodies(*chat), (std::vector<std::string>{"mine", "other"}));
  EXPECT_FALSE(card.IsCardShown());
  ASSERT_TRUE(Until([&] { return !Received("chat/block").empty(); }));

  // Fifty blocked: the block button says so and asks nothing.
  for (int i = 0; FriendListService::Instance().blocked.size() < 50; ++i) {
    FriendListService::Instance().blocked.insert_or_assign("x" + std::to_string(i), PlayerRef{});
  }
  tapName(1);
  ASSERT_TRUE(card.IsCardShown());
  PopupManager::Instance().CloseMessageBox();
  Frame(0.0f);
  Click(card.blockButton.Get());
  EXPECT_EQ(TakeNotice(), "#4506");
  EXPECT_FALSE(FriendListService::Instance().IsBlocked("u9"));

  // The full list shows its fifty; unblocking one brings its rows back.
  Click(card.blockListButton.Get());
  EXPECT_EQ(card.blockCountLabel->GetText(), "50/50");
  ASSERT_EQ(card.blockList->GetItemList().size(), 50u);
  Element2D* first = card.blockList->GetItemList().front().Get();
  Click(RowPart<Button2D>(first, ChatSenderCard::kBlockUnblock));
  box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  Click(box->firstButton.Get());
  Frame(0.0f);
  EXPECT_FALSE(FriendListService::Instance().IsBlocked("u8"));
  EXPECT_EQ(Bodies(*chat), (std::vector<std::string>{"mine", "theirs", "other"}));
}

// The card's player button opens the window about the sender, in either
// row: a sender without a clan and one with a clan. The
// button sits over a row of the table, which must not take its touch.
TEST_F(ChatScreenTest, TheCardsPlayerButtonOpensTheWindowAboutTheSender) {
  PlayerTargetWindow::RegisterWindow();
  const std::string clan = ",\"" + std::string(K::kClanId) + "\":\"31\",\"" + std::string(K::kClanName) + "\":\"Reds\"";
  SetReply(kFetchPath, Reply({Msg("1", "u8", "loner"), Msg("2", "u9", "member", clan)}, "en"));
  ChatWindow* chat = OpenChat(2);
  ASSERT_NE(chat, nullptr);
  ChatSenderCard& card = *chat->card;
  struct Case {
    int32_t row;
    bool inClan;
    std::string userId;
  };
  for (const Case& c : {Case{0, false, "u8"}, Case{1, true, "u9"}}) {
    SCOPED_TRACE(c.userId);
    Click(RowPart<Button2D>(chat->messageTable->GetEntry(c.row), ChatWindow::kRowNameButton));
    ASSERT_TRUE(card.IsCardShown());
    EXPECT_EQ(card.clanRow->IsVisible(), c.inClan);
    auto& row = c.inClan ? card.clanRowButtons : card.noClanRowButtons;
    Button2D* player = row[ChatSenderCard::kActionPlayer].Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsEnabled());
    // A finger's tap: the card stands over the rows beneath it.
    const InteractiveElement2D* hit = testing::TappedAtCentreOf(*player, [&] { Frame(0.0f); });
    EXPECT_EQ(hit, player) << "the tap went to " << (hit != nullptr ? hit->gameObject()->name() : "nothing");
    EXPECT_FALSE(card.IsCardShown()) << "the action hides the card";
    auto* target = WindowManager::Instance().Get<PlayerTargetWindow>();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->IsOpen());
    EXPECT_EQ(target->requestUserId, c.userId);
    Frame(0.0f);
    EXPECT_EQ(target->nameLabel->GetText(), c.userId + "-name");
    target->Close();
    Frame(0.0f);
  }
}

// A sender in a clan shows the clan row with the marker of the player's own
// clan only when the message names that clan.
TEST_F(ChatScreenTest, TheCardMarksASenderOfThePlayersOwnClan) {
  const auto inClan = [](const char* id) {
    return ",\"" + std::string(K::kClanId) + "\":\"" + id + "\",\"" + std::string(K::kClanName) + "\":\"Reds\"";
  };
  SetReply(kFetchPath, Reply({Msg("1", "u8", "ours", inClan("31")), Msg("2", "u9", "theirs", inClan("32"))}, "en"));
  ChatWindow* chat = OpenChat(2);
  ASSERT_NE(chat, nullptr);
  ChatSenderCard& card = *chat->card;
  ASSERT_TRUE(card.sameClanMarker && card.otherClanMarker);
  ClanModel::Instance().ownClan.id = 31;
  for (const int32_t row : {0, 1}) {
    SCOPED_TRACE(row);
    Click(RowPart<Button2D>(chat->messageTable->GetEntry(row), ChatWindow::kRowNameButton));
    ASSERT_TRUE(card.IsCardShown());
    EXPECT_TRUE(card.clanRow->IsVisible());
    EXPECT_EQ(card.sameClanMarker->activeSelf(), row == 0);
    EXPECT_EQ(card.otherClanMarker->activeSelf(), row == 1);
    card.HideProfileCard();
  }
}

// A shared replay's row: its body through the string table, its battle id
// read back with a check.
TEST_F(ChatScreenTest, AReplayLinkWithAMalformedBattleIdDoesNothing) {
  ClanModel::Instance().ownClan.id = 7;
  ClientSettings::Instance().SetChatChannel(1);
  ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
  ASSERT_NE(chat, nullptr);
  chat->Open();
  ASSERT_EQ(chat->currentChannel, 1);
  ChatMessage shared;
  shared.id = "41";
  shared.senderId = "u8";
  shared.kind = ChatMessageKind::System;
  shared.systemType = 9;
  shared.text = "Ann~Bob~won";
  shared.systemNumber1 = 9001;
  shared.systemNumber2 = BattleCommandLog::GetClientVersion();
  Element2D* cell = chat->messageTable->CreateEntry(0);
  EXPECT_EQ(chat->FillMessageRow(cell, &shared), ChatWindow::kMinRowHeight);
  EXPECT_EQ(RowPart<Label2D>(cell, ChatWindow::kRowBody)->GetText(), "#4687");
  auto* replay = RowPart<Button2D>(cell, ChatWindow::kRowReplay);
  ASSERT_TRUE(replay->IsVisible() && replay->IsEnabled());
  EXPECT_EQ(RowPart<Label2D>(cell, ChatWindow::kRowId)->GetText(), "9001");

  BattleCommandLog::Instance().RequestedBattleId = 0;
  for (const char* bad : {"90x1", "", "-5", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    RowPart<Label2D>(cell, ChatWindow::kRowId)->SetText(bad);
    Click(replay);
    EXPECT_EQ(BattleCommandLog::Instance().RequestedBattleId, 0);
    EXPECT_EQ(WindowManager::Instance().Get<ServerWaitWindow>(), nullptr);
  }
  // A recording of another client version cannot be watched.
  shared.systemNumber2 = BattleCommandLog::GetClientVersion() + 1;
  chat->FillMessageRow(cell, &shared);
  EXPECT_FALSE(replay->IsEnabled());
}

// What a shared battle's system message shows: the text of its type built
// from the body's three parts, its result words, and a replay button only
// where another player's recording can be watched.
TEST_F(ChatScreenTest, ASharedBattleRowTakesItsTypesTextAndReplayButton) {
  std::vector<std::string> texts(kTextCount);
  const std::map<int32_t, std::string> formats = {
      {ChatWindow::kSharedReplayTextId, "replay {0}|{1}|{2}"}, {ChatWindow::kSharedResultTextId, "result {0}|{1}|{2}"},
      {ChatWindow::kSharedDefenceTextId, "defence {0}|{1}|{2}"}, {ChatWindow::kWonMarkTextId, "WON"},
      {ChatWindow::kLostMarkTextId, "LOST"}, {ChatWindow::kDefendedMarkTextId, "HELD"},
      {ChatWindow::kBrokenMarkTextId, "BROKEN"}};
  for (const auto& [id, text] : formats) texts.at(static_cast<size_t>(id)) = text;
  const std::string folder(LocalizedStringTable::kResourceFolder);
  WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
  engine::Resources::UnloadUnusedAssets();  // the loaded table is cached
  ClientSession::ReloadContent();
  LocalizedStringTable::Instance().SetLanguageIndex(0);
  ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());

  ClanModel::Instance().ownClan.id = 7;
  const struct {
    int32_t channel;
    int32_t type;
    const char* sender;
    const char* body;
    const char* shown;
    bool replay;
  } cases[] = {
      {1, 9, "u8", "Ann~Bob~3", "replay Ann|Bob|3", true},
      {2, 9, "u8", "Ann~Bob~3", "replay Ann|Bob|3", true},
      {1, 9, "user-1", "Ann~Bob~3", "replay Ann|Bob|3", false},  // the player's own
      {1, 11, "u8", "Ann~Bob~#r#lost", "result Ann|Bob|LOST", false},
      {1, 11, "u8", "Ann~Bob~#r#won", "result Ann|Bob|WON", false},
      {1, 12, "u8", "Ann~Bob~#r#broken", "defence Ann|Bob|BROKEN", false},
      {1, 12, "u8", "Ann~Bob~#r#held", "defence Ann|Bob|HELD", false},
      {1, 9, "u8", "Ann~Bob", "Ann~Bob", false},          // not three parts: the raw body
      {1, 11, "u8", "Ann~Bob~3~4", "Ann~Bob~3~4", false},
      {0, 9, "u8", "Ann~Bob~3", "Ann~Bob~3", false},      // the open room carries no links
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.channel) + "/" + std::to_string(c.type) + " " + c.body + " from " + c.sender);
    ClientSettings::Instance().SetChatChannel(c.channel);
    ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
    ASSERT_NE(chat, nullptr);
    chat->Open();
    chat->currentChannel = c.channel;
    ChatMessage shared;
    shared.id = "41";
    shared.senderId = c.sender;
    shared.kind = ChatMessageKind::System;
    shared.systemType = c.type;
    shared.text = c.body;
    shared.systemNumber1 = 9001;
    shared.systemNumber2 = BattleCommandLog::GetClientVersion();
    Element2D* cell = chat->messageTable->CreateEntry(0);
    EXPECT_EQ(chat->FillMessageRow(cell, &shared), ChatWindow::kMinRowHeight);
    EXPECT_EQ(RowPart<Label2D>(cell, ChatWindow::kRowBody)->GetText(), c.shown);
    EXPECT_EQ(RowPart<Button2D>(cell, ChatWindow::kRowReplay)->IsVisible(), c.replay);
    chat->Close();
    Frame(0.0f);
  }
}



// A result the model applies: its new messages and code, as a fetch leaves
// them, taken by the window's frame step.
void Deliver(ChatMessageList added, int32_t code, std::optional<std::string> room = std::nullopt) {
  ChatModel& model = ChatModel::Instance();
  model.newMessages = std::move(added);
  model.lastRequestCode = code;
  model.newMessagesChannel = std::move(room);
  model.statusBits = 0;
}
std::shared_ptr<ChatMessage> Challenge(const std::string& id, int32_t challengeId, int32_t challenger, bool result) {
  auto m = std::make_shared<ChatMessage>();
  m->id = id;
  m->kind = ChatMessageKind::BattleReport;
  m->senderId = std::to_string(challenger);
  m->reportNumberA = challengeId;
  m->reportNumberB = 2;
  m->reportSenderNumber = challenger;
  m->reportFlag = result ? 1 : 0;
  return m;
}
std::vector<std::string> RowIds(const ChatWindow& chat) {
  std::vector<std::string> ids;
  for (int32_t i = 0; i < chat.messageTable->GetEntryCount(); ++i) {
    auto* name = RowPart<Element2D>(chat.messageTable->GetEntry(i), ChatWindow::kRowNameButton);
    ids.push_back(name != nullptr ? name->gameObject()->name() : "?");
  }
  return ids;
}

// On the clan channel a newer state of a challenge takes the place of the
// open challenge's row, in the table and in the model.
TEST_F(ChatScreenTest, ANewerStateOfAClanChallengeReplacesItsOpenRow) {
  ClanModel::Instance().ownClan.id = 7;
  auto closing = std::make_shared<ChatMessage>();
  closing->id = "53";
  closing->kind = ChatMessageKind::System;
  closing->systemType = 3;
  closing->systemValue = 5;
  const struct {
    const char* name;
    std::shared_ptr<ChatMessage> added;
    std::vector<std::string> rows;
  } cases[] = {
      {"its result", Challenge("51", 9, 5, true), {"51"}},
      {"a message closing the challenger's", closing, {"53"}},
      {"a challenge of another player", Challenge("52", 10, 6, false), {"50", "52"}},
      {"an open one of the same challenger and stage", Challenge("54", 11, 5, false), {"54"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChatModel& model = ChatModel::Instance();
    model.GetClanMessages() = {Challenge("50", 9, 5, false)};
    ClientSettings::Instance().SetChatChannel(1);
    ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
    ASSERT_NE(chat, nullptr);
    chat->Open();
    ASSERT_EQ(RowIds(*chat), (std::vector<std::string>{"50"}));
    model.GetClanMessages().push_back(c.added);
    Deliver({c.added}, 6);
    ASSERT_TRUE(Until([&] { return model.GetLastRequestCode() == 0; }));
    EXPECT_EQ(RowIds(*chat), c.rows);
    EXPECT_EQ(model.FindClanMessage("50") != nullptr, c.rows.front() == "50");
    chat->Close();
    Frame(0.0f);
  }
}

// A clan challenge's row is 150 high whatever it holds; a finished one
// shows its stars and links its replay by challenge and score, an open one
// links its acceptance by challenger, stage, message and challenge.
TEST_F(ChatScreenTest, AChallengeRowLinksWhatItsStateOffers) {
  ClanModel::Instance().ownClan.id = 7;
  ClientSettings::Instance().SetChatChannel(1);
  ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
  ASSERT_NE(chat, nullptr);
  chat->Open();
  Element2D* cell = chat->messageTable->CreateEntry(0);
  auto* finished = RowPart<Element2D>(cell, ChatWindow::kRowFinishedChallenge);
  auto* open = RowPart<Element2D>(cell, ChatWindow::kRowOpenChallenge);
  auto* accept = RowPart<Button2D>(cell, ChatWindow::kRowAccept);
  ASSERT_TRUE(finished != nullptr && open != nullptr && accept != nullptr);

  std::shared_ptr<ChatMessage> done = Challenge("51", 9, 5, true);
  done->stars = 2;
  done->score = 75;
  EXPECT_EQ(chat->FillMessageRow(cell, done.get()), ChatWindow::kChallengeRowHeight);
  EXPECT_TRUE(finished->IsVisible());
  EXPECT_FALSE(open->IsVisible());
  for (size_t star = 0; star < 3; ++star) {
    auto* shown = RowPart<Element2D>(finished, ChatWindow::kFinishedStar1 + star);
    ASSERT_NE(shown, nullptr) << star;
    EXPECT_EQ(shown->IsVisible(), star < 2) << star;
  }
  auto* replay = RowPart<Button2D>(finished, ChatWindow::kFinishedReplay);
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->GetData<std::string>(ChatWindow::kChallengeReplayKey), "9_75");

  std::shared_ptr<ChatMessage> waiting = Challenge("50", 9, 5, false);
  waiting->text = std::string(200, 'x');  // a challenge's height never follows a body
  waiting->reportText = "take us on";
  EXPECT_EQ(chat->FillMessageRow(cell, waiting.get()), ChatWindow::kChallengeRowHeight);
  EXPECT_FALSE(finished->IsVisible());
  EXPECT_TRUE(open->IsVisible() && accept->IsVisible());
  EXPECT_EQ(accept->GetData<std::string>(ChatWindow::kChallengeLinkKey), "5_2_50_9");
  auto* challengeText = RowPart<Label2D>(open, ChatWindow::kOpenText);
  ASSERT_NE(challengeText, nullptr);
  EXPECT_EQ(challengeText->GetText(), "take us on");
}

// Older messages go above the first row, never past the table's 50.
TEST_F(ChatScreenTest, OlderMessagesStopAtFiftyRows) {
  const auto message = [](int id) {
    auto m = std::make_shared<ChatMessage>();
    m->id = std::to_string(id);
    m->senderId = "u" + std::to_string(id);
    m->text = "m" + std::to_string(id);
    return m;
  };
  for (const int held : {49, 50}) {
    SCOPED_TRACE(held);
    ChatMessageList& room = ChatModel::Instance().GetChannelMessages("en", false);
    room.clear();
    for (int id = 100; id < 100 + held; ++id) room.push_back(message(id));
    ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
    ASSERT_NE(chat, nullptr);
    chat->Open();
    ASSERT_EQ(chat->messageTable->GetEntryCount(), held);
    // An older result lists its messages newest first, as the model merges them.
    Deliver({message(99), message(98)}, 3, "en");
    ASSERT_TRUE(Until([&] { return ChatModel::Instance().GetLastRequestCode() == 0; }));
    EXPECT_EQ(chat->messageTable->GetEntryCount(), ChatWindow::kMaxRows);
    EXPECT_EQ(RowIds(*chat).front(), held == 49 ? "99" : "100");
    chat->Close();
    Frame(0.0f);
  }
}

// Beside the rows, the table's bar shows how much of a long room is in view.
TEST_F(ChatScreenTest, TheMessageTablesBarShowsThePartOfALongRoomInView) {
  ChatMessageList& room = ChatModel::Instance().GetChannelMessages("en", false);
  room.clear();
  for (int id = 100; id < 120; ++id) {
    auto m = std::make_shared<ChatMessage>();
    m->id = std::to_string(id);
    m->senderId = "u" + std::to_string(id);
    m->text = "m" + std::to_string(id);
    room.push_back(m);
  }
  ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
  ASSERT_NE(chat, nullptr);
  chat->Open();
  Frame(0.0f);
  ScrollBar2D* bar = chat->messageTable->scrollBar.Get();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->thumb.Get(), nullptr);
  EXPECT_GT(bar->level(), 0.0f) << "shown as the rows filled the table";
  EXPECT_GT(bar->thumb->GetSize().y, 0.0f);
  EXPECT_LT(bar->thumb->GetSize().y, bar->trackLength / 2.0f) << "twenty rows, two and a half in view";
  chat->Close();
  Frame(0.0f);
}

// The challenge button of the clan channel, for a clan member with a won
// battle past the tutorial: it asks for the challenge marks (450006), whose
// reply opens the challenge post.
TEST_F(ChatScreenTest, TheChallengeButtonAsksForTheMarksWhoseReplyOpensTheChallengePost) {
  ChallengePostWindow::RegisterWindow();
  ClanModel::Instance().ownClan.id = 7;
  ClientSettings::Instance().SetChatChannel(1);
  BuildConfig::SkipTutorial = true;
  // What the test sets outside the fixture's resets goes back whatever fails.
  struct Restore {
    ~Restore() {
      BuildConfig::SkipTutorial = false;
      PlayerProfile::Instance().Reset();
    }
  } restore;
  PlayerProfile::Instance().SetValue(1, ChatWindow::kChallengeMainLevel);
  // A won battle, as the battle flow counts it.
  BattleStatsModel::Instance().values.insert_or_assign(std::string(BattleStatsModel::kWinsKey), "3");
  ScriptReply(450006, JsonCodec::Deserialize(R"({"7001":"0"})"));
  ChatWindow* chat = WindowManager::Instance().GetOrCreate<ChatWindow>();
  ASSERT_NE(chat, nullptr);
  chat->Open();
  ASSERT_EQ(chat->currentChannel, 1);
  Frame(0.25f);
  ASSERT_TRUE(chat->challengeButton->IsVisible());
  ASSERT_TRUE(chat->challengeButton->IsEnabled());
  Click(chat->challengeButton.Get());
  Exchange();
  EXPECT_EQ(server_->CommandsOf(450006).size(), 1u);
  ChallengePostWindow* post = WindowManager::Instance().Get<ChallengePostWindow>();
  EXPECT_TRUE(post != nullptr && post->IsOpen());
}

}  // namespace
}  // namespace game
