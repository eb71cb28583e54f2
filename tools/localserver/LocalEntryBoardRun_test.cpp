// The entry board end to end: the client boots through the real transport
// against the local server in this process, on the packed demo content,
// with the run's board in its battle phase, and its steps are touches
// through the engine's input driver: the HUD's war button opens the
// launcher, whose board tile shows the transition banner and asks for the
// board (430003), which opens on the demo's entries; when the phase runs
// out the board asks for its results (430019), which
// open the standings, and their reload shows the sides (430007). A tap on
// another side's entry through the board's camera opens its detail, whose
// attack asks for the battle (430013); the won board battle's result opens
// the board's garrison choice over the assignment scene, whose confirm
// (430006) plays the scene and then returns home. The launcher's feature
// tile opens the material pages.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/media/SoftwareRaster.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/flow/GameFlowController.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/base/PlayerDataLoader.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneObjects.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/entry_board/BoardStandingsWindow.h"
#include "game/screens/entry_board/BoardTransitionWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/entry_board/MaterialSlotWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/windows/CallbackNoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/localserver/LocalChat.h"
#include "tools/localserver/LocalClan.h"
#include "game/scene/DemoBoardModel.h"
#include "tools/localserver/LocalEntryBoard.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

// The first account the run's server hands out.
constexpr const char* kPlayer = "u1";
// The battle phase's seconds left at each board answer: long enough for
// the steps before its end, which the test then waits out.
constexpr int32_t kPhaseSeconds = 60;
// A phase that outlasts the test.
constexpr int32_t kLongPhaseSeconds = 86400;
// The board's battle phase.
constexpr int32_t kBattleState = 4;

// The board runs, whose battle phase lasts PhaseSeconds at each board
// answer: the launcher's and the board's steps.
template <int32_t PhaseSeconds>
class EntryBoardRun : public LocalRunPart {
 protected:
  // The board's sides are clans: the player founds one before the boot.
  void PrepareServer() override {
    local_->clansForSetup().Found(
        game::JsonCodec::Deserialize(R"({"name":"Night Owls","emblem":"2","join_mode":"1","option1":"1",
                                         "option2":"0","description":"board test"})"),
        kPlayer);
    local_->entryBoardForSetup().SetPhase(kBattleState, PhaseSeconds);
  }
  void FinishRun() override {
    if (boardModelInstalled_) game::DemoBoardModel::Uninstall();
    game::EntryBoardWindow::SetIntroFlag(false);
  }
  size_t SentWithKind(int32_t command, const std::string& kind) {
    size_t count = 0;
    for (const auto& c : local_->core().CommandsOf(command)) {
      count += game::JsonCodec::Serialize(c.params).find("\"kind\":" + kind) != std::string::npos ? 1 : 0;
    }
    return count;
  }


  // The HUD's war button opens the launcher on the board's state.
  void OpenLauncher(game::BattleModeLauncherWindow*& launcher) {
    TouchElement(game::MainHudWindow::GetOpen()->clanWarButton.Get());
    ASSERT_TRUE(StepUntil([&] { return (launcher = game::BattleModeLauncherWindow::GetOpen()) != nullptr; }, 400, kFrame))
        << OpenWindows() << "; the touch went to " << lastPressed_;
  }

  // The launcher's one-time notices stand over its tiles: a player taps
  // them away, topmost first, before the tile takes a touch.
  void CloseStandingNotices() {
    for (int closed = 0;; ++closed) {
      game::CallbackNoticePopup* top = game::CallbackNoticePopup::TopmostOpen();
      if (top == nullptr) return;
      ASSERT_LT(closed, 4) << "a notice that its close button does not close: " << OpenWindows();
      TouchElement(top->closeButton.Get());
      StepUntil([&] { return !top->IsOpen(); }, 100, kFrame);
    }
  }

  // The tile on the launcher to the open board.
  void OpenBoardByTile(game::EntryBoardWindow*& board) {
    game::BattleModeLauncherWindow* launcher = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenLauncher(launcher));
    ASSERT_TRUE(StepUntil([&] { return launcher->stageButton1 && launcher->stageButton1->IsVisible(); }, 400, kFrame))
        << "the battle phase's board tile; 430001 x" << Sent(430001);
    ASSERT_NO_FATAL_FAILURE(CloseStandingNotices());
    TouchElement(launcher->stageButton1.Get());
    auto* banner = game::WindowManager::Instance().Get<game::BoardTransitionWindow>();
    ASSERT_TRUE(banner != nullptr && banner->IsOpen()) << OpenWindows() << "; the touch went to " << lastPressed_;
    ASSERT_TRUE(StepUntil([&] { return (board = OpenBoard()) != nullptr; }, 2000, kFrame))
        << OpenWindows() << "; 430003 x" << Sent(430003);
  }

  // The open windows with the texts they show, for a failure's message.
  static std::string OpenTexts() {
    std::string out = OpenWindows();
    for (game::Screen2DHandler* h : game::Screen2DHandler::GetOpenList()) {
      if (dynamic_cast<game::EntryBoardWindow*>(h) != nullptr) continue;
      for (const game::Label2D* label : h->gameObject()->GetComponentsInChildren<game::Label2D>(false)) {
        if (!label->GetText().empty()) out += " [" + label->GetText() + "]";
      }
    }
    return out;
  }

  static game::EntryBoardWindow* OpenBoard() {
    auto* board = game::WindowManager::Instance().Get<game::EntryBoardWindow>();
    return board != nullptr && board->IsOpen() ? board : nullptr;
  }

  // Called once the client has booted (a first boot clears downloaded
  // bundles): the model bundle holds the board of look 1.
  ::testing::AssertionResult InstallBoardModel() {
    boardModelInstalled_ = true;
    if (!game::DemoBoardModel::Install()) {
      return ::testing::AssertionFailure() << "the board bundle did not go to " << game::DemoBoardModel::BundlePath();
    }
    return ::testing::AssertionSuccess();
  }
  // Every notice that comes up within the next seconds, closed by touch.
  void CloseHints() {
    const auto openHint = [] {
      for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
        if (auto* hint = dynamic_cast<game::CallbackNoticePopup*>(open)) return hint;
      }
      return static_cast<game::CallbackNoticePopup*>(nullptr);
    };
    for (int frame = 0; frame < 100; ++frame) {
      if (game::CallbackNoticePopup* hint = openHint()) {
        TouchElement(hint->closeButton.Get());
        ASSERT_FALSE(hint->IsOpen()) << "the touch went to " << lastPressed_;
      }
      Step(kFrame);
    }
  }
  // A tap on the entry's board object, through the board's own camera.
  void TapEntry(game::EntryBoardWindow* board, int32_t entryId) {
    ASSERT_TRUE(board->entryAnchors.contains(entryId)) << "entry " << entryId << " stands on the board";
    ASSERT_TRUE(board->boardCameraControl && board->boardCameraControl->camera);
    TouchAt(board->boardCameraControl->camera->WorldToScreenPoint(
        board->entryAnchors.at(entryId)->transform()->position()));
  }
  // Whether a row of the chat table shows the text.
  static bool ChatShows(const game::EntryBoardWindow& board, const std::string& text) {
    if (!board.chatView) return false;
    for (int32_t i = 0; i < board.chatView->GetEntryCount(); ++i) {
      game::Element2D* row = board.chatView->GetEntry(i);
      if (row == nullptr) continue;
      for (const game::Label2D* label : row->gameObject()->GetComponentsInChildren<game::Label2D>(true)) {
        if (label->GetText().find(text) != std::string::npos) return true;
      }
    }
    return false;
  }

  // Whether the board's model went into the model bundle, to come out again.
  bool boardModelInstalled_ = false;
};

using EntryBoardRunTest = LocalRunFixture<EntryBoardRun<kPhaseSeconds>>;

TEST_F(EntryBoardRunTest, TheBoardTileOpensTheRunningBoardAndItsEndTheStandings) {
  ASSERT_TRUE(BootToHome());
  // The tile: the banner, the board's header and entries, the board.
  game::EntryBoardWindow* board = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenBoardByTile(board));
  EXPECT_EQ(SentWithKind(430003, "1"), 1u) << "the header first";
  EXPECT_GE(SentWithKind(430003, "3"), 1u) << "then the entries";
  const game::PlayerStateModel& model = game::PlayerStateModel::Instance();
  ASSERT_NE(model.FindEntry(4), nullptr) << "the demo's entries are on the board";
  EXPECT_EQ(model.FindEntry(4)->ownerName, "Brook");
  EXPECT_EQ(model.slotDescriptors[1], "Blue Fords");

  // The phase runs out: the board asks for its results, whose reply opens
  // the standings on the leaders.
  const size_t results = Sent(430019);
  game::BoardStandingsWindow* standings = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    standings = game::WindowManager::Instance().Get<game::BoardStandingsWindow>();
    return standings != nullptr && standings->IsOpen();
  }, 2000, 0.25f)) << OpenWindows() << "; 430019 x" << Sent(430019);
  EXPECT_GT(Sent(430019), results);
  ASSERT_TRUE(standings->leaderRows[0].name);
  EXPECT_EQ(standings->leaderRows[0].name->GetText(), "Brook");

  // The reload asks for the sides' standings, which fill the table.
  const size_t sides = Sent(430007);
  ASSERT_TRUE(standings->reloadButton && standings->reloadButton->gameObject()->activeInHierarchy());
  // The kit's click: at the reload's place a screen touch reaches the
  // board's score button, which stays in front.
  standings->reloadButton->OnTouchBegan(0.0f, 0.0f);
  standings->reloadButton->OnTouchEnded(0.0f, 0.0f);
  ASSERT_TRUE(StepUntil([&] { return Sent(430007) > sides; }, 400, kFrame));
  ASSERT_TRUE(StepUntil([&] { return standings->IsOpen() && standings->sideNames[1] == "Blue Fords"; }, 400, kFrame))
      << OpenWindows();
  // The board is still open: the table lists the sides in rank order.
  ASSERT_EQ(standings->rankOrder.size(), standings->standingsRows.size());
  for (size_t r = 0; r < standings->standingsRows.size(); ++r) {
    ASSERT_TRUE(standings->standingsRows[r].name);
    EXPECT_EQ(standings->standingsRows[r].name->GetText(),
              standings->sideNames[static_cast<size_t>(standings->rankOrder[r])])
        << r;
  }
}

// A phase that outlasts the test, with the board's model in the model
// bundle and the battle's prefabs registered.
using EntryBoardAttackRunTest = LocalRunFixture<EntryBoardRun<kLongPhaseSeconds>>;

// Entry 4 is Blue Fords', held by Brook; the player's side is Red Hills.
TEST_F(EntryBoardAttackRunTest, AnotherSidesEntryIsAttackedByTouchAndTheWonEntryIsGarrisonedBeforeHome) {
  ASSERT_TRUE(BootToHome());
  ASSERT_TRUE(RegisterBattleContent());
  ASSERT_TRUE(InstallBoardModel());
  game::EntryBoardWindow* board = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenBoardByTile(board));
  ASSERT_TRUE(StepUntil([&] { return !board->introRunning; }, 400, kFrame)) << "the camera intro ends";
  // The phase's first-visit hints come as the intro ends; their buttons
  // close them.
  ASSERT_NO_FATAL_FAILURE(CloseHints());

  // A tap on a free entry opens its detail; the arrow steps to the next.
  ASSERT_NO_FATAL_FAILURE(TapEntry(board, 3));
  ASSERT_EQ(board->shownEntryId, 3) << "the touch went to " << lastPressed_ << "; " << OpenWindows();
  ASSERT_TRUE(board->detailRoot && board->detailRoot->activeSelf());
  EXPECT_EQ(board->selectedEntryId, 3);
  TouchElement(board->nextEntryButton.Get());
  ASSERT_EQ(board->shownEntryId, 4) << "the touch went to " << lastPressed_;
  EXPECT_EQ(board->ownerLineLabel->GetText(), "Held by Brook");
  ASSERT_TRUE(board->detailElementD && board->detailElementD->IsVisible() && board->detailElementD->IsEnabled());

  // The attack: a warning may hold it back; its confirmation sends it.
  const size_t growth = Sent(430013);
  TouchElement(board->detailElementD.Get());
  if (Sent(430013) == growth && game::PopupManager::Instance().GetMessageBox() != nullptr) {
    ASSERT_TRUE(ConfirmBox());
  }
  ASSERT_TRUE(StepUntil([&] { return Sent(430013) > growth; }, 200, kFrame)) << "the touch went to " << lastPressed_;
  game::GameFlowController& flow = game::GameFlowController::Instance();
  ASSERT_TRUE(StepUntil([&] { return flow.GetState() == game::FlowState::Deployment; }, 2000, kFrame)) << OpenTexts();
  EXPECT_TRUE(flow.IsBoardBattleMode());
  EXPECT_EQ(game::PlayerStateModel::Instance().battleEntryId, 4);

  // The board outpost's refinery and cannon fall to the riflemen: three stars.
  ASSERT_TRUE(DeployByTouch({2.5f, 5.5f, 10.5f, 20.5f, 30.5f}, 5.5f)) << OpenTexts();
  ASSERT_TRUE(StepUntil([&] { return flow.GetState() == game::FlowState::BoardResult; }, 6000, 0.1f)) << OpenWindows();
  EXPECT_EQ(flow.GetStarCount(), 3);
  ASSERT_TRUE(ContinueFromResult());
  EXPECT_TRUE(flow.HasWon());

  // Back over the assignment scene to the board, in the won entry's
  // garrison view: the server names it as waiting for its garrison.
  ASSERT_TRUE(StepUntil([&] { return (board = OpenBoard()) != nullptr; }, 400, kFrame))
      << OpenWindows() << "; the touch went to " << lastPressed_;
  auto* assign = game::WindowManager::Instance().Get<game::EntryAssignWindow>();
  ASSERT_TRUE(assign != nullptr && assign->IsOpen()) << OpenWindows();
  EXPECT_TRUE(board->returnedFromBattle);
  EXPECT_EQ(local_->entryBoardForSetup().PendingGarrison(), 4);
  const game::PlayerStateModel& model = game::PlayerStateModel::Instance();
  // The board's own requests and polls on the way keep the choice.
  for (int frame = 0; frame < 60; ++frame) Step(kFrame);
  EXPECT_EQ(model.commitEntryId, 4);
  ASSERT_EQ(board->shownEntryId, 4);
  ASSERT_TRUE(board->confirmGarrisonButton && board->confirmGarrisonButton->gameObject()->activeInHierarchy() &&
              board->confirmGarrisonButton->IsVisible());
  ASSERT_TRUE(board->commanderPanelList && board->commanderPanelList->activeInHierarchy()) << "the list to pick from";

  // The rows' assign buttons pick free commanders up to the entry's slots.
  const auto row = model.GetEntryRow(4);
  ASSERT_TRUE(row != nullptr && row->column15 >= 1) << "row " << model.FindEntry(4)->rowId << " of " << model.boardTier << ": " << (row ? row->column15 : -9);
  const auto slots = static_cast<size_t>(row->column15);
  for (int32_t i = 0; i < board->commanderList->GetItemCount() && board->chosenCommanders.size() < slots; ++i) {
    auto* pick = game::ChatWindow::CellPart<game::Button2D>(board->commanderList->GetItem(i),
                                                            game::EntryBoardWindow::kCmdAssign);
    if (pick == nullptr || !pick->IsVisible()) continue;
    const size_t before = board->chosenCommanders.size();
    TouchElement(pick);
    ASSERT_EQ(board->chosenCommanders.size(), before + 1) << "row " << i << ": the touch went to " << lastPressed_;
  }
  ASSERT_EQ(board->chosenCommanders.size(), slots) << "free commanders for every slot";
  const std::vector<int32_t> chosen = board->chosenCommanders;

  // The confirm sends the garrison; its reply closes the board and the
  // scene plays the chosen commanders against the defenders.
  TouchElement(board->confirmGarrisonButton.Get());
  ASSERT_TRUE(StepUntil([&] { return OpenBoard() == nullptr; }, 400, kFrame))
      << OpenWindows() << "; the touch went to " << lastPressed_ << "; 430006 x" << Sent(430006);
  ASSERT_EQ(Sent(430006), 1u);
  EXPECT_EQ(model.commitEntryId, -1);
  EXPECT_EQ(model.pendingIds, chosen);
  EXPECT_EQ(local_->entryBoardForSetup().PendingGarrison(), -1) << "the server stationed the garrison";
  ASSERT_TRUE(assign->IsOpen()) << OpenWindows();
  EXPECT_GE(assign->sceneStart, 0.0f) << "the scene plays";
  EXPECT_TRUE(assign->secondSceneObject && assign->secondSceneObject->activeSelf());
  EXPECT_TRUE(assign->closeButton && assign->closeButton->IsVisible()) << "the player may leave the scene";

  // The scene ends by itself and the game goes home.
  ASSERT_TRUE(StepUntil([&] { return !assign->IsOpen(); }, 2000, 0.1f)) << OpenWindows();
  ASSERT_TRUE(StepUntil([&] { return game::MainHudWindow::GetOpen() != nullptr; }, 2000, kFrame)) << OpenWindows();
  EXPECT_EQ(flow.GetState(), game::FlowState::Idle);
  EXPECT_TRUE(game::SceneObjects::objectRoot && game::SceneObjects::objectRoot->activeSelf()) << "the base is back";
}

TEST_F(EntryBoardRunTest, TheFeatureTileOpensTheMaterialPages) {
  ASSERT_TRUE(BootToHome());
  game::BattleModeLauncherWindow* launcher = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenLauncher(launcher));
  ASSERT_TRUE(launcher->featureButton && launcher->featureButton->gameObject()->activeInHierarchy());
  ASSERT_NO_FATAL_FAILURE(CloseStandingNotices());
  TouchElement(launcher->featureButton.Get());
  game::MaterialSlotWindow* pages = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    pages = game::WindowManager::Instance().Get<game::MaterialSlotWindow>();
    return pages != nullptr && pages->IsOpen();
  }, 200, kFrame)) << OpenWindows() << "; the touch went to " << lastPressed_;
  EXPECT_EQ(pages->currentPage, 1);
  TouchElement(pages->nextButton.Get());
  EXPECT_EQ(pages->currentPage, 2) << "the touch went to " << lastPressed_;
}


// A phase that outlasts the test: the board stays open.
using EntryBoardChatRunTest = EntryBoardAttackRunTest;

TEST_F(EntryBoardChatRunTest, TheChatTabSendsAMessageThatTheTableShows) {
  ASSERT_TRUE(BootToHome());
  game::EntryBoardWindow* board = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenBoardByTile(board));
  ASSERT_TRUE(board->mainTabs);
  // The wait indicator holds every touch while the board's replies are out:
  // a tap it took is made again once it has gone, as a player would.
  for (int tries = 0; tries < 5 && board->mainTabIndex != game::EntryBoardWindow::kChatTab; ++tries) {
    StepUntil([] { return !game::PopupManager::Instance().IsWaitIndicatorShown(); }, 400, kFrame);
    TouchElement(board->mainTabs->tabs.at(game::EntryBoardWindow::kChatTab).Get());
    Step();
  }
  ASSERT_EQ(board->mainTabIndex, game::EntryBoardWindow::kChatTab) << "the touch went to " << lastPressed_ << "; " << OpenWindows();
  ASSERT_TRUE(board->chatInputField && board->chatSendButton);
  const std::string text = "Hold the ford until dusk";
  board->chatInputField->SetText(text);
  // A send the window did not take (the sender's rate still counting, a reply
  // still out) leaves the text in its field: the player taps Send again.
  for (int tries = 0; tries < 5 && board->chatInputField->GetText() == text; ++tries) {
    if (tries > 0) StepFor(1.0f);
    TouchWhenFree(board->chatSendButton.Get());
  }
  ASSERT_NE(board->chatInputField->GetText(), text) << "the send was not taken; the touch went to " << lastPressed_;
  // Channel 0 is the board's second channel; the server keeps it by board id.
  const LocalChat::Channel channel = board->chatChannelIndex == 1 ? LocalChat::Channel::BoardA
                                                                  : LocalChat::Channel::BoardB;
  const std::string boardId = std::to_string(game::PlayerStateModel::Instance().boardId);
  // The chat service posts on its own connection, which the late-reply
  // allowance does not watch: after the frames' budget a loaded machine gets
  // up to half a minute more, frames on with no game time passing.
  const auto posted = [&] { return !local_->chat().Messages(channel, boardId).empty(); };
  StepUntil(posted, 4000, kFrame);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!posted() && std::chrono::steady_clock::now() < deadline) Step(0.0f);
  ASSERT_TRUE(posted()) << "channel " << board->chatChannelIndex << ", the touch went to " << lastPressed_;
  EXPECT_EQ(local_->chat().Messages(channel, boardId).back().text, text);
  EXPECT_TRUE(StepUntil([&] { return ChatShows(*board, text); }, 2000, 0.25f)) << "the table shows the message";
}

}  // namespace
}  // namespace localserver
