// The daily reward, timed boost, exchange list, timed offer, meta event,
// track entry and avatar calls against the fake game server: what goes out,
// and what the models and windows hold after the reply.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/models/RewardCalendarModel.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/TimedList.h"
#include "game/models/KeyedListRegistry.h"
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
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clan/MetaEventWindow.h"
#include "game/screens/buffs/BuffDetailWindow.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/rewards/RewardCalendarWindow.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/models/SlotEntryModel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {
namespace {

using testing::ApiTest;
using Fault = FakeGameServer::Fault;

// A window of a class whose screen has no prefab of its own yet.
template <class W>
void AddBareWindow(int32_t row, const std::string& path) {
  // The prefab holds a root with a bare W and none of its child elements, so a test that needs a
  // button, label or badge on such a window has to build and assign it by hand.
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    PrefabBuilder b("Bare", parent);
    b.Window<W>();
    return b.root();
  });
  WindowManager::Instance().AddRow<W>(row, path);
}

// GetOrCreate's result is used without a null check, so W needs its row beforehand, either from
// its own RegisterWindow or from AddBareWindow.
template <class W>
W* Opened() {
  W* window = WindowManager::Instance().GetOrCreate<W>();
  window->Open();
  return window;
}

// The event window opened with a phase that runs on, so it asks for no
// state of its own while a test exchanges.
MetaEventWindow* OpenedEvent() {
  MetaEventWindow* window = Opened<MetaEventWindow>();
  window->countdown = 3600;
  // The countdown is a length of 3600 seconds counted from this stamp, so both fields have to be
  // set together; a stale stamp would let the phase look as if it had already run out.
  window->countdownReceived = engine::Time::realtimeSinceStartup();
  return window;
}

// Uses Get rather than GetOrCreate, so asking whether a window is shown does not bring it into
// being. A window that exists but is closed gives null, the same as one that was not created.
template <class W>
W* Shown() {
  W* window = WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

// Each test scripts the replies, sends a call, pumps the exchange and then reads the models and
// windows. These are singletons and statics that outlive a test, which is why their state is reset
// on both sides of it.
class TimedCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Runs after the base set-up and before any reply is scripted, so the test starts from known
    // values whatever ran earlier in the same process.
    ResetState();
    // The kit's root and materials, which the calendar's rows draw with.
    VeskerUI::ResetForTesting();
    // The root has to stand before the tests open their windows, since the calendar's rows draw
    // with it.
    MakeAbilityInterfaceRoot();
    RewardCalendarWindow::RegisterWindow();
    TimedListWindow::RegisterWindow();
    MetaEventWindow::RegisterWindow();
    AddBareWindow<HubScreen>(981, "Test/Hub");
    AddBareWindow<BuffDetailWindow>(982, "Test/BuffDetail");
    // The follow-ups some replies send: the keyed lists, the player's data
    // and a reward bundle.
    ScriptReply(340001, JsonData(JsonList{}));
    // These default replies keep the follow-up requests answered in tests that do not care about
    // them. A test that does care counts the requests or scripts the command again.
    Reply(130001, R"({"res1":"1","res2":"2","res3":"3","premium":"4"})");
    Reply(340004, "{}");
  }
  void TearDown() override {
    ResetState();
    ApiTest::TearDown();
  }
  // Called from SetUp as well as TearDown, so a value left by an earlier test cannot leak in and
  // nothing from this one leaks out. State that is not listed here has to be put back by the test
  // that changes it.
  static void ResetState() {
    RewardCalendarModel::Instance().calendarOver = false;
    RewardCalendarModel::Instance().finalRewardId = 7;
    TimedList::ResetForTesting();
    BuffModel::Instance().Reset();
    BuffModel::Instance().progress = 0;
    BuffModel::Instance().countdownSeconds = 0.0f;
    BuffModel::Instance().rewardStates = {};
    BuffModel::Instance().eventRewardClaimed = false;
    KeyedListRegistry::Instance().SetHudMarker(false);
    InventoryCounts::ResetForTesting();
    PlayerDataLoader::ResetForTesting();
  }
  // Scripts a command's reply from JSON text. The case loops call it again for the same command
  // and count on the newest text being used for the next exchange.
  void Reply(int32_t command, const std::string& payload) { ScriptReply(command, JsonCodec::Deserialize(payload)); }
  // The count runs over the whole test, so loops take it before the call and compare the
  // difference, while one-off checks compare the running total.
  size_t Count(int32_t command) { return server_->CommandsOf(command).size(); }
  // The text of the message box shown; empty when none is.
  static std::string BoxText() {
    // A box that is open but has no message also gives an empty string, so comparing with "" tells
    // that no text is shown, not that no box exists.
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() ? box->message().value_or("") : std::string();
  }
  // Expected texts are looked up by id, so the checks hold whatever wording the table has.
  static std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
  static void CloseBox() {
    // Does nothing when there is no box. The case loops call it at the end of a turn so that one
    // case's message is not read as the next one's.
    if (MessageBoxPopup* box = PopupManager::Instance().GetMessageBox()) box->Close();
  }
};

// ---- slot entries ----

TEST_F(TimedCallTest, TheSlotEntryListRedrawsTheOpenHudsBadge) {
  AddBareWindow<MainHudWindow>(984, "Test/Hud");
  MainHudWindow* hud = Opened<MainHudWindow>();
  engine::GameObject* button = engine::GameObject::Create("mode slot");
  hud->modeSlotButton = button->AddComponent<Element2D>();
  // The badge is made as a child of the slot button under the name the window class publishes,
  // because the bare prefab brings neither the button nor the badge.
  engine::Ref<Element2D> badge(
      engine::GameObject::Create(std::string(MainHudWindow::kSlotEntryBadgeName), button->transform())
          ->AddComponent<Element2D>());
  // The badge shows when the percent is below 100 and an entry has status 1. The first case shows
  // it, so the second proves that a reply can also hide it. The last case follows a reply with 80
  // percent and has an unlocked entry, so it would fail if a missing percent left the older 80 in
  // force.
  struct Case {
    const char* name;
    const char* reply;
    bool shown;
  } cases[] = {
      {"a percent below 100 with an unlocked entry", R"({"price_percent":"80","slot_entries":[{"status":"1"}]})", true},
      {"percent 100", R"({"price_percent":"100","slot_entries":[{"status":"1"}]})", false},
      {"no unlocked entry", R"({"price_percent":"80","slot_entries":[{"status":"0"}]})", false},
      {"no percent", R"({"slot_entries":[{"status":"1"}]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply(360001, c.reply);
    ServerApi::RequestSlotEntries();
    Exchange();
    EXPECT_EQ(badge->IsVisible(), c.shown);
  }
  // ResetState does not cover this model, so the test clears it itself, with the percent set back
  // separately.
  SlotEntryModel::Instance().Reset();
  SlotEntryModel::Instance().pricePercent = 0;
}

// The reply carries two presets, and the open layout window's editContext picks which one the
// scene gets. Without that window the numbers are stored in the model and the scene is left alone.
TEST_F(TimedCallTest, TheSlotPresetsGoOntoTheSceneByTheOpenLayoutWindowsMode) {
  for (const char* name : {"dawn", "dusk", "night"}) {
    // Each name in prefabNames needs a prefab under the preset folder, because applying a preset
    // is expected to load it from there. An empty object is enough here.
    engine::Prefabs::Register(std::string(EnvironmentPreset::kPrefabFolder) + name,
                              [](engine::Transform* parent) { return engine::GameObject::Create("env", parent); });
  }
  EnvironmentPreset* environment = engine::GameObject::Create("scene")->AddComponent<EnvironmentPreset>();
  environment->prefabNames = {"dawn", "dusk", "night"};
  SceneRefs::environment = environment;
  Reply(360003, R"({"preset_a":"2","preset_b":"3"})");

  ServerApi::RequestSlotCounters();  // no layout window: the scene keeps its preset
  Exchange();
  EXPECT_EQ(SlotEntryModel::Instance().GetCounterA(), 2);
  // -1 is what the component reports while no preset has been applied, so this shows that the
  // reply did not touch the scene.
  EXPECT_EQ(environment->GetCurrentPreset(), -1);

  AddBareWindow<BaseLayoutWindow>(985, "Test/Layout");
  BaseLayoutWindow* layout = Opened<BaseLayoutWindow>();
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    layout->editContext = mode;
    ServerApi::RequestSlotCounters();
    Exchange();
    // The same reply serves both turns: mode 1 takes preset_a, which is 2, and mode 2 takes
    // preset_b, which is 3. The difference therefore comes from the window's mode alone.
    EXPECT_EQ(environment->GetCurrentPreset(), mode == 1 ? 2 : 3);
  }
  SlotEntryModel::Instance().Reset();
}

// ---- daily reward and timed boost ----

std::string DailyReply(int32_t day, int32_t claimed, int32_t followUp, bool withDays) {
  // The two arrays run in parallel: the value 50 and the entry with id 7 end up in the same day
  // record. Without days both are present but empty, which is not the same as leaving them out.
  std::string days = withDays ? R"("slot_values":[50],"slot_entries":[{"slot_entry_id":7,"slot_count":1,"kind":2}])"
                              : R"("slot_values":[],"slot_entries":[])";
  // As an example, DailyReply(3, 1, 2, true) gives slot_third 3 for the day, slot_fourth 1 for
  // claimed and slot_fifth 2 for the follow-up. The first two slots are the same in every case.
  return R"({"slot_first":1,"slot_second":2,"slot_third":)" + std::to_string(day) + R"(,"slot_fourth":)" +
         std::to_string(claimed) + R"(,"slot_fifth":)" + std::to_string(followUp) + "," + days + "}";
}

TEST_F(TimedCallTest, TheDailyRewardReplyOpensTheWindowOnlyForAnUnclaimedDayOfTheSeven) {
  // In the cases with day records, endedBefore is the opposite of the expected end state, so a
  // reply that failed to write the flag would be noticed. Days 0 and 8 lie just outside the range
  // 1 to 7 and set it; day 3 clears it.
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
    RewardCalendarModel::Instance().calendarOver = c.endedBefore;
    // ResetState leaves 7 here, the same id the day record carries. Without zeroing it, the check
    // after the reply would pass even if nothing had been stored.
    RewardCalendarModel::Instance().finalRewardId = 0;
    Reply(360006, c.reply);
    // Counts arrivals of every command, not just this one, so any extra request caused by the
    // reply breaks the check below.
    const size_t before = server_->arrivals().size();
    ServerApi::RequestDailyRewards();
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(server_->arrivals().size(), before + 1) << "the follow-up offer sends nothing";
    EXPECT_EQ(RewardCalendarModel::Instance().calendarOver, c.ended);
    // The last day record names the last day's commander.
    const bool withDays = c.reply.find("slot_entry_id") != std::string::npos;
    EXPECT_EQ(RewardCalendarModel::Instance().finalRewardId, withDays ? 7 : 0);
    RewardCalendarWindow* window = Shown<RewardCalendarWindow>();
    EXPECT_EQ(window != nullptr, c.window);
    if (window != nullptr) {
      EXPECT_EQ(window->reply.currentDay, 3);
      ASSERT_EQ(window->reply.days.size(), 1u);
      EXPECT_EQ(window->reply.days[0].entryId, 7);
      EXPECT_EQ(window->reply.days[0].value, 50);
      // The next case expects its own result from Shown, so a calendar left open here would be
      // mistaken for one opened by the next reply.
      window->Close();
    }
  }
}

TEST_F(TimedCallTest, ClaimingADayOrAnOwnedItemRewardAsksForTheKeyedListsAgain) {
  Reply(360008, "{}");
  Reply(360009, "{}");
  ServerApi::ClaimDailyRewardDay(4);
  Exchange();
  EXPECT_EQ(Params(360008), R"({"data":4})");
  // The totals are cumulative: one keyed list request after the day claim and two after the item
  // claim, so each claim adds exactly one.
  EXPECT_EQ(Count(340001), 1u);
  ServerApi::ClaimOwnedItemReward(0, 17);
  Exchange();
  EXPECT_EQ(Params(360009), R"({"record_kind":0,"data":17})");
  EXPECT_EQ(Count(340001), 2u);
}

// One reply has to reach three places: the player's data, the open list window with its message,
// and the open hub. Both windows are opened first so that there is something to redraw.
TEST_F(TimedCallTest, TheTimedBoostIsStoredRedrawsTheOpenWindowsAndRunsOut) {
  // The fourth amount is the premium currency, which is why the label is expected to read 44 after
  // the redraw.
  SetWallet(11, 22, 33, 44);
  TimedList::Instance().offerPairs = {{5, 6}};
  TimedListWindow* list = Opened<TimedListWindow>();
  ASSERT_TRUE(list->titleLabel);
  // Hidden by hand so that finding it visible later can only come from a redraw after the reply.
  list->titleLabel->SetVisible(false);
  HubScreen* hub = Opened<HubScreen>();
  // Opening the hub may already build its content, so the test compares with the count at this
  // point instead of a fixed number.
  const int32_t buildsAtOpen = hub->contentBuilds;
  Reply(360011, R"({"player_counter1":"25","player_counter2":"600"})");
  ServerApi::ActivatePremiumBoost();
  EXPECT_TRUE(WaitShown());
  Exchange();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(PlayerData::boostValue, 25);
  EXPECT_EQ(PlayerData::boostSeconds, 600);
  EXPECT_FLOAT_EQ(PlayerData::boostStamp, engine::Time::realtimeSinceStartup());
  EXPECT_EQ(hub->contentBuilds, buildsAtOpen + 1) << "the reply rebuilds the open catalogue";
  EXPECT_TRUE(list->titleLabel->IsVisible()) << "the reply redraws the main page";
  ASSERT_TRUE(list->premiumLabel);
  EXPECT_EQ(list->premiumLabel->GetText(), "44");
  EXPECT_EQ(BoxText(), Text(3396));
  EXPECT_EQ(Count(340001), 1u);

  // The main scene's tick clears the value once the seconds have passed.
  Advance(599.0f);
  // The stamp was taken at the reply, so 599 of the 600 seconds have passed and the value still
  // holds. The next step brings it to 601, past the end.
  EXPECT_EQ(PlayerData::boostValue, 25);
  Advance(2.0f);
  EXPECT_EQ(PlayerData::boostValue, 0);
}

// A boost use: its three parameters go out; a reply for target 1 takes the
// mark off every kind-11 building not under work and replays its idle
// state; every answered use reloads the list, which ends both screens' wait.
TEST_F(TimedCallTest, ABoostUseRearmsTheKind11BuildingsForTargetOneAndReloadsTheList) {
  // Places a building whose record carries the mark, entityStateFlag 1. The cells follow the id, x
  // = 4, 8 and 12 for ids 1 to 3, so the 2 by 2 footprints do not overlap.
  const auto place = [](int32_t id, int32_t kind, int32_t state) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->kind = static_cast<BuildingKind>(kind);
    record->state = state;
    record->cell = {4 * id, 7};
    record->footprint = {2, 2};
    record->entityStateFlag = 1;
    return BaseView::Instance().CreateBuildingObject(record);
  };
  struct Case {
    const char* name;
    int32_t target;
    bool rearmed;
  };
  // A visited base: its work under way never completes while the test runs.
  MainSceneController::visitView = true;
  for (const Case& c : {Case{"every kind-11 building", TimedBoostList::kAllKind11Target, true},
                        Case{"one building's boost", 8, false}}) {
    SCOPED_TRACE(c.name);
    TimedBoostList::ResetForTesting();
    // Both cases place buildings with ids 1 to 3, so those of the case before have to go first.
    // Pointers to them must not be used after this.
    BaseView::Instance().DestroyAll();
    const size_t listsBefore = Count(360015);
    SetWallet(0, 0, 0, 120);
    Building* idle = place(1, Code(BuildingKind::PaidLine), Building::kStateIdle);
    Building* working = place(2, Code(BuildingKind::PaidLine), Building::kStateWorking);
    // A building of another kind is the control: it is idle and marked like the first one, yet
    // must keep its mark in both cases.
    Building* other = place(3, 2, Building::kStateIdle);
    // The reply gives the new balance, not the amount spent: 120 less the price of 50 is 70.
    Reply(360014, R"({"premium":"70"})");
    // The table's key becomes the boost's type, so "3" yields one boost of type 3, and the empty
    // second table adds none.
    Reply(360015, R"({"count":1,"boost_table1":{"3":"4102444800"},"boost_table2":{}})");

    ASSERT_TRUE(TimedBoostList::SendUse(c.target, 4, "50"));
    EXPECT_TRUE(TimedBoostList::PurchasePending);
    EXPECT_TRUE(TimedBoostList::RequestPending);
    // Waiting for this flag spans the use and the reload of the list after it, which is why the
    // list request can already be counted below.
    ASSERT_TRUE(PumpUntil([] { return !TimedBoostList::RequestPending; }));
    // The price is handed over as the text "50" but goes out as the number 50, and the target
    // travels as boost_value.
    EXPECT_EQ(Params(360014), R"({"id":4,"boost_value":)" + std::to_string(c.target) + R"(,"premium":50})");
    EXPECT_EQ(Wallet()[3], 70);

    EXPECT_EQ(idle->GetState(), Building::kStateIdle);
    EXPECT_EQ(idle->record()->entityStateFlag, c.rearmed ? 0 : 1);
    // Through state 0, so the idle state's entry ran again.
    if (c.rearmed) {
      EXPECT_EQ(idle->previousState(), Building::kStateNew);
    }
    // The working building is of the right kind but under work, so it keeps both its state and its
    // mark even when the target covers the whole kind.
    EXPECT_EQ(working->GetState(), Building::kStateWorking);
    EXPECT_EQ(working->record()->entityStateFlag, 1);
    EXPECT_EQ(other->record()->entityStateFlag, 1);

    EXPECT_EQ(Count(360015), listsBefore + 1);
    TimedBoostList& list = TimedBoostList::Instance();
    EXPECT_FALSE(list.waiting);
    EXPECT_FALSE(TimedBoostList::PurchasePending);
    ASSERT_EQ(list.boosts.size(), 1u);
    EXPECT_EQ(list.boosts[0].type, 3);
  }
  // A static that ResetState does not touch, so it is put back here for the tests that follow.
  MainSceneController::visitView = false;
}

TEST_F(TimedCallTest, ABoostUseThatCannotBeAnsweredEndsTheScreensWaitAndAsksNothingMore) {
  TimedBoostList::ResetForTesting();
  // A price that is no number sends nothing.
  EXPECT_FALSE(TimedBoostList::SendUse(1, 4, "5O"));
  EXPECT_FALSE(TimedBoostList::PurchasePending);
  // A reply without its premium does not read: nothing waits for it any more.
  Reply(360014, "{}");
  ASSERT_TRUE(TimedBoostList::SendUse(1, 4, "50"));
  ASSERT_TRUE(PumpUntil([] { return !TimedBoostList::PurchasePending; }));
  EXPECT_FALSE(TimedBoostList::RequestPending);
  EXPECT_FALSE(TimedBoostList::Instance().waiting);
  // Lets another second of frames run, so that a reload sent late would still be caught by the
  // count below.
  Advance(1.0f);
  EXPECT_EQ(Count(360015), 0u);
}

TEST_F(TimedCallTest, WithTheTimedListWindowClosedTheBoostShowsNoMessage) {
  Reply(360011, R"({"player_counter1":"3","player_counter2":"60"})");
  ServerApi::ActivatePremiumBoost();
  Exchange();
  EXPECT_EQ(PlayerData::boostValue, 3);
  EXPECT_EQ(BoxText(), "");
}

// ---- exchange lists ----

TEST_F(TimedCallTest, ExchangeListsTheReplyLeftOutReachInventoryCountsEmpty) {
  Reply(370004, "{}");
  ServerApi::RequestExchangeLists();
  Exchange();
  const auto& own = InventoryCounts::Instance().ownSource();
  ASSERT_TRUE(own.has_value());
  for (const auto& list : own->lists) {
    // The reply names no list at all, yet each must hold a value and that value must be empty.
    // Code reading the counts can then tell "nothing owned" from "not answered yet".
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
  }
}

// ---- the timed offer ----

TEST_F(TimedCallTest, StoreEntriesFillTheOfferAndShowItWhereTheCallerAsked) {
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
  // Opening the list window makes it ask for the store timers, so that command needs a reply
  // before the first case runs.
  Reply(250008, "{}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t timers = Count(250008);
    HubScreen* hub = Opened<HubScreen>();
    Reply(250010, c.reply);
    ServerApi::RequestStoreEntries(c.forHub);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    // The seconds are stored together with the time of the reply, since the remaining time can
    // only be worked out from the pair.
    EXPECT_EQ(TimedList::Instance().offerSecondsLeft, 90);
    EXPECT_FLOAT_EQ(TimedList::Instance().offerSecondsLeftReceivedAt, engine::Time::realtimeSinceStartup());
    TimedListWindow* list = Shown<TimedListWindow>();
    EXPECT_EQ(list != nullptr, c.listOpened);
    if (list != nullptr) {
      for (size_t n = 1; n <= list->rewardGroups.size(); ++n) {
        ASSERT_TRUE(list->rewardGroups[n - 1]);
        // Group n - 1 is the layout for n rewards, so two pairs show the second group alone. With
        // 0 expected, no n matches and all groups have to be hidden.
        EXPECT_EQ(list->rewardGroups[n - 1]->IsVisible(), n == c.rewardsShown) << n;
      }
      list->Close();
    }
    // The opened window sent its store timer request while the first reply was being handled. This
    // second exchange answers it, and only then are the rebuilds and requests counted.
    Exchange();
    EXPECT_EQ(hub->storeListBuilds, c.storeListBuilds);
    EXPECT_EQ(Count(250008) - timers, c.storeTimerRequests);
    hub->Close();
  }
}

TEST_F(TimedCallTest, OnlyAClaimedOfferIsMarkedAndReloadsThePlayersData) {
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
    TimedList::ResetForTesting();
    HubScreen* hub = Opened<HubScreen>();
    // One entry is the timed offer and the other is of another kind, so a claim has to bring the
    // list from 2 to 1 without clearing it, while status 0 leaves both.
    hub->storeEntries.assign(2, HubScreen::StoreEntry{});
    hub->storeEntries[0].kind = HubScreen::kTimedOfferKind;
    hub->storeEntries[1].kind = 3;
    const size_t data = Count(130001);
    Reply(250011, R"({"status":)" + std::to_string(c.status) + "}");
    ServerApi::ClaimTimedList(true);
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(TimedList::Instance().offerClaimed, c.claimed);
    EXPECT_EQ(BoxText(), Text(c.text));
    EXPECT_EQ(Count(130001) - data, c.dataRequests);
    EXPECT_EQ(hub->storeEntries.size(), c.claimed ? 1u : 2u) << "the timed offer leaves the store list";
    CloseBox();
    hub->Close();
  }
}

TEST_F(TimedCallTest, ADroppedOfferRequestLeavesNoWaitIndicator) {
  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  ServerApi::RequestStoreEntries(false);
  // Taken straight after the call, while it is still the last message sent. Holding on to it lets
  // the test read its dropped flag after the failure.
  auto message = Last();
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Shown<TimedListWindow>(), nullptr);
}

// ---- the meta event and track entries ----

TEST_F(TimedCallTest, APlayerWithoutAClanGetsOneButtonToTheClanWindow) {
  // The button's click is expected to open this window, so it has to be registered before the
  // click.
  ClanWindow::RegisterWindow();
  Reply(460001, R"({"status":-9})");
  ServerApi::RequestMetaEvent();
  Exchange();
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(BoxText(), Text(3632));
  EXPECT_EQ(Shown<MetaEventWindow>(), nullptr);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->singleButton);
  auto* label = box->singleButton->gameObject()->GetComponentInChildren<Label2D>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), Text(1347));
  // The click is raised on the button directly, which runs its handler without any pointer input.
  box->singleButton->Raise(UiEventKind::Click);
  EXPECT_NE(Shown<ClanWindow>(), nullptr);
}

TEST_F(TimedCallTest, TheEventReplyOpensTheWindowAndALaterOneRefreshesIt) {
  // The 40 under key "1" of meta_progress becomes the first task's value although that task's id
  // is 3, so the key stands for the place in the list and not for the id. The first block of
  // checks follows the other numbers: progress_value 12 is the score and meta_further 8 the gain.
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
  EXPECT_EQ(window->tasks[0].value, 40);
  EXPECT_EQ(window->tasks[0].multiplier, 1);
  EXPECT_EQ(window->score, 12);
  EXPECT_TRUE(window->claimed);
  EXPECT_EQ(window->points, 4);
  ASSERT_EQ(window->ranking.size(), 1u);
  EXPECT_EQ(window->ranking[0].userId, "9000000001");
  EXPECT_EQ(window->ranking[0].position, 3);
  EXPECT_EQ(window->gain, 8);
  EXPECT_TRUE(window->animating);
  EXPECT_FALSE(window->completedTasks.has_value());
  EXPECT_FLOAT_EQ(window->countdownReceived, engine::Time::realtimeSinceStartup());

  // Leaves the task page the window opened on. If the second reply went back to the starting page,
  // the check on the ranking page would fail.
  window->ShowRankingPage();
  // Raised by hand so that the second reply has something to clear.
  window->stateRequestSent = true;
  // Moves the clock on, so that lastStateTime must come from the second reply and cannot still
  // match the first.
  Advance(1.0f);
  ServerApi::RequestMetaEvent();
  Exchange();
  EXPECT_EQ(Shown<MetaEventWindow>(), window);
  EXPECT_FLOAT_EQ(window->lastStateTime, engine::Time::realtimeSinceStartup());
  EXPECT_FALSE(window->stateRequestSent);
  EXPECT_TRUE(window->rankingPage->IsVisible()) << "an open window redraws the page it shows";
  EXPECT_EQ(window->tasks.size(), 1u) << "the data is replaced, not appended";
}

TEST_F(TimedCallTest, ARefusedChoiceShowsItsBoxAndAnAcceptedOneReachesTheOpenWindow) {
  MetaEventWindow* window = OpenedEvent();
  // Every reply carries meta_value 9, the refused ones too. A cooldown of 0 after a refusal
  // therefore shows that the value is ignored unless the status is 0.
  struct Case {
    int32_t status;
    int32_t text;  // 0: no box
    int32_t cooldown;
  } cases[] = {
      {-1, 3659, 0}, {-2, 3660, 0}, {-3, 3661, 0}, {-4, 3662, 0}, {-9, 3663, 0}, {0, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    window->taskActionCooldown = 0;
    Reply(460003, R"({"status":)" + std::to_string(c.status) + R"(,"meta_value":9})");
    ServerApi::SendMetaEventChoice(2);
    Exchange();
    EXPECT_EQ(Params(460003), R"({"meta_entry_id":2})");
    EXPECT_EQ(BoxText(), c.text != 0 ? Text(c.text) : "");
    EXPECT_EQ(window->taskActionCooldown, c.cooldown);
    CloseBox();
  }
}

// An accepted claim marks the reward in the model whether or not the window is open. With the
// window open it also closes it, opens the reward bundle and asks for the keyed lists again.
TEST_F(TimedCallTest, ARewardClaimWithTheEventWindowClosedOnlyMarksTheReward) {
  struct Case {
    const char* name;
    bool windowOpen;
    int32_t status;
    int32_t text;
    bool claimed;
    size_t rewardOpened;
  } cases[] = {
      {"refused", true, -8, 3635, false, 0},
      {"window closed", false, 1, 0, true, 0},
      {"window open", true, 1, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuffModel::Instance().eventRewardClaimed = false;
    if (c.windowOpen) {
      OpenedEvent();
    } else if (MetaEventWindow* kept = Shown<MetaEventWindow>()) {
      kept->Close();
    }
    const size_t rewards = Count(340004);
    const size_t lists = Count(340001);
    // The refused reply names the chest too, so it is the status and not the text that decides
    // whether the bundle is requested.
    Reply(460002, R"({"status":)" + std::to_string(c.status) + R"(,"meta_text":"chest_3"})");
    ServerApi::ClaimMetaEventReward();
    // Time is run on before flushing so that the follow-up requests caused by the reply are also
    // sent and answered before they are counted.
    Advance(0.5f);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(BoxText(), c.text != 0 ? Text(c.text) : "");
    EXPECT_EQ(BuffModel::Instance().eventRewardClaimed, c.claimed);
    EXPECT_EQ(Count(340004) - rewards, c.rewardOpened);
    EXPECT_EQ(Count(340001) - lists, c.rewardOpened);
    if (c.rewardOpened != 0) {
      EXPECT_NE(Params(340004).find("chest_3"), std::string::npos);
    }
    // Of the cases that start with the window open, the refused one leaves it open and the
    // accepted one closes it.
    EXPECT_EQ(Shown<MetaEventWindow>() != nullptr, c.windowOpen && !c.claimed);
    CloseBox();
    if (auto* w = Shown<MetaEventWindow>()) w->Close();
  }
}

TEST_F(TimedCallTest, AClaimedTrackEntrySetsTheProgressAndMarksTheEntry) {
  BuffModel& model = BuffModel::Instance();
  // The track's reset lies far ahead: the open window's timed refresh (350001
  // once its reset time has passed) stays out of the claims, however many
  // frames a slow run takes.
  model.countdownSeconds = 3600.0f;
  model.countdownReceivedAt = engine::Time::realtimeSinceStartup();
  BuffDetailWindow* detail = Opened<BuffDetailWindow>();
  // The opening's track request is answered first: its reset takes the
  // thresholds from whatever constants are loaded.
  Exchange();
  model.thresholds = {1, 5, 10};
  // A tier whose threshold is above the progress goes to state 0, and the reached ones keep
  // theirs. With thresholds 1, 5 and 10, progress 5 reaches the first two, so {1, 2, 1} becomes
  // {1, 2, 0}. Negative totals are refusals and change no state. The "5" sent as text reads the
  // same as a number.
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
    model.rewardStates = {1, 2, 1};
    model.tasks.assign(2, BuffModel::BuffTask{});
    Reply(350005, c.reply);
    // The first argument is the id that goes out; the second is the entry's index in the local
    // list. It stays on this side and picks which entry gets -1 in values[4].
    ServerApi::ClaimTrackEntry(70, 1);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(Params(350005), R"({"id":70})");
    EXPECT_EQ(BoxText(), c.text != 0 ? Text(c.text) : "");
    EXPECT_EQ(model.rewardStates, c.states);
    EXPECT_EQ(model.tasks[1].values[4], c.secondEntryMark);
    EXPECT_EQ(model.tasks[0].values[4], 0);
    if (c.text == 0) {
      // Checked for accepted claims alone, because a refusal gives the window no new states to
      // draw.
      EXPECT_EQ(detail->tierStates, c.states);
    }
    CloseBox();
  }
  // An index the entry list no longer holds marks nothing.
  model.tasks.clear();
  Reply(350005, R"({"point_total":3})");
  // The list may have been replaced or emptied between the request and its reply. Index 4 is then
  // out of range, and the progress of 3 is still stored.
  ServerApi::ClaimTrackEntry(70, 4);
  Exchange();
  EXPECT_EQ(model.progress, 3);
}

// ---- avatar and start-up check ----

TEST_F(TimedCallTest, OnlyAStoredAvatarReplacesTheOldOne) {
  struct Case {
    int32_t result;
    int32_t avatar;
  } cases[] = {{0, 3}, {2, 3}, {1, 6}};
  // Result 1 is the one that stores the 6 that was sent; 0 and 2 both leave the 3. The old value
  // is set again for each case so that the order of the cases does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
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
  Reply(120018, R"({"status":2})");
  Reply(120019, "{}");
  ServerApi::RequestStartupCheck(nullptr);
  ServerApi::ConfirmStartupCheck(nullptr);
  // Last refers to the confirm call because it was sent second. The exchange that follows answers
  // both, and neither may try to run its missing callback.
  auto confirm = Last();
  Exchange();
  EXPECT_TRUE(confirm->answered);
  // Starts at a value the reply does not contain, so the 2 below proves that the callback ran with
  // the reply's status.
  int32_t status = -1;
  ServerApi::RequestStartupCheck([&](int32_t value) { status = value; });
  Exchange();
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace game
