// The battle hub through the frame loop against the fake server: opened
// from the HUD's campaign button and on into a campaign battle by touches,
// the search's payment look, confirmation and delay, the timers' 12-frame
// refresh and re-request, the tile lock, the campaign page's scroll and
// stage lock, and the lobby's expiry countdown.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/PlayerData.h"
#include "game/net/messages/campaign/CampaignProgressRequest.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/BuildingLevels.h"
#include "game/models/BattleState.h"
#include "game/core/DurationFormatter.h"
#include "game/core/StringTableFixture_test.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/net/ProtocolKeys.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/core/BuildConfig.h"
#include "game/json/JsonCodec.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/flow/GameFlowController.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/SceneRefs.h"

namespace game {
namespace {

// The stage count of chapter 1. It goes into that chapter's row and fixes how many stage rows are
// packed, so the tests can size the stage list from it and use kStages + 1 as a stage that has no
// record.
constexpr int32_t kStages = 12;
// The build switch that carries the lobby tile.
constexpr size_t kLobbySwitch = 87;

// The models, switches and scene references used here are process-wide, so they carry over from
// one test to the next. SetUp therefore puts the ones these tests depend on into a known state,
// and each test then changes only what its case is about. The tests read the hub's elements
// directly instead of looking at pixels.
class BattleHubTest : public testing::ApiTest {
 protected:
  // Text ids that the tests expect to read back as "#" and the id, for example "#591" for id 591.
  // Tests that load a text table of their own rebuild the same strings from this list, so a newly
  // asserted id has to be added here as well.
  BattleHubTest() {
    extraTexts_ = {82, 83, 591, 1400, 1554, 1733, 1734, 1735, 2002, 2276, 2289, 2294, 4386};
  }
  void SetUp() override {
    ApiTest::SetUp();
    std::vector<std::vector<std::string>> stages;
    // Row s carries its own number in the first and seventh columns and "1" in the second, so all
    // twelve rows differ only by the stage number.
    for (int32_t s = 1; s <= kStages; ++s) {
      stages.push_back({std::to_string(s), "1", "", "", "map", "0", std::to_string(s), "100", "50", "0", "0", "0"});
    }
    WriteDataTables({
        TablePacker::Pack("chapters", {{"1", "", "", "0", std::to_string(kStages), "1", "0", "0", "1"},
                                       {"2", "", "", "0", "3", "2", "7", "0", "1"}}),
        TablePacker::Pack("stages", stages),
        // Tutorial steps 139 and 140 point at chapter 3.
        TablePacker::Pack("tutorial_steps", {{"139", "", "0", "0", "3,1", "0", "0", "0", "0"},
                                             {"140", "", "0", "0", "3,1", "0", "0", "0", "0"}}),
    });
    AssetBundleManager::Instance().UnloadBundle(0, false);
    // The tutorial counts as finished by default. A test about a tutorial step has to call
    // SetDone(false) as well as SetStep, as the step tests below do.
    TutorialManager::Instance().SetDone(true);
    // The order matters: Reset drops what an earlier test left, the empty progress is applied to
    // the clean model, and the loaded flag is set last so that it describes this state. Tests that
    // open the hub directly start from here.
    CampaignProgressModel::Instance().Reset();
    CampaignProgressModel::Instance().ApplyProgress({});
    CampaignProgressModel::Instance().isLoaded = true;
    BattleState::Instance().timedRun.reset();
    FeatureLobbyModel::Instance().battleEnded = false;
    UnitStatsModel::Instance().SetArmySize(10);
    // Below the lobby's level: its schedule request stays out of these runs.
    BuildingLevels::Instance().mainBuildingLevel = 1;
    // The second amount is the stock of resource 2 that pays for a search. A search costs 10 times
    // the player's level, so 1000 covers it up to level 100 and the attack tile is payable unless
    // a test lowers the stock.
    SetWallet(0, 1000, 0, 0);
    // Closing the hub engages the guard found through SceneRefs, so it is created here for each
    // test and kept in guard_ for the test that checks it.
    guard_ = engine::GameObject::Create("Guard")->AddComponent<FrameGuard>();
    SceneRefs::frameGuard = guard_;
    BattleHubWindow::RegisterWindow();
  }
  // The switch goes back to its table default and the shared models are cleared before the base
  // fixture takes its part down, so a test that changed them leaves nothing for the next one.
  void TearDown() override {
    BuildConfig::switches[kLobbySwitch] = kBuildSwitchDefaults[kLobbySwitch];
    CampaignProgressModel::Instance().Reset();
    BattleState::Instance().timedRun.reset();
    ApiTest::TearDown();
  }
  // Tests that loop over cases call this once per case, because much of what they check is drawn
  // or requested by the opening itself.
  BattleHubWindow* Hub() { return OpenWindow<BattleHubWindow>(); }
  // The kit's click: a touch that begins and ends on the element.
  static void Tap(InteractiveElement2D* element) {
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  // Tells only how the look is drawn. A tile can be greyed by its look and still be enabled and
  // take taps, so tests check IsEnabled separately.
  static bool LookDisabled(const engine::Ref<Button2D>& look) { return look->disabledImage->IsShown(); }
  // Gives nullopt when there is no box or the box is closed, and an empty string when an open box
  // has no title label. Expecting nullopt therefore means that no box is open, and a box without a
  // title does not pass for that.
  static std::optional<std::string> BoxTitle() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    if (box == nullptr || !box->IsOpen()) return std::nullopt;
    return box->titleLabel ? box->titleLabel->GetText() : std::string();
  }
  // The children of a stage's cell in their order in the hierarchy. The position counts the
  // leading spacers, so stage s sits at s - 1 plus their number. An item that is not a
  // ComplexComponent2D gives an empty vector, so a caller that indexes the result needs a position
  // holding a stage cell.
  static std::vector<Element2D*> Cell(BattleHubWindow* hub, int32_t position) {
    std::vector<Element2D*> parts;
    auto* cell = dynamic_cast<ComplexComponent2D*>(hub->stageList->GetItem(position));
    if (cell != nullptr) {
      for (const auto& child : cell->GetChildren()) parts.push_back(child.Get());
    }
    return parts;
  }
  engine::Ref<FrameGuard> guard_;
};

TEST_F(BattleHubTest, TheCampaignButtonLeadsByTouchesIntoTheCampaignBattle) {
  MainHudWindow::hudInputReady = true;
  MainHudWindow::RegisterWindow();
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  // Undoes the loaded progress from SetUp. Without it the button would have no reason to ask the
  // server first, and the check that the hub waits for the reply would test nothing.
  CampaignProgressModel::Instance().Reset();
  JsonObject progress;
  progress.insert_or_assign(std::string(ProtocolKeys::kLocations), JsonData(JsonList{}));
  // The reply is scripted before the tap so that it is ready when the request reaches the fake
  // server. It holds an empty location list, which means a player without any campaign progress.
  ScriptReply(170001, JsonData(std::move(progress)));
  Tap(hud->campaignButton.Get());
  EXPECT_TRUE(WaitShown());
  EXPECT_EQ(WindowManager::Instance().Get<BattleHubWindow>(), nullptr) << "not before the progress";
  // The request goes out and its reply comes in here; the frame after the command count gives the
  // hub time to open. Until then only the wait display is up.
  Exchange();
  ASSERT_EQ(server_->CommandsOf(170001).size(), 1u);
  Frame(0.25f);
  BattleHubWindow* hub = WindowManager::Instance().Get<BattleHubWindow>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_FALSE(WaitShown());

  Tap(hub->campaignTileButton.Get());
  EXPECT_TRUE(hub->campaignPage->IsVisible());
  EXPECT_FALSE(hub->mainPage->IsVisible());
  Tap(hub->chapterButtons[0].Get());
  EXPECT_EQ(CampaignProgressModel::Instance().currentChapter, 1);
  // The list holds spacer items before and after the stages, so its item count is larger than the
  // stage count and index 0 is not stage 1.
  ASSERT_EQ(hub->stageList->GetItemCount(), kStages + hub->stageListLeadSpacers + hub->stageListTrailSpacers);
  hub->stageList->SelectItem(hub->stageListLeadSpacers);  // the first stage's cell
  EXPECT_EQ(CampaignProgressModel::Instance().currentStage, 1);
  EXPECT_EQ(hub->stageTitleLabel->GetText(), "#591");
  ASSERT_TRUE(hub->startStageButton->IsVisible());
  // The chapter list takes the chosen stage's start away until a stage is
  // chosen again.
  Tap(hub->chapterListButton.Get());
  EXPECT_FALSE(hub->startStageButton->IsVisible());
  Tap(hub->chapterButtons[0].Get());
  hub->stageList->SelectItem(hub->stageListLeadSpacers);
  ASSERT_TRUE(hub->startStageButton->IsVisible());
  Tap(hub->startStageButton.Get());
  EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::Campaign);
}

TEST_F(BattleHubTest, ClosingTurnsTheCameraBackOnEngagesTheFrameGuardAndDestroysTheWindow) {
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  Tap(hub->closeButton.Get());
  EXPECT_TRUE(guard_->IsBusy());
  EXPECT_FALSE(hub->IsOpen());
  // Nothing has run a frame since the tap, so the request is looked for in the client's own queue
  // and not among the commands the server has received.
  int queued = 0;
  for (const auto& request : net().commands()) queued += request->command == 120001 ? 1 : 0;
  EXPECT_EQ(queued, 1) << "the player info goes out";
  // Closing and destroying are two steps: IsOpen turns false at once, while the window manager
  // lets go of the window with the next frame. The hub pointer must not be used after this line.
  Frame(0.25f);
  EXPECT_EQ(WindowManager::Instance().Get<BattleHubWindow>(), nullptr);
}

TEST_F(BattleHubTest, TheAttackLookFollowsWhetherResource2CoversTheSearch) {
  const int32_t cost = 10 * PlayerData::GetLevel();
  // The two stocks sit on either side of the limit. At level 1 the cost is 10: a stock of 10 still
  // covers it and keeps the normal look, while 9 greys it. The test is "less than", so an exact
  // match pays.
  for (const int32_t stock : {cost, cost - 1}) {
    SCOPED_TRACE(stock);
    SetWallet(0, stock, 0, 0);
    BattleHubWindow* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->searchCostLabel->GetText(), std::to_string(cost));
    EXPECT_EQ(LookDisabled(hub->attackButtonLook), stock < cost);
    EXPECT_TRUE(hub->attackTileButton->IsEnabled()) << "only the look changes";
  }
}

// The tiles' looks, the lobby's state pictures and the banners' effects have
// no art in the demo: enabled or disabled they draw nothing over the tiles,
// while the tiles themselves still draw.
TEST_F(BattleHubTest, LooksAndEffectsWithoutTheirArtDrawNothingOverTheTiles) {
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  // The image quads under the element that would draw: shown, with their renderer on.
  const auto drawnQuads = [](const Element2D* element) {
    int drawn = 0;
    for (Quad2D* quad : element->gameObject()->GetComponentsInChildren<Quad2D>()) {
      const engine::Renderer* r = quad->GetRenderer();
      if (r != nullptr && r->enabled()) ++drawn;
    }
    return drawn;
  };
  std::vector<Element2D*> banners = {hub->lobbyBanner.Get(), hub->eventBanner.Get()};
  for (const bool disabled : {false, true}) {
    SCOPED_TRACE(disabled ? "disabled" : "enabled");
    std::vector<Element2D*> blank = {hub->attackButtonLook.Get(), hub->eventTileLook.Get(), hub->lobbyTileLook.Get(),
                                     hub->rematchButtonLook.Get(), hub->lobbyElementA.Get(), hub->lobbyElementB.Get(),
                                     hub->lobbyElementE.Get(), hub->lobbyElementF.Get()};
    // The banners and their effect children are switched on by hand. A count of zero then comes
    // from the lack of art and not from an effect that happened to be inactive.
    for (Element2D* banner : banners) {
      ASSERT_NE(banner, nullptr);
      banner->SetVisible(true);
      for (std::string_view child : {"Glow", "Spark", "Frame"}) {
        engine::Transform* t = banner->transform()->Find(std::string(child));
        ASSERT_NE(t, nullptr) << child;
        t->gameObject()->SetActive(true);
        blank.push_back(t->GetComponent<Element2D>());
      }
    }
    for (const auto* look : {&hub->attackButtonLook, &hub->eventTileLook, &hub->lobbyTileLook, &hub->rematchButtonLook}) {
      (*look)->SetDisabledLook(disabled);
    }
    for (Element2D* element : blank) {
      ASSERT_NE(element, nullptr);
      element->SetVisible(true);
    }
    for (Element2D* element : blank) EXPECT_EQ(drawnQuads(element), 0) << element->gameObject()->name();
    // The counterpart to the zeros above: the event tile itself has to draw something. If the
    // helper found no quads at all, the other checks would pass for the wrong reason and this one
    // would fail.
    EXPECT_GT(drawnQuads(hub->eventTileButton.Get()), 0);
  }
}

TEST_F(BattleHubTest, TheProtectionEndDecidesTheConfirmationAndTheSearchStartsPastOneAndAHalfSeconds) {
  // An end equal to the present second no longer protects, so the search starts without a
  // question. One second ahead is enough to bring up the confirmation box, and the search then
  // stays off until it is answered.
  for (const int64_t ahead : {0, 1}) {
    SCOPED_TRACE(ahead);
    PlayerData::GetInfo().protectionEndSeconds = GameClock::NowSeconds() + ahead;
    BattleHubWindow* hub = Hub();
    ASSERT_NE(hub, nullptr);
    Tap(hub->attackTileButton.Get());
    if (ahead == 0) {
      EXPECT_EQ(BoxTitle(), std::nullopt);
      EXPECT_TRUE(hub->searchPending);
      EXPECT_TRUE(hub->searchOverlay->IsVisible());
      // Six frames of 0.25 s make exactly 1.5 s, and the delay has to be exceeded, so the mode
      // must not have changed yet. The seventh frame brings 1.75 s and starts the attack. A
      // quarter second is exact in binary, so the sum has no rounding error at the limit.
      for (int i = 0; i < 6; ++i) Frame(0.25f);
      EXPECT_NE(GameFlowController::Instance().GetMode(), GameMode::Attack) << "1.5 s is not past 1.5 s";
      Frame(0.25f);
      EXPECT_EQ(GameFlowController::Instance().GetMode(), GameMode::Attack);
      EXPECT_FALSE(hub->searchPending);
    } else {
      EXPECT_EQ(BoxTitle(), "#1554");
      EXPECT_EQ(PopupManager::Instance().GetMessageBox()->message(), "#83");
      EXPECT_FALSE(hub->searchPending) << "not before the confirmation";
    }
  }
}

TEST_F(BattleHubTest, TheAttackTileExplainsItselfUpToTutorialStep2398) {
  TutorialManager::Instance().SetDone(false);
  // 2398 is the last step at which the tile is still locked. The lock has a look of its own, so
  // the payment look stays normal here while the tutorial look is greyed, and the tap gives a
  // notice in place of a search.
  TutorialManager::Instance().SetStep(2398);
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(LookDisabled(hub->attackButtonLook));
  EXPECT_TRUE(LookDisabled(hub->tutorialLockedLook));
  Tap(hub->attackTileButton.Get());
  EXPECT_EQ(TakeNotice(), "#1735");
  EXPECT_FALSE(hub->searchPending);
}

TEST_F(BattleHubTest, TheLobbyTileAsksForTheLobbyOnlyWithTagsMinusOneAndZero) {
  BuildConfig::switches[kLobbySwitch] = false;  // the opening leaves the tile as the prefab has it
  BuildingLevels::Instance().mainBuildingLevel = FeatureLobbyModel::MinLevel;
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(FeatureLobbyModel::IsUnlocked());
  ASSERT_TRUE(hub->lobbyTileButton->IsEnabled());
  // What the tap queues: the waiting call goes out with the next frames.
  const auto queued = [] {
    std::vector<std::string> sent;
    for (const auto& request : net().commands()) {
      if (request->command == 410002) sent.push_back(JsonCodec::Serialize(*request->GetParams()));
    }
    return sent;
  };
  for (const auto& [tag, sent] : std::vector<std::pair<int32_t, bool>>{{-1, true}, {0, true}, {5, false}}) {
    SCOPED_TRACE(tag);
    // The queue is emptied before each tap so that a request from the opening or from an earlier
    // tag is not counted for this one.
    net().Clear();
    hub->lobbyTileButton->SetData(BattleHubWindow::kTagKey, tag);
    Tap(hub->lobbyTileButton.Get());
    EXPECT_EQ(queued(), sent ? std::vector<std::string>{R"({"lobby_mode":1})"} : std::vector<std::string>{});
  }
  net().Clear();
  // One level below the minimum the tap is refused even with tag 0, which was accepted above. The
  // level is read at the tap, since the hub stays open while it changes.
  BuildingLevels::Instance().mainBuildingLevel = FeatureLobbyModel::MinLevel - 1;
  hub->lobbyTileButton->SetData(BattleHubWindow::kTagKey, 0);
  Tap(hub->lobbyTileButton.Get());
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(TakeNotice(), "#2276");
}

// After a lobby battle the hub's opening goes on into the lobby, unless that
// entry is held back; either way the hold lasts one opening, and the close
// clears the lobby's pending reply.
TEST_F(BattleHubTest, AfterALobbyBattleTheHubEntersTheLobbyUnlessHeldBackForOneOpening) {
  BuildConfig::switches[kLobbySwitch] = false;
  BuildingLevels::Instance().mainBuildingLevel = FeatureLobbyModel::MinLevel;
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // Counts the same request that a tap on the lobby tile sends, here caused by the opening alone.
  const auto asked = [] {
    size_t n = 0;
    for (const auto& request : net().commands()) n += request->command == 410002 ? 1 : 0;
    return n;
  };
  const struct {
    bool heldBack;
    size_t asked;
  } cases[] = {{true, 0}, {false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heldBack);
    net().Clear();
    lobby.battleEnded = true;
    lobby.autoEntrySuppressed = c.heldBack;
    // Set by hand, without any request behind it, so that the check after CloseWindow shows that
    // closing clears it in both cases.
    lobby.replyPending = true;
    BattleHubWindow* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(asked(), c.asked);
    EXPECT_FALSE(lobby.autoEntrySuppressed) << "held back for one opening only";
    hub->CloseWindow();
    EXPECT_FALSE(lobby.replyPending);
    EXPECT_FALSE(lobby.battleEnded);
    // Lets the closed window go before the next case opens the hub, because the automatic entry is
    // decided at the opening.
    Frame(0.1f);
  }
}

TEST_F(BattleHubTest, TheEventTileOpensTheLadderOverTheSuspendedHubOnceUnlocked) {
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  Tap(hub->eventTileButton.Get());
  EXPECT_EQ(TakeNotice(), "#1734");
  EXPECT_TRUE(LookDisabled(hub->eventTileLook));
  // The ladder has to be registered before the second tap can open it. The first tap gets no
  // further than the notice because the level is still too low.
  LadderWindow::RegisterWindow();
  // Only the level changes and the hub is not opened again, so the second tap shows that the
  // unlock is checked at the tap. The hub is suspended under the ladder and not closed.
  BuildingLevels::Instance().mainBuildingLevel = BattleState::GetUnlockLevel();
  Tap(hub->eventTileButton.Get());
  EXPECT_EQ(hub->state(), Screen2DHandler::kSuspended);
  LadderWindow* ladder = WindowManager::Instance().Get<LadderWindow>();
  ASSERT_NE(ladder, nullptr);
  EXPECT_TRUE(ladder->IsOpen());
}

TEST_F(BattleHubTest, TheDailyClockIsRewrittenEvery12thFrameAndAPassedEndAsksAgain) {
  // A record received now with 2 s to go. What remains is the seconds less the time since
  // receivedAt, so the frames below can run it past its end without a reply from the server.
  auto run = std::make_shared<DailyRunRecord>();
  run->state = RunState::Finished;
  run->count = 3;
  run->seconds = 2;
  run->receivedAt = engine::Time::realtimeSinceStartup();
  GameFlowController::Instance().ReplaceDailyRun(run);
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  hub->RefreshDailyTimer();
  ASSERT_TRUE(hub->dailyGroup->IsVisible());
  EXPECT_EQ(hub->dailyCountLabel->GetText(), "3");
  // 2.4 s later the clock shows 0 (-0.4 s truncates to 0), first at the
  // 12th frame.
  hub->refreshFrameCounter = 0;
  // The blank text marks the label as untouched. With the frame counter at 0, eleven frames must
  // leave it blank and the twelfth must write it.
  hub->dailyCountdownLabel->SetText("");
  for (int i = 0; i < 11; ++i) Frame(0.2f);
  EXPECT_EQ(hub->dailyCountdownLabel->GetText(), "") << "not before the 12th frame";
  Frame(0.2f);
  EXPECT_EQ(hub->dailyCountdownLabel->GetText(), DurationFormatter::FormatClock(0));
  EXPECT_TRUE(hub->dailyGroup->IsVisible());
  EXPECT_EQ(server_->CommandsOf(210021).size(), 0u);
  // At 3.2 s (-1.2 s) the group hides and the record is asked for again,
  // once however many refreshes pass before the answer.
  for (int i = 0; i < 4; ++i) Frame(0.2f);
  // Zero-length frames move the frame counter but not the clock. With the four frames before them
  // they make up the next twelve, so the refresh falls at 3.2 s.
  for (int i = 0; i < 8; ++i) Frame(0.0f);
  EXPECT_FALSE(hub->dailyGroup->IsVisible());
  // Three more refreshes pass with the end already behind. Each of them finds the same expired
  // record, and still a single request may reach the server.
  for (int i = 0; i < 36; ++i) Frame(0.0f);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(210021).size(), 1u);
}

TEST_F(BattleHubTest, EachTileLockRestoresTheTilesFiveSecondsAfterItsOwnStart) {
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  // The first lock runs from 0 to 5 s and the second from 2 to 7 s. They are independent: a second
  // call neither extends nor replaces the first.
  hub->LockTilesBriefly();
  Advance(2.0f);
  hub->LockTilesBriefly();
  for (Button2D* tile : {hub->attackTileButton.Get(), hub->campaignTileButton.Get(), hub->eventTileButton.Get(),
                         hub->lobbyTileButton.Get()}) {
    EXPECT_FALSE(tile->IsEnabled());
  }
  Advance(3.25f);
  EXPECT_TRUE(hub->attackTileButton->IsEnabled()) << "the first lock's 5 s are over";
  // Disabled by hand at 5.25 s to make the second lock's end visible. The tile is still off at
  // 6.75 s and on again at 7.25 s, which only the lock that ends at 7 s can have caused.
  hub->attackTileButton->Disable();
  Advance(1.5f);
  EXPECT_FALSE(hub->attackTileButton->IsEnabled()) << "the second still runs";
  Advance(0.5f);
  EXPECT_TRUE(hub->attackTileButton->IsEnabled());
  EXPECT_TRUE(hub->lobbyTileButton->IsEnabled());
}

TEST_F(BattleHubTest, TheStageListScrollsToTheCurrentStageLessFour) {
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  auto& campaign = CampaignProgressModel::Instance();
  for (auto& [k, stage] : campaign.chapters.find(1)->stages) stage.locked = false;
  // The pairs are a current stage and the list item at the top. Stage 5 gives 5 - 4 = 1 and stage
  // 12 gives 8, while stage 4 is the last that leaves the list at its start. The offset is that
  // item times the cell height.
  for (const auto& [stage, item] : std::vector<std::pair<int32_t, int32_t>>{{4, 0}, {5, 1}, {12, 8}}) {
    SCOPED_TRACE(stage);
    campaign.currentChapter = 1;
    campaign.currentStage = stage;
    hub->ShowChapterStages();
    EXPECT_FLOAT_EQ(hub->stageList->GetScrollOffset(), static_cast<float>(item) * hub->stageList->cellSize.y);
    EXPECT_EQ(campaign.currentStage, stage);
  }
}

TEST_F(BattleHubTest, StagesFromTheSecondStayLockedBelowTutorialStep130) {
  auto& campaign = CampaignProgressModel::Instance();
  // The locks in the records are cleared first, so that the tutorial step alone decides about
  // stage 2 in the loop.
  for (auto& [k, stage] : campaign.chapters.find(1)->stages) stage.locked = false;
  campaign.currentChapter = 1;
  TutorialManager::Instance().SetDone(false);
  for (const auto& [step, stage2Locked] : std::vector<std::pair<int32_t, bool>>{{129, true}, {130, false}}) {
    SCOPED_TRACE(step);
    TutorialManager::Instance().SetStep(step);
    EXPECT_FALSE(BattleHubWindow::IsStageLocked(1));
    EXPECT_EQ(BattleHubWindow::IsStageLocked(2), stage2Locked);
  }
  // Done at step 130, where the tutorial no longer locks anything by itself. A lock in the record
  // still counts, and a stage without a record is treated as locked.
  campaign.chapters.find(1)->stages.find(3)->locked = true;
  EXPECT_TRUE(BattleHubWindow::IsStageLocked(3)) << "the record's lock stands";
  EXPECT_TRUE(BattleHubWindow::IsStageLocked(kStages + 1)) << "no record";
}

TEST_F(BattleHubTest, TheStarsOfAStageCellAndASpacerSelectionThatChangesNothing) {
  // Chapter 1 gets stage 1 with two stars and stage 2 with none. The other stages have no entry,
  // which the cells show differently from an entry with zero stars.
  CampaignProgressModel::Instance().ApplyProgress({{0, 1, {{1, 2, 0, 0, 0}, {2, 0, 0, 0, 0}}}});
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  Tap(hub->campaignTileButton.Get());
  const int32_t lead = hub->stageListLeadSpacers;
  const auto shown = [&](int32_t stage) {
    std::vector<bool> stars;
    // Children 3 to 5 are the empty stars and 6 to 8 the filled ones, in the same order of places.
    // Two of three stars therefore show the third empty star, child 5, and the first two filled
    // ones, children 6 and 7.
    for (size_t k = 3; k <= 8; ++k) stars.push_back(Cell(hub, stage + lead - 1)[k]->IsVisible());
    return stars;
  };
  EXPECT_EQ(shown(1), (std::vector<bool>{false, false, true, true, true, false})) << "two of three";
  EXPECT_EQ(shown(2), (std::vector<bool>{true, true, true, false, false, false})) << "three empty";
  EXPECT_EQ(shown(4), (std::vector<bool>(6, false))) << "never played";
  EXPECT_FALSE(hub->stageList->GetItem(0)->IsVisible()) << "a spacer";
  const int32_t before = CampaignProgressModel::Instance().currentStage;
  // Item 0 is a spacer, so selecting it must leave the current stage alone. The item right after
  // the leading spacers is stage 1.
  hub->stageList->SelectItem(0);
  EXPECT_EQ(CampaignProgressModel::Instance().currentStage, before);
  hub->stageList->SelectItem(lead);
  EXPECT_EQ(CampaignProgressModel::Instance().currentStage, 1);
}

TEST_F(BattleHubTest, TheExpiryCountdownShowsItsBoxAtZero) {
  struct Case {
    int32_t seconds;
    bool thenZero;   // a restart with 0 follows at once
    float boxAfter;  // seconds; negative: never
  } cases[] = {{1, false, 0.0f}, {3, false, 2.0f}, {-1, false, -1.0f}, {3, true, -1.0f}};
  // The box comes one second earlier than the number suggests: a start with 1 shows it at once and
  // a start with 3 after 2 s. A negative start shows none, and a restart with 0 ends the running
  // countdown without a box.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + (c.thenZero ? " then 0" : ""));
    // A box left open by the case before would give this case a title, so it is closed and a frame
    // is run first.
    PopupManager::Instance().CloseMessageBox();
    Frame(0.0f);
    BattleHubWindow* hub = Hub();
    ASSERT_NE(hub, nullptr);
    hub->RestartExpiryCountdown(c.seconds);
    if (c.thenZero) hub->RestartExpiryCountdown(0);
    if (c.boxAfter < 0.0f) {
      // Three seconds go past the 2 s mark at which the first start with 3 would have shown its
      // box, so a countdown that survived the restart would be noticed.
      Advance(3.0f);
      EXPECT_EQ(BoxTitle(), std::nullopt);
      continue;
    }
    if (c.boxAfter > 0.0f) {
      Advance(c.boxAfter - 0.25f);
      EXPECT_EQ(BoxTitle(), std::nullopt);
      Advance(0.25f);
    }
    EXPECT_EQ(BoxTitle(), "#2294");
  }
}

TEST_F(BattleHubTest, EveryOpenDrawsTheEventTileAndTheTutorialLooksByLevelAndStep) {
  struct Case {
    const char* name;
    int32_t step;  // 0: the tutorial is done
    bool atUnlockLevel;
    bool eventOpen;        // the unlocked group and the enabled look
    bool asksEventState;   // 280014 goes out
    bool tutorialOnly;     // the early tutorial's element, and the greyed look
    bool pointer;
  };
  // This table replaces the whole set of texts, so the "#" entries are filled in again. The locked
  // text gets a placeholder to show that the opening puts the unlock level into it.
  std::vector<std::string> texts(kTextCount);
  for (int32_t id : extraTexts_) texts[static_cast<size_t>(id)] = "#" + std::to_string(id);
  texts[BattleHubWindow::kEventLockedText] = "From level {0}";
  ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
  const std::string lockedText = "From level " + std::to_string(BattleState::GetUnlockLevel());
  const Case cases[] = {
      {"locked", 0, false, false, false, false, false},
      {"unlocked", 0, true, true, true, false, false},
      {"step 2398", 2398, true, false, false, true, false},
      {"step 2399", 2399, true, false, false, false, false},
      {"step 139 names a chapter", 139, false, false, false, true, true},
      {"step 140", 140, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialManager::Instance().SetDone(c.step == 0);
    if (c.step != 0) TutorialManager::Instance().SetStep(c.step);
    BuildingLevels::Instance().mainBuildingLevel = c.atUnlockLevel ? BattleState::GetUnlockLevel() : 1;
    // Cleared for every case so that no timed run is left when the hub opens and decides whether
    // to ask for the event state.
    BattleState::Instance().timedRun.reset();
    net().Clear();
    BattleHubWindow* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->eventTileButton->IsVisible());
    EXPECT_EQ(hub->eventUnlockedGroup->IsVisible(), c.eventOpen);
    // The look is normal only at the unlock level with the tutorial done or past step 3001. At
    // step 2399 the early tutorial's looks are already gone, yet the event tile is still greyed.
    EXPECT_EQ(LookDisabled(hub->eventTileLook), !(c.atUnlockLevel && (c.step == 0 || c.step > 3001)));
    EXPECT_FALSE(hub->eventTimerGroup->IsVisible());
    if (!c.atUnlockLevel) {
      EXPECT_TRUE(hub->eventLockedLabel->IsVisible());
      EXPECT_EQ(hub->eventLockedLabel->GetText(), lockedText);
      EXPECT_FALSE(hub->eventUnlockedLabel->IsVisible());
    } else if (c.eventOpen) {
      EXPECT_FALSE(hub->eventLockedLabel->IsVisible());
      EXPECT_EQ(hub->eventUnlockedLabel->GetText(), "#1733");
    }
    size_t asked = 0;
    for (const auto& request : net().commands()) asked += request->command == 280014 ? 1 : 0;
    EXPECT_EQ(asked, c.asksEventState ? 1u : 0u);
    EXPECT_EQ(hub->tutorialOnlyElement->IsVisible(), c.tutorialOnly && c.step < 2399);
    EXPECT_EQ(LookDisabled(hub->tutorialLockedLook), c.step != 0 && c.step < 2399);
    if (c.step != 0 && c.step < 2399) {
      for (const auto& hidden : hub->tutorialHiddenElements) EXPECT_FALSE(hidden->IsVisible());
      EXPECT_FALSE(hub->lobbyElementF->IsVisible());
    }
    // Steps 139 and 140 have the same data in the tutorial table, but the pointer shows at 139
    // only, so the step number matters as well as the row.
    EXPECT_EQ(hub->tutorialPointer->IsVisible(), c.pointer);
    hub->Close(false);
    Frame(0.0f);
  }
}

TEST_F(BattleHubTest, TheDailyRecordDrawsByStateAndTheLobbyBannerPacksItsIconsToTheEnd) {
  struct Case {
    RunState state;
    std::string stateText;  // empty: left as it was
    bool countdownShown;
    std::string count;  // empty: not drawn
  };
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  for (const Case& c : {Case{RunState::Finished, "#1400", true, "4"}, Case{RunState::None, "#4386", false, "4"},
                        Case{RunState::Running, "", true, ""}}) {
    SCOPED_TRACE(Code(c.state));
    auto run = std::make_shared<DailyRunRecord>();
    run->state = c.state;
    run->count = 4;
    run->seconds = 65;
    run->receivedAt = engine::Time::realtimeSinceStartup();
    GameFlowController::Instance().ReplaceDailyRun(run);
    // The labels are blanked, the countdown is shown and the group hidden before each refresh. An
    // expected text, the hidden countdown of the None state and the shown group can then only come
    // from RefreshDailyTimer, and the blank Running texts mean that it left those labels alone.
    hub->dailyStateLabel->SetText("");
    hub->dailyCountLabel->SetText("");
    hub->dailyCountdownLabel->SetText("");
    hub->dailyCountdownLabel->SetVisible(true);
    hub->dailyGroup->SetVisible(false);
    hub->RefreshDailyTimer();
    EXPECT_TRUE(hub->dailyGroup->IsVisible());
    EXPECT_EQ(hub->dailyStateLabel->GetText(), c.stateText);
    EXPECT_EQ(hub->dailyCountdownLabel->IsVisible(), c.countdownShown);
    if (c.state == RunState::Finished) {
      EXPECT_EQ(hub->dailyCountdownLabel->GetText(), DurationFormatter::FormatClock(65));
    }
    EXPECT_EQ(hub->dailyCountLabel->GetText(), c.count);
  }

  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  lobby.countdownSeconds = 90.0f;
  lobby.countdownStamp = engine::Time::realtimeSinceStartup();
  // One schedule value per icon, in order: the false flag and the zero hide icons 0 and 2, while
  // the true flag and the 2 show icons 1 and 3. The 2 also becomes the text "2x" on icon 3.
  lobby.scheduleFlagA = false;
  lobby.scheduleFlagB = true;
  lobby.scheduleValueB = 0;
  lobby.scheduleValueC = 2;
  Frame(0.0f);
  const auto& icons = hub->lobbyBannerIcons;
  EXPECT_TRUE(hub->lobbyBanner->IsVisible());
  EXPECT_EQ(hub->lobbyBannerCountdown->GetText(), DurationFormatter::FormatClock(90));
  EXPECT_FALSE(icons[0]->IsVisible());
  EXPECT_TRUE(icons[1]->IsVisible());
  EXPECT_FALSE(icons[2]->IsVisible());
  EXPECT_TRUE(icons[3]->IsVisible());
  // Compares x and y only, so a different depth of icon and slot does not matter.
  const auto at = [](const engine::Ref<Element2D>& icon, const engine::Vector3& slot) {
    const engine::Vector3 p = icon->transform()->localPosition();
    return p.x == slot.x && p.y == slot.y;
  };
  EXPECT_TRUE(at(icons[3], hub->lobbyIconSlots[3])) << "the last visible icon takes the last slot";
  // The slots are filled from the end without gaps. Icon 2 is hidden, so icon 1 moves up from its
  // own place into slot 2, next to icon 3.
  EXPECT_TRUE(at(icons[1], hub->lobbyIconSlots[2]));
  Label2D* number = icons[3]->GetChildComponent<Label2D>("Number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetText(), "2x");
  // With no time left, one more frame hides the banner, and the icon that was shown goes with it.
  lobby.countdownSeconds = 0.0f;
  Frame(0.0f);
  EXPECT_FALSE(hub->lobbyBanner->IsVisible());
  EXPECT_FALSE(icons[3]->IsVisible());
}

TEST_F(BattleHubTest, ChapterStatusesFollowTheCurrentChapterAndAnotherChapterStartsAtStageOne) {
  struct Case {
    int32_t current;
    bool finished;
    std::array<const char*, 2> status;  // nullptr: hidden
  };
  std::vector<std::string> texts(kTextCount);
  for (int32_t id : extraTexts_) texts[static_cast<size_t>(id)] = "#" + std::to_string(id);
  texts[0] = "Done";
  // The placeholder is filled with the 7 from the second chapter's row in SetUp, which gives
  // "Opens with 7" while chapter 1 is the current one.
  texts[1422] = "Opens with {0}";
  ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
  auto& campaign = CampaignProgressModel::Instance();
  // Both chapters are unlocked, so the statuses below follow from the current chapter and the
  // finished flag and not from a lock.
  for (int32_t id : {1, 2}) campaign.chapters.find(id)->locked = false;
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  const auto status = [&](int32_t index) {
    return hub->chapterCells[static_cast<size_t>(index)]->GetChildComponent<Label2D>("Status");
  };
  // A chapter before the current one reads "Done", the current one has no status, and a later one
  // names its condition. Once the campaign is finished the current chapter reads "Done" too.
  for (const Case& c : {Case{1, false, {nullptr, "Opens with 7"}}, Case{2, false, {"Done", nullptr}},
                        Case{2, true, {"Done", "Done"}}}) {
    SCOPED_TRACE(c.current * 10 + (c.finished ? 1 : 0));
    campaign.currentChapter = c.current;
    campaign.campaignFinished = c.finished;
    hub->FillChapters();
    for (int32_t i = 0; i < 2; ++i) {
      Label2D* label = status(i);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->IsVisible(), c.status[static_cast<size_t>(i)] != nullptr) << i;
      if (c.status[static_cast<size_t>(i)] == nullptr) continue;
      EXPECT_EQ(label->GetText(), c.status[static_cast<size_t>(i)]) << i;
      if (std::string(c.status[static_cast<size_t>(i)]) == "Done") {
        const engine::Color colour = label->GetTextColor();
        EXPECT_FLOAT_EQ(colour.r, 0.69f);
        EXPECT_FLOAT_EQ(colour.g, 0.95f);
      }
    }
  }
  // Cleared so that the taps below act on an unfinished campaign, whatever the last case left.
  campaign.campaignFinished = false;

  // Another chapter starts at its first stage; the current one keeps its stage.
  campaign.currentChapter = 1;
  // A stage other than 1, so that a tap which wrongly reset the current chapter's stage would
  // show.
  campaign.currentStage = 5;
  Tap(hub->chapterButtons[0].Get());
  EXPECT_EQ(campaign.currentStage, 5);
  Tap(hub->chapterButtons[1].Get());
  EXPECT_EQ(campaign.currentChapter, 2);
  EXPECT_EQ(campaign.currentStage, 1);
  // A locked chapter takes no tap.
  campaign.chapters.find(1)->locked = true;
  Tap(hub->chapterButtons[0].Get());
  EXPECT_EQ(campaign.currentChapter, 2);
}

// The prefab holds six chapter places; the campaign's two show, the rest
// leave nothing a player could press.
TEST_F(BattleHubTest, OnlyTheCampaignsChaptersShowTheirPlaces) {
  auto& campaign = CampaignProgressModel::Instance();
  // The two comes from the two chapter rows that SetUp packs. A third row there would break this
  // check and also the i < 2 in the loop.
  ASSERT_EQ(campaign.chapterCount, 2);
  BattleHubWindow* hub = Hub();
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(hub->chapterButtons.size(), 6u);
  hub->FillChapters();
  for (size_t i = 0; i < hub->chapterButtons.size(); ++i) {
    SCOPED_TRACE(i);
    const bool chapter = i < 2;
    EXPECT_EQ(hub->chapterButtons[i]->IsVisible(), chapter);
    EXPECT_EQ(hub->chapterCells[i]->IsVisible(), chapter);
    // The highlight is checked only for the unused places, where it must be hidden along with the
    // button and the cell.
    if (!chapter) {
      EXPECT_FALSE(hub->chapterHighlights[i]->IsVisible());
    }
  }
}

}  // namespace
}  // namespace game
