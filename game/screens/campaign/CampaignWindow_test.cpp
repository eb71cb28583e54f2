// The campaign window opened through the window manager: the stage page's
// rows and spacers, the selection by scroll offset, the attack after its
// one-second delay, and the daily run's panel from the 210021/210022 calls.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/PlayerData.h"
#include "game/net/messages/campaign/CampaignProgressRequest.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/ProgressRecord.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/screens/battlehub/BattleHubPages.h"
#include "game/screens/campaign/CampaignWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/flow/GameFlowController.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

// Used both for the rows of the stage table and for the stage count in the chapter's row; the two
// must agree, as the window sizes its list by the chapter's row.
constexpr int32_t kStages = 10;

// Gives each test a window already open on the chapter page, over one chapter of ten stages with
// the tutorial done. Tests change the singletons behind it and tap real elements, so they pass
// through the same handlers as a player.
class CampaignWindowTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    std::vector<std::vector<std::string>> stages;
    for (int32_t s = 1; s <= kStages; ++s) {
      // All ten rows belong to chapter 1 and differ just in their stage number. The 100, 50 and 7
      // are the values an unplayed stage shows.
      stages.push_back({std::to_string(s), "1", "", "", "map", "0", std::to_string(s), "100", "50", "7", "0", "0"});
    }
    WriteDataTables({
        TablePacker::Pack("chapters", {{"1", "", "", "0", std::to_string(kStages), "1", "0", "0", "1"}}),
        TablePacker::Pack("stages", stages),
    });
    AssetBundleManager::Instance().UnloadBundle(0, false);
    TutorialManager::Instance().SetDone(true);
    CampaignProgressModel& campaign = CampaignProgressModel::Instance();
    campaign.Reset();
    // Stage 1 has three stars and the recorded values 11, 12 and 13, stage 2 has one star, and the
    // others were never played. The tests use this contrast to tell recorded values from table
    // values.
    campaign.ApplyProgress({{0, 1, {{1, 3, 11, 12, 13}, {2, 1, 0, 0, 0}}}});
    for (auto& [k, stage] : campaign.chapters.find(1)->stages) stage.locked = false;
    UnitStatsModel::Instance().SetArmySize(10);
    // The second amount pays for the attack; the timed panel's test later sees it replaced by the
    // 1250 of a reply.
    SetWallet(0, 1000, 0, 0);
    CampaignWindow::RegisterWindow();
    window_ = WindowManager::Instance().GetOrCreate<CampaignWindow>();
    ASSERT_NE(window_, nullptr);
    // Opening also asks for the daily run's state, which is why the panel's test can script that
    // reply without a tap before it.
    window_->Open();
  }
  void TearDown() override {
    CampaignProgressModel::Instance().Reset();
    ApiTest::TearDown();
  }
  // Began and ended at the same point, so that the element takes it as a press and not as a drag.
  static void Tap(InteractiveElement2D* element) {
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  // Collects a row's children from the list itself, as the window's own RowParts is private. The
  // vector is empty when there is no such row.
  std::vector<Element2D*> Row(int32_t position) const {
    std::vector<Element2D*> parts;
    auto* row = dynamic_cast<ComplexComponent2D*>(window_->stageList->GetItem(position));
    if (row != nullptr) {
      for (const auto& child : row->GetChildren()) parts.push_back(child.Get());
    }
    return parts;
  }
  CampaignWindow* window_ = nullptr;
};

// The campaign's one chapter shows; the prefab's places past it show
// nothing to press. A locked chapter's overlay keeps one listener however
// often the page is filled.
TEST_F(CampaignWindowTest, OnlyTheCampaignsChaptersShowAndALockedOnesOverlayListensOnce) {
  // The prefab has six places and the table one chapter, so just place 0 may be active.
  for (size_t k = 0; k < window_->chapterButtons.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(window_->chapterButtons[k]->gameObject()->activeSelf(), k == 0);
    EXPECT_EQ(window_->chapterEntries[k]->gameObject()->activeSelf(), k == 0);
  }
  CampaignProgressModel::Instance().chapters.find(1)->locked = true;
  // Each opening fills the chapters again and so adds the overlay's listener again.
  for (int i = 0; i < 3; ++i) window_->Open();
  auto* overlay = window_->chapterEntries[0]->GetChildComponent<Button2D>("Overlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsVisible());
  EXPECT_EQ(overlay->GetListenerCount(UiEventKind::Click), 1);
}

TEST_F(CampaignWindowTest, TenStagesMakeThirteenRowsWithTheirSpacersEmpty) {
  Tap(window_->chapterButtons[0].Get());
  ASSERT_TRUE(window_->stagePage->IsVisible());
  EXPECT_FALSE(window_->chapterPage->IsVisible());
  // Two lead rows, ten stages and one trailing row.
  ASSERT_EQ(window_->stageList->GetItemCount(), 13);
  for (int32_t position : {0, 1, 12}) {
    SCOPED_TRACE(position);
    for (Element2D* part : Row(position)) EXPECT_FALSE(part->IsVisible());
  }
  const std::vector<Element2D*> first = Row(2);
  // An assertion that stops the test, since the lines after it index into the vector.
  ASSERT_EQ(first.size(), static_cast<size_t>(BattleHubPages::kStageCellChildren));
  EXPECT_TRUE(first[8]->IsVisible()) << "three stars: the third full one";
  EXPECT_FALSE(first[0]->IsVisible()) << "open";
  // Row 5 is stage 4: position = stage + 2 - 1.
  for (size_t k = 3; k <= 8; ++k) EXPECT_FALSE(Row(5)[k]->IsVisible()) << "stage 4 was never played";
}

TEST_F(CampaignWindowTest, AScrollOffsetOf280SelectsStage3AndShowsItsValues) {
  Tap(window_->chapterButtons[0].Get());
  window_->stageList->SetScrollOffset(280.0f);
  // The handler is called directly with the event the list would send, so the test does not have
  // to play a scroll to its end.
  window_->OnStageScrolled(UiEvent(UiEventKind::ScrollStopped, window_->stageList.Get()));
  EXPECT_EQ(CampaignProgressModel::Instance().currentStage, 3);
  // Stage 3 has no record, so this is the 7 of its table row; stage 1 below has one and shows 11
  // in place of 100.
  EXPECT_EQ(window_->stageValueLabel3->GetText(), "7") << "never played: the row's value";
  EXPECT_TRUE(window_->startStageButton->IsVisible());
  window_->SelectStage(1);
  EXPECT_EQ(window_->stageValueLabel1->GetText(), "11") << "played: the recorded value";
}

// One line of the table below: done and step place the player in the tutorial, army and commander
// say what troops there are, and starts is the expected outcome.
struct StartCase {
  const char* what;
  bool done;
  int32_t step;
  int32_t army;
  bool commander;
  bool starts;
};
// Each case a test of its own, each in its own session.
class CampaignStartTest : public CampaignWindowTest, public ::testing::WithParamInterface<StartCase> {};

// The start button: after the tutorial any troops will do; before step 140
// only an army; from step 140 troops again. Refused, text 82 and no battle.
TEST_P(CampaignStartTest, AStageStartsWithTheTroopsTheTutorialStepAsksFor) {
  Tap(window_->chapterButtons[0].Get());
  const StartCase& c = GetParam();
  SCOPED_TRACE(c.what);
  TutorialManager::Instance().SetDone(c.done);
  TutorialManager::Instance().SetStep(c.step);
  UnitStatsModel::Instance().SetArmySize(c.army);
  // Records are cleared so that a commander exists only where the case asks for one; the last line
  // clears them again for the tests that follow.
  ProgressRecordManager::Instance().Reset();
  if (c.commander) {
    auto record = std::make_shared<ProgressRecord>(1);
    record->SetAvailable();
    ProgressRecordManager::Instance().records.insert_or_assign(1, record);
  }
  // Opened again because the fixture opened the window with the tutorial done, before the case's
  // state was set. This leads back to the chapter page, hence the second tap on the chapter.
  window_->Open();
  Tap(window_->chapterButtons[0].Get());
  // The button shows in the refused cases too: the lock of the stage hides it, missing troops do
  // not.
  ASSERT_TRUE(window_->startStageButton->IsVisible());
  Tap(window_->startStageButton.Get());
  EXPECT_EQ(GameFlowController::Instance().GetMode() == GameMode::Campaign, c.starts);
  EXPECT_EQ(window_->loadingOverlay->IsVisible(), c.starts);
  // A start must leave no notice, a refusal exactly this text.
  EXPECT_EQ(TakeNotice(), c.starts ? "" : LocalizedStringTable::Instance().GetText(82));
  ProgressRecordManager::Instance().Reset();
}

// Steps 139 and 140 stand on both sides of the limit: a commander alone is refused at the first
// and accepted at the second.
INSTANTIATE_TEST_SUITE_P(TroopsAndSteps, CampaignStartTest,
                         ::testing::Values(StartCase{"an army", true, 0, 10, false, true},
                                           StartCase{"a commander only", true, 0, 0, true, true},
                                           StartCase{"nothing", true, 0, 0, false, false},
                                           StartCase{"a commander only before step 140", false, 139, 0, true, false},
                                           StartCase{"an army before step 140", false, 139, 5, false, true},
                                           StartCase{"a commander only from step 140", false, 140, 0, true, true}));

TEST_F(CampaignWindowTest, TheAttackStartsOnTheFirstFramePastOneSecond) {
  // The protection ended five seconds ago, so the one tap below runs through payment and
  // confirmation to the countdown without a further answer.
  PlayerData::GetInfo().protectionEndSeconds = GameClock::NowSeconds() - 5;
  Tap(window_->attackButton.Get());
  EXPECT_TRUE(window_->attackStarting);
  EXPECT_TRUE(window_->loadingOverlay->IsVisible());
  // 0.25 has an exact binary form, so four frames add up to exactly 1.0 and the strict comparison
  // can be tested at its limit.
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_NE(GameFlowController::Instance().GetMode(), GameMode::Attack) << "1.0 s is not past 1.0 s";
  Frame(0.25f);
  EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::Attack);
}

TEST_F(CampaignWindowTest, TheTimedPanelRunsFromTheFinishAndAsksAgainOnceItsTimeIsUp) {
  namespace K = ProtocolKeys;
  JsonObject ready;
  ready.insert_or_assign(std::string(K::kSecondsLeft), JsonData(std::string("0")));
  ready.insert_or_assign(std::string(K::kRewardValue), JsonData(std::string("4")));
  ready.insert_or_assign(std::string(K::kStatus), JsonData(std::string("1")));
  ready.insert_or_assign(std::string(K::kRewardUsed), JsonData(std::string("0")));
  ready.insert_or_assign(std::string(K::kRewardLimit), JsonData(std::string("3")));
  // Scripted before the exchange that carries the request sent by Open; the reply has to give a
  // run that can be finished, with the button enabled and no clock.
  ScriptReply(210021, JsonData(ready));
  Exchange();
  ASSERT_TRUE(window_->timedPanel->IsVisible());
  EXPECT_TRUE(window_->timedActionButton->IsEnabled());
  EXPECT_FALSE(window_->timedClockPart->IsVisible());

  JsonObject done;
  done.insert_or_assign(std::string(K::kSecondsLeft), JsonData(std::string("1")));
  done.insert_or_assign(std::string(K::kWallet2), JsonData(int64_t{1250}));
  ScriptReply(210022, JsonData(done));
  Tap(window_->timedActionButton.Get());
  // Checked before the exchange: the tap itself disables the button, not the reply.
  EXPECT_FALSE(window_->timedActionButton->IsEnabled()) << "one finish at a time";
  // Counted before the finish is exchanged, so any later status request shows up as a higher
  // number.
  const size_t asked = server_->CommandsOf(210021).size();
  Exchange();
  ASSERT_EQ(server_->CommandsOf(210022).size(), 1u);
  EXPECT_EQ(Wallet()[1], 1250);
  EXPECT_TRUE(window_->timedClockPart->IsVisible());
  // The reply lands in one of the exchange's frames: a quarter second may
  // already have gone by.
  const std::string clock = window_->timedClockLabel->GetText();
  EXPECT_TRUE(clock == DurationFormatter::FormatClock(1) || clock == DurationFormatter::FormatClock(0)) << clock;
  // Past its second the 12-frame step asks for the state again.
  window_->timerFrames = 0;
  for (int i = 0; i < 12; ++i) Frame(0.25f);
  Exchange();
  // It asks again (and keeps asking each step while its time stays up, so a
  // loaded machine's longer exchange may see a second ask).
  EXPECT_GT(server_->CommandsOf(210021).size(), asked);
}

}  // namespace
}  // namespace game
