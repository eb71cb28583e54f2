// The slot entry, daily reward, timed boost, exchange list, timed offer,
// meta event, track entry, avatar and start-up check calls against the fake
// game server through the real transport: what their replies leave in the
// models, the boxes and the wait indicator, what they ask next, and what
// they hand their screens (the model's notifications and the reply steps
// the screens register). What the windows show of them is tested beside
// the windows (MainHudWindowSlotEntriesTest, BaseLayoutWindowSlotPresetsTest,
// RewardCalendarWindowReplyTest, TimedStoreCallsTest, MetaEventWindowCallTest,
// BuffDetailWindowClaimTest).

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/models/RewardCalendarModel.h"
#include "game/api/TimedCallFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiTimed.h"
#include "game/models/TimedList.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/LocalizedStringTable.h"
#include "game/base/EnvironmentPreset.h"
#include "game/models/InventoryCounts.h"
#include "game/json/JsonCodec.h"
#include "game/models/BuffModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedBoostList.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/units/MapStructure.h"
#include "game/data/rows/ProductionLevelRow.h"
#include "game/net/messages/buffs/SlotFeatureStateRequest.h"
#include "game/platform/AccountSession.h"
#include "game/models/SceneFlags.h"
#include "game/models/PlayerData.h"
#include "game/models/SlotEntryModel.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {
namespace {

using Fault = FakeGameServer::Fault;
using StepList = std::vector<std::string>;

// The slot entry model's notifications while it lives, in order.
class SlotNotices {
 public:
  // The listener captures this, so the object must stay where it was built for as long as it is
  // registered; that is why copying is deleted and the destructor unsubscribes.
  SlotNotices()
      : handle_(SlotEntryModel::AddListener([this](SlotEntryModel::Change change) {
          // Two labels cover the whole enum here: whatever is not Entries is recorded as
          // "counters".
          seen.push_back(change == SlotEntryModel::Change::Entries ? "entries" : "counters");
        })) {}
  ~SlotNotices() { SlotEntryModel::RemoveListener(handle_); }
  SlotNotices(const SlotNotices&) = delete;
  SlotNotices& operator=(const SlotNotices&) = delete;
  StepList seen;

 private:
  int64_t handle_;
};

// ---- slot entries ----

// The open HUD redraws its badge on the notice (MainHudWindowSlotEntriesTest).
TEST_F(TimedCallTest, TheSlotEntryListFillsTheModelAndTellsItsScreens) {
  // Percents arrive as text, so "80" must read as the number 80. The entry count is 1 even where
  // the status is "0": the model keeps locked entries too.
  struct Case {
    const char* name;
    const char* reply;
    int32_t percent;
    size_t entries;
  } cases[] = {
      {"a percent below 100 with an unlocked entry", R"({"price_percent":"80","slot_entries":[{"status":"1"}]})", 80,
       1},
      {"percent 100", R"({"price_percent":"100","slot_entries":[{"status":"1"}]})", 100, 1},
      {"no unlocked entry", R"({"price_percent":"80","slot_entries":[{"status":"0"}]})", 80, 1},
      {"no percent reads as none", R"({"slot_entries":[{"status":"1"}]})", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each pass, so the exact comparison at the end covers this reply alone. A
    // second notice for the same reply would fail it just as a missing one would.
    SlotNotices notices;
    Reply(360001, c.reply);
    ServerApi::RequestSlotEntries();
    Exchange();
    // The model is not reset between passes. The last case therefore shows that a reply without a
    // percent writes 0 over the 80 the case before it left.
    EXPECT_EQ(SlotEntryModel::Instance().pricePercent, c.percent);
    // Has to be an ASSERT, because the next line dereferences the list.
    ASSERT_NE(SlotEntryModel::Instance().GetEntries(), nullptr);
    EXPECT_EQ(SlotEntryModel::Instance().GetEntries()->size(), c.entries);
    EXPECT_EQ(notices.seen, StepList{"entries"});
  }
}

// The open layout window puts its mode's preset on the scene
// (BaseLayoutWindowSlotPresetsTest).
TEST_F(TimedCallTest, TheSlotCountersFillTheModelAndLeaveTheScenesPresetToItsScreens) {
  // A real preset component with three names is put in SceneRefs, so a reply handler that reached
  // for the scene would find something to change. Without it the last check would prove nothing.
  EnvironmentPreset* environment = engine::GameObject::Create("scene")->AddComponent<EnvironmentPreset>();
  environment->prefabNames = {"dawn", "dusk", "night"};
  SceneRefs::environment = environment;
  Reply(360003, R"({"preset_a":"2","preset_b":"3"})");
  SlotNotices notices;
  ServerApi::RequestSlotCounters();
  Exchange();
  EXPECT_EQ(SlotEntryModel::Instance().GetCounterA(), 2);
  EXPECT_EQ(SlotEntryModel::Instance().GetCounterB(), 3);
  // One notice for both counters, not one for each.
  EXPECT_EQ(notices.seen, StepList{"counters"});
  EXPECT_EQ(environment->GetCurrentPreset(), -1) << "no layout window: the scene keeps its preset";
}

// ---- daily reward and timed boost ----

std::string DailyReply(int32_t day, int32_t claimed, int32_t followUp, bool withDays) {
  // Puts the day into slot_third, the claimed mark into slot_fourth and the follow-up into
  // slot_fifth. With days there is one slot value, 50, beside one entry with id 7; without them
  // both lists are present but empty.
  std::string days = withDays ? R"("slot_values":[50],"slot_entries":[{"slot_entry_id":7,"slot_count":1,"kind":2}])"
                              : R"("slot_values":[],"slot_entries":[])";
  return R"({"slot_first":1,"slot_second":2,"slot_third":)" + std::to_string(day) + R"(,"slot_fourth":)" +
         std::to_string(claimed) + R"(,"slot_fifth":)" + std::to_string(followUp) + "," + days + "}";
}

// The calendar opens on the reply's day (RewardCalendarWindowReplyTest).
TEST_F(TimedCallTest, TheDailyRewardReplyOpensTheScreensOnlyForAnUnclaimedDayOfTheSeven) {
  // Records the day the step was handed, such as "day 3", not just that it ran. The cast is
  // unchecked and relies on this step name being run with a SlotFeatureStateRequest.
  screens_.Record("RequestDailyRewards.Open", [](ServerRequest& message) {
    const auto& reply = static_cast<SlotFeatureStateRequest&>(message);
    return "day " + std::to_string(reply.CurrentDay());
  });
  // Where the reply has day records, endedBefore is the opposite of the expected value, so the
  // flag passes only if the reply really wrote it. Day 0 and day 8 lie just outside the range 1 to
  // 7, and a claimed day inside it opens no window.
  struct Case {
    const char* name;
    std::string reply;
    bool endedBefore;
    bool ended;
    bool window;
  } cases[] = {
      {"no day records change nothing", DailyReply(9, 0, 1, false), true, true, false},
      {"day 3 unclaimed", DailyReply(3, 0, 0, true), true, false, true},
      {"day 3 claimed with a follow-up", DailyReply(3, 1, 2, true), true, false, false},
      {"day 0 ends the rewards", DailyReply(0, 0, 0, true), false, true, false},
      {"day 8 ends the rewards", DailyReply(8, 0, 1, true), false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The calendar model outlives a pass, so both fields the reply may write are set again first.
    // A finalRewardId left at 7 would hide a reply that failed to set it.
    RewardCalendarModel::Instance().calendarOver = c.endedBefore;
    RewardCalendarModel::Instance().finalRewardId = 0;
    Reply(360006, c.reply);
    // Counted before the call so the difference shows what this pass sent: one request, even when
    // the reply's follow-up field is 1 or 2.
    const size_t before = server_->arrivals().size();
    ServerApi::RequestDailyRewards();
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(server_->arrivals().size(), before + 1) << "the follow-up offer sends nothing";
    EXPECT_EQ(RewardCalendarModel::Instance().calendarOver, c.ended);
    // The last day record names the last day's commander.
    const bool withDays = c.reply.find("slot_entry_id") != std::string::npos;
    // With day records the id is 7, from the reply's only entry; without them the 0 set above must
    // survive.
    EXPECT_EQ(RewardCalendarModel::Instance().finalRewardId, withDays ? 7 : 0);
    EXPECT_EQ(screens_.Take(), c.window ? StepList{"day 3"} : StepList{});
  }
}

// Neither claim's reply carries any data, so the refresh must come from asking for 340001 again.
// The counts are running totals: 1 after the first claim, 2 after the second.
TEST_F(TimedCallTest, ClaimingADayOrAnOwnedItemRewardAsksForTheKeyedListsAgain) {
  Reply(360008, "{}");
  Reply(360009, "{}");
  ServerApi::ClaimDailyRewardDay(4);
  Exchange();
  EXPECT_EQ(Params(360008), R"({"data":4})");
  EXPECT_EQ(Count(340001), 1u);
  ServerApi::ClaimOwnedItemReward(0, 17);
  Exchange();
  // The first argument goes out as record_kind and the second as data. A record_kind of 0 is still
  // written, not left out as a default.
  EXPECT_EQ(Params(360009), R"({"record_kind":0,"data":17})");
  EXPECT_EQ(Count(340001), 2u);
}

// The open catalogue and timed store redraw in their steps, the store with
// its box (TimedStoreCallsTest.TheTimedBoostRedrawsTheOpenStoreAndCatalogue).
TEST_F(TimedCallTest, TheTimedBoostIsStoredHandedToTheScreensAndRunsOut) {
  // Both steps are recorded because the order matters: the plain one runs first and the ".Listed"
  // one after it, as the exact list below demands.
  screens_.Record("ActivatePremiumBoost");
  screens_.Record("ActivatePremiumBoost.Listed");
  SetWallet(11, 22, 33, 44);
  Reply(360011, R"({"player_counter1":"25","player_counter2":"600"})");
  ServerApi::ActivatePremiumBoost();
  EXPECT_TRUE(WaitShown());
  Exchange();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(PlayerData::boostValue, 25);
  EXPECT_EQ(PlayerData::boostSeconds, 600);
  // No time is advanced between the exchange and this check, so the stamp must equal the current
  // clock. The countdown is measured from it.
  EXPECT_FLOAT_EQ(PlayerData::boostStamp, engine::Time::realtimeSinceStartup());
  EXPECT_EQ(screens_.Take(), (StepList{"ActivatePremiumBoost", "ActivatePremiumBoost.Listed"}));
  EXPECT_EQ(Count(340001), 1u);

  // The main scene's tick clears the value once the seconds have passed.
  Advance(599.0f);
  // The stamp equals the clock at the end of the exchange, so 599 seconds leave one second of the
  // 600 to run and the value must still stand. Two more make 601, past the end.
  EXPECT_EQ(PlayerData::boostValue, 25);
  Advance(2.0f);
  EXPECT_EQ(PlayerData::boostValue, 0);
}

// A boost use: its three parameters go out; a reply for target 1 takes the
// mark off every kind-11 building not under work and replays its idle
// state; every answered use reloads the list, which ends both screens' wait.
TEST_F(TimedCallTest, ABoostUseRearmsTheKind11BuildingsForTargetOneAndReloadsTheList) {
  // Places a 2 by 2 building with its pending mark set, so a cleared mark can only come from the
  // reply. Ids 1 to 3 land at x 4, 8 and 12, which keeps the footprints apart.
  const auto place = [](int32_t id, BuildingKind kind, int32_t state) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->kind = kind;
    record->state = state;
    record->cell = {4 * id, 7};
    record->footprint = {2, 2};
    record->pending = true;
    return BaseView::Instance().CreateBuildingObject(record);
  };
  struct Case {
    const char* name;
    int32_t target;
    bool rearmed;
  };
  // The same three buildings go through both cases, so only the target decides whether the mark
  // comes off.
  for (const Case& c : {Case{"every kind-11 building", TimedBoostList::kAllKind11Target, true},
                        Case{"one building's boost", 8, false}}) {
    SCOPED_TRACE(c.name);
    // Each pass places buildings with ids 1 to 3 again, so it starts from a restarted session.
    RestartSession();
    // A visited base: its work under way never completes while the test runs.
    SceneFlags::visitView = true;
    const size_t listsBefore = Count(360015);
    // Premium starts at 120 and the reply says 70, which is 120 less the price of 50. The wallet
    // check after the reply reads this 70.
    SetWallet(0, 0, 0, 120);
    // One building for each side of the rule: right kind and idle, right kind but working, and
    // idle but of another kind. Only the first may be rearmed.
    Building* idle = place(1, BuildingKind::PaidLine, Building::kStateIdle);
    Building* working = place(2, BuildingKind::PaidLine, Building::kStateWorking);
    Building* other = place(3, BuildingKind::Production, Building::kStateIdle);
    Reply(360014, R"({"premium":"70"})");
    Reply(360015, R"({"count":1,"boost_table1":{"3":"4102444800"},"boost_table2":{}})");

    // The price is handed over as text and goes out as a bare number: "50" becomes "premium":50 in
    // the parameters checked below.
    ASSERT_TRUE(TimedBoostList::SendUse(c.target, 4, "50"));
    // Both flags must be up as soon as SendUse returns, before any reply, because the screens wait
    // on them.
    EXPECT_TRUE(TimedBoostList::PurchasePending);
    EXPECT_TRUE(TimedBoostList::RequestPending);
    // Two requests run in turn here, the use and then the list its reply asks for. The list's
    // contents are checked below with no further pumping, so RequestPending may fall only once the
    // list has arrived.
    ASSERT_TRUE(PumpUntil([] { return !TimedBoostList::RequestPending; }));
    EXPECT_EQ(Params(360014), R"({"id":4,"boost_value":)" + std::to_string(c.target) + R"(,"premium":50})");
    EXPECT_EQ(Wallet()[3], 70);

    EXPECT_EQ(idle->GetState(), Building::kStateIdle);
    // The mark comes off for the kind-wide target and stays on for target 8, although the building
    // is idle in both passes.
    EXPECT_EQ(idle->record()->pending, !c.rearmed);
    // Through state 0, so the idle state's entry ran again.
    if (c.rearmed) {
      EXPECT_EQ(idle->previousState(), Building::kStateNew);
    }
    // Being of the right kind is not enough: a building under work keeps both its state and its
    // mark, even for the kind-wide target.
    EXPECT_EQ(working->GetState(), Building::kStateWorking);
    EXPECT_TRUE(working->record()->pending);
    EXPECT_TRUE(other->record()->pending);

    // Exactly one reload for each answered use, whether or not any building was rearmed.
    EXPECT_EQ(Count(360015), listsBefore + 1);
    TimedBoostList& list = TimedBoostList::Instance();
    EXPECT_FALSE(list.waiting);
    EXPECT_FALSE(TimedBoostList::PurchasePending);
    ASSERT_EQ(list.boosts.size(), 1u);
    // The type comes from the key in boost_table1: "3" is read as the number 3. The empty second
    // table adds no entry.
    EXPECT_EQ(list.boosts[0].type, 3);
  }
  // The flag is static and would carry over into later tests.
  SceneFlags::visitView = false;
}

// Covers two ways a use can end early: refused before sending, and answered with something that
// cannot be read. In both the flags must come back down, or a screen would wait for good. The
// refused price ends in the letter O, not a zero.
TEST_F(TimedCallTest, ABoostUseThatCannotBeAnsweredEndsTheScreensWaitAndAsksNothingMore) {
  // A price that is no number sends nothing.
  EXPECT_FALSE(TimedBoostList::SendUse(1, 4, "5O"));
  EXPECT_FALSE(TimedBoostList::PurchasePending);
  // A reply without its premium does not read: nothing waits for it any more.
  Reply(360014, "{}");
  ASSERT_TRUE(TimedBoostList::SendUse(1, 4, "50"));
  // Waits on PurchasePending, since no list reply is coming to end the wait. The flag has to be
  // cleared by the failed reply itself.
  ASSERT_TRUE(PumpUntil([] { return !TimedBoostList::PurchasePending; }));
  EXPECT_FALSE(TimedBoostList::RequestPending);
  EXPECT_FALSE(TimedBoostList::Instance().waiting);
  // Gives a stray list request a second to reach the server; checking at once could miss one still
  // on its way.
  Advance(1.0f);
  EXPECT_EQ(Count(360015), 0u);
}

TEST_F(TimedCallTest, WithTheTimedListWindowClosedTheBoostShowsNoMessage) {
  Reply(360011, R"({"player_counter1":"3","player_counter2":"60"})");
  ServerApi::ActivatePremiumBoost();
  Exchange();
  // Shows that the reply was processed, so the empty box text below means that no message was
  // raised and not that nothing arrived.
  EXPECT_EQ(PlayerData::boostValue, 3);
  EXPECT_EQ(BoxText(), "");
}

// ---- exchange lists ----

TEST_F(TimedCallTest, ExchangeListsTheReplyLeftOutReachInventoryCountsEmpty) {
  // An empty reply still counts as an answer. The own source must exist afterwards, with each of
  // its lists present and empty instead of unset.
  Reply(370004, "{}");
  ServerApi::RequestExchangeLists();
  Exchange();
  const auto& own = InventoryCounts::Instance().ownSource();
  // Both optionals are asserted before they are dereferenced: the source here, then each list
  // inside the loop.
  ASSERT_TRUE(own.has_value());
  for (const auto& list : own->lists) {
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
  }
}

// The base's step in the reply: a commander post's value follows the counts
// the reply left (none here, so its production group's bonus is gone).
TEST_F(TimedCallTest, ExchangeListsRefreshTheCommanderPostsValue) {
  // Builds a commander post whose shown value depends on the counts, then lets a reply take the
  // counts away. The order matters: the value has to be raised first, or the drop could not be
  // seen.
  auto record = std::make_shared<MapObjectData>();
  record->id = 40;
  record->typeId = 62;
  record->level = 1;
  record->state = Building::kStateIdle;
  record->kind = BuildingKind::CommanderPost;
  record->footprint = {1, 1};
  Building* post = BaseView::Instance().CreateBuildingObject(record);
  // The value under test is read from this component's range, so it has to sit on the post's own
  // game object before the bonus is refreshed.
  auto* entity = post->gameObject()->AddComponent<MapStructure>();
  auto row = std::make_shared<ProductionLevelRow>();
  row->level = 1;
  row->productionValue = 10;
  post->SetCurrentLevelRow(row);
  InventoryCounts::Table table;
  table.insert_or_assign(Building::kProductionGroup, 20);
  InventoryCounts::Instance().SetOwnTable(table);
  // Called by hand to set the starting point: the row's 10 with a table value of 20 gives 12. The
  // later 10 then has to come from the reply, as the test does not call this again.
  post->RefreshBonusStat();
  ASSERT_FLOAT_EQ(entity->range, 12.0f);

  Reply(370004, "{}");
  ServerApi::RequestExchangeLists();
  Exchange();
  EXPECT_FLOAT_EQ(entity->range, 10.0f);
}

// ---- the timed offer ----

// What the timed store and the catalogue show of it is theirs
// (TimedStoreCallsTest.StoreEntriesShowWhereTheCallerAsked).
TEST_F(TimedCallTest, StoreEntriesFillTheOfferAndHandItToTheScreensTheCallerAsked) {
  // Both steps are recorded in every pass, so a reply handed to the wrong screen shows up as well
  // as one handed to none.
  screens_.Record("RequestStoreEntries");
  screens_.Record("RequestStoreEntries.Hub");
  // Only forHub picks the step; the offer's state does not, since the sold-out offer and the one
  // on sale run the same one. The second case also has a pair without its "first", which must not
  // stop the reply from being read.
  struct Case {
    const char* name;
    bool forHub;
    const char* reply;
    StepList steps;
  } cases[] = {
      {"a sold-out offer", false, R"({"state":1,"seconds_left":90,"value1":0,"pairs":[{"first":1,"second":2}]})",
       {"RequestStoreEntries"}},
      {"an offer on sale", false,
       R"({"state":0,"seconds_left":90,"value1":2,"pairs":[{"first":1,"second":2},{"second":4}]})",
       {"RequestStoreEntries"}},
      {"for the hub", true, R"({"state":1,"seconds_left":90,"value1":2,"pairs":[]})", {"RequestStoreEntries.Hub"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply(250010, c.reply);
    ServerApi::RequestStoreEntries(c.forHub);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(TimedList::Instance().offerSecondsLeft, 90);
    // The seconds left mean something only together with the moment they arrived, so the stamp
    // must be renewed with each reply. The three replies all say 90, which leaves the stamp to
    // tell them apart.
    EXPECT_FLOAT_EQ(TimedList::Instance().offerSecondsLeftReceivedAt, engine::Time::realtimeSinceStartup());
    // Take also empties the record, so each pass compares only its own steps.
    EXPECT_EQ(screens_.Take(), c.steps);
  }
}

// The catalogue drops the claimed offer from its list
// (TimedStoreCallsTest.AClaimedOfferLeavesTheCataloguesStoreList).
TEST_F(TimedCallTest, OnlyAClaimedOfferIsMarkedAndReloadsThePlayersData) {
  // Status 1 is the claimed case. Either status shows a box, but only the claimed one sets the
  // flag, runs the screens' step and asks for the player's data, counted here as 130001.
  struct Case {
    int32_t status;
    bool claimed;
    int32_t text;
    size_t dataRequests;
  } cases[] = {
      {0, false, 3402, 0},
      {1, true, 3400, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The claimed mark and the recorded steps belong to a single pass, so each starts from a
    // restarted session and registers its step again.
    RestartSession();
    screens_.Record("ClaimTimedList");
    // Taken after the restart, so that data requests made before this point are not counted as the
    // claim's.
    const size_t data = Count(130001);
    Reply(250011, R"({"status":)" + std::to_string(c.status) + "}");
    ServerApi::ClaimTimedList(true);
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(TimedList::Instance().offerClaimed, c.claimed);
    EXPECT_EQ(BoxText(), Text(c.text));
    EXPECT_EQ(Count(130001) - data, c.dataRequests);
    EXPECT_EQ(screens_.Take(), c.claimed ? StepList{"ClaimTimedList"} : StepList{});
    // The box would otherwise still be open when the next pass reads its text.
    CloseBox();
  }
}

TEST_F(TimedCallTest, ADroppedOfferRequestLeavesNoWaitIndicator) {
  screens_.Record("RequestStoreEntries");
  // Four batch requests in a row fail, and the test then runs on until the transport gives up and
  // shows its error box.
  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  ServerApi::RequestStoreEntries(false);
  // Held from here on so that its dropped mark can still be read after the transport has given up
  // on it.
  auto message = Last();
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  // The indicator went up when the request was made, and no reply will ever take it down. Dropping
  // the request has to do that, or the screen would stay blocked.
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(screens_.Take().empty()) << "the timed store is not opened";
}

// ---- the meta event and track entries ----

// The clan window's step offers its box (MetaEventWindowCallTest).
TEST_F(TimedCallTest, APlayerWithoutAClanIsHandedToTheClanScreensStep) {
  // Status -9 sends the reply to the ".NoClan" step instead of the plain one. With both recorded,
  // the exact comparison also proves that the two never run together.
  screens_.Record("RequestMetaEvent");
  screens_.Record("RequestMetaEvent.NoClan");
  Reply(460001, R"({"status":-9})");
  ServerApi::RequestMetaEvent();
  Exchange();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(screens_.Take(), StepList{"RequestMetaEvent.NoClan"}) << "not the event window's";
}

// The event window opens or redraws in its step (MetaEventWindowCallTest).
TEST_F(TimedCallTest, EveryEventReplyIsHandedToTheEventScreensStep) {
  // The same reply is fetched twice and must be handed over both times; a reply that changes
  // nothing is not skipped.
  screens_.Record("RequestMetaEvent");
  screens_.Record("RequestMetaEvent.NoClan");
  Reply(460001, R"({"status":0,"meta_counter1":4,"meta_counter2":1,"meta_counter3":3600,
      "meta_entries":[{"meta_entry_id":3,"value1":5,"value2":6}],
      "meta_progress":{"progress_value":12,"progress_flag":1,"1":40},
      "meta_players":[{"user_id":"9000000001","text2":"Ann","value1":1,"value2":2,"value3":3}],
      "meta_further":8,"meta_ids":[4,5]})");
  ServerApi::RequestMetaEvent();
  Exchange();
  EXPECT_EQ(screens_.Take(), StepList{"RequestMetaEvent"});
  Advance(1.0f);
  ServerApi::RequestMetaEvent();
  Exchange();
  EXPECT_EQ(screens_.Take(), StepList{"RequestMetaEvent"});
}

// The open event window starts the task's cooldown in its step
// (MetaEventWindowCallTest).
TEST_F(TimedCallTest, ARefusedChoiceShowsItsBoxAndAnAcceptedOneIsHandedToTheScreens) {
  // Each refusal has its own text, from 3659 for -1 to 3662 for -4, and 3663 for -9. A status of 0
  // shows no box and runs the step, so a pass yields either a box or a step, never both.
  screens_.Record("SendMetaEventChoice");
  struct Case {
    int32_t status;
    int32_t text;  // 0: no box
  } cases[] = {
      {-1, 3659}, {-2, 3660}, {-3, 3661}, {-4, 3662}, {-9, 3663}, {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Refusals carry the same meta_value as the accepted reply, so the status alone must decide.
    Reply(460003, R"({"status":)" + std::to_string(c.status) + R"(,"meta_value":9})");
    ServerApi::SendMetaEventChoice(2);
    Exchange();
    EXPECT_EQ(Params(460003), R"({"meta_entry_id":2})");
    EXPECT_EQ(BoxText(), c.text != 0 ? Text(c.text) : "");
    EXPECT_EQ(screens_.Take(), c.text == 0 ? StepList{"SendMetaEventChoice"} : StepList{});
    CloseBox();
  }
}

// The open event window shows the reward and closes (MetaEventWindowCallTest).
TEST_F(TimedCallTest, ARewardClaimMarksTheRewardAndIsHandedToTheScreens) {
  // A negative status is the refusal here and 1 the acceptance. The chest text is sent in both
  // cases, so its presence must not be taken for success.
  screens_.Record("ClaimMetaEventReward");
  struct Case {
    const char* name;
    int32_t status;
    int32_t text;
    bool claimed;
  } cases[] = {
      {"refused", -8, 3635, false},
      {"accepted", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The model is shared between passes, so the flag is cleared to make the accepted case prove
    // that the reply set it.
    BuffModel::Instance().eventRewardClaimed = false;
    // Compared again after the claim: handling the reply must not ask for 340004 by itself.
    const size_t rewards = Count(340004);
    Reply(460002, R"({"status":)" + std::to_string(c.status) + R"(,"meta_text":"chest_3"})");
    ServerApi::ClaimMetaEventReward();
    Advance(0.5f);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(BoxText(), c.text != 0 ? Text(c.text) : "");
    EXPECT_EQ(BuffModel::Instance().eventRewardClaimed, c.claimed);
    EXPECT_EQ(screens_.Take(), c.claimed ? StepList{"ClaimMetaEventReward"} : StepList{});
    EXPECT_EQ(Count(340004), rewards) << "the reward is the open window's to show";
    CloseBox();
  }
}

// The detail window redraws its tiers in its step (BuffDetailWindowClaimTest).
TEST_F(TimedCallTest, AClaimedTrackEntrySetsTheProgressAndMarksTheEntry) {
  // A point total of zero or more is the new progress; -1 and -2 are refusals that leave the
  // states and marks alone. With thresholds 1, 5 and 10, a progress of 5 reaches the first two
  // tiers, which keep states 1 and 2, and locks the third with 0. A progress of 0 reaches none, so
  // all three become 0.
  screens_.Record("ClaimTrackEntry");
  BuffModel& model = BuffModel::Instance();
  model.thresholds = {1, 5, 10};
  struct Case {
    const char* name;
    const char* reply;
    int32_t text;
    std::array<int32_t, 3> states;
    int32_t secondEntryMark;
  } cases[] = {
      {"refused -1", R"({"point_total":-1})", 3638, {1, 2, 1}, 0},
      {"refused -2", R"({"point_total":-2})", 3639, {1, 2, 1}, 0},
      {"progress 0 locks every tier", R"({"point_total":0})", 0, {0, 0, 0}, -1},
      {"progress 5", R"({"point_total":"5"})", 0, {1, 2, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepted claim rewrites both lists, so each pass needs them fresh: three known states and
    // two unmarked tasks.
    model.rewardStates = {1, 2, 1};
    model.tasks.assign(2, BuffModel::BuffTask{});
    Reply(350005, c.reply);
    // The two arguments go separate ways: 70 is the id sent to the server, while 1 is the local
    // index of the task to mark and does not appear in the parameters.
    ServerApi::ClaimTrackEntry(70, 1);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(Params(350005), R"({"id":70})");
    EXPECT_EQ(BoxText(), c.text != 0 ? Text(c.text) : "");
    EXPECT_EQ(model.rewardStates, c.states);
    // An accepted claim writes -1 into the fifth value of the task at the given index; the first
    // task is checked next to show that its neighbour is left alone.
    EXPECT_EQ(model.tasks[1].values[4], c.secondEntryMark);
    EXPECT_EQ(model.tasks[0].values[4], 0);
    EXPECT_EQ(screens_.Take(), c.text == 0 ? StepList{"ClaimTrackEntry"} : StepList{});
    CloseBox();
  }
  // An index the entry list no longer holds marks nothing.
  model.tasks.clear();
  Reply(350005, R"({"point_total":3})");
  // Index 4 points into a list just emptied, as when the tasks change while the claim is under
  // way. The mark must be skipped without reading past the end, yet the reply's progress of 3 is
  // still taken.
  ServerApi::ClaimTrackEntry(70, 4);
  Exchange();
  EXPECT_EQ(model.progress, 3);
}

// ---- avatar and start-up check ----

TEST_F(TimedCallTest, OnlyAStoredAvatarReplacesTheOldOne) {
  // Only result 1 stores the new avatar. Both 0 and 2 keep the old one, so a plain non-zero test
  // would be wrong.
  struct Case {
    int32_t result;
    int32_t avatar;
  } cases[] = {{0, 3}, {2, 3}, {1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // Set back to 3 for each pass, so a stored 6 cannot leak into another case.
    PlayerData::avatarId = 3;
    AccountSession::Instance().SetAvatarId("pic_3");
    Reply(120017, R"({"number":)" + std::to_string(c.result) + "}");
    ServerApi::SetAvatar(6);
    Exchange();
    EXPECT_EQ(Params(120017), R"({"entry_id":6})");
    EXPECT_EQ(PlayerData::avatarId, c.avatar);
    EXPECT_EQ(AccountSession::Instance().GetAvatarId(), "pic_3") << "the account's picture is another value";
  }
}

TEST_F(TimedCallTest, CheckCallsWithoutACallbackCompleteWithoutEffect) {
  // This reply stays scripted for the whole test: the call without a callback gets it first, and
  // the one with a callback gets the same status 2 further down.
  Reply(120018, R"({"status":2})");
  Reply(120019, "{}");
  // A null callback is allowed, so the reply code has to check it before calling.
  ServerApi::RequestStartupCheck(nullptr);
  ServerApi::ConfirmStartupCheck(nullptr);
  // Last is the confirm call, being the later of the two; keeping it lets the test see that its
  // reply was taken even though nothing visible follows.
  auto confirm = Last();
  Exchange();
  EXPECT_TRUE(confirm->answered);
  // Starts at -1, a value the reply does not hold, so a callback that never runs cannot pass for
  // the expected 2.
  int32_t status = -1;
  ServerApi::RequestStartupCheck([&](int32_t value) { status = value; });
  Exchange();
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace game
