// The inbox opened by its reply through the real transport: the list's
// order and first selection with its read mark, the reward slots, claims
// within and over the stores' limits, the HUD marker of the claim, deletes
// (refused for an unclaimed reward, the last one leaving the empty state)
// and replies that act on the entry they were sent for.

#include "game/screens/inbox/InboxWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiLobby.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/models/InboxModel.h"
#include "game/screens/inbox/TextEntryWindow.h"
#include "game/screens/inbox/TextEntryPanel.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

// An entry of the inbox reply.
struct Entry {
  int32_t id;
  int32_t readState;
  // 0 stands for no reward and 1 for one not yet claimed; any value but 0 also makes OpenWith send
  // kind 2 instead of 0.
  int32_t rewardState;
  std::vector<std::string> attachments;
};

// Drives the window through replies and clicks. SetUp writes an item table and three texts and
// scripts default replies; a test then calls OpenWith, clicks elements and compares the commands
// the fake server received with the model and the visible elements.
class InboxWindowTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Item 13 is resource 1, 61 a plain item, 99 the tracked one.
    TableGrid items;
    for (const auto& [key, type] : {std::pair{"13", "13"}, {"61", "12"}, {"77", "12"}, {"99", "12"}}) {
      std::vector<std::string> row(19, "0");
      row[0] = key;
      row[1] = type;
      row[3] = std::string("item_") + key;
      row[5] = std::string("icon_") + key;
      items.push_back(row);
    }
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(
        path, TablePacker::BuildDataBundle({TablePacker::Pack(std::string(ResourceNames::kDataItemTable), items)}, 1)));
    // kOverLimitText has to stay the highest of the three text ids: it sizes the list, and the
    // other two are written by plain index.
    std::vector<std::string> texts(InboxWindow::kOverLimitText + 1);
    texts[InboxWindow::kOverLimitText] = "over the limit";
    texts[InboxWindow::kUnclaimedDeleteText] = "claim first";
    texts[InboxWindow::kExpiryText] = "ends in {0}";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    MakeAbilityInterfaceRoot();
    // The registry is a singleton that outlives a test, so the marker is lowered here and again in
    // TearDown; one left over would break the claim test's check that plain items raise none.
    KeyedListRegistry::Instance().SetHudMarker(false);
    InboxWindow::RegisterWindow();
    RewardGridWindow::RegisterWindow();
    // Opening on an unread entry sends 420002 by itself, so even tests that ignore the read mark
    // need that reply ready. The empty delete reply carries no status, which is why the delete
    // test scripts its own.
    for (int32_t command : {420002, 420003, 420005}) ScriptReply(command, JsonCodec::Deserialize("{}"));
    ScriptReply(420006, JsonCodec::Deserialize(R"({"new_count":0,"second_count":0})"));
    // A claim also asks for the player data; this is the answer it gets.
    ScriptReply(130001, JsonCodec::Deserialize(R"({"res1":"1","res2":"2","res3":"3","premium":"4"})"));
  }
  void TearDown() override {
    KeyedListRegistry::Instance().SetHudMarker(false);
    ApiTest::TearDown();
  }
  InboxWindow* OpenWith(const std::vector<Entry>& entries) {
    // The text starts with its bracket, so a size above 1 means that an entry is already in it and
    // a comma is due before the next.
    std::string list = "[";
    for (const Entry& e : entries) {
      std::string attachments;
      for (const std::string& a : e.attachments) {
        // Splits at the first underscore: "99_50" gives id 99 and count 50. The underscore is
        // required, because without it the whole text would serve as both id and count.
        const size_t split = a.find('_');
        attachments += std::string(attachments.empty() ? "" : ",") + R"({"id":")" + a.substr(0, split) +
                       R"(","item_count":")" + a.substr(split + 1) + R"("})";
      }
      // Kind 2 carries attachments and their state.
      list += std::string(list.size() > 1 ? "," : "") + R"({"id":)" + std::to_string(e.id) +
              R"(,"inbox_kind":2,"read_state":)" + std::to_string(e.readState) +
              R"(,"end_time":4000000000,"sent_time":0,"kind":)" + (e.rewardState != 0 ? "2" : "0") +
              R"(,"attachment_state":)" + std::to_string(e.rewardState) + R"(,"attachments":[)" + attachments + "]}";
    }
    // No entries leave "[]", the empty inbox.
    ScriptReply(420001, JsonCodec::Deserialize(list + "]"));
    ServerApi::RequestInbox();
    Exchange();
    InboxWindow* window = WindowManager::Instance().Get<InboxWindow>();
    // A window that exists but is closed counts as none, so a test's single null check covers
    // both.
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  static std::vector<int32_t> ShownIds() {
    std::vector<int32_t> ids;
    for (const InboxMessage& m : InboxModel::Instance().CurrentMessages) ids.push_back(m.MessageId);
    return ids;
  }
  static size_t ShownSlots(const InboxWindow& window) {
    size_t n = 0;
    for (const auto& slot : window.rewardSlots) n += slot->IsVisible() ? 1 : 0;
    return n;
  }
  // Raises the event straight on the element, without a touch and without asking whether it is
  // visible. The assertion leaves only this helper, so the test itself runs on after a null
  // element.
  static void Click(Element2D* element) {
    ASSERT_NE(element, nullptr);
    element->Raise(UiEventKind::Click);
  }
  // Empty when no box is open as well as when the box has no message, so only a comparison with a
  // nonempty text proves an open box.
  static std::string BoxText() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() ? box->message().value_or(std::string()) : std::string();
  }
  // Counts everything received so far, not just the latest step; a test that sends the same
  // command in a loop compares with a count taken before.
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
};

TEST_F(InboxWindowTest, UnreadEntriesComeFirstAndTheFirstIsSelectedAndMarkedRead) {
  InboxWindow* window = OpenWith({{1, 2, 0, {}}, {2, 1, 0, {}}, {3, 2, 0, {}}, {4, 1, 0, {}}});
  ASSERT_NE(window, nullptr);
  // Read state 1 sorts before 2, and both groups keep the order of the reply: unread 2 and 4, then
  // read 1 and 3.
  EXPECT_EQ(ShownIds(), (std::vector<int32_t>{2, 4, 1, 3}));
  EXPECT_EQ(window->entryList->GetItemCount(), 4);
  EXPECT_EQ(window->selectedId, 2);
  EXPECT_TRUE(window->detailFrame->IsVisible());
  EXPECT_FALSE(window->claimButton->IsVisible()) << "no reward";
  ASSERT_EQ(Sent(420002), 1u);
  EXPECT_EQ(Params(420002), R"({"id":2})");
  // The mark's reply reads the entry it was sent for.
  EXPECT_EQ(InboxModel::Instance().CurrentMessages[0].MessageValue, InboxWindow::kReadState);

  // A reply for entry 4, while entry 2 stays selected, marks entry 4.
  ServerApi::MarkInboxEntryRead(4);
  Exchange();
  EXPECT_EQ(InboxModel::Instance().CurrentMessages[1].MessageValue, InboxWindow::kReadState);
  EXPECT_EQ(window->selectedId, 2);
}

// The reply button answers the selected entry: the text entry opens on it
// and sends the typed text about that entry; without a selection it hides.
TEST_F(InboxWindowTest, TheReplyButtonSendsATypedTextAboutTheSelectedEntry) {
  TextEntryWindow::RegisterWindow();
  InboxWindow* window = OpenWith({{5, 1, 0, {}}, {6, 2, 0, {}}});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->selectedId, 5);
  EXPECT_TRUE(window->replyButton->IsVisible());
  ScriptReply(420008, JsonCodec::Deserialize(R"({"status":1})"));
  Click(window->replyButton.Get());
  auto* entry = WindowManager::Instance().Get<TextEntryWindow>();
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->IsOpen());
  entry->entryPanel->EntryField->SetText("thanks");
  Click(entry->entryPanel->ConfirmButton.Get());
  Exchange();
  // The confirm closes it (and the window manager may let it go).
  const auto* after = WindowManager::Instance().Get<TextEntryWindow>();
  EXPECT_TRUE(after == nullptr || !after->IsOpen());
  ASSERT_EQ(Sent(420008), 1u);
  EXPECT_EQ(Params(420008), R"({"target":5,"text":"thanks"})");

  // Opens again on an empty list, which must take away the earlier selection and the button with
  // it.
  InboxWindow* empty = OpenWith({});
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->replyButton->IsVisible());
}

TEST_F(InboxWindowTest, AnEmptyInboxShowsTheEmptyState) {
  InboxWindow* window = OpenWith({});
  ASSERT_NE(window, nullptr);
  for (Element2D* hidden : std::vector<Element2D*>{window->claimButton.Get(), window->deleteButton.Get(),
                                                   window->detailFrame.Get(), window->titleLabel.Get(),
                                                   window->textLabel.Get(), window->entryList.Get()}) {
    EXPECT_FALSE(hidden->IsVisible()) << hidden->gameObject()->name();
  }
  EXPECT_EQ(ShownSlots(*window), 0u);
  EXPECT_EQ(Sent(420002), 0u);
}

TEST_F(InboxWindowTest, FiveOfSevenRewardsShowAndTheClaimMarksTheHudForAnyButPlainItems) {
  struct Case {
    std::vector<std::string> attachments;
    bool marker;
  };
  // The case that expects no marker goes first: nothing in the loop lowers the marker, so one
  // raised by item 99 would still show in a later case.
  const Case cases[] = {
      {{"61_1", "61_2", "61_3", "61_4", "61_5", "61_6", "61_7"}, false},
      {{"61_1", "99_50"}, true},
  };
  int32_t id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attachments.size());
    InboxWindow* window = OpenWith({{++id, 2, 1, c.attachments}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ShownSlots(*window), std::min<size_t>(c.attachments.size(), InboxWindow::kRewardSlots));
    ASSERT_TRUE(window->claimButton->IsVisible());
    const size_t before = Sent(420003);
    Click(window->claimButton.Get());
    Exchange();
    ASSERT_EQ(Sent(420003), before + 1);
    EXPECT_EQ(Params(420003), R"({"id":)" + std::to_string(id) + "}");
    EXPECT_EQ(KeyedListRegistry::Instance().IsHudMarkerShown(), c.marker);
    EXPECT_EQ(InboxModel::Instance().CurrentMessages[0].RewardValue, InboxWindow::kRewardClaimed);
    EXPECT_FALSE(window->claimButton->IsVisible()) << "claimed";
    // Closing here lets the non-null window of the next case prove a fresh opening.
    Click(window->closeButton.Get());
    Exchange();
    EXPECT_FALSE(window->IsOpen());
  }
}

TEST_F(InboxWindowTest, ARewardReachingItsStoreLimitAsksFirst) {
  PlayerData::SetCapacity1(100);
  // Resource 1 holds 60 of 100, and the reward adds 40 of item 13, which counts as that resource.
  // The sum of 100 is not above the limit, yet it has to bring up the question.
  SetWallet(60, 0, 0, 0);
  InboxWindow* window = OpenWith({{5, 2, 1, {"13_40"}}});
  ASSERT_NE(window, nullptr);
  Click(window->claimButton.Get());
  EXPECT_EQ(BoxText(), "over the limit") << "60 + 40 reaches the capacity exactly";
  EXPECT_EQ(Sent(420003), 0u);
  Click(PopupManager::Instance().GetMessageBox()->firstButton.Get());
  Exchange();
  EXPECT_EQ(Sent(420003), 1u) << "confirmed: claimed anyway";
}

TEST_F(InboxWindowTest, DeletesAreRefusedForUnclaimedRewardsAndTheLastLeavesTheEmptyState) {
  InboxWindow* window = OpenWith({{6, 2, 1, {"61_1"}}});
  ASSERT_NE(window, nullptr);
  // Reward state 1 is not claimed yet: the window turns the delete down by itself, and the server
  // hears nothing of it.
  Click(window->deleteButton.Get());
  EXPECT_EQ(TakeNotice(), "claim first");
  EXPECT_EQ(Sent(420005), 0u);
  Click(window->closeButton.Get());

  window = OpenWith({{7, 2, 0, {}}});
  ASSERT_NE(window, nullptr);
  // Status 1 accepts the delete; with -1 or 0 the entry would stay.
  ScriptReply(420005, JsonCodec::Deserialize(R"({"status":1})"));
  Click(window->deleteButton.Get());
  Exchange();
  ASSERT_EQ(Sent(420005), 1u);
  // The test sends no second inbox request: the reply to the delete is enough to empty the open
  // window.
  EXPECT_EQ(window->entryList->GetItemCount(), 0);
  EXPECT_EQ(window->selectedId, -1);
  EXPECT_FALSE(window->detailFrame->IsVisible());
  EXPECT_FALSE(window->deleteButton->IsVisible());
}

}  // namespace
}  // namespace game
