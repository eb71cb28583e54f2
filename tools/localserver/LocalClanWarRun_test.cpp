// The clan war end to end: the client boots through the real transport
// against the local server in this process, on the packed demo content, as
// the leader of a clan, and its steps are touches through the engine's input
// driver: the HUD's war button opens the launcher, its start button and the
// confirmation start the search (320002), the server's clock runs the
// search out and the opponent shows, the preparation passes, a place on the
// overview's map opens an opponent's card, and its attack with the
// confirmation asks the server (320020), which starts the attack (320013).
// A second run goes on to the result phase, whose claim puts the war's
// reward into the wallet the HUD shows (320021). The test moves the one
// clock of client and server on by the phases' lengths.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/WallClock.h"
#include "game/base/ClanModel.h"
#include "game/base/ClanWarModel.h"
#include "game/base/ClanWarState.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"
#include "game/models/SceneRefs.h"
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

class ClanWarRunTest : public LocalRunTest {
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
  void TearDown() override {
    game::ClanWarState::Instance().tiers = savedTiers_;
    game::ClanWarState::Instance().Reset();
    game::ClanWarModel::Instance().Reset();
    game::ClanModel::Instance().Reset();
    LocalRunTest::TearDown();
  }
  // Both clocks jump on (the server's phases pass while the client idles).
  void Skip(int64_t seconds) {
    nowMs_ += seconds * 1000;
    engine::WallClock::SetFixedUtcMillis(nowMs_);
  }
  // The kit's click: a touch that begins and ends on the element.
  void Click(game::InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
    Step();
  }
  // The first button of the message box on screen.
  ::testing::AssertionResult ConfirmBox() {
    game::MessageBoxPopup* box = nullptr;
    if (!StepUntil([&] {
          box = game::PopupManager::Instance().GetMessageBox();
          return box != nullptr && box->IsOpen();
        }, 100, kFrame)) {
      return ::testing::AssertionFailure() << "no message box";
    }
    TouchElement(box->firstButton.Get());
    return ::testing::AssertionSuccess();
  }
  size_t Sent(int32_t command) { return local_->core().CommandsOf(command).size(); }

  ::testing::AssertionResult LogIn() {
    NewSession();
    Boot();
    const bool home = StepUntil([&] {
      return game::MainHudWindow::GetOpen() != nullptr && game::SceneRefs::sceneController &&
             !game::SceneRefs::sceneController->setupPending &&
             game::PlayerDataLoader::Instance().GetPendingMask() == 0 &&
             !game::PopupManager::Instance().IsWaitIndicatorShown();
    }, 8000, kFrame);
    if (!home) return ::testing::AssertionFailure() << "the home scene did not come up: " << OpenWindows();
    // The demo constants name no war size: the run's war takes the war file's.
    savedTiers_ = game::ClanWarState::Instance().tiers;
    game::ClanWarState::Instance().tiers = {kWarSize};
    return ::testing::AssertionSuccess();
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

  // The war overview as the launcher's overview buttons open it: the
  // running war's tile button opens the war room (its rules), and the
  // tile's overview buttons show only after the war, so the handler they
  // run is run here.
  void OpenOverview(game::MatchResultWindow*& overview) {
    game::BattleModeLauncherWindow* launcher = game::BattleModeLauncherWindow::GetOpen();
    if (launcher == nullptr) {
      TouchElement(game::MainHudWindow::GetOpen()->clanWarButton.Get());
      ASSERT_TRUE(StepUntil([&] { return (launcher = game::BattleModeLauncherWindow::GetOpen()) != nullptr; }, 400, kFrame))
          << OpenWindows();
    }
    launcher->OpenWarWindow(game::UiEvent(game::UiEventKind::Click, nullptr));
    ASSERT_TRUE(StepUntil([&] {
      overview = game::WindowManager::Instance().Get<game::MatchResultWindow>();
      return overview != nullptr && overview->IsOpen() && overview->rowsBySlot && game::VeskerUI::IsTouchEnabled();
    }, 400, kFrame)) << OpenWindows() << "; 320006 x" << Sent(320006);
  }

  std::vector<int32_t> savedTiers_;
};

TEST_F(ClanWarRunTest, ALeaderStartsTheWarByTouchAndAttacksInItsBattlePhase) {
  ASSERT_TRUE(LogIn());
  ASSERT_NO_FATAL_FAILURE(StartWarToBattlePhase());

  // The overview, the opposing side, a place on the map.
  game::MatchResultWindow* overview = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenOverview(overview));
  ASSERT_TRUE(overview->opposingSideTab);
  TouchElement(overview->opposingSideTab.Get());
  StepUntil([] { return false; }, 20, kFrame);
  const std::shared_ptr<game::ClanWarParticipant> target =
      game::ClanWarModel::Instance().FindParticipant("war-foe-2");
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
  TouchElement(attack);
  ASSERT_TRUE(ConfirmBox()) << "the touch went to " << lastPressed_;
  ASSERT_TRUE(StepUntil([&] { return Sent(320020) > 0; }, 400, kFrame)) << OpenWindows();
  EXPECT_EQ(game::JsonCodec::Serialize(local_->core().CommandsOf(320020)[0].params), R"({"opponent_id":"war-foe-2"})");
  ASSERT_TRUE(StepUntil([&] { return Sent(320013) > 0; }, 800, kFrame)) << "the battle asks for its defender";
  ASSERT_EQ(local_->clanWar().battles().size(), 1u);
  EXPECT_EQ(local_->clanWar().battles()[0].defenderId, "war-foe-2");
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
  const Wallet before = local_->wallet();
  // The claim buttons lie past the edge of the test's screen: the kit's click.
  Click(overview->claimButton.Get());
  ASSERT_TRUE(StepUntil([&] { return overview->outcomeBanner && overview->outcomeBanner->IsVisible(); }, 100, kFrame));
  Click(overview->outcomeClaimButton.Get());
  ASSERT_TRUE(StepUntil([&] { return Sent(320021) > 0; }, 400, kFrame));
  ASSERT_TRUE(StepUntil([&] { return game::MainSceneController::GetWallet().GetPremium() == local_->wallet()[3]; },
                        400, kFrame));
  // Behind on stars (the demo's allies lost four, no attack was made): the lost war's reward.
  EXPECT_EQ(local_->wallet()[3], before[3] + 10);
  EXPECT_EQ(local_->wallet()[0], before[0] + 2000);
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
