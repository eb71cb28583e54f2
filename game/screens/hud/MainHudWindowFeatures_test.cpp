// The frame step's feature updaters, through the frame loop: the gates of
// the visitor, mode-slot and exchange buttons, the exchange's ready badge,
// the offer of a newly unlocked commander once the HUD is on top, and the
// level-up reveal.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "game/base/PlayerProfile.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/ResourceCache.h"
#include "game/models/BattleState.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BuffModel.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/ExchangeModel.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/base/Building.h"

namespace game {
namespace {

class MainHudFeaturesTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetModels();
    std::vector<std::string> commander(44, "0");
    commander[0] = "2";
    // Buff types 21 (level 2, kind 2) and 3 (level 1, kind 1), for the
    // level badge and the timer's caption.
    WriteDataTables({TablePacker::Pack("commanders", {commander}),
                     TablePacker::Pack("buff_types", {{"21", "b21", "i21", "b21_info", "2", "2"},
                                                      {"3", "b3", "i3", "b3_info", "1", "1"}})});
    TutorialManager::Instance().SetDone(true);
    // The second track is behind the player: a main building of level 4
    // does not start it.
    TutorialManager::Instance().SetConfirmedStep(TutorialManager::kSecondTrackStep);
    MainHudWindow::RegisterWindow();
    CommanderPortraitWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    net().Clear();
  }
  void TearDown() override {
    ResetModels();
    MainSceneController::visitView = false;
    MainHudWindow::hudInputReady = true;
    ApiTest::TearDown();
  }
  static void ResetModels() {
    ProgressRecordManager::Instance().Reset();
    PlayerProfile::Instance().Reset();
  }
  // The statistics as loaded, holding only the battle count: each case's
  // count replaces the one before.
  static void SetBattles(int battles) {
    BattleStatsModel::Instance().MergeLoaded({{std::string(BattleStatsModel::kBattlesKey), std::to_string(battles)}});
  }
  // A 90 s timed bonus just received, with the buff group shown (a main
  // building of level 4 after a battle).
  static BuffModel& StartTimedBonus() {
    PlayerProfile::Instance().SetValue(1, 4);
    SetBattles(1);
    BuffModel& buff = BuffModel::Instance();
    buff.timedBonusActive = 1;
    buff.timedBonusSeconds = 90;
    buff.timedBonusStamp = engine::Time::realtimeSinceStartup();
    return buff;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(0.25f);
  }
  // The next frame runs the slow step (its counter's old value is above 20).
  void SlowStep() {
    hud_->slowTickCounter = MainHudWindow::kSlowTickPeriod + 1;
    Frame(0.25f);
  }
  static CommanderPortraitWindow* Offer() { return WindowManager::Instance().Get<CommanderPortraitWindow>(); }
  static void CloseOffer() {
    if (CommanderPortraitWindow* offer = Offer()) offer->Close();
  }
  MainHudWindow* hud_ = nullptr;
};

// With the buff group shown, the frame step shows the active-buff mark's
// holder: a hidden element of the HUD stays out of the way of the finger.
// Before, the mark's holder was the HUD itself, whose showing woke every
// hidden element each frame: the production offer's two buttons both took
// touches on their one spot, and the hidden debug field took taps meant for
// the map.
TEST_F(MainHudFeaturesTest, WithTheBuffGroupShownHiddenElementsTakeNoTouch) {
  Building* producer = AddBuilding(12, 2, 1);
  producer->record()->kind = BuildingKind::Production;
  StartTimedBonus();
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "production running" : "nothing in production");
    hud_->ShowProductionTimer();
    if (!running) hud_->RefreshProductionButtons();
    Frames(3);
    const bool idle = hud_->productionIdleButton->IsVisible();
    const bool timer = hud_->productionTimerButton->IsVisible();
    EXPECT_EQ(hud_->productionIdleButton->gameObject()->activeSelf(), idle);
    EXPECT_EQ(hud_->productionTimerButton->gameObject()->activeSelf(), timer);
    EXPECT_FALSE(hud_->productionIdleButton->gameObject()->activeSelf() &&
                 hud_->productionTimerButton->gameObject()->activeSelf())
        << "one of the two at a time";
  }
  ASSERT_TRUE(hud_->buffActiveMark->IsVisible());
  for (Element2D* hidden : {static_cast<Element2D*>(hud_->debugField.Get()), static_cast<Element2D*>(hud_->debugFieldAButton.Get()),
                            static_cast<Element2D*>(hud_->debugFieldBButton.Get())}) {
    SCOPED_TRACE(hidden->name());
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_FALSE(hidden->gameObject()->activeInHierarchy());
  }
  BuffModel::Instance().timedBonusActive = 0;
  Frames(2);
  EXPECT_FALSE(hud_->buffActiveMark->gameObject()->activeInHierarchy()) << "no active buff, no mark";
}

TEST_F(MainHudFeaturesTest, TheVisitorModeSlotAndExchangeButtonsFollowTheirGates) {
  Building* visitor = AddBuilding(31, 78, 1);  // no row: the record's kind stays
  visitor->record()->kind = BuildingKind::Visitor;
  struct Case {
    const char* name;
    bool done;
    int32_t mainLevel;
    int battles;
    bool visiting;
    bool clanSwitch;
    bool visitorShown, modeSlotShown, exchangeShown;
  } cases[] = {
      {"level 3", true, 3, 1, false, false, true, false, false},
      {"level 4 before a battle", true, 4, 0, false, false, true, false, false},
      {"level 4 after a battle", true, 4, 1, false, false, true, true, false},
      {"level 5", true, 5, 1, false, false, true, true, true},
      {"visiting: only the mode slot", true, 5, 1, true, false, false, true, false},
      {"the clan switch hides the mode slot", true, 5, 1, false, true, true, false, true},
      {"level 2", true, 2, 1, false, false, false, false, false},
      {"tutorial running", false, 5, 1, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialManager::Instance().SetDone(c.done);
    TutorialManager::Instance().SetConfirmedStep(TutorialManager::kSecondTrackStep);
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    SetBattles(c.battles);
    MainSceneController::visitView = c.visiting;
    ModeSlotModel::Instance().clanSwitch = c.clanSwitch;
    hud_->kind13Button->SetVisible(false);
    hud_->modeSlotButton->SetVisible(!c.modeSlotShown);
    hud_->exchangeButton->SetVisible(!c.exchangeShown);
    Frame(0.25f);
    EXPECT_EQ(hud_->kind13Button->IsVisible(), c.visitorShown);
    EXPECT_EQ(hud_->modeSlotButton->IsVisible(), c.modeSlotShown);
    EXPECT_EQ(hud_->exchangeButton->IsVisible(), c.exchangeShown);
  }
  // Once shown the visitor's button stays, whatever the gate says.
  PlayerProfile::Instance().SetValue(1, 1);
  hud_->kind13Button->SetVisible(true);
  Frame(0.25f);
  EXPECT_TRUE(hud_->kind13Button->IsVisible());
}

TEST_F(MainHudFeaturesTest, TheExchangeBadgeShowsAFinishedJobOrANoticeAndNotARunningWait) {
  PlayerProfile::Instance().SetValue(1, 5);
  ExchangeModel& exchange = ExchangeModel::Instance();
  struct Case {
    const char* name;
    bool notice, finished;
    int32_t seconds;
    bool shown;
  } cases[] = {
      {"a running job", false, false, 3600, false},
      {"a finished job", false, true, 3600, true},
      {"a notice", true, false, 3600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exchange.NoticeFlag = c.notice;
    exchange.JobFinished = c.finished;
    exchange.JobSeconds = c.seconds;
    exchange.JobStartTime = engine::Time::realtimeSinceStartup();
    exchange.JobValue = 1;
    Frame(0.25f);
    EXPECT_EQ(hud_->exchangeReadyBadge->IsVisible(), c.shown);
  }
}

TEST_F(MainHudFeaturesTest, TheBuffGroupShowsAfterTheFirstBattleWithTheBonusMarkAndTheSwitchNotice) {
  PlayerProfile::Instance().SetValue(1, 4);
  struct Case {
    const char* name;
    int battles;
    int32_t bonusActive;
    bool switchOn;
    bool panel, mark, notice;
  } cases[] = {
      {"before the first battle", 0, 1, true, false, false, false},
      {"a running bonus", 1, 1, false, true, true, false},
      {"no bonus, a feature switch on", 1, 0, true, true, false, true},
  };
  ASSERT_TRUE(hud_->buffPanel && hud_->buffActiveMark && hud_->switchNoticeLabel && hud_->buffShopButton);
  // The rule shows and hides the shop's highlight; its pictogram stays.
  auto* face = hud_->buffShopButton->GetChildComponent<Element2D>(MainHudWindow::kBuffShopFaceName);
  auto* highlight = hud_->buffShopButton->GetChildComponent<Element2D>(MainHudWindow::kBuffIconName);
  ASSERT_TRUE(face != nullptr && highlight != nullptr && face != highlight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBattles(c.battles);
    BuffModel::Instance().timedBonusActive = c.bonusActive;
    PlayerData::SetFeatureSwitch(3, c.switchOn);
    hud_->buffPanel->SetVisible(!c.panel);
    hud_->buffActiveMark->SetVisible(!c.mark);
    hud_->switchNoticeLabel->SetVisible(false);
    Frame(0.25f);
    EXPECT_EQ(hud_->buffPanel->IsVisible(), c.panel);
    EXPECT_EQ(hud_->buffActiveMark->IsVisible(), c.mark);
    EXPECT_EQ(hud_->switchNoticeLabel->IsVisible(), c.notice);
    EXPECT_TRUE(face->gameObject()->activeSelf());
    if (!c.panel) {
      EXPECT_FALSE(highlight->gameObject()->activeSelf());
    }
  }
  PlayerData::SetFeatureSwitch(3, false);
}

TEST_F(MainHudFeaturesTest, TheBuffPanelCountsTheTimedBonusDownToAnEmptyText) {
  std::vector<std::string> texts(3600);
  texts[3599] = "Bonus {0}";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  BuffModel& buff = StartTimedBonus();
  buff.pendingCount = 0;
  ASSERT_TRUE(hud_->buffTimerLabel && hud_->buffLevelBadge);
  hud_->buffLevelBadge->SetVisible(true);
  Frames(2);  // the first frame shows the panel, the second fills its timer
  // Two frames of real time passed since the reply: a second at most.
  const std::string shown = hud_->buffTimerLabel->GetText();
  EXPECT_TRUE(shown == "Bonus " + DurationFormatter::Format(89) || shown == "Bonus " + DurationFormatter::Format(90))
      << shown;
  EXPECT_FALSE(hud_->buffLevelBadge->IsVisible());
  buff.timedBonusStamp = engine::Time::realtimeSinceStartup() - 91.0f;
  Frame(0.25f);
  EXPECT_EQ(hud_->buffTimerLabel->GetText(), "");
  buff.timedBonusActive = 0;
}

// A kind-1 bonus (its buff type row's kind) has a caption of its own; every
// other kind, and a bonus without a row, the common one.
TEST_F(MainHudFeaturesTest, TheBuffTimerCaptionFollowsTheBonusKind) {
  std::vector<std::string> texts(3600);
  texts[3598] = "Loot {0}";
  texts[3599] = "Bonus {0}";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  BuffModel& buff = StartTimedBonus();
  buff.timedBonusSeconds = 3600;
  ASSERT_TRUE(hud_->buffTimerLabel);
  const struct {
    int32_t rowId;
    const char* caption;
  } cases[] = {{3, "Loot "}, {21, "Bonus "}, {99, "Bonus "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowId);
    buff.timedBonusRowId = c.rowId;
    Frames(2);
    EXPECT_EQ(hud_->buffTimerLabel->GetText().rfind(c.caption, 0), 0u) << hud_->buffTimerLabel->GetText();
  }
  buff.timedBonusActive = 0;
  buff.timedBonusRowId = 0;
}

// The level badge marks a timed bonus whose row is above level 1, and only
// while no badge count is up.
TEST_F(MainHudFeaturesTest, TheBuffLevelBadgeMarksABonusAboveLevelOne) {
  BuffModel& buff = StartTimedBonus();
  ASSERT_TRUE(hud_->buffLevelBadge);
  struct Case {
    const char* name;
    int32_t rowId;
    int32_t pending;
    bool shown;
  } cases[] = {
      {"level 2", 21, 0, true},
      {"level 1", 3, 0, false},
      {"no such row", 99, 0, false},
      {"level 2 under a badge count", 21, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buff.timedBonusRowId = c.rowId;
    buff.pendingCount = c.pending;
    hud_->buffLevelBadge->SetVisible(!c.shown);
    Frames(2);
    EXPECT_EQ(hud_->buffLevelBadge->IsVisible(), c.shown);
  }
  buff.timedBonusActive = 0;
  buff.timedBonusRowId = 0;
  buff.pendingCount = 0;
}

// The slow step shows the confirmation badge beside the war element while a
// draw or entry action is on its way, and takes it away once none is.
TEST_F(MainHudFeaturesTest, TheSlowStepShowsTheConfirmationBadgeBesideTheWarElementWhileARequestIsPending) {
  ASSERT_TRUE(hud_->confirmationBadge && hud_->clanWarElement);
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  const struct {
    const char* name;
    bool pending, warShown, badgeBefore, badgeAfter;
  } cases[] = {
      {"nothing on its way takes a shown badge away", false, true, true, false},
      {"a pending request beside the war element shows it", true, true, false, true},
      {"without the war element it stays hidden", true, false, false, false},
      {"a badge already shown stays", true, true, true, true},
  };
  for (const auto& c : cases) {
    model.Pending = c.pending;
    hud_->clanWarElement->SetVisible(c.warShown);
    hud_->confirmationBadge->SetVisible(c.badgeBefore);
    Frame(0.25f);
    EXPECT_EQ(hud_->confirmationBadge->IsVisible(), c.badgeBefore) << c.name << ": only the slow step looks at it";
    SlowStep();
    EXPECT_EQ(hud_->confirmationBadge->IsVisible(), c.badgeAfter) << c.name;
  }
  model.Pending = false;
}

// The slow step shows the wave-defence mode's charges, or with none left the
// time to the next one; asking for that time credits a charge come due.
TEST_F(MainHudFeaturesTest, TheBattleCounterShowsTheChargesOrTheTimeToTheNextOne) {
  ASSERT_TRUE(hud_->battleCounterLabel && hud_->battleTimerLabel);
  constexpr int64_t kNow = 1'700'000'000;
  engine::WallClock::SetFixedUtcMillis(kNow * 1000);
  BattleState& state = BattleState::Instance();
  const int32_t period = BattleState::GetEntryRegenSeconds();
  ASSERT_GT(period, 100);
  struct Case {
    const char* name;
    int32_t entries;
    int64_t elapsed;
    const char* counter;  // null: the timer shows instead
  } cases[] = {
      {"two charges", 2, 10, "2"},
      {"none, the next one in a while", 0, 100, nullptr},
      {"none, one come due meanwhile", 0, period + 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.entries = c.entries;
    state.entryRegenStart = kNow - c.elapsed;
    SlowStep();
    EXPECT_EQ(hud_->battleCounterLabel->IsVisible(), c.counter != nullptr);
    EXPECT_EQ(hud_->battleTimerLabel->IsVisible(), c.counter == nullptr);
    if (c.counter != nullptr) {
      EXPECT_EQ(hud_->battleCounterLabel->GetText(), c.counter);
    } else {
      EXPECT_EQ(hud_->battleTimerLabel->GetText(), DurationFormatter::FormatClock(period - 100));
    }
  }
  SlowStep();
  EXPECT_TRUE(hud_->battleCounterLabel->IsVisible()) << "the charge credited by the last step shows on the next";
  EXPECT_EQ(hud_->battleCounterLabel->GetText(), "1");
  state.entries = 0;
  state.entryRegenStart = 0;
  engine::WallClock::Reset();
}

TEST_F(MainHudFeaturesTest, ANewlyUnlockedCommanderIsOfferedOnceAndAtLevelFourFourSecondsLater) {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  const struct {
    int32_t mainLevel;
    float laterSeconds;  // after the slow step
  } cases[] = {{5, 0.0f}, {4, 4.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mainLevel);
    CloseOffer();
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    roster.lastAddedId = 2;
    SlowStep();
    CommanderPortraitWindow* offer = Offer();
    EXPECT_EQ(offer != nullptr && offer->IsOpen(), c.laterSeconds == 0.0f);
    Frames(static_cast<int>(c.laterSeconds / 0.25f));
    offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->IsOpen());
    ASSERT_TRUE(offer->nameLabel);
    EXPECT_EQ(offer->nameLabel->GetText(), GameDataRegistry::Instance().GetCommanderRow(2)->GetName());
    EXPECT_EQ(roster.lastAddedId, 0) << "the offer is made once";
  }
  // A commander without a row is offered by nobody and stays pending.
  CloseOffer();
  PlayerProfile::Instance().SetValue(1, 5);
  roster.lastAddedId = 9;
  SlowStep();
  EXPECT_TRUE(Offer() == nullptr || !Offer()->IsOpen());
  EXPECT_EQ(roster.lastAddedId, 9);
}

// A commander's unlock raises the roster's flag: the slow step plays the
// commander highlight until the commander window opens, which stops it.
TEST_F(MainHudFeaturesTest, TheCommanderHighlightPlaysFromAnUnlockUntilTheCommanderWindowOpens) {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  ASSERT_TRUE(hud_->commanderAnimElement);
  const auto* highlight = hud_->commanderAnimElement->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  ASSERT_NE(highlight, nullptr);
  SlowStep();
  EXPECT_FALSE(highlight->IsPlaying()) << "no unlock yet";
  roster.UnlockCommander(2);
  roster.lastAddedId = 0;  // the portrait offer is another step's
  SlowStep();
  EXPECT_TRUE(highlight->IsPlaying());
  hud_->OpenCommanderWindow();
  EXPECT_FALSE(roster.AnimationFlag());
  EXPECT_FALSE(highlight->IsPlaying());
  SlowStep();
  EXPECT_FALSE(highlight->IsPlaying());
}

TEST_F(MainHudFeaturesTest, TheLevelUpRevealShowsTheLevelForFiveSecondsWithItsSound) {
  hud_->levelUpRevealPending = true;
  SlowStep();
  EXPECT_FALSE(hud_->levelUpRevealPending);
  ASSERT_TRUE(hud_->levelUpPanel);
  EXPECT_TRUE(hud_->levelUpPanel->IsVisible());
  ASSERT_FALSE(hud_->levelUpValueLabels.empty());
  for (const auto& label : hud_->levelUpValueLabels) EXPECT_EQ(label->GetText(), std::to_string(PlayerData::GetLevel()));
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), MainHudWindow::kLevelUpSound), 1);
  Frames(18);
  EXPECT_TRUE(hud_->levelUpPanel->IsVisible()) << "still inside its 5 s";
  Frames(1);
  EXPECT_FALSE(hud_->levelUpPanel->IsVisible());
}

}  // namespace
}  // namespace game
