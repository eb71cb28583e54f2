// The event window and the clan window with the meta event's replies: a
// player without a clan is offered the clan window, the event's state opens
// or redraws the window, an accepted choice starts the task's cooldown and
// a claimed reward is shown from the open window. What the calls do is
// TimedCallTest's.

#include <gtest/gtest.h>

#include "game/api/ServerApiTimed.h"
#include "game/models/BuffModel.h"
#include "game/screens/TimedCallScreensFixture_test.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clan/MetaEventWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using MetaEventWindowCallTest = TimedCallScreensTest;

// The window is registered first because the box's button has to open it by the end of the test.
// The status of -9 leaves the event window closed and brings up a message box in its place.
TEST_F(MetaEventWindowCallTest, APlayerWithoutAClanGetsOneButtonToTheClanWindow) {
  ClanWindow::RegisterWindow();
  Reply(460001, R"({"status":-9})");
  ServerApi::RequestMetaEvent();
  Exchange();
  EXPECT_EQ(BoxText(), Text(3632));
  EXPECT_EQ(Shown<MetaEventWindow>(), nullptr);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->singleButton);
  // The caption sits on a label below the button in the hierarchy, so it is looked up among the
  // button's children.
  auto* label = box->singleButton->gameObject()->GetComponentInChildren<Label2D>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), Text(1347));
  box->singleButton->Raise(UiEventKind::Click);
  EXPECT_NE(Shown<ClanWindow>(), nullptr);
}

// The second half changes the open window by hand before asking again, so that the later reply has
// something to reset.
TEST_F(MetaEventWindowCallTest, TheEventReplyOpensTheWindowAndALaterOneRefreshesIt) {
  Reply(460001, R"({"status":0,"meta_counter1":4,"meta_counter2":1,"meta_counter3":3600,
      "meta_entries":[{"meta_entry_id":3,"value1":5,"value2":6}],
      "meta_progress":{"progress_value":12,"progress_flag":1,"1":40},
      "meta_players":[{"user_id":"9000000001","text2":"Ann","value1":1,"value2":2,"value3":3}],
      "meta_further":8,"meta_ids":[4,5]})");
  ServerApi::RequestMetaEvent();
  Exchange();
  MetaEventWindow* window = Shown<MetaEventWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->taskPage->IsVisible()) << "phase 1 opens on the task page";
  ASSERT_EQ(window->tasks.size(), 1u);
  // The 40 comes from the key "1" of meta_progress although the entry's id is 3: task values are
  // keyed by the task's place in the list, counted from 1.
  EXPECT_EQ(window->tasks[0].value, 40);
  // The entry carries no meta_last, so the multiplier stays at its default of 1.
  EXPECT_EQ(window->tasks[0].multiplier, 1);
  EXPECT_EQ(window->score, 12);
  EXPECT_TRUE(window->claimed);
  EXPECT_EQ(window->points, 4);
  ASSERT_EQ(window->ranking.size(), 1u);
  EXPECT_EQ(window->ranking[0].userId, "9000000001");
  EXPECT_EQ(window->ranking[0].position, 3);
  EXPECT_EQ(window->gain, 8);
  EXPECT_TRUE(window->animating);
  // The reply did bring the ids 4 and 5, but drawing the opened window has already used the list
  // up.
  EXPECT_FALSE(window->completedTasks.has_value());
  EXPECT_FLOAT_EQ(window->countdownReceived, engine::Time::realtimeSinceStartup());

  window->ShowRankingPage();
  // Set by hand so that the refresh has a sent flag to clear. The second that passes next keeps
  // the new lastStateTime apart from the first one.
  window->stateRequestSent = true;
  Advance(1.0f);
  ServerApi::RequestMetaEvent();
  Exchange();
  EXPECT_EQ(Shown<MetaEventWindow>(), window);
  EXPECT_FLOAT_EQ(window->lastStateTime, engine::Time::realtimeSinceStartup());
  EXPECT_FALSE(window->stateRequestSent);
  EXPECT_TRUE(window->rankingPage->IsVisible()) << "an open window redraws the page it shows";
  EXPECT_EQ(window->tasks.size(), 1u) << "the data is replaced, not appended";
}

TEST_F(MetaEventWindowCallTest, AnAcceptedChoiceStartsTheOpenWindowsCooldown) {
  MetaEventWindow* window = OpenedEvent();
  for (const int32_t status : {-1, -2, -3, -4, -9, 0}) {
    SCOPED_TRACE(status);
    // The window is shared by the passes, so the cooldown goes back to 0 first. The replies carry
    // meta_value 9 for the refusals too, which would show if a refused choice took the value over.
    window->taskActionCooldown = 0;
    Reply(460003, R"({"status":)" + std::to_string(status) + R"(,"meta_value":9})");
    ServerApi::SendMetaEventChoice(2);
    Exchange();
    EXPECT_EQ(window->taskActionCooldown, status == 0 ? 9 : 0);
    CloseBox();
  }
}

TEST_F(MetaEventWindowCallTest, TheClaimedRewardIsShownFromTheOpenEventWindowOnly) {
  struct Case {
    const char* name;
    bool windowOpen;
    int32_t status;
    bool claimed;
    size_t rewardOpened;
  } cases[] = {
      {"refused", true, -8, false, 0},
      {"window closed", false, 1, true, 0},
      {"window open", true, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The model is a singleton that outlives a pass, so the flag is cleared before the claim that
    // may set it.
    BuffModel::Instance().eventRewardClaimed = false;
    if (c.windowOpen) {
      OpenedEvent();
    } else if (MetaEventWindow* kept = Shown<MetaEventWindow>()) {
      kept->Close();
    }
    // The counts grow over the whole test, so a pass compares them with their values from before
    // its own claim.
    const size_t rewards = Count(340004);
    const size_t lists = Count(340001);
    Reply(460002, R"({"status":)" + std::to_string(c.status) + R"(,"meta_text":"chest_3"})");
    ServerApi::ClaimMetaEventReward();
    Advance(0.5f);
    ASSERT_TRUE(Flush());
    // With the window closed the claim still counts as made in the model; what stays away then is
    // the pair of reward requests checked below.
    ASSERT_EQ(BuffModel::Instance().eventRewardClaimed, c.claimed);
    EXPECT_EQ(Count(340004) - rewards, c.rewardOpened);
    EXPECT_EQ(Count(340001) - lists, c.rewardOpened);
    if (c.rewardOpened != 0) {
      EXPECT_NE(Params(340004).find("chest_3"), std::string::npos);
    }
    // Only the refused pass ends with the window open. A successful claim closes it: for the last
    // row this is true && !true, so nothing may be shown.
    EXPECT_EQ(Shown<MetaEventWindow>() != nullptr, c.windowOpen && !c.claimed);
    CloseBox();
    if (auto* w = Shown<MetaEventWindow>()) w->Close();
  }
}

}  // namespace
}  // namespace game
