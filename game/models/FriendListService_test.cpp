/*
 * Runs the friend list service against a fake game server and checks what it sends, how replies
 * change its lists and what GetStatus reports. The fixture gives each friend path a handler that
 * answers from replies_, so a test fills that map, calls a request method, waits in Flush and then
 * inspects the signed requests and the lists. Deliver takes the short way and hands a reply text
 * straight to a reader. The tests share one service instance, so the fixture restarts the client
 * session before and after each of them.
 */
#include "game/core/ClientSession.h"
#include "game/models/FriendListService.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/api/NetTestFixture_test.h"
#include "game/core/BuildConfig.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

// Escapes nothing, so the text must hold no quotes or backslashes.
std::string Q(std::string_view text) { return "\"" + std::string(text) + "\""; }
// The value goes in as raw JSON, so the caller picks its type: Q("4") writes a string and a plain
// "7" writes a number.
std::string Field(std::string_view key, const std::string& value) { return Q(key) + ":" + value; }
std::string Data(const std::string& payload) { return "{\"data\":" + payload + "}"; }
// The extra fields must bring their own leading comma. Player("b") alone has the id b and the
// nickname nb.
std::string Player(const std::string& id, const std::string& more = "") {
  return "{" + Field(K::kPlayerId, Q(id)) + "," + Field(K::kNickname, Q("n" + id)) + more + "}";
}

// Keeps list order and duplicates, so comparing the result checks both.
std::vector<std::string> Ids(const std::vector<PlayerSummary>& list) {
  std::vector<std::string> ids;
  for (const PlayerSummary& p : list) ids.push_back(p.userId);
  return ids;
}

class FriendListServiceTest : public NetTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    NetTest::SetUp();
    ServerConfig::SetEndpointAddresses(Endpoint::Friends, server_->HostUrl("/"), server_->Url("/"));
    for (std::string_view path : ServerConfig::kFriendPaths) {
      // The reply is looked up when the request arrives, not when the handler is registered, so a
      // test can fill replies_ after SetUp. A path without an entry answers with an empty object
      // as its payload.
      server_->ServeSigned("/" + std::string(path), "", [this, path](const FakeGameServer::Signed&) {
        auto it = replies_.find(std::string(path));
        return it == replies_.end() ? Data("{}") : it->second;
      });
    }
  }
  void TearDown() override {
    ClientSession::Restart();
    NetTest::TearDown();
  }

  static FriendListService& friends() { return FriendListService::Instance(); }
  using Reader = void (FriendListService::*)(GenericServerRequest&);
  // Calls the reader directly with a request built on the spot. Nothing was sent, so no status bit
  // is set for it; a test that needs one sets it by hand.
  static void Deliver(Reader reader, const std::string& text) {
    GenericServerRequest request(0, {}, std::nullopt, "", nullptr, false);
    request.SetReplyText(text);
    (friends().*reader)(request);
  }
  // The marker text keeps an absent parameter apart from one sent with an empty value.
  static std::string Param(const FakeGameServer::Signed& request, std::string_view key) {
    for (const auto& [k, v] : request.params) {
      if (k == key) return v;
    }
    return "<missing>";
  }
  // A throttled fetch shows as an unchanged count after Flush.
  size_t SignedCount() const { return server_->signedRequests().size(); }

  std::map<std::string, std::string> replies_;  // by friend path
};

// The steps build on each other and must keep their order: remove takes the front entry that the
// friends fetch brought, and accept needs the request r1 from the requests fetch. A step's index
// is also its path slot, so steps, paths and replies must stay aligned.
TEST_F(FriendListServiceTest, SevenRequestsGoThroughTheSignedServiceAndTheirRepliesApply) {
  const auto& paths = ServerConfig::kFriendPaths;
  replies_[std::string(paths[0])] =
      Data("[" + Player("a", "," + Field(K::kFriendListNumber, Q("4")) + "," + Field(K::kNote, Q("hi"))) + "," +
           Player("b") + "]");
  replies_[std::string(paths[1])] =
      Data("[" + Player("a", "," + Field(K::kLevel, Q("12")) + "," + Field(K::kScore, Q("900"))) + "]");
  replies_[std::string(paths[2])] = Data("[" + Player("r1") + "," + Player("r2") + "]");
  replies_[std::string(paths[3])] = Data("{" + Field(K::kPlayerId, Q("a")) + "}");
  replies_[std::string(paths[4])] = Data("{}");
  // The list number is a bare number here and a quoted one in the friends reply above, so both
  // forms get used.
  replies_[std::string(paths[5])] =
      Data("{" + Field(K::kPlayerId, Q("r1")) + "," + Field(K::kNickname, Q("new")) + "," +
           Field(K::kFriendListNumber, "7") + "}");
  // The id comes back as a number and still has to match the stored text "42".
  replies_[std::string(paths[6])] = Data("{" + Field(K::kPlayerId, "42") + "}");

  // The flag serviceText tells whether the request must also carry the client code.
  struct Step {
    const char* what;
    std::function<void()> send;
    std::string targetId;  // "<missing>" when the request names no other player
    bool serviceText;
  };
  const std::vector<Step> steps = {
      {"friends", [] { friends().FetchFriends(); }, "<missing>", false},
      {"details", [] { friends().FetchFriendDetails(); }, "<missing>", true},
      {"requests", [] { friends().FetchFriendRequests(); }, "<missing>", false},
      {"remove", [] { friends().RemoveFriend(friends().friends.front()); }, "a", false},
      {"send", [] { friends().SendFriendRequest("x9", true); }, "x9", true},
      {"accept", [] { friends().AcceptFriendRequest("r1"); }, "r1", false},
      {"decline",
       [] {
         // The fetched list holds r1 and r2 only, so the entry to decline is added by hand before
         // the request goes out.
         friends().friendRequests.push_back(PlayerSummary{});
         friends().friendRequests.back().userId = "42";
         friends().DeclineFriendRequest("42");
       },
       "42", false},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].what);
    steps[i].send();
    // Read before Flush, while the request is still out; the same call after the reply must say
    // idle.
    EXPECT_EQ(friends().GetStatus(), FriendListService::kBusy);
    ASSERT_TRUE(Flush());
    // A step sends a single request, so the last one recorded belongs to it.
    const FakeGameServer::Signed sent = server_->signedRequests().back();
    EXPECT_EQ(sent.path, "/" + std::string(paths[i]));
    EXPECT_TRUE(sent.signatureOk);
    EXPECT_EQ(Param(sent, K::kFriendOwnId), userId_);
    EXPECT_EQ(Param(sent, K::kPlayerId), steps[i].targetId);
    EXPECT_EQ(Param(sent, K::kClientCode), steps[i].serviceText ? BuildConfig::ClientCode : "<missing>");
    EXPECT_EQ(friends().GetStatus(), FriendListService::kIdle);
  }
  // Remove took "a" out of both lists; accept appended r1 and dropped its
  // request; decline dropped the numeric id's request.
  EXPECT_EQ(Ids(friends().friends), (std::vector<std::string>{"b", "r1"}));
  // The fetched request named this player "nr1", so "new" shows that the entry took the accept
  // reply's data.
  EXPECT_EQ(friends().friends.back().nickname, "new");
  EXPECT_EQ(friends().friends.back().listNumber, 7);
  EXPECT_TRUE(friends().friendDetails.empty());
  EXPECT_EQ(Ids(friends().friendRequests), (std::vector<std::string>{"r2"}));
  // The first step had moved this time forward. Back at -180, it lies a full fetch interval behind
  // even at game time 0.
  EXPECT_EQ(friends().friendsFetchTime, FriendListService::kStaleTime) << "remove and accept refresh the lists";

  // A send without a reply reader leaves no trace in the status.
  friends().SendFriendRequest("x10", false);
  // Checked before Flush, since a busy bit would show while the request is out.
  EXPECT_EQ(friends().GetStatus(), FriendListService::kIdle);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Param(server_->signedRequests().back(), K::kPlayerId), "x10");
}

// The refusal arrives as a bare number in place of the payload object.
TEST_F(FriendListServiceTest, AcceptRefusedWithMinusFiveReportsThreeOnceAndKeepsOtherRequestsBusy) {
  replies_[std::string(ServerConfig::kFriendPaths[5])] = Data("-5");
  friends().friendRequests.push_back(PlayerSummary{});
  friends().friendRequests.back().userId = "r1";
  friends().AcceptFriendRequest("r1");
  ASSERT_TRUE(Flush());
  // A fetch still out when the failure is read stays busy.
  friends().status |= FriendListService::kRequestsOut;
  // The first read reports 3 although the requests bit 0x8 is set, so a failure outranks busy. It
  // clears the failure bits and leaves 0x8, which makes the second read 1.
  EXPECT_EQ(friends().GetStatus(), FriendListService::kRefusedStatus);
  EXPECT_EQ(friends().GetStatus(), FriendListService::kBusy);
  // A refused accept leaves the request in place and adds no friend.
  EXPECT_EQ(Ids(friends().friendRequests), (std::vector<std::string>{"r1"}));
  EXPECT_TRUE(friends().friends.empty());

  // Any other failure of the accept is a plain failure.
  friends().status = 0;
  // The requests bit set by hand was cleared just before; left in, it would turn the last read
  // below from idle into busy.
  Deliver(&FriendListService::OnAcceptFriendRequestReply, Data("-4"));
  EXPECT_EQ(friends().GetStatus(), FriendListService::kFailedStatus);
  EXPECT_EQ(friends().GetStatus(), FriendListService::kIdle);
}

// This fetch has no throttle, so both calls go out. If replies merely appended, the list would end
// as r1, r2, r1, r2.
TEST_F(FriendListServiceTest, TwoRequestFetchesBeforeTheirRepliesHoldTheEntriesOnce) {
  replies_[std::string(ServerConfig::kFriendPaths[2])] = Data("[" + Player("r1") + "," + Player("r2") + "]");
  friends().FetchFriendRequests();
  friends().FetchFriendRequests();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(SignedCount(), 2u);
  EXPECT_EQ(Ids(friends().friendRequests), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(friends().GetStatus(), FriendListService::kIdle);
}

TEST_F(FriendListServiceTest, ThrottledFetchesSendOncePerThreeMinutesUntilARemoveSucceeds) {
  replies_[std::string(ServerConfig::kFriendPaths[0])] = Data("[]");
  friends().FetchFriends();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(SignedCount(), 1u);
  // A marker entry: a throttled fetch that still emptied the list would bring the size to 0.
  friends().friends.push_back(PlayerSummary{});
  friends().FetchFriends();  // within 180 s: nothing sent, nothing changed
  EXPECT_EQ(friends().friends.size(), 1u);
  EXPECT_EQ(friends().GetStatus(), FriendListService::kIdle);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(SignedCount(), 1u);

  // No reply is set for this path, so the default empty object answers, and that counts as a
  // successful remove.
  friends().RemoveFriend(friends().friends.front());
  ASSERT_TRUE(Flush());
  friends().FetchFriends();
  ASSERT_TRUE(Flush());
  // The three are the first fetch, the remove and the fetch after it.
  EXPECT_EQ(SignedCount(), 3u) << "a successful remove makes the next fetch send";
}

TEST_F(FriendListServiceTest, ListRepliesReadTheirKeysAndRefuseMalformedReplies) {
  const std::string clan = "," + Field(K::kClanName, Q("Wolves")) + "," + Field(K::kClanBadge, Q("b3"));
  // The ids are those expected in the friends list afterwards; "old" alone means that the reply
  // left the list untouched.
  struct Case {
    const char* what;
    Reader reader;
    std::string reply;
    bool failed;
    std::vector<std::string> ids;
  };
  // List readers need an array and the remove reader an object, so each refuses the other's shape.
  // Inside an array, entries that are not objects are dropped without failing the reply: 1, a,
  // "x", b gives a and b.
  const std::vector<Case> cases = {
      {"not json", &FriendListService::OnFriendsReply, "nope", true, {"old"}},
      {"no payload", &FriendListService::OnFriendsReply, "{\"other\":[]}", true, {"old"}},
      {"object payload", &FriendListService::OnFriendsReply, Data("{}"), true, {"old"}},
      {"only objects kept", &FriendListService::OnFriendsReply, Data("[1," + Player("a") + ",\"x\"," + Player("b") + "]"),
       false, {"a", "b"}},
      {"bad number skipped", &FriendListService::OnFriendsReply,
       Data("[" + Player("a", "," + Field(K::kFriendListNumber, Q("4x")) + "," + Field(K::kAvatar, "3")) + "]"), false,
       {"a"}},
      {"list for a remove", &FriendListService::OnRemoveFriendReply, Data("[]"), true, {"old"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // List and status are set afresh on each pass, so nothing carries over from the case before.
    friends().friends.assign(1, PlayerSummary{});
    friends().friends[0].userId = "old";
    // Stands in for a sent fetch. Idle after a good reply then proves that the reader cleared the
    // bit.
    friends().status = FriendListService::kFriendsOut;
    Deliver(c.reader, c.reply);
    EXPECT_EQ(Ids(friends().friends), c.ids);
    EXPECT_EQ(friends().GetStatus(), c.failed ? FriendListService::kFailedStatus : FriendListService::kIdle);
  }
  EXPECT_EQ(friends().friends[0].listNumber, 0);
  EXPECT_EQ(friends().friends[0].avatar, "");

  // The clan triple is read only when all three keys are good.
  struct ClanCase {
    std::string more;
    bool inClan;
  };
  // Only the first entry has a usable id, a name and a badge. The others have the id 0, an empty
  // id, or no name.
  const std::vector<ClanCase> clans = {
      {"," + Field(K::kClanId, Q("17")) + clan, true},
      {"," + Field(K::kClanId, Q("0")) + clan, false},
      {"," + Field(K::kClanId, Q("")) + clan, false},
      {"," + Field(K::kClanId, Q("17")) + "," + Field(K::kClanBadge, Q("b3")), false},
  };
  for (const ClanCase& c : clans) {
    SCOPED_TRACE(c.more);
    Deliver(&FriendListService::OnFriendDetailsReply,
            Data("[" + Player("d", "," + Field(K::kLevel, Q("8")) + c.more) + "]"));
    // Still one entry after several deliveries, because a details reply replaces the list.
    ASSERT_EQ(friends().friendDetails.size(), 1u);
    const PlayerSummary& d = friends().friendDetails[0];
    // The level is read whether or not the clan fields are good, so bad clan data does not cost
    // the player's entry.
    EXPECT_EQ(d.level, 8);
    EXPECT_EQ(d.inClan, c.inClan);
    EXPECT_EQ(d.clanId, c.inClan ? 17 : 0);
    EXPECT_EQ(d.clanName.has_value(), c.inClan);
  }
}

TEST_F(FriendListServiceTest, LookupsRemoveTheFirstMatchAndResetKeepsTheSelectedPlayer) {
  for (const char* id : {"a", "b", "a"}) {
    friends().friends.push_back(PlayerSummary{});
    friends().friends.back().userId = id;
  }
  friends().RemoveFromFriendLists("");
  // Of a, b, a only the first a goes, which leaves b, a. The call with the empty id before it
  // changed nothing.
  friends().RemoveFromFriendLists("a");
  EXPECT_EQ(Ids(friends().friends), (std::vector<std::string>{"b", "a"}));
  EXPECT_NE(friends().FindFriend("a"), nullptr);
  friends().blocked.insert_or_assign("z", PlayerRef{"z", "zed", "", ""});
  EXPECT_TRUE(friends().IsBlocked("z"));
  EXPECT_TRUE(friends().Unblock("z"));
  // The first call already took the id out, so there is nothing left to remove.
  EXPECT_FALSE(friends().Unblock("z"));

  PlayerSummary picked;
  picked.userId = "p";
  friends().SetSelectedPlayer(picked);
  // Gives Reset a busy bit to clear; without it the idle check below would pass anyway.
  friends().status = FriendListService::kDetailsOut;
  friends().Reset();
  EXPECT_TRUE(friends().friends.empty());
  EXPECT_EQ(friends().GetStatus(), FriendListService::kIdle);
  ASSERT_NE(friends().GetSelectedPlayer(), nullptr);
  EXPECT_EQ(friends().GetSelectedPlayer()->userId, "p");
}

}  // namespace
}  // namespace game
