// Campaign progress: the reply's chapters and stages, the next open stage,
// the chapter notices and the energy counter.

#include "game/models/CampaignProgressModel.h"

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/rows/StageRow.h"
#include "game/net/messages/campaign/CampaignProgressRequest.h"

namespace game {
namespace {

constexpr int64_t kNow = 1'800'000'000;

class CampaignProgressTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    // Two chapters of three stages; chapter 1 costs 6 energy.
    WriteTable(std::string(ResourceNames::kChapterTable),
               {{"1", "c1", "", "6", "3", "1", "0", "0", "1"}, {"2", "c2", "", "8", "3", "2", "0", "0", "1"}});
    // The table must be written first, because both calls read the chapter count from the registry
    // and InitChapters builds its records from the rows.
    model().Reset();
    model().InitChapters();
  }
  void TearDown() override {
    engine::WallClock::Reset();
    DataTest::TearDown();
  }
  static CampaignProgressModel& model() { return CampaignProgressModel::Instance(); }

  // Stage ids follow from the place in the list, starting at 1, and the first value is ten times
  // the id, so stage 2 carries 20. A list shorter than the chapter leaves its later stages
  // unplayed.
  static locationData Chapter(int32_t id, std::vector<int32_t> stars) {
    locationData chapter;
    chapter.locationId = id;
    for (size_t k = 0; k < stars.size(); ++k) {
      chapter.missions.push_back({static_cast<int32_t>(k) + 1, stars[k], 10 * (static_cast<int32_t>(k) + 1), 0, 0});
    }
    return chapter;
  }
  static bool Unlocked(int32_t chapter, int32_t stage) {
    const auto* c = model().chapters.find(chapter);
    const auto* s = c != nullptr ? c->stages.find(stage) : nullptr;
    return c != nullptr && !c->locked && s != nullptr && !s->locked;
  }
};

// Chapter 2 with stars 2, 0 shows the sums: 9 + 2 = 11 stars and 3 + 1 = 4 cleared stages, with
// the position on the unwon stage 2. Chapter 9 is not in the table, so its 3 stars are not counted
// either.
TEST_F(CampaignProgressTest, TheReplyLeavesTheCurrentPositionOnTheFurthestOpenStage) {
  struct Case {
    const char* name;
    std::vector<locationData> reply;
    int32_t chapter, stage, stars, cleared;
    bool campaignFinished;
  } cases[] = {
      {"nothing played", {}, 1, 1, 0, 0, false},
      {"chapter 1 won whole", {Chapter(1, {1, 2, 3})}, 2, 1, 6, 3, false},
      {"the last listed stage of chapter 2 without stars", {Chapter(1, {3, 3, 3}), Chapter(2, {2, 0})}, 2, 2, 11, 4,
       false},
      {"every stage won", {Chapter(1, {3, 3, 3}), Chapter(2, {1, 1, 1})}, 2, 3, 12, 6, true},
      {"an unknown chapter moves nothing", {Chapter(1, {1}), Chapter(9, {3})}, 1, 2, 1, 1, false},
  };
  for (const Case& c : cases) {
    // clearedStages and campaignFinished would otherwise carry over from the case before.
    model().Reset();
    model().ApplyProgress(c.reply);
    EXPECT_EQ(model().currentChapter, c.chapter) << c.name;
    EXPECT_EQ(model().currentStage, c.stage) << c.name;
    EXPECT_EQ(model().totalStars, c.stars) << c.name;
    EXPECT_EQ(model().clearedStages, c.cleared) << c.name;
    EXPECT_EQ(model().campaignFinished, c.campaignFinished) << c.name;
    EXPECT_TRUE(Unlocked(c.chapter, c.stage)) << c.name;
  }
  // Still 2 x 3 after five replies, since each one counts the stages again from 0.
  EXPECT_EQ(model().stageTotal, 6);
}

TEST_F(CampaignProgressTest, WinningAChaptersLastStageRaisesItsNoticesOnlyTheFirstTime) {
  // Two results of three stages leave the position on stage 3, so the next win finishes the
  // chapter while chapter 2 is still locked.
  model().ApplyProgress({Chapter(1, {3, 3})});
  ASSERT_EQ(model().currentStage, 3);
  model().SetStageStars(3);
  model().SetStageValues(5, 6, 7);
  EXPECT_TRUE(model().chapterCompleted);
  EXPECT_TRUE(model().nextChapterOpened);
  EXPECT_TRUE(model().chapterAllStars) << "9 stars of 3 stages";
  // The values went on the stage that was played, not the next one.
  EXPECT_EQ(model().chapters.find(1)->stages.find(3)->value2, 6);
  model().FindNextOpenStage();
  EXPECT_EQ(model().currentChapter, 2);
  EXPECT_EQ(model().currentStage, 1);
  EXPECT_TRUE(Unlocked(2, 1));
  EXPECT_EQ(model().GetChapterStars(1), 9);

  // Again, with fewer stars first, then more: no notice either time.
  model().ApplyProgress({Chapter(1, {3, 3, 1})});
  // The reply lists all three stages as won and so moves on to chapter 2; the position is set back
  // by hand to replay the last stage.
  model().currentChapter = 1;
  model().currentStage = 3;
  model().SetStageStars(2);
  // The flags were still set from the first win, since neither the move nor the reply clears them.
  // A repeated win clears them and then stops, as the stage already had a star.
  EXPECT_FALSE(model().chapterCompleted || model().nextChapterOpened || model().chapterAllStars);
  EXPECT_EQ(model().GetChapterStars(1), 8) << "the old 1 star replaced by 2";
  EXPECT_EQ(model().totalStars, 8);
  model().SetStageStars(1);
  EXPECT_EQ(model().GetChapterStars(1), 8) << "fewer stars keep the best";
}

TEST_F(CampaignProgressTest, StageValuesComeFromThePlayedRecordOrTheRowsDefaults) {
  StageRow row;
  row.defaultValue1 = 100;
  row.defaultValue2 = 200;
  row.defaultValue3 = 300;
  // Stage 2 is recorded with 0 stars and the value 20; stage 3 is not in the reply and keeps its
  // -1, so the row's default answers for it.
  model().ApplyProgress({Chapter(1, {2, 0})});
  ASSERT_EQ(model().currentStage, 2);
  EXPECT_EQ(model().GetStageValue1(row), 20) << "played, even without stars";
  model().currentStage = 3;
  EXPECT_EQ(model().GetStageValue2(row), 200) << "never played";
  model().currentChapter = 0;
  EXPECT_EQ(model().GetStageValue3(row), 300);
}

// 600 s gives nothing because the limit must be passed, yet the wait already reads 0. After 1800 s
// two points are gained and 600 s are left over, which reads 0 again. From 49, 1201 s would be
// enough for two points, but the maximum stops at one.
TEST_F(CampaignProgressTest, EnergyRefillsOnePerWhole600SecondsUpToFifty) {
  struct Case {
    int32_t energy;
    int64_t agoSeconds;
    int32_t after;
    int64_t toNext;
  } cases[] = {
      {49, 1201, 50, 0}, {10, 600, 10, 0}, {10, 601, 11, 599}, {10, 1800, 12, 0}, {50, 5000, 50, 0},
  };
  for (const Case& c : cases) {
    model().SetEnergy(c.energy, kNow - c.agoSeconds);
    model().RegenerateEnergy();
    EXPECT_EQ(model().GetEnergy(), c.after) << c.energy << " after " << c.agoSeconds;
    EXPECT_EQ(model().GetSecondsToNextEnergy(), c.toNext) << c.energy << " after " << c.agoSeconds;
  }
  // Spending from the maximum starts the refill now.
  model().currentChapter = 1;
  // The gain time lies 5000 s back, so finding kNow in it afterwards proves that spending moved
  // it. The cost of 6 leaves 44.
  model().SetEnergy(50, kNow - 5000);
  EXPECT_TRUE(model().CanAffordCurrentChapter());
  model().SpendEnergyForCurrentChapter();
  EXPECT_EQ(model().GetEnergy(), 44);
  EXPECT_EQ(model().lastEnergyGain, kNow);
  // One short of the cost: the check refuses, but spending does not check and stops at 0.
  model().SetEnergy(5, kNow);
  EXPECT_FALSE(model().CanAffordCurrentChapter());
  model().SpendEnergyForCurrentChapter();
  EXPECT_EQ(model().GetEnergy(), 0);
  model().currentChapter = 7;
  EXPECT_FALSE(model().CanAffordCurrentChapter()) << "no row";
}

}  // namespace
}  // namespace game
