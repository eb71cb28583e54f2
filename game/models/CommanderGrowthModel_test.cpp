/*
 * Checks stages, bonuses, progress and caps against small tables packed anew for each test, then
 * the server reply that fills the entries. In the first fixture a test feeds the model either
 * through Load or through SetRecord, which puts a roster record for commander 1 in place, and many
 * cases also compare how many errors were logged. The second fixture sends a real request to the
 * fake server and reads the loaded entries back.
 */
#include "game/core/ClientSession.h"
#include "game/models/CommanderGrowthModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>

#include "game/api/ServerApiCalls.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/CatalogTestFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/ProgressRecordManager.h"
#include "game/api/NetTestFixture_test.h"
#include "game/net/messages/board/CommanderGrowthRequest.h"

namespace game {
namespace {

// Track 3: stages 1 (from 0), 2 (from 100), 3 (from 300), the top stage
// (from 400). Track 4's first two stages both begin at 0. Commander 1's
// growth table 7 has rows for stages 1, 2 and 10 of track 3; commander 2's
// table 8 has none.
class CommanderGrowthModelTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    // The two trailing zero cells only fill the row; no expectation reads them.
    auto stats = [](int track, int step, int points) {
      return std::vector<std::string>{std::to_string(track), std::to_string(step), std::to_string(points), "0", "0"};
    };
    // The filler starts at base - 5 so that column 5 holds base itself; the first three cells are
    // replaced by the keys table, track and step.
    auto growth = [](int table, int track, int step, int base) {
      return Cells(9, base - 5, {{0, std::to_string(table)}, {1, std::to_string(track)}, {2, std::to_string(step)}});
    };
    // Only the id in column 0 and the growth table in column 43 matter here.
    auto commander = [](int id, int growthTable) {
      return Cells(44, 100 * id, {{0, std::to_string(id)}, {43, std::to_string(growthTable)}});
    };
    // The bases 1, 10 and 100 give the sums 3 and 7, 21 and 25, 201 and 205, so each answer tells
    // which stage row was read.
    WriteTables({
        TablePacker::Pack("level_stats", {stats(3, 1, 0), stats(3, 2, 100), stats(3, 3, 300), stats(3, 10, 400),
                                          stats(4, 1, 0), stats(4, 2, 0)}),
        // Columns 5 to 8 hold base, base + 1, base + 2, base + 3.
        TablePacker::Pack("growth_stats", {growth(7, 3, 1, 1), growth(7, 3, 2, 10), growth(7, 3, 10, 100)}),
        TablePacker::Pack("commanders", {commander(1, 7), commander(2, 8)}),
    });
  }
  void TearDown() override {
    ClientSession::Restart();
    DataTest::TearDown();
  }
  // The roster record of commander 1 with these growth points and track.
  static void SetRecord(int32_t points, int32_t track) {
    auto record = std::make_shared<ProgressRecord>(1);
    record->SetCounterA(points);
    record->SetCounterB(track);
    // Replaces the record of the case before, so a loop can call this once per case.
    ProgressRecordManager::Instance().records.insert_or_assign(1, record);
  }
  static CommanderGrowthModel& model() { return CommanderGrowthModel::Instance(); }
};

TEST_F(CommanderGrowthModelTest, BonusIsTheStagesTwoSums) {
  struct Case {
    const char* name;
    bool load;
    GrowthEntry entry;
    int32_t asked;
    float first;
    float second;
    size_t errors;
  };
  // Each failing case breaks one link: commander 2 points to table 8, which has no rows, commander
  // 6 has no commander row, and track 9 has no stages. The commander without an entry expects no
  // error because that gap is only a plain log line.
  const Case cases[] = {
      {"stage 1", true, {1, 50, 3}, 1, 1 + 2, 3 + 4, 0},
      {"stage 2", true, {1, 150, 3}, 1, 10 + 11, 12 + 13, 0},
      {"the top stage reads stage 10", true, {1, 999, 3}, 1, 100 + 101, 102 + 103, 0},
      {"no entry", true, {1, 150, 3}, 5, 0, 0, 0},
      {"no growth statistics row", true, {2, 150, 3}, 2, 0, 0, 1},
      {"no commander row", true, {6, 150, 3}, 6, 0, 0, 1},
      {"no stage row", true, {1, 150, 9}, 1, 0, 0, 1},
      {"before the load", false, {1, 150, 3}, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the last case would still find the entries loaded by the case before it.
    model().Reset();
    if (c.load) model().Load({c.entry});
    // The log grows over the cases, so each one counts only the errors added since this point.
    const size_t errors = Errors();
    const GrowthBonus bonus = model().GetGrowthBonus(c.asked);
    EXPECT_EQ(bonus.first, c.first);
    EXPECT_EQ(bonus.second, c.second);
    EXPECT_EQ(Errors() - errors, c.errors);
  }
}

// The later entry of a commander holds, and each listing counts.
TEST_F(CommanderGrowthModelTest, SumsCountACommanderOncePerListing) {
  // Commander 1 ends with the later entry's 0 points, hence stage 1 with 3 and 7, counted twice
  // for 6 and 14. Commander 5 has an entry but no commander row and adds nothing.
  const GrowthBonus sum = model().LoadAndSumBonuses({{1, 150, 3}, {5, 0, 3}, {1, 0, 3}});
  EXPECT_EQ(sum.first, 2 * (1 + 2));
  EXPECT_EQ(sum.second, 2 * (3 + 4));
  model().Reset();
  EXPECT_FALSE(model().IsLoaded());
}

TEST_F(CommanderGrowthModelTest, ProgressWithinTheStage) {
  struct Case {
    const char* name;
    int32_t points;
    int32_t track;
    float progress;
    std::string text;  // "maxed" for the string table's maxed text
    size_t errors;
  };
  // Track 3 jumps from step 3 to step 10, so at 350 points no next row is found: the fraction
  // divides by 1 and the text shows a span of 0. At 999 the fraction is 999 - 400 = 599. On track
  // 4 the points 0 must resolve to step 1, whose next step also begins at 0.
  const Case cases[] = {
      {"at a threshold", 100, 3, 0.0f, "0/200", 0},
      {"half way", 200, 3, 0.5f, "100/200", 0},
      {"a stage without a next one", 350, 3, 50.0f, "50/0", 0},
      {"the top stage, points past its threshold", 999, 3, 599.0f, "maxed", 0},
      {"a stage that spans no points", 0, 4, 1.0f, "0/0", 0},
      {"no stage row", 5, 9, 1.0f, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRecord(c.points, c.track);
    const size_t errors = Errors();
    EXPECT_EQ(model().GetGrowthProgress(1), c.progress);
    const std::string text =
        c.text == "maxed" ? LocalizedStringTable::Instance().GetText(CommanderGrowthModel::kMaxedTextId) : c.text;
    EXPECT_EQ(model().GetGrowthProgressText(1), text);
    // The single error expected without a stage row comes from the text query; the fraction
    // answers 1.0 without logging one.
    EXPECT_EQ(Errors() - errors, c.errors);
  }
  // A zero span is logged as a plain line that the error counts cannot see, so its text is looked
  // for here.
  SetRecord(0, 4);
  (void)model().GetGrowthProgress(1);
  EXPECT_TRUE(log().Contains("spans no points"));
}

TEST_F(CommanderGrowthModelTest, StageChangeAndMaxedFollowTheRecordsTrack) {
  struct Case {
    const char* name;
    int32_t track;
    int32_t points;
    int32_t added;
    bool changes;
    bool maxed;
  };
  // The stage before is looked up at points minus added: 150 - 40 = 110 stays in stage 2, 150 - 60
  // = 90 lies in stage 1, and 999 - 650 = 349 lies in stage 3, below the top stage.
  const Case cases[] = {
      {"nothing added", 3, 150, 0, false, false},
      {"within stage 2", 3, 150, 40, false, false},
      {"from stage 1", 3, 150, 60, true, false},
      {"into the top stage", 3, 999, 650, true, true},
      {"no row for the points", 9, 150, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record holds 0 points throughout, so the answers can only follow the points passed in;
    // the record supplies the track.
    SetRecord(0, c.track);
    EXPECT_EQ(model().WillStageChange(1, c.points, c.added), c.changes);
    EXPECT_EQ(model().IsGrowthMaxed(1, c.points), c.maxed);
  }
}

// A commander's growth stops at its track's top stage: the cap is that
// stage's points, whatever stage the points reach now; without a stage row
// nothing caps it.
TEST_F(CommanderGrowthModelTest, TheGrowthCapIsTheTopStagesPoints) {
  // The points 0, 150 and 999 reach three different stages of track 3 and share the cap 400. Track
  // 4 has stages but no top row, track 9 has no rows at all, and both answer the largest int32.
  for (const auto& [points, track, cap] : {std::tuple{0, 3, 400}, std::tuple{150, 3, 400}, std::tuple{999, 3, 400},
                                           std::tuple{0, 4, std::numeric_limits<int32_t>::max()},
                                           std::tuple{0, 9, std::numeric_limits<int32_t>::max()}}) {
    SCOPED_TRACE(std::to_string(points) + " on track " + std::to_string(track));
    SetRecord(points, track);
    EXPECT_EQ(model().GetGrowthCap(1), cap);
  }
}

// Without a progress record every query answers a neutral value and logs.
TEST_F(CommanderGrowthModelTest, ACommanderWithoutRecordGetsNeutralAnswers) {
  const size_t errors = Errors();
  EXPECT_FALSE(model().WillStageChange(3, 150, 60));
  EXPECT_EQ(model().GetGrowthProgress(3), 0.0f);
  EXPECT_EQ(model().GetGrowthProgressText(3), "");
  EXPECT_FALSE(model().IsGrowthMaxed(3, 999));
  // One error for each of the four queries above.
  EXPECT_EQ(Errors() - errors, 4u);
}

class CommanderGrowthRepliesTest : public NetTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    NetTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
    NetTest::TearDown();
  }
};

TEST_F(CommanderGrowthRepliesTest, TheGrowthReplyLoadsTheEntries) {
  // The reply has to be in place before the request goes out. Its growth1 becomes the entry's
  // points and growth2 the track.
  server_->SetReply(CommanderGrowthRequest::kCommand, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(
        0, JsonCodec::Deserialize(R"({"status":1,"commanders":[{"commander_id":2,"growth1":150,"growth2":3},)"
                                  R"({"commander_id":4,"growth1":20,"growth2":1}]})"));
  });
  ServerApi::RequestEntryGrowth(9);
  // The reply comes in while the test pumps, and the look-ups below make sense only once it is
  // loaded, so a timeout ends the test.
  ASSERT_TRUE(PumpUntil([] { return CommanderGrowthModel::Instance().IsLoaded(); }));
  const auto sent = server_->CommandsOf(CommanderGrowthRequest::kCommand);
  // Guards the access to sent[0] and shows that one call makes one request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"entry":9})");
  const GrowthEntry* entry = CommanderGrowthModel::Instance().FindEntry(2);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(std::make_pair(entry->points, entry->trackId), std::make_pair(150, 3));
  EXPECT_NE(CommanderGrowthModel::Instance().FindEntry(4), nullptr);
  EXPECT_EQ(CommanderGrowthModel::Instance().FindEntry(5), nullptr);
}

}  // namespace
}  // namespace game
