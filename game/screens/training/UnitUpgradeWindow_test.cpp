// The unit upgrade window on a lane-1 building of the own base: slot
// selection, the lane's running unit on opening, the free finish and the
// speed-up of a running upgrade (tested again at its confirmation), and the
// instant upgrade refused above a capacity.

#include "game/screens/training/UnitUpgradeWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/BaseViewFixture_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/models/UnitLevelIndex.h"
#include "game/scene/BootstrapService.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ElementLookup.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/VeskerUIAnimation.h"

namespace game {
namespace {

using testing::BaseViewTest;

// Lane 1's types at level 1 of two; level 2 takes 120 s and costs 100 of
// resource 1 and 40 of resource 2. Type 2's level 2 needs the upgrade
// building at level 2; type 4 trains in a building the base lacks (locked).
constexpr int32_t kUpgradeSeconds = 120;
// A type's place in this list plus one is its slot. Slot and type are equal for the first five, so
// the tests pass kLockedType and kHighBuildingType straight to SelectSlot; slot 6 breaks the
// pattern with type 17.
constexpr int32_t kLaneTypes[] = {1, 2, 3, 4, 5, 17};
constexpr int32_t kHighBuildingType = 2;
constexpr int32_t kLockedType = 4;

// Gives the tests a small troop and level table of their own, a lane-1 building and a wallet whose
// amounts they can check by subtraction. Lane states are written straight into UnitLevelIndex, so
// a running upgrade can be set up without a payment or a queued command.
class UnitUpgradeTest : public BaseViewTest {
 protected:
  // The order matters: the rows are written before InitLevels starts the index afresh, and the
  // window is registered before a test opens it. A failed assertion here skips the test body, so
  // the tests use building_ without a null check.
  void SetUp() override {
    BaseViewTest::SetUp();
    TableGrid troops, levels;
    for (int32_t unit : kLaneTypes) {
      std::vector<std::string> troop(38, "0");
      troop[0] = std::to_string(unit);
      troop[34] = "-";
      // These two columns make type 4 the locked one; the other five types keep "0" in both.
      if (unit == kLockedType) {
        troop[15] = "1";
        troop[17] = "3";
      }
      troops.push_back(troop);
      // With two rows per type, level 2 is the top level: one finished upgrade, or SetLevel to 2,
      // leaves nothing further to raise.
      for (int32_t number : {1, 2}) {
        std::vector<std::string> level(14, "0");
        level[0] = std::to_string(unit);
        level[1] = std::to_string(number);
        level[9] = "100";
        level[10] = "40";
        level[12] = std::to_string(kUpgradeSeconds);
        level[13] = unit == kHighBuildingType ? "2" : "1";
        levels.push_back(level);
      }
    }
    ResetTables();
    GameDataRegistry::DropLevelTables();
    WriteTables({TablePacker::Pack("troops", troops), TablePacker::Pack("upgrade_levels", levels),
                 TablePacker::Pack("price_steps_time", {{"1", "1", "0", "1"}})},
                {{5, 6, 1, 3, {1}, 2}});
    UnitLevelIndex::Instance().InitLevels();
    // The fixture's own texts are cached; these replace them.
    engine::Resources::UnloadUnusedAssets();
    // A written text reads as "#" and its id, so text 4324 shows as "#4324". An assertion on a
    // further text needs its id in this list.
    WriteTexts({UnitUpgradeWindow::kOverCapacityTextId, UnitUpgradeWindow::kMaxLevelTextId,
                UnitUpgradeWindow::kBuildingTooLowTextId, UnitUpgradeWindow::kUpgradeToTextId,
                UnitUpgradeWindow::kUnlockTextIds[0]});
    UnitUpgradeWindow::RegisterWindow();
    building_ = dynamic_cast<UpgradeLaneBuilding*>(Make(40, 5, 1));
    ASSERT_NE(building_, nullptr);
    // The capacities stand far above the costs of 100 and 40, so a refusal over capacity appears
    // only where a test lowers one.
    PlayerData::SetCapacity1(5000);
    PlayerData::SetCapacity2(5000);
    PlayerData::SetCapacity3(5000);
    // Wallet() is read back in this order: index 0 is resource 1, index 1 is resource 2 and index
    // 3 is the premium currency, here 500.
    SetWallet(1000, 1000, 1000, 500);
    PlayerData::GetInfo() = {};
  }
  // The player info and the level index are shared by the whole process, so levels, lanes and
  // free-finish settings left by one test would reach the next without this reset.
  void TearDown() override {
    PlayerData::GetInfo() = {};
    UnitLevelIndex::Instance().InitLevels();
    BaseViewTest::TearDown();
  }
  // ShowBuilding picks the slot from the lane's state at that moment, so a test that wants the
  // running unit selected calls RunLane first. The check here is non-fatal because a function
  // returning a value cannot use ASSERT; callers assert the pointer themselves.
  UnitUpgradeWindow* OpenOn() {
    auto* window = OpenWindow<UnitUpgradeWindow>();
    EXPECT_NE(window, nullptr);
    if (window != nullptr) window->ShowBuilding(building_);
    return window;
  }
  // Lane 1 running `type` with `remaining` seconds left.
  static void RunLane(int32_t type, int32_t remaining) {
    // Lanes count from 1 but the index's arrays from 0, hence element 0 for lane 1. The start is
    // set back by the time already used up: with 30 s remaining of 120, the lane started 90 s, or
    // 90000 ms, ago.
    UnitLevelIndex& index = UnitLevelIndex::Instance();
    index.LaneUnit[0] = TroopTypeOf(type);
    index.LaneStartTime[0] = GameClock::NowMilliseconds() - int64_t{1000} * (kUpgradeSeconds - remaining);
  }
  // Counts the commands of one number queued since the last Clear, so a test can tell one request
  // from none or from a repeated one.
  static size_t Queued(int32_t command) {
    const auto& commands = net().commands();
    return static_cast<size_t>(
        std::count_if(commands.begin(), commands.end(), [command](const auto& c) { return c->command == command; }));
  }
  // Returns the first message box that is in the open list and reports itself open, or null. The
  // capacity test relies on the null to show that no offer was made.
  static MessageBoxPopup* OpenBox() {
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      auto* box = dynamic_cast<MessageBoxPopup*>(handler);
      if (box != nullptr && box->IsOpen()) return box;
    }
    return nullptr;
  }

  UpgradeLaneBuilding* building_ = nullptr;
};

// Out-of-range slots go to the nearest end: 0 and -3 become slot 1, and 9 becomes slot 6 with type
// 17. The last case leaves slot 3 selected, so the later jump to slot 6 can only come from
// ShowBuilding finding the lane busy with type 17.
TEST_F(UnitUpgradeTest, SlotsAreClampedAndABusyLaneOpensOnItsUnit) {
  UnitUpgradeWindow* window = OpenOn();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->lane, 1);
  EXPECT_EQ(window->selectedSlot, 1);
  const struct {
    int32_t asked;
    int32_t slot;
    int32_t type;
  } cases[] = {{0, 1, 1}, {-3, 1, 1}, {9, 6, 17}, {3, 3, 3}};
  for (const auto& c : cases) {
    window->SelectSlot(c.asked);
    EXPECT_EQ(window->selectedSlot, c.slot) << c.asked;
    EXPECT_EQ(window->selectedUnitType, TroopTypeOf(c.type)) << c.asked;
  }
  // The reverse lookup depends on the lane: type 18 is the sixth unit of lane 2, type 13 the third
  // of lane 3.
  EXPECT_EQ(UnitUpgradeWindow::SlotOfUnitType(2, TroopType{18}), 6);
  EXPECT_EQ(UnitUpgradeWindow::SlotOfUnitType(3, TroopType{13}), 3);
  RunLane(17, 60);
  window->ShowBuilding(building_);
  EXPECT_EQ(window->selectedSlot, 6);
  EXPECT_TRUE(window->laneUnitPanel->IsVisible());
  EXPECT_FALSE(window->upgradeButton->IsEnabled()) << "the lane runs";
}

// Both passes run the same upgrade, with 30 s left against a limit of 60 s, and differ only in
// freeFinishActive. That flag alone decides whether the premium button finishes the lane at once
// or opens the paid offer.
TEST_F(UnitUpgradeTest, ARunningUpgradeWithinTheFreeLimitFinishesFreeElseOffersTheSpeedUp) {
  for (const int32_t allowance : {1, 0}) {
    SCOPED_TRACE(allowance);
    // The first pass leaves type 1 at level 2, its top level; the second needs it back at level 1
    // to see it raised again.
    UnitLevelIndex::Instance().InitLevels();
    net().Clear();
    PlayerData::GetInfo().freeFinishActive = allowance;
    PlayerData::GetInfo().freeFinishLimit = 60;
    RunLane(1, 30);
    UnitUpgradeWindow* window = OpenOn();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->selectedUnitType, TroopType{1});
    // Taken before the click, so the sound found at the back of the list is known to be a new one.
    const size_t sounds = Sounds().size();
    window->premiumButton->Raise(UiEventKind::Click);
    const UnitLevelIndex& index = UnitLevelIndex::Instance();
    if (allowance == 1) {
      EXPECT_FALSE(index.IsLaneBusy(1));
      EXPECT_EQ(index.GetLevel(TroopType{1}), 2);
      // The free finish has its own command, 360013, while the paid speed-up sends 160004. The
      // wallet check below confirms that the free way costs no premium currency.
      EXPECT_EQ(Queued(360013), 1u);
      ASSERT_GT(Sounds().size(), sounds);
      EXPECT_EQ(Sounds().back(), UnitUpgradeWindow::kFreeFinishSound);
      EXPECT_EQ(Wallet()[3], 500);
      continue;
    }
    MessageBoxPopup* box = OpenBox();
    ASSERT_NE(box, nullptr) << "the speed-up offer";
    EXPECT_TRUE(index.IsLaneBusy(1));
    // The expected price comes from the same service for the same 30 s, so the test holds whatever
    // the price table says. It must be above zero, or the wallet check after the confirmation
    // would prove nothing.
    const int32_t price = BootstrapService::Instance().GetTimeSkipCost(30);
    ASSERT_GT(price, 0);
    box->optionButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(index.IsLaneBusy(1));
    EXPECT_EQ(index.GetLevel(TroopType{1}), 2);
    EXPECT_EQ(Queued(160004), 1u);
    EXPECT_EQ(Wallet()[3], 500 - price);
    EXPECT_EQ(Sounds().back(), UnitUpgradeWindow::kPremiumSound);
    window->Close(false);
  }
}

// The offer stays on screen while the lane ends by itself, so the confirmation must test the lane
// again rather than trust what held when the box opened. Without that, the player would pay for a
// finished upgrade.
TEST_F(UnitUpgradeTest, ASpeedUpConfirmedAfterTheLaneFinishedSendsNothing) {
  RunLane(1, 30);
  UnitUpgradeWindow* window = OpenOn();
  ASSERT_NE(window, nullptr);
  window->premiumButton->Raise(UiEventKind::Click);
  MessageBoxPopup* box = OpenBox();
  ASSERT_NE(box, nullptr);
  UnitLevelIndex::Instance().CompleteLane(1);
  // Cleared after CompleteLane, so that the count covers only what the confirmation itself sends.
  net().Clear();
  box->optionButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Queued(160004), 0u);
  EXPECT_EQ(Wallet()[3], 500) << "nothing spent";
  EXPECT_EQ(UnitLevelIndex::Instance().GetLevel(TroopType{1}), 2) << "raised once, by the lane's own end";
}

// Level 2 costs 40 of resource 2 and the capacity is 30, while the wallet holds 1000: the refusal
// comes from the capacity and not from a lack of resources. It comes as a notice before a
// confirmation box is opened.
TEST_F(UnitUpgradeTest, AnInstantUpgradeAboveTheSecondCapacityIsRefused) {
  PlayerData::SetCapacity2(30);
  UnitUpgradeWindow* window = OpenOn();
  ASSERT_NE(window, nullptr);
  window->premiumButton->Raise(UiEventKind::Click);
  EXPECT_EQ(OpenBox(), nullptr);
  EXPECT_EQ(TakeNotice(), "#" + std::to_string(UnitUpgradeWindow::kOverCapacityTextId));
  EXPECT_EQ(UnitLevelIndex::Instance().GetLevel(TroopType{1}), 1);
}

// A start takes the next level's price at once: 1000 - 100 leaves 900 of resource 1, and 1000 - 40
// leaves 960 of resource 2. No frame is stepped here, so laneWasBusy and the lane panel must be
// brought up to date by the click itself.
TEST_F(UnitUpgradeTest, AStartPaysTheNextLevelAndRunsTheLane) {
  UnitUpgradeWindow* window = OpenOn();
  ASSERT_NE(window, nullptr);
  window->upgradeButton->Raise(UiEventKind::Click);
  const UnitLevelIndex& index = UnitLevelIndex::Instance();
  EXPECT_TRUE(index.IsLaneBusy(1));
  EXPECT_EQ(index.GetLaneUnit(1), TroopType{1});
  EXPECT_EQ(Wallet()[0], 900);
  EXPECT_EQ(Wallet()[1], 960);
  EXPECT_EQ(Queued(160002), 1u);
  EXPECT_TRUE(window->laneWasBusy);
  EXPECT_TRUE(window->laneUnitPanel->IsVisible());
}

// Each case puts one obstacle in the way and checks the whole panel against it. A building that is
// too low still shows the increase marks but hides the numbers, costs and buttons; a lane busy
// with another unit keeps the costs and buttons visible and only disables the buttons.
TEST_F(UnitUpgradeTest, TheDetailPanelTellsWhatStandsInTheWayAndTheButtonsFollowTheLane) {
  const struct {
    const char* name;
    int32_t slot;
    int32_t maxedType;      // a type set to its top level first, or 0
    int32_t runningType;    // lane 1 runs this type, or 0
    std::string notice;     // the state notice, empty when hidden
    bool upgradeTo;         // the line naming the next level
    bool startReady;
    bool increases;         // the increase numbers
    bool increaseMarks;
    bool costs;             // cost panel A with the next level's amounts
    bool buttons;           // both button panels shown
    bool enabled;           // both buttons enabled
  } cases[] = {
      {"top level", 3, 3, 0, "#4324", false, false, false, false, false, false, false},
      {"building too low", kHighBuildingType, 0, 0, "#4226", false, false, false, true, false, false, false},
      {"lane free", 1, 0, 0, "", true, true, true, true, true, true, true},
      {"lane busy with another unit", 1, 0, 5, "", true, false, true, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UnitLevelIndex& index = UnitLevelIndex::Instance();
    // Undoes the level or lane the previous case set; the top level of type 3 would otherwise
    // carry over.
    index.InitLevels();
    if (c.maxedType != 0) index.SetLevel(TroopTypeOf(c.maxedType), 2);
    if (c.runningType != 0) RunLane(c.runningType, 60);
    UnitUpgradeWindow* window = OpenOn();
    ASSERT_NE(window, nullptr);
    // Needed in the last case above all: the lane runs type 5, so the window opens on slot 5, and
    // slot 1 has to be chosen to see another unit's view.
    window->SelectSlot(c.slot);
    ASSERT_EQ(window->selectedSlot, c.slot);
    EXPECT_EQ(window->stateNoticeLabel->IsVisible(), !c.notice.empty());
    if (!c.notice.empty()) {
      EXPECT_EQ(window->stateNoticeLabel->GetText(), c.notice);
    }
    EXPECT_EQ(window->upgradeToLabel->IsVisible(), c.upgradeTo);
    if (c.upgradeTo) {
      EXPECT_EQ(window->upgradeToLabel->GetText(), "#4227");
    }
    EXPECT_EQ(window->maxLevelNameLabel->IsVisible(), c.maxedType != 0) << "the name at the top level";
    EXPECT_EQ(window->startReadyMark->IsVisible(), c.startReady);
    for (const auto& stat : window->statRows) {
      EXPECT_EQ(stat.increase->IsVisible(), c.increases);
      EXPECT_EQ(stat.increaseMark->IsVisible(), c.increaseMarks);
    }
    EXPECT_EQ(window->resource2CostPanel->IsVisible(), c.costs);
    EXPECT_FALSE(window->resource3CostPanel->IsVisible()) << "that panel is for a resource-3 cost";
    if (c.costs) {
      // A label that cannot be found reads as "missing", so the comparison fails with a clear text
      // instead of a null dereference.
      const auto amount = [&](std::string_view name) {
        auto* label = ElementLookup::Below<Label2D>(window->resource2CostPanel.Get(), name);
        return label != nullptr ? label->GetText() : std::string("missing");
      };
      EXPECT_EQ(amount(UnitUpgradeWindow::kCostResource1), "100");
      EXPECT_EQ(amount(UnitUpgradeWindow::kCostResource2), "40");
      EXPECT_EQ(amount(UnitUpgradeWindow::kCostDuration), DurationFormatter::Format(kUpgradeSeconds));
    }
    EXPECT_EQ(window->upgradeButtonPanel->IsVisible(), c.buttons);
    EXPECT_EQ(window->premiumButtonPanel->IsVisible(), c.buttons);
    if (c.buttons) {
      EXPECT_EQ(window->upgradeButton->IsEnabled(), c.enabled);
      EXPECT_EQ(window->premiumButton->IsEnabled(), c.enabled);
      // The selected type is not the lane's running unit in these cases, so the premium button
      // carries the price of an instant upgrade and not that of a speed-up.
      EXPECT_EQ(window->premiumPriceLabel->GetText(), std::to_string(window->GetInstantUpgradePrice()));
    }
    window->Close(false);
  }
}

// Covers the row list: what a locked row shows, that neither SelectSlot nor its disabled button
// opens it, and that the pulsing mark follows the lane and not the selection.
TEST_F(UnitUpgradeTest, ALockedRowCannotBeChosenAndOnlyTheLanesUnitsMarkPulses) {
  UnitUpgradeWindow* window = OpenOn();
  ASSERT_NE(window, nullptr);
  const auto part = [&](int32_t slot, std::string_view name) {
    return ElementLookup::Below<Label2D>(window->unitRows[static_cast<size_t>(slot - 1)].Get(), name);
  };
  ASSERT_NE(part(kLockedType, UnitUpgradeWindow::kRowLock), nullptr);
  EXPECT_TRUE(part(kLockedType, UnitUpgradeWindow::kRowLock)->IsVisible());
  EXPECT_FALSE(part(kLockedType, UnitUpgradeWindow::kRowLevel)->IsVisible());
  EXPECT_TRUE(part(kLockedType, UnitUpgradeWindow::kRowUnlock)->IsVisible());
  EXPECT_EQ(part(kLockedType, UnitUpgradeWindow::kRowUnlock)->GetText(), "#17");
  EXPECT_FALSE(window->rowButtons[kLockedType - 1]->IsEnabled());
  EXPECT_FALSE(part(1, UnitUpgradeWindow::kRowLock)->IsVisible());
  // Slot 3 is chosen first because slot 1 is the default: a refusal that fell back to the default
  // could not be told from one that keeps the selection.
  window->SelectSlot(3);
  window->SelectSlot(kLockedType);
  EXPECT_EQ(window->selectedSlot, 3) << "the selection stays";
  EXPECT_EQ(window->selectedUnitType, TroopType{3});
  // The selected row shows its on look, the others not; a tap on another
  // open row moves it.
  for (size_t i = 0; i < window->rowButtons.size(); ++i) EXPECT_EQ(window->rowButtons[i]->IsOn(), i == 2) << i;
  // A full touch on the toggle, press and release, is used instead of a raised event, so the row's
  // own touch handling is tested along with the selection.
  window->rowButtons[0]->OnTouchBegan(0.0f, 0.0f);
  window->rowButtons[0]->OnTouchEnded(0.0f, 0.0f);
  EXPECT_EQ(window->selectedSlot, 1);
  EXPECT_TRUE(window->rowButtons[0]->IsOn());
  EXPECT_FALSE(window->rowButtons[2]->IsOn());

  // A row without the mark or without its animation counts as not pulsing, so the negative checks
  // also pass there; the positive check on slot 1 shows that the animation exists.
  const auto pulsing = [&](int32_t slot) {
    auto* mark = part(slot, UnitUpgradeWindow::kRowUpgradable);
    auto* motion = mark != nullptr ? mark->GetComponent<VeskerUIAnimation>() : nullptr;
    return motion != nullptr && motion->IsPlaying();
  };
  RunLane(1, 60);
  window->SelectSlot(1);
  Steps(12);
  EXPECT_TRUE(pulsing(1)) << "the lane raises unit 1";
  EXPECT_FALSE(pulsing(2));
  EXPECT_TRUE(part(1, UnitUpgradeWindow::kRowUpgradable)->IsVisible());
  // The lane empties without a level change: its mark stands still again.
  UnitLevelIndex::Instance().LaneUnit[0] = TroopType{};
  // The lane was emptied behind the window's back, with no call to it, so only its work during
  // these steps can stop the pulse. The mark itself stays visible, since type 1 can still be
  // raised.
  Steps(12);
  EXPECT_FALSE(pulsing(1));
  EXPECT_TRUE(part(1, UnitUpgradeWindow::kRowUpgradable)->IsVisible());
}

}  // namespace
}  // namespace game
