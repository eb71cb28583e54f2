// The unit production window against the fake game server through the real
// transport, its per-frame step run by the frame loop on an injected clock:
// the troops each building type offers, the army-space check, taps and holds
// with the debounced queue sync, the head unit's timer, the refusals that
// must not block training, cancel refunds and the rearm lock.

#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/models/UnitProductionModel.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/KitMaterials.h"
#include "engine/media/MeshRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/screens/training/TroopInfoWindow.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BuildingLevels.h"
#include "game/models/BattleStatsModel.h"
#include "game/base/ProductionQueue.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/TroopRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/BootstrapService.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/production/UnitProductionRequest.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

constexpr int64_t kStartMs = 1'700'000'000'000;
constexpr float kFrameSeconds = 0.25f;

std::vector<std::string> Cells(size_t columns, const std::map<size_t, std::string>& cells) {
  std::vector<std::string> row(columns, "0");
  for (const auto& [column, text] : cells) row.at(column) = text;
  return row;
}

// A troop of a category and grade: army space, the cost parts (type code,
// amount), training seconds and the building level it needs.
std::vector<std::string> Troop(int32_t id, int32_t category, int32_t grade, int32_t space, int32_t codeA,
                               int32_t amountA, int32_t codeB, int32_t amountB, int32_t seconds, int32_t level = 1) {
  return Cells(35, {{0, std::to_string(id)}, {5, "Unit"}, {7, std::to_string(space)}, {8, std::to_string(codeA)},
                    {9, std::to_string(amountA)}, {10, std::to_string(codeB)}, {11, std::to_string(amountB)},
                    {14, std::to_string(seconds)}, {15, std::to_string(category)}, {16, std::to_string(grade)},
                    {17, std::to_string(level)}, {34, "-"}});
}

class UnitProductionWindowTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Reset();
    engine::WallClock::SetFixedUtcMillis(kStartMs);
    WriteDataTables({
        TablePacker::Pack("troops",
                          {Troop(1, 1, 1, 1, 1, 10, 2, 4, 60), Troop(4, 1, 2, 4, 1, 30, 0, 0, 30),
                           Troop(5, 1, 3, 3, 1, 20, 0, 0, 30), Troop(2, 1, 6, 2, 5, 7, 0, 0, 40),
                           Troop(6, 2, 1, 1, 1, 10, 0, 0, 30), Troop(11, 3, 1, 1, 1, 10, 0, 0, 30),
                           Troop(12, 3, 6, 1, 1, 10, 0, 0, 30, 9)}),
        TablePacker::Pack("building_types", {Cells(25, {{0, "2"}, {4, "2"}, {6, "3,3"}}),
                                             Cells(25, {{0, "3"}, {4, "2"}, {6, "3,3"}}),
                                             Cells(25, {{0, "62"}, {4, "2"}, {6, "3,3"}})}),
        // A shortfall of resource 1 is offered for premium.
        TablePacker::Pack("price_steps_resource1", {{"1", "1", "0", "1"}}),
        // Skipping time costs premium.
        TablePacker::Pack("price_steps_time", {{"1", "1", "0", "1"}}),
    });
    GameDataRegistry::Instance().PreloadBattleTables();
    std::vector<std::string> texts(5000);
    texts[UnitProductionWindow::kRequirementTextId] = "Needs level {0}";
    texts[UnitProductionWindow::kRequirementTextIdCategory3] = "Needs workshop level {0}";
    texts[UnitProductionWindow::kHeldQueueTextId] = "On hold";
    texts[UnitProductionWindow::kArmyFullTextId] = "Army full";
    texts[UnitProductionWindow::kFinishArmyFullTextId] = "No room";
    texts[UnitProductionWindow::kTutorialFinishTextId] = "Finish it now";
    texts[96] = "Storage too small";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    TutorialManager::Instance().SetDone(true);
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    // The server's wallet, which the client takes over after each send.
    ScriptReply(UnitProductionRequest::kCommand, JsonObject{{std::string(ProtocolKeys::kWallet1), "5000"},
                                                            {std::string(ProtocolKeys::kWallet2), "5000"},
                                                            {std::string(ProtocolKeys::kWallet3), "0"},
                                                            {std::string(ProtocolKeys::kPremium), "500"}});
    UnitProductionWindow::RegisterWindow();
    UnitStatsModel::Instance().SetArmyCapacity(100);
    for (auto* set : {&PlayerData::SetCapacity1, &PlayerData::SetCapacity2, &PlayerData::SetCapacity3}) set(100000);
    SetWallet(1000, 1000, 0, 100);
  }
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  static void Reset() {
    UnitProductionWindow::IsReady = true;
    PlayerProfile::Instance().Reset();
    BaseView::Instance().DestroyAll();
    engine::WallClock::Reset();
  }

  // The window opened on the slot of the display order, as the action bar opens it.
  UnitProductionWindow* OpenOn(int32_t slot) {
    auto* w = WindowManager::Instance().GetOrCreate<UnitProductionWindow>();
    if (w == nullptr) return nullptr;
    w->Open();
    w->ShowBuilding(BaseView::Instance().GetDisplayOrder(), slot);
    return w;
  }
  // One frame of the loop, the game clock moving with it.
  void Tick(float seconds = kFrameSeconds) {
    engine::WallClock::AdvanceMillis(static_cast<int64_t>(seconds * 1000.0f));
    Frame(seconds);
  }
  void Ticks(float seconds, float dt = kFrameSeconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Tick(dt);
  }
  static void Tap(const engine::Ref<Button2D>& button) {
    ASSERT_TRUE(button);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  // A finger held on the button for that long (the kit counts the hold per frame), then lifted.
  void Hold(const engine::Ref<Button2D>& button, float seconds, float dt = 0.05f) {
    ASSERT_TRUE(button);
    button->OnTouchBegan(0.0f, 0.0f);
    for (float t = 0.0f; t < seconds; t += dt) {
      button->OnTouchStationary();
      Tick(dt);
    }
    button->OnTouchEnded(0.0f, 0.0f);
  }
  static ProductionQueue& QueueOf(const UnitProductionWindow& w) {
    return PlayerDataLoader::Instance().GetProductionQueue(*w.building);
  }
  size_t Sent() const { return server_->CommandsOf(UnitProductionRequest::kCommand).size(); }
  // The 150001 commands that have left, once the transport has sent them.
  size_t SentAfterExchange() {
    Exchange();
    return Sent();
  }
};

TEST_F(UnitProductionWindowTest, EachBuildingTypeOffersItsCategoryAndCellsPastTheLastGradeRepeatIt) {
  const struct {
    int32_t buildingType;
    int32_t cell;
    int32_t troop;  // 0: none
  } cases[] = {
      {2, 0, 1}, {2, 1, 4}, {2, 5, 2}, {2, 6, 2}, {2, 3, 0},  // category 1; grade 4 has no troop
      {3, 0, 6}, {3, 6, 0},                                   // category 2
      {62, 0, 11}, {62, 6, 12}, {17, 0, 1},                   // category 3; any other type trains category 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.buildingType << " cell " << c.cell);
    const auto troop = UnitProductionWindow::TroopForCell(c.buildingType, c.cell);
    EXPECT_EQ(troop ? TroopIndex(troop->id) : 0, c.troop);
  }
}

// A cell's info corner lies on its train button: the touch there is the
// info's, the rest of the cell trains; the troop info it opens stands in
// front of the window, which stays open behind it.
TEST_F(UnitProductionWindowTest, ACellsInfoButtonTakesItsTouchAndTheTroopInfoStandsInFront) {
  const testing::ScopedKitRoot root;
  TroopInfoWindow::RegisterWindow();
  AddBuilding(1, 2, 1);
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  const auto frame = [this] { Tick(); };
  const UnitProductionWindow::TroopCell& cell = w->troopCells[1];
  ASSERT_TRUE(cell.infoButton->gameObject()->activeInHierarchy());
  EXPECT_EQ(testing::PressedAtCentreOf(*cell.trainButton, frame), cell.trainButton.Get());
  ASSERT_EQ(testing::PressedAtCentreOf(*cell.infoButton, frame), cell.infoButton.Get());
  Tap(cell.infoButton);
  TroopInfoWindow* info = WindowManager::Instance().Get<TroopInfoWindow>();
  ASSERT_TRUE(info != nullptr && info->IsOpen());
  EXPECT_EQ(testing::PressedAtCentreOf(*info->firstCloseButton, frame), info->firstCloseButton.Get());
}

TEST_F(UnitProductionWindowTest, ATroopThatDoesNotFitTheArmyIsRefusedAndOneThatFitsIsTrained) {
  AddBuilding(1, 2, 1);
  AddBuilding(2, 2, 1, {12, 7});
  UnitStatsModel::Instance().SetArmyCapacity(20);
  UnitStatsModel::Instance().SetArmySize(15);
  // Two units of space 1 queued in the other building count too.
  ProductionQueue& other = PlayerDataLoader::Instance().GetProductionQueueById(2);
  other.Enqueue({TroopType{1}, 2});
  other.startTimeMs = kStartMs;  // not done within the test
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  Tap(w->troopCells[1].trainButton);  // space 4: 15 + 2 + 4 > 20
  EXPECT_EQ(TakeNotice(), "Army full");
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 0);
  EXPECT_EQ(Wallet(), (WalletAmounts{1000, 1000, 0, 100}));
  Tap(w->troopCells[2].trainButton);  // space 3 fits exactly
  EXPECT_EQ(TakeNotice(), "");
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 1);
  EXPECT_EQ(Wallet(), (WalletAmounts{980, 1000, 0, 100}));
}

TEST_F(UnitProductionWindowTest, ABurstOfTapsIsSentOnceASecondAfterTheLastAndATabSwitchSendsAtOnce) {
  AddBuilding(1, 2, 1);
  AddBuilding(2, 3, 1, {12, 7});
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 5; ++i) {
    if (i > 0) Tick(0.1f);
    Tap(w->troopCells[0].trainButton);
  }
  // Five units paid at once, both cost parts (10 of resource 1, 4 of resource 2 each).
  EXPECT_EQ(Wallet(), (WalletAmounts{950, 980, 0, 100}));
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 5);
  ASSERT_NE(w->tabBadgeLabels[0], nullptr);
  Ticks(1.0f);
  EXPECT_EQ(SentAfterExchange(), 0u) << "a second after the last tap is not yet more than a second";
  Ticks(0.25f);
  ASSERT_EQ(SentAfterExchange(), 1u);
  EXPECT_EQ(Params(UnitProductionRequest::kCommand),
            "[{\"building_id\":1,\"extra_value\":0,\"queue_seconds\":1700000000,\"unit_counts\":{\"1\":\"5\"}}]");
  Ticks(3.0f);
  EXPECT_EQ(SentAfterExchange(), 1u) << "nothing changed since";

  // A tap, then the other tab within the second: the first building's queue goes first.
  Tap(w->troopCells[0].trainButton);
  Tick(0.25f);
  w->SelectTab(4);

  EXPECT_EQ(w->building.Get(), BaseView::Instance().FindBuildingById(2));
  ASSERT_EQ(SentAfterExchange(), 2u);
  EXPECT_NE(Params(UnitProductionRequest::kCommand).find("\"building_id\":1,"), std::string::npos);
  EXPECT_NE(Params(UnitProductionRequest::kCommand).find("\"1\":\"6\""), std::string::npos);
  EXPECT_EQ(w->tabBadgeLabels[0]->GetText(), "6");
}

TEST_F(UnitProductionWindowTest, AHoldTrainsAtOnceAndEveryRepeatAndIsSentOnceAfterTheRelease) {
  AddBuilding(1, 2, 1);
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  Ticks(1.5f);  // past any send
  const engine::Ref<Button2D>& train = w->troopCells[0].trainButton;
  // The kit raises the hold once the finger stayed 0.5 s; the lift is its click.
  train->Raise(UiEventKind::LongPress);
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 1) << "the first unit at once";
  // A repeat whenever more than 0.35 s have passed: every 0.4 s in 0.1 s frames.
  Ticks(3.6f, 0.1f);
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 10);
  EXPECT_TRUE(net().commands().empty()) << "nothing is sent while the hold runs";
  Tap(train);  // the lift ends the hold and trains nothing
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 10);
  Tick(0.1f);
  EXPECT_EQ(SentAfterExchange(), 1u) << "at once: the last send is long past";
  EXPECT_NE(Params(UnitProductionRequest::kCommand).find("\"1\":\"10\""), std::string::npos);
  Tap(train);
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 11) << "the next tap trains again";
}

TEST_F(UnitProductionWindowTest, TheHeadTimerCountsOnTheGameClockAndAHeldQueueAndTheTutorialShowTexts) {
  AddBuilding(1, 2, 1);
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  ProductionQueue& queue = QueueOf(*w);
  queue.Enqueue({TroopType{1}, 2});
  queue.startTimeMs = kStartMs - 45'000;
  w->DrawQueueStatus();
  EXPECT_EQ(w->headTimeLabel->GetText(), DurationFormatter::Format(15));
  EXPECT_FLOAT_EQ(w->headProgressBar->GetValue(), 0.75f);
  EXPECT_TRUE(w->queueCells[0].root->IsVisible());
  EXPECT_FALSE(w->queueCells[1].root->IsVisible());
  EXPECT_EQ(w->armyLabel->GetText(), "2/100");
  queue.held = true;
  w->DrawQueueStatus();
  EXPECT_EQ(w->headTimeLabel->GetText(), "On hold");
  for (const auto& [step, text] : std::vector<std::pair<int32_t, std::string>>{{1, "Finish it now"}, {129, "Finish it now"}}) {
    TutorialManager::Instance().SetStep(step);
    w->DrawQueueStatus();
    EXPECT_EQ(w->finishNowCostLabel->GetText(), text) << "step " << step;
  }
}

TEST_F(UnitProductionWindowTest, ARefusalWithoutTheShortfallDialogDoesNotBlockTrainingOrTabs) {
  AddBuilding(1, 2, 1);
  AddBuilding(2, 3, 1, {12, 7});
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  // Short of a cost the storage cannot hold: the controller refuses with
  // text 96 and offers nothing.
  SetWallet(5, 1000, 0, 100);
  PlayerData::SetCapacity1(8);
  Tap(w->troopCells[0].trainButton);
  EXPECT_EQ(TakeNotice(), "Storage too small");
  EXPECT_FALSE(w->paymentPending);
  PlayerData::SetCapacity1(100000);
  SetWallet(1000, 1000, 0, 100);
  Tap(w->troopCells[0].trainButton);
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 1);
  w->SelectTab(4);
  EXPECT_EQ(w->selectedTab, 4);
}

TEST_F(UnitProductionWindowTest, AfterAShortfallIsCoveredTheUnitIsTriedEveryTwoAndAHalfSeconds) {
  AddBuilding(1, 2, 1);
  AddBuilding(2, 3, 1, {12, 7});
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  SetWallet(5, 1000, 0, 100);
  Tap(w->troopCells[0].trainButton);  // 10 of resource 1: the shortfall dialog
  EXPECT_TRUE(w->paymentPending);
  Tap(w->tabButtons[4]);
  EXPECT_EQ(w->selectedTab, 0) << "tabs wait while the dialog is open";
  // The player covered the shortfall, but the wallet is still short at the first try.
  w->OnPaymentCovered();
  Ticks(2.75f);
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 0);
  SetWallet(50, 1000, 0, 100);
  Ticks(2.0f);
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 0) << "the next try comes 2.5 s after the first";
  Ticks(0.5f);
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 1);
  EXPECT_EQ(Wallet()[0], 40);
  EXPECT_FALSE(w->paymentPending);
  EXPECT_TRUE(w->queueChanged);
}

TEST_F(UnitProductionWindowTest, ACancelRefundsWhatTheUnitWasChargedAndAPremiumUnitNothing) {
  AddBuilding(1, 2, 1);
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  Tap(w->troopCells[5].trainButton);  // troop 2: 7 premium
  Tap(w->troopCells[0].trainButton);  // troop 1: 10 and 4
  EXPECT_EQ(Wallet(), (WalletAmounts{990, 996, 0, 93}));
  Tap(w->queueCells[1].button);
  EXPECT_EQ(Wallet(), (WalletAmounts{1000, 1000, 0, 93}));
  Tap(w->queueCells[0].button);
  EXPECT_EQ(Wallet(), (WalletAmounts{1000, 1000, 0, 93})) << "premium creates no resources";
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 0);
  EXPECT_TRUE(w->emptyQueueElement->IsVisible());
}

TEST_F(UnitProductionWindowTest, TheRearmButtonShowsOnlyWhileNothingIsInProduction) {
  AddBuilding(1, 2, 1);
  AddBuilding(2, 2, 1, {12, 7});
  BuildingLevels::Instance().mainBuildingLevel = 4;
  BattleStatsModel::Instance().values.insert_or_assign(std::string(UnitProductionWindow::kRearmCounterKey), "1");
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  Tick();
  EXPECT_TRUE(w->rearmButton->IsVisible());
  // A unit queued in the other building counts as well.
  PlayerDataLoader::Instance().GetProductionQueueById(2).Enqueue({TroopType{1}, 1});
  PlayerDataLoader::Instance().GetProductionQueueById(2).startTimeMs = kStartMs;
  Tick();
  EXPECT_FALSE(w->rearmButton->IsVisible());
  PlayerDataLoader::Instance().GetProductionQueueById(2).items.clear();
  BuildingLevels::Instance().mainBuildingLevel = 3;
  Tick();
  EXPECT_FALSE(w->rearmButton->IsVisible()) << "the main building below level 4";
  BuildingLevels::Instance().mainBuildingLevel = 4;
  Tick();
  EXPECT_TRUE(w->rearmButton->IsVisible());
}

TEST_F(UnitProductionWindowTest, TheWalletBarsCountersOpenTheResourceInfoPanel) {
  AddBuilding(1, 2, 1);
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->resourceInfo.panel);
  EXPECT_FALSE(w->resourceInfo.panel->IsVisible());
  Tap(w->infoCounters[0]);
  EXPECT_TRUE(w->resourceInfo.panel->IsVisible());
  EXPECT_FALSE(w->resourceInfo.counterViewShown);
  Tap(w->infoCounters[4]);
  EXPECT_TRUE(w->resourceInfo.counterViewShown);
  w->Open();  // a refresh hides it again
  EXPECT_FALSE(w->resourceInfo.panel->IsVisible());
}

TEST_F(UnitProductionWindowTest, AnyCloseSendsThePendingQueueAndTheRearmLockOutlastsTheWindow) {
  AddBuilding(1, 2, 1);
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  Tap(w->troopCells[0].trainButton);
  Screen2DHandler::CloseAll();  // the framework's close, not the close button
  EXPECT_EQ(SentAfterExchange(), 1u);
  EXPECT_FALSE(server_->CommandsOf(150008).empty());

  w->Open();
  w->LockRearmButton(0.0f);
  EXPECT_FALSE(UnitProductionWindow::IsReady);
  w->Close();
  w->Open();
  Ticks(1.25f);
  EXPECT_FALSE(UnitProductionWindow::IsReady);
  Ticks(0.5f);
  EXPECT_TRUE(UnitProductionWindow::IsReady);
  EXPECT_TRUE(w->rearmButton->enabled());
}

TEST_F(UnitProductionWindowTest, TheCloseButtonRedrawsTheOpenBoardsIndicatorAndTheRefreshTheBackdrop) {
  KitMaterials::RegisterDefaults();
  EntryBoardWindow::RegisterWindow();
  EntryBoardWindow* board = WindowManager::Instance().GetOrCreate<EntryBoardWindow>();
  ASSERT_NE(board, nullptr);
  board->Open();
  ASSERT_TRUE(board->productionIconReady);
  board->productionIconReady->SetVisible(false);
  AddBuilding(1, 2, 1);
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->backdropRenderer);
  ASSERT_NE(w->backdropRenderer->sharedMaterial(), nullptr);
  EXPECT_EQ(w->backdropRenderer->sharedMaterial(), WindowManager::Instance().GetBackgroundMaterial())
      << "the window background material";
  // A retrain that costs resources: the board's indicator shows it ready.
  UnitProductionModel::Instance().retrainCost = ResourceBundle(10, 0, 0, 0);
  Tap(w->closeButton);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_TRUE(board->productionIconReady->IsVisible());
  UnitProductionModel::Instance().retrainCost = ResourceBundle(0, 0, 0, 0);
  board->Close();
}

TEST_F(UnitProductionWindowTest, TheTabMarkerStandsUnderTheTappedTab) {
  AddBuilding(1, 2, 1);
  AddBuilding(2, 3, 1, {12, 7});
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->tabMarker);
  // The second building stands on tab 4.
  for (const int32_t tab : {4, 0}) {
    Tap(w->tabButtons[static_cast<size_t>(tab)]);
    ASSERT_EQ(w->selectedTab, tab);
    const engine::Vector3 marker = w->tabMarker->transform()->localPosition();
    const engine::Vector3 button = w->tabButtons[static_cast<size_t>(tab)]->transform()->localPosition();
    EXPECT_FLOAT_EQ(marker.x, button.x) << "tab " << tab;
    EXPECT_LT(marker.y, button.y) << "under the tab " << tab;
    EXPECT_GT(marker.y, button.y - 44.0f) << "close under the tab " << tab;
  }
}

// The highlight runs forward to a tab on the right, backward to one on the
// left.
TEST_F(UnitProductionWindowTest, TheTabHighlightPlaysTheClipOfItsDirection) {
  AddBuilding(1, 2, 1);
  AddBuilding(2, 3, 1, {12, 7});
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->tabHighlightAnimation);
  struct Case {
    int32_t tab;
    std::string_view clip;
  };
  for (const Case c : {Case{4, UnitProductionWindow::kForwardClip}, Case{0, UnitProductionWindow::kBackwardClip}}) {
    SCOPED_TRACE(c.tab);
    Tap(w->tabButtons[static_cast<size_t>(c.tab)]);
    ASSERT_EQ(w->selectedTab, c.tab);
    EXPECT_TRUE(w->tabHighlightAnimation->IsPlaying());
    EXPECT_EQ(w->tabHighlightAnimation->GetCurrentClipName(), c.clip);
    EXPECT_TRUE(w->tabHighlight->IsVisible());
  }
}

// From tutorial step 101 to 130 the first troop cell cannot be trained
// (its info still works); before and after, it can.
TEST_F(UnitProductionWindowTest, TheTutorialsTroopStepsBlockTheFirstCell) {
  // The blocked look needs the kit's materials, which come through an
  // interface root.
  testing::MakeMaterialsRoot();
  AddBuilding(1, 2, 1);
  TutorialManager& tutorial = TutorialManager::Instance();
  tutorial.SetDone(false);
  struct Case {
    int32_t step;
    bool trainable;
  };
  for (const Case c : {Case{100, true}, Case{101, false}, Case{130, false}, Case{131, true}}) {
    SCOPED_TRACE(c.step);
    tutorial.SetStep(c.step);
    UnitProductionWindow* w = OpenOn(0);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->troopCells.empty());
    // The list drawn for the building enables its cells; the hints follow
    // with the next full redraw, on the twelfth frame.
    for (int i = 0; i < 12; ++i) Tick();
    const UnitProductionWindow::TroopCell& first = w->troopCells.front();
    EXPECT_EQ(first.trainButton->IsEnabled(), c.trainable);
    EXPECT_TRUE(first.infoButton->IsEnabled());
    w->Close();
  }
  tutorial.SetDone(true);
}

TEST_F(UnitProductionWindowTest, ALockedTroopShowsItsRequirementAndNoCostsAndATapOnlyTellsIt) {
  AddBuilding(1, 62, 1);
  UnitProductionWindow* w = OpenOn(7);  // after the four type-2 and three type-3 slots
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->building);
  ASSERT_EQ(w->building->GetTypeId(), 62);
  // Cell 0: troop 11, open at level 1, 10 of resource 1 and no second part.
  const UnitProductionWindow::TroopCell& open = w->troopCells[0];
  EXPECT_FALSE(open.lockOverlay->IsVisible());
  EXPECT_TRUE(open.levelLabel->IsVisible());
  EXPECT_TRUE(open.firstCostIcons[0]->IsVisible());
  EXPECT_FALSE(open.firstCostIcons[1]->IsVisible());
  EXPECT_EQ(open.firstCostLabel->GetText(), "10");
  EXPECT_TRUE(open.unlockedFrame->IsVisible());
  EXPECT_FALSE(open.secondCostFrame->IsVisible()) << "no second cost";
  EXPECT_FALSE(open.secondCostLabel->gameObject()->activeInHierarchy()) << "its frame takes its amount of 0 away";
  EXPECT_FALSE(open.requirementLabel->IsVisible());
  // Cell 5: troop 12 needs the building at level 9.
  const UnitProductionWindow::TroopCell& locked = w->troopCells[5];
  EXPECT_TRUE(locked.lockOverlay->IsVisible());
  EXPECT_FALSE(locked.levelLabel->IsVisible());
  for (const auto& icon : locked.firstCostIcons) EXPECT_FALSE(icon->IsVisible());
  EXPECT_FALSE(locked.firstCostLabel->IsVisible()) << "an amount of 1 or more hides while locked";
  EXPECT_TRUE(locked.secondCostLabel->IsVisible()) << "an amount of 0 still shows";
  EXPECT_FALSE(locked.unlockedFrame->IsVisible());
  EXPECT_TRUE(locked.requirementLabel->IsVisible());
  EXPECT_EQ(locked.requirementLabel->GetText(), "Needs workshop level 9");
  locked.trainButton->Raise(UiEventKind::Click);
  EXPECT_EQ(TakeNotice(), "Needs workshop level 9");
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 0);
  EXPECT_EQ(Wallet(), (WalletAmounts{1000, 1000, 0, 100}));
}

TEST_F(UnitProductionWindowTest, FinishNowWaitsForTheSyncRefusesAFullArmyAndOtherwiseBuysTheQueue) {
  AddBuilding(1, 2, 1);
  UnitProductionWindow* w = OpenOn(0);
  ASSERT_NE(w, nullptr);
  Tap(w->troopCells[0].trainButton);
  Tap(w->troopCells[2].trainButton);
  Tap(w->troopCells[0].trainButton);
  // Two items: the third queue cell and on stay hidden.
  EXPECT_EQ(w->queueCells[0].countLabel->GetText(), "2");
  EXPECT_EQ(w->queueCells[1].countLabel->GetText(), "1");
  EXPECT_FALSE(w->queueCells[2].root->IsVisible());
  EXPECT_FALSE(w->queueCells.back().root->IsVisible());
  const auto finish = [&] { w->finishNowButton->Raise(UiEventKind::Click); };
  finish();
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(150004).empty()) << "the taps are not sent yet";
  Ticks(1.5f);
  ASSERT_EQ(SentAfterExchange(), 1u);

  // Reopened on a camp of 2 with three units queued.
  UnitStatsModel::Instance().SetArmyCapacity(2);
  ASSERT_EQ(OpenOn(0), w);
  EXPECT_FALSE(w->finishNowButton->IsEnabled());
  finish();
  EXPECT_EQ(TakeNotice(), "No room");
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(150004).empty());

  UnitStatsModel::Instance().SetArmyCapacity(100);
  ASSERT_EQ(OpenOn(0), w);
  EXPECT_TRUE(w->finishNowButton->IsEnabled());
  const int32_t price = BootstrapService::Instance().GetTimeSkipCost(QueueOf(*w).GetRemainingSeconds());
  ASSERT_GT(price, 0);
  EXPECT_EQ(w->finishNowCostLabel->GetText(), std::to_string(price));
  const WalletAmounts before = Wallet();
  const int32_t premium = before[3];
  // The server keeps the wallet the client spent from.
  ScriptReply(150004, JsonObject{{std::string(ProtocolKeys::kWallet1), std::to_string(before[0])},
                                 {std::string(ProtocolKeys::kWallet2), std::to_string(before[1])},
                                 {std::string(ProtocolKeys::kWallet3), std::to_string(before[2])},
                                 {std::string(ProtocolKeys::kPremium), std::to_string(premium - price)}});
  finish();
  Exchange();
  EXPECT_EQ(server_->CommandsOf(150004).size(), 1u);
  EXPECT_EQ(QueueOf(*w).GetUnitCount(), 0);
  EXPECT_EQ(Wallet()[3], premium - price);
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), UnitProductionWindow::kFinishNowSound);
  EXPECT_TRUE(w->emptyQueueElement->IsVisible());

  UnitStatsModel::Instance().SetArmyCapacity(0);
  ASSERT_EQ(OpenOn(0), w);
  EXPECT_FALSE(w->finishNowButton->IsEnabled()) << "no army camp";
}

}  // namespace
}  // namespace game
