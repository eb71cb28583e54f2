// The inbox window against the inbox replies from the fake game server: an
// expired entry purges once per opening (420007), a live inbox opens at
// once and its entry operations change the open window, and the claims ask
// for the player data with the window open or not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/api/ServerApiLobby.h"
#include "game/screens/LobbyWindowsFixture_test.h"
#include "game/models/InboxModel.h"

namespace game {
namespace {

using InboxLobbyCallTest = LobbyWindowsTest;

// One entry, ending at the given server second (0: long past).
std::string InboxList(int64_t endTime) {
  return R"([{"id":7,"inbox_kind":2,"read_state":1,"end_time":)" + std::to_string(endTime) +
         R"(,"sent_time":0,"kind":0}])";
}

TEST_F(InboxLobbyCallTest, AnExpiredEntryPurgesOncePerOpeningThenTheListShows) {
  // The server keeps reporting the entry expired (its clock runs ahead).
  ScriptReply(420001, JsonCodec::Deserialize(InboxList(0)));
  ScriptReply(420007, JsonData(JsonObject{}));
  Script(420002, "{}");
  ServerApi::RequestInbox();
  Exchange();
  // The purge goes first, its reply asks for the list again; the list
  // shows its first entry, unread, and sends its read mark.
  EXPECT_EQ(InboxArrivals(), (std::vector<std::string>{"cmd:420001", "cmd:420007", "cmd:420001", "cmd:420002"}));
  InboxWindow* window = Shown<InboxWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
  ASSERT_EQ(InboxModel::Instance().CurrentMessages.size(), 1u);
  EXPECT_EQ(InboxModel::Instance().CurrentMessages[0].MessageId, 7);
  for (int i = 0; i < 3; ++i) Exchange();
  EXPECT_EQ(Sent(420007), 1u) << "no purge and inbox loop";
  EXPECT_EQ(Sent(420001), 2u);

  // The next opening may purge again.
  ServerApi::RequestInbox();
  Exchange();
  EXPECT_EQ(Sent(420007), 2u);
  EXPECT_EQ(Sent(420001), 4u);
}

TEST_F(InboxLobbyCallTest, ALiveInboxOpensAtOnceAndItsEntryOperationsChangeTheOpenWindow) {
  ScriptReply(420001, JsonCodec::Deserialize(InboxList(4'000'000'000)));
  Script(420002, "{}");
  ServerApi::RequestInbox();
  Exchange();
  EXPECT_EQ(Sent(420007), 0u);
  InboxWindow* window = Shown<InboxWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(InboxModel::Instance().AllMessages.size(), 1u);

  Script(420006, R"({"new_count":3,"second_count":4})");
  ServerApi::RequestInboxCounts();
  Exchange();
  EXPECT_EQ(InboxModel::Instance().NewCount, 3);
  EXPECT_EQ(InboxModel::Instance().SecondCount, 4);

  ServerApi::MarkInboxEntryRead(7);
  Exchange();
  EXPECT_EQ(Params(420002), R"({"id":7})");
  EXPECT_EQ(InboxModel::Instance().NewCount, 2);
  EXPECT_EQ(InboxModel::Instance().AllMessages[0].MessageValue, InboxWindow::kReadState);

  // A refused delete keeps the entry's cell; an accepted one takes it out
  // (the model keeps it until the next inbox reply).
  struct Case {
    int32_t status;
    std::vector<std::string> boxes;
    size_t left;
  };
  for (const Case& c : {Case{-1, {"|#2490"}, 1}, Case{0, {}, 1}, Case{1, {}, 0}}) {
    SCOPED_TRACE(c.status);
    ScriptReply(420005, JsonData(JsonObject{{"status", JsonData(c.status)}}));
    ServerApi::DeleteInboxEntry(7);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(NewBoxes(), c.boxes);
    EXPECT_EQ(InboxModel::Instance().AllMessages.size(), 1u);
    EXPECT_EQ(window->selectedId, c.left == 1 ? 7 : -1);
  }
}

TEST_F(InboxLobbyCallTest, ClaimsAlwaysAskForThePlayerDataWindowOrNot) {
  Script(420003, "{}");
  Script(420004, "{}");
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    if (open) OpenWindow<InboxWindow>();
    const size_t before = Sent(130001);
    ServerApi::ClaimInboxEntry(7);
    ServerApi::ClaimAllInbox();
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    Exchange();
    EXPECT_EQ(Sent(130001), before + 2);
  }
}

}  // namespace
}  // namespace game
