// The action bar on its own prefab, through the frame loop against the fake
// game server: the codes each selection offers, the slots' periodic refresh,
// the discount label, the tutorial locks and the paid actions.

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BaseView.h"
#include "game/base/ResourceBuilding.h"
#include "engine/media/Animation.h"
#include "game/scene/DemoScenePrefabs.h"
#include "game/net/messages/base/ResourceCollectRequest.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/models/ClanModel.h"
#include "game/base/TimerRegistry.h"
#include "game/battle/core/EffectPrefabs.h"
#include "engine/assets/Prefabs.h"
#include "engine/media/SoftwareRaster.h"
#include "game/core/GameClock.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/TutorialManager.h"
#include "game/core/DurationFormatter.h"
#include "game/core/SafeFormat.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneRefs.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/scene/MainSceneController.h"
#include "game/models/StateFlowMachine.h"
#include "game/screens/upgrade/BatchFinishPopup.h"
#include "game/screens/action_bar/RowInfoPopup.h"
#include "game/models/TimedBoostList.h"
#include "game/core/PlayerSummary.h"
#include "game/net/messages/buffs/TimedBoostListRequest.h"
#include "game/platform/ClientSettings.h"
#include "game/models/PlayerData.h"
#include "game/screens/ConstantInfoPopup.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/upgrade/TimeSkipWindow.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/base/BuildingTimer.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using Codes = std::vector<int32_t>;

// Types beyond the fixture's: a clan building (kind 10), a paid line
// (kind 11), an obstacle (kind 12) and the showcase type on a clan kind.
constexpr int32_t kClanType = 30;
// The line, the obstacle, the visitor and the clan type get their rows in SetUp. The resource,
// producer and main types have no row there and rely on the fixture's own tables.
constexpr int32_t kLineType = 21;
constexpr int32_t kObstacleType = 40;
constexpr int32_t kResourceType = 10;  // kind 3, collected with code 9
constexpr int32_t kProducerType = 2;
constexpr int32_t kMainType = 1;
constexpr int32_t kVisitorType = 13;  // kind 13: where the flow machine's visitor lands
// The producer table's value of type 10: a boost of an hour for 20 premium.
constexpr int32_t kBoostSeconds = 3600;
constexpr int32_t kBoostPrice = 20;
// The same two values as text, because table cells are written as strings. Each pair has to change
// together, or the table and the expectations drift apart.
constexpr const char* kBoostSecondsText = "3600";
constexpr const char* kBoostPriceText = "20";

// Opens one bar for each test and keeps two wallets beside each other: the client's, which the bar
// pays from at once, and the fake server's, which changes when a command reaches it. Tests of paid
// actions compare the two after an Exchange, so a price that differs between the two sides shows
// up.
class ActionBarTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    // The old tables and the cached level tables are dropped before the new rows are written, so
    // rows of an earlier test cannot be read in place of these.
    ResetTables();
    GameDataRegistry::DropLevelTables();
    // A skip costs a premium unit per 100 seconds, rounded up; five work slots.
    WriteTables({TablePacker::Pack("price_steps_resource1", {{"1", "1", "0", "1"}}),
                 TablePacker::Pack("price_steps_time", {{"1", "0.01", "0", "1"}}),
                 TablePacker::Pack("category3_level_values",
                                   {{"10", "mine", "1", kBoostSecondsText, kBoostPriceText, "1"},
                                    {"10", "mine", "2", kBoostSecondsText, kBoostPriceText, "1"}}),
                 TablePacker::Pack("work_slots", {{"1", "0", "slot"}, {"2", "250", "slot"}, {"3", "500", "slot"}}),
                 // The placed object of type 733 and its value.
                 TablePacker::Pack("placed_objects", {{"33", "pond", "0", "0", "0", "0", "0", "0", "50", "0", "0", "0"}})},
                {{kClanType, 10, 1, 3, {1}, 3},
                 {kLineType, 11, 1, 1, {5}, 2},
                 {kObstacleType, 12, 1, 2, {5}, 1},
                 {kVisitorType, 13, 1, 2, {1}, 1},
                 {MainMenuPanel::kShowcaseType, 10, 1, 2, {1}, 3}});
    // The text ids are used as plain indexes into this vector, so its size must stay above the
    // largest id set below.
    std::vector<std::string> texts(5000);
    texts[MainMenuPanel::kDiscountText] = "{0}% off";
    texts[MainMenuPanel::kWorkSlotsFullText] = "No more builders.";
    texts[MainMenuPanel::kFinishNowText] = "Finish now?";
    texts[MainMenuPanel::kRemoveText] = "Remove {0} for {1}?";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    // With the tutorial done, its locks are out of the way for the other tests. The test of the
    // locks turns this off again for itself.
    TutorialManager::Instance().SetDone(true);
    ClientSettings::Instance().SetCostPercent(100);
    // OnButtonClick drops a press while this flag is false, so without it no Press in these tests
    // would reach a handler.
    MainHudWindow::hudInputReady = true;
    // Commands without a reply of their own get this plain element back, so a test needs to
    // describe only the replies that matter to it.
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    // The server's side of the paid actions: the first function books each change on
    // serverWallet_, the second prices a work slot by its number. Its 250 for the second slot and
    // 500 for the third repeat the work_slots rows above, and the two must agree.
    server_->ServeActionBar(
        [this](const FakeGameServer::StageMode::Wallet& delta) {
          return FakeGameServer::StageMode::AddTo(serverWallet_, delta);
        },
        [](int32_t count) { return count == 2 ? int64_t{250} : count == 3 ? int64_t{500} : int64_t{0}; }, 100);
    // A dimmed button's look needs the kit's materials, which come through
    // an interface root.
    testing::MakeMaterialsRoot();
    // Both windows are registered before the bar is opened: the bar itself, and the time skip that
    // a long finish-now opens.
    MainMenuPanel::RegisterWindow();
    Register<TimeSkipWindow>(9201);
    bar_ = OpenWindow<MainMenuPanel>();
    ASSERT_NE(bar_, nullptr);
    bar_->boostPercentKnown = true;
    bar_->flowPercentKnown = true;
    // The same amounts that serverWallet_ starts with. The fourth is the premium currency, which
    // the tests read as Wallet()[3].
    SetWallet(5000, 5000, 5000, 1000);
  }
  void TearDown() override {
    // The bar's statics and the cost percent outlive a test, so they are put back here. The
    // buildings go before the base fixture takes down what they stand on.
    MainMenuPanel::InitStatics();
    ClientSettings::Instance().SetCostPercent(0);
    BaseView::Instance().DestroyAll();
    BaseViewTest::TearDown();
  }

  // Only the first buttonCount entries belong to buttons on screen; the rest of the array is left
  // out of the comparison.
  Codes Shown() const {
    return Codes(bar_->actionCodes.begin(), bar_->actionCodes.begin() + bar_->buttonCount);
  }
  // Gives -1 for a code without a button, which the tests also use to prove that an action is not
  // offered.
  int32_t SlotOf(int32_t code) const {
    const Codes codes = Shown();
    const auto at = std::find(codes.begin(), codes.end(), code);
    return at == codes.end() ? -1 : static_cast<int32_t>(at - codes.begin());
  }
  MainMenuPanel::ActionButtonSlot& Slot(int32_t code) {
    const int32_t at = SlotOf(code);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. After a
    // failure the index falls back to 0, so the reference still names an existing slot instead of
    // reading at -1.
    EXPECT_GE(at, 0) << "code " << code << " is not shown";
    return *bar_->slots[static_cast<size_t>(std::max(at, 0))];
  }
  // The kit's click on the slot's button.
  void Press(int32_t code) {
    // A missing button ends this helper only, and the calling test goes on with its failure
    // recorded. Otherwise the touch begins and ends at one point, which the kit takes as a click,
    // so the press passes the same locks as a player's.
    Button2D* button = Slot(code).button.Get();
    ASSERT_NE(button, nullptr);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  // Counts matching requests instead of finding one, so a test can tell one command from a doubled
  // one, or compare the number before and after a step.
  static int Queued(int32_t command) {
    int n = 0;
    for (const auto& request : net().commands()) n += request->command == command ? 1 : 0;
    return n;
  }
  // A building that never got a marker object counts as unmarked, the same as one whose marker is
  // switched off.
  static bool Marked(const Building* building) {
    return building->upgradeMarker() != nullptr && building->upgradeMarker()->activeSelf();
  }
  // Goes straight to the bar without a tap on the map, and hands the building back so that making
  // and selecting fit in one expression.
  Building* Select(Building* building) {
    bar_->ShowContextButtons(building->gameObject(), building);
    return building;
  }

  MainMenuPanel* bar_ = nullptr;
  // Starts equal to the client's wallet. It moves only through the function given to
  // ServeActionBar, so it tells what the server really charged.
  FakeGameServer::StageMode::Wallet serverWallet_{5000, 5000, 5000, 1000};
};

TEST_F(ActionBarTest, TheActionBarShowingAFinishedBuildingShowsItAgain) {
  Building* built = Select(Make(7, kResourceType, 0, Building::kStateWorking));
  ASSERT_TRUE(bar_->Shows(built));
  // Cleared while the bar stays open, so the context object found at the end can only come from
  // the finished work showing the building again.
  bar_->contextObject = nullptr;
  BaseView::Instance().FinishBuildingWork(*built);
  EXPECT_TRUE(bar_->IsOpen());
  EXPECT_EQ(bar_->contextObject.Get(), built->gameObject());
}

TEST_F(ActionBarTest, EachSelectionOffersItsCodesAndNeverMoreThanSeven) {
  // One row for each selection: the building, the player's clan, and the exact codes in their
  // order on the bar. The order counts, since the comparison is between whole vectors.
  struct Case {
    const char* name;
    int32_t type, level, state;
    bool inClan, damaged;
    int32_t objectClass;
    Codes codes;
  };
  const Case cases[] = {
      {"a clan building under work, in a clan", kClanType, 2, Building::kStateWorking, true, false, 1,
       {31, 16, 15, 1, 4, 3, 17}},
      {"a new clan building outside a clan", kClanType, 0, Building::kStateWorking, false, false, 1, {16, 15, 1, 3}},
      {"another building under work", kProducerType, 1, Building::kStateWorking, false, false, 1, {1, 4, 3}},
      {"a damaged paid line", kLineType, 1, Building::kStateIdle, false, true, 1, {1, 21, 22}},
      {"an obstacle being cleared", kObstacleType, 1, Building::kStateSecondaryWork, false, false, 2, {3}},
      // 31, 16, 15, 1, 4, 3, 17 and the showcase: the eighth is dropped.
      {"the showcase type on a clan kind under work", MainMenuPanel::kShowcaseType, 2, Building::kStateWorking, true,
       false, 1, {31, 16, 15, 1, 4, 3, 17}},
  };
  int32_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Any id other than 0 stands for a clan here; 0 means the player has none.
    ClanModel::Instance().SetClanId(c.inClan ? 7 : 0);
    // The record is filled by hand because the cases vary its object class and its pending flag.
    // That flag is what marks a line as damaged.
    auto record = std::make_shared<MapObjectData>();
    record->id = ++id;
    record->typeId = c.type;
    record->level = c.level;
    record->state = c.state;
    record->objectClass = c.objectClass;
    record->pending = c.damaged;
    // The id is raised once for each case, so the buildings stand side by side: 101 gives column
    // 21 and 102 gives column 22.
    record->cell = {id % 40, 5};
    record->timerStart = kStartMs;
    Building* building = BaseView::Instance().CreateBuildingObject(record);
    ASSERT_NE(building, nullptr);
    Select(building);
    EXPECT_EQ(Shown(), c.codes);
    EXPECT_EQ(bar_->showMode, MainMenuPanel::kShowContext);
    // The bar keeps a panel for each number of slots, and the one that fits the number of codes
    // must be the one shown.
    ASSERT_NE(bar_->GetPanelForCount(), nullptr);
    EXPECT_TRUE(bar_->GetPanelForCount()->IsVisible()) << "the panel of that many slots shows";
  }
}

TEST_F(ActionBarTest, EachButtonNamesItsActionByTheTextKeyedWithItsIconName) {
  // Info and cancel have texts under their icons' keys; finishing has none.
  std::vector<std::string> texts = {"", "Info", "Cancel"};
  // The texts and the keys pair up by position. The keys come from the icon names of codes 1 and
  // 4, and code 3 gets none, so its button has to stay empty.
  ASSERT_TRUE(testing::LoadTextsForTesting(texts, {"", MainMenuPanel::iconNames[1], MainMenuPanel::iconNames[4]}));
  auto record = std::make_shared<MapObjectData>();
  record->id = 300;
  record->typeId = kProducerType;
  record->level = 1;
  record->state = Building::kStateWorking;
  record->objectClass = 1;
  record->cell = {12, 5};
  record->timerStart = kStartMs;
  Select(BaseView::Instance().CreateBuildingObject(record));
  ASSERT_EQ(Shown(), (Codes{1, 4, 3}));
  EXPECT_EQ(Slot(1).button->GetText(), "Info");
  EXPECT_EQ(Slot(4).button->GetText(), "Cancel");
  EXPECT_EQ(Slot(3).button->GetText(), "") << "never the key itself";
}

TEST_F(ActionBarTest, AnIdleResourceBuildingWithOutputReadyOffersBothBoostsAndItsCollection) {
  Building* first = Make(20, kResourceType, 1, Building::kStateIdle, {10, 10});
  Make(21, kResourceType, 1, Building::kStateIdle, {20, 10});
  Select(first);
  Codes expected = {1};
  // Whether the upgrade is offered depends on the fixture's level table, so the test asks the
  // building. The codes expected are 1, 2, 25, 26, 9 with a next level and 1, 25, 26, 9 without
  // one.
  if (first->HasUpgradeLevel()) expected.push_back(2);
  expected.insert(expected.end(), {25, 26, 9});
  EXPECT_EQ(Shown(), expected);

  // With its boost running: 25 without 26, the price hidden.
  TimerRegistry::Instance().Add(BuildingTimer(20, static_cast<int32_t>(GameClock::NowSeconds()), 600));
  // Selected again so that the buttons are built afresh with the timer running.
  Select(first);
  EXPECT_EQ(SlotOf(MainMenuPanel::kActionBoostAll), -1);
  EXPECT_FALSE(Slot(25).priceFrame->IsVisible());
}

// The bar's collect takes one producer's output and asks the open HUD for
// the replay: a second on its clock it switches the ready indicators of the
// producers still waiting off and on, which plays their default clip.
// Without the HUD the collect goes on alone.
TEST_F(ActionBarTest, TheCollectReplaysTheWaitingProducersIndicatorsASecondLater) {
  DemoScenePrefabs::Register();
  Register<MainHudWindow>(9109);
  // The reply names all three amounts as zero.
  server_->SetReply(ResourceCollectRequest::kCommand, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{std::string(ProtocolKeys::kWallet1), "0"},
                                                 {std::string(ProtocolKeys::kWallet2), "0"},
                                                 {std::string(ProtocolKeys::kPremium), "0"}});
  });
  // An empty wallet and a large capacity leave room in the storage, so the press takes the
  // collecting branch and not the notice about a full one.
  SetWallet(0, 0, 0, 1000);
  PlayerData::SetCapacity1(100000);
  // Without the HUD first: the open HUD's frames leave requests out that
  // would land in a later round, and no reply is left for them to wait on.
  for (const bool hudOpen : {false, true}) {
    SCOPED_TRACE(hudOpen ? "the HUD open" : "no HUD");
    // This closes the bar as well as the HUD, which is why the bar is opened again below in both
    // rounds.
    Screen2DHandler::CloseAll();
    if (hudOpen) {
      ASSERT_NE(OpenWindow<MainHudWindow>(), nullptr);
    }
    bar_->Open();
    // Each round has ids of its own: 52 and 53 without the HUD, then 50 and 51 with it. A lookup
    // by id cannot find a building of the other round.
    const int32_t collectedId = hudOpen ? 50 : 52;
    const int32_t waitingId = collectedId + 1;
    auto* collected = dynamic_cast<ResourceBuilding*>(Make(collectedId, kResourceType, 1, Building::kStateIdle, {10, 10}));
    auto* waiting = dynamic_cast<ResourceBuilding*>(Make(waitingId, kResourceType, 1, Building::kStateIdle, {20, 10}));
    ASSERT_TRUE(collected != nullptr && waiting != nullptr);
    for (ResourceBuilding* producer : {collected, waiting}) {
      // Production began 1800 seconds before the start time, given in milliseconds, so half an
      // hour of output is waiting and both producers are ready.
      producer->SetProductionStart(kStartMs - int64_t{1800} * 1000);
      producer->UpdateProduction();
      ASSERT_TRUE(producer->IsReady());
      producer->ShowReadyIndicator();
    }
    Steps(3);
    // The waiting producer's pulse, found afresh after each step.
    const auto pulse = [id = waitingId]() -> engine::Animation* {
      // Each step of the way to the clip is tested for null, so a missing building, label or child
      // fails the assertion below instead of crashing the test.
      auto* producer = dynamic_cast<ResourceBuilding*>(BaseView::Instance().FindBuildingById(id));
      engine::GameObject* label = producer != nullptr ? producer->indicatorLabel() : nullptr;
      engine::Transform* full =
          label != nullptr ? label->transform()->Find(std::string(ResourceBuilding::kFullAnimationChild)) : nullptr;
      return full != nullptr ? full->gameObject()->GetComponent<engine::Animation>() : nullptr;
    };
    ASSERT_NE(pulse(), nullptr);
    // The pulse as the default clip, which the indicator's switch back on
    // plays; stopped, as with room in the storage.
    pulse()->SetClip(engine::AnimationClip::Create("full_pulse", 1.0f, engine::WrapMode::Loop));
    Steps(2);
    // Stopped by hand, so that a pulse seen playing later can only come from the replay.
    pulse()->Stop();
    ASSERT_FALSE(pulse()->isPlaying());
    MainHudWindow* hud = MainHudWindow::GetOpen();
    // The HUD may have timers of its own, so the replay is recognised by the count going up by
    // one.
    const size_t timersBefore = hud != nullptr ? hud->timers.size() : 0;
    // Looked up again by its id after the frames, like the waiting producer's pulse, and not taken
    // from the earlier pointer.
    auto* taken = dynamic_cast<ResourceBuilding*>(BaseView::Instance().FindBuildingById(collectedId));
    ASSERT_NE(taken, nullptr);
    Select(taken);
    Press(MainMenuPanel::kActionCollectSecond);
    EXPECT_FALSE(taken->IsReady()) << "collected";
    if (hudOpen) {
      ASSERT_NE(hud, nullptr);
      ASSERT_EQ(hud->timers.size(), timersBefore + 1) << "the replay waits on the HUD's clock";
      // The HUD's frames pass its clock on.
      hud->StepTimers(0.5f);
      EXPECT_FALSE(pulse()->isPlaying()) << "not before the second is out";
      // Half a second and then 0.6 make 1.1, just past the second after which the replay is due.
      hud->StepTimers(0.6f);
      EXPECT_TRUE(pulse()->isPlaying());
    } else {
      EXPECT_EQ(hud, nullptr);
      // The collect's reply lands in this round, not in the HUD's frames.
      Exchange();
    }
    // The round's buildings are removed, so the next round has just its own two producers on the
    // map.
    BaseView::Instance().DestroyAll();
  }
}

// The boost of all buildings of a type names them by the type's group name.
TEST_F(ActionBarTest, TheBoostOfAllAsksInTheNameOfTheTypesGroup) {
  Building* first = Make(20, kResourceType, 1, Building::kStateIdle, {10, 10});
  Make(21, kResourceType, 1, Building::kStateIdle, {20, 10});
  const auto& row = first->GetTypeRow();
  ASSERT_NE(row, nullptr);
  // Two entries more than the id of the question: the question sits at its own index and the last
  // entry is free for the group's name, which is found by key and not by index.
  std::vector<std::string> texts(MainMenuPanel::kBoostResourceAllText + 2);
  std::vector<std::string> keys(texts.size());
  texts[MainMenuPanel::kBoostResourceAllText] = "Boost all {0}?";
  texts.back() = "Mines";
  // The group's name has a key built from the type's name key and a suffix. Were the plain type
  // name used, the question below would not say Mines.
  keys.back() = row->nameKey + std::string(BuildingTypeRow::kActionKeySuffix);
  ASSERT_TRUE(testing::LoadTextsForTesting(texts, keys));
  Select(first);
  ASSERT_GE(SlotOf(MainMenuPanel::kActionBoostAll), 0);
  Press(MainMenuPanel::kActionBoostAll);
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes().back().text, "Boost all Mines?");
}

TEST_F(ActionBarTest, TheSlotsAreRefreshedOnTheTwelfthFrame) {
  Select(Make(30, kLineType, 1));
  ASSERT_GE(SlotOf(MainMenuPanel::kActionTimedBoost), 0);
  // The element is held across the frames, so the test watches one and the same slot change from
  // enabled to disabled.
  InteractiveElement2D* root = Slot(MainMenuPanel::kActionTimedBoost).root.Get();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->IsEnabled()) << "no timed boost runs";
  // Added after the selection and without telling the bar, so only the periodic refresh can notice
  // it. Frames 1 to 11 must leave the slot lit and frame 12 must dim it.
  TimedBoostList::Instance().Add({1, GameClock::NowSeconds() + 600});
  for (int frame = 1; frame <= 11; ++frame) {
    Frame(0.25f);
    ASSERT_TRUE(root->IsEnabled()) << "frame " << frame;
  }
  Frame(0.25f);
  EXPECT_FALSE(root->IsEnabled()) << "the twelfth frame refreshes";
}

TEST_F(ActionBarTest, ACostPercentBelowAHundredShowsTheDiscount) {
  // The label shows what is taken off, not what is left to pay: 75 percent of the price reads 25%
  // off, and 99 reads 1% off. At 100 the label is hidden, and its text is not looked at.
  const struct {
    int32_t percent;
    bool shown;
    const char* text;
  } cases[] = {{100, false, ""}, {99, true, "1% off"}, {75, true, "25% off"}};
  Building* building = Make(40, kResourceType, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    ClientSettings::Instance().SetCostPercent(c.percent);
    // The percent is set first and the building selected again, since each case needs buttons
    // built with the new percent.
    Select(building);
    ASSERT_GE(SlotOf(MainMenuPanel::kActionBoost), 0);
    const int32_t at = SlotOf(MainMenuPanel::kActionBoost);
    // The slots on the panel are named from 1 while the index counts from 0, so index 0 is found
    // under Slot1.
    const std::string path = "Slot" + std::to_string(at + 1) + "/Discount";
    auto* discount = bar_->GetPanelForCount()->GetCachedTransform()->Find(path);
    ASSERT_NE(discount, nullptr);
    Label2D* label = discount->GetComponent<Label2D>();
    EXPECT_EQ(label->IsVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(label->GetText(), c.text);
    }
  }
}

TEST_F(ActionBarTest, TheWorkSlotButtonIsLockedBeforeStep140AndAgainAt3001) {
  Building* main = Make(50, kMainType, 1);
  TutorialManager& tutorial = TutorialManager::Instance();
  // The fixture declares the tutorial done, which would lift the lock at every step.
  tutorial.SetDone(false);
  const struct {
    int32_t step;
    bool enabled;
  } cases[] = {{60, false}, {139, false}, {140, true}, {3001, true}};
  // 139 and 140 stand on the two sides of the lock's edge. The building is selected again at each
  // step so that the slot's state is worked out anew.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    tutorial.SetStep(c.step);
    Select(main);
    ASSERT_GE(SlotOf(MainMenuPanel::kActionBuyWorkSlot), 0);
    EXPECT_EQ(Slot(MainMenuPanel::kActionBuyWorkSlot).root->IsEnabled(), c.enabled);
  }
  // Below 140 its press does nothing either.
  tutorial.SetStep(60);
  // With all three slots owned, a press that got through would bring the notice about no more
  // builders. An empty notice therefore proves that the press was stopped before the purchase.
  PlayerData::GetInfo().workerCount = 3;
  Press(MainMenuPanel::kActionBuyWorkSlot);
  EXPECT_EQ(TakeNotice(), "");
}

TEST_F(ActionBarTest, BuyingAWorkSlotAtTheTablesEndSaysThereIsNoMore) {
  Select(Make(51, kMainType, 1));
  // The table ends at the third slot, so there is no fourth to price: the press gives the notice
  // and the purchase, command 120005, is not queued.
  PlayerData::GetInfo().workerCount = 3;
  Press(MainMenuPanel::kActionBuyWorkSlot);
  EXPECT_EQ(TakeNotice(), "No more builders.");
  EXPECT_EQ(Queued(120005), 0);
}

TEST_F(ActionBarTest, ABoughtWorkSlotIsPaidHereAndSettledByTheServer) {
  Select(Make(52, kMainType, 1));
  PlayerData::GetInfo().workerCount = 1;
  // Calls the answer to the confirmation directly, without going through the box. The second slot
  // costs 250, so 1000 premium becomes 750 on the client before the server has heard of it.
  bar_->ConfirmBuyWorkSlot(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(PlayerData::GetInfo().workerCount, 2);
  EXPECT_EQ(Wallet()[3], 750);
  Exchange();
  // The command carries the new number of slots, not the number bought, and the server finds its
  // own price from that.
  EXPECT_EQ(Params(120005), R"({"value":2})");
  EXPECT_EQ(serverWallet_[3], 750);
  EXPECT_EQ(Wallet()[3], 750) << "the server's wallet agrees";
}

TEST_F(ActionBarTest, FinishNowIsFreeWithinTheLimitOpensTheSkipWindowAboveTheThresholdAndElseAsks) {
  struct Case {
    const char* name;
    int32_t remaining;
    int32_t freeLimit;
    int32_t objectClass;
    int32_t sent;        // the command queued, 0 for none
    bool skipWindow;     // TimeSkipWindow opens on the building
    bool asked;          // a confirmation box is up
  };
  // Taken from the window's first step, so the two cases a minute above and below it follow the
  // window if its steps change.
  const int32_t threshold = TimeSkipWindow::StepSeconds()[0];
  const Case cases[] = {
      {"within the free limit", 300, 600, 1, 360012, false, false},
      {"above the threshold", threshold + 60, 0, 1, 0, true, false},
      {"below the threshold", threshold - 60, 0, 1, 0, false, true},
  };
  int32_t id = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Windows and queued requests of the case before are cleared, so what is open and what is sent
    // belong to this case alone.
    Screen2DHandler::CloseAll();
    bar_->Open();
    net().Clear();
    PlayerData::GetInfo().freeFinishActive = c.freeLimit > 0 ? 1 : 0;
    // The first case has 300 seconds left under a limit of 600 and finishes for free. The other
    // two have the limit at 0 and the offer switched off, so their remaining time decides.
    PlayerData::GetInfo().freeFinishLimit = c.freeLimit;
    Building* building = Make(++id, kProducerType, 1, Building::kStateWorking, {id % 40, 30});
    building->SetRemainingWorkSeconds(c.remaining);
    Select(building);
    Press(MainMenuPanel::kActionFinishNow);
    if (c.sent != 0) {
      EXPECT_EQ(Queued(c.sent), 1);
      // Found again by its id, as the state has to be read from the building that stands on the
      // map after the work is finished.
      const Building* finished = BaseView::Instance().FindBuildingById(id);
      ASSERT_NE(finished, nullptr);
      EXPECT_EQ(finished->GetState(), Building::kStateIdle) << "the work is finished at once";
    }
    auto* skip = WindowManager::Instance().Get<TimeSkipWindow>();
    // An open window alone is not enough: its target must be this case's building.
    EXPECT_EQ(skip != nullptr && skip->IsOpen() && skip->target.Get() == building, c.skipWindow);
    const auto& shown = boxes();
    EXPECT_EQ(!shown.empty() && shown.back().text == "Finish now?", c.asked);
    if (c.asked) {
      // The question is answered and the list emptied, so it cannot be mistaken for a question of
      // a later case.
      shown.back().onButton();
      boxes().clear();
    }
  }
}

// The bar stands with the HUD: opened again while a popup that dims the
// screen is up (a building selected again under the time skip), it stays
// under the popup's dimming; a redraw of the open bar moves nothing.
TEST_F(ActionBarTest, ABarOpenedAgainStaysUnderAPopupThatDimsTheScreen) {
  ConstantInfoPopup::RegisterWindow();
  auto* popup = OpenWindow<ConstantInfoPopup>();
  ASSERT_NE(popup, nullptr);
  Step();
  ASSERT_TRUE(popup->screen && WindowBackdrop::PopsIn(*popup->screen));
  // The group decides the drawing order, and the window with the higher one lies on top.
  const auto group = [](Screen2DHandler& w) { return engine::SoftwareRaster::DrawGroupOf(*w.transform()); };
  bar_->Close();
  // Opening after a close is the case that could lift the bar over the popup. The second Open
  // further down finds the bar already open and must leave the popup's group as it was.
  bar_->Open();
  EXPECT_GT(group(*popup), group(*bar_));
  const int before = group(*popup);
  bar_->Open();
  EXPECT_EQ(group(*popup), before);
  popup->Close();
}

TEST_F(ActionBarTest, TheConfirmedFinishSpendsThePriceAndTellsTheServer) {
  Building* building = Make(70, kProducerType, 1, Building::kStateWorking, {30, 30});
  building->SetRemainingWorkSeconds(1000);  // 10 premium
  Select(building);
  // Goes past the question straight to the payment. 1000 seconds at one unit per 100 seconds cost
  // 10, so 990 of the 1000 premium are left.
  bar_->FinishNowPaid();
  EXPECT_EQ(Wallet()[3], 990);
  EXPECT_EQ(Queued(140007), 1);
  const Building* finished = BaseView::Instance().FindBuildingById(70);
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(finished->GetState(), Building::kStateIdle);
}

TEST_F(ActionBarTest, ABoostConfirmedTwiceSendsOneBoost) {
  Building* building = Select(Make(80, kResourceType, 1));
  bar_->ConfirmBoost(UiEvent(UiEventKind::Click, nullptr));
  // The first confirmation started the timer already, so the second must neither send nor charge:
  // one command, and 20 premium gone instead of 40.
  bar_->ConfirmBoost(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(Queued(140035), 1) << "the second finds the registry busy";
  EXPECT_EQ(Wallet()[3], 1000 - kBoostPrice);
  EXPECT_EQ(building->GetRemainingTimerSeconds(), kBoostSeconds);
  // The press itself asks nothing while the boost runs.
  Press(MainMenuPanel::kActionBoost);
  EXPECT_TRUE(boxes().empty());
  Exchange();
  EXPECT_EQ(serverWallet_[3], 1000 - kBoostPrice) << "the price sent is the price the server takes";
}

TEST_F(ActionBarTest, UpgradeMarkersFollowTheSelectionAndReturnAfterAClose) {
  // A bare object is enough for the marker, because the test only reads whether it is switched on.
  engine::Prefabs::Register(std::string(EffectPrefabs::kUpgradeMarker),
                            [](engine::Transform* parent) { return engine::GameObject::Create("Marker", parent); });
  Building* producer = Make(95, kProducerType, 1, Building::kStateIdle, {10, 30});
  Building* line = Make(96, kLineType, 1, Building::kStateIdle, {20, 30});
  Building* wall = Make(97, 8, 1, Building::kStateIdle, {30, 30});
  const bool producerCan = producer->CanUpgrade();
  const bool lineCan = line->CanUpgrade();
  // Without this the comparisons below could hold with no marker shown at all.
  ASSERT_TRUE(producerCan && lineCan) << "both could be upgraded";
  // The wall comes first, while no marker has been turned on yet, so the flag's first change must
  // come from the paid line.
  Select(wall);
  EXPECT_FALSE(bar_->upgradeMarkersOn) << "a wall turns no marker on";
  EXPECT_FALSE(Marked(producer));
  Select(line);
  EXPECT_TRUE(bar_->upgradeMarkersOn);
  EXPECT_EQ(Marked(line), lineCan) << "a paid line shows only the paid lines'";
  EXPECT_FALSE(Marked(producer));
  Select(producer);
  EXPECT_EQ(Marked(producer), producerCan);
  EXPECT_FALSE(Marked(line));
  EXPECT_FALSE(Marked(wall));
  bar_->Suspend();
  EXPECT_FALSE(Marked(producer));
  bar_->Resume();
  EXPECT_EQ(Marked(producer), producerCan);
  bar_->Close();
  EXPECT_FALSE(Marked(producer));
  // Closing hides the markers but keeps the flag, and Reshow relies on it to bring them back
  // without a new selection.
  EXPECT_TRUE(bar_->upgradeMarkersOn) << "kept for the next reshow";
  bar_->Reshow();
  EXPECT_EQ(Marked(producer), producerCan);
}

TEST_F(ActionBarTest, ARepairPaysTheLevelsAmountTellsTheServerAndShowsTheRepairedButtons) {
  Building* line = Make(98, kLineType, 1, Building::kStateIdle, {30, 20});
  // Damaged before the selection, because the buttons are chosen when the building is shown and
  // the repair is offered only for a damaged line.
  line->record()->pending = true;
  Select(line);
  // Read before the press, so the expected wallet rests on the amount shown for the damaged line.
  const int32_t amount = line->GetRepairAmount();
  ASSERT_GT(amount, 0);
  Press(MainMenuPanel::kActionRepair);
  EXPECT_FALSE(line->record()->pending);
  EXPECT_EQ(Wallet()[0], 5000 - amount);
  EXPECT_EQ(SlotOf(MainMenuPanel::kActionRepair), -1) << "the buttons of a whole line again";
  EXPECT_GE(SlotOf(MainMenuPanel::kActionTimedBoost), 0);
  Exchange();
  EXPECT_EQ(Params(210018), R"({"ids":[98]})");
  // Once repaired, a second press of the old button does nothing.
  bar_->OnRepair();
  EXPECT_EQ(Wallet()[0], 5000 - amount);
}

TEST_F(ActionBarTest, ARepairOfAllOpensTheBatchFinishWhosePaymentRepairsEveryDamagedLine) {
  BatchFinishPopup::RegisterWindow();
  Building* line = Make(98, kLineType, 1, Building::kStateIdle, {30, 20});
  Building* other = Make(97, kLineType, 1, Building::kStateIdle, {31, 20});
  // A third line without damage: it must appear neither in the popup's list nor in its cost.
  Building* whole = Make(96, kLineType, 1, Building::kStateIdle, {32, 20});
  line->record()->pending = true;
  other->record()->pending = true;
  Select(line);
  Press(MainMenuPanel::kActionRepairAll);
  auto* popup = WindowManager::Instance().Get<BatchFinishPopup>();
  ASSERT_TRUE(popup != nullptr && popup->IsOpen());
  ASSERT_EQ(popup->pendingBuildings().size(), 2u) << "the damaged lines only";
  const int32_t amount = line->GetRepairAmount() + other->GetRepairAmount();
  EXPECT_EQ(popup->cost(), amount);
  // Paying repairs the lines and runs the callback that OnRepairAll gave to the popup. Through it
  // the bar ends as after a single repair, so the repair buttons go.
  popup->Pay();
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(line->record()->pending);
  EXPECT_FALSE(other->record()->pending);
  EXPECT_FALSE(whole->record()->pending);
  EXPECT_EQ(Wallet()[0], 5000 - amount);
  EXPECT_EQ(SlotOf(MainMenuPanel::kActionRepairAll), -1) << "the bar shows its repaired building's buttons";
  Exchange();
  // One command names both lines, in the order in which they were made.
  EXPECT_EQ(Params(210018), R"({"ids":[98,97]})");
}

TEST_F(ActionBarTest, ASpecialObjectIsRemovedOnlyAfterTheConfirmation) {
  Building* statue = Make(99, 733, 1, Building::kStateIdle, {40, 20});
  Select(statue);
  EXPECT_EQ(SlotOf(MainMenuPanel::kActionInfo), -1) << "removable: no information button";
  Press(MainMenuPanel::kActionRemove);
  ASSERT_FALSE(boxes().empty());
  // The ratio is read from the game's constants, so the test holds for another value too: a ratio
  // of 0.5 would ask for 25 of the object's 50.
  const float ratio = GameDataRegistry::Instance().GetGameConstants()->FloatValue02;
  const std::string text = boxes().back().text;
  // Only the end of the question is compared, from the word before the price, which leaves the
  // object's name out of it. If that word were missing, substr would throw and the test would
  // fail.
  EXPECT_EQ(text.substr(text.find(" for ")), " for " + SafeFormat::Format("{0}", ratio * 50.0f) + "?")
      << "the removal ratio of the object's value";
  EXPECT_NE(BaseView::Instance().FindBuildingById(99), nullptr) << "not before the confirmation";
  // The confirmation's handler is called directly; the lookup before it shows that the press alone
  // removed nothing.
  bar_->ConfirmRemove(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(BaseView::Instance().FindBuildingById(99), nullptr);
}

TEST_F(ActionBarTest, TheVisitorButtonsOpenTheFlowMachinesCallOffer) {
  // The offer popup is built from this prefab. It is taken out again at the end, because the
  // registry outlasts the test.
  engine::Prefabs::Register(std::string(RowInfoPopup::kPrefabPath), &RowInfoPopup::BuildPrefab);
  StateFlowMachine& flow = StateFlowMachine::Instance();
  flow.NextVisitTime = GameClock::NowSeconds() + 3600;
  flow.Machine.ChangeState(StateFlowMachine::kStateWaiting);
  // Two paid calls left at three quarters of the price: 75 of 100.
  flow.PaidRefreshesLeft = 2;
  ClientSettings::Instance().SetSecondCostPercent(75);
  Building* hangar = Select(Make(101, kVisitorType, 1, Building::kStateIdle, {40, 40}));
  ASSERT_GE(SlotOf(MainMenuPanel::kActionFlow), 0);
  MainMenuPanel::ActionButtonSlot& slot = Slot(MainMenuPanel::kActionFlow);
  EXPECT_EQ(slot.counterLabel->GetText(), "2");
  EXPECT_TRUE(slot.priceFrame->IsVisible());
  // Three quarters of a price of 100 give 75, and the discount label below shows the other
  // quarter.
  EXPECT_EQ(slot.priceText->GetText(), "75");
  EXPECT_TRUE(slot.root->IsEnabled());
  EXPECT_EQ(slot.caption->GetText(), DurationFormatter::Format(3600)) << "the next visit's time";
  const std::string discount = "Slot" + std::to_string(SlotOf(MainMenuPanel::kActionFlow) + 1) + "/Discount";
  EXPECT_EQ(bar_->GetPanelForCount()->GetCachedTransform()->Find(discount)->GetComponent<Label2D>()->GetText(),
            "25% off");
  ClientSettings::Instance().SetSecondCostPercent(100);
  // Searches the scene afresh each time, so it gives null once the popup of the case before is
  // gone.
  const auto offer = [] { return engine::GameObject::FindObjectOfType<RowInfoPopup>(); };
  const struct {
    const char* name;
    bool dayCounter;
    int32_t freeLeft, paidLeft;
    bool cooldown;
    bool offered;
  } cases[] = {
      {"a paid call", false, 0, 2, false, true},
      {"no paid call left", false, 3, 0, false, false},
      {"a free call", true, 3, 0, false, true},
      {"a free call while the content cools down", true, 3, 0, true, false},
      {"the cool-down leaves the paid call", false, 0, 2, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flow.FreeRefreshesLeft = c.freeLeft;
    flow.PaidRefreshesLeft = c.paidLeft;
    flow.ContentCooldown = c.cooldown;
    // The visit's calls go through a press of their button. The day's calls go to the handler
    // directly, as this test does not turn on the switch that offers their button.
    if (c.dayCounter) {
      bar_->OnFlowAction(true);
    } else {
      Press(MainMenuPanel::kActionFlow);
    }
    EXPECT_EQ(offer() != nullptr, c.offered);
    // Closed and given a frame, so that the next case starts without a popup and cannot count this
    // one as its own.
    if (RowInfoPopup* shown = offer()) shown->Close();
    Frame(0.25f);
  }
  EXPECT_EQ(bar_->selected.Get(), hangar);
  // The flow machine is shared by all tests, so the counters and the cool-down set here are
  // cleared before the next one.
  flow.ContentCooldown = false;
  flow.FreeRefreshesLeft = 0;
  flow.PaidRefreshesLeft = 0;
  flow.Reset();
  engine::Prefabs::Unregister(RowInfoPopup::kPrefabPath);
}

// The day's action (30) stands beside the visit (18) while the server's flow
// switch is on; shown with no free call left, it asks for the status again.
TEST_F(ActionBarTest, TheVisitorOffersTheDaysActionOnTheServersFlowSwitch) {
  StateFlowMachine& flow = StateFlowMachine::Instance();
  flow.NextVisitTime = GameClock::NowSeconds() + 3600;
  flow.Machine.ChangeState(StateFlowMachine::kStateWaiting);
  const struct {
    const char* name;
    bool flowSwitch;
    int32_t freeLeft;
    bool dayAction;
    int asked;
  } cases[] = {
      {"the switch off", false, 0, false, 0},
      {"the switch on, no free call left", true, 0, true, 1},
      {"the switch on, free calls left", true, 2, true, 0},
  };
  int32_t id = 400;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData::GetInfo().flowSwitch = c.flowSwitch;
    flow.FreeRefreshesLeft = c.freeLeft;
    // Cleared for each case, so the number of requests depends on the switch and the free calls
    // alone and not on a request still open from before.
    ServerApi::ModelCalls().stateFlowStatusPending = false;
    // Earlier cases may have left requests in the queue, so only the growth during this case is
    // compared.
    const int before = Queued(230001);
    Select(Make(++id, kVisitorType, 1, Building::kStateIdle, {40, id % 40}));
    const Codes codes = Shown();
    EXPECT_NE(std::find(codes.begin(), codes.end(), MainMenuPanel::kActionFlow), codes.end());
    // The visit must be offered in all three cases, while the day's action must follow the switch:
    // free calls decide only whether the status is asked for.
    EXPECT_EQ(std::find(codes.begin(), codes.end(), MainMenuPanel::kActionFlowDay) != codes.end(), c.dayAction);
    EXPECT_EQ(Queued(230001) - before, c.asked);
  }
  PlayerData::GetInfo().flowSwitch = false;
  ServerApi::ModelCalls().stateFlowStatusPending = false;
  flow.FreeRefreshesLeft = 0;
  flow.Reset();
}

TEST_F(ActionBarTest, AVisitOffersTheClanInviteOnlyToAPlayerWithoutAClan) {
  // A building of the visited base for the player to be invited to must stand on the map in all
  // three cases, so the two clan flags alone make the difference. The invitation, code 14, needs
  // the viewer in a clan and the visited player outside one.
  Make(100, 8, 1, Building::kStateIdle, {5, 40});  // the visited base's clan hall
  const struct {
    bool shownInClan, ownInClan;
    Codes codes;
  } cases[] = {{false, true, {12, 13, 14}}, {true, true, {12, 13}}, {false, false, {12, 13}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shownInClan << c.ownInClan);
    PlayerSummary shown;
    shown.userId = "visited";
    shown.inClan = c.shownInClan;
    FriendListService::Instance().SetSelectedPlayer(shown);
    ClanModel::Instance().SetClanId(c.ownInClan ? 7 : 0);
    // Set to a known value first, so the check at the end can tell that the visit's buttons left
    // it alone.
    bar_->showMode = MainMenuPanel::kShowNothing;
    bar_->ShowVisitedBaseButtons();
    EXPECT_EQ(Shown(), c.codes);
    EXPECT_EQ(bar_->showMode, MainMenuPanel::kShowNothing) << "a visit leaves the mode";
  }
}

TEST_F(ActionBarTest, GroupButtonsOfferRotationAndUpgradeOnlyForTwo) {
  Select(Make(90, kProducerType, 1));
  bar_->ShowGroupButtons();
  EXPECT_EQ(Shown(), (Codes{MainMenuPanel::kActionRotateGroup}));
  EXPECT_EQ(bar_->showMode, MainMenuPanel::kShowGroup);
  // Showing a group clears the single selection made just before. OnUpgrade and OpenBuildingInfo
  // then have no building to fall back on.
  EXPECT_EQ(bar_->selected.Get(), nullptr);
  bar_->SetGroupUpgradeEnabled(false);  // not the two group buttons: nothing
  bar_->ReshowLastMode();
  EXPECT_EQ(Shown(), (Codes{MainMenuPanel::kActionRotateGroup}));
}

// Moving a group dims its upgrade button, and only when the bar shows the
// two group buttons with upgrade first: another pair of buttons stays lit.
TEST_F(ActionBarTest, MovingAGroupDimsOnlyTheGroupsUpgradeButton) {
  // The bar finds a group through this scene reference, so a controller has to be put in place
  // before companions can be added.
  SceneRefs::selection = SceneRefs::sceneController->gameObject()->AddComponent<MapSelectionController>();
  Building* producer = Make(91, kProducerType, 1, Building::kStateIdle, {10, 30});
  ASSERT_TRUE(producer->CanUpgrade());
  SceneRefs::selection->AddCompanion(producer->gameObject());
  bar_->ShowGroupButtons();
  // The order matters as well as the pair: the dimming applies only when upgrade comes first and
  // rotation second.
  ASSERT_EQ(Shown(), (Codes{MainMenuPanel::kActionUpgrade, MainMenuPanel::kActionRotateGroup}));
  Button2D* upgrade = Slot(MainMenuPanel::kActionUpgrade).button.Get();
  bar_->SetGroupUpgradeEnabled(false);
  EXPECT_FALSE(upgrade->IsEnabled());
  EXPECT_TRUE(Slot(MainMenuPanel::kActionRotateGroup).button->IsEnabled());
  bar_->SetGroupUpgradeEnabled(true);
  EXPECT_TRUE(upgrade->IsEnabled());
  // The companions are removed before the second half, which needs a pair of buttons that has
  // nothing to do with a group.
  SceneRefs::selection->ClearCompanions();

  PlayerSummary shown;
  shown.userId = "visited";
  FriendListService::Instance().SetSelectedPlayer(shown);
  bar_->ShowVisitedBaseButtons();
  ASSERT_EQ(Shown(), (Codes{MainMenuPanel::kActionReturnHome, MainMenuPanel::kActionAddFriend}));
  bar_->SetGroupUpgradeEnabled(false);
  EXPECT_TRUE(Slot(MainMenuPanel::kActionReturnHome).button->IsEnabled()) << "two buttons, but not the group's";
}

// On a visited base the friend request and the clan invitation go once:
// each button stays disabled after its press; the way home stays open.
TEST_F(ActionBarTest, TheFriendAndInviteButtonsStayDisabledAfterTheirPress) {
  Make(100, 8, 1, Building::kStateIdle, {5, 40});  // the visited base's clan hall
  PlayerSummary shown;
  shown.userId = "visited";
  FriendListService::Instance().SetSelectedPlayer(shown);
  // The viewer has a clan and the visited player's clan flag is left at its default, which
  // together make the invitation appear.
  ClanModel::Instance().SetClanId(7);
  bar_->ShowVisitedBaseButtons();
  ASSERT_EQ(Shown(), (Codes{MainMenuPanel::kActionReturnHome, MainMenuPanel::kActionAddFriend,
                            MainMenuPanel::kActionInviteToClan}));
  for (const int32_t code : {MainMenuPanel::kActionAddFriend, MainMenuPanel::kActionInviteToClan}) {
    SCOPED_TRACE(code);
    // Past the block an earlier press left.
    for (int i = 0; i < 40 && !MainMenuPanel::actionsReady; ++i) Frame(0.25f);
    ASSERT_TRUE(MainMenuPanel::actionsReady);
    ASSERT_TRUE(Slot(code).button->IsEnabled());
    Press(code);
    // OnButtonClick dims the button after its handler has run, and no new selection follows here
    // to light it again.
    EXPECT_FALSE(Slot(code).button->IsEnabled());
  }
  EXPECT_TRUE(Slot(MainMenuPanel::kActionReturnHome).button->IsEnabled());
}

TEST_F(ActionBarTest, AVisitedBasesSetUpOpensTheBarWithTheVisitsButtons) {
  bar_->Close();
  PlayerSummary shown;
  shown.userId = "visited";
  FriendListService::Instance().SetSelectedPlayer(shown);
  MainSceneController::baseView = true;
  // The two static flags together make SetupScene prepare a visited base; with the second one off,
  // further down, it prepares the player's own.
  MainSceneController::visitView = true;
  SceneRefs::sceneController->SetupScene();
  EXPECT_TRUE(bar_->IsOpen());
  EXPECT_EQ(Shown(), (Codes{MainMenuPanel::kActionReturnHome, MainMenuPanel::kActionAddFriend}));
  // The way home closes the ladder's window, over the battle state.
  LadderWindow::RegisterWindow();
  LadderWindow* ladder = WindowManager::Instance().GetOrCreate<LadderWindow>();
  ASSERT_NE(ladder, nullptr);
  ladder->Screen2DHandler::Open();  // its frame alone: no ladder requests
  ASSERT_TRUE(ladder->IsOpen());
  // One press has to close both: OnReturnHome shuts the ladder's window if it is open and then
  // closes the bar.
  Press(MainMenuPanel::kActionReturnHome);
  EXPECT_FALSE(ladder->IsOpen());
  EXPECT_FALSE(bar_->IsOpen());
  // The own base's set-up leaves the bar to a tap.
  bar_->Close();
  MainSceneController::visitView = false;
  SceneRefs::sceneController->SetupScene();
  EXPECT_FALSE(bar_->IsOpen());
}

}  // namespace
}  // namespace game
