// The rank model: the rank that points reach, the badges and divisions, and
// what a status reply does to the model.

#include "game/core/ClientSession.h"
#include "game/models/RankModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/DataTestFixture_test.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

// For ranks 1 to 15 the cases fit division (rank - 1) % 3 + 1 and tier (rank - 1) / 3 + 1: rank 13
// gives 12 % 3 + 1 = 1 and 12 / 3 + 1 = 5. Ranks 16 and 40 share division 1, tier 6 and the top
// badge, and ranks of 0 or less give 0 for both.
TEST(RankModelTest, DivisionsTiersAndTierBadges) {
  const struct {
    int32_t rank;
    int32_t division;
    int32_t tier;
    std::string_view badge;
  } cases[] = {
      {-2, 0, 0, RankModel::kNoRankBadge},   {0, 0, 0, RankModel::kNoRankBadge},   {1, 1, 1, RankModel::kTierBadges[0]},
      {3, 3, 1, RankModel::kTierBadges[0]},  {4, 1, 2, RankModel::kTierBadges[1]}, {13, 1, 5, RankModel::kTierBadges[4]},
      {15, 3, 5, RankModel::kTierBadges[4]}, {16, 1, 6, RankModel::kTopBadge},     {40, 1, 6, RankModel::kTopBadge},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RankModel::GetDivision(c.rank), c.division) << c.rank;
    EXPECT_EQ(RankModel::GetTier(c.rank), c.tier) << c.rank;
    EXPECT_EQ(RankModel::GetTierIconName(c.rank), c.badge) << c.rank;
  }
}

// The session is restarted before the base set-up and again before its tear-down, because the
// tests below change the shared model and the top-rank switch and count on starting values such as
// a set FirstUpdate.
class RankModelTableTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    // Five ranks at 100, 200, ..., 500 points; rank i's display value is
    // 10 i and its rewards i1, i2, i3, i4 and i5.
    TableGrid grid;
    // Row 2, for example, is named rank_2, starts at 200 points, has the display value 20 and the
    // rewards 21 to 25.
    for (int i = 1; i <= 5; ++i) {
      const std::string s = std::to_string(i);
      grid.push_back({s, "0", "0", "rank_" + s, std::to_string(100 * i), std::to_string(10 * i), s + "1", s + "2",
                      s + "3", s + "4", s + "5", "end"});
    }
    WriteTable(std::string(ResourceNames::kRankTable), grid);
  }
  void TearDown() override {
    ClientSession::Restart();
    DataTest::TearDown();
  }

  // One static record serves all calls, so a second call overwrites the first; apply each record
  // before asking for the next. The display value 777 matches no row, which tells the reply's
  // value from a row's.
  static const RankStatusRequest& Record(int32_t points, int32_t shown = 0) {
    static RankStatusRequest record(nullptr);
    record.displayValue = 777;
    record.points = points;
    record.shownPoints = shown;
    record.seasonSecondsLeft = 3600.5f;
    return record;
  }
};

// A threshold counts as reached when the points equal it. 450 meets 400 but not 500 and gives rank
// 4; points below 100 give 0, and points past the last row stay at 5.
TEST_F(RankModelTableTest, PointsReachTheLastRowWhoseThresholdTheyMeet) {
  const struct {
    int32_t points;
    int32_t rank;
  } cases[] = {{99, 0}, {100, 1}, {199, 1}, {200, 2}, {450, 4}, {500, 5}, {100000, 5}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(RankModel::RankForPoints(c.points), c.rank) << c.points;
}

TEST_F(RankModelTableTest, TheTwoTopRanksCountOnlyWithTheSwitch) {
  RankModel& model = RankModel::Instance();
  model.ApplyServerRecord(Record(450));
  EXPECT_EQ(model.Rank, 3);  // rows 4 and 5 left out
  // The static lookup goes by the thresholds alone, while the model also heeds the switch.
  EXPECT_EQ(RankModel::RankForPoints(450), 4);
  EXPECT_EQ(model.RankNameKey, "rank_3");
  EXPECT_EQ(model.DisplayValue, 30);  // the row's value replaces the reply's
  EXPECT_EQ(model.RewardAmounts, (std::array<int32_t, 5>{31, 32, 33, 34, 35}));

  PlayerData::SetTopRanksEnabled(true);
  model.ApplyServerRecord(Record(450));
  EXPECT_EQ(model.Rank, 4);
  model.ApplyServerRecord(Record(9999));
  EXPECT_EQ(model.Rank, 5);
}

// 50 points lie below the first threshold, so no row replaces the reply's 777 or fills in the
// rewards.
TEST_F(RankModelTableTest, NoRankKeepsTheReplyValuesButNamesNoRank) {
  RankModel& model = RankModel::Instance();
  model.ApplyServerRecord(Record(50));
  EXPECT_EQ(model.Rank, 0);
  EXPECT_EQ(model.RankNameKey, RankModel::kNoRankNameKey);
  EXPECT_EQ(model.DisplayValue, 777);
  EXPECT_EQ(model.RewardAmounts, (std::array<int32_t, 5>{}));
  EXPECT_FLOAT_EQ(model.SeasonSecondsLeft, 3600.5f);
}

// No listener clears FirstUpdate here, so it is still set at the second reply. The shown rank
// follows the shown points: 120 gives rank 1 and 210 gives rank 2.
TEST_F(RankModelTableTest, WhileTheHudNeverShowedTheBadgeEachReplyTakesTheShownPointsFromTheRecord) {
  RankModel& model = RankModel::Instance();
  model.ApplyServerRecord(Record(250, 120));
  EXPECT_TRUE(model.FirstUpdate);
  EXPECT_EQ(model.ShownPoints, 120);
  EXPECT_EQ(model.ShownRank, 1);
  model.ApplyServerRecord(Record(300, 210));
  EXPECT_EQ(model.ShownPoints, 210);
  EXPECT_EQ(model.ShownRank, 2);
}

TEST_F(RankModelTableTest, AfterTheFirstUpdateTheBadgeAnimatesFromTheOldPoints) {
  RankModel& model = RankModel::Instance();
  // Stands in for the HUD having drawn the badge.
  model.FirstUpdate = false;
  model.ShownPoints = 150;
  model.ApplyServerRecord(Record(320, 999));
  // The shown rank comes from the old 150 points, while the shown points have already moved on to
  // the reply's 320. The record's 999 is ignored.
  EXPECT_EQ(model.ShownRank, 1);
  EXPECT_EQ(model.ShownPoints, 320);
  EXPECT_EQ(model.Rank, 3);
}

}  // namespace
}  // namespace game
