/*
 * These tests drive the AchievementService singleton against a fake game server, from loading
 * records through counting, posting, claiming and platform reports. The fixture restarts the
 * client session around each test, packs a small achievement table and serves the five achievement
 * paths from replies_, so a test puts a reply in the map and then makes the call. Most tests start
 * with LoadWith, because events count nothing before a load. They then read the service's queue
 * and records, or the signed posts the server kept. An unqualified Flush() is the net fixture's;
 * service().Flush() is what posts the queued changes.
 */
#include "game/core/ClientSession.h"
#include "game/platform/AchievementService.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/SocialPlatform.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/json/JsonCodec.h"
#include "game/api/NetTestFixture_test.h"
#include "game/core/BuildConfig.h"
#include "game/json/JsonData.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/AchievementNoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "testing/CutAfterReplyProxy.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

// An achievement row: id, type, target, platform id; rewards as a list cell.
std::vector<std::string> Row(int32_t id, int32_t type, int32_t target, const std::string& rewards = "[]") {
  // The table row has 15 cells, and those not set here stay empty strings. The platform id sits in
  // the last cell, index 14, so a shorter row could not carry it.
  std::vector<std::string> row(15);
  row[0] = std::to_string(id);
  row[1] = "name" + std::to_string(id);
  row[4] = std::to_string(type);
  row[5] = std::to_string(target);
  row[6] = rewards;
  row[14] = "platform." + std::to_string(id);
  return row;
}

// One record of a load or progress reply.
std::string Record(int32_t id, int32_t state, int32_t count) {
  // State and count are written as quoted numbers, inside an array of one object: Record(1, 0, 7)
  // carries state "0" and count "7" under id "1".
  return "{\"" + std::string(K::kId) + "\":\"" + std::to_string(id) + "\",\"" + std::string(K::kAchievementValues) +
         "\":[{\"" + std::string(K::kState) + "\":\"" + std::to_string(state) + "\",\"" + std::string(K::kCount) +
         "\":\"" + std::to_string(count) + "\"}]}";
}
std::string ListReply(const std::vector<std::string>& records) {
  // The comma goes in only once the list has text, so an empty vector gives a valid empty array.
  // The work slot test relies on that to load a player with no records.
  std::string list;
  for (const std::string& r : records) list += (list.empty() ? "" : ",") + r;
  return "{\"" + std::string(K::kList) + "\":[" + list + "]}";
}

class AchievementServiceTest : public NetTest {
 protected:
  void SetUp() override {
    // The service is a singleton, so records, queue and status bits would otherwise carry over
    // from the test before. The session is restarted before the net fixture sets itself up, and
    // again on the way out.
    ClientSession::Restart();
    NetTest::SetUp();
    // 1 and 11 count to 10, 2 reaches 100, 24 counts to 5; 3 gives 40 premium.
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kAchievementTable),
                                       {Row(1, 1, 10), Row(2, 2, 100), Row(3, 1, 1, R"([{"kind":"battle","count":"40"}])"),
                                        Row(11, 1, 10), Row(12, 1, 10), Row(13, 1, 10), Row(14, 1, 10),
                                        Row(24, 1, 5)})});
    ServerConfig::SetEndpointAddresses(Endpoint::Achievement, server_->HostUrl("/"), server_->Url("/"));
    for (std::string_view path : {AchievementService::kLoadPath, AchievementService::kProgressPath,
                                  AchievementService::kClaimPath, AchievementService::kRegisterPath,
                                  AchievementService::kScorePath}) {
      // The handler looks the path up when a request arrives, not when it is registered, so a test
      // may set or change a reply up to the moment of its call. A path without an entry answers an
      // empty JSON object. The handler captures the fixture, whose map must live as long as
      // requests can come in.
      server_->ServeSigned("/" + std::string(path), "", [this, path](const FakeGameServer::Signed&) {
        auto it = replies_.find(std::string(path));
        return it == replies_.end() ? std::string("{}") : it->second;
      });
    }
  }
  void TearDown() override {
    ClientSession::Restart();
    NetTest::TearDown();
  }

  static AchievementService& service() { return AchievementService::Instance(); }

  // Loads the given records through the real request.
  void LoadWith(const std::vector<std::string>& records) {
    // This replaces the load reply for the rest of the test. The ASSERT lines need a function
    // returning void, and a failure there leaves this helper only; the calling test goes on.
    replies_[std::string(AchievementService::kLoadPath)] = ListReply(records);
    service().Load();
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(service().IsLoaded());
  }

  std::vector<FakeGameServer::Signed> PostsTo(std::string_view path) {
    std::vector<FakeGameServer::Signed> out;
    // Filters by path and keeps the order of arrival, so back() is the latest post to that path.
    // Tests that send several compare the size before and after.
    for (const auto& s : server_->signedRequests()) {
      if (s.path == "/" + std::string(path)) out.push_back(s);
    }
    return out;
  }
  static std::string Param(const FakeGameServer::Signed& s, std::string_view key) {
    for (const auto& [k, v] : s.params) {
      if (k == key) return v;
    }
    // The marker keeps a parameter that was not sent apart from one sent with an empty value.
    return "<none>";
  }
  static std::vector<std::pair<int32_t, int32_t>> Queued() {
    std::vector<std::pair<int32_t, int32_t>> out;
    // The service keeps ids and values in two parallel lists, and index i of both belongs to one
    // change. Pairing them lets a test compare ids, values and order at once.
    for (size_t i = 0; i < service().changedIds().size(); ++i) {
      out.emplace_back(service().changedIds()[i], service().changedValues()[i]);
    }
    return out;
  }

  std::map<std::string, std::string> replies_;
};

using Queue = std::vector<std::pair<int32_t, int32_t>>;

// Covers the two table types. A counting achievement queues the increment that took effect, while
// a reach-a-value one queues the value reached. The steps build on each other's records, and
// ClearChanges between them empties the queue but leaves the counts.
TEST_F(AchievementServiceTest, CountingAndReachValueProgress) {
  LoadWith({Record(1, 0, 7), Record(2, 0, 40), Record(11, 0, 3)});

  // 7 + 5 would be 12, but the target is 10: the count stops at 10 and only the 3 that fitted are
  // queued for the server.
  service().AddProgress(1, 5);
  const AchievementProgress& one = *service().GetRecords().find(1);
  EXPECT_EQ(one.count, 10);
  EXPECT_FLOAT_EQ(one.percent, 100.0f);
  EXPECT_TRUE(one.done);
  EXPECT_EQ(Queued(), (Queue{{1, 3}}));
  EXPECT_EQ(service().platformIds(), (std::vector<int32_t>{1}));

  // A streak reset, then an increment before the next clear: the increment replaces it.
  service().ClearChanges();
  // An amount of -1 is a reset, not a decrement: the count goes from 3 to 0 and -1 itself is
  // queued. The next +2 takes its place rather than adding to it, which would give 1. The +3 after
  // that adds up to 5, half of the target 10.
  service().AddProgress(11, -1);
  EXPECT_EQ(service().GetRecords().find(11)->count, 0);
  EXPECT_EQ(Queued(), (Queue{{11, -1}}));
  service().AddProgress(11, 2);
  EXPECT_EQ(Queued(), (Queue{{11, 2}}));
  service().AddProgress(11, 3);
  EXPECT_EQ(Queued(), (Queue{{11, 5}})) << "increments add up";
  EXPECT_FLOAT_EQ(service().GetRecords().find(11)->percent, 50.0f);

  // Reach a value: 40 of 100.
  struct Step {
    int32_t amount;
    int32_t count;
    float percent;
    Queue queued;
  };
  // The record starts at 40. A value of 30 is lower, so nothing changes; 60 raises the count, yet
  // the percentage stays 0 until the target is reached; 150 is capped at the target 100 and gives
  // 100 percent. This local Step hides the fixture's frame step inside the test.
  for (const Step& s : {Step{30, 40, 0.0f, {}}, Step{60, 60, 0.0f, {{2, 60}}}, Step{150, 100, 100.0f, {{2, 100}}}}) {
    service().ClearChanges();
    service().AddProgress(2, s.amount);
    const AchievementProgress& two = *service().GetRecords().find(2);
    EXPECT_EQ(two.count, s.count) << s.amount;
    EXPECT_FLOAT_EQ(two.percent, s.percent) << s.amount;
    EXPECT_EQ(Queued(), s.queued) << s.amount;
  }
  // Done: every further event only asks for the platform report again.
  service().ClearChanges();
  // The platform list holds 2 alone, although achievement 1 was put in it at the start: the clears
  // between the steps empty that list as well as the server queue.
  service().AddProgress(2, 150);
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(service().platformIds(), (std::vector<int32_t>{2}));
}

// Checks which achievements an event type and kind lead to, and with what amount. The cases share
// one set of records, so a new case that touches an id used by an earlier one starts from the
// changed count.
TEST_F(AchievementServiceTest, EventTable) {
  // 126-130 with server counts 100, 120, (no record), 130, 50.
  LoadWith({Record(126, 0, 100), Record(127, 0, 120), Record(129, 0, 130), Record(130, 0, 50), Record(24, 0, 0)});
  struct Case {
    const char* name;
    int32_t type, kind, amount;
    Queue queued;
  };
  // The running total queues the difference to each record. A total of 120 gives 126 its 120 - 100
  // = 20 and 130 its 120 - 50 = 70, while 128 has no record and gets the full 120. 127 is already
  // at 120 and 129 is beyond it at 130, so neither is queued.
  const Case cases[] = {
      {"running total", 54, 0, 120, {{126, 20}, {128, 120}, {130, 70}}},
      {"no table row", 3, 0, 7, {{10000, 1}}},
      {"one whatever the amount", 10, 0, 50, {{24, 1}}},
      {"kinded", 4, 5, 1, {{4, 1}}},
      {"kind not listed", 4, 8, 1, {}},
      {"event 1 other kind", 1, 7, 1, {}},
      {"outside the table", 56, 0, 1, {}},
      {"amount to every id", 23, 0, 2, {{32, 2}, {33, 2}, {34, 2}, {35, 2}}},
  };
  for (const Case& c : cases) {
    service().ClearChanges();
    service().MapEvent(c.type, c.kind, c.amount);
    EXPECT_EQ(Queued(), c.queued) << c.name;
  }
  // Event 10 came with amount 50, but the record moved by one, as the queue did.
  EXPECT_EQ(service().GetRecords().find(24)->count, 1);
}

// A bought work slot's reply reports the achievement of the new count:
// counts 2 to 5 are events 26 to 29 (achievements 48 to 51); other counts
// report nothing.
TEST_F(AchievementServiceTest, ABoughtWorkSlotReportsTheAchievementOfItsCount) {
  // The fixture has already written its own table, so the content is reloaded before the one with
  // achievements 48 to 51 replaces it.
  ClientSession::ReloadContent();
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kAchievementTable),
                                     {Row(48, 1, 1), Row(49, 1, 1), Row(50, 1, 1), Row(51, 1, 1)})});
  // Even a player without records needs the load: until it has answered, the events of the slots
  // would be dropped.
  LoadWith({});
  server_->SetReply(120005, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "0"}, {"res2", "0"}, {"res3", "0"}, {"premium", "0"}});
  });
  // An id of 0 marks a count that must report nothing. Counts 1 and 6 sit just outside the range 2
  // to 5 and check both ends.
  for (const auto& [count, id] : {std::pair{1, 0}, std::pair{2, 48}, std::pair{3, 49}, std::pair{4, 50},
                                  std::pair{5, 51}, std::pair{6, 0}}) {
    SCOPED_TRACE(count);
    PlayerData::GetInfo().workerCount = count;
    const size_t before = PostsTo(AchievementService::kProgressPath).size();
    ServerApi::BuyWorkSlot(count);
    Advance(1.0f);  // past the batch interval
    ASSERT_TRUE(Flush());
    const auto posts = PostsTo(AchievementService::kProgressPath);
    if (id == 0) {
      EXPECT_EQ(posts.size(), before);
    } else {
      ASSERT_EQ(posts.size(), before + 1);
      // The quotes around the id are part of the search, so 48 cannot match inside a longer
      // number.
      EXPECT_NE(Param(posts.back(), K::kData).find("\"id\":\"" + std::to_string(id) + "\""), std::string::npos)
          << Param(posts.back(), K::kData);
    }
  }
}

// The player's statistics reply reports its first statistic as event 54
// (a running total over achievements 126 to 130); another player's
// statistics report nothing of the player's.
TEST_F(AchievementServiceTest, TheOwnStatisticsReplyReportsItsFirstStatisticAsEvent54) {
  // The counts match the running total case of the event table test: with a statistic of 120,
  // achievements 126, 128 and 130 change, and 127, already at 120, must be missing from the post.
  LoadWith({Record(126, 0, 100), Record(127, 0, 120), Record(129, 0, 130), Record(130, 0, 50)});
  server_->SetReply(120011, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{std::string(K::kStatNames[0]), "120"}});
  });
  const struct {
    const char* name;
    void (*send)();
    bool reported;
  } cases[] = {
      {"the profile's statistics", &ServerApi::RequestProfileBattleStats, false},
      {"the own statistics", &ServerApi::RequestBattleStats, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = PostsTo(AchievementService::kProgressPath).size();
    c.send();
    Advance(1.0f);  // past the batch interval
    ASSERT_TRUE(Flush());
    const auto posts = PostsTo(AchievementService::kProgressPath);
    if (!c.reported) {
      EXPECT_EQ(posts.size(), before);
      continue;
    }
    ASSERT_EQ(posts.size(), before + 1);
    const std::string data = Param(posts.back(), K::kData);
    for (const char* id : {"126", "128", "130"}) {
      EXPECT_NE(data.find("\"id\":\"" + std::string(id) + "\""), std::string::npos) << id << ": " << data;
    }
    EXPECT_EQ(data.find("\"id\":\"127\""), std::string::npos) << data;
  }
}

TEST_F(AchievementServiceTest, NothingIsSentBeforeTheLoadOrForAmountZero) {
  // An event before the load must leave no trace: no record is created, and the last checks show
  // that it is neither posted later nor the cause of a second load.
  service().ReportEvent(2, 0, 1);
  EXPECT_TRUE(service().GetRecords().empty());
  LoadWith({Record(1, 0, 7)});
  service().ReportEvent(5, 0, 0);  // 11 counts: amount 0 queues nothing
  service().AddProgress(1, 0);
  service().Flush();
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(PostsTo(AchievementService::kProgressPath).empty());
  EXPECT_EQ(PostsTo(AchievementService::kLoadPath).size(), 1u);
}

TEST_F(AchievementServiceTest, EventsPostToTheProgressPathAndReportToThePlatform) {
  engine::SocialPlatform::ScriptSignedIn({"Player", "G:1"});
  LoadWith({Record(1, 0, 7)});
  replies_[std::string(AchievementService::kProgressPath)] = ListReply({Record(1, 1, 10)});
  // Clear, map and flush are the steps of ReportEvent. Made by hand around two events, they put
  // both changes into a single post, which is what the next checks count.
  service().ClearChanges();
  service().MapEvent(4, 1, 1);  // achievement 1 (+1)
  service().MapEvent(3, 0, 1);  // 10000 (+1)
  service().Flush();
  ASSERT_TRUE(Flush());
  Step(0.0f);  // the platform answers next frame
  Step(0.0f);

  const auto posts = PostsTo(AchievementService::kProgressPath);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_TRUE(posts[0].signatureOk);
  // The user id under the one key every signed request sends it with.
  EXPECT_EQ(Param(posts[0], K::kUserId), userId_);
  EXPECT_EQ(Param(posts[0], K::kClientCode), BuildConfig::ClientCode);
  // The data is a JSON array in queue order, and each value is the increment as a string: "1" for
  // achievement 1, not its new count of 8.
  EXPECT_EQ(Param(posts[0], K::kData),
            R"([{"id":"1","achievement_values":[{"name":"progress","value":"1"}]},)"
            R"({"id":"10000","achievement_values":[{"name":"progress","value":"1"}]}])");
  // The reply completes achievement 1: claimable.
  EXPECT_EQ(service().GetRecords().find(1)->state, AchievementState::Completed);
  EXPECT_EQ(service().GetClaimableCount(), 1);
  EXPECT_EQ(service().GetCompletedCount(), 1);
  EXPECT_EQ(service().GetStatus(), 0);
  AchievementNoticePopup* notice = PopupManager::Instance().GetAchievementNotice();
  ASSERT_NE(notice, nullptr);
  // Row 1 was written with an empty reward list, so the notice has no premium to show.
  EXPECT_EQ(notice->premium(), 0);
  ASSERT_EQ(engine::SocialPlatform::reports().size(), 1u);
  EXPECT_EQ(engine::SocialPlatform::reports()[0].achievementId, "platform.1");
  // The platform gets the client's own figure, 7 + 1 = 8 of 10, or 80 percent, although the
  // server's reply puts the count at 10. Achievement 10000 has no row in the table and is not
  // reported.
  EXPECT_DOUBLE_EQ(engine::SocialPlatform::reports()[0].percent, 80.0);
}

// A progress post whose reply is lost on a kept-alive connection after the
// server counted it: the server adds the increment once, as the transport
// does not post it again (it is no retryable request); the failure is the
// transport's network error box.
TEST_F(AchievementServiceTest, AProgressPostWhoseReplyIsLostIsCountedOnce) {
  engine::CutAfterReplyProxy proxy(server_->port());
  // The proxy must be in place before the load, because the load opens the connection that the
  // progress post then reuses. The check on reused connections fails if the post went out on a new
  // one.
  ServerConfig::SetEndpointAddresses(Endpoint::Achievement, proxy.Url("/"), proxy.Url("/"));
  LoadWith({Record(1, 0, 7)});
  proxy.CutAfterReply("/" + std::string(AchievementService::kProgressPath));
  service().ReportEvent(4, 1, 1);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(proxy.cutsOnReusedConnections(), 1u) << "the cut met a fresh connection";
  EXPECT_EQ(PostsTo(AchievementService::kProgressPath).size(), 1u);
  EXPECT_EQ(net().errorCode(), NetworkManager::kCodeGenericTransport);
}

TEST_F(AchievementServiceTest, ClaimSortAndSums) {
  // Achievement 3 appears twice, first as claimable and then as in progress. If the later element
  // replaced the first, the claimable count would be 0.
  LoadWith({Record(3, 1, 1), Record(3, 0, 0), Record(2, 0, 40)});
  EXPECT_EQ(service().GetClaimableCount(), 1) << "the first element of an id wins";
  std::vector<int32_t> order;
  for (const auto& row : service().GetSortedRows()) order.push_back(row->id);
  // The claimable 3 moves to the front and the rest keep table order. Rows without a record, such
  // as 1 and 11, are listed too.
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2, 11, 12, 13, 14, 24}));
  EXPECT_FALSE(service().ClaimReward(2)) << "not claimable";

  const int32_t premium = PlayerWallet::GetWallet().GetPremium();
  replies_[std::string(AchievementService::kClaimPath)] = R"({"list":{"id":"3"}})";
  // The wallet is compared with its value before the claim, so the test does not depend on what
  // the player starts with. The 40 comes from the reward cell of row 3.
  ASSERT_TRUE(service().ClaimReward(3));
  ASSERT_TRUE(Flush());
  EXPECT_EQ(service().GetRecords().find(3)->state, AchievementState::Claimed);
  EXPECT_EQ(service().GetClaimableCount(), 0);
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), premium + 40);
  EXPECT_EQ(service().GetClaimedPremiumTotal(), 40);
  EXPECT_EQ(Param(PostsTo(AchievementService::kClaimPath).at(0), K::kId), "3");
}

TEST_F(AchievementServiceTest, BadRepliesReportStatusTwoOnce) {
  // The list is an object here where a load needs an array, so the reply is rejected and the
  // service stays unloaded.
  replies_[std::string(AchievementService::kLoadPath)] = R"({"list":{"id":"1"}})";
  service().Load();
  EXPECT_EQ(service().GetStatus(), 1);
  ASSERT_TRUE(Flush());
  EXPECT_FALSE(service().IsLoaded());
  // Reading the status consumes the error: the first call gives 2 and clears the bits, the second
  // gives 0. An extra GetStatus call before this line would swallow the result.
  EXPECT_EQ(service().GetStatus(), 2);
  EXPECT_EQ(service().GetStatus(), 0);

  replies_[std::string(AchievementService::kRegisterPath)] = "[]";
  service().Register();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(service().GetStatus(), 2);
  EXPECT_EQ(service().GetStatus(), 0);

  // Unlike the load, the score reply carries its list as an object, and this shape is accepted.
  replies_[std::string(AchievementService::kScorePath)] = R"({"list":{"score":"17"}})";
  service().RequestScore();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(service().GetScore(), 17);
  EXPECT_EQ(service().GetStatus(), 0);
}

}  // namespace
}  // namespace game
