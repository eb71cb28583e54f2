// The HUD's base menu, mode slot, exchange and debug input B, the side
// toggle's indicator, and what the refresh sends and settles: its requests
// once per refresh, the own statistics merged so a counted battle stays, a
// pending campaign, the work list, the clan building's achievement later,
// and the timed gift.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/media/GUI.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/AnalyticsSdk.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BuildingLevels.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/SceneRefs.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/hud/InfoSheetWindow.h"
#include "game/screens/upgrade/GarrisonWindow.h"
#include "game/screens/upgrade/CommanderSlotWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/base/BaseView.h"

namespace game {
namespace {

// Each test drives one freshly opened HUD window through touches and 0.25 s frames, then checks
// the queued requests, the windows that opened and the input lock. SetUp opens the window into
// hud_ and drops the requests this sent, so counts begin at zero. The lock flag, the debug input
// flag, the debug text and the campaign progress outlive a single window, which is why they are
// put back around each test. Many tests run seven frames, 1.75 s, to get past the usual 1.5 s lock
// before the next tap.
class MainHudHandlersTest : public testing::ApiTest {
 protected:
  // The lock flag is static, so it is set before the window opens; a lock left by another test
  // would swallow the first tap. Clearing the network comes last, because opening the HUD already
  // sends its refresh requests. If the window is missing, the fatal assertion ends SetUp and gtest
  // skips the test body.
  void SetUp() override {
    ApiTest::SetUp();
    CampaignProgressModel::Instance().Reset();
    MainHudWindow::hudInputReady = true;
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    net().Clear();
  }
  // The HUD's own static state is put back first and the base fixture is torn down last, in the
  // reverse order of SetUp. Input A has no reset here, so a test that shows it must hide it again
  // itself.
  void TearDown() override {
    MainHudWindow::hudInputReady = true;
    MainHudWindow::debugFieldBShown = false;
    GameFlowController::Instance().SetDebugText("");
    CampaignProgressModel::Instance().Reset();
    ApiTest::TearDown();
  }
  // The kit's click: a touch that begins and ends on the button.
  static void Tap(Button2D* button) {
    // A fatal assertion leaves only this helper, not the calling test. A missing button, or a
    // dynamic_cast that failed, is reported here, and the expectations after the tap still run.
    ASSERT_NE(button, nullptr);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  // Counts the requests in the network's current list, so the result means "since the last Clear".
  // A test that needs an exact count must clear right before the action it measures.
  static int Queued(int32_t command) {
    const auto& commands = net().commands();
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [command](const auto& request) { return request->command == command; }));
  }
  // Kind and state are written straight into the record after the building exists, so a test can
  // place a building in the middle of some work without going through the steps that lead there.
  static Building* AddOfKind(int32_t id, BuildingKind kind, int32_t level, int32_t state) {
    Building* building = AddBuilding(id, 78, level);  // no row: the record's kind stays
    building->record()->kind = kind;
    building->record()->state = state;
    return building;
  }
  // Set and null-checked in SetUp, so the tests use it without a check of their own.
  MainHudWindow* hud_ = nullptr;
};

TEST_F(MainHudHandlersTest, TheRequestButtonsSendTheirCommandOnceAndLockTheHud) {
  const struct {
    const char* name;
    Button2D* button;
    int32_t command;
  } cases[] = {
      {"mode slot", dynamic_cast<Button2D*>(hud_->modeSlotButton.Get()), 140033},
      {"exchange", hud_->exchangeButton.Get(), 370001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so requests sent during the previous case's frames do not count toward
    // this one.
    net().Clear();
    Tap(c.button);
    EXPECT_EQ(Queued(c.command), 1);
    EXPECT_FALSE(MainHudWindow::hudInputReady);
    Tap(c.button);
    EXPECT_EQ(Queued(c.command), 1) << "a second tap within the lock";
    // Seven frames make 1.75 s, past the 1.5 s lock. The lock must be gone before the next case,
    // or its first tap would be dropped and its count would stay 0.
    for (int i = 0; i < 7; ++i) Frame(0.25f);
    EXPECT_TRUE(MainHudWindow::hudInputReady);
  }
}

// The level rewards' button opens the rank window, shows the rank button,
// locks the HUD and reports its event once.
TEST_F(MainHudHandlersTest, TheLevelRewardButtonOpensTheRankWindowAndReportsItsEvent) {
  RankWindow::RegisterWindow();
  engine::AnalyticsSdk::Start("test-analytics-key");
  // Hidden first, so that finding it visible afterwards proves the tap showed it.
  hud_->rankButton->SetVisible(false);
  // The position in the event record before the tap. Counting starts from here, so events reported
  // earlier, by this or another test, cannot make up the expected 1.
  const size_t before = engine::AnalyticsSdk::record().events.size();
  Tap(dynamic_cast<Button2D*>(hud_->levelRewardButton.Get()));
  EXPECT_NE(WindowManager::Instance().Get<RankWindow>(), nullptr);
  EXPECT_TRUE(hud_->rankButton->IsVisible());
  EXPECT_FALSE(MainHudWindow::hudInputReady);
  const auto& events = engine::AnalyticsSdk::record().events;
  const auto reported = std::count_if(events.begin() + static_cast<std::ptrdiff_t>(before), events.end(),
                                      [](const auto& e) { return e.name == "hud_level_rewards"; });
  EXPECT_EQ(reported, 1);
}

TEST_F(MainHudHandlersTest, TheOwnBasesInfoButtonOpensTheInfoSheetAndLocksTheHud) {
  InfoSheetWindow::RegisterWindow();
  Tap(dynamic_cast<Button2D*>(hud_->ownBaseButtonA.Get()));
  InfoSheetWindow* sheet = WindowManager::Instance().Get<InfoSheetWindow>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->IsOpen());
  EXPECT_FALSE(MainHudWindow::hudInputReady);
  // No frame runs between the two taps, so the HUD's lock is still held here. The sheet's close
  // button has to work all the same, or the player would be stuck behind the sheet until the lock
  // ends.
  Tap(sheet->closeButton.Get());
  EXPECT_FALSE(sheet->IsOpen());
}

// The start, the own base's second, the rank and the visitor's buttons each
// do what their captions name, and lock the HUD.
TEST_F(MainHudHandlersTest, TheStartStatisticsRankAndVisitorButtonsDoWhatTheyName) {
  Register<BattleHubWindow>(9204);
  RankWindow::RegisterWindow();
  CampaignProgressModel::Instance().isLoaded = true;
  // The own statistics button sends its request only while the statistics are not loaded.
  BattleStatsModel::Instance().loaded = false;
  // The visitor button's effect is read from the map selection, so the test supplies one on the
  // scene controller's object and publishes it through SceneRefs.
  auto* selection = SceneRefs::sceneController->gameObject()->AddComponent<MapSelectionController>();
  SceneRefs::selection = engine::Ref<MapSelectionController>(selection);
  Building* landing = AddOfKind(7, BuildingKind::Visitor, 1, 2);
  const auto open = [](auto* window) { return window != nullptr && window->IsOpen(); };
  const struct {
    const char* name;
    Element2D* button;
    // Evaluated after the tap. The lambdas capture selection, landing and open by reference, which
    // holds because those locals live longer than the table.
    std::function<bool()> done;
  } cases[] = {
      // Not loaded yet: its request, whose reply opens the window.
      {"own statistics", hud_->ownBaseButtonB.Get(), [] { return Queued(120011) == 1; }},
      {"start", hud_->startButton.Get(), [&] { return open(WindowManager::Instance().Get<BattleHubWindow>()); }},
      {"rank", hud_->rankButton.Get(), [&] { return open(WindowManager::Instance().Get<RankWindow>()); }},
      {"visitor", hud_->kind13Button.Get(), [&] { return selection->GetSelected() == landing->gameObject(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Eight frames make 2.0 s, enough for the 1.5 s lock of the case before to end. The assertion
    // after it keeps a lock that is still held from looking like a button that does nothing.
    for (int i = 0; i < 8; ++i) Frame(0.25f);
    ASSERT_TRUE(MainHudWindow::hudInputReady);
    // Shown, as over the own base (the HUD's refresh shows them).
    c.button->SetVisible(true);
    auto* button = dynamic_cast<Button2D*>(c.button);
    ASSERT_NE(button, nullptr);
    // What the frames sent (the refresh asks for the statistics too, and
    // on a loaded machine its answer may come in during the frames).
    net().Clear();
    // Reset again for each case, after the frames: a reply that arrived in them would have marked
    // the statistics as loaded, and the first case would then send nothing.
    BattleStatsModel::Instance().loaded = false;
    Tap(button);
    EXPECT_TRUE(c.done());
    EXPECT_FALSE(MainHudWindow::hudInputReady);
  }
  // The reference is global while the component belongs to this test's scene, so it must not be
  // left for the next test.
  SceneRefs::selection.Reset();
}

TEST_F(MainHudHandlersTest, TheBaseMenuOpensTheSideMenuAndClosesTheWindowsOverTheBase) {
  Register<ModeFrameWindow>(9201);
  Register<GarrisonWindow>(9202);
  Register<CommanderSlotWindow>(9203);
  // Both windows are opened and the player card is shown before the tap; otherwise the checks that
  // they are closed or hidden would pass without the menu doing anything.
  GarrisonWindow* slots = OpenWindow<GarrisonWindow>();
  CommanderSlotWindow* commanderSlots = OpenWindow<CommanderSlotWindow>();
  hud_->playerCard->SetVisible(true);
  TutorialManager::Instance().SetDone(true);
  Tap(hud_->baseMenuButton.Get());
  ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsOpen());
  EXPECT_TRUE(hud_->sideMenuOpen);
  EXPECT_FALSE(slots->IsOpen());
  EXPECT_FALSE(commanderSlots->IsOpen());
  EXPECT_FALSE(hud_->playerCard->IsVisible());
  EXPECT_FALSE(MainHudWindow::hudInputReady);
  // The lock holds 0.5 s beyond the usual 1.5 s.
  for (int i = 0; i < 7; ++i) Frame(0.25f);
  EXPECT_FALSE(MainHudWindow::hudInputReady);
  // The eighth frame brings the total to 2.0 s, exactly the length of this lock. Since 0.25 is
  // exact in binary floating point, the sum has no rounding error and the lock has to end on this
  // very frame.
  Frame(0.25f);
  EXPECT_TRUE(MainHudWindow::hudInputReady);
}

TEST_F(MainHudHandlersTest, TheBaseMenuDoesNothingAtStep41OrWhileTheItemListIsComing) {
  Register<ModeFrameWindow>(9201);
  const struct {
    const char* name;
    int32_t step;
    bool itemListPending;
  } cases[] = {{"tutorial step 41", 41, false}, {"item list coming", 60, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The step matters only while the tutorial is not done, so done is cleared before the step is
    // set. The second case uses step 60 rather than 41, which leaves the pending item list as the
    // reason for the refusal.
    TutorialManager::Instance().SetDone(false);
    TutorialManager::Instance().SetStep(c.step);
    hud_->keyedListOpenPending = c.itemListPending;
    Tap(hud_->baseMenuButton.Get());
    // Null rather than merely closed: the side menu's window must not even have been created.
    EXPECT_EQ(WindowManager::Instance().Get<ModeFrameWindow>(), nullptr);
    EXPECT_FALSE(hud_->sideMenuOpen);
    EXPECT_TRUE(MainHudWindow::hudInputReady) << "no lock";
  }
  hud_->keyedListOpenPending = false;
}

TEST_F(MainHudHandlersTest, DebugInputBKeepsTheTrimmedTextAndAnEmptyTextClosesIt) {
  MainHudWindow::SetDebugFieldB(true);
  ASSERT_TRUE(hud_->debugField->IsVisible());
  Button2D* confirm = dynamic_cast<Button2D*>(hud_->debugFieldBButton.Get());
  // Leading spaces and the trailing space and tab are cut, while the space between the words
  // stays: "  fast waves \t" becomes "fast waves".
  hud_->debugField->SetText("  fast waves \t");
  Tap(confirm);
  EXPECT_EQ(GameFlowController::Instance().GetDebugText(), "fast waves");
  EXPECT_TRUE(hud_->debugField->IsVisible()) << "the input stays open";
  EXPECT_TRUE(MainHudWindow::IsDebugFieldBShown());
  // Lets 1.75 s pass, so that no lock from the first tap can swallow the second.
  for (int i = 0; i < 7; ++i) Frame(0.25f);
  // Three spaces trim to an empty text, so this also proves that trimming happens before the test
  // for empty. The stored text is cleared and the input closes with its button.
  hud_->debugField->SetText("   ");
  Tap(confirm);
  EXPECT_EQ(GameFlowController::Instance().GetDebugText(), "");
  EXPECT_FALSE(hud_->debugField->IsVisible());
  EXPECT_FALSE(hud_->debugFieldBButton->IsVisible());
  EXPECT_FALSE(MainHudWindow::IsDebugFieldBShown());
}

TEST_F(MainHudHandlersTest, TheDebugOverlayShowsARedLabelPerShownInputAAboveB) {
  // Returns copies of the label calls, so the result stays valid when a later frame replaces the
  // recorded calls. Other kinds of GUI calls are ignored.
  const auto labels = [] {
    std::vector<engine::GUICall> found;
    for (const engine::GUICall& call : engine::GUI::LastFrameCalls()) {
      if (call.kind == engine::GUICallKind::Label) found.push_back(call);
    }
    return found;
  };
  Frame(0.25f);
  EXPECT_TRUE(labels().empty()) << "no input shown";
  AccountSession::Instance().SetDeviceIdentity("device-7");
  GameFlowController::Instance().SetDebugText("fast waves");
  MainHudWindow::SetDebugFieldA(true);
  MainHudWindow::SetDebugFieldB(true);
  Frame(0.25f);
  const std::vector<engine::GUICall> shown = labels();
  // Hidden before the size assertion, which may end the test early; input A would then stay shown
  // for the tests that follow. Input B is left to TearDown.
  MainHudWindow::SetDebugFieldA(false);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, std::string(MainHudWindow::kDebugPrefixA) + "device-7");
  EXPECT_EQ(shown[1].text, std::string(MainHudWindow::kDebugPrefixB) + "fast waves");
  // The smaller y is the upper label, so this checks that A is drawn above B.
  EXPECT_LT(shown[0].rect.y, shown[1].rect.y);
  for (const engine::GUICall& call : shown) {
    EXPECT_EQ(call.style.fontSize, MainHudWindow::kDebugFontSize);
    EXPECT_EQ(call.style.normal.textColor, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  }
}

TEST_F(MainHudHandlersTest, TheSideIndicatorPlaysTheToggleStateAfterTheTutorialAndHidesBefore) {
  // The indicator is looked up by name among the children of the anchor's parent, so renaming it
  // or moving it to another parent breaks this lookup.
  engine::Transform* found = hud_->sideToggleAnchor->transform()->parent()->Find(
      std::string(MainHudWindow::kSideIndicatorName));
  ASSERT_NE(found, nullptr);
  auto* animation = found->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  auto* indicator = found->gameObject()->GetComponent<Element2D>();
  TutorialManager::Instance().SetDone(true);
  // Both states are played in turn on the same indicator, so a refresh that set the clip only the
  // first time would fail on the second pass.
  for (const bool on : {true, false}) {
    hud_->sideToggle->SetOn(on);
    hud_->RefreshSideToggleIndicator();
    EXPECT_EQ(animation->GetCurrentClipName(), on ? MainHudWindow::kSideOpenClip : MainHudWindow::kSideClosedClip);
  }
  // Shown by hand first, so the final check sees the refresh hide it and not a state it already
  // had.
  indicator->SetVisible(true);
  TutorialManager::Instance().SetDone(false);
  TutorialManager::Instance().SetStep(60);
  hud_->RefreshSideToggleIndicator();
  EXPECT_FALSE(indicator->IsVisible());
}

TEST_F(MainHudHandlersTest, EachRefreshSendsItsRequestsOnce) {
  TutorialManager::Instance().SetDone(true);
  const int32_t once[] = {150008, 120011, 140033, 360001, 140041, 250008, 140037,
                          140045, 230004, 350000, 420006, 350001};
  // Two rounds show that a later refresh sends the whole set again, and that neither round sends a
  // command twice.
  for (int refresh = 0; refresh < 2; ++refresh) {
    SCOPED_TRACE(refresh);
    net().Clear();
    hud_->Open();
    for (const int32_t command : once) EXPECT_EQ(Queued(command), 1) << command;
    Exchange();
    // The reply in this round marks the statistics as loaded, and loaded statistics are not
    // requested. Without the reset the second round would count 0 for 120011.
    BattleStatsModel::Instance().loaded = false;
  }
  // Loaded statistics are not asked for again.
  net().Clear();
  BattleStatsModel::Instance().loaded = true;
  hud_->Open();
  EXPECT_EQ(Queued(120011), 0);
}

TEST_F(MainHudHandlersTest, TheStatisticsReplyAfterACampaignBattleKeepsWhatTheBattleCounted) {
  // Loaded statistics, then a campaign battle counts on the client.
  BattleStatsModel& stats = BattleStatsModel::Instance();
  // Values are kept as text but count as numbers: "3" becomes 4 after one recorded battle.
  stats.values.insert_or_assign(std::string(BattleStatsModel::kCampaignBattlesKey), "3");
  stats.values.insert_or_assign("stat2", "5");
  stats.loaded = true;
  stats.RecordCampaignBattle(0);
  ASSERT_EQ(stats.GetValue(BattleStatsModel::kCampaignBattlesKey), 4);
  // The result asks for them again; the server's reply lacks the counted one.
  stats.ClearLoaded();
  // The reply carries only stat2, which tells a merge from the two simpler outcomes. Replacing the
  // whole set would lose the 4, and ignoring the reply would leave stat2 at 5; the merge gives 4
  // and 6.
  ScriptReply(120011, JsonObject{{"stat2", JsonData("6")}});
  hud_->Open();
  EXPECT_EQ(Queued(120011), 1);
  Exchange();
  EXPECT_TRUE(stats.loaded);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kCampaignBattlesKey), 4) << "the counted battle stays";
  EXPECT_EQ(stats.GetValue("stat2"), 6) << "the server's value wins where it sent one";
}

TEST_F(MainHudHandlersTest, APendingCampaignEntryOpensTheCampaignOnce) {
  Register<BattleHubWindow>(9204);
  // Below the lobby's level, whatever an earlier test left.
  BuildingLevels::Instance().mainBuildingLevel = 1;
  CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  campaign.isLoaded = true;
  campaign.entryPending = true;
  hud_->Open();
  BattleHubWindow* hub = WindowManager::Instance().Get<BattleHubWindow>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_FALSE(campaign.IsEntryPending());
  // The hub is closed by hand and the HUD refreshed again. If it stays closed, the first refresh
  // used the pending entry up and did not merely open a window for it.
  hub->Close();
  hud_->Open();
  EXPECT_FALSE(hub->IsOpen());
}

TEST_F(MainHudHandlersTest, TheRefreshListsClearedObstaclesAndReportsTheClanBuilding30sLater) {
  TutorialManager::Instance().SetDone(true);
  PlayerProfile& profile = PlayerProfile::Instance();
  // The work list belongs to the shared profile, so it is emptied before the test and again at its
  // end, when it would otherwise still name this test's buildings.
  profile.ClearWorkList();
  Building* clearing = AddOfKind(501, BuildingKind::Obstacle, 1, Building::kStateSecondaryWork);
  // The counterpart to the building above: same kind and level, but idle. Only the obstacle being
  // cleared may enter the work list, so the state has to decide and not the kind alone.
  Building* standing = AddOfKind(502, BuildingKind::Obstacle, 1, Building::kStateIdle);
  AddOfKind(503, BuildingKind::Clan, 1, Building::kStateIdle);
  BaseView::Instance().achievementPending = true;
  hud_->Open();
  EXPECT_TRUE(profile.IsInWorkList(*clearing));
  EXPECT_FALSE(profile.IsInWorkList(*standing));
  // 119 frames of 0.25 s make 29.75 s, so the report must still be pending; one more frame reaches
  // 30.0 s and must settle it.
  for (int i = 0; i < 119; ++i) Frame(0.25f);
  EXPECT_TRUE(BaseView::Instance().achievementPending) << "not before 30 s";
  Frame(0.25f);
  EXPECT_FALSE(BaseView::Instance().achievementPending);
  profile.ClearWorkList();
}

TEST_F(MainHudHandlersTest, TheTimedGiftShowsReadyBeforeTheFirstClaimAndNothingBeforeTheTutorialEnds) {
  // Zero stands for a gift that was never claimed. The elements are hidden by hand first, so any
  // that show later were shown by the refresh.
  PlayerData::lastClaimedGift = 0;
  hud_->giftReadyElement->SetVisible(false);
  hud_->noticeBadge->SetVisible(false);
  TutorialManager::Instance().SetDone(false);
  TutorialManager::Instance().SetStep(60);
  hud_->RefreshTimedGift();
  EXPECT_FALSE(hud_->giftReadyElement->IsVisible());
  // Only the tutorial's state changes between the two refreshes, so it alone explains why the gift
  // appears. A gift that is ready shows no countdown, hence the hidden timer label.
  TutorialManager::Instance().SetDone(true);
  hud_->RefreshTimedGift();
  EXPECT_TRUE(hud_->giftReadyElement->IsVisible());
  EXPECT_FALSE(hud_->giftTimerLabel->IsVisible());
  EXPECT_TRUE(hud_->noticeBadge->IsVisible());
}

}  // namespace
}  // namespace game
