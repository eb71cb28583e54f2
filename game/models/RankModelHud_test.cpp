// The rank model's first status reply: its shown points stand until the
// badge was drawn (the open HUD, told the badge, ends the first update).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/models/RankModel.h"
#include "game/net/messages/rank/RankStatusRequest.h"

namespace game {
namespace {

class RankModelHudTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
  }
  static const RankStatusRequest& Record(int32_t points, int32_t shown) {
    static RankStatusRequest record(nullptr);
    record.points = points;
    record.shownPoints = shown;
    return record;
  }
};

TEST_F(RankModelHudTest, TheFirstReplyTakesTheShownPointsUntilTheBadgeIsDrawn) {
  RankModel& model = RankModel::Instance();
  model.ApplyServerRecord(Record(300, 120));
  EXPECT_TRUE(model.FirstUpdate) << "no badge was drawn";
  EXPECT_EQ(model.ShownPoints, 120);

  // What the open HUD does when told the badge.
  std::vector<RankModel::Change> told;
  const int64_t hud = RankModel::AddListener([&](RankModel::Change change) {
    told.push_back(change);
    if (change == RankModel::Change::Badge) model.FirstUpdate = false;
  });
  model.ApplyServerRecord(Record(300, 150));
  EXPECT_EQ(told, (std::vector<RankModel::Change>{RankModel::Change::Badge, RankModel::Change::RewardMark,
                                                  RankModel::Change::Rank}));
  EXPECT_FALSE(model.FirstUpdate);
  EXPECT_EQ(model.ShownPoints, 150) << "the first shown reply still takes the record's shown points";

  model.ApplyServerRecord(Record(400, 999));
  RankModel::RemoveListener(hud);
  EXPECT_EQ(model.ShownPoints, 400) << "later replies show the points themselves";
}

}  // namespace
}  // namespace game
