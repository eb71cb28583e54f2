// The statistics window on its own prefab: plain counters, the default text
// of an absent one, and the three ratios.

#include "game/screens/profile/BattleStatsWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>

#include "game/models/BattleStatsModel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using testing::ApiTest;

// Registers the real window for each case, so that opening it runs BuildPrefab and FillStats as
// the game does.
class BattleStatsWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    BattleStatsWindow::RegisterWindow();
  }
  // Takes the counter's place counted from 1, as FillStats does. Counters have to be stored before
  // the window opens, since the labels are filled during opening and don't follow later changes.
  static void Store(size_t stat, std::string text) {
    BattleStatsModel::Instance().values.insert_or_assign(std::string(BattleStatsWindow::kStats[stat - 1].key),
                                                         std::move(text));
  }
};

// Each case on a session of its own: its counters are the only ones held.
class BattleStatsRatioTest : public BattleStatsWindowTest, public ::testing::WithParamInterface<size_t> {
 public:
  // Kept outside the test because the instantiation below needs the number too; the static_assert
  // in the test keeps it equal to the length of the table.
  static constexpr size_t kCaseCount = 5;
};

TEST_P(BattleStatsRatioTest, RatiosOfTwoCountersAndTheDefaultOfAnAbsentOne) {
  const struct {
    const char* name;
    const char* wins;
    const char* battles;
    const char* rate;
  } cases[] = {{"7 of 20", "7", "20", "35%"},
               {"none won", "0", "20", "0%"},
               {"none fought", "0", "0", "0%"},
               {"won without a battle", "3", "0", "-"},
               {"no battles counted", "7", nullptr, "-"}};
  static_assert(sizeof(cases) / sizeof(cases[0]) == kCaseCount);
  const auto& c = cases[GetParam()];
  SCOPED_TRACE(c.name);
  Store(9, c.wins);
  // A null battles entry leaves the counter absent, which is a different case from a stored "0":
  // with no wins, the stored 0 gives "0%".
  if (c.battles != nullptr) Store(7, c.battles);
  BattleStatsWindow* window = OpenWindow<BattleStatsWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->statLabelsB[2]->GetText(), c.rate);
  EXPECT_EQ(window->statLabelsB[3]->GetText(), "-") << "the second ratio's counters are absent";
}

INSTANTIATE_TEST_SUITE_P(Counters, BattleStatsRatioTest, ::testing::Range(size_t{0}, BattleStatsRatioTest::kCaseCount));

TEST_F(BattleStatsWindowTest, EveryLabelShowsItsCounterInGroupOrder) {
  // Each counter holds ten times its place, so a label's text tells which counter it read: "230"
  // can only be the twenty-third. A group shifted by one place would show up at its first or last
  // label.
  for (size_t stat = 1; stat <= BattleStatsWindow::kStatCount; ++stat) Store(stat, std::to_string(stat * 10));
  BattleStatsWindow* window = OpenWindow<BattleStatsWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->statLabelsA[0]->GetText(), "10%");
  EXPECT_EQ(window->statLabelsA[1]->GetText(), "20 cleared");
  EXPECT_EQ(window->statLabelsA[5]->GetText(), "60");
  EXPECT_EQ(window->statLabelsB[0]->GetText(), "70");
  EXPECT_EQ(window->statLabelsB[4]->GetText(), "2") << "110 stars over 70 battles";
  EXPECT_EQ(window->statLabelsB[5]->GetText(), "120");
  EXPECT_EQ(window->statLabelsB[16]->GetText(), "230");
  EXPECT_EQ(window->statLabelsC[0]->GetText(), "240");
  EXPECT_EQ(window->statLabelsC[12]->GetText(), "360");
  EXPECT_EQ(window->statLabelsD[2]->GetText(), "390");
}

// A player whose statistics have not loaded: the default text, the ratios too.
TEST_F(BattleStatsWindowTest, WithoutStatisticsTheLabelsAndTheRatiosShowTheDefault) {
  BattleStatsWindow* window = OpenWindow<BattleStatsWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->statLabelsA[0]->GetText(), "-");
  EXPECT_EQ(window->statLabelsC[3]->GetText(), "-");
  EXPECT_EQ(window->statLabelsB[4]->GetText(), "-") << "stars per battle, neither counter held";
  // Goes through the click binding made in Show, so this also covers the way from the back button
  // to Close.
  window->backButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->IsOpen());
}

}  // namespace
}  // namespace game
