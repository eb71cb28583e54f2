// The timed store and the catalogue with the timed boost and the timed
// offer's replies: the boost redraws both and the store says so in a box,
// the offer opens the store on its page or the catalogue's tab, a claimed
// offer leaves the catalogue's list. What the calls do is TimedCallTest's.

#include <gtest/gtest.h>

#include "game/api/ServerApiTimed.h"
#include "game/models/PlayerData.h"
#include "game/screens/TimedCallScreensFixture_test.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/models/TimedList.h"

namespace game {
namespace {

using TimedStoreCallsTest = TimedCallScreensTest;

TEST_F(TimedStoreCallsTest, TheTimedBoostRedrawsTheOpenStoreAndCatalogue) {
  SetWallet(11, 22, 33, 44);
  TimedList::Instance().offerPairs = {{5, 6}};
  TimedListWindow* list = Opened<TimedListWindow>();
  ASSERT_TRUE(list->titleLabel);
  list->titleLabel->SetVisible(false);
  HubScreen* hub = Opened<HubScreen>();
  const int32_t buildsAtOpen = hub->contentBuilds;
  Reply(360011, R"({"player_counter1":"25","player_counter2":"600"})");
  ServerApi::ActivatePremiumBoost();
  Exchange();
  EXPECT_EQ(hub->contentBuilds, buildsAtOpen + 1) << "the reply rebuilds the open catalogue";
  EXPECT_TRUE(list->titleLabel->IsVisible()) << "the reply redraws the main page";
  ASSERT_TRUE(list->premiumLabel);
  EXPECT_EQ(list->premiumLabel->GetText(), "44");
  EXPECT_EQ(BoxText(), Text(3396));
}

TEST_F(TimedStoreCallsTest, WithTheTimedListWindowClosedTheBoostShowsNoMessage) {
  Reply(360011, R"({"player_counter1":"3","player_counter2":"60"})");
  ServerApi::ActivatePremiumBoost();
  Exchange();
  EXPECT_EQ(PlayerData::boostValue, 3);
  EXPECT_EQ(BoxText(), "");
}

TEST_F(TimedStoreCallsTest, StoreEntriesShowWhereTheCallerAsked) {
  struct Case {
    const char* name;
    bool forHub;
    const char* reply;
    bool listOpened;
    // The rewards the main page lays out; 0: none (the pass page).
    size_t rewardsShown;
    // The open catalogue's store list is rebuilt by the reply for the hub,
    // or by the store timers (250008) the opened window asks for.
    int32_t storeListBuilds;
    size_t storeTimerRequests;
  } cases[] = {
      {"a sold-out offer opens the window on the pass", false,
       R"({"state":1,"seconds_left":90,"value1":0,"pairs":[{"first":1,"second":2}]})", true, 0, 1, 1},
      {"an offer on sale draws its rewards", false,
       R"({"state":0,"seconds_left":90,"value1":2,"pairs":[{"first":1,"second":2},{"second":4}]})", true, 2, 1, 1},
      {"for the hub its store tab", true, R"({"state":1,"seconds_left":90,"value1":2,"pairs":[]})", false, 0, 1, 0},
  };
  Reply(250008, "{}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t timers = Count(250008);
    HubScreen* hub = Opened<HubScreen>();
    Reply(250010, c.reply);
    ServerApi::RequestStoreEntries(c.forHub);
    Exchange();
    TimedListWindow* list = Shown<TimedListWindow>();
    EXPECT_EQ(list != nullptr, c.listOpened);
    if (list != nullptr) {
      for (size_t n = 1; n <= list->rewardGroups.size(); ++n) {
        ASSERT_TRUE(list->rewardGroups[n - 1]);
        EXPECT_EQ(list->rewardGroups[n - 1]->IsVisible(), n == c.rewardsShown) << n;
      }
      list->Close();
    }
    Exchange();
    EXPECT_EQ(hub->storeListBuilds, c.storeListBuilds);
    EXPECT_EQ(Count(250008) - timers, c.storeTimerRequests);
    hub->Close();
  }
}

// Each status on a session of its own: one claim's timed list never
// reaches the next.
class TimedStoreClaimTest : public TimedStoreCallsTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(TimedStoreClaimTest, AClaimedOfferLeavesTheCataloguesStoreList) {
  const int32_t status = GetParam();
  SCOPED_TRACE(status);
  HubScreen* hub = Opened<HubScreen>();
  hub->storeEntries.assign(2, HubScreen::StoreEntry{});
  hub->storeEntries[0].kind = HubScreen::kTimedOfferKind;
  hub->storeEntries[1].kind = 3;
  Reply(250011, R"({"status":)" + std::to_string(status) + "}");
  ServerApi::ClaimTimedList(true);
  Exchange();
  EXPECT_EQ(hub->storeEntries.size(), status == 1 ? 1u : 2u) << "the timed offer leaves the store list";
  CloseBox();
  hub->Close();
}

INSTANTIATE_TEST_SUITE_P(Statuses, TimedStoreClaimTest, ::testing::Values(0, 1));

TEST_F(TimedStoreCallsTest, ADroppedOfferRequestOpensNoStore) {
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  ServerApi::RequestStoreEntries(false);
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(Shown<TimedListWindow>(), nullptr);
}

}  // namespace
}  // namespace game
