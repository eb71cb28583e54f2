// The local server's rankings and rank reward on the demo files: a
// category's lists with the season's end, a rank reward paid only for the
// rank's own amounts and once per cooldown, and a ranking reward's premium
// granted once.

#include "tools/localserver/LocalFeaturesB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;

// The payload as JSON text, so tests can compare or search it. An element without a payload gives
// "?", which is not valid JSON and so cannot match an expected reply.
std::string Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}
// A missing or non-integer code becomes -1, which differs from both success (0) and kRefused (1).
int64_t Code(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* code = object != nullptr ? object->find(game::ProtocolKeys::kCode) : nullptr;
  return code != nullptr && code->If<int64_t>() != nullptr ? *code->If<int64_t>() : -1;
}

// GoogleTest builds a new fixture for each test, so the wallet, the clock and the spent rewards
// start fresh. features_ is declared before server_ and is therefore destroyed after it, which
// keeps the object alive as long as the handlers that point to it.
class LocalFeaturesBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests call the reply methods directly; Serve is needed here because it hands over the
    // wallet, clock and points functions. They work on the fixture's members, so a test can move
    // the time or read the balance.
    features_.Serve(server_, [this](const LocalFeaturesB::Amounts& delta) {
      for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
      return wallet_;
    }, [this] { return now_; }, [this](const std::array<int64_t, 2>& delta) {
      points_[0] += delta[0];
      points_[1] += delta[1];
      return points_;
    });
  }
  LocalFeaturesB features_{LOCALSERVER_TEST_CONTENT_DIR};
  game::FakeGameServer server_;
  LocalFeaturesB::Amounts wallet_{1000, 1000, 1000, 100};
  std::array<int64_t, 2> points_{10, 20};
  int64_t now_ = 1'000'000;
};

TEST_F(LocalFeaturesBTest, ARankRewardIsPaidOnlyForTheRanksOwnAmountsAndOncePerCooldown) {
  // The demo player's 1300 points reach rank 3: rewards 2, 400, 400, 5, 0.
  const struct {
    const char* name;
    const char* sent;
    int64_t advance;
    int64_t code;
    int64_t resource2;
  } cases[] = {
      {"amounts raised by the client", R"({"res1":2,"res2":99999,"res3":400,"capped_points":5,"counter_points":0})",
       0, LocalFeaturesB::kRefused, 1000},
      {"the rank's amounts", R"({"res1":2,"res2":400,"res3":400,"capped_points":5,"counter_points":0})", 0, 0, 1400},
      {"again within the cooldown", R"({"res1":2,"res2":400,"res3":400,"capped_points":5,"counter_points":0})", 60,
       LocalFeaturesB::kRefused, 1400},
      {"after the cooldown", R"({"res1":2,"res2":400,"res3":400,"capped_points":5,"counter_points":0})",
       LocalFeaturesB::kClaimCooldownSeconds, 0, 1800},
  };
  // The cases share one object and run in order. The refused first claim must not start the
  // cooldown, or the second would fail at the same time. The second, at 1000000, sets the next
  // claim to 1086400; the third comes at 1000060 and is refused, the fourth at 1086460 and is
  // paid.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    now_ += c.advance;
    EXPECT_EQ(Code(features_.RankClaimReply(JsonCodec::Deserialize(c.sent))), c.code);
    // Resource 2 shows whether a claim was paid: 1000, then 1400, still 1400, then 1800.
    EXPECT_EQ(wallet_[1], c.resource2);
  }
  // Two paid claims add 5 capped points each to the starting 10.
  EXPECT_EQ(points_[0], 20) << "capped points twice";
  // The clock has not moved since the last paid claim, so the full cooldown is left.
  EXPECT_EQ(Payload(features_.RankRecordReply()).find(R"("rank_season_left":"86400")") != std::string::npos, true)
      << Payload(features_.RankRecordReply());
}

// Points past the thresholds of the table's two highest rows: the client
// counts those rows only with its top-rank switch on, which nothing turns
// on, so it claims the third-highest rank's rewards, and those are paid.
TEST_F(LocalFeaturesBTest, PointsPastTheTopTwoRanksClaimTheRankTheClientShows) {
  // The seed and the fixture's address make up the name, to keep runs apart. copy_file without
  // options fails when its target exists, so the directory should be new.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("features-b-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  std::filesystem::create_directories(dir);
  const std::filesystem::path demo(LOCALSERVER_TEST_CONTENT_DIR);
  std::filesystem::copy_file(demo / LocalFeaturesB::kRankTable, dir / LocalFeaturesB::kRankTable);
  std::stringstream file;
  // The temporary stream lives until the end of the statement, long enough for its whole buffer to
  // be copied.
  file << std::ifstream(demo / LocalFeaturesB::kFile).rdbuf();
  game::JsonData data = JsonCodec::Deserialize(file.str());
  // 7000 lies above the 6000 points of rank 5, so without the two rows held back the claim would
  // be judged as rank 5.
  data.If<game::JsonObject>()->insert_or_assign("rank_points", game::JsonData(int64_t{7000}));
  // The temporary stream is closed at the end of this statement, so the file is complete when the
  // constructor below reads it.
  std::ofstream(dir / LocalFeaturesB::kFile) << JsonCodec::Serialize(data);

  LocalFeaturesB features(dir.string());
  game::FakeGameServer server;
  // The wallet function works as in the fixture, but the points function ignores its change, since
  // this test checks no points.
  features.Serve(server, [this](const LocalFeaturesB::Amounts& delta) {
    for (size_t i = 0; i < wallet_.size(); ++i) wallet_[i] += delta[i];
    return wallet_;
  }, [this] { return now_; }, [this](const std::array<int64_t, 2>&) { return points_; });
  // The demo table's rank 5 (6000 points) and rank 3.
  EXPECT_EQ(Code(features.RankClaimReply(
                JsonCodec::Deserialize(R"({"res1":4,"res2":800,"res3":800,"capped_points":15,"counter_points":0})"))),
            LocalFeaturesB::kRefused);
  // This claim comes at the same clock time as the refused one, so it also shows that a refusal
  // leaves the cooldown unstarted.
  EXPECT_EQ(Code(features.RankClaimReply(
                JsonCodec::Deserialize(R"({"res1":2,"res2":400,"res3":400,"capped_points":5,"counter_points":0})"))),
            0);
  EXPECT_EQ(wallet_[1], 1400);
  // With an error code, remove_all reports a failure there instead of throwing, so a failed
  // cleanup does not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(LocalFeaturesBTest, ARankingCarriesTheSeasonEndAndARewardsPremiumIsGrantedOnce) {
  const std::string ranking = Payload(features_.RankingReply(JsonCodec::Deserialize(R"({"ranking":"1"})")));
  // The expected value is 1000000 + 604800 = 1604800. The closing quote is part of the search, so
  // a longer number with the same start would not match.
  EXPECT_NE(ranking.find(R"("season_end":")" + std::to_string(now_ + 604800) + "\""), std::string::npos) << ranking;
  EXPECT_NE(ranking.find("Harbour Guard"), std::string::npos);
  // Each call sends a new claim, so the two checks below are a first and a second attempt at the
  // same reward.
  const auto claim = [this] { return Payload(features_.TrackClaimReply(JsonCodec::Deserialize(R"({"ranking":"5"})"))); };
  // The whole text is compared, so the order of the keys counts as well as their values.
  EXPECT_EQ(claim(), R"({"result":"1","amount":"40"})");
  EXPECT_EQ(claim(), R"({"result":"0"})") << "granted once";
  // 100 + 40 from the first claim; the second added nothing.
  EXPECT_EQ(wallet_[3], 140);
}

}  // namespace
}  // namespace localserver
