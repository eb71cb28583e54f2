// The local server's rankings and rank reward on the demo files: a
// category's lists with the season's end, a rank reward paid only for the
// rank's own amounts and once per cooldown, and a ranking reward's premium
// granted once.

#include "tools/localserver/LocalFeaturesB.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "testing/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;

std::string Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}
int64_t Code(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* code = object != nullptr ? object->find(game::ProtocolKeys::kCode) : nullptr;
  return code != nullptr && code->If<int64_t>() != nullptr ? *code->If<int64_t>() : -1;
}

class LocalFeaturesBTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    now_ += c.advance;
    EXPECT_EQ(Code(features_.RankClaimReply(JsonCodec::Deserialize(c.sent))), c.code);
    EXPECT_EQ(wallet_[1], c.resource2);
  }
  EXPECT_EQ(points_[0], 20) << "capped points twice";
  EXPECT_EQ(Payload(features_.RankRecordReply()).find(R"("rank_season_left":"86400")") != std::string::npos, true)
      << Payload(features_.RankRecordReply());
}

TEST_F(LocalFeaturesBTest, ARankingCarriesTheSeasonEndAndARewardsPremiumIsGrantedOnce) {
  const std::string ranking = Payload(features_.RankingReply(JsonCodec::Deserialize(R"({"ranking":"1"})")));
  EXPECT_NE(ranking.find(R"("season_end":")" + std::to_string(now_ + 604800) + "\""), std::string::npos) << ranking;
  EXPECT_NE(ranking.find("Harbour Guard"), std::string::npos);
  const auto claim = [this] { return Payload(features_.TrackClaimReply(JsonCodec::Deserialize(R"({"ranking":"5"})"))); };
  EXPECT_EQ(claim(), R"({"result":"1","amount":"40"})");
  EXPECT_EQ(claim(), R"({"result":"0"})") << "granted once";
  EXPECT_EQ(wallet_[3], 140);
}

}  // namespace
}  // namespace localserver
