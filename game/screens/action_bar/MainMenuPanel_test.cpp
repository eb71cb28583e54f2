// The action bar's default action: what a second tap on the selected
// building runs, and what keeps it from running.

#include "game/screens/action_bar/MainMenuPanel.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <memory>
#include <set>
#include <string>

#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/training/UnitUpgradeWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/platform/ClientSettings.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/entry_board/StationedUnitsWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/upgrade/GarrisonWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/screens/upgrade/CommanderSlotWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The code comes from the kind and level alone, so this test needs neither a bar nor a building
// object. The two Clan rows show that level matters: level 3 gives the clan window's code, level 0
// gives 0, the value that stands for no action.
TEST(MainMenuPanelTest, TheDefaultActionCodeFollowsTheBuildingKind) {
  using K = BuildingKind;
  const struct {
    BuildingKind kind;
    int32_t level, code;
  } cases[] = {
      {K::Production, 1, MainMenuPanel::kActionProduction},    {K::UnitUpgrade, 1, MainMenuPanel::kActionUnitUpgrade},
      {K::Clan, 3, MainMenuPanel::kActionClanWindow},          {K::Clan, 0, 0},  // a clan building at level 0: nothing
      {K::CommanderPost, 1, MainMenuPanel::kActionCommanderSlots}, {K::SquadDrop, 1, MainMenuPanel::kActionKind17Window},
      {K::ItemSlots, 1, MainMenuPanel::kActionItemSlots},      {K::Resource, 1, MainMenuPanel::kActionInfo},
      {K::None, 0, MainMenuPanel::kActionInfo},
  };
  for (const auto& c : cases) {
    // All rows fail on this same line, so the streamed kind and level are what tell them apart.
    EXPECT_EQ(MainMenuPanel::DefaultActionCode(c.kind, c.level), c.code) << "kind " << Code(c.kind) << " level " << c.level;
  }
}

// Three pairs of codes share an icon; every other code has its own.
TEST(MainMenuPanelTest, ThreePairsOfCodesShareAnIconAndTheRestAreDistinct) {
  const auto& names = MainMenuPanel::iconNames;
  // The indices are action codes, so renumbering a code means moving its icon name and these pairs
  // with it.
  EXPECT_EQ(names[7], names[19]);
  EXPECT_EQ(names[14], names[17]);
  EXPECT_EQ(names[27], names[28]);
  // A set drops repeats. The three pairs checked above cost one entry each, hence size minus 3;
  // one more shared name, even between two of the pairs, would lower the count further and fail.
  const std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size() - 3);
}

// Gives each test a bar with nothing selected and a kind 3, level 1 building, whose default action
// is kActionInfo. Tests select the building themselves through ShowContextButtons.
class MainMenuPanelRunTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The bar's class-wide values as a fresh client has them: a block an
    // earlier test's bar left running must not hold this one.
    MainMenuPanel::InitStatics();
    bar_ = engine::GameObject::Create("Bar")->AddComponent<MainMenuPanel>();
    building_ = MakeBuilding(3, 1);
  }
  // Builds a building from a hand-made record. The id follows the kind, so kind 3 gets id 43, and
  // two buildings of one kind share an id.
  static Building* MakeBuilding(int32_t kind, int32_t level) {
    auto record = std::make_shared<MapObjectData>();
    record->id = 40 + kind;
    record->kind = static_cast<BuildingKind>(kind);
    record->level = level;
    record->state = 2;
    Building* building = engine::GameObject::Create("Building")->AddComponent<Building>();
    building->Init(record);
    return building;
  }
  // Null covers both a window that was never created and one that exists but is closed, so a
  // non-null result means it is open now.
  template <class W>
  static W* OpenOne() {
    W* window = WindowManager::Instance().Get<W>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  void TearDown() override {
    // The HUD flag is static and the settings are a singleton, so a lock left by one test would
    // carry over into the next. Both are put back before the base fixture is taken down.
    MainHudWindow::hudInputReady = true;
    ClientSettings::Instance().SetInputLocked(false);
    ApiTest::TearDown();
  }
  MainMenuPanel* bar_ = nullptr;
  Building* building_ = nullptr;
};

TEST_F(MainMenuPanelRunTest, ItBlocksTheActionsForOneAndAHalfSecondsAndRunsTheKindsAction) {
  // With no selection the call returns without even starting the block, which is why actionsReady
  // stays true.
  bar_->RunDefaultAction();
  EXPECT_TRUE(bar_->actionsReady) << "nothing selected: nothing runs";
  EXPECT_EQ(bar_->lastDefaultAction, 0);

  bar_->ShowContextButtons(building_->gameObject(), building_);
  EXPECT_TRUE(bar_->Shows(building_));
  bar_->RunDefaultAction();
  EXPECT_EQ(bar_->lastDefaultAction, MainMenuPanel::kActionInfo);
  EXPECT_FALSE(bar_->actionsReady);
  Steps(40, 1.0f / 30.0f);  // 1.33 s
  EXPECT_FALSE(bar_->actionsReady);
  // 46 steps of 1/30 s make about 1.53 s, just past the block's 1.5 s. The check before this, at
  // 1.33 s, shows that the block does not end early.
  Steps(6, 1.0f / 30.0f);
  EXPECT_TRUE(bar_->actionsReady);
}

// The block starts before the HUD lock is looked at: actionsReady turns false although
// lastDefaultAction stays 0. Clearing the selection still works under the lock.
TEST_F(MainMenuPanelRunTest, WhileTheHudIsLockedOnlyTheBlockRuns) {
  bar_->ShowContextButtons(building_->gameObject(), building_);
  MainHudWindow::hudInputReady = false;
  bar_->RunDefaultAction();
  EXPECT_FALSE(bar_->actionsReady);
  EXPECT_EQ(bar_->lastDefaultAction, 0);
  bar_->ClearSelection();
  EXPECT_FALSE(bar_->Shows(building_));
}

// Each kind's default action opens its window on the building; the
// commander slots need a commander post.
TEST_F(MainMenuPanelRunTest, TheDefaultActionOpensTheWindowOfTheKind) {
  Register<BuildingLevelWindow>(9101);
  Register<UnitUpgradeWindow>(9102);
  Register<GarrisonWindow>(9103);
  Register<ClanWindow>(9104);
  // Registered although its row below expects it closed, so that a null there comes from the
  // building and not from an unregistered window.
  Register<CommanderSlotWindow>(9105);
  Register<UnitProductionWindow>(9106);
  Register<StationedUnitsWindow>(9107);
  // Each row carries its own check. The lambdas capture nothing, so they convert to plain function
  // pointers and get the building as an argument.
  const struct {
    int32_t kind, level;
    bool (*opened)(const Building&);
  } cases[] = {
      {3, 1, [](const Building& b) {
         const BuildingLevelWindow* w = OpenOne<BuildingLevelWindow>();
         return w != nullptr && w->shown.Get() == &b && w->infoMode;
       }},
      {7, 2, [](const Building& b) { return OpenOne<UnitUpgradeWindow>() && OpenOne<UnitUpgradeWindow>()->shown.Get() == &b; }},
      {18, 3, [](const Building& b) {
         const GarrisonWindow* w = OpenOne<GarrisonWindow>();
         return w != nullptr && w->buildingId == b.GetDataId() && w->buildingLevel == 3;
       }},
      {10, 1, [](const Building&) { return OpenOne<ClanWindow>() != nullptr; }},
      {10, 0, [](const Building&) { return OpenOne<ClanWindow>() == nullptr; }},
      {14, 1, [](const Building&) { return OpenOne<CommanderSlotWindow>() == nullptr; }},  // not a post
      {17, 1, [](const Building&) { return OpenOne<StationedUnitsWindow>() != nullptr; }},
      // Not among the base's producers: the window opens on the first.
      {2, 1, [](const Building&) {
         const UnitProductionWindow* w = OpenOne<UnitProductionWindow>();
         return w != nullptr && w->selectedTab == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " level " << c.level);
    // Without this a window from an earlier row would decide the next one: kind 10 at level 1
    // opens the clan window, and the following row at level 0 expects it closed.
    Screen2DHandler::CloseAll();
    Building* building = MakeBuilding(c.kind, c.level);
    bar_->ShowContextButtons(building->gameObject(), building);
    bar_->RunDefaultAction();
    EXPECT_TRUE(c.opened(*building));
  }
}

// The item window, open or about to open on the keyed-list reply, keeps the
// default action from running; only the block runs.
TEST_F(MainMenuPanelRunTest, TheItemWindowOpenOrPendingKeepsTheDefaultActionFromRunning) {
  Register<ObjectPlacementWindow>(9108);
  Register<MainHudWindow>(9109);
  const struct {
    const char* name;
    bool itemWindowOpen, hudOpen, pending;
    int32_t ran;
  } cases[] = {
      {"nothing in the way", false, true, false, MainMenuPanel::kActionInfo},
      {"item window open", true, false, false, 0},
      {"hud waits for the item list", false, true, true, 0},
      {"a closed hud's flag does not count", false, false, true, MainMenuPanel::kActionInfo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen2DHandler::CloseAll();
    if (c.itemWindowOpen) OpenWindow<ObjectPlacementWindow>();
    // A closed HUD is still fetched or created, because the last row needs its pending flag set
    // while the window is not open.
    if (auto* hud = c.hudOpen ? OpenWindow<MainHudWindow>() : WindowManager::Instance().GetOrCreate<MainHudWindow>()) {
      // Written in every row, false included, so that the flag set by one row does not reach the
      // next.
      hud->keyedListOpenPending = c.pending;
    }
    // The first row leaves kActionInfo here; without the reset the rows that expect 0 would read
    // that old value.
    bar_->lastDefaultAction = 0;
    bar_->ShowContextButtons(building_->gameObject(), building_);
    bar_->RunDefaultAction();
    // Holds in all four rows: the block starts whether or not the action is kept back.
    EXPECT_FALSE(bar_->actionsReady);
    EXPECT_EQ(bar_->lastDefaultAction, c.ran);
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A slot button's click runs the code of its slot, within the input locks.
TEST_F(MainMenuPanelRunTest, ASlotButtonRunsItsSlotsCodeWithinTheInputLocks) {
  Register<BuildingLevelWindow>(9101);
  Register<ServerWaitWindow>(9107);
  // The slots after the four listed are filled with 0, which is the empty slot that the row for
  // slot 4 clicks.
  const std::array<int32_t, MainMenuPanel::kMaxButtons> codes = {
      MainMenuPanel::kActionInfo, MainMenuPanel::kActionRotateGroup, MainMenuPanel::kActionReturnHome,
      MainMenuPanel::kActionCollectFirst};
  // One button plays every slot; the loop changes its index before each click.
  Button2D* button = engine::GameObject::Create("Slot")->AddComponent<Button2D>();
  const struct {
    const char* name;
    int32_t slot;
    bool inputLocked;
    bool hudReady;
    int32_t dispatched;
  } cases[] = {
      {"info", 0, false, true, MainMenuPanel::kActionInfo},
      {"locked input", 0, true, true, 0},
      {"rotation under locked input", 1, true, true, MainMenuPanel::kActionRotateGroup},
      {"hud locked", 0, false, false, 0},
      {"slot past the codes", 4, false, true, 0},
      {"slot past the bar", MainMenuPanel::kMaxButtons, false, true, 0},
      {"no slot", -1, false, true, 0},
      {"collect on a building without storage", 3, false, true, MainMenuPanel::kActionCollectFirst},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen2DHandler::CloseAll();
    // Cleared so that 0 after the click means nothing was dispatched in this row.
    bar_->lastDispatchedCode = 0;
    bar_->ShowContextButtons(building_->gameObject(), building_);
    // Must follow ShowContextButtons, which sets the codes of the selected building and would
    // overwrite these.
    bar_->actionCodes = codes;  // the codes under test, in place of the building's own
    button->index = c.slot;
    ClientSettings::Instance().SetInputLocked(c.inputLocked);
    MainHudWindow::hudInputReady = c.hudReady;
    bar_->OnButtonClick(UiEvent(UiEventKind::Click, button));
    EXPECT_EQ(bar_->lastDispatchedCode, c.dispatched);
    // Compares two truths: the level window is open exactly when the info code went out. A refused
    // click that still opened it would fail here.
    EXPECT_EQ(OpenOne<BuildingLevelWindow>() != nullptr, c.dispatched == MainMenuPanel::kActionInfo);
  }
  // The last row already leaves both locks off; setting them again keeps the part below
  // independent of the order of the rows.
  ClientSettings::Instance().SetInputLocked(false);
  MainHudWindow::hudInputReady = true;

  // Back home from a visit: the wait window takes the board sync, the bar closes.
  bar_->Open();
  // Slot 2 holds kActionReturnHome, from the codes the last pass of the loop put in place.
  button->index = 2;
  bar_->OnButtonClick(UiEvent(UiEventKind::Click, button));
  const ServerWaitWindow* wait = OpenOne<ServerWaitWindow>();
  // Asserted, not just expected, since the next check reads through the pointer.
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->state, ServerWaitState::CameraRise);
  EXPECT_FALSE(bar_->IsOpen());
}

}  // namespace
}  // namespace game
