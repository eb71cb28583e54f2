// The reward calendar opened by the calendar reply: the seven rows for the
// first and the last day, and the claim of an item and of a commander
// reward, each shown at once while the claim goes to the server.

#include "game/models/RewardCalendarModel.h"
#include "game/screens/rewards/RewardCalendarWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiTimed.h"
#include "game/core/StringTableFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

// Differs from the item ids 101 to 107 that OpenOn hands out, so the two kinds of reward cannot be
// mistaken for each other.
constexpr int32_t kCommander = 4;

// Lets a scripted calendar reply travel the whole path from request to open window. The windows
// must be registered first, because RewardCalendarWindow's registration installs the step that
// opens it. The singletons outlive a test, so their state is put back afterwards.
class RewardCalendarTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Sized by the largest of the three ids, 2148, so that 2143 and 2144 are valid indexes too;
    // the other texts stay empty.
    std::vector<std::string> texts(RewardCalendarWindow::kDayText + 1);
    texts[RewardCalendarWindow::kDayText] = "Day {0}";
    texts[RewardCalendarWindow::kClaimedText] = "claimed";
    texts[RewardCalendarWindow::kMissedText] = "missed";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    RewardCalendarWindow::RegisterWindow();
    RewardGridWindow::RegisterWindow();
    CommanderPortraitWindow::RegisterWindow();
    ProgressRecordManager::Instance().Reset();
    // The kit's root and materials: the past days' icons take the
    // unavailable look.
    MakeAbilityInterfaceRoot();
    ScriptReply(340001, JsonData(JsonList{}));  // the keyed lists the claim's answer asks for
    // Answers the claim itself. The claim tests read back what was sent through Params under the
    // same number.
    ScriptReply(360008, JsonCodec::Deserialize("{}"));
  }
  // Restores shared state that these tests change: the range test writes calendarOver, and
  // claiming an item can set the HUD marker.
  void TearDown() override {
    RewardCalendarModel::Instance().calendarOver = false;
    RewardCalendarModel::Instance().finalRewardId = 7;
    KeyedListRegistry::Instance().SetHudMarker(false);
    ProgressRecordManager::Instance().Reset();
    ApiTest::TearDown();
  }
  // A calendar reply on `day`: day d gives item 100 + d of amount 10 d,
  // claimed on even days; day 7 gives the commander instead when asked.
  RewardCalendarWindow* OpenOn(int32_t day, bool commanderLast, int32_t suppress = 0) {
    std::string values = "[";
    std::string entries = "[";
    for (int32_t d = 1; d <= 7; ++d) {
      const bool commander = commanderLast && d == 7;
      // The claim states travel in a list of their own, matched to the entries by position:
      // 0,1,0,1,0,1,0 for the seven days.
      values += std::string(d > 1 ? "," : "") + (d % 2 == 0 ? "1" : "0");
      // Day 3 becomes id 103, count 30, kind 1. With commanderLast, day 7 becomes id 4, count 70,
      // kind 0, and kind 0 is what makes IsItemReward false.
      entries += std::string(d > 1 ? "," : "") + R"({"slot_entry_id":)" +
                 std::to_string(commander ? kCommander : 100 + d) + R"(,"slot_count":)" + std::to_string(10 * d) +
                 R"(,"kind":)" + (commander ? "0" : "1") + "}";
    }
    // The current day goes in slot_third and the suppress flag in slot_fourth. The brackets left
    // open in values and entries are closed here.
    ScriptReply(360006, JsonCodec::Deserialize(R"({"slot_first":0,"slot_second":0,"slot_third":)" +
                                               std::to_string(day) + R"(,"slot_fourth":)" + std::to_string(suppress) +
                                               R"(,"slot_fifth":0,)" +
                                               R"("slot_values":)" + values + R"(],"slot_entries":)" + entries +
                                               "]}"));
    ServerApi::RequestDailyRewards();
    Exchange();
    // Get does not create the window, and a window kept from an earlier case still exists after
    // closing, so IsOpen decides whether this reply opened it.
    RewardCalendarWindow* window = WindowManager::Instance().Get<RewardCalendarWindow>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
};

// Takes the two ends of the range: on day 1 no day is past, on day 7 six are. The seventh row
// stays blank although its value is 0, because the current day gets no caption.
TEST_F(RewardCalendarTest, TheRowsMarkTheCurrentDayAndCaptionTheDaysPast) {
  struct Case {
    int32_t day;
    std::vector<std::string> states;
  };
  const Case cases[] = {
      {1, {"", "", "", "", "", "", ""}},
      {7, {"missed", "claimed", "missed", "claimed", "missed", "claimed", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    RewardCalendarWindow* window = OpenOn(c.day, false);
    ASSERT_NE(window, nullptr);
    for (size_t i = 0; i < RewardCalendarWindow::kDays; ++i) {
      const auto day = static_cast<int32_t>(i + 1);
      EXPECT_EQ(window->dayLabels[i]->GetText(), "Day " + std::to_string(day));
      EXPECT_EQ(window->amountLabels[i]->GetText(), std::to_string(10 * day));
      EXPECT_EQ(window->dayMarkers[i]->IsVisible(), day == c.day) << i;
      EXPECT_EQ(window->stateLabels[i]->GetText(), c.states[i]) << i;
      const Quad2D* icon = window->iconLabels[i]->GetCurrentImageQuad();
      ASSERT_NE(icon, nullptr);
      // The unavailable look depends on the day alone, so claimed and missed days are expected to
      // look the same.
      EXPECT_EQ(icon->IsUnavailable(), day < c.day) << i;
    }
    EXPECT_EQ(window->dayHolders.size(), RewardCalendarWindow::kDays);
    window->Close();
  }
}

// Day 8 is the first day past the calendar and sets calendarOver. A suppressed day 3 also opens
// nothing but leaves the calendar running.
TEST_F(RewardCalendarTest, PastTheSeventhDayTheCalendarIsOverAndASuppressedDayOpensNothing) {
  const struct {
    int32_t day, suppress;
    bool opens, over;
  } cases[] = {{7, 0, true, false}, {8, 0, false, true}, {3, 1, false, false}, {1, 0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " suppress " + std::to_string(c.suppress));
    // Starts from the opposite of the expected value, so a reply that never writes the flag fails
    // the case.
    RewardCalendarModel::Instance().calendarOver = !c.over;
    RewardCalendarWindow* window = OpenOn(c.day, false, c.suppress);
    EXPECT_EQ(window != nullptr, c.opens);
    EXPECT_EQ(RewardCalendarModel::Instance().calendarOver, c.over);
    // Without this, the window opened for day 7 would still be open in the day 8 case and would
    // pass for one opened by that reply.
    if (window != nullptr) window->Close();
  }
}

TEST_F(RewardCalendarTest, AClaimedItemShowsInTheGridAtOnceAndTheDayGoesToTheServer) {
  RewardCalendarWindow* window = OpenOn(3, false);
  ASSERT_NE(window, nullptr);
  window->claimButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(Sounds().back(), RewardCalendarWindow::kClaimSound);
  // Checked before Exchange, so the grid has to be open without the server's answer to the claim.
  RewardGridWindow* grid = WindowManager::Instance().Get<RewardGridWindow>();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->IsOpen());
  // A single reward takes one cell, and day 3 carries 10 * 3 = 30.
  const std::vector<engine::GameObject*> cells = grid->CellsFor(1);
  ASSERT_EQ(cells.size(), 1u);
  engine::Transform* text = cells[0]->transform()->Find(std::string(RewardGridWindow::kTextChildName));
  EXPECT_EQ(text->GetComponent<Label2D>()->GetText(), "30");
  Exchange();
  // The server gets the day counted from 1, not the row index, which would be 2.
  EXPECT_EQ(Params(360008), R"({"data":3})");
}

TEST_F(RewardCalendarTest, AClaimedCommanderIsMadeAvailableAndShownInThePortrait) {
  // SetUp emptied the manager, so the commander's record is put in by hand before the claim makes
  // it available.
  ProgressRecordManager::Instance().records.insert_or_assign(kCommander, std::make_shared<ProgressRecord>(kCommander));
  RewardCalendarWindow* window = OpenOn(7, true);
  ASSERT_NE(window, nullptr);
  window->claimButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(ProgressRecordManager::Instance().IsAvailable(kCommander));
  CommanderPortraitWindow* portrait = WindowManager::Instance().Get<CommanderPortraitWindow>();
  ASSERT_NE(portrait, nullptr);
  EXPECT_TRUE(portrait->IsOpen());
  RewardGridWindow* grid = WindowManager::Instance().Get<RewardGridWindow>();
  // The grid may not exist at all here, since a commander claim never asks for it; an existing but
  // closed one passes too.
  EXPECT_TRUE(grid == nullptr || !grid->IsOpen()) << "no item to show";
  Exchange();
  EXPECT_EQ(Params(360008), R"({"data":7})");
}

}  // namespace
}  // namespace game
