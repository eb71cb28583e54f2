// The battle screen through the frame loop: its idle first frames, the
// redraw of every opening, the layouts of the game modes, the wallet bars,
// the search cost, the clock, loot and stars, the tabs and the board panel.
#include <gtest/gtest.h>

#include <filesystem>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerProfile.h"
#include "game/models/Squad.h"
#include "game/models/SquadSet.h"
#include "game/models/DeployBarModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/models/InventoryCounts.h"
#include "game/net/messages/battles/OpponentSearchRequest.h"
#include "game/net/messages/exchange/InventoryCountsRequest.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/GameFlowController.h"
#include "engine/io/FileIO.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerStateModel.h"
#include "game/net/messages/board/BoardState.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

// Opens the real window with a finished tutorial and main level 5, over a small table of texts
// whose wording the expectations repeat.
class HomeHubTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Sized by the id of the info count text, so an id written below must not be greater than that
    // one.
    std::vector<std::string> texts(HomeHubWindow::kInfoCountText + 1);
    texts[HomeHubWindow::kStageTitleText] = "Stage {0}";
    // A bare placeholder: the percent sign in the expected texts then comes from the suffix that
    // the window adds itself.
    texts[HomeHubWindow::kLootPercentText] = "{0}";
    texts[HomeHubWindow::kLobbyLootText] = "Lobby loot";
    texts[HomeHubWindow::kBoardValueText] = "Value {0}";
    texts[HomeHubWindow::kBoardHoursText] = "{0} h";
    texts[HomeHubWindow::kPercentText] = "{0}";
    texts[HomeHubWindow::kStarNoticeText] = "Star {0}";
    texts[HomeHubWindow::kPrepareEndText] = "Prepare";
    texts[HomeHubWindow::kBattleEndText] = "End";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    TutorialManager::Instance().SetDone(true);
    // Value 1 is the main level. 5 is the lowest level at which the attack mark may show, and
    // HomeHubLevelTest sets its own.
    PlayerProfile::Instance().SetValue(1, 5);
    // The interface root is made before the window is registered, so that it is there when OpenIn
    // creates the hub.
    MakeAbilityInterfaceRoot();
    HomeHubWindow::RegisterWindow();
  }
  static GameFlowController& flow() { return GameFlowController::Instance(); }
  // Opened in that mode, with the elements a layout may hide shown first.
  static HomeHubWindow* OpenIn(GameMode mode) {
    // The mode is set first because Open chooses the layout by it.
    flow().SetModeForTesting(mode);
    HomeHubWindow* hub = WindowManager::Instance().GetOrCreate<HomeHubWindow>();
    if (hub == nullptr) return nullptr;
    // The casts give the braced list one element type, as a range-for over such a list needs; the
    // label and the progress bar have types of their own.
    for (Element2D* e : {static_cast<Element2D*>(hub->battleTimerLabel.Get()), hub->battleToggleMark.Get(),
                         hub->loot1Panel.Get(), hub->loot3Panel.Get(), hub->preparationPanel.Get(),
                         static_cast<Element2D*>(hub->lootProgressBar.Get())}) {
      // A part already hidden before Open would pass a check for hidden even if the layout did not
      // touch it.
      e->SetVisible(true);
    }
    hub->Open();
    return hub;
  }
  // A piece that was not built counts as not shown.
  static bool Shown(const engine::Ref<Quad2D>& piece) { return piece && piece->IsShown(); }
  // A finger down and up on the element, a frame each.
  void Touch(Element2D& element) {
    // The touch point is the element's place as the interface camera sees it, so the touch takes
    // the way of a real finger and reaches whatever lies there.
    engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 at = camera->WorldToScreenPoint(element.transform()->position());
    engine::InputDriver::BeginTouch(0, {at.x, at.y});
    // Each half of the touch needs a frame of its own; with both in one frame, the input would not
    // be seen going down and then up.
    Frame(0.05f);
    engine::InputDriver::EndTouch(0);
    Frame(0.05f);
  }
};

// Each case of a table a test of its own: the hub is kept for the process,
// so each case opens it in a session of its own.
template <class Case>
class HomeHubCaseTest : public HomeHubTest, public ::testing::WithParamInterface<Case> {};

TEST_F(HomeHubTest, TheFirstElevenFramesAreIdleAndReopeningRedrawsWithoutASecondShow) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  // The counter stays at 0 for the whole idle span and reaches 1 with the very next frame, which
  // pins the boundary from both sides.
  for (int i = 0; i < HomeHubWindow::kIdleFrames; ++i) Frame(0.25f);
  EXPECT_EQ(hub->frameUpdates, 0);
  Frame(0.25f);
  EXPECT_EQ(hub->frameUpdates, 1);

  // Marks for telling two kinds of work apart: the commander id 5 and the count 1 would be lost if
  // the first-time setup ran again, while the skipped id 7 has to be cleared by the redraw.
  hub->deployedCommanderIds = {5, 0, 0};
  DeployBarModel::Instance().deployedCommanderCount = 1;
  hub->skippedCommanderIds = {7};
  hub->versusPanel->SetVisible(true);
  hub->Close(false);
  EXPECT_EQ(OpenWindow<HomeHubWindow>(), hub) << "kept for the process";
  EXPECT_EQ(hub->deployedCommanderIds[0], 5) << "Show ran once";
  EXPECT_EQ(DeployBarModel::Instance().deployedCommanderCount, 1);
  EXPECT_TRUE(hub->skippedCommanderIds.empty()) << "but the screen was redrawn";
}

// The fields after the mode are the expected visibilities, filled by position in the table below.
// The exception is counterB, which tells which of the two counter labels is the active one.
struct LayoutCase {
  GameMode mode;
  bool clock;
  bool toggleMark;
  bool loot1;
  bool preparation;
  bool counterB;
  bool lobbyOnly;
};
using HomeHubLayoutTest = HomeHubCaseTest<LayoutCase>;

TEST_P(HomeHubLayoutTest, EachModeShowsItsLayout) {
  const LayoutCase& c = GetParam();
  SCOPED_TRACE(Code(c.mode));
  HomeHubWindow* hub = OpenIn(c.mode);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->battleTimerLabel->IsVisible(), c.clock);
  EXPECT_EQ(hub->battleToggleMark->IsVisible(), c.toggleMark);
  EXPECT_EQ(hub->loot1Panel->IsVisible(), c.loot1);
  EXPECT_EQ(hub->preparationPanel->IsVisible(), c.preparation);
  // Compares the pointers and not the texts: the active counter has to be the very label that the
  // mode calls for.
  EXPECT_EQ(hub->activeCounterLabel.Get(), c.counterB ? hub->counterLabelB.Get() : hub->counterLabelA.Get());
  EXPECT_EQ(hub->lobbyOnlyElement->IsVisible(), c.lobbyOnly);
  // The third loot frame is judged in the campaign alone; for the other modes this line holds
  // whatever the frame does.
  EXPECT_FALSE(hub->loot3Panel->IsVisible() && c.mode == GameMode::Campaign);
  EXPECT_EQ(hub->versusPanel->IsVisible(), c.mode == GameMode::Attack);
  if (c.mode == GameMode::Campaign) {
    EXPECT_EQ(hub->battleTitleLabel->GetText(), "Stage 0");
  }
}

// Read by row: the campaign has neither clock nor preparation and uses counter B, the attack has
// both with counter A, and the lobby keeps the clock and adds its own element but shows no first
// loot frame.
INSTANTIATE_TEST_SUITE_P(Modes, HomeHubLayoutTest,
                         ::testing::Values(LayoutCase{GameMode::Campaign, false, false, true, false, true, false},
                                           LayoutCase{GameMode::Attack, true, false, true, true, false, false},
                                           LayoutCase{GameMode::Lobby, true, false, false, false, false, true}));

using HomeHubLevelTest = HomeHubCaseTest<int32_t>;

// An opponent of mark 1 in an attack: from main level 5 on the mark shows
// (its panel then follows the boost icons, none here); below, both stay
// hidden.
TEST_P(HomeHubLevelTest, BelowMainLevelFiveTheBoostPanelAndAttackMarkStayHidden) {
  const int32_t level = GetParam();
  SCOPED_TRACE(level);
  PlayerProfile::Instance().SetValue(1, level);
  flow().SetModeForTesting(GameMode::Attack);
  // The answer to a search is filled in by hand and given to the flow, so no request goes out.
  OpponentSearchRequest found(nullptr);
  found.found = true;
  found.opponentValue = 1;
  flow().OnOpponentFound(found);
  // Makes sure that the opponent's mark arrived; without it the mark would stay hidden at level 5
  // for another reason.
  ASSERT_EQ(flow().GetOpponentMarker(), 1);
  HomeHubWindow* hub = WindowManager::Instance().GetOrCreate<HomeHubWindow>();
  ASSERT_NE(hub, nullptr);
  // Both parts start in the opposite of the expected state, hidden at level 5 and shown at 4, so
  // Open has to change them to pass.
  hub->boostPanel->SetVisible(!(level >= 5));
  hub->attackMark->SetVisible(!(level >= 5));
  hub->Open();
  if (level < 5) {
    EXPECT_FALSE(hub->boostPanel->IsVisible());
  }
  EXPECT_EQ(hub->attackMark->IsVisible(), level >= 5);
}

// The two levels on either side of the boundary.
INSTANTIATE_TEST_SUITE_P(MainLevels, HomeHubLevelTest, ::testing::Values(4, 5));

TEST_F(HomeHubTest, AResourceBarShowsSomeFillForASmallStockAndNoneForAnEmptyLimit) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  struct Case {
    int32_t amount;
    int32_t capacity;
    bool fill;
    const char* text;
  };
  // Amount, limit, whether a fill is drawn, and the text. The text gives the stock even where the
  // bar stays empty, as for 30 with a limit of 0.
  const Case cases[] = {
      {0, 50, false, "0"},
      {1, 50, true, "1"},    // 0.02: rounded to no width, shown all the same
      {1, 200, false, "1"},  // 0.005: nothing
      {30, 0, false, "30"},  // no limit: an empty bar, never a NaN
      {1200, 2000, true, "1,200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " of " + std::to_string(c.capacity));
    PlayerData::SetCapacity3(c.capacity);
    SetWallet(0, 0, c.amount, 0);
    hub->RefreshResourceBars();
    // Dividing by a limit of 0 would give infinity or NaN, and a NaN would slip through
    // comparisons, so it is asked for by name.
    EXPECT_FALSE(std::isnan(hub->resource3Bar->GetValue()));
    EXPECT_EQ(Shown(hub->resource3Bar->fill), c.fill);
    EXPECT_EQ(hub->resource3AmountLabel->GetText(), c.text);
  }
}

struct PointsCase {
  GameMode mode;
  int32_t points;
  int32_t maximum;
  float value;
};
using HomeHubPointsTest = HomeHubCaseTest<PointsCase>;

// The row with the maximum is put in by hand after opening, so the bar is worked out from the
// case's numbers alone.
TEST_P(HomeHubPointsTest, ThePointsBarFollowsItsMaximumAndNeverTakesANaN) {
  const PointsCase& c = GetParam();
  SCOPED_TRACE(c.points);
  HomeHubWindow* hub = OpenIn(c.mode);
  ASSERT_NE(hub, nullptr);
  auto row = std::make_shared<MainBuildingLevelRow>();
  row->cappedPointsCap = c.maximum;
  hub->mainBuildingRow = row;
  PlayerData::SetCappedPoints(c.points);
  hub->RefreshResourceBars();
  EXPECT_FLOAT_EQ(hub->pointsBar->GetValue(), c.value);
  // Both end caps are expected even at value 0, so an empty bar still shows its ends.
  EXPECT_TRUE(Shown(hub->pointsBar->startCap));
  EXPECT_TRUE(Shown(hub->pointsBar->endCap));
  // Without a level row only the text is drawn.
  hub->mainBuildingRow.reset();
  // 0.5 is a marker that none of the cases produces: finding it unchanged shows that a refresh
  // without a level row left the bar alone.
  hub->pointsBar->SetValue(0.5f);
  PlayerData::SetCappedPoints(12);
  hub->RefreshResourceBars();
  EXPECT_EQ(hub->pointsAmountLabel->GetText(), "12");
  EXPECT_FLOAT_EQ(hub->pointsBar->GetValue(), 0.5f);
}

// 10 of 40 is 0.25, a maximum of 0 gives 0 instead of a division, and the negative stock of -3 is
// expected at the small value 0.01, not below zero.
INSTANTIATE_TEST_SUITE_P(Maximums, HomeHubPointsTest,
                         ::testing::Values(PointsCase{GameMode::Attack, 10, 40, 0.25f},
                                           PointsCase{GameMode::Attack, 10, 0, 0.0f},
                                           PointsCase{GameMode::Lobby, -3, 40, 0.01f}));

// The stock the search asks, less the shortfall the case gives.
using HomeHubSearchCostTest = HomeHubCaseTest<int32_t>;

TEST_P(HomeHubSearchCostTest, TheSearchCostGreysItsButtonOnlyWhenResource2IsShort) {
  // The cost grows with the player's level, so it is computed here and not written down as a
  // number.
  const int32_t cost = HomeHubWindow::kSearchCostPerLevel * MainSceneController::GetPlayerLevel();
  // The parameter is the shortfall: 1 leaves the stock one below the cost and the button disabled,
  // 0 makes both equal and the button enabled.
  const int32_t stock = cost - GetParam();
  SCOPED_TRACE(stock);
  // The wallet is filled before the hub opens, so that the opening already draws the button for
  // this stock.
  SetWallet(0, stock, 0, 0);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->nextOpponentCostLabel->GetText(), std::to_string(cost));
  EXPECT_EQ(hub->nextOpponentButton->IsEnabled(), stock >= cost);
}

INSTANTIATE_TEST_SUITE_P(Shortfalls, HomeHubSearchCostTest, ::testing::Values(1, 0));

TEST_F(HomeHubTest, TheClockHidesWithoutALimitAndWarnsOnceInTheLastTenSeconds) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  // A limit of 0 hides the clock, and the switch to the battle layout must not bring it back.
  hub->SetBattleTimeLimit(0);
  EXPECT_FALSE(hub->battleTimerLabel->IsVisible());
  hub->ShowBattlePhase(true);
  EXPECT_FALSE(hub->battleTimerLabel->IsVisible()) << "in both layouts";
  // A positive limit shows the clock and returns to the preparation layout, which is why the
  // button's phase reads 1 here and 0 after the next switch.
  hub->SetBattleTimeLimit(90);
  EXPECT_TRUE(hub->battleTimerLabel->IsVisible());
  EXPECT_EQ(hub->endBattleButton->GetData<int32_t>(HomeHubWindow::kEndButtonPhaseKey), 1);
  EXPECT_EQ(hub->endBattleButton->GetText(), "Prepare");
  hub->ShowBattlePhase(true);
  EXPECT_EQ(hub->endBattleButton->GetData<int32_t>(HomeHubWindow::kEndButtonPhaseKey), 0);
  EXPECT_EQ(hub->endBattleButton->GetText(), "End");

  auto* clip = hub->battleTimerLabel->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  ASSERT_NE(clip, nullptr);
  // 11 is the last second without a warning and 10 the first with one.
  hub->UpdateClock(11);
  EXPECT_FALSE(clip->IsPlaying());
  hub->UpdateClock(10);
  EXPECT_TRUE(clip->IsPlaying());
  // Stopped by hand, so that a clip found playing after the next update could only have been
  // started by that update.
  clip->Stop();
  hub->UpdateClock(9);
  EXPECT_FALSE(clip->IsPlaying()) << "once per time limit";
  // Clears the flag of the warning already played; without this call the next update at 10 would
  // stay silent.
  hub->SetBattleTimeLimit(60);
  hub->UpdateClock(10);
  EXPECT_TRUE(clip->IsPlaying()) << "a new limit arms it again";
}

using HomeHubLootTest = HomeHubCaseTest<GameMode>;

TEST_P(HomeHubLootTest, LootProgressTruncatesAndALobbyBattleShowsItsOwnText) {
  const GameMode mode = GetParam();
  SCOPED_TRACE(Code(mode));
  HomeHubWindow* hub = OpenIn(mode);
  ASSERT_NE(hub, nullptr);
  // 0.999 * 100 is 99.9: cutting gives 99 and rounding would give 100, so the value tells the two
  // apart. The lobby shows its fixed text and no bar for the same call.
  hub->SetLootProgress(0.999f);
  const bool lobby = mode == GameMode::Lobby;
  EXPECT_EQ(hub->lootPercentLabel->GetText(), lobby ? "Lobby loot" : "99%");
  EXPECT_EQ(hub->lootProgressBar->IsVisible(), !lobby);
}

INSTANTIATE_TEST_SUITE_P(Modes, HomeHubLootTest, ::testing::Values(GameMode::Attack, GameMode::Lobby));

// A challenge's battle as the flow prepares the hub: the resource-3 panel
// hidden and its label left as it is, the limits and the loot shown; with
// nothing to loot the start shows the loot star.
TEST_F(HomeHubTest, AChallengeHudHidesResource3AndCountsFullPoints) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  flow().OpponentForTesting().isChallenge = true;
  // Given to the flow and not to the hub, so that the checks below show PrepareBattleHud carrying
  // the 12 to the slot limit and the 180 to the battle's duration.
  flow().DeployBookkeepingForTesting().deployCapacity = 12;
  flow().TimersForTesting().battleTimeLimit = 180;
  flow().SetLootAvailable(2, 50);
  flow().PrepareBattleHud();
  EXPECT_FALSE(hub->loot3Panel->IsVisible());
  EXPECT_EQ(hub->loot3Label->GetText(), "") << "the challenge layout keeps its resource-3 panel as it is";
  EXPECT_EQ(DeployBarModel::Instance().commanderSlotLimit, 12);
  EXPECT_EQ(hub->battleDurationSeconds, 180);
  // Nothing has been taken yet, so the share of the loot left is the whole, 1.
  EXPECT_FLOAT_EQ(hub->lootProgressBar->GetValue(), 1.0f);
  EXPECT_FALSE(hub->starPopupsSuppressed);

  // With a loot amount of 0 the battle starts with one star already shown, the first and not the
  // second.
  flow().SetLootAvailable(2, 0);
  flow().ShowBattleStart();
  EXPECT_EQ(hub->endBattleButton->GetData<int32_t>(HomeHubWindow::kEndButtonPhaseKey), 0);
  EXPECT_TRUE(hub->starIcons[0]->IsVisible());
  EXPECT_FALSE(hub->starIcons[1]->IsVisible());
  // The flow outlives this case, so the challenge is taken back by hand.
  flow().OpponentForTesting().isChallenge = false;
}

// What the battle's score has the open hub show, through the flow's own
// door: the destruction percent on the active counter, the stars reached,
// the loot left of each resource and the share of the offer left.
TEST_F(HomeHubTest, TheFlowsPercentStarsAndLootShowOnTheHub) {
  HomeHubWindow* hub = OpenIn(GameMode::Campaign);
  ASSERT_NE(hub, nullptr);
  // With the popups suppressed, ReachStars would record the star and return before it shows a
  // mark.
  hub->SetStarPopupsSuppressed(false);
  hub->ShowStars(0);
  using Call = FlowScreens::HubCall;
  for (const int32_t percent : {15, 77, 100}) {
    ASSERT_TRUE(FlowScreens::Hub({{Call::ShowPercent, percent}}));
    EXPECT_EQ(hub->activeCounterLabel->GetText(), std::to_string(percent) + HomeHubWindow::kPercentSuffix);
  }
  // A single call for star 3 is enough to show all three marks, because ShowStars shows each mark
  // up to its number.
  ASSERT_TRUE(FlowScreens::Hub({{Call::ReachStars, 3}}));
  for (const auto& star : hub->starIcons) EXPECT_TRUE(star->IsVisible());

  flow().SetModeForTesting(GameMode::Attack);
  // The amounts go in the first number of a call, but the share is a float in a later field, so
  // three zeros stand before it.
  ASSERT_TRUE(FlowScreens::Hub({{Call::SetLoot1, 250}, {Call::SetLoot2, 50}, {Call::SetLootProgress, 0, 0, 0, 0.25f}}));
  EXPECT_EQ(hub->loot1Label->GetText(), "250");
  EXPECT_EQ(hub->loot2Label->GetText(), "50");
  EXPECT_FLOAT_EQ(hub->lootProgressBar->GetValue(), 0.25f);
}

TEST_F(HomeHubTest, EachStarIsReachedOnceWithOneNotice) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  auto row = std::make_shared<MainBuildingLevelRow>();
  // A different value for each star, so the notice tells which entry was read: star 2 takes entry
  // 1, which is 20.
  row->values16to18 = {10, 20, 30};
  hub->currentBaseLevelRow = row;
  hub->ShowStars(0);
  // Star 2 comes before star 1 on purpose: each star has its own flag, so reaching the second does
  // not use up the first.
  hub->ReachStars(2);
  EXPECT_EQ(TakeNotice(), "Star 20");
  hub->ReachStars(2);
  EXPECT_EQ(TakeNotice(), "") << "star 2 only once";
  EXPECT_TRUE(hub->starIcons[0]->IsVisible());
  EXPECT_TRUE(hub->starIcons[1]->IsVisible());
  EXPECT_FALSE(hub->starIcons[2]->IsVisible());
  hub->ReachStars(1);
  EXPECT_EQ(TakeNotice(), "Star 10");
  // ReachStars(1) draws the state for exactly one star, so the second mark, shown a moment ago, is
  // hidden again.
  EXPECT_FALSE(hub->starIcons[1]->IsVisible()) << "star 1 shows one mark";
  hub->ReachStars(4);
  EXPECT_EQ(TakeNotice(), "") << "there are three stars";

  // Against a given opponent no notice shows.
  flow().OpponentForTesting().isChallenge = true;
  // The given opponent silences the notice and nothing more: the star still counts and its mark
  // shows.
  hub->ReachStars(3);
  EXPECT_EQ(TakeNotice(), "");
  EXPECT_TRUE(hub->starIcons[2]->IsVisible());
}

TEST_F(HomeHubTest, OptionalButtonsFollowTheirOffersFromTutorialStepEleven) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  // 10 is the last step that hides the offers and 11 the first that follows them.
  for (int32_t step : {10, 11}) {
    SCOPED_TRACE(step);
    TutorialManager::Instance().SetStep(step);
    // The frame starts hidden because SetOptionalButtons can show it but does not hide it. Button
    // D starts shown, since a call without force has to hide it.
    hub->optionalButtonsFrame->SetVisible(false);
    hub->optionalButtonD->SetVisible(true);
    hub->SetOptionalButtons(true, false, false, false);
    EXPECT_EQ(hub->optionalButtonsFrame->IsVisible(), step == 11);
    EXPECT_EQ(hub->optionalButtonA->IsVisible(), step == 11);
    EXPECT_FALSE(hub->optionalButtonB->IsVisible());
    EXPECT_FALSE(hub->optionalButtonD->IsVisible());
  }
}

// The parts of other layouts and the optional buttons have no picture or
// action in the demo: shown, they draw nothing over the field; the
// deployment tabs and the commander buttons show a mark and the lobby's
// way out its caption.
TEST_F(HomeHubTest, PartsWithNothingToShowDrawNothingAndTheSmallButtonsShowWhatTheyDo) {
  HomeHubWindow* hub = OpenIn(GameMode::Campaign);
  ASSERT_NE(hub, nullptr);
  const std::vector<Element2D*> blank = {
      hub->standardElement1.Get(), hub->standardElement2.Get(), hub->standardElement3.Get(),
      hub->standardElement4.Get(), hub->boardPartA.Get(),       hub->boardPartC.Get(),
      hub->boardPartD.Get(),       hub->optionalButtonsFrame.Get(), hub->optionalButtonA.Get(),
      hub->optionalButtonB.Get(),  hub->optionalButtonC.Get(),  hub->optionalButtonD.Get(),
      hub->preparationExtraA.Get(), hub->preparationExtraB.Get(), hub->lobbyOnlyElement.Get(),
      hub->commanderHintPanel.Get()};
  for (Element2D* element : blank) {
    ASSERT_NE(element, nullptr);
    // Every parent up to the hub is switched on as well. Under an inactive parent the element
    // would draw nothing in any case, and the check would pass without proving anything.
    for (engine::Transform* t = element->transform(); t != hub->transform(); t = t->parent()) {
      t->gameObject()->SetActive(true);
    }
    element->SetVisible(true);
  }
  engine::SoftwareRaster::DrawScreen();
  for (Element2D* element : blank) {
    // Looks through what the rasterizer really drew, and counts a renderer when it left pixels and
    // hangs directly under the element.
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::MeshRenderer* r = d.renderer.Get();
      // Their own drawing: what stands in them (the optional buttons in their frame) is judged apart.
      if (r == nullptr || d.pixels == 0 || r->transform()->parent() != element->transform()) continue;
      // Adds a failure without stopping, so one run names every part that draws something.
      ADD_FAILURE() << element->gameObject()->name() << " draws " << r->gameObject()->name();
    }
  }
  for (Element2D* button :
       {static_cast<Element2D*>(hub->commanderButton.Get()), hub->commanderListButton.Get(),
        static_cast<Element2D*>(hub->unitsTabButton.Get()), static_cast<Element2D*>(hub->commandersTabButton.Get()),
        static_cast<Element2D*>(hub->squadTabButton.Get())}) {
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetChildComponent<Label2D>("Icon"), nullptr) << button->gameObject()->name();
  }
  ASSERT_NE(hub->auxButton, nullptr);
  EXPECT_EQ(hub->auxButton->GetText(), "Leave");
  // The commander hint, when it shows, stands clear of the commander slots.
  const Element2D* hint = hub->commanderHintPanel.Get();
  const Element2D* slots = hub->commanderSlotsPanel.Get();
  ASSERT_NE(slots, nullptr);
  // Local positions can be compared only under a common parent.
  ASSERT_EQ(hint->transform()->parent(), slots->transform()->parent());
  const engine::Vector3 a = hint->transform()->localPosition(), b = slots->transform()->localPosition();
  // Two boxes measured from their centres are apart when twice the distance reaches the sum of
  // their sizes on one axis: widths of 100 and 60 need 80 between the centres, as 80 * 2 = 160.
  // Boxes that just touch count as apart.
  const bool apart = std::abs(a.x - b.x) * 2.0f >= hint->size.x + slots->size.x ||
                     std::abs(a.y - b.y) * 2.0f >= hint->size.y + slots->size.y;
  EXPECT_TRUE(apart) << "hint at " << a.x << "," << a.y << ", slots at " << b.x << "," << b.y;
}

// A lobby battle is titled by the name of its selected stage's battle row.
TEST_F(HomeHubTest, ALobbyBattleIsTitledByItsStagesBattleRow) {
  // The table is written to the place where the built-in bundle is looked up, so the title goes
  // through the real loading and not through a row set by hand.
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(
      path, TablePacker::BuildDataBundle({TablePacker::Pack(std::string(ResourceNames::kLobbyBattleTable),
                                                            {{"8", "lobby_forest", "", "", "0", "2", "", "0"}})},
                                         1)));
  // The second list holds the text keys, in the same order as the texts: the row's name
  // lobby_forest is found at place 1 and gives Forest run.
  ASSERT_TRUE(testing::LoadTextsForTesting({"", "Forest run"}, {"", "lobby_forest"}));
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  LobbyStageEntry first;
  first.value2 = 3;
  LobbyStageEntry second;
  second.value2 = 8;
  lobby.stageList = {first, second};
  // Stages count from 1: stage 2 is the second entry, whose value 8 is the id of the packed row.
  // The first entry points to 3, which has no row, so a wrong choice would not find the title.
  lobby.SelectedStage = 2;
  HomeHubWindow* hub = OpenIn(GameMode::Lobby);
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->battleTitleLabel->IsVisible());
  EXPECT_EQ(hub->battleTitleLabel->GetText(), "Forest run");
  // The lobby model is shared, so its stages are cleared for whatever runs next.
  lobby.Reset();
}

TEST_F(HomeHubTest, TheArmySizeShowsTheDeployedSpaceAgainstTheCapacity) {
  HomeHubWindow* hub = OpenIn(GameMode::Lobby);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(flow().GetLobbyBoard().lobbySpaceInUse, 0) << "shown with none deployed";
  flow().LobbyBoardForTesting().lobbySpaceCapacity = 40;
  // Takes 12 of the 40 places through the flow's own call, and the label then has to read the
  // space in use first and the capacity second.
  flow().TakeLobbySpace(12);
  hub->RefreshArmySize();
  EXPECT_EQ(hub->armySizeLabel->GetText(), std::string("12") + HomeHubWindow::kArmySeparator + "40");
}

// One icon per listed inventory item, as far as the icons go; the row's
// panel shows in attacks and clan wars only, and never without items.
TEST_F(HomeHubTest, TheBoostRowShowsAnIconPerListedItemInAttacksAndWarsOnly) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(hub->boostIcons.size(), 3u);
  struct Case {
    GameMode mode;
    size_t items;
    bool panel;
  };
  // Four items against three icons shows that the extra one is passed over; one item leaves the
  // second and third icon hidden. The last two cases hide the panel for two different reasons, the
  // mode and the empty list.
  for (const Case c : {Case{GameMode::Attack, 4, true}, Case{GameMode::Attack, 1, true},
                       Case{GameMode::ClanWar, 2, true}, Case{GameMode::Campaign, 2, false},
                       Case{GameMode::Attack, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << Code(c.mode) << " with " << c.items);
    flow().SetModeForTesting(c.mode);
    BonusSourceRecord record;
    // The list is optional and has to be created before entries go in. With 0 items it therefore
    // exists and is empty, which is not the same as absent.
    record.lists[1].emplace();
    for (size_t i = 0; i < c.items; ++i) {
      BonusSourceEntry entry;
      entry.entryId = static_cast<int32_t>(100 + i);
      record.lists[1]->push_back(entry);
    }
    InventoryCounts::Instance().ApplyOpponent(record);
    // Starts opposite to the expected state, so the refresh has to act in every case.
    hub->boostPanel->SetVisible(!c.panel);
    hub->RefreshBoostIcons();
    EXPECT_EQ(hub->boostPanel->IsVisible(), c.panel);
    // Without items the panel is hidden as a whole, and the icons inside it are not judged.
    if (c.items == 0) continue;
    for (size_t i = 0; i < hub->boostIcons.size(); ++i) EXPECT_EQ(hub->boostIcons[i]->IsVisible(), i < c.items) << i;
  }
  InventoryCounts::Instance().ClearOtherPlayer();
}

TEST_F(HomeHubTest, TabsOfferedAndChosenByTouch) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  hub->SetTabsOffered(false, false, false);
  EXPECT_FALSE(hub->deployPanel->IsVisible());
  EXPECT_FALSE(hub->unitsTabButton->IsVisible());
  EXPECT_FALSE(hub->commandersTabButton->IsVisible());
  EXPECT_FALSE(hub->squadTabButton->IsVisible());

  // Units and commanders are offered but not the squad. The units tab becomes the current one
  // without a touch.
  hub->SetTabsOffered(true, true, false);
  EXPECT_TRUE(hub->deployPanel->IsVisible());
  EXPECT_TRUE(hub->unitsTabCurrent) << "the units tab at once";
  EXPECT_FALSE(hub->commandersTabCurrent) << "offering the commanders does not choose them";
  // The deploy panel's open clip from the opening runs out first.
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  // One touch has to change four things together: the current tab, the armed kind of deployment,
  // the visible panel and the tab number in the flow, which is 1 for commanders and 0 for units.
  Touch(*hub->commandersTabButton);
  EXPECT_TRUE(hub->commandersTabCurrent);
  EXPECT_TRUE(DeployBarModel::Instance().commanderDeployArmed);
  EXPECT_TRUE(hub->commandersTabPanel->IsVisible());
  EXPECT_FALSE(hub->unitsTabPanel->IsVisible());
  EXPECT_EQ(flow().GetDeployTab(), 1);
  Touch(*hub->unitsTabButton);
  EXPECT_TRUE(hub->unitsTabCurrent);
  EXPECT_TRUE(DeployBarModel::Instance().unitDeployArmed);
  EXPECT_EQ(flow().GetDeployTab(), 0);
}

TEST_F(HomeHubTest, TheBoardEntryValueAndHours) {
  // The factors multiply to 1.5 * 2 * 1 * 1.1, a little over 3.3, and the fraction is cut. The
  // negative line keeps its sign, and 5400 seconds are one and a half hours.
  EXPECT_EQ(HomeHubWindow::BoardEntryValue(1.5f, 2.0f, 1.0f, 1.1f), 3) << "3.3000002 cut toward zero";
  EXPECT_EQ(HomeHubWindow::BoardEntryValue(-1.5f, 2.0f, 1.0f, 1.0f), -3);
  EXPECT_FLOAT_EQ(HomeHubWindow::BoardEntryHours(5400), 1.5f);
}

struct BoardPanelCase {
  bool active;
  BoardState state;
  bool button;
  bool deployBar;
};
using HomeHubBoardPanelTest = HomeHubCaseTest<BoardPanelCase>;

TEST_P(HomeHubBoardPanelTest, TheBoardPanelsShowTheirButtonAndSurviveABadText) {
  // A text whose placeholder has no argument is drawn, never thrown on.
  std::vector<std::string> texts(HomeHubWindow::kBoardHoursText + 1);
  // The first text asks for an argument that is not given, and the second has a placeholder that
  // is not closed. Both labels must still end up with some text.
  texts[HomeHubWindow::kBoardValueText] = "{0} of {1}";
  texts[HomeHubWindow::kBoardHoursText] = "{0:";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  const BoardPanelCase& c = GetParam();
  SCOPED_TRACE(std::to_string(c.active) + " " + std::to_string(Code(c.state)));
  // The state is set before the hub opens, because the opening decides which of the button and the
  // deploy bar shows.
  PlayerStateModel::Instance().battleActive = c.active;
  PlayerStateModel::Instance().state = c.state;
  HomeHubWindow* hub = OpenIn(GameMode::Board);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->boardButton->IsVisible(), c.button);
  EXPECT_EQ(hub->deployPanel->IsVisible(), c.deployBar);
  EXPECT_TRUE(hub->boardPartE->IsVisible());
  EXPECT_FALSE(hub->boardPartD->IsVisible());
  EXPECT_FALSE(hub->loot1Panel->IsVisible());
  EXPECT_FALSE(hub->boardValueLabel->GetText().empty());
  EXPECT_FALSE(hub->boardHoursLabel->GetText().empty());
  EXPECT_EQ(hub->activeCounterLabel.Get(), hub->counterLabelA.Get());
}

// The button needs both the battle state and no battle running; once a battle is active, the
// deploy bar takes its place.
INSTANTIATE_TEST_SUITE_P(States, HomeHubBoardPanelTest,
                         ::testing::Values(BoardPanelCase{false, BoardState::Battle, true, false},
                                           BoardPanelCase{false, BoardState::Sides, false, false},
                                           BoardPanelCase{true, BoardState::Battle, false, true}));

}  // namespace
}  // namespace game

namespace game {
namespace {

// Carries a parameter for the squad cases, which share this fixture. The plain cases do not read
// it, since there GetParam would have no value.
class HomeHubListTest : public HomeHubTest, public ::testing::WithParamInterface<size_t> {
 protected:
  // Finds a part of a row by its place in the row's list of parts. The result is null for a row
  // that is not a ListItem2D or a part without that component, while a place outside the list
  // throws.
  template <class T>
  static T* PartOf(ListView2D& list, int32_t row, size_t part) {
    auto* cell = dynamic_cast<ListItem2D*>(list.GetItem(row));
    return cell != nullptr ? cell->parts.at(part)->GetComponent<T>() : nullptr;
  }
};

TEST_F(HomeHubListTest, TheUnitListHoldsOwnedTypesOneToNineteenInOrder) {
  UnitStatsModel& units = UnitStatsModel::Instance();
  // Type 12 is added before type 2, so the expected order can come only from sorting by type and
  // not from the order of adding.
  units.AddUnits(TroopType{12}, 3);
  units.AddUnits(TroopType{2}, 5);
  units.AddUnits(TroopType{20}, 4);  // never listed
  units.AddUnits(TroopType{7}, 1);
  // One added and one taken leaves type 7 known with a count of 0, which must not give a row. With
  // type 20 left out too, types 2 and 12 remain.
  units.AddCount(TroopType{7}, -1);  // owned, none left
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  ListView2D& list = *hub->unitList;
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(PartOf<Label2D>(list, 0, 1)->GetText(), "5");
  EXPECT_EQ(PartOf<Label2D>(list, 1, 1)->GetText(), "3");
  EXPECT_EQ(PartOf<Button2D>(list, 1, 2)->GetData<int32_t>(battle_screen::kIdKey), 12);
  EXPECT_FALSE(PartOf<Label2D>(list, 0, 3)->IsVisible()) << "no level outside lobby battles";
  ASSERT_EQ(hub->unitButtonsByType.size(), 2u);
  EXPECT_NE(hub->unitButtonsByType.find(2), nullptr);
  EXPECT_EQ(hub->unitButtonsByType.find(7), nullptr);
  EXPECT_EQ(hub->selectedUnitType, 2) << "the filled list arms its first row";
  EXPECT_EQ(DeployBarModel::Instance().armedUnitType, 2);
  {
    // The count is drawn over the card's face, which is the raised button.
    engine::SoftwareRaster::DrawScreen();
    const std::vector<engine::RasterDrawn>& drawn = engine::SoftwareRaster::LastDrawList();
    // Gives the place in the drawing order of the last visible renderer below a part, or -1 when
    // it drew nothing. What is drawn later lies in front.
    const auto last = [&](const engine::Transform* under) {
      int at = -1;
      for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].renderer && drawn[i].pixels > 0 && drawn[i].renderer->transform()->IsChildOf(under)) at = static_cast<int>(i);
      }
      return at;
    };
    const int count = last(PartOf<Label2D>(list, 0, 1)->transform());
    const int face = last(PartOf<Button2D>(list, 0, 2)->transform());
    // Without these two checks a count of -1 against a face of -1 would say nothing about which
    // part lies in front.
    ASSERT_GE(count, 0);
    ASSERT_GE(face, 0);
    EXPECT_GT(count, face) << "the count stands in front of the card's button";
  }

  // A refresh replaces the rows and the buttons they hold, and arms the new first row.
  units.AddCount(TroopType{2}, -5);
  hub->FillUnitList();
  EXPECT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(hub->unitButtonsByType.find(2), nullptr);
  EXPECT_EQ(DeployBarModel::Instance().armedUnitType, 12);

  // An empty list arms nothing new.
  hub->SelectUnitType(-1);
  units.AddCount(TroopType{12}, -3);
  hub->FillUnitList();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(hub->selectedUnitType, -1);
}

struct SquadListCase {
  int32_t busyCommanders;
  int32_t rows;
};
// Two unit entries are always there. One busy commander adds a row and a second one adds none, so
// the list holds 2, 3 and 3 rows.
const SquadListCase kSquadListCases[] = {{0, 2}, {1, 3}, {2, 3}};
using HomeHubSquadListTest = HomeHubListTest;

TEST_P(HomeHubSquadListTest, TheSquadListHasOneRowPerEntryItShows) {
  const SquadListCase& c = kSquadListCases[GetParam()];
  SCOPED_TRACE(c.busyCommanders);
  Squad& squad = SquadSet::Instance().ownSquad;
  for (int32_t type : {4, 9}) {
    SquadUnitEntry entry;
    // The count is twice the type, 8 for type 4 and 18 for type 9, so a label shows which entry
    // its row was filled from.
    entry.InitWithoutKey(TroopTypeOf(type), "", type * 2, 1);
    squad.units.push_back(entry);
  }
  for (int32_t i = 0; i < c.busyCommanders; ++i) {
    // The commanders get the ids 31 and 32, so with two of them the id checked below tells that
    // the first one was taken.
    SquadCommander commander(31 + i);
    commander.SetState(2);
    squad.commanders.push_back(commander);
  }
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  ListView2D& list = *hub->squadList;
  ASSERT_EQ(list.GetItemCount(), c.rows);
  // The commander's row stands first and moves the units down by one.
  const int32_t firstUnitRow = c.busyCommanders > 0 ? 1 : 0;
  EXPECT_EQ(PartOf<Label2D>(list, firstUnitRow, 0)->GetText(), "8");
  EXPECT_EQ(PartOf<Label2D>(list, c.rows - 1, 0)->GetText(), "18") << "the last row is the last unit entry";
  if (c.busyCommanders > 0) {
    EXPECT_EQ(SquadSet::Instance().squadCommanderId, 31);
    EXPECT_TRUE(PartOf<Label2D>(list, 0, 3)->IsVisible());
    EXPECT_FALSE(PartOf<Label2D>(list, 1, 3)->IsVisible());
  }
}

// The parameter is the index into the case table, so a case added there is run without a change
// here.
INSTANTIATE_TEST_SUITE_P(BusyCommanders, HomeHubSquadListTest, ::testing::Range(size_t{0}, std::size(kSquadListCases)));


TEST_F(HomeHubListTest, TheCommanderListShowsTheAvailableCommandersReadyWithAFullBar) {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  struct Case {
    int32_t id;
    int32_t state;
  };
  // Added as 4, 2 and 6: the ascending result shows the sorting, and the locked 6 shows the
  // filter.
  for (const Case& c : {Case{4, ProgressRecord::kStateAvailable}, Case{2, ProgressRecord::kStateAvailable},
                        Case{6, ProgressRecord::kStateLocked}}) {
    auto record = std::make_shared<ProgressRecord>(c.id);
    record->SetState(c.state);
    record->ready = true;
    // The level equals the id, so that the records differ in more than their key.
    record->level = c.id;
    roster.records.insert_or_assign(c.id, record);
  }
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->commanderIds, (std::vector<int32_t>{2, 4})) << "available ones, ascending";
  ListView2D& list = *hub->commanderList;
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_TRUE(PartOf<Label2D>(list, 0, 6)->IsVisible()) << "ready";
  EXPECT_FLOAT_EQ(PartOf<ProgressBar2D>(list, 1, 3)->GetValue(), 1.0f);
  EXPECT_FALSE(PartOf<Label2D>(list, 1, 4)->IsVisible()) << "no time left";
  EXPECT_FALSE(PartOf<Button2D>(list, 1, 5)->IsVisible());

  // While commanders are armed every frame past the idle ones hides the
  // skip cost of an available row; a lobby battle never redraws the rows.
  for (GameMode mode : {GameMode::Attack, GameMode::Lobby}) {
    SCOPED_TRACE(Code(mode));
    flow().SetModeForTesting(mode);
    DeployBarModel::Instance().commanderDeployArmed = true;
    // Shown again before each round, so what the frames do to it is visible: the attack's redraw
    // hides it, while the lobby leaves it alone.
    PartOf<Label2D>(list, 0, 8)->SetVisible(true);
    // The <= gives one frame more than the idle span, and that is the first one that may redraw
    // the rows.
    for (int i = 0; i <= HomeHubWindow::kIdleFrames; ++i) Frame(0.25f);
    EXPECT_EQ(PartOf<Label2D>(list, 0, 8)->IsVisible(), mode == GameMode::Lobby);
  }
  // The roster is shared and would otherwise pass these commanders on to the next case.
  roster.records.clear();
}

TEST_F(HomeHubListTest, NoDeployableCommanderHidesTheCommanderListButton) {
  ProgressRecordManager::Instance().records.clear();
  flow().SetModeForTesting(GameMode::Attack);
  HomeHubWindow* hub = WindowManager::Instance().GetOrCreate<HomeHubWindow>();
  ASSERT_NE(hub, nullptr);
  // Shown beforehand, so that the opening itself has to hide it when the list stays empty.
  hub->commanderListButton->SetVisible(true);
  hub->Open();
  EXPECT_EQ(hub->commanderList->GetItemCount(), 0);
  EXPECT_FALSE(hub->commanderListButton->IsVisible());
}


TEST_F(HomeHubListTest, ALobbyBattleListsItsTroopsAndClearsTheirUsageCounts) {
  std::vector<LobbyTroopEntry>& troops = FeatureLobbyModel::Instance().troopList;
  // The usage counts start above 0, so the zeros checked at the end can come only from the
  // opening.
  troops = {{.troopTypeId = TroopType{3}, .level = 4, .count = 6, .unitKey = 301, .deployedCount = 2, .lostCount = 1},
            {.troopTypeId = TroopType{8}, .level = 2, .count = 1, .unitKey = 802, .deployedCount = 1}};
  // The level prefix has the id 1302, so the table needs 1303 entries to reach it.
  std::vector<std::string> texts(1303);
  texts[1302] = "Lv";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  HomeHubWindow* hub = OpenIn(GameMode::Lobby);
  ASSERT_NE(hub, nullptr);
  ListView2D& list = *hub->unitList;
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(PartOf<Label2D>(list, 0, 1)->GetText(), "6");
  EXPECT_EQ(PartOf<Label2D>(list, 0, 3)->GetText(), "Lv4");
  // In a lobby battle the button carries the entry's key, 802, and not the troop type 8. The
  // button table and the armed unit go by the same key.
  EXPECT_EQ(PartOf<Button2D>(list, 1, 2)->GetData<int32_t>(battle_screen::kIdKey), 802);
  EXPECT_NE(hub->unitButtonsByType.find(301), nullptr) << "by entry id";
  EXPECT_EQ(hub->selectedUnitType, 301) << "the first entry is armed";
  for (const LobbyTroopEntry& troop : troops) {
    EXPECT_EQ(troop.deployedCount, 0);
    EXPECT_EQ(troop.lostCount, 0);
  }
  troops.clear();
}

}  // namespace
}  // namespace game
