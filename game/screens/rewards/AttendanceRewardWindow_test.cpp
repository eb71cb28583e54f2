// The attendance window as the track reply opens it with the demo track:
// the scroll offset by the next day, the day cells, today's claim and the
// premium catch-up with their 360009, the reward grid, the HUD's new-items
// marker, and the premium a lost catch-up gives back.

#include "game/screens/rewards/AttendanceRewardWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/io/SourceTree.h"
#include "game/api/ServerApiTimed.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/json/JsonCodec.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/PlayerData.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;
using Fault = FakeGameServer::Fault;
using Window = AttendanceRewardWindow;

// The demo track of the local server's content.
AttendanceTrack DemoTrack() {
  // An unreadable file or a text that Read rejects gives an empty track rather than a crash. SetUp
  // then stops on its check for 28 days, before a test body runs.
  const std::optional<std::string> text = engine::FileIO::ReadAllText(
      engine::SourceTreePath("content/localserver/attendance_track.json"));
  if (!text) return {};
  return AttendanceTrack::Read(JsonCodec::Deserialize(*text)).value_or(AttendanceTrack{});
}

// Fixture for the window tests. It registers the windows, scripts the replies to 360009 and
// 340001, and loads the demo track; a test changes its own copy in track_ and opens the window
// with Opened. The registry, PlayerData and the start-up flag outlive a test, so TearDown puts
// them back.
class AttendanceRewardWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The text id is the index into this table, so it must reach past 2139, the highest id used
    // here. The short patterns make the expected label texts easy to read.
    std::vector<std::string> texts(2200);
    texts[Window::kProgressText] = "Days {0}";
    texts[Window::kClaimedDaysText] = "claimed {0}";
    texts[Window::kThresholdText] = "x2 at {0}";
    texts[Window::kCatchUpText] = "Catch up {0}";
    ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
    Window::RegisterWindow();
    RewardGridWindow::RegisterWindow();
    Register<MainHudWindow>(985);
    ScriptReply(360009, JsonData(JsonObject{}));
    ScriptReply(340001, JsonData(JsonList{}));
    // The marker belongs to a process-wide registry. It starts off, so a test that finds it on
    // knows that its own claim lit it.
    KeyedListRegistry::Instance().SetHudMarker(false);
    track_ = DemoTrack();
    // The tests name days by number, up to day 28 as the last one, and expect fixed thresholds on
    // them, so a demo track of another length must stop them here.
    ASSERT_EQ(track_.dayCount, 28);
    ASSERT_EQ(track_.days.size(), 28u);
  }
  void TearDown() override {
    // A start-up flag left on would keep the next test's window shut for a track already claimed
    // today, and an attendance value left at 5 could double a reward.
    AttendanceTrack::requestedAtStartup = false;
    PlayerData::attendanceValue = 0;
    KeyedListRegistry::Instance().SetHudMarker(false);
    ApiTest::TearDown();
  }
  // Sends the track in through the reply's entry point instead of calling ShowTrack, so the checks
  // that decide whether a reply opens the window are tested too. Null means either that there is
  // no window or that it is closed.
  Window* Opened(const AttendanceTrack& track) {
    ServerApi::OnAttendanceTrack(track);
    Window* window = WindowManager::Instance().Get<Window>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  static Element2D* CellChild(Window& window, int32_t day, size_t index) {
    // Days count from 1 and cells from 0. at() throws for a day or child index out of range, which
    // fails the test instead of reading past the end.
    auto* cell = dynamic_cast<ComplexComponent2D*>(window.cells.at(static_cast<size_t>(day - 1)).Get());
    return cell != nullptr ? cell->GetChildren().at(index).Get() : nullptr;
  }
  static bool ChildShown(Window& window, int32_t day, size_t index) {
    Element2D* child = CellChild(window, day, index);
    // A null child reads as hidden.
    return child != nullptr && child->IsVisible();
  }
  // The text the reward grid shows under its first reward.
  static std::string FirstReward() {
    RewardGridWindow* grid = WindowManager::Instance().Get<RewardGridWindow>();
    if (grid == nullptr || !grid->IsOpen()) return "<none>";
    const std::vector<engine::GameObject*> shown = grid->CellsFor(1);
    if (shown.empty()) return "<none>";
    engine::Transform* text = shown[0]->transform()->Find(std::string(RewardGridWindow::kTextChildName));
    Label2D* label = text != nullptr ? text->gameObject()->GetComponent<Label2D>() : nullptr;
    return label != nullptr ? label->GetText() : "<none>";
  }
  std::vector<std::string> Claims() {
    std::vector<std::string> out;
    // Lists the parameters in the order the server holds them. They are compared as text, so the
    // key order, record_kind before data, is part of what is checked.
    for (const auto& command : server_->CommandsOf(360009)) out.push_back(JsonCodec::Serialize(command.params));
    return out;
  }

  AttendanceTrack track_;
};

// Day 8 lies one row down, 1 * 105 = 105. Day 15 lies two rows down, which would be 210, but the
// offset stops at kMaxScroll, 185, and stays there for later days.
TEST_F(AttendanceRewardWindowTest, TheListScrollsToTheRowOfTheNextDay) {
  struct Case {
    int32_t nextDay, dayCount;
    float offset;
  } cases[] = {{1, 28, 0.0f}, {8, 28, 105.0f}, {15, 28, 185.0f}, {22, 28, 185.0f}, {29, 31, 185.0f}, {0, 28, 185.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nextDay);
    // nextDay 0: every day claimed, so the day after the last one.
    const int32_t next = c.nextDay <= 0 ? c.dayCount + 1 : c.nextDay;
    EXPECT_FLOAT_EQ(Window::ScrollOffsetFor(next, c.dayCount), c.offset);
  }
  // The same value must also come out of the whole opening path, not just out of the static
  // function.
  track_.nextDay = 8;
  Window* window = Opened(track_);
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(window->scrollOffset, 105.0f);
}

// With nextDay 8, days 1 to 7 are claimed and day 8 is today's. Days 1 and 7 are checked as the
// two ends of the claimed range, day 8 as the first one outside it.
TEST_F(AttendanceRewardWindowTest, TheCellsMarkClaimedDaysTodayAndTheThresholdsInRange) {
  track_.nextDay = 8;
  Window* window = Opened(track_);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->cells.size(), 28u);
  EXPECT_EQ(window->progressLabel->GetText(), "Days 7" + std::string(Window::kProgressSeparator) + "claimed 7");
  EXPECT_EQ(window->catchUpButton->GetText(), "Catch up 20");
  for (int32_t day : {1, 7}) {
    SCOPED_TRACE(day);
    EXPECT_TRUE(ChildShown(*window, day, Window::kClaimedMarkA));
    EXPECT_TRUE(ChildShown(*window, day, Window::kClaimedMarkB));
    // A claimed day's icon is disabled, not hidden.
    EXPECT_FALSE(dynamic_cast<InteractiveElement2D*>(CellChild(*window, day, Window::kIcon))->IsEnabled());
    EXPECT_FALSE(ChildShown(*window, day, Window::kTodayMark));
  }
  EXPECT_TRUE(ChildShown(*window, 8, Window::kTodayMark));
  EXPECT_FALSE(ChildShown(*window, 8, Window::kClaimedMarkA));
  EXPECT_EQ(dynamic_cast<Label2D*>(CellChild(*window, 2, Window::kAmountLabel))->GetText(), "2");
  // Day 7 has threshold 5, day 28 threshold 99, day 1 none.
  struct Case {
    int32_t day;
    std::string text;
  } cases[] = {{7, "x2 at 5"}, {28, ""}, {1, ""}};
  // Threshold 5 lies within 1 to 98 and is shown; 99 is just past kShownThresholdMax, so day 28
  // looks like a day without one. Text and mark must appear together, so the expected mark follows
  // from the text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(dynamic_cast<Label2D*>(CellChild(*window, c.day, Window::kThresholdLabel))->GetText(), c.text);
    EXPECT_EQ(ChildShown(*window, c.day, Window::kThresholdMark), !c.text.empty());
  }
}

TEST_F(AttendanceRewardWindowTest, AClaimSendsTheDayShowsTheRewardAndLightsTheHudMarker) {
  MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>();
  hud->Open();
  track_.nextDay = 7;  // threshold 5, amount 1
  // The value equals day 7's threshold exactly, so this also checks that reaching it is enough:
  // amount 1 becomes 2.
  PlayerData::attendanceValue = 5;
  Window* window = Opened(track_);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->catchUpButton->IsEnabled()) << "no catch-up before today's claim";
  window->claimButton->Raise(UiEventKind::Click);
  Exchange();
  // Claims reads what has arrived at the server, so the exchange has to run first. Today's claim
  // goes out with record_kind 0, the catch-up below with 1.
  EXPECT_EQ(Claims(), (std::vector<std::string>{R"({"record_kind":0,"data":7})"}));
  EXPECT_EQ(FirstReward(), "2") << "the threshold reached doubles the amount";
  EXPECT_TRUE(KeyedListRegistry::Instance().IsHudMarkerShown());
  EXPECT_EQ(window->nextDay, 8);
  EXPECT_TRUE(ChildShown(*window, 7, Window::kClaimedMarkA));
  EXPECT_TRUE(ChildShown(*window, 8, Window::kTodayMark));
  EXPECT_FALSE(window->claimButton->IsEnabled());
  EXPECT_TRUE(window->catchUpButton->IsEnabled());

  // The catch-up asks first, pays, and claims the next day.
  SetWallet(0, 0, 0, 50);
  window->catchUpButton->Raise(UiEventKind::Click);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsOpen());
  box->firstButton->Raise(UiEventKind::Click);
  Exchange();
  // 50 less the catch-up cost of 20.
  EXPECT_EQ(Wallet()[3], 30);
  EXPECT_EQ(Claims().back(), R"({"record_kind":1,"data":8})");
  EXPECT_EQ(window->nextDay, 9);
}

TEST_F(AttendanceRewardWindowTest, EveryDayClaimedDisablesBothButtonsAndTheLastClaimEndsTheCatchUp) {
  track_.nextDay = 0;
  Window* window = Opened(track_);
  ASSERT_NE(window, nullptr);
  // A nextDay of 0 in the track becomes dayCount + 1, here 29, so the test "day before nextDay"
  // holds for day 28 as well.
  EXPECT_EQ(window->nextDay, 29);
  EXPECT_FALSE(window->claimButton->IsEnabled());
  EXPECT_FALSE(window->catchUpButton->IsEnabled());
  EXPECT_TRUE(ChildShown(*window, 28, Window::kClaimedMarkA));
  window->claimButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Claims().empty());

  // After day 28 is claimed there is no day 29 to catch up on, so the catch-up button stays off,
  // where the same click on day 7 turned it on.
  track_.nextDay = 28;
  window = Opened(track_);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->claimButton->IsEnabled()) << "a later track brings the button back";
  window->claimButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->catchUpButton->IsEnabled());
}

TEST_F(AttendanceRewardWindowTest, ALostCatchUpGivesThePremiumBackAndTooLittleSendsNothing) {
  track_.nextDay = 9;
  track_.todayClaimed = 1;
  Window* window = Opened(track_);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->claimButton->IsEnabled());
  SetWallet(0, 0, 0, 10);
  // Calls the confirm handler directly, without the message box. 10 is less than the cost of 20,
  // so neither the wallet nor nextDay may move.
  window->OnCatchUpConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(Wallet()[3], 10);
  EXPECT_EQ(window->nextDay, 9);

  SetWallet(0, 0, 0, 50);
  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  window->OnCatchUpConfirmed(UiEvent(UiEventKind::Click, nullptr));
  // The premium is taken at once, 50 - 20 = 30, before the server has answered. When the request
  // fails for good, the 20 come back and the wallet is at 50 again.
  EXPECT_EQ(Wallet()[3], 30);
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(Wallet()[3], 50);
}

// A track without days opens nothing. At start-up the window also needs a day that can be claimed
// now: nextDay above 0 and today not taken. A track the player asked for opens even when today's
// reward is taken.
TEST_F(AttendanceRewardWindowTest, TheReplyOpensNothingWithoutDaysNorAtStartUpWithoutAClaimableDay) {
  struct Case {
    const char* name;
    bool startUp;
    int32_t nextDay, todayClaimed;
    bool days, opens;
  } cases[] = {
      {"no days", false, 3, 0, false, false},
      {"start-up, today taken", true, 3, 1, true, false},
      {"start-up, all claimed", true, 0, 0, true, false},
      {"start-up, claimable", true, 3, 0, true, true},
      {"asked for, today taken", false, 3, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window is kept between cases, so one opened by an earlier case must be closed or it
    // would count as opened by this one.
    if (Window* open = WindowManager::Instance().Get<Window>()) open->Close();
    // A fresh copy for each case, so the days cleared in the first are back in the next.
    AttendanceTrack track = track_;
    if (!c.days) track.days.clear();
    track.nextDay = c.nextDay;
    track.todayClaimed = c.todayClaimed;
    AttendanceTrack::requestedAtStartup = c.startUp;
    EXPECT_EQ(Opened(track) != nullptr, c.opens);
  }
}

// A bad day drops out alone: a string, an entry without item_id and one whose item_id is text.
// Items 5 and 6 remain and move together, and item 6 passes without an amount. A wrong type in
// next_day rejects the whole track. dayCount comes from day_count, so it stays 3 with two days
// left.
TEST(AttendanceTrackTest, MalformedDaysAreSkippedAndANonObjectReadsNothing) {
  const auto track = AttendanceTrack::Read(JsonCodec::Deserialize(
      R"({"day_count":3,"next_day":2,"days":[{"item_id":5,"amount":2},"x",{"amount":1},{"item_id":"x"},{"item_id":6}]})"));
  ASSERT_TRUE(track.has_value());
  EXPECT_EQ(track->dayCount, 3);
  ASSERT_EQ(track->days.size(), 2u);
  EXPECT_EQ(track->days[0].amount, 2);
  EXPECT_EQ(track->days[1].itemId, 6);
  EXPECT_FALSE(AttendanceTrack::Read(JsonCodec::Deserialize("[]")).has_value());
  EXPECT_FALSE(AttendanceTrack::Read(JsonCodec::Deserialize(R"({"next_day":"x"})")).has_value());
}

}  // namespace
}  // namespace game
