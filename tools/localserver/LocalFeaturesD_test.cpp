// The local server's inbox, challenge marks and friendly-battle record
// on the demo file, each answer read back with the client's
// own message of its command.

#include "tools/localserver/LocalFeaturesD.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/battle_log/ChallengePostRequest.h"
#include "game/net/messages/battle_log/ChatCountersRequest.h"
#include "game/net/messages/store/EventNoticeRequest.h"
#include "game/net/messages/battles/FriendBattleStatusRequest.h"
#include "game/net/messages/inbox/InboxClaimAllRequest.h"
#include "game/net/messages/inbox/InboxClaimRequest.h"
#include "game/net/messages/inbox/InboxCountsRequest.h"
#include "game/net/messages/inbox/InboxEntryClaimRequest.h"
#include "game/net/messages/inbox/InboxExpiryRequest.h"
#include "game/net/messages/inbox/InboxListRequest.h"
#include "game/net/messages/inbox/InboxMarkRequest.h"
#include "game/screens/inbox/InboxWindow.h"

namespace localserver {
namespace {

using game::InboxWindow;
using game::JsonData;

// The test framework builds a new fixture for each test, so claims, deletions and clock changes do
// not carry over. Messages go straight to Reply without a FakeGameServer between, which means the
// registration in ServeFeaturesD is not exercised here.
class LocalFeaturesDTest : public ::testing::Test {
 protected:
  // Sends the message's parameters and reads the answer into it.
  bool Exchange(game::ServerRequest& message) {
    // A message without parameters is sent as a default JsonData, so Reply must cope with a value
    // that is no object.
    const std::optional<JsonData> params = message.GetParams();
    const JsonData payload = features_.Reply(message.command, params.value_or(JsonData()));
    return message.ReadReply(&payload);
  }
  std::vector<game::InboxMessage> Inbox() {
    game::InboxListRequest list(nullptr);
    EXPECT_TRUE(Exchange(list));
    // A missing list becomes an empty one, so a test fails on its size check instead of reading an
    // absent value.
    return list.entries.value_or(std::vector<game::InboxMessage>{});
  }
  // The result of deleting the entry: 1 deleted, -1 refused.
  int32_t Delete(int32_t id) {
    // Despite its name this message carries the deletion: its result is the 1 or -1 that 420005
    // answers.
    game::InboxEntryClaimRequest remove(nullptr);
    remove.entryId = id;
    EXPECT_TRUE(Exchange(remove));
    return remove.result;
  }
  // The first number counts unread entries, the second those whose attachment still waits.
  std::pair<int32_t, int32_t> Counts() {
    game::InboxCountsRequest counts(nullptr);
    EXPECT_TRUE(Exchange(counts));
    return {counts.newCount, counts.secondCount};
  }
  void Claim(int32_t id) {
    game::InboxClaimRequest claim(nullptr);
    claim.entryId = id;
    EXPECT_TRUE(Exchange(claim));
  }

  // The clock and the wallet are declared before features_, because members are initialised in
  // that order and the constructor reads the clock at once.
  int64_t now_ = 1'700'000'000;
  LocalFeaturesD::Amounts wallet_{100, 0, 0, 5};
  // The callbacks read the fixture's members at each call, so a test moves time simply by changing
  // now_.
  LocalFeaturesD features_{LOCALSERVER_TEST_CONTENT_DIR, [this] { return now_; },
                           [this](const LocalFeaturesD::Amounts& delta) {
                             // Adds the change and returns the whole wallet, which is what Reply
                             // turns into the answer to a claim.
                             for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
                             return wallet_;
                           }};
};

// Each case pairs a maker of a message with a check of what it read, and all run against the same
// features_. None of them claims or deletes, so their order does not alter the expected values.
TEST_F(LocalFeaturesDTest, EveryAnswerReadsWithTheClientsMessage) {
  const struct {
    std::function<std::unique_ptr<game::ServerRequest>()> make;
    std::function<void(const game::ServerRequest&)> check;
  } cases[] = {
      {[] { return std::make_unique<game::InboxListRequest>(nullptr); },
       [](const game::ServerRequest& m) {
         // Reads the optional list directly; the loop below runs a check only after the exchange
         // has succeeded.
         const auto& entries = *static_cast<const game::InboxListRequest&>(m).entries;
         ASSERT_EQ(entries.size(), 3u);
         EXPECT_EQ(entries[0].MessageId, 9001);
         EXPECT_EQ(entries[0].MessageTitle, "Welcome, commander");
         EXPECT_EQ(entries[0].MessageValue, InboxWindow::kUnreadState);
         EXPECT_EQ(entries[0].RewardValue, InboxWindow::kNoReward);
         EXPECT_EQ(entries[1].RewardValue, InboxWindow::kRewardUnclaimed);
         // Each text joins an item key and its count. These three are wallet items, and the claim
         // tests below rest on their amounts of 500, 300 and 10.
         EXPECT_EQ(entries[1].Attachments, (std::vector<std::string>{"61_500", "62_300", "64_10"}));
         // The file gives the sending time as 3600 seconds ago, counted from the fixture's clock.
         EXPECT_EQ(entries[1].MessageExtra, 1'700'000'000 - 3600);
         EXPECT_EQ(entries[2].MessageValue, InboxWindow::kReadState);
         EXPECT_FALSE(static_cast<const game::InboxListRequest&>(m).expired);
       }},
      {[] { return std::make_unique<game::InboxCountsRequest>(nullptr); },
       [](const game::ServerRequest& m) {
         // Of the three entries the last is already read, which leaves two unread; only the second
         // has an attachment waiting.
         EXPECT_EQ(static_cast<const game::InboxCountsRequest&>(m).newCount, 2);
         EXPECT_EQ(static_cast<const game::InboxCountsRequest&>(m).secondCount, 1);
       }},
      {[] {
         auto post = std::make_unique<game::ChallengePostRequest>(nullptr);
         post->postText = "Who dares?";
         return post;
       },
       [](const game::ServerRequest& m) { EXPECT_EQ(static_cast<const game::ChallengePostRequest&>(m).postStatus, 1); }},
      {[] { return std::make_unique<game::ChallengePostRequest>(nullptr); },
       [](const game::ServerRequest& m) { EXPECT_EQ(static_cast<const game::ChallengePostRequest&>(m).postStatus, 0); }},
      {[] { return std::make_unique<game::ChatCountersRequest>(nullptr); },
       [](const game::ServerRequest& m) {
         const auto& marks = static_cast<const game::ChatCountersRequest&>(m).marks;
         ASSERT_EQ(marks.size(), 2u);
         EXPECT_EQ(marks.at(7001), 1);
         EXPECT_EQ(marks.at(7002), 0);
       }},
      {[] { return std::make_unique<game::FriendBattleStatusRequest>(nullptr); },
       [](const game::ServerRequest& m) {
         const auto& status = static_cast<const game::FriendBattleStatusRequest&>(m);
         // The first five come from the top level of the reply and the last three from its detail
         // object, so a swapped key would show here.
         EXPECT_EQ(status.counters, (std::array<int32_t, 8>{0, 1, 0, 5, 2, 0, 1, 4}));
         EXPECT_EQ(status.marks, "10100");
       }},
      {[] { return std::make_unique<game::InboxExpiryRequest>(nullptr); }, [](const game::ServerRequest&) {}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<game::ServerRequest> message = c.make();
    // Names the command in a failure, as the cases share the same lines.
    SCOPED_TRACE(message->command);
    ASSERT_TRUE(Exchange(*message));
    c.check(*message);
  }
  EXPECT_EQ(Inbox().size(), 3u);  // the purge found nothing expired
  // Nothing was claimed, so the wallet must still hold its first amounts.
  EXPECT_EQ(wallet_, (LocalFeaturesD::Amounts{100, 0, 0, 5}));
}

// The steps build on each other: the deletion refused at first succeeds only after the claim, and
// the last purge relies on 9002 being gone already.
TEST_F(LocalFeaturesDTest, TheInboxKeepsMarksClaimsAndDeletionsForTheRun) {
  game::InboxMarkRequest mark(nullptr);
  mark.inboxEntryId = 9001;
  ASSERT_TRUE(Exchange(mark));
  EXPECT_EQ(Inbox()[0].MessageValue, InboxWindow::kReadState);
  // Reading 9001 lowers the unread count from 2 to 1; 9002 is still unread and still waiting.
  EXPECT_EQ(Counts(), std::make_pair(1, 1));

  EXPECT_EQ(Delete(9002), -1);  // its attachment still waits
  // An id that is not in the inbox is refused in the same way.
  EXPECT_EQ(Delete(4242), -1);
  Claim(9002);
  Claim(9002);  // paid once
  // The three items pay into slots 1, 2 and 4: 100 + 500, 0 + 300 and 5 + 10. A second payment
  // would have given 1100 in the first.
  EXPECT_EQ(wallet_, (LocalFeaturesD::Amounts{600, 300, 0, 15}));
  EXPECT_EQ(Inbox()[1].RewardValue, InboxWindow::kRewardClaimed);
  // Claiming does not mark an entry read, so only the second count falls.
  EXPECT_EQ(Counts(), std::make_pair(1, 0));
  EXPECT_EQ(Delete(9002), 1);
  // The entry has already left, so the same request is now refused.
  EXPECT_EQ(Delete(9002), -1);

  game::InboxClaimAllRequest all(nullptr);
  ASSERT_TRUE(Exchange(all));
  EXPECT_EQ(wallet_, (LocalFeaturesD::Amounts{600, 300, 0, 15}));  // nothing left to pay

  // The clock lands exactly on the end time, which the purge counts as expired.
  now_ += 172800;  // the maintenance notice's end
  game::InboxExpiryRequest purge(nullptr);
  ASSERT_TRUE(Exchange(purge));
  const std::vector<game::InboxMessage> left = Inbox();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].MessageId, 9001);
}

// The second request finds every entry claimed, so the wallet shows one payment rather than two.
TEST_F(LocalFeaturesDTest, ClaimingAllPaysEveryWaitingAttachment) {
  game::InboxClaimAllRequest all(nullptr);
  ASSERT_TRUE(Exchange(all));
  ASSERT_TRUE(Exchange(all));
  EXPECT_EQ(wallet_, (LocalFeaturesD::Amounts{600, 300, 0, 15}));
  EXPECT_EQ(Counts().second, 0);
}

// A link message goes first, reads as the client's link entry (its text
// for the Link button) and leaves again, the file's entries as they were.
TEST_F(LocalFeaturesDTest, ALinkMessageComesFirstAndLeavesAgain) {
  const int64_t id = features_.AddLinkMessage("Field guide", "Read it.", 86400);
  // One above the highest id in the file, 9003.
  EXPECT_EQ(id, 9004);
  std::vector<game::InboxMessage> entries = Inbox();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].MessageId, 9004);
  EXPECT_EQ(entries[0].MessageKind, InboxWindow::kLinkKind);
  EXPECT_EQ(entries[0].LinkTextA, "Field guide");
  EXPECT_EQ(entries[0].MessageBody, "Read it.");
  EXPECT_EQ(entries[0].MessageValue, InboxWindow::kUnreadState);
  EXPECT_EQ(entries[1].MessageId, 9001);
  features_.RemoveMessage(id);
  entries = Inbox();
  ASSERT_EQ(entries.size(), 3u);
  // With the message gone, the first entry of the file leads again.
  EXPECT_EQ(entries[0].MessageId, 9001);
}

// A base attacked while its player was away, and the day's notice: set for
// a run, read as the client reads them, and taken back.
TEST_F(LocalFeaturesDTest, AnUnseenDefenceAndTheDaysNoticeAreSetAndTakenBack) {
  // Both helpers send a new request at each call, so they show the state at that moment.
  const auto record = [this] {
    game::FriendBattleStatusRequest status(nullptr);
    EXPECT_TRUE(Exchange(status));
    return status.counters;
  };
  const auto notice = [this] {
    auto read = std::make_unique<game::EventNoticeRequest>(nullptr);
    EXPECT_TRUE(Exchange(*read));
    return read;
  };
  // The empty object that stands for no notice is read as id 0.
  EXPECT_EQ(notice()->noticeId, 0) << "the demo serves none";
  // The setter returns the count it replaced: 0 from the file here, and the 1 set now when it is
  // taken back below.
  EXPECT_EQ(features_.SetUnseenDefences(1), 0);
  EXPECT_EQ(record(), (std::array<int32_t, 8>{1, 1, 0, 5, 2, 0, 1, 4})) << "only the first counter moves";
  features_.SetDayNotice(7001, "Welcome back", "The base held.", 3600);
  const auto due = notice();
  EXPECT_EQ(due->noticeId, 7001);
  EXPECT_EQ(due->startTime, now_);
  EXPECT_EQ(due->endTime, now_ + 3600);
  EXPECT_TRUE(due->enabled);
  EXPECT_EQ(due->title, "Welcome back");
  EXPECT_EQ(due->text, "The base held.");
  EXPECT_EQ(features_.SetUnseenDefences(0), 1);
  // Zero seconds remove the notice; the id and texts are not used then.
  features_.SetDayNotice(7001, {}, {}, 0);
  EXPECT_EQ(record()[0], 0);
  EXPECT_EQ(notice()->noticeId, 0);
}

}  // namespace
}  // namespace localserver
