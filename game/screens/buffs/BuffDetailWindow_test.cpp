// The buff window through the real transport: the points bar at the
// thresholds, the task panel's refresh buttons and its one claim listener,
// the order of the buff rows and the rows the server's list drops, a buff
// claim that adds its points, and a milestone claim that suspends the
// window until its reward scene is left (or the claim fails).

#include "game/screens/buffs/BuffDetailWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"

#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/core/GameClock.h"
#include "game/core/StringTableFixture_test.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/models/BuffModel.h"
#include "game/models/StateFlowMachine.h"
#include "game/screens/hud/SceneStateWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using W = BuffDetailWindow;

// One buff of the 350001 reply.
struct Buff {
  int32_t id;
  int32_t kind;
  // The target that current is measured against: a kind 1 buff counts as done at 5 of 5 but not at
  // 2 of 5, which decides both its place in the list and whether its claim button works.
  int32_t value;
  int32_t current;
  int64_t startAgo;  // seconds before now
  int32_t points = 0;
  bool claimed = false;
};

// Numbers travel as quoted strings here. The start is now minus startAgo, so 100 means started 100
// seconds ago and -600 means starting in ten minutes; with the fixed duration of 86400 seconds, a
// buff runs out once startAgo reaches a day. The claimed flag is sent as buff_ids "1", an open
// buff as "2".
std::string BuffJson(const Buff& b, int64_t now) {
  return R"({"building_id":")" + std::to_string(b.id) + R"(","effect_kind":"3","category":")" +
         std::to_string(b.kind) + R"(","value":")" + std::to_string(b.value) + R"(","second_value":")" +
         std::to_string(b.current) + R"(","buff_start":")" + std::to_string(now - b.startAgo) +
         R"(","duration":"86400","active":"1","buff_ids":")" + (b.claimed ? "1" : "2") + R"(","buff_last":")" +
         std::to_string(b.points) + R"("})";
}

// Runs the window against scripted replies: a test scripts a reply, triggers the request, then
// calls Exchange() to have it answered. The models are process-wide singletons, so SetUp and
// TearDown both reset them to keep one test's points or pending reward out of the next.
class BuffDetailTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    MakeAbilityInterfaceRoot();
    // The table is indexed by text id, and kNotReadyText (4920) is the highest id filled below, so
    // 4921 entries keep each assignment in range. Ids that are not filled stay empty strings.
    std::vector<std::string> texts(W::kNotReadyText + 1);
    texts[W::kClaimText] = "Claim";
    texts[W::kNotReadyText] = "Not yet";
    texts[W::kClaimedText] = "Claimed";
    texts[W::kRefreshesLeftText] = "{0} left";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    // The model's thresholds are the test's, not the game constants'.
    BuffModel::Instance().Reset();
    // Assigned after Reset() so that the reset cannot overwrite them. The 350001 replies scripted
    // here carry no thresholds, so the expected bar values and enabled milestones rest on these
    // three numbers.
    BuffModel::Instance().thresholds = {20, 50, 100};
    StateFlowMachine::Instance().pendingRewardTag = 0;
    W::RegisterWindow();
    SceneStateWindow::RegisterWindow();
    // The answer to a buff claim is an empty list, so points that appear after a claim must come
    // from the buff itself and not from this reply.
    ScriptReply(350002, JsonData(JsonList{}));
    // A claim asks for the keyed lists and the player's data again.
    ScriptReply(KeyedListRequest::kCommand, JsonData(JsonList{}));
    ScriptReply(130001, JsonCodec::Deserialize(R"({"res1":"1","res2":"2","res3":"3","premium":"4"})"));
  }
  void TearDown() override {
    StateFlowMachine::Instance().pendingRewardTag = 0;
    BuffModel::Instance().Reset();
    ApiTest::TearDown();
  }
  // The window opened against a 350001 reply of these points, tasks and buffs.
  W* OpenWith(int32_t points, const std::vector<std::array<int32_t, 5>>& tasks, const std::vector<Buff>& buffs,
              int32_t refreshesUsed = 0) {
    const int64_t now = GameClock::NowSeconds();
    std::string slots;
    // Each task is {slot, value, second_value, fourth_value, buff_ids}, sent as plain numbers,
    // unlike the buffs. {3, 2, 2, 5, -1} is slot 3 at 2 of 2, and its -1 marks it as claimed. The
    // comma goes before each entry except the first.
    for (const auto& t : tasks) {
      slots += std::string(slots.empty() ? "" : ",") + R"({"slot":)" + std::to_string(t[0]) + R"(,"value":)" +
               std::to_string(t[1]) + R"(,"second_value":)" + std::to_string(t[2]) + R"(,"fourth_value":)" +
               std::to_string(t[3]) + R"(,"buff_ids":)" + std::to_string(t[4]) + "}";
    }
    std::string list;
    for (const Buff& b : buffs) list += std::string(list.empty() ? "" : ",") + BuffJson(b, now);
    // Must be scripted before the window opens, because opening is what sends 350001. The ratio is
    // the seconds until the tasks reset: 3600 keeps the window's own timed request from firing
    // during a test.
    ScriptReply(350001, JsonCodec::Deserialize(R"({"first_number":")" + std::to_string(points) +
                                               R"(","buff_ids":[0,0,0],"settings":{"slots":[)" + slots +
                                               R"(],"ratio":"3600","buff_mode":)" + std::to_string(refreshesUsed) +
                                               R"(},"buffs":[)" + list + "]}"));
    W* window = OpenWindow<W>();
    Exchange();
    return window;
  }
  // Row 0 is the task panel, so the buff at index n of window.buffs is in row n + 1. The result is
  // null if the item is not an ItemCell2D.
  static ItemCell2D* Row(W& w, int32_t i) { return dynamic_cast<ItemCell2D*>(w.buffList->GetItem(i)); }
  // Goes through row 0 to the panel and from there to the task's cell, without null checks, so the
  // list must be filled first. The index counts from 0 while slots count from 1: index 0 shows
  // slot 1.
  static ItemCell2D* Task(W& w, int32_t i) {
    auto* panel = Row(w, 0)->GetElementAs<ItemCell2D>(W::kTaskPanel);
    return panel->GetElementAs<ItemCell2D>(i);
  }
  // Touch down and up at the same point make a click, so the real listeners run. A null element
  // also ends at the assertion, which leaves this helper but not the calling test.
  static void Click(Element2D* element) {
    auto* e = dynamic_cast<InteractiveElement2D*>(element);
    ASSERT_NE(e, nullptr);
    e->OnTouchBegan(0.0f, 0.0f);
    e->OnTouchEnded(0.0f, 0.0f);
  }
  // Counts the requests of the whole test so far, the opening's included, so a test that waits for
  // further ones takes a baseline first.
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
};

// The thresholds sit at 0.25, 0.64 and 1 on the bar, with a straight line between neighbours. 75
// points lie halfway from 50 to 100, giving 0.64 + 25/50 * 0.36 = 0.82. Equal thresholds leave a
// stretch of zero width, which must be passed over: 30 against {20, 20, 50} is already in the last
// stretch, and 5 against three zeros is a full bar.
TEST_F(BuffDetailTest, TheBarSplitsAtTheThresholdsAndEqualThresholdsGiveNoDivision) {
  struct Case {
    int32_t points;
    std::array<int32_t, 3> thresholds;
    float bar;
  } cases[] = {
      {0, {20, 50, 100}, 0.0f},   {10, {20, 50, 100}, 0.125f}, {20, {20, 50, 100}, 0.25f},
      {50, {20, 50, 100}, 0.64f}, {100, {20, 50, 100}, 1.0f},  {75, {20, 50, 100}, 0.82f},
      {5, {0, 0, 0}, 1.0f},       {30, {20, 20, 50}, 0.64f + 10.0f / 30.0f * 0.36f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_FLOAT_EQ(W::BarValue(c.points, c.thresholds), c.bar);
  }
  W* window = OpenWith(50, {}, {});
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(window->pointsBar->GetValue(), 0.64f);
  EXPECT_EQ(window->pointsText->GetText(), "50 / 100");
  EXPECT_TRUE(window->milestoneButtons[0]->IsEnabled());
  // Exactly 50 points meet the second threshold of 50, so reaching a threshold is enough and
  // exceeding it is not needed.
  EXPECT_TRUE(window->milestoneButtons[1]->IsEnabled());
  EXPECT_FALSE(window->milestoneButtons[2]->IsEnabled());
}

TEST_F(BuffDetailTest, RefreshButtonsHideOnceAllRefreshesAreUsedAndAClaimHasOneListener) {
  struct Case {
    int32_t used;
    bool refreshShown;
    const char* left;
  } cases[] = {{0, true, "3 left"}, {2, true, "1 left"}, {3, false, "0 left"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    // Task 1 is claimable, task 2 open, task 3 claimed.
    W* window = OpenWith(0, {{1, 3, 3, 10, 0}, {2, 5, 1, 10, 0}, {3, 2, 2, 5, -1}}, {}, c.used);
    ASSERT_NE(window, nullptr);
    // The panel holds the task cells at indexes 0 to 3, so index kTaskRows (4) is the
    // refreshes-left label. It shows kMaxRefreshes minus the used ones: 3 - 2 gives "1 left".
    auto* left = Row(*window, 0)->GetElementAs<ItemCell2D>(W::kTaskPanel)->GetElementAs<Label2D>(W::kTaskRows);
    EXPECT_EQ(left->GetText(), c.left);
    for (int32_t i = 0; i < 2; ++i) {
      Element2D* refresh = Task(*window, i)->GetElement(W::kTaskRefresh);
      EXPECT_EQ(refresh->IsVisible(), c.refreshShown);
      // A hidden button must also lose its listener, and a shown one must have exactly one however
      // often the panel was drawn.
      EXPECT_EQ(refresh->GetListenerCount(UiEventKind::Click), c.refreshShown ? 1 : 0);
    }
    EXPECT_FALSE(Task(*window, 2)->GetElement(W::kTaskClaim)->IsVisible()) << "a claimed task";
    // Closed so that the next case is a fresh opening, which asks the server again and gets that
    // case's reply.
    window->Close();
  }

  W* window = OpenWith(0, {{1, 3, 3, 10, 0}}, {});
  for (int32_t tick = 0; tick < 3 * 32; ++tick) Frame(0.01f);  // three redraws of the panel
  Element2D* claim = Task(*window, 0)->GetElement(W::kTaskClaim);
  // A redraw that added a listener without removing the old one would give several here, and one
  // click would then send several claims.
  EXPECT_EQ(claim->GetListenerCount(UiEventKind::Click), 1);
  ScriptReply(350005, JsonCodec::Deserialize(R"({"point_total":10})"));
  Click(claim);
  Exchange();
  EXPECT_EQ(Sent(350005), 1u);
  // The request carries the slot number 1, not the cell's index 0.
  EXPECT_EQ(Params(350005), R"({"id":1})");
  EXPECT_EQ(BuffModel::Instance().progress, 10);
  EXPECT_FALSE(Task(*window, 0)->GetElement(W::kTaskClaim)->IsVisible()) << "redrawn as claimed";
}

// The tasks' reset countdown running out asks for the buffs once, not on
// every redraw, until a reply brings a new countdown.
TEST_F(BuffDetailTest, ARunOutResetCountdownAsksForTheBuffsOnce) {
  W* window = OpenWith(0, {{1, 3, 0, 10, 0}}, {});
  ASSERT_NE(window, nullptr);
  // Taken after the opening, whose own 350001 request is thus left out of the counts below.
  const size_t asked = Sent(350001);
  BuffModel& model = BuffModel::Instance();
  // The reply that comes keeps the countdown run out.
  ScriptReply(350001, JsonCodec::Deserialize(R"({"first_number":"0","buff_ids":[0,0,0],"settings":{"slots":[],"ratio":"-5","buff_mode":0},"buffs":[]})"));
  model.countdownSeconds = -5.0f;
  model.countdownReceivedAt = engine::Time::realtimeSinceStartup();
  for (int32_t frame = 0; frame < 4 * 32; ++frame) Frame(0.01f);
  Exchange();
  EXPECT_EQ(Sent(350001), asked + 1) << "one request for four redraws";
  model.countdownSeconds = 3600.0f;
  model.countdownReceivedAt = engine::Time::realtimeSinceStartup();
  // One redraw with time left on the countdown lets the window ask again; without it the next
  // run-out would count as the one already handled.
  for (int32_t frame = 0; frame < 32; ++frame) Frame(0.01f);
  model.countdownSeconds = -5.0f;
  for (int32_t frame = 0; frame < 2 * 32; ++frame) Frame(0.01f);
  Exchange();
  EXPECT_EQ(Sent(350001), asked + 2) << "a new countdown that runs out asks again";
}

TEST_F(BuffDetailTest, DoneProgressBuffsComeFirstAndFinishedOrFutureBuffsAreDropped) {
  W* window = OpenWith(0, {},
                       {{.id = 1, .kind = 1, .value = 5, .current = 2, .startAgo = 100, .points = 1},
                        {.id = 2, .kind = 1, .value = 5, .current = 5, .startAgo = 300, .points = 4},
                        {.id = 3, .kind = 6, .value = 5, .current = 5, .startAgo = 50},
                        {.id = 4, .kind = 1, .value = 5, .current = 5, .startAgo = 200},
                        {.id = 5, .kind = 1, .value = 5, .current = 5, .startAgo = 10, .claimed = true},
                        {.id = 6, .kind = 1, .value = 5, .current = 0, .startAgo = -600}});
  ASSERT_NE(window, nullptr);
  std::vector<int32_t> order;
  for (const BuffModel::TimedBuff& b : window->buffs) order.push_back(b.id);
  // Buffs 4 and 2 are done, and 4 started later (200 against 300 seconds ago), so it leads. Buff 3
  // is at its value too, but kind 6 does not count as done, so it is ranked by start with buff 1:
  // 50 seconds ago comes before 100.
  EXPECT_EQ(order, (std::vector<int32_t>{4, 2, 3, 1})) << "5 is finished, 6 not started";
  // Four buffs plus the task panel, which keeps its row even with no tasks.
  EXPECT_EQ(window->buffList->GetItemCount(), 5);
  auto* claim = Row(*window, 2)->GetElementAs<Button2D>(W::kClaimButton);
  EXPECT_EQ(claim->GetText(), "Claim");
  EXPECT_TRUE(claim->IsEnabled());
  EXPECT_FALSE(Row(*window, 4)->GetElementAs<Button2D>(W::kClaimButton)->IsEnabled()) << "not at its value";

  Click(claim);  // buff 2 and its 4 points
  Exchange();
  EXPECT_EQ(Sent(350002), 1u);
  EXPECT_EQ(BuffModel::Instance().progress, 4);
  EXPECT_EQ(BuffModel::Instance().buffs.count(2), 0u);
  EXPECT_EQ(window->buffList->GetItemCount(), 4) << "rebuilt without the claimed buff";
  EXPECT_TRUE(window->claimNotice->IsVisible());
  Frame(0.25f);
  // With the frame before it, this makes 13 frames of 0.25 s, or 3.25 s, just past the notice's 3
  // s.
  for (int32_t i = 0; i < 12; ++i) Frame(0.25f);
  EXPECT_FALSE(window->claimNotice->IsVisible()) << "hidden 3 s later";
}

// 25 points pass the first threshold of 20 but not the second of 50, so the first milestone is the
// one to claim. The empty reply leaves it unclaimed, which is why the same button can be clicked
// again for the second half.
TEST_F(BuffDetailTest, AMilestoneClaimSuspendsTheWindowUntilItsSceneIsLeftOrTheClaimFails) {
  W* window = OpenWith(25, {}, {});
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->milestoneButtons[0]->IsEnabled());

  // No reward comes back: the window is given back at once.
  ScriptReply(350004, JsonCodec::Deserialize(R"({"rewards":[]})"));
  Click(window->milestoneButtons[0].Get());
  // Checked before Exchange(): the window is suspended by the click itself, not by the reply.
  EXPECT_FALSE(window->IsOpen());
  Exchange();
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(Params(350004), R"({"step":1})");

  // A reward runs the milestone's scene with its overlay; leaving it claims.
  ScriptReply(350004, JsonCodec::Deserialize(R"({"rewards":[{"reward_id":"gold","amount":5}]})"));
  ScriptReply(350003, JsonCodec::Deserialize("{}"));
  Click(window->milestoneButtons[0].Get());
  Exchange();
  EXPECT_FALSE(window->IsOpen());
  auto* overlay = WindowManager::Instance().Get<SceneStateWindow>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->IsOpen());
  // Leaving the scene is what sends 350003, the request that marks the milestone as claimed;
  // 350004 before it fetched the reward.
  Click(overlay->leaveButton.Get());
  EXPECT_TRUE(overlay->fading);
  Exchange();
  EXPECT_EQ(Sent(350003), 1u);
  EXPECT_EQ(BuffModel::Instance().GetRewardState(0), BuffModel::kClaimed);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_TRUE(window->claimedMarks[0]->IsVisible());
  EXPECT_FALSE(window->milestoneButtons[0]->IsEnabled());
  for (int32_t i = 0; i < 4; ++i) Frame(0.25f);  // the cover fades in 2/3 s
  EXPECT_FALSE(overlay->IsOpen());
}

}  // namespace
}  // namespace game
