// The resource info panel in a unit window over a base with real level rows:
// what each view shows, the percentage's edges, and where its action leads
// from the counter view and from the others.

#include "game/models/PlayerData.h"
#include "game/screens/training/ResourceInfoPanel.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"
#include "game/api/BaseLevelTables_test.h"

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BattleState.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/TutorialManager.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

using testing::ApiTest;

constexpr int32_t kProductionRow = 930;
constexpr int32_t kHubRow = 931;
constexpr int32_t kEntryBoardRow = 933;

// Opens a unit window whose prefab holds nothing but the panel. Tests drive the panel through
// window_ and read its labels through panel(), so a test that opens the window again must store
// the result in window_.
class ResourceInfoPanelTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    LoadTexts();
    // Type 1 the main building (capped points 40 at level 1, 60 at level 2),
    // type 11 a storage of resource 1 holding 500.
    testing::WriteBaseLevelTables();
    // The unit window on a prefab of the panel alone.
    const std::string path = "Test/ResourceInfoHost";
    WindowManager::Instance().AddRow<UnitProductionWindow>(kProductionRow, path);
    // AddTo binds into the window's own resourceInfo member, which is how panel() sees the
    // elements built here. Passing true also builds the panel button that the action tests raise.
    engine::Prefabs::Register(path, [](engine::Transform* parent) {
      PrefabBuilder b("Host", parent);
      b.Window<UnitProductionWindow>()->resourceInfo.AddTo(b, true);
      return b.root();
    });
    // The windows the two actions lead to are registered up front, because the actions obtain them
    // through GetOrCreate.
    Register<HubScreen>(kHubRow);
    LadderWindow::RegisterWindow();
    window_ = OpenWindow<UnitProductionWindow>();
    ASSERT_NE(window_, nullptr);
  }
  // These singletons outlive a test, so levels and tables set here would otherwise carry over into
  // the next one. The base fixture is torn down last.
  void TearDown() override {
    BattleState::Instance().Reset();
    PlayerProfile::Instance().Reset();
    GameDataRegistry::DropLevelTables();
    ApiTest::TearDown();
  }

  // Each text is "#" and its own id, so a label's content shows which id the panel asked for. The
  // ladder notice alone has a placeholder, to show the level being filled in.
  void LoadTexts() {
    std::vector<std::string> texts(kTextCount);
    texts[ResourceInfoPanel::kLadderLockedTextId] = "Level {0} needed";
    for (int32_t id : {4217, 4218, 4219, 4397, 4398, 4399, 4400, 4401, 4402, 4470}) {
      texts[static_cast<size_t>(id)] = "#" + std::to_string(id);
    }
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(std::vector<std::string>(kTextCount)));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    // The order counts: both files are written before the unload and reload, and the language is
    // chosen before LoadLanguage.
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }

  static Building* Place(int32_t id, int32_t type, int32_t level, BuildingKind kind) {
    return testing::PlaceBaseBuilding(id, type, level, kind);
  }

  ResourceInfoPanel& panel() { return window_->resourceInfo; }
  // An unbound label reads "?", which matches no expected text, so the test fails on a comparison
  // instead of dereferencing an empty reference.
  std::string Shown(const engine::Ref<Label2D>& label) { return label ? label->GetText() : "?"; }
  bool Visible(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }
  bool CapacityShown() { return Visible(panel().capacityGroup) && Visible(panel().capacityLabel); }

  UnitProductionWindow* window_ = nullptr;
};

TEST_F(ResourceInfoPanelTest, AResourceShowsItsWalletAgainstItsStoredLimitWithTheStoragesCapacity) {
  Place(1, 1, 1, BuildingKind::MainBuilding);
  // Two storages of 500 each make the 1000 expected of the capacity line in every case, whatever
  // limit the case sets.
  Place(2, 11, 1, BuildingKind::Storage);
  Place(3, 11, 1, BuildingKind::Storage);
  const struct {
    int32_t amount;
    int32_t limit;
    const char* percent;
  } cases[] = {
      {150, 200, "(75%)"},
      {199, 200, "(99%)"},  // cut toward zero
      {200, 200, "(100%)"},
      {250, 200, "(125%)"},  // nothing clamps an amount above its limit
      {150, 0, "(0%)"},
  };
  // Each round fills the same panel again from the new limit and wallet. 150 × 100 / 200 is 75,
  // 199 of 200 is 99.5 and loses its fraction, and a limit of 0 takes Percentage's early return.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " of " + std::to_string(c.limit));
    PlayerData::SetCapacity1(c.limit);
    SetWallet(c.amount, 0, 0, 0);
    window_->ShowResourceInfo(1);
    EXPECT_TRUE(Visible(panel().panel));
    EXPECT_EQ(Shown(panel().titleLabel), "#4217");
    EXPECT_EQ(Shown(panel().amountLabel), std::to_string(c.amount));
    EXPECT_EQ(Shown(panel().limitLabel), std::to_string(c.limit));
    EXPECT_EQ(Shown(panel().percentLabel), c.percent);
    EXPECT_EQ(Shown(panel().footerLabel), "#4397");
    // The two storages alone: the main building's share of the limit is not in it.
    EXPECT_TRUE(CapacityShown());
    EXPECT_EQ(Shown(panel().capacityLabel), "1000");
    EXPECT_TRUE(Visible(panel().panelButton));
  }
  // The line reads 0 and is not hidden, because ShowCapacity receives a pointer to 0 and not null.
  window_->ShowResourceInfo(3);
  EXPECT_EQ(Shown(panel().titleLabel), "#4219");
  EXPECT_EQ(Shown(panel().capacityLabel), "0") << "no storage of resource 3";
}

TEST_F(ResourceInfoPanelTest, CappedAndCounterPointsHideTheCapacityLine) {
  // Level 2 puts the capped limit at 60, so the 45 points below make 4500 / 60 = 75 percent.
  Place(1, 1, 2, BuildingKind::MainBuilding);
  PlayerData::SetCappedPoints(45);
  window_->ShowCappedPointsInfo(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(Shown(panel().titleLabel), "#4402");
  EXPECT_EQ(Shown(panel().limitLabel), "60") << "the row of the highest main building";
  EXPECT_EQ(Shown(panel().percentLabel), "(75%)");
  EXPECT_EQ(Shown(panel().footerLabel), "#4400");
  EXPECT_FALSE(CapacityShown());
  // The capped view never sets the mark, so its action would be the other one.
  EXPECT_FALSE(panel().counterViewShown);

  const struct {
    int32_t points;
    // Against 100000 these are 0.25, 50 and 99.999 percent before the fraction is cut, so a nearly
    // full total still stays below 100.
    const char* percent;
  } cases[] = {{250, "(0%)"}, {50000, "(50%)"}, {99999, "(99%)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    PlayerData::SetCounterPoints(c.points);
    window_->ShowCounterPointsInfo(UiEvent(UiEventKind::Click, nullptr));
    EXPECT_TRUE(panel().counterViewShown);
    EXPECT_EQ(Shown(panel().titleLabel), "#4470");
    EXPECT_EQ(Shown(panel().limitLabel), "100000");
    EXPECT_EQ(Shown(panel().amountLabel), std::to_string(c.points));
    EXPECT_EQ(Shown(panel().percentLabel), c.percent);
    EXPECT_EQ(Shown(panel().footerLabel), "#4401");
    EXPECT_FALSE(CapacityShown());
  }
}

TEST_F(ResourceInfoPanelTest, TheConfiguredLimitLowersTheCounterPointsFirst) {
  // A panel outside any window, with both actions empty. It borrows two labels from the window's
  // panel to make its output readable; its other references stay empty and are skipped.
  ResourceInfoPanel configured(ResourceInfoPanel::CounterLimit::Configured, nullptr, nullptr);
  configured.limitLabel = panel().limitLabel;
  configured.percentLabel = panel().percentLabel;
  const int32_t maximum = MainSceneController::GetCounterPointsMaximum();
  PlayerData::SetCounterPoints(maximum + 10);
  configured.ShowCounterPointsInfo();
  // The stored points are lowered, not just the figure shown. The percentage alone would not prove
  // it: 100010 of 100000 is 100.01 and is cut to 100 as well.
  EXPECT_EQ(PlayerData::GetCounterPoints(), maximum);
  EXPECT_EQ(Shown(panel().limitLabel), std::to_string(maximum));
  EXPECT_EQ(Shown(panel().percentLabel), "(100%)");
}

TEST_F(ResourceInfoPanelTest, TheActionOfTheCounterViewLeadsToTheLadderOrNamesTheLevelItNeeds) {
  // The ladder's gate depends on the tutorial as well as the level, so the tutorial is finished
  // first and only the level varies.
  TutorialManager::Instance().SetDone(true);
  const int32_t needed = BattleState::GetUnlockLevel();
  // One level below the gate and exactly at it, the two sides of the boundary.
  for (const int32_t level : {needed - 1, needed}) {
    SCOPED_TRACE(level);
    const bool open = level >= needed;
    PlayerProfile::Instance().SetValue(1, level);
    // Opened in each round so that both start from an open host, since the unlocked action closes
    // it.
    window_ = OpenWindow<UnitProductionWindow>();
    window_->ShowCounterPointsInfo(UiEvent(UiEventKind::Click, nullptr));
    // A later resource view keeps the counter mark: the action still goes the counter way.
    window_->ShowResourceInfo(2);
    panel().panelButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(Visible(panel().panel));
    EXPECT_FALSE(panel().counterViewShown);
    // When locked, OpenLadderOrExplain returns before closing the host; when unlocked, the host
    // closes and the ladder opens in its place.
    EXPECT_EQ(window_->IsOpen(), !open);
    const LadderWindow* ladder = WindowManager::Instance().Get<LadderWindow>();
    EXPECT_EQ(ladder != nullptr && ladder->IsOpen(), open);
    EXPECT_EQ(TakeNotice(), open ? "" : "Level " + std::to_string(needed) + " needed");
    // The hub belongs to the other action, so it must stay closed: one tap runs one action.
    const HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
    EXPECT_FALSE(hub != nullptr && hub->IsOpen());
  }
}

TEST_F(ResourceInfoPanelTest, TheActionOfTheOtherViewsOpensTheStoreTabAndATapOnThePanelOnlyCloses) {
  window_->ShowCounterPointsInfo(UiEvent(UiEventKind::Click, nullptr));
  // Raised on the panel and not on its button, so the close handler runs and neither action does.
  panel().panel->Raise(UiEventKind::Click);
  EXPECT_FALSE(Visible(panel().panel));
  EXPECT_FALSE(panel().counterViewShown) << "closing clears the mark";
  EXPECT_TRUE(window_->IsOpen());

  // Relies on the mark having been cleared above; with it still set, this tap would take the
  // counter action instead of opening the store.
  window_->ShowCappedPointsInfo(UiEvent(UiEventKind::Click, nullptr));
  panel().panelButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window_->IsOpen());
  const HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_EQ(hub->GetTab(), HubScreen::kStoreTab);
}

TEST_F(ResourceInfoPanelTest, ARefreshHidesThePanelAndKeepsTheMark) {
  window_->ShowCounterPointsInfo(UiEvent(UiEventKind::Click, nullptr));
  // Opening the window again is the refresh. It goes through Hide, which leaves the mark alone,
  // and not through CloseResourceInfo, which would clear it.
  window_->Open();
  EXPECT_FALSE(Visible(panel().panel));
  EXPECT_TRUE(panel().counterViewShown);
  // A panel its prefab leaves empty is skipped whole.
  ResourceInfoPanel bare;
  // The mark follows the calls even with no element bound: the counter view sets it, and the tap
  // clears it and then finds no action to run.
  bare.ShowResourceInfo(1);
  bare.ShowCounterPointsInfo();
  bare.OnResourceInfoTapped();
  EXPECT_FALSE(bare.counterViewShown);
}

TEST_F(ResourceInfoPanelTest, UnderTheEntryBoardTheCounterViewHidesThePanelButton) {
  // Registering alone creates no window, so the counter view still shows the button at first.
  Register<EntryBoardWindow>(kEntryBoardRow);
  window_->ShowCounterPointsInfo(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_TRUE(Visible(panel().panelButton));
  // Created but not opened by this test: existence is enough to hide the button in the next
  // counter view.
  ASSERT_NE(WindowManager::Instance().GetOrCreate<EntryBoardWindow>(), nullptr);
  window_->ShowCounterPointsInfo(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_FALSE(Visible(panel().panelButton));
  // The capped view does not ask about the entry board, so it brings the hidden button back.
  window_->ShowCappedPointsInfo(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_TRUE(Visible(panel().panelButton));
}

TEST_F(ResourceInfoPanelTest, TheTimedStoresActionWaitsForTheTutorialAndOpensTheStoreTabWithItsFlag) {
  TimedListWindow::RegisterWindow();
  TimedListWindow* store = OpenWindow<TimedListWindow>();
  ASSERT_NE(store, nullptr);
  ResourceInfoPanel& info = store->infoPanel;
  // 1500 of 6000 is 25 percent. The button at index 1 stands for resource 2, hence the second
  // capacity and the second wallet amount.
  PlayerData::SetCapacity2(6000);
  SetWallet(0, 1500, 0, 0);
  store->infoButtons[1]->Raise(UiEventKind::Click);
  EXPECT_EQ(Shown(info.percentLabel), "(25%)");
  TutorialManager::Instance().SetStep(TimedListWindow::kInfoTutorialStep);
  // OnResourceInfoTapped hides the panel before anything else, so a panel still visible after this
  // tap shows that the tap was held before reaching it.
  info.panelButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Visible(info.panel)) << "the tutorial's step holds the action";
  EXPECT_TRUE(store->IsOpen());
  // The same panel is still open from the held tap, so the second tap needs no new view.
  TutorialManager::Instance().SetDone(true);
  info.panelButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(store->IsOpen());
  const HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_TRUE(hub->storeFlag);
  EXPECT_EQ(hub->GetTab(), HubScreen::kStoreTab);
}

}  // namespace
}  // namespace game
