// The clan war end to end: the client boots through the real transport
// against the local server in this process, on the packed demo content, as
// the leader of a clan, and its steps are touches through the engine's input
// driver: the HUD's war button opens the launcher, its start button and the
// confirmation start the search (320002), the server's clock runs the
// search out and the opponent shows, the preparation passes, a place on the
// overview's map opens an opponent's card, and its attack with the
// confirmation asks the server (320020), which starts the attack (320013)
// on the defender's base (140013). Five units go down by touch, the battle
// reports (320014, 320015), the result's continue goes home, where the wait
// window reopens the overview with the stars taken; past the battle phase
// the overview shows the won war's rewards, the claim (320021) pays them
// into the wallet the HUD shows, and the summary's battle log (320018)
// replays the attack (320019) tick for tick. A second run goes on to the
// result phase without an attack and claims the lost war's reward. The
// tests move the one clock of client and server on by the phases' lengths.

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/GameFlowController.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/clanwar/MatchSummaryWindow.h"
#include "game/json/JsonCodec.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

// The first account the run's server hands out: the player the test makes
// a clan's leader before the client boots.
constexpr const char* kPlayer = "u1";
// The demo war's size and phase lengths (content/localserver/clan_war.json).
constexpr int32_t kWarSize = 5;
constexpr int64_t kSearchSeconds = 20;
constexpr int64_t kPreparationSeconds = 600;
constexpr int64_t kBattleSeconds = 1800;
// The overview's result calculation at the start of the last phase.
constexpr int64_t kCalculationSeconds = 300;
// Where the attack's units go down: a row of cells off the defender's base.
constexpr std::array<float, 5> kDeployCells = {2.5f, 5.5f, 10.5f, 20.5f, 30.5f};
constexpr float kDeployRow = 5.5f;

class ClanWarRun : public LocalRunPart {
 protected:
  void PrepareServer() override {
    local_->clansForSetup().Found(
        game::JsonCodec::Deserialize(R"({"name":"Night Owls","emblem":"2","join_mode":"1","option1":"1",
                                         "option2":"0","description":"war test"})"),
        kPlayer);
    // Registered for the war with the war file's four fellow participants:
    // enough for the war's size.
    local_->clanWar().Reply(320005, game::JsonCodec::Deserialize(R"({"registration":"1"})"), kPlayer);
  }
  void FinishRun() override {
    game::BattleWorld::tickObserver = nullptr;
    game::ClanWarState::Instance().tiers = savedTiers_;
  }
  // Home, with the war file's size: the demo constants name no war size.
  ::testing::AssertionResult LogIn() {
    ::testing::AssertionResult home = BootToHome();
    if (!home) return home;
    savedTiers_ = game::ClanWarState::Instance().tiers;
    game::ClanWarState::Instance().tiers = {kWarSize};
    return ::testing::AssertionSuccess();
  }
  // Both clocks jump on (the server's phases pass while the client idles).
  void Skip(int64_t seconds) {
    nowMs_ += seconds * 1000;
    engine::WallClock::SetFixedUtcMillis(nowMs_);
  }


  // The leader's start of the war by touch, up to its battle phase.
  void StartWarToBattlePhase() {
    ASSERT_EQ(game::AccountSession::Instance().GetUserId(), kPlayer);
    ASSERT_GT(game::ClanModel::Instance().GetClanId(), 0) << "the player's clan came with the boot";
    ASSERT_TRUE(game::ClanWarState::CanManageWar()) << "the leader manages the war";

    // The HUD's war button: the room (320004), then the launcher.
    game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    TouchElement(hud->clanWarButton.Get());
    game::BattleModeLauncherWindow* launcher = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (launcher = game::BattleModeLauncherWindow::GetOpen()) != nullptr; }, 400, kFrame))
        << OpenWindows() << "; the touch went to " << lastPressed_;
    ASSERT_TRUE(StepUntil([&] { return launcher->startButton->IsVisible(); }, 200, kFrame)) << "no start for the leader";

    // Start and confirm: the search at the war's size.
    TouchElement(launcher->startButton.Get());
    ASSERT_TRUE(ConfirmBox());
    ASSERT_TRUE(StepUntil([&] { return Sent(320002) > 0; }, 400, kFrame)) << OpenWindows();
    EXPECT_EQ(game::JsonCodec::Serialize(local_->core().CommandsOf(320002)[0].params),
              R"({"war_size":5,"search_option":1})");
    ASSERT_EQ(local_->clanWar().PhaseNow(), LocalClanWar::Phase::Searching);
    ASSERT_TRUE(StepUntil([] {
      const game::ClanWarTiming* t = game::ClanWarState::Instance().GetTiming();
      return t != nullptr && t->searchSeconds > 0;
    }, 400, kFrame)) << "the search's countdown";

    // The search runs out on the server's clock: the opponent shows and the
    // preparation runs.
    Skip(kSearchSeconds);
    ASSERT_TRUE(StepUntil([] {
      const game::ClanWarTiming* t = game::ClanWarState::Instance().GetTiming();
      return t != nullptr && t->phase1Seconds > 0;
    }, 2000, 0.25f)) << "sent 320001 x" << Sent(320001) << ", 320002 x" << Sent(320002);
    EXPECT_EQ(local_->clanWar().PhaseNow(), LocalClanWar::Phase::Preparation);
    ASSERT_TRUE(StepUntil([] {
      const auto& opponent = game::ClanWarModel::Instance().opponentSummary;
      return opponent && opponent->clanName == "Ember Foxes";
    }, 2000, 0.25f)) << "the opponent revealed; 320006 x" << Sent(320006) << ", 320023 x" << Sent(320023);

    // The preparation passes on the server's clock; the client's countdown
    // runs out and asks for the new timing.
    Skip(kPreparationSeconds);
    ASSERT_TRUE(StepUntil([] {
      const game::ClanWarTiming* t = game::ClanWarState::Instance().GetTiming();
      return t != nullptr && t->phase1Seconds <= 0 && t->phase2Seconds > 0;
    }, 2000, 0.25f)) << "the battle phase; 320001 x" << Sent(320001);
    ASSERT_EQ(local_->clanWar().PhaseNow(), LocalClanWar::Phase::Battle);
  }

  // The war overview as the launcher's tile opens it by touch: the running
  // war's button while the war runs, the results button after it.
  void OpenOverview(game::MatchResultWindow*& overview) {
    game::BattleModeLauncherWindow* launcher = game::BattleModeLauncherWindow::GetOpen();
    if (launcher == nullptr) {
      // The HUD stands again a few frames after the window before it closed.
      game::MainHudWindow* hud = nullptr;
      ASSERT_TRUE(StepUntil([&] { return (hud = game::MainHudWindow::GetOpen()) != nullptr; }, 400, kFrame))
          << OpenWindows();
      TouchElement(hud->clanWarButton.Get());
      ASSERT_TRUE(StepUntil([&] { return (launcher = game::BattleModeLauncherWindow::GetOpen()) != nullptr; }, 400, kFrame))
          << OpenWindows();
    }
    const auto panelShown = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); };
    ASSERT_TRUE(StepUntil([&] { return panelShown(launcher->warRunningPanel) || panelShown(launcher->warResultPanel); },
                          400, kFrame))
        << "the launcher's war tile shows neither the running war nor its result";
    // The tile's buttons wait out the lock of the launcher's opening.
    StepFor(1.0f, kFrame);
    TouchElement(panelShown(launcher->warRunningPanel) ? launcher->runningWarButton.Get()
                                                         : launcher->clanWarButton2.Get());
    ASSERT_TRUE(StepUntil([&] {
      overview = game::WindowManager::Instance().Get<game::MatchResultWindow>();
      return overview != nullptr && overview->IsOpen() && overview->rowsBySlot && game::VeskerUI::IsTouchEnabled();
    }, 400, kFrame)) << OpenWindows() << "; 320006 x" << Sent(320006) << "; the touch went to " << lastPressed_;
  }

  static std::string TextOf(const game::JsonData& params, std::string_view key) {
    const game::JsonObject* o = params.If<game::JsonObject>();
    const game::JsonData* v = o != nullptr ? o->find(key) : nullptr;
    if (v == nullptr) return "";
    if (const std::string* t = v->If<std::string>()) return *t;
    return game::JsonCodec::Serialize(*v);
  }
  // The battle screen's first unit row, then five taps on the ground off
  // the defender's base; the battle then runs to its result.
  void FightByTouch() {
    ASSERT_TRUE(DeployByTouch({kDeployCells.begin(), kDeployCells.end()}, kDeployRow));
    EXPECT_EQ(Recorded(game::CommandCode::Deploy), static_cast<int32_t>(kDeployCells.size()));
    ASSERT_TRUE(StepUntil([] { return game::GameFlowController::Instance().GetState() == game::FlowState::ClanWarResult; },
                          6000, 0.1f)) << OpenWindows();
  }
  // Each tick's state hash, by its frame, live and then in the replay.
  void WatchTicks() {
    game::BattleWorld::tickObserver = [this] {
      const game::BattleCommandLog& log = game::BattleCommandLog::Instance();
      if (!replayHashes_ && log.IsRecording() && log.RecordedDeltas && !log.RecordedDeltas->empty()) {
        liveHashes_[log.RecordedDeltas->size() - 1] = game::BattleStep::StateHash();
      } else if (replayHashes_ && log.IsReplaying() && log.ReplayFrame > 0) {
        (*replayHashes_)[static_cast<size_t>(log.ReplayFrame) - 1] = game::BattleStep::StateHash();
      }
    };
  }
  // The result panel's continue, to the home base.
  void LeaveResult() {
    ASSERT_TRUE(ContinueFromResult());
    ASSERT_TRUE(StepUntil([] { return game::GameFlowController::Instance().GetState() == game::FlowState::Idle; }, 2000,
                          kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  }

  // The claim, by the kit's click (its buttons lie past the edge of the
  // test's screen): the server pays, and the client's wallet takes its premium.
  void ClaimReward(game::MatchResultWindow* overview, int64_t premiumGain, int64_t resource1Gain) {
    const Wallet before = local_->wallet();
    Click(overview->claimButton.Get());
    ASSERT_TRUE(StepUntil([&] { return overview->outcomeBanner && overview->outcomeBanner->IsVisible(); }, 100, kFrame));
    Click(overview->outcomeClaimButton.Get());
    ASSERT_TRUE(StepUntil([&] { return Sent(320021) > 0; }, 400, kFrame));
    ASSERT_TRUE(StepUntil([&] { return game::MainSceneController::GetWallet().GetPremium() == local_->wallet()[3]; },
                          400, kFrame));
    EXPECT_EQ(local_->wallet()[3], before[3] + premiumGain);
    EXPECT_EQ(local_->wallet()[0], before[0] + resource1Gain);
  }
  // The overview's close: it zooms out and goes.
  void CloseOverview(game::MatchResultWindow* overview) {
    ASSERT_TRUE(overview->closeButton);
    Click(overview->closeButton.Get());
    ASSERT_TRUE(StepUntil([] { return game::WindowManager::Instance().Get<game::MatchResultWindow>() == nullptr; }, 400,
                          kFrame)) << OpenWindows();
  }

  std::vector<int32_t> savedTiers_;
  std::map<size_t, uint64_t> liveHashes_;
  std::optional<std::map<size_t, uint64_t>> replayHashes_;
};

using ClanWarRunTest = LocalRunFixture<ClanWarRun>;

TEST_F(ClanWarRunTest, ALeaderStartsTheWarByTouchAndFightsItsAttackToTheSummarysReplay) {
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(RegisterBattleContent());
  ASSERT_NO_FATAL_FAILURE(StartWarToBattlePhase());

  // The overview, the opposing side, a place on the map.
  game::MatchResultWindow* overview = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOverview(overview));
  ASSERT_TRUE(overview->opposingSideTab);
  TouchElement(overview->opposingSideTab.Get());
  StepUntil([] { return false; }, 20, kFrame);
  const std::shared_ptr<game::ClanWarParticipant> target =
      game::ClanWarModel::Instance().FindParticipant("9102");
  ASSERT_TRUE(target) << "the overview knows the opponents";
  const engine::Ref<game::Button2D>* row = overview->rowsBySlot->find(target->mapPosition);
  ASSERT_TRUE(row != nullptr && *row) << "no row at " << target->mapPosition;
  TouchElement(row->Get());
  game::MatchStatusWindow* card = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    card = game::WindowManager::Instance().Get<game::MatchStatusWindow>();
    return card != nullptr && card->IsOpen();
  }, 200, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;

  // The card's attack, confirmed: the server allows it (320020) and the
  // clan war battle begins.
  game::Button2D* attack = card->opponentLater.attackButton.Get();
  ASSERT_TRUE(attack != nullptr && attack->IsEnabled()) << "the battle phase's attack";
  WatchTicks();
  TouchElement(attack);
  ASSERT_TRUE(ConfirmBox()) << "the touch went to " << lastPressed_;
  ASSERT_TRUE(StepUntil([&] { return Sent(320020) > 0; }, 400, kFrame)) << OpenWindows();
  EXPECT_EQ(game::JsonCodec::Serialize(local_->core().CommandsOf(320020)[0].params), R"({"opponent_id":"9102"})");
  ASSERT_TRUE(StepUntil([&] { return Sent(320013) > 0; }, 800, kFrame)) << "the battle asks for its defender";
  ASSERT_EQ(local_->clanWar().battles().size(), 1u);
  EXPECT_EQ(local_->clanWar().battles()[0].defenderId, "9102");

  // The battle is fought on the defender's base: its layout (140013) is the
  // war file's.
  ASSERT_TRUE(StepUntil([] { return game::GameFlowController::Instance().GetState() == game::FlowState::Deployment; },
                        2000, kFrame)) << OpenWindows();
  ASSERT_EQ(Sent(140013), 1u);
  EXPECT_EQ(game::JsonCodec::Serialize(local_->core().CommandsOf(140013)[0].params),
            R"({"user_id":"9102","kind":2,"layout_value":-1})");
  EXPECT_EQ(game::BaseView::Instance().GetBuildings().size(), local_->clanWar().opponents()[1].base.size());
  ASSERT_NO_FATAL_FAILURE(FightByTouch());
  ASSERT_TRUE(StepUntil([&] { return Sent(320015) > 0; }, 400, kFrame)) << "the battle's report is kept";
  // The final phase report carries the battle's stars, which the server books.
  const auto reports = local_->core().CommandsOf(320014);
  ASSERT_FALSE(reports.empty());
  const game::JsonData& last = reports.back().params;
  EXPECT_EQ(TextOf(last, "result"), "3");
  const LocalClanWar::Battle battle = local_->clanWar().battles()[0];
  EXPECT_EQ(std::to_string(battle.stars), TextOf(last, "stars"));
  EXPECT_GT(battle.stars, 0) << "five riflemen take a star off a three-building base";
  EXPECT_FALSE(battle.report.empty());

  // Home: the result's continue; the wait window, back on the base, opens
  // the overview by itself with the stars the attack took.
  ASSERT_NO_FATAL_FAILURE(LeaveResult());
  ASSERT_TRUE(StepUntil([&] {
    overview = game::WindowManager::Instance().Get<game::MatchResultWindow>();
    return overview != nullptr && overview->IsOpen() && overview->ownPanel.stars &&
           overview->ownPanel.stars->GetText() == std::to_string(battle.stars) + "/" + std::to_string(kWarSize * 3);
  }, 2000, 0.25f)) << OpenWindows() << "; own stars "
                   << (overview != nullptr && overview->ownPanel.stars ? overview->ownPanel.stars->GetText() : "-");

  // Left by its close; the battle phase and the result calculation pass.
  ASSERT_NO_FATAL_FAILURE(CloseOverview(overview));
  Skip(kBattleSeconds + kCalculationSeconds + 10);
  ASSERT_TRUE(StepUntil([] {
    const game::ClanWarTiming* t = game::ClanWarState::Instance().GetTiming();
    return t != nullptr && t->phase2Seconds <= 0 && t->phase3Seconds > 0;
  }, 2000, 0.25f)) << "the result phase";
  ASSERT_NO_FATAL_FAILURE(OpenOverview(overview));
  ASSERT_TRUE(StepUntil([&] { return overview->claimMarker && overview->claimMarker->IsVisible(); }, 400, 0.25f));
  // Ahead on stars: the won war's rewards (6000, 6000, 0, 30 capped and
  // 60 counter points) at the outcome table's 150 percent for the war's
  // tier, and its main amount of 50.
  EXPECT_TRUE(overview->victoryBanner->IsVisible());
  EXPECT_FALSE(overview->defeatBanner->IsVisible());
  EXPECT_EQ(overview->mainAmountLabel->GetText(), "50");
  std::vector<std::string> amounts;
  for (const engine::Ref<game::Label2D>& label : overview->amountLabels) amounts.push_back(label->GetText());
  EXPECT_EQ(amounts, (std::vector<std::string>{"9000", "9000", "0", "45", "90"}));

  // The claim pays the won war's reward into the wallet the HUD shows.
  ASSERT_NO_FATAL_FAILURE(ClaimReward(overview, 50, 9000));
  StepUntil([] { return false; }, 20, kFrame);
  EXPECT_EQ(game::MainHudWindow::GetOpen()->premiumLabel->GetText(), std::to_string(local_->wallet()[3]));

  // The summary's own battle log lists the attack (320018).
  ASSERT_TRUE(overview->summaryButton);
  Click(overview->summaryButton.Get());
  game::MatchSummaryWindow* summary = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    summary = game::WindowManager::Instance().Get<game::MatchSummaryWindow>();
    return summary != nullptr && summary->IsOpen();
  }, 200, kFrame)) << OpenWindows();
  TouchElement(summary->pageToggles[1].Get());
  ASSERT_TRUE(StepUntil([&] { return summary->battleList->GetItemCount() == 1; }, 400, kFrame))
      << "320018 x" << Sent(320018) << "; the touch went to " << lastPressed_;
  EXPECT_EQ(Sent(320018), 1u);
  auto* logRow = dynamic_cast<game::InteractiveElement2D*>(summary->battleList->GetItem(0));
  ASSERT_NE(logRow, nullptr);
  // A row's touch area lies right of and below its corner: touched in its middle.
  TouchAt(game::VeskerUI::Find()->interfaceCamera->WorldToScreenPoint(logRow->transform()->TransformPoint(
      {logRow->hitRect.x + logRow->hitRect.width * 0.5f, -logRow->hitRect.y - logRow->hitRect.height * 0.5f, 0.0f})));
  ASSERT_TRUE(StepUntil([&] { return summary->detailPanel->IsVisible(); }, 100, kFrame))
      << "the touch went to " << lastPressed_;
  ASSERT_TRUE(summary->replayButton->IsEnabled()) << "a battle of this client's version, a moment old";

  // Its replay (320019) runs the battle again, tick for tick.
  replayHashes_.emplace();
  TouchElement(summary->replayButton.Get());
  ASSERT_TRUE(StepUntil([&] { return Sent(320019) > 0; }, 200, kFrame)) << "the touch went to " << lastPressed_;
  EXPECT_EQ(TextOf(local_->core().CommandsOf(320019)[0].params, "battle_id"), std::to_string(battle.battleId));
  ASSERT_TRUE(StepUntil([] {
    const game::BattleCommandLog& log = game::BattleCommandLog::Instance();
    return log.IsReplaying() && log.ReplayDeltas && log.ReplayFrame >= static_cast<int32_t>(log.ReplayDeltas->size());
  }, 6000, 0.1f)) << OpenWindows() << "; mode " << static_cast<int>(game::GameFlowController::Instance().GetMode());
  ASSERT_FALSE(liveHashes_.empty());
  EXPECT_EQ(*replayHashes_, liveHashes_);
}

// The war runs to its result phase; past the result calculation the
// overview shows the outcome, and its claim, by touch, takes the war's
// reward (320021) into the wallet the HUD shows. A second claim sends nothing.
TEST_F(ClanWarRunTest, TheResultPhasesClaimPutsTheWarsRewardIntoTheHudsWallet) {
  ASSERT_TRUE(LogIn());
  ASSERT_NO_FATAL_FAILURE(StartWarToBattlePhase());
  // The battle phase and most of the result calculation pass on the server.
  Skip(kBattleSeconds + kCalculationSeconds + 10);
  ASSERT_TRUE(StepUntil([] {
    const game::ClanWarTiming* t = game::ClanWarState::Instance().GetTiming();
    return t != nullptr && t->phase2Seconds <= 0 && t->phase3Seconds > 0;
  }, 2000, 0.25f)) << "the result phase; 320001 x" << Sent(320001) << ", 320023 x" << Sent(320023);
  ASSERT_EQ(local_->clanWar().PhaseNow(), LocalClanWar::Phase::Result);

  game::MatchResultWindow* overview = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOverview(overview));
  ASSERT_TRUE(StepUntil([&] { return overview->claimMarker && overview->claimMarker->IsVisible(); }, 400, 0.25f))
      << "the calculation is over: the claim shows";
  EXPECT_EQ(overview->claimMarkerCaption->GetText(), game::LocalizedStringTable::Instance().GetText(4580));
  // Behind on stars (the demo's allies lost two, no attack was made): the lost war's reward.
  ASSERT_NO_FATAL_FAILURE(ClaimReward(overview, 10, 2000));
  EXPECT_TRUE(local_->clanWar().claimed());
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  ASSERT_TRUE(hud != nullptr && hud->premiumLabel);
  StepUntil([] { return false; }, 20, kFrame);
  EXPECT_EQ(hud->premiumLabel->GetText(), std::to_string(local_->wallet()[3])) << "the HUD shows the server's wallet";

  Click(overview->claimButton.Get());
  Click(overview->outcomeClaimButton.Get());
  StepUntil([] { return false; }, 40, kFrame);
  EXPECT_EQ(Sent(320021), 1u) << "a claimed reward is not claimed again";
}

}  // namespace
}  // namespace localserver
