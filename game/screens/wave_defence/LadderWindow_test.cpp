// The wave-defence lobby against the test server's mode: what it shows once
// the lobby values and the entry price are in, the way in with and without
// an entry left, and the HUD's battle button that opens it.

#include "game/screens/wave_defence/LadderWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BattleState.h"
#include "game/models/SceneObjects.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

using testing::ApiTest;
using StageMode = FakeGameServer::StageMode;

class LadderWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    BattleState::Instance().Reset();
    std::vector<std::string> texts(kTextCount);
    texts[LadderWindow::kScoreTextId] = "Best stage {0}";
    texts[LadderWindow::kPointsTextId] = "Start stage {0}";
    texts[LadderWindow::kPercentTextId] = "Keep {0}%";
    texts[MainHudWindow::kBattleLockedTextId] = "Main building level {0} needed";
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(std::vector<std::string>(kTextCount)));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    // The fixture's own texts are cached; these replace them.
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
    ASSERT_EQ(LocalizedStringTable::Instance().GetText(LadderWindow::kScoreTextId), "Best stage {0}");
    LadderWindow::RegisterWindow();
  }
  void TearDown() override {
    BattleState::Instance().Reset();
    PlayerProfile::Instance().Reset();
    TutorialManager::Instance().SetDone(false);
    engine::WallClock::Reset();
    ApiTest::TearDown();
  }

  // The mode served with `entries` left, the entry price and the premium
  // held on both sides; no entry regenerates during the test.
  void Serve(int32_t entries, int32_t price, int32_t premium) {
    StageMode::State state;
    state.entries = entries;
    state.bestStage = 4;
    state.checkpointStage = 1;
    state.regenStart = GameClock::NowSeconds();
    state.entryPrice = price;
    state.wallet = {500, 500, 0, premium};
    mode_ = std::make_shared<StageMode>(state);
    server_->ServeStageMode(mode_);
    SetWallet(500, 500, 0, premium);
  }
  // Opened, both replies in, a frame for the window's step.
  LadderWindow* OpenLobby() {
    LadderWindow* lobby = OpenWindow<LadderWindow>();
    EXPECT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->waitingForStatus);
    EXPECT_TRUE(WaitShown());
    Exchange();
    Frame(0.0f);
    return lobby;
  }
  static MessageBoxPopup* OpenBox() {
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      auto* box = dynamic_cast<MessageBoxPopup*>(handler);
      if (box != nullptr && box->IsOpen()) return box;
    }
    return nullptr;
  }
  static bool Entered() {
    return BattleState::Instance().modeEntered && GameFlowController::Instance().GetMode() == GameMode::UnitScreen;
  }

  std::shared_ptr<StageMode> mode_;
};

TEST_F(LadderWindowTest, TheLobbyShowsTheEntriesAndTheirCostOnceBothRepliesAreIn) {
  const struct {
    const char* name;
    int32_t entries;
    int32_t premium;
    bool startShown;
    std::string cost;  // of the group shown
    bool buyEnabled;
  } cases[] = {
      {"entries left: the start is free", 2, 100, true, "0", false},
      {"none left, the premium covers the price", 0, 100, false, "30", true},
      {"none left, the premium falls short", 0, 20, false, "30", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(c.entries, 30, c.premium);
    LadderWindow* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->waitingForStatus);
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(lobby->attemptsLabel->GetText(), std::to_string(c.entries));
    EXPECT_EQ(lobby->scoreLabel->GetText(), "Best stage 4");
    EXPECT_EQ(lobby->pointsLabel->GetText(), "Start stage 1");
    EXPECT_TRUE(lobby->statusGroup->IsVisible());
    EXPECT_EQ(lobby->percentLabel->GetText(), "Keep 75%");
    EXPECT_TRUE(lobby->refillGroup->IsVisible()) << "below the most entries";
    EXPECT_EQ(lobby->startGroup->IsVisible(), c.startShown);
    EXPECT_EQ(lobby->buyGroup->IsVisible(), !c.startShown);
    EXPECT_EQ((c.startShown ? lobby->entryCostLabel : lobby->refillPriceLabel)->GetText(), c.cost);
    if (!c.startShown) {
      EXPECT_EQ(lobby->buyButton->IsEnabled(), c.buyEnabled);
    }
    lobby->closeButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(lobby->IsOpen());
  }
}

TEST_F(LadderWindowTest, AnEntryEarnedWhileTheLobbyIsOpenShowsWithoutANewRequest) {
  engine::WallClock::SetFixedUtcMillis(1'800'000'000'000);
  Serve(0, 30, 100);
  // Two seconds short of a whole period since the clock started.
  StageMode::State state = mode_->state();
  state.regenStart = GameClock::NowSeconds() - BattleState::GetEntryRegenSeconds() + 2;
  mode_ = std::make_shared<StageMode>(state);
  server_->ServeStageMode(mode_);
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->attemptsLabel->GetText(), "0");
  EXPECT_TRUE(lobby->buyGroup->IsVisible());
  const size_t asked = server_->CommandsOf(280002).size();
  engine::WallClock::AdvanceMillis(3000);
  // The redraw names the entries before it credits the one earned: the
  // label follows at the next redraw.
  for (int frame = 0; frame < 2 * (LadderWindow::kRedrawFrames + 1); ++frame) Frame(0.0f);
  EXPECT_EQ(lobby->attemptsLabel->GetText(), "1");
  EXPECT_TRUE(lobby->startGroup->IsVisible());
  EXPECT_FALSE(lobby->buyGroup->IsVisible());
  EXPECT_EQ(server_->CommandsOf(280002).size(), asked);
  engine::WallClock::Reset();
}

TEST_F(LadderWindowTest, WithNoEntryLeftTheStartPaysThePriceAndEntersTheMode) {
  Serve(0, 30, 100);
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  const size_t priceAsked = server_->CommandsOf(280013).size();
  lobby->buyButton->Raise(UiEventKind::Click);
  MessageBoxPopup* box = OpenBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(Entered()) << "not before the purchase is confirmed";
  box->optionButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Entered());
  EXPECT_FALSE(lobby->IsOpen());
  EXPECT_EQ(Wallet()[3], 70);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(280012).size(), 1u);
  EXPECT_EQ(server_->CommandsOf(280013).size(), priceAsked + 1);
  EXPECT_EQ(mode_->state().entries, 1) << "the entry bought";
  EXPECT_EQ(Wallet()[3], 70) << "the server's premium agrees";
}

TEST_F(LadderWindowTest, WithAnEntryLeftTheStartEntersTheModeAtOnce) {
  Serve(2, 30, 100);
  engine::Camera* camera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
  SceneObjects::mainCamera = camera;
  LadderWindow* lobby = OpenWindow<LadderWindow>();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(camera->enabled()) << "the lobby covers the base";
  lobby->startButton->Raise(UiEventKind::Click);
  lobby->buyButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(Entered()) << "not before the lobby values are in";
  EXPECT_EQ(OpenBox(), nullptr);
  Exchange();
  Frame(0.0f);
  lobby->startButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Entered());
  EXPECT_FALSE(lobby->IsOpen());
  EXPECT_TRUE(camera->enabled()) << "the run is fought on the base it shows";
  EXPECT_EQ(Wallet()[3], 100);
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(280012).empty());
  SceneObjects::mainCamera.Reset();
}

// A resource's information panel leads by its action to the catalogue's
// store tab, the lobby closed (the base shown again once the store closes);
// a touch on the panel itself only takes it down.
TEST_F(LadderWindowTest, AResourcePanelsActionLeadsToTheStoreWithTheBaseShownAgain) {
  Serve(2, 30, 100);
  HubScreen::RegisterWindow();
  engine::Camera* camera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
  SceneObjects::mainCamera = camera;
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(lobby->resourceInfoAction);
  lobby->counterButtons[0]->Raise(UiEventKind::Click);
  EXPECT_TRUE(lobby->resourceInfo.panel->gameObject()->activeInHierarchy());
  lobby->resourceInfo.panel->Raise(UiEventKind::Click);
  EXPECT_FALSE(lobby->resourceInfo.panel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(lobby->IsOpen());
  lobby->counterButtons[0]->Raise(UiEventKind::Click);
  EXPECT_TRUE(lobby->resourceInfoAction->gameObject()->activeInHierarchy()) << "the action shows with its panel";
  lobby->resourceInfoAction->Raise(UiEventKind::Click);
  EXPECT_FALSE(lobby->IsOpen());
  HubScreen* store = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->IsOpen());
  EXPECT_EQ(store->GetCurrentTab(), HubScreen::kStoreTab);
  store->Close();
  EXPECT_TRUE(camera->enabled()) << "the base shown again once the store closes";
  SceneObjects::mainCamera.Reset();
}

// Behind a connection that is lost, each of the lobby's requests in turn
// loses its batch reply, once and then as often as the transport retries
// (three times; a fourth loss is the network box): the batch goes again,
// the server answering a command it answered already with the same reply,
// and the lobby opens with its values, no box standing.
TEST_F(LadderWindowTest, TheLobbyGetsItsValuesWhicheverOfItsRequestsLosesItsReply) {
  using Fault = FakeGameServer::Fault;
  Serve(2, 30, 100);
  server_->SetReplayAnswered(true);
  const size_t before = server_->batchCount();
  LadderWindow* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_FALSE(lobby->waitingForStatus);
  ASSERT_TRUE(Flush());
  std::vector<int32_t> asked;
  const std::vector<FakeGameServer::Batch> batches = server_->batches();
  for (size_t i = before; i < batches.size(); ++i) {
    for (const FakeGameServer::Command& command : batches[i].commands) asked.push_back(command.command);
  }
  ASSERT_NE(std::find(asked.begin(), asked.end(), 280002), asked.end());
  ASSERT_NE(std::find(asked.begin(), asked.end(), 280013), asked.end());
  lobby->closeButton->Raise(UiEventKind::Click);
  for (const int losses : {1, 3}) {
    for (const int32_t command : asked) {
      SCOPED_TRACE("command " + std::to_string(command) + ", lost " + std::to_string(losses) + " times");
      server_->InjectFaultOnCommand(Fault::CloseConnection, command, losses);
      const size_t sent = server_->CommandsOf(command).size();
      lobby = OpenWindow<LadderWindow>();
      ASSERT_NE(lobby, nullptr);
      // Each retry goes a batch interval after its loss, on the client's clock.
      for (int round = 0; round < 20 && (lobby->waitingForStatus || !net().commands().empty()); ++round) {
        ASSERT_TRUE(Settle());
        Advance(0.5f);
      }
      EXPECT_FALSE(lobby->waitingForStatus);
      EXPECT_TRUE(lobby->statusGroup->IsVisible());
      EXPECT_FALSE(WaitShown());
      EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle) << "no box";
      EXPECT_EQ(OpenBox(), nullptr);
      EXPECT_GE(server_->CommandsOf(command).size(), sent + static_cast<size_t>(losses) + 1)
          << "posted again after each loss";
      ASSERT_TRUE(Flush());
      lobby->closeButton->Raise(UiEventKind::Click);
    }
  }
}

TEST_F(LadderWindowTest, TheHudsBattleButtonOpensTheLobbyOnlyFromTheMainBuildingsLevel) {
  Serve(2, 30, 100);
  MainHudWindow::RegisterWindow();
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  TutorialManager::Instance().SetDone(true);
  const int32_t needed = BattleState::GetUnlockLevel();
  for (const int32_t level : {needed - 1, needed}) {
    SCOPED_TRACE(level);
    PlayerProfile::Instance().SetValue(1, level);
    hud->battleButton->Raise(UiEventKind::Click);
    LadderWindow* lobby = WindowManager::Instance().Get<LadderWindow>();
    const bool opened = lobby != nullptr && lobby->IsOpen();
    EXPECT_EQ(opened, level >= needed);
    EXPECT_EQ(TakeNotice(), opened ? "" : "Main building level " + std::to_string(needed) + " needed");
  }
}

}  // namespace
}  // namespace game
