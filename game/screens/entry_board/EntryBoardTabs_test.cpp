// The entry board window's chat, log and commander tabs on the window's own
// prefab, through the frame loop, the chat server's paths and the command
// server: sends and their flood limit, the rows of a fetch result by its
// code, the sender card, the log filters and the commander rows.

#include "game/screens/entry_board/EntryBoardWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/media/Camera.h"
#include "game/core/BuildConfig.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/ServerConfig.h"
#include "game/flow/GameFlowController.h"
#include "game/battle/core/GameMode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerRef.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/ProtocolKeys.h"
#include "game/models/ChatModel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/CallbackNoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;
namespace K = ProtocolKeys;

// The log and commander rows are read through the chat window's accessor too, so the index has to
// come from the list that built the cell.
template <class T>
T* CellPart(Element2D* cell, size_t index) {
  return ChatWindow::CellPart<T>(cell, index);
}

// Builds a message whose shown name differs from its sender id: sender u5 gets the name u5-name,
// so a row that mixes up the two is caught.
std::shared_ptr<ChatMessage> Message(const std::string& id, const std::string& sender, const std::string& clan,
                                     const std::string& text = "hi") {
  auto m = std::make_shared<ChatMessage>();
  m->id = id;
  m->senderId = sender;
  m->senderName = sender + "-name";
  m->clanName = clan;
  m->text = text;
  return m;
}

// Opens the window against a fake server with the board in its battle phase. A test can drive the
// window three ways: tap an element directly, send a finger through the input driver, or put a
// finished result straight into the chat model and let the window's frame step pick it up.
class EntryBoardTabsTest : public ApiTest {
 protected:
  // The board_a paths serve chat channel 1 and the board_b paths channel 0. Channel 0 is the one a
  // test is on after opening the chat tab, so polls and plain sends are looked for on board_b.
  static constexpr const char* kSendAPath = "chat/board_a/send";
  static constexpr const char* kSendBPath = "chat/board_b/send";
  static constexpr const char* kFetchBPath = "chat/board_b/fetch";

  void SetUp() override {
    extraTexts_ = {ChatSendLimiter::kRefusedTextId, ChatSenderCard::kBlockFullTextId, ChatSenderCard::kBlockTextId,
                   EntryBoardWindow::kSidesHintText,  EntryBoardWindow::kBattleHintText,   EntryBoardWindow::kSkipTitle,
                   EntryBoardWindow::kLogTitleTexts[0], EntryBoardWindow::kLogTitleTexts[1],
                   EntryBoardWindow::kLogTitleTexts[2]};
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    ChatModel::Instance().Reset();
    // The polling tests depend on this length: six seconds off the chat tab must be longer than
    // one interval, and one second after a channel change must be shorter.
    ChatWindow::PollInterval = 5.0f;
    ServerConfig::SetEndpointAddresses(Endpoint::Chat, server_->HostUrl("/"), server_->Url("/"));
    // A default answer on each chat path lets a fetch or send finish without adding rows, so a row
    // that a test finds comes from what that test itself put in.
    for (std::string_view path : ServerConfig::kChatPaths) {
      server_->ServeSigned("/" + std::string(path), "", [](const FakeGameServer::Signed&) { return std::string("{}"); });
    }
    // Both replies are scripted before the window opens below, so a request that goes out during
    // the opening already finds its answer.
    ScriptReply(430003, JsonCodec::Deserialize(R"({"status":-99})"));
    ScriptReply(430009, JsonCodec::Deserialize(R"({"status":"0","ids":[]})"));
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.state = BoardState::Battle;
    // The countdown is far longer than the seconds a test advances, so the phase does not run out
    // in the middle of a check.
    board.countdown4 = {100000, 0.0f};
    // The position in this list is the colour number in a row's name: Green stands at 2 and gives
    // [c2], White stands at 5 and gives [c5].
    board.slotDescriptors = {"Red", "Blue", "Green", "Gold", "Grey", "White"};
    // Registration has to come before the opening, because it gives the window manager the row and
    // the prefab builder that the window is made from.
    EntryBoardWindow::RegisterWindow();
    window_ = OpenWindow<EntryBoardWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // The chat model, the build switch and the window's static fields outlive the window. Left as
    // they are, they would carry messages, the hint flag or a moved camera into the next test.
    ChatModel::Instance().Reset();
    BuildConfig::DevelopmentAids = false;
    EntryBoardWindow::introHintFlag = false;
    EntryBoardWindow::savedBoardCameraPosition = EntryBoardWindow::kDefaultBoardCameraPosition;
    ApiTest::TearDown();
  }

  // Calls the touch handlers directly, without the input driver's ray, so it works even where
  // another element covers the target. Use Touch when it matters that a finger can reach the
  // element. The frame afterwards gives the window a quarter second to react.
  void Tap(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
    Frame(0.25f);
  }
  // A finger through the input driver on the element's centre: what the
  // kit's ray pressed, then the finger lifted.
  InteractiveElement2D* Touch(Element2D* element) {
    return testing::TappedAtCentreOf(*element, [this] { Frame(0.05f); });
  }
  void TapTab(const engine::Ref<TabView2D>& tabs, size_t index) {
    ASSERT_TRUE(tabs);
    // The bounds-checked access makes a missing tab fail the test at once instead of tapping
    // whatever lies past the end.
    Tap(tabs->tabs.at(index).Get());
  }
  // Counts over the server's whole record, so a test that has already caused requests compares
  // with an earlier count. The path is given without its leading slash.
  size_t Received(const std::string& path) const {
    size_t n = 0;
    for (const auto& request : server_->signedRequests()) n += request.path == "/" + path ? 1 : 0;
    return n;
  }
  std::string LastText(const std::string& path) const {
    std::string text = "<none>";
    for (const auto& request : server_->signedRequests()) {
      if (request.path != "/" + path) continue;
      for (const auto& [k, v] : request.params) {
        if (k == K::kText) text = v;
      }
    }
    return text;
  }
  // Runs frames until the condition holds, for at most ten seconds of real time. The condition is
  // tested before the first frame, so one that is already met costs no game time. A turn adds 0.02
  // s of game time but sleeps for only 300 microseconds, so game time can run far ahead of the
  // real clock and countdowns move on during a wait.
  bool Until(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
      Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  std::vector<std::string> Bodies() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < window_->chatView->GetEntryCount(); ++i) {
      // A row without a body label yields a question mark, so the comparison fails with a readable
      // list instead of crashing.
      auto* body = CellPart<Label2D>(window_->chatView->GetEntry(i), ChatWindow::kRowBody);
      out.push_back(body != nullptr ? body->GetText() : "?");
    }
    return out;
  }
  // A finished fetch result in the model, as the chat model leaves it.
  static void Result(int32_t code, std::vector<std::shared_ptr<ChatMessage>> messages) {
    ChatModel& model = ChatModel::Instance();
    // The three fields are set together because the window's step reads them as one result: the
    // code selects how the messages are applied, and the cleared status bits say that no request
    // is still running.
    model.lastRequestCode = code;
    model.newMessages = std::move(messages);
    model.statusBits = 0;
  }
  // The window's step takes a result after seven quiet frames.
  void Quiet() {
    // Seven quiet frames and one more that takes the result. At 0.01 s each they use 0.08 s, which
    // stays inside the 0.1 s tolerance of the countdown check.
    for (int i = 0; i < 8; ++i) Frame(0.01f);
  }

  // Not owned here. The side panel test closes the window and puts the newly opened one in this
  // pointer.
  EntryBoardWindow* window_ = nullptr;
};

// Checks both halves of the polling rule: being on the chat tab is not enough, the board must also
// be in a phase that polls.
TEST_F(EntryBoardTabsTest, TheMainTabsSwitchPanelsAndOnlyTheChatTabPollsDuringThePhases) {
  EXPECT_EQ(window_->mainTabIndex, EntryBoardWindow::kCommanderTab);
  // Six seconds exceed the five-second interval, so a poll that ignored the tab would have gone
  // out by now.
  Advance(6.0f);
  EXPECT_EQ(Received(kFetchBPath), 0u) << "no poll off the chat tab";
  TapTab(window_->mainTabs, EntryBoardWindow::kChatTab);
  EXPECT_TRUE(window_->chatPanel->activeSelf());
  EXPECT_FALSE(window_->logPanel->activeSelf());
  EXPECT_FALSE(window_->commanderPanelList->activeSelf());
  EXPECT_TRUE(window_->chatInputObject->activeSelf());
  ASSERT_TRUE(Until([&] { return Received(kFetchBPath) == 1; })) << "the first poll goes out at once";

  const struct {
    BoardState state;
    bool polls;
  } cases[] = {{BoardState::Battle, true}, {BoardState::Sides, true}, {BoardState::Empty0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Code(c.state));
    // The previous request has to be finished and its result taken first, or the next case would
    // count a poll that belongs to this one.
    ASSERT_TRUE(Until([] { return ChatModel::Instance().GetLastRequestCode() == 0; }));
    PlayerStateModel::Instance().state = c.state;
    PlayerStateModel::Instance().countdown3 = {100000, 0.0f};
    const size_t before = Received(kFetchBPath);
    // Choosing the channel again sets the poll countdown to zero, so a poll is due on the next
    // step without waiting out the interval.
    window_->SelectChatChannel(0);
    EXPECT_EQ(window_->chatPollCountdown, 0.0f);
    Advance(1.0f);
    if (c.polls) {
      EXPECT_TRUE(Until([&] { return Received(kFetchBPath) > before; }));
    } else {
      // Nothing can be awaited when no request is expected; the second advanced above is the time
      // in which a wrong poll would have been sent.
      EXPECT_EQ(Received(kFetchBPath), before);
    }
  }
  TapTab(window_->mainTabs, EntryBoardWindow::kLogTab);
  EXPECT_TRUE(window_->logPanel->activeSelf());
  EXPECT_FALSE(window_->chatPanel->activeSelf());
  EXPECT_TRUE(Until([&] { return server_->CommandsOf(430010).size() == 1; })) << "the log tab asks for the log";
}

// On every tab the board's shown texts stand apart from one another and
// inside the screen: the panels of the other tabs stay hidden, the tabs
// clear the production buttons and the sides' totals.
TEST_F(EntryBoardTabsTest, OnEveryTabTheShownTextsStandApartAndInsideTheScreen) {
  // The buttons' words as the string table gives them.
  for (Button2D* button : window_->gameObject()->GetComponentsInChildren<Button2D>(true)) {
    // A button without a word draws no text and could hide an overlap, so it gets one of ordinary
    // length. The search includes inactive children, because the other tabs' panels are hidden at
    // this point.
    if (button->GetText().empty()) button->SetText("Presets");
  }
  for (int32_t tab : {EntryBoardWindow::kChatTab, EntryBoardWindow::kLogTab, EntryBoardWindow::kCommanderTab}) {
    TapTab(window_->mainTabs, static_cast<size_t>(tab));
    Frame(0.1f);
    const std::vector<testing::DrawnText> texts = testing::DrawnTexts(*window_->transform());
    // Without a minimum the two checks below would also pass on a tab that shows nothing.
    EXPECT_GE(texts.size(), 3u) << "tab " << tab;
    for (const std::string& pair : testing::CrossingTexts(texts)) ADD_FAILURE() << "tab " << tab << ": " << pair;
    for (const std::string& cut : testing::CutByTheScreen(texts)) ADD_FAILURE() << "tab " << tab << " cuts " << cut;
  }
}

// The steps share one limiter and build on each other, so their order matters. The first three
// texts use up the three sends, the two commands after them pass without a notice and so do not
// count against the limit, and the next plain text is refused.
TEST_F(EntryBoardTabsTest, ThreeSendsInTenSecondsGoOutAndTheHiddenCommandsNeedDevelopmentAids) {
  TapTab(window_->mainTabs, EntryBoardWindow::kChatTab);
  TapTab(window_->chatChannelTabs, 1);
  ASSERT_EQ(window_->chatChannelIndex, 1);
  const struct {
    std::string text;
    bool aids;
    size_t sentAfter;
    const char* notice;
    int32_t opponents;
  } steps[] = {
      {std::string(200, 'a'), false, 1, "", 0},
      {"#boardscene:3", false, 2, "", 0},
      {"#boardscene:", true, 3, "", 0},  // the bare prefix is a message
      {"#boardscene:4", true, 3, "", 4},
      {"#boardscene:x", true, 3, "", 0},
      {"fourth", true, 3, "#4019", 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    BuildConfig::DevelopmentAids = step.aids;
    window_->chatInputField->SetText(step.text);
    Tap(window_->chatSendButton.Get());
    // The next step taps the same button, so the send lock has to be open again before it starts.
    ASSERT_TRUE(Until([&] { return !window_->chatSendLock; }));
    EXPECT_EQ(Received(kSendAPath), step.sentAfter);
    EXPECT_EQ(TakeNotice(), step.notice);
    EXPECT_EQ(PlayerStateModel::Instance().sceneOpponentCount, step.opponents);
  }
  EXPECT_EQ(window_->chatInputField->GetText(), "fourth") << "a refused text stays in the field";
  EXPECT_EQ(Received(kSendBPath), 0u);
  // Development aids are still on from the last step. The command sets its flag, sends nothing and
  // empties the field, unlike the refused text before it.
  window_->chatInputField->SetText("#boardcmd");
  Tap(window_->chatSendButton.Get());
  EXPECT_TRUE(PlayerStateModel::Instance().commandFlag);
  EXPECT_EQ(window_->chatInputField->GetText(), "");
  // A little more than the ten-second span, so the three earlier sends no longer count. The next
  // one is the fourth to reach the server.
  Advance(10.25f);
  window_->chatInputField->SetText("later");
  Tap(window_->chatSendButton.Get());
  ASSERT_TRUE(Until([&] { return Received(kSendAPath) == 4; }));
  EXPECT_EQ(LastText(kSendAPath), "later");
}

TEST_F(EntryBoardTabsTest, ATextIsCutAt160Units) {
  TapTab(window_->mainTabs, EntryBoardWindow::kChatTab);
  window_->chatInputField->SetText(std::string(200, 'b'));
  Tap(window_->chatSendButton.Get());
  // The server records the request before its reply has been read, so both are awaited: the text
  // is checked on the server and the row in the window.
  ASSERT_TRUE(Until([&] { return Received(kSendBPath) == 1 && !window_->chatSendLock; }));
  EXPECT_EQ(LastText(kSendBPath), std::string(160, 'b'));
  EXPECT_EQ(Bodies(), (std::vector<std::string>{std::string(160, 'b')})) << "the own message shows once";
}

// On channel 0 the name takes the number of the clan's place among the sides, and a clan that is
// not among them gets 0. The highlight does not replace that colour: a highlighted White row stays
// [c5]. On channel 1 the clan is ignored and the highlight alone adds markup.
TEST_F(EntryBoardTabsTest, RowNamesTakeTheSideColourOnChannel0AndOnlyTheHighlightOnChannel1) {
  const struct {
    int32_t channel;
    const char* clan;
    bool highlighted;
    std::string name;
  } cases[] = {
      {0, "Green", false, "[c2]u5-name[/]"},
      {0, "White", true, "[c5]u5-name[/]"},
      {0, "Nobody", false, "[c0]u5-name[/]"},
      {1, "Green", false, "u5-name"},
      {1, "Green", true, "[hl]u5-name[/]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_->chatChannelIndex = c.channel;
    auto m = Message("7", "u5", c.clan, "short");
    m->highlighted = c.highlighted;
    Element2D* cell = window_->chatView->CreateEntry(0);
    // A one-line text fits into the minimum, so the returned height is exactly that. The list
    // relies on this return value for the row's size.
    EXPECT_EQ(window_->BuildChatRow(cell, m.get()), EntryBoardWindow::kChatMinRowHeight);
    EXPECT_EQ(CellPart<Label2D>(cell, ChatWindow::kRowName)->GetText(), c.name);
    EXPECT_EQ(CellPart<Element2D>(cell, ChatWindow::kRowSpare)->IsVisible(), c.highlighted);
    EXPECT_EQ(CellPart<Label2D>(cell, ChatWindow::kRowId)->GetText(), "u5");
    // The cell was made outside a list fill, so it is removed by hand before the next case makes
    // its own.
    engine::Object::Destroy(cell->gameObject());
  }
  // Player texts may contain brackets. An opening bracket is doubled, so [b]u6 is shown as written
  // instead of switching the label to bold.
  auto marked = Message("8", "u6", "Red", "[hl]x");
  marked->senderName = "[b]u6";
  Element2D* cell = window_->chatView->CreateEntry(0);
  window_->chatChannelIndex = 1;
  window_->BuildChatRow(cell, marked.get());
  EXPECT_EQ(CellPart<Label2D>(cell, ChatWindow::kRowName)->GetText(), "[[b]u6") << "markup of names is escaped";
  EXPECT_EQ(CellPart<Label2D>(cell, ChatWindow::kRowBody)->GetText(), "[[hl]x");
  // No message means a row of height 0, and the call must not touch the missing message.
  EXPECT_EQ(window_->BuildChatRow(cell, nullptr), 0);
}

// The cases run on one list and add up, so the expected rows include what earlier cases left. Code
// 13 replaces the rows, 14 and 16 append, 15 puts the message on top, and 11 changes nothing
// although the result still counts as taken.
TEST_F(EntryBoardTabsTest, AFetchResultIsAppliedByItsCode) {
  TapTab(window_->mainTabs, EntryBoardWindow::kChatTab);
  // The chat tab's first poll must be over, or its own result could overwrite the ones placed in
  // the model below.
  ASSERT_TRUE(Until([] { return ChatModel::Instance().GetLastRequestCode() == 0 && ChatModel::Instance().GetStatus() == 0; }));
  const std::string self = AccountSession::Instance().GetUserId();
  FriendListService::Instance().blocked.clear();
  const struct {
    const char* name;
    int32_t code;
    std::vector<std::string> senders;
    bool showOwn;
    std::vector<std::string> rows;
  } cases[] = {
      {"full", 13, {"a", "b"}, false, {"a", "b"}},
      {"newer skips the own", 14, {"c", "self", "d"}, false, {"a", "b", "c", "d"}},
      {"newer after a send keeps it", 14, {"self"}, true, {"a", "b", "c", "d", "self"}},
      {"older at the top", 15, {"z"}, false, {"z", "a", "b", "c", "d", "self"}},
      {"own send", 16, {"e"}, false, {"z", "a", "b", "c", "d", "self", "e"}},
      {"other code untouched", 11, {"q"}, false, {"z", "a", "b", "c", "d", "self", "e"}},
      {"full again clears", 13, {"f"}, false, {"f"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<ChatMessage>> messages;
    // The word self becomes the account's id as sender but stays the message's text, so the
    // expected rows can be written as plain words. The messages share the id 1, so what is kept
    // depends on the sender and the code, not on the id.
    for (const std::string& s : c.senders) messages.push_back(Message("1", s == "self" ? self : s, "Red", s));
    window_->chatShowOwnAppends = c.showOwn;
    // Far above the interval, so no poll interferes, and a value near five seconds afterwards can
    // only come from a restart.
    window_->chatPollCountdown = 100.0f;
    Result(c.code, std::move(messages));
    Quiet();
    EXPECT_EQ(Bodies(), c.rows);
    EXPECT_EQ(ChatModel::Instance().GetLastRequestCode(), 0) << "every result is taken";
    EXPECT_FALSE(window_->chatShowOwnAppends);
    EXPECT_NEAR(window_->chatPollCountdown, ChatWindow::PollInterval, 0.1f) << "the countdown restarts";
  }
  // Only blocked senders: nothing changes, the busy flag stays.
  FriendListService::Instance().blocked.insert_or_assign("u9", PlayerRef{});
  // Both flags are set beforehand to tell them apart: a result that the block list empties leaves
  // the busy flag alone but still uses up the permission to show the own message.
  window_->chatBusyFlag = true;
  window_->chatShowOwnAppends = true;
  Result(14, {Message("2", "u9", "Red", "hidden")});
  Quiet();
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"f"}));
  EXPECT_TRUE(window_->chatBusyFlag);
  EXPECT_FALSE(window_->chatShowOwnAppends);
  // The block list belongs to a shared service and would otherwise hide this sender in later
  // tests.
  FriendListService::Instance().blocked.clear();
}

TEST_F(EntryBoardTabsTest, TappingANameOpensTheCardOfAnotherPlayerOnly) {
  TapTab(window_->mainTabs, EntryBoardWindow::kChatTab);
  ChatModel& model = ChatModel::Instance();
  model.boardBMessages = {Message("11", AccountSession::Instance().GetUserId(), "Red", "mine"),
                          Message("12", "u4", "Blue", "theirs")};
  // Choosing the channel rebuilds the rows from the messages the model holds, which puts the two
  // lines above into the list without a server reply.
  window_->SelectChatChannel(0);
  ASSERT_EQ(Bodies(), (std::vector<std::string>{"mine", "theirs"}));
  const struct {
    int32_t row;
    bool card;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Hidden before each tap, so a card left open by an earlier row cannot pass for this one's.
    window_->senderCard->HideProfileCard();
    Tap(CellPart<Button2D>(window_->chatView->GetEntry(c.row), ChatWindow::kRowNameButton));
    EXPECT_EQ(window_->senderCard->IsCardShown(), c.card);
  }
}

// Four records are split over two lists. Filter 1 shows the first list ordered by time: kind 8 at
// 300, kind 99 at 200, kind 2 at 100. Kind 99 has no title and leaves an empty one. Filter 2 shows
// the second list. Filter 3 shows the first list without the record that carries the own user id.
TEST_F(EntryBoardTabsTest, TheLogFiltersKeepTheirRecordsNewestFirst) {
  const std::string self = AccountSession::Instance().GetUserId();
  const auto record = [](int32_t kind, int32_t time, const std::string& user) {
    return JsonObject{{std::string(K::kKind), kind},  {std::string(K::kEntry), 3},
                      {std::string(K::kAmount), time}, {std::string(K::kBoardListTextA), "Ann"},
                      {std::string(K::kBoardListTextB), user}};
  };
  JsonObject lists{{std::string(K::kBoardFirstList),
                    JsonList{record(2, 100, "u1"), record(8, 300, self), record(99, 200, "u2")}},
                   {std::string(K::kBoardSecondList), JsonList{record(1, 50, "u3")}}};
  ScriptReply(430010, JsonData(std::move(lists)));
  TapTab(window_->mainTabs, EntryBoardWindow::kLogTab);
  // The filters read the lists in the model, so the reply must have been stored before they are
  // called.
  ASSERT_TRUE(Until([] { return PlayerStateModel::Instance().logA.size() == 3; }));
  Frame(0.0f);
  const struct {
    int32_t filter;
    std::vector<int32_t> titles;  // per row, 0 for an empty one
  } cases[] = {{1, {3258, 0, 2596}}, {2, {2591}}, {3, {0, 2596}}, {7, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    window_->FillLogList(c.filter);
    ASSERT_EQ(window_->logList->GetItemCount(), static_cast<int32_t>(c.titles.size()));
    for (size_t i = 0; i < c.titles.size(); ++i) {
      Element2D* cell = window_->logList->GetItem(static_cast<int32_t>(i));
      EXPECT_EQ(CellPart<Label2D>(cell, EntryBoardWindow::kLogTitle)->GetText(),
                c.titles[i] == 0 ? "" : LocalizedStringTable::Instance().GetText(c.titles[i]));
      EXPECT_EQ(CellPart<Element2D>(cell, EntryBoardWindow::kLogButton)->GetData<int32_t>(EntryBoardWindow::kEntryIdKey), 3)
          << "every row carries its entry";
    }
  }
  // The last filter in the table matches nothing, and the list must end up empty instead of
  // keeping the rows of the filter before it.
  EXPECT_EQ(window_->logList->GetItemCount(), 0);
}

// The log's reply shows the remembered filter's list under its title; each
// filter tab shows its own title and puts the info panel away.
TEST_F(EntryBoardTabsTest, EachLogFilterShowsItsListUnderItsTitle) {
  ScriptReply(430010, JsonData(JsonObject{}));
  TapTab(window_->mainTabs, EntryBoardWindow::kLogTab);
  ASSERT_TRUE(window_->logTitleLabel);
  // The request is on the wire before its reply is read: wait for the reply.
  EXPECT_TRUE(Until([&] {
    return server_->CommandsOf(430010).size() == 1 && !window_->logTitleLabel->GetText().empty();
  }));
  EXPECT_EQ(window_->logTitleLabel->GetText(), "#1404") << "the reply shows the remembered first filter";
  // The first tab comes last: its title is already on show, so it proves a change only after
  // another title has replaced it.
  const struct {
    size_t tab;
    const char* title;
  } cases[] = {{1, "#2572"}, {2, "#2573"}, {0, "#1404"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    // Shown on purpose before the tap, so that the check below sees the tab hide it.
    window_->infoPanel->SetActive(true);
    TapTab(window_->logFilterTabs, c.tab);
    EXPECT_EQ(window_->logTitleLabel->GetText(), c.title);
    EXPECT_EQ(window_->logFilter, static_cast<int32_t>(c.tab) + 1);
    EXPECT_FALSE(window_->infoPanel->activeSelf());
  }
  // Here the number 4 is ignored and the last filter stays, whereas FillLogList answers an unknown
  // filter with an empty list.
  window_->ShowLogList(4);
  EXPECT_EQ(window_->logFilter, 1) << "an unknown filter changes nothing";
  EXPECT_EQ(window_->logTitleLabel->GetText(), "#1404");
}

// Three records cover the cases of a row: 1 stays as created and counts as locked, 2 is available
// and free, 3 is available but assigned to entry 5. The assign button appears for record 2 alone,
// and only while an entry waits for a commander. Without a waiting entry, record 3 offers the way
// to its entry instead.
TEST_F(EntryBoardTabsTest, CommanderRowsOfferWhatTheOpenEntryAllows) {
  ProgressRecordManager& records = ProgressRecordManager::Instance();
  records.Reset();
  for (int32_t id : {1, 2, 3}) records.records.insert_or_assign(id, ProgressRecordManager::CreateRecord(id));
  records.FindRecord(2)->SetState(ProgressRecord::kStateAvailable);
  auto held = records.FindRecord(3);
  held->SetState(ProgressRecord::kStateAvailable);
  held->SetAssignedEntry(5);
  const struct {
    const char* name;
    int32_t chosen;
    int32_t own;
    bool handOver;
    // Per record (locked, free, held): free marker, assign button, entry button wired.
    std::array<bool, 3> freeMark;
    std::array<bool, 3> assign;
    std::array<bool, 3> entryButton;
  } cases[] = {
      {"board view", -1, -1, false, {false, true, false}, {false, false, false}, {false, false, true}},
      {"chosen entry open", 4, -1, false, {false, false, false}, {false, true, false}, {false, false, false}},
      {"own entry open", -1, 6, false, {false, false, false}, {false, true, false}, {false, false, false}},
      {"handed over", -1, -1, true, {false, false, false}, {false, false, false}, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerStateModel::Instance().commitEntryId = c.chosen;
    PlayerStateModel::Instance().singleEntryId = c.own;
    // Once the battle has been handed over, even the plain board view offers neither the free
    // marker nor the entry button.
    window_->battleHandOver = c.handOver;
    window_->ShowCommanderList();
    ASSERT_EQ(window_->commanderList->GetItemCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      Element2D* cell = window_->commanderList->GetItem(i);
      const size_t k = static_cast<size_t>(i);
      EXPECT_EQ(CellPart<Element2D>(cell, EntryBoardWindow::kCmdFree)->IsVisible(), c.freeMark[k]);
      EXPECT_EQ(CellPart<Element2D>(cell, EntryBoardWindow::kCmdAssign)->IsVisible(), c.assign[k]);
      EXPECT_FALSE(CellPart<Element2D>(cell, EntryBoardWindow::kCmdAssignB)->IsVisible());
      EXPECT_EQ(CellPart<Button2D>(cell, EntryBoardWindow::kCmdEntryButton)->HasListeners(UiEventKind::Click),
                c.entryButton[k]);
      EXPECT_EQ(CellPart<Element2D>(cell, EntryBoardWindow::kCmdGrowthA)->IsVisible(), i != 0)
          << "a locked commander shows no growth";
    }
  }
  // The waiting ids sit in a shared model; left set, they would keep later tests in the picking
  // view.
  PlayerStateModel::Instance().commitEntryId = -1;
  PlayerStateModel::Instance().singleEntryId = -1;
  records.Reset();
}


// Both conditions are needed to keep the window open: with entry 5 chosen it stays in Battle and
// Sides but closes in Empty0, and without a choice it closes even in Battle.
TEST_F(EntryBoardTabsTest, LeaveWaitsOnlyForAGarrisonChoiceInTheTimedPhases) {
  const struct {
    int32_t chosen;
    BoardState state;
    bool staysOpen;
  } cases[] = {{5, BoardState::Battle, true},
               {5, BoardState::Sides, true},
               {5, BoardState::Empty0, false},
               {-1, BoardState::Battle, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Code(c.state));
    auto* board = OpenWindow<EntryBoardWindow>();
    ASSERT_NE(board, nullptr);
    // Set after the opening, so the case describes the board at the moment of leaving, not what
    // the opening made of it.
    PlayerStateModel::Instance().commitEntryId = c.chosen;
    PlayerStateModel::Instance().state = c.state;
    board->Leave();
    Frame(0.25f);
    EXPECT_EQ(board->IsOpen(), c.staysOpen);
  }
  PlayerStateModel::Instance().commitEntryId = -1;
}

// The remembered tab wins unless the marker on the closed panel is shown. With the commander tab
// remembered and the marker active, the panel opens on the chat tab.
TEST_F(EntryBoardTabsTest, TheSidePanelOpensTheChatTabWhileTheClosedPanelShowsNews) {
  PlayerStateModel::Instance().newsMarkerValue = 77;
  const struct {
    int32_t remembered;
    bool news;
    int32_t tab;
  } cases[] = {{EntryBoardWindow::kLogTab, false, EntryBoardWindow::kLogTab},
               {EntryBoardWindow::kCommanderTab, false, EntryBoardWindow::kCommanderTab},
               {EntryBoardWindow::kCommanderTab, true, EntryBoardWindow::kChatTab}};
  // The server's record grows by one request per opening, so the expected number grows with it; a
  // second request from one opening would fail the check.
  size_t asks = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remembered);
    window_->rememberedTopTab = c.remembered;
    window_->newsMarkerClosed->SetActive(c.news);
    Tap(window_->sidePanelButton.Get());
    EXPECT_EQ(window_->mainTabIndex, c.tab);
    EXPECT_TRUE(window_->sidePanelOpen->activeSelf());
    EXPECT_FALSE(window_->sidePanelClosed->activeSelf());
    ASSERT_TRUE(Until([&] { return server_->CommandsOf(350000).size() == asks + 1; })) << "the news are asked for";
    ++asks;
    Tap(window_->sidePanelCloseButton.Get());
    EXPECT_TRUE(window_->sidePanelClosed->activeSelf());
  }
  // The marker value set at the start travels with the request, which tells the server what the
  // player has already seen.
  EXPECT_NE(Params(350000).find("77"), std::string::npos);
}

TEST_F(EntryBoardTabsTest, TheSidePanelShowsOneStateAtEveryOpeningAndClosesByTouch) {
  // The opening shows every element of the window: the panel's two states
  // stand one over the other unless the opening puts the panel back.
  const auto oneState = [this](bool open) {
    EXPECT_EQ(window_->sidePanelOpen->activeSelf(), open);
    EXPECT_EQ(window_->sidePanelClosed->activeSelf(), !open);
  };
  // The second round closes the window while its panel is still open, to show that this state
  // survives a reopening, and then shuts the panel by touch.
  for (const bool leftOpen : {false, true}) {
    SCOPED_TRACE(leftOpen);
    oneState(false);
    // Comparing the pressed element with the button proves that nothing lies over it; a direct tap
    // would not notice a covering panel.
    EXPECT_EQ(Touch(window_->sidePanelButton.Get()), window_->sidePanelButton.Get());
    oneState(true);
    if (leftOpen) {
      // Closed with the panel open and opened again, as a reply opens it.
      window_->Close();
      Frame(0.25f);
      window_ = OpenWindow<EntryBoardWindow>();
      ASSERT_NE(window_, nullptr);
      oneState(true);
    }
    EXPECT_EQ(Touch(window_->sidePanelCloseButton.Get()), window_->sidePanelCloseButton.Get());
    oneState(false);
    window_->Close();
    Frame(0.25f);
    window_ = OpenWindow<EntryBoardWindow>();
    ASSERT_NE(window_, nullptr);
  }
}

TEST_F(EntryBoardTabsTest, TheIntroOffersThePhaseHintOnceAndConsumesTheFlag) {
  const struct {
    BoardState state;
    std::string_view key;
    int32_t stored;
    bool offered;
  } cases[] = {{BoardState::Sides, EntryBoardWindow::kSidesHintKey, 0, true},
               {BoardState::Sides, EntryBoardWindow::kSidesHintKey, 1, false},
               {BoardState::Battle, EntryBoardWindow::kBattleHintKey, 0, true}};
  ASSERT_TRUE(Until([&] { return !window_->routineStarted; })) << "the opening's own intro ends first";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The stored value is what makes the hint appear once: with 0 the popup is offered, with 1 it
    // is not, although the intro flag is set in both cases.
    engine::PlayerPrefs::SetInt(c.key, c.stored);
    PlayerStateModel::Instance().state = c.state;
    PlayerStateModel::Instance().countdown3 = {100000, 0.0f};
    EntryBoardWindow::SetIntroFlag(true);
    ASSERT_FALSE(window_->routineStarted);
    window_->StartBoardRoutine();
    // Four seconds are enough for the routine to reach the hint. The flag has to be used up even
    // in the case that offers no popup.
    Advance(4.0f);
    EXPECT_FALSE(EntryBoardWindow::introHintFlag);
    CallbackNoticePopup* notice = nullptr;
    for (Screen2DHandler* open : Screen2DHandler::GetOpenList()) {
      if (auto* popup = dynamic_cast<CallbackNoticePopup*>(open); popup != nullptr && popup->IsOpen()) notice = popup;
    }
    EXPECT_EQ(notice != nullptr, c.offered);
    if (notice != nullptr) {
      EXPECT_EQ(notice->textLabel->GetText(),
                LocalizedStringTable::Instance().GetText(c.state == BoardState::Sides ? EntryBoardWindow::kSidesHintText
                                                                                       : EntryBoardWindow::kBattleHintText));
      // Closed before the routine runs on, so the popup is not found again in the next case.
      notice->Close();
    }
    Advance(2.5f);
    EXPECT_FALSE(window_->routineStarted) << "the intro has ended";
    // Preferences outlast the test, so the key is removed instead of leaving a hint marked as
    // seen.
    engine::PlayerPrefs::DeleteKey(c.key);
  }
}

// With no garrison pending the tap opens a question box; with entry 4 pending no box appears.
TEST_F(EntryBoardTabsTest, SkippingProductionAsksFirstUnlessAGarrisonIsPending) {
  const struct {
    int32_t chosen;
    bool asked;
  } cases[] = {{-1, true}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    PlayerStateModel::Instance().commitEntryId = c.chosen;
    Tap(window_->skipButton.Get());
    EXPECT_EQ(!boxes().empty(), c.asked);
    if (!boxes().empty()) {
      EXPECT_EQ(boxes().back().title, LocalizedStringTable::Instance().GetText(EntryBoardWindow::kSkipTitle));
      boxes().back().onButton();
      // The next case expects no box at all, so the answered one has to be cleared away.
      boxes().clear();
    }
  }
  PlayerStateModel::Instance().commitEntryId = -1;
}


// The growth reply hands the board over to the battle: the base camera
// comes back and the board battle starts 1.5 s later; a refused growth
// starts nothing.
TEST_F(EntryBoardTabsTest, TheGrowthReplyStartsTheBoardBattleAfterItsWait) {
  // The refused reply comes first because both cases begin by expecting no mode; a battle started
  // earlier would break that.
  const struct {
    const char* reply;
    GameMode mode;
  } cases[] = {{R"({"status":"-1"})", GameMode::None}, {R"({"status":"1","commanders":[]})", GameMode::Board}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    ScriptReply(430013, JsonCodec::Deserialize(c.reply));
    ServerApi::RequestEntryGrowth(4);
    ASSERT_TRUE(Flush());
    // One second lies before the 1.5 s wait and two seconds lie after it, so the two checks stand
    // on either side of the start.
    Advance(1.0f);
    EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::None) << "not before the wait";
    Advance(1.0f);
    EXPECT_EQ(GameFlowController::Instance().GetMode(), c.mode);
    EXPECT_EQ(PlayerStateModel::Instance().battleActive, c.mode == GameMode::Board);
  }
}

}  // namespace
}  // namespace game
