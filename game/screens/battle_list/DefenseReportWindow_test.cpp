// The defense report opened on a record's report values: the taken
// amounts and the points change with their colours, the restore list by
// building type, the restore that pays and sends the pieces once, and the
// collect that adds the rewards.

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiTimed.h"
#include "game/data/MapObjectData.h"
#include "game/json/JsonCodec.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/FriendBattleList.h"
#include "game/models/BaseGrid.h"
#include "game/models/PlayerData.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/DurationFormatter.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/battle_list/DefenseReportWindow.h"

#include "game/battle/control/HomeScreenMode.h"
#include "engine/assets/Resources.h"
#include "game/core/StringTableFixture_test.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "engine/media/SoftwareRaster.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

// Gives each test a report with all counters at zero, a timer that still runs for an hour and an
// empty set of placed pieces. The state lives in process-wide objects, so whatever SetUp or a test
// changes there has to be put back in TearDown or it leaks into the next test.
class DefenseReportTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    DefenseReportWindow::RegisterWindow();
    FriendBattleList::Instance().counters = {};
    PlayerData::boostSeconds = 3600;
    // Stamped with the present moment, so TimerOut is false unless a test moves the stamp back or
    // shortens the timer.
    PlayerData::boostStamp = engine::Time::realtimeSinceStartup();
    // The grid holds a plain pointer to the fixture's own map. TearDown clears it, because the map
    // goes away with the fixture.
    BaseGrid::Instance().placements = &placements_;
    // The restore sends command 210018 and the collect 210024. Both need a scripted answer before
    // a test calls Exchange.
    ScriptReply(210018, JsonCodec::Deserialize(R"({"res1":"0","res2":"0","res3":"0","res4":"0"})"));
    ScriptReply(210024, JsonCodec::Deserialize("{}"));
  }
  void TearDown() override {
    BaseGrid::Instance().placements = nullptr;
    FriendBattleList::Instance().counters = {};
    PlayerData::boostSeconds = 0;
    PlayerData::boostStamp = 0.0f;
    PlayerData::reportPercentage = 0;
    ApiTest::TearDown();
  }
  // Makes a piece the report lists: it needs both the paid-line kind and the pending mark. The id
  // is the key, so adding the same id twice replaces the piece instead of adding another.
  void AddPiece(int32_t id, int32_t type) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = type;
    record->kind = BuildingKind::PaidLine;
    record->pending = true;
    placements_.insert_or_assign(id, record);
  }
  // Opening already refreshes the window, so counters, timer and pieces have to be set before this
  // call.
  static DefenseReportWindow* Open() {
    auto* window = WindowManager::Instance().GetOrCreate<DefenseReportWindow>();
    if (window != nullptr) window->Open();
    return window;
  }
  // Written out here because the window's own red is private to its source file.
  static engine::Color Red() { return {1, 0, 0, 1}; }
  BaseGrid::Placements placements_;
};

// Runs the same window through a plain zero, a loss and a gain. Since the cases follow each other,
// each also has to overwrite the texts and colours the one before it left.
TEST_F(DefenseReportTest, TakenAmountsAndThePointsChangeShowWithTheirColours) {
  struct Case {
    std::array<int32_t, 3> taken;
    int32_t change;
    std::array<std::string, 3> texts;
    bool firstRed, secondRed, lossShown;
    std::string changeText;
  };
  // The first case reddens only the second amount, the second only the first, and the third
  // neither. The 9 in the second case shows as "-9", but its colour isn't checked, as the third
  // amount has no colour target.
  const Case cases[] = {
      {{0, 150, 0}, 0, {"0", "-150", "0"}, false, true, false, "0"},
      {{5, 0, 9}, -12, {"-5", "0", "-9"}, true, false, true, "-12"},
      {{0, 0, 0}, 7, {"0", "0", "0"}, false, false, false, "+7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changeText);
    auto& counters = FriendBattleList::Instance().counters;
    // The order is the one the window reads: one event, three taken amounts, the points change,
    // three rewards.
    counters = {1, c.taken[0], c.taken[1], c.taken[2], c.change, 0, 0, 0};
    DefenseReportWindow* window = Open();
    ASSERT_NE(window, nullptr);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(window->takenLabels[k]->GetText(), c.texts[k]) << k;
    // Comparing with the expected flag checks both ways, so a zero left red from an earlier case
    // fails as well.
    EXPECT_EQ(window->takenLabels[0]->GetTextColor() == Red(), c.firstRed);
    EXPECT_EQ(window->takenLabels[1]->GetTextColor() == Red(), c.secondRed);
    EXPECT_EQ(window->pointsLossLabel->IsVisible(), c.lossShown);
    EXPECT_EQ(window->colourTargets[2]->GetTextColor() == Red(), c.lossShown) << "the points' colour target";
    EXPECT_EQ(window->pointsGainLabel->IsVisible(), !c.lossShown);
    // Reads the label that is shown. The hidden one isn't rewritten and may still hold an earlier
    // text.
    EXPECT_EQ((c.lossShown ? window->pointsLossLabel : window->pointsGainLabel)->GetText(), c.changeText);
    EXPECT_FALSE(window->rewardGroup->IsVisible()) << "no rewards";
    EXPECT_TRUE(window->buttons[2]->IsVisible());
    EXPECT_FALSE(window->timerOutCloseButton->IsVisible()) << "one close button on the Done button's spot";
    window->Close();
  }
}

// Red and light figures alike read where they stand, each beside its icon
// (the content has no icon pictures: the kit's pictograms stand in).
TEST_F(DefenseReportTest, EveryFigureReadsInItsColourBesideItsIcon) {
  const testing::ScopedKitRoot kit;
  // The root is set before the window opens, so that the window belongs to the tree that is drawn.
  WindowManager::Instance().SetRoot(kit.root->transform());
  // Both colours are on the screen with these values: 5, 150 and -12 in red, the count and the
  // third amount in the light one.
  FriendBattleList::Instance().counters = {1, 5, 150, 0, -12, 0, 0, 0};
  DefenseReportWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->pointsLossLabel->GetTextColor(), Red());
  const std::vector<testing::DrawnText> texts = testing::DrawnTexts(*window->transform());
  // There are five figures to find, so fewer texts than that means the drawing itself failed.
  ASSERT_GE(texts.size(), 5u);
  const std::vector<std::string> faint = testing::FaintTexts(*window->transform());
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(faint.empty()) << faint.front();
  // FaintTexts drew the screen again: the draw list the icons are found in.
  testing::DrawnTexts(*window->transform());
  const std::pair<Label2D*, Label2D*> rows[] = {
      {window->countLabel.Get(), window->iconA.Get()},       {window->takenLabels[0].Get(), window->iconA2.Get()},
      {window->takenLabels[1].Get(), window->iconB.Get()},   {window->takenLabels[2].Get(), window->iconC.Get()},
      {window->pointsLossLabel.Get(), window->iconD.Get()},
  };
  for (const auto& [figure, icon] : rows) {
    // A drawn text is matched to its figure through its parent, the label's transform, and not by
    // its wording, which could occur twice.
    const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const testing::DrawnText& t) {
      return t.at->parent() == figure->transform();
    });
    ASSERT_NE(drawn, texts.end()) << figure->gameObject()->name();
    // One fitting renderer is enough. It has to end at or before the text's left edge with a gap
    // below 24 and overlap the text in height: an icon ending at 100 passes for a text starting at
    // 110 and fails for one starting at 124.
    bool iconDrawn = false;
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::MeshRenderer* r = d.renderer.Get();
      // Entries whose renderer is gone, that put no pixel on the screen or that belong to another
      // element prove nothing about this icon.
      if (r == nullptr || d.pixels == 0 || !testing::Under(r->transform(), *icon->transform())) continue;
      // Left of its figure, on its line.
      iconDrawn = iconDrawn || (d.x1 <= drawn->x0 && drawn->x0 - d.x1 < 24 && d.y0 < drawn->y1 && drawn->y0 < d.y1);
    }
    EXPECT_TRUE(iconDrawn) << figure->gameObject()->name();
  }
}

// Once the tab-6 timer has run out the report shows the timer-out panel in
// place of the restore sections and the rewards, with the report's share of
// each taken amount.
TEST_F(DefenseReportTest, ATimerRunOutShowsTheShareOfEachTakenAmount) {
  // The table is indexed by text id, so it has to be longer than the highest id filled below,
  // 3324.
  std::vector<std::string> texts(5021);
  texts[DefenseReportWindow::kTimerOutPercentText] = "share {0}";
  texts[DefenseReportWindow::kTimerOutAmountsText] = "{0}|{1}|{2}";
  engine::Resources::UnloadUnusedAssets();
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  PlayerData::boostSeconds = 5;
  // Stamped 10 s ago with 5 s to run, the timer is out by a clear margin.
  PlayerData::boostStamp = engine::Time::realtimeSinceStartup() - 10.0f;
  PlayerData::reportPercentage = 30;
  // At 30 percent the amounts become 300, 16 (1650 / 100, cut) and 0. The reward of 5 is there so
  // that the hidden reward group is the timer's doing and not the lack of a reward.
  FriendBattleList::Instance().counters = {1, 1000, 55, 0, 0, 5, 0, 0};
  // The case without pieces has to run first, because a piece added in the loop stays for the rest
  // of the test.
  for (const bool pieces : {false, true}) {
    SCOPED_TRACE(pieces ? "something to restore" : "nothing to restore");
    if (pieces) AddPiece(41, 7);
    DefenseReportWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->timerOutPanel->IsVisible());
    EXPECT_FALSE(window->restoreSection->IsVisible());
    EXPECT_FALSE(window->nothingToRestore->IsVisible());
    EXPECT_FALSE(window->rewardGroup->IsVisible()) << "the rewards wait for a running timer";
    EXPECT_EQ(window->timerOutRestoreSection->IsVisible(), pieces);
    EXPECT_EQ(window->timerOutPercentLabel->GetText(), "share 30");
    // Each amount ends in the separator, which is why a space stands before every bar and at the
    // end.
    EXPECT_EQ(window->timerOutAmountsLabel->GetText(), "300 |16 |0 ");
    EXPECT_TRUE(window->timerOutCloseButton->IsVisible());
    EXPECT_FALSE(window->buttons[2]->IsVisible()) << "the timer-out close takes the Done button's spot";
    window->Close();
  }
}

TEST_F(DefenseReportTest, PiecesToRestoreShowOneCellPerTypeAndTheRestoreSendsThemOnce) {
  // Three pieces of one type and one of another have to make two cells, showing 3 and 1.
  for (int32_t id : {11, 12, 13}) AddPiece(id, 40);
  AddPiece(14, 41);
  FriendBattleList::Instance().counters = {1, 0, 0, 0, 0, 0, 0, 0};
  DefenseReportWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->Refresh();  // a second refresh shows each type once still
  ASSERT_EQ(window->restoreList->GetItemCount(), 2);
  // The casts aren't checked, so this relies on the item count asserted above and on the label
  // being element 0 of each cell.
  const auto count = [&](int32_t cell) {
    return dynamic_cast<ItemCell2D*>(window->restoreList->GetItem(cell))->GetElementAs<Label2D>(0)->GetText();
  };
  EXPECT_EQ(count(0), "3");
  EXPECT_EQ(count(1), "1");
  EXPECT_TRUE(window->restoreSection->IsVisible());
  EXPECT_FALSE(window->nothingToRestore->IsVisible());

  // The first click locks the restore and the second has to do nothing. The single command counted
  // after the exchange proves it.
  window->restoreButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->restoreButton->IsEnabled()) << "until the server answers";
  window->restoreButton->Raise(UiEventKind::Click);
  // Checked before the exchange: the window switches to the empty panel on the tap, without
  // waiting for the answer.
  EXPECT_TRUE(window->nothingToRestore->IsVisible());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(210018).size(), 1u);
  EXPECT_NE(Params(210018).find("11"), std::string::npos) << Params(210018);
  EXPECT_TRUE(window->restoreButton->IsEnabled()) << "the answer takes taps again";
  // The restore cleared the marks on the very records the grid holds, so none is flagged any more.
  EXPECT_TRUE(BaseGrid::Instance().GetFlaggedKind11Records().empty());
}

// The marks reply of the player's base marks the paid-line pieces a defence
// damaged: the report lists those to restore, and no piece of another kind
// or left unmarked.
TEST_F(DefenseReportTest, ThePaidLinePiecesTheMarksReplyListsAreTheOnesToRestore) {
  // The marks reply is applied to the loader's own placements, so this test fills that map and
  // points the grid at it in place of the fixture's.
  BaseGrid::Placements& own = PlayerDataLoader::Instance().ownPlacements;
  own = {};
  // Together with the reply, which lists 21 and 23, each piece is a different case: 21 is listed
  // and of the right kind, 22 isn't listed, and 23 is listed but is a wall. Only 21 may remain.
  for (const auto& [id, kind] : {std::pair{21, BuildingKind::PaidLine}, std::pair{22, BuildingKind::PaidLine},
                                 std::pair{23, BuildingKind::Wall}}) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 40;
    record->kind = kind;
    own.insert_or_assign(id, record);
  }
  BaseGrid::Instance().placements = &own;
  ScriptReply(140021, JsonCodec::Deserialize(R"({"ids":["21","23"]})"));
  PlayerDataLoader::Instance().RequestOwnMarks();
  Exchange();
  FriendBattleList::Instance().counters = {1, 0, 0, 0, 0, 0, 0, 0};
  DefenseReportWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->toRestore.size(), 1u);
  EXPECT_EQ(window->toRestore[0]->id, 21);
  EXPECT_TRUE(window->restoreSection->IsVisible());
  window->restoreButton->Raise(UiEventKind::Click);
  Exchange();
  EXPECT_FALSE(own.find(21)->get()->pending) << "restored";
  EXPECT_EQ(Params(210018).find("21") != std::string::npos, true);
  window->Close();
  // The grid lets go of the map before it is emptied. The loader outlives the test, so its pieces
  // have to be removed by hand.
  BaseGrid::Instance().placements = nullptr;
  own = {};
}

TEST_F(DefenseReportTest, CollectingAddsTheRewardsAndSendsOnlyWhenThereAreAny) {
  struct Case {
    std::array<int32_t, 3> rewards;
    size_t sent;
    int32_t resource1;
  };
  // Without rewards no command is sent and the wallet stays at 100. With 30 of the first resource
  // one command goes out and the wallet reaches 100 + 30 = 130.
  const Case cases[] = {{{0, 0, 0}, 0, 100}, {{30, 0, 5}, 1, 130}};
  // The capacities lie far above the amounts used here, so a full store can't decide the result.
  PlayerData::SetCapacity1(1000);
  PlayerData::SetCapacity3(1000);
  PlayerData::reportPercentage = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    SetWallet(100, 0, 0, 0);
    FriendBattleList::Instance().counters = {1, 0, 0, 0, 0, c.rewards[0], c.rewards[1], c.rewards[2]};
    DefenseReportWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The same condition governs both: the group shows exactly when collecting has something to
    // send.
    EXPECT_EQ(window->rewardGroup->IsVisible(), c.sent > 0);
    window->collectButton->Raise(UiEventKind::Click);
    // The window closes in both cases, also when there is nothing to collect.
    EXPECT_FALSE(window->IsOpen());
    Exchange();
    EXPECT_EQ(server_->CommandsOf(210024).size(), c.sent);
    EXPECT_EQ(Wallet()[0], c.resource1);
  }
}

// The attackers' button: the report closes, the battle list opens and the
// home sequence waits for it; its close moves the sequence on.
TEST_F(DefenseReportTest, TheAttackersButtonOpensTheBattleListWhoseCloseMovesTheSequenceOn) {
  Register<PlayerRowsWindow>(9301);
  // The window reaches the sequence through SceneRefs. Without a controller there, its steps do
  // nothing and the states below couldn't be observed.
  auto* selection = engine::GameObject::Create("Selection")->AddComponent<MapSelectionController>();
  SceneRefs::selection = engine::Ref<MapSelectionController>(selection);
  FriendBattleList::Instance().counters = {1, 0, 0, 0, 0, 0, 0, 0};
  DefenseReportWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->attackersButton);
  window->attackersButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->IsOpen());
  auto* rows = WindowManager::Instance().Get<PlayerRowsWindow>();
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->IsOpen());
  // The report must reset the sequence here and not move it on, or the next popup could come up
  // over the battle list.
  EXPECT_EQ(selection->GetSequenceState(), MapSelectionController::kSequenceIdle);
  EXPECT_TRUE(rows->fromPopup) << "opened from the report";
  // Left by its header button, the list returns the home screen to the popup mode.
  auto* screenMode = engine::GameObject::Create("ScreenMode")->AddComponent<HomeScreenMode>();
  SceneRefs::homeScreenMode = engine::Ref<HomeScreenMode>(screenMode);
  // Leaving is what moves the sequence on and sets the screen's mode, so both are checked only
  // after it.
  rows->Leave();
  EXPECT_EQ(selection->GetSequenceState(), MapSelectionController::kSequenceDailyCheck);
  EXPECT_EQ(screenMode->mode, HomeScreenMode::kPopupReturnMode);
  // Another opening is not from the report.
  rows->Open();
  EXPECT_FALSE(rows->fromPopup);
  rows->Close();
  // The references are process-wide, so they are dropped here to keep later tests from finding
  // these objects.
  SceneRefs::homeScreenMode.Reset();
  SceneRefs::selection.Reset();
}

// The pass's countdown, as the player data's reply and the pass's own
// purchase reply give it, decides the report's panels: a running pass shows
// the report's own panels, an ended one the timer-out panel with its shop.
TEST_F(DefenseReportTest, ThePassTimeLeftOfTheRepliesDecidesTheTimerOutPanel) {
  struct Case {
    const char* name;
    int32_t command;
    const char* payload;
    bool timerOut;
  };
  // The replies leave 7200 s, nothing and 604800 s (seven days) on the countdown; only the second
  // should bring up the timer-out panel.
  const Case cases[] = {
      {"the player data with a running pass", 130001,
       R"({"res1":"0","res2":"0","res3":"0","premium":"0","player_counter1":"1","player_counter2":"7200"})", false},
      {"the player data with an ended pass", 130001,
       R"({"res1":"0","res2":"0","res3":"0","premium":"0","player_counter1":"0","player_counter2":"0"})", true},
      {"the pass bought", 360011, R"({"player_counter1":"1","player_counter2":"604800"})", false},
  };
  FriendBattleList::Instance().counters = {1, 10, 0, 0, 0, 0, 0, 0};
  // The pass's purchase asks for the owned items again.
  ScriptReply(340001, JsonData(JsonList{}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from the opposite state: a running timer where the end is expected, and one
    // that ended 10 s ago where it should run. The expected panel can then come only from the
    // reply.
    PlayerData::boostSeconds = c.timerOut ? 3600 : 0;
    PlayerData::boostStamp = engine::Time::realtimeSinceStartup() - 10.0f;
    ScriptReply(c.command, JsonCodec::Deserialize(c.payload));
    if (c.command == 130001) {
      PlayerData::RequestData();
    } else {
      ServerApi::ActivatePremiumBoost();
    }
    Exchange();
    // With 0 s left the timer counts as out only when more than 0 s have passed since its stamp,
    // so the clock has to move. One second changes nothing for the running ones.
    Advance(1.0f);
    DefenseReportWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->timerOutPanel->IsVisible(), c.timerOut);
    // No piece was added, so while the timer runs the empty panel is the one that stands in this
    // place.
    EXPECT_EQ(window->nothingToRestore->IsVisible(), !c.timerOut) << "nothing to restore, shown while the pass runs";
    window->Close();
  }
}

// Once the store timer has run out, the report's Shop opens the store tab
// with the timer's panel; the panel follows the timer when it is renewed.
TEST_F(DefenseReportTest, TheShopOpensTheStoreTabWithItsTimerPanel) {
  HubScreen::RegisterWindow();
  FriendBattleList::Instance().counters = {1, 0, 0, 0, 0, 0, 0, 0};
  // The timer ended 5 s ago, so the shop button's panel is up and the remaining time would be 5 -
  // 10 = -5 if it weren't held at 0.
  PlayerData::boostSeconds = 5;
  PlayerData::boostStamp = engine::Time::realtimeSinceStartup() - 10.0f;
  DefenseReportWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->timerOutShopButton);
  window->timerOutShopButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->IsOpen());
  auto* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->IsOpen());
  EXPECT_EQ(hub->GetTab(), HubScreen::kStoreTab);
  ASSERT_TRUE(hub->timerPanel);
  EXPECT_TRUE(hub->timerPanel->IsVisible());
  EXPECT_EQ(hub->timerPanel->GetText(), DurationFormatter::Format(0)) << "a passed timer never counts below 0";
  PlayerData::boostSeconds = 3600;
  PlayerData::boostStamp = engine::Time::realtimeSinceStartup();
  // The renewed timer reaches the open hub through this call, with no need to open it again.
  hub->RefreshTimerPanel();
  EXPECT_EQ(hub->timerPanel->GetText(), DurationFormatter::Format(3600));
  hub->Close();
  // Reopened directly and not through the report, with the same tab, so the hidden panel shows
  // that the tab alone doesn't bring it up.
  hub->Open(HubScreen::kStoreTab);
  EXPECT_FALSE(hub->timerPanel->IsVisible()) << "an opening of its own shows no timer";
  hub->Close();
}

}  // namespace
}  // namespace game
