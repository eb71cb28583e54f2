// The garrison window opened from the action bar's button on a selected
// garrison building, against the fake game server through the real
// transport: the rows of the owned types, the slots and their locks, units
// moved in and back, the refusals, the save on close and the info panel.

#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/screens/upgrade/GarrisonWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/GarrisonTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/core/DecimalText.h"

#include <string>
#include <vector>

#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/TimedBoostList.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/base/SquadPresetsRequest.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/models/UnitStatsModel.h"

namespace game {
namespace {

class GarrisonWindowTest : public testing::GarrisonTest {
 protected:
  void SetUp() override {
    GarrisonTest::SetUp();
    // The garrison as a kind-18 building; level 1 holds 3 units in 10
    // spaces, level 2 holds 5.
    ClientSession::ReloadContent();
    GameDataRegistry::DropLevelTables();
    WriteDataTables({
        TablePacker::Pack("troops", {Troop(2, 5, 40, "1.0", "3.0"), Troop(4, 2, 10, "30.0", "6.5"),
                                     Troop(7, 1, 10, "1.0", "0")}),
        TablePacker::Pack("building_types", {Cells(25, {{0, std::to_string(kGarrison)},
                                                        {4, "18"},
                                                        {6, "3,3"},
                                                        {10, "garrisons"}})}),
        TablePacker::Pack("garrisons", {GarrisonLevel(1, 1000, "50", 2), Level(2, 5)}),
    });
    GameDataRegistry::Instance().PreloadBattleTables();
    std::vector<std::string> texts(5000);
    texts[GarrisonWindow::kLevelText] = "Lv ";
    texts[GarrisonWindow::kNoSpaceText] = "No space";
    texts[GarrisonWindow::kArmyFullText] = "Army full";
    texts[GarrisonWindow::kBoostText] = "Boost";
    ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
    TutorialManager::Instance().SetDone(true);
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    ScriptReply(SquadPresetsRequest::kCommand, JsonList());
    MainMenuPanel::InitStatics();
    MainMenuPanel::RegisterWindow();
    GarrisonWindow::RegisterWindow();
    UnitStatsModel& army = UnitStatsModel::Instance();
    army.LoadCounts([] {
      engine::OrderedMap<TroopType, int32_t> counts;
      for (auto [type, n] : std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 2}, {6, 5}, {4, 1}, {17, 2}}) {
        counts.insert_or_assign(TroopTypeOf(type), n);
      }
      return counts;
    }());
    army.SetArmySize(20);
    army.SetArmyCapacity(40);
    SquadPresets::Instance().loaded = true;
  }
  void TearDown() override {
    MainMenuPanel::InitStatics();
    BaseView::Instance().DestroyAll();
    GarrisonTest::TearDown();
  }
  static std::vector<std::string> Level(int32_t level, int32_t units) {
    return Cells(29, {{0, std::to_string(level)}, {1, "model"}, {7, "2000"}, {21, "1.0"},
                      {22, std::to_string(units)}, {25, "20"}});
  }
  // A garrison of the base holding the units, its bar opened as a tap on
  // it opens it, then the bar's garrison button.
  GarrisonWindow* OpenFor(int32_t id, int32_t level, std::vector<UnitEntry> units) {
    AddGarrison(id, level);
    SquadPresets::Instance().SetComposition(id, Composition(std::move(units)));
    Building* building = BaseView::Instance().FindBuildingById(id);
    MainMenuPanel* bar = WindowManager::Instance().GetOrCreate<MainMenuPanel>();
    if (bar == nullptr || building == nullptr) return nullptr;
    if (!bar->IsOpen()) bar->Open();
    bar->boostPercentKnown = true;
    bar->flowPercentKnown = true;
    bar->ShowContextButtons(building->gameObject(), building);
    for (int32_t i = 0; i < bar->buttonCount; ++i) {
      if (bar->actionCodes[static_cast<size_t>(i)] != MainMenuPanel::kActionItemSlots) continue;
      Tap(bar->slots[static_cast<size_t>(i)]->button.Get());
      GarrisonWindow* window = WindowManager::Instance().Get<GarrisonWindow>();
      if (window == nullptr || !window->IsOpen()) return nullptr;
      Frame(0.25f);  // the fill waits for the frame step
      return window;
    }
    std::string shown;
    for (int32_t i = 0; i < bar->buttonCount; ++i) shown += " " + std::to_string(bar->actionCodes[static_cast<size_t>(i)]);
    ADD_FAILURE() << "the bar offers no garrison button: kind " << Code(building->GetKind()) << " state "
                  << building->GetState() << " codes" << shown;
    return nullptr;
  }
  static void Tap(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  // The rows shown: type and count label, in row order.
  static std::vector<std::string> Rows(const GarrisonWindow& w) {
    std::vector<std::string> out;
    for (const GarrisonWindow::UnitRow& row : w.rows) {
      if (!row.addButton || !row.addButton->IsVisible()) continue;
      out.push_back(std::to_string(row.addButton->GetData<int32_t>("unit_type")) + "x" + row.countLabel->GetText());
    }
    return out;
  }
  static GarrisonWindow::UnitRow& RowOf(GarrisonWindow& w, int32_t type) {
    for (GarrisonWindow::UnitRow& row : w.rows) {
      if (row.addButton && row.addButton->IsVisible() && row.addButton->GetData<int32_t>("unit_type") == type) {
        return row;
      }
    }
    ADD_FAILURE() << "no row shows type " << type;
    return w.rows[0];
  }
  static int32_t ShownSlots(const GarrisonWindow& w) {
    int32_t n = 0;
    for (const GarrisonWindow::GarrisonSlot& slot : w.slots) n += slot.button->IsVisible() ? 1 : 0;
    return n;
  }
};

TEST_F(GarrisonWindowTest, TheOwnedOfferedTypesFillTheRowsAndLaterSlotsShowTheirOpeningLevelIfAny) {
  GarrisonWindow* w = OpenFor(5, 1, {{TroopType{2}, 1, 0}});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->filled);
  EXPECT_EQ(Rows(*w), (std::vector<std::string>{"1x3", "2x2", "4x1", "17x2"})) << "type 6 is not offered";
  EXPECT_EQ(RowOf(*w, 2).levelLabel->GetText(), "Lv 1");
  EXPECT_EQ(ShownSlots(*w), 1) << "the stored garrison";
  EXPECT_EQ(w->spaceLabel->GetText(), "5/10");
  // A slot no level opens stays locked and names no level.
  const std::vector<std::pair<int32_t, std::string>> locks = {{4, "Lv 2"}, {5, "Lv 2"}, {6, ""}, {8, ""}};
  for (const auto& [slot, text] : locks) {
    EXPECT_TRUE(w->GetSlot(slot)->lockCover->IsVisible()) << slot;
    EXPECT_EQ(w->GetSlot(slot)->lockLevelLabel->IsVisible(), !text.empty()) << slot;
    if (!text.empty()) {
      EXPECT_EQ(w->GetSlot(slot)->lockLevelLabel->GetText(), text) << slot;
    }
  }
  EXPECT_FALSE(w->GetSlot(3)->lockCover->IsVisible());
  EXPECT_EQ(w->GetSlot(9), nullptr);
  EXPECT_EQ(w->GetRow(0), nullptr);
}

// The background that hides the unit's panel on a press lies under the
// window's buttons: they take their touches.
TEST_F(GarrisonWindowTest, ItsButtonsTakeTheTouchOverTheBackground) {
  const testing::ScopedKitRoot root;
  GarrisonWindow* w = OpenFor(5, 1, {});
  ASSERT_NE(w, nullptr);
  const auto frame = [this] { Frame(0.05f); };
  for (const engine::Ref<Button2D>* button : {&w->closeButton, &w->closeButtonB}) {
    InteractiveElement2D* pressed = testing::PressedAtCentreOf(**button, frame);
    EXPECT_EQ(pressed, button->Get()) << (*button)->gameObject()->name() << " lost to "
                                      << (pressed != nullptr ? pressed->gameObject()->name() : "nothing");
  }
}

TEST_F(GarrisonWindowTest, UnitsMoveInAndBackAndTheGarrisonIsSavedOnClose) {
  GarrisonWindow* w = OpenFor(5, 1, {});
  ASSERT_NE(w, nullptr);
  Tap(RowOf(*w, 4).addButton.Get());
  EXPECT_EQ(Rows(*w), (std::vector<std::string>{"1x3", "2x2", "17x2"})) << "the last type-4 unit leaves its row";
  EXPECT_EQ(ShownSlots(*w), 1);
  EXPECT_EQ(w->spaceLabel->GetText(), "2/10");
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{4})->count, 0);

  // Back from its slot: into the first free row, count 1, with its level.
  Tap(w->GetSlot(1)->button.Get());
  EXPECT_EQ(ShownSlots(*w), 0);
  EXPECT_EQ(RowOf(*w, 4).countLabel->GetText(), "1");
  EXPECT_EQ(RowOf(*w, 4).levelLabel->GetText(), "Lv 1");
  EXPECT_EQ(UnitStatsModel::Instance().FindEntry(TroopType{4})->count, 1);

  Tap(RowOf(*w, 2).addButton.Get());
  Tap(w->closeButton.Get());
  EXPECT_FALSE(w->IsOpen());
  Exchange();
  const auto sent = server_->CommandsOf(140042);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(JsonCodec::Serialize(sent[0].params).find("5"), std::string::npos);
}

TEST_F(GarrisonWindowTest, AClosedWindowSendsOnlyAfterAnAttemptEvenARefusedOne) {
  GarrisonWindow* w = OpenFor(5, 1, {});
  ASSERT_NE(w, nullptr);
  Tap(w->closeButton.Get());
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140042).empty()) << "nothing tried";

  // Two type-2 units (5 spaces each) fill the 10; a third type's 2 spaces do not fit.
  w = OpenFor(6, 1, {{TroopType{2}, 1, 0}, {TroopType{2}, 1, 0}});
  ASSERT_NE(w, nullptr);
  Tap(RowOf(*w, 4).addButton.Get());
  EXPECT_EQ(TakeNotice(), "No space");
  EXPECT_EQ(ShownSlots(*w), 2) << "nothing moved";
  Tap(w->closeButtonB.Get());
  Exchange();
  EXPECT_EQ(server_->CommandsOf(140042).size(), 1u);
}

TEST_F(GarrisonWindowTest, AUnitTheArmyHasNoRoomForStaysInItsSlot) {
  UnitStatsModel::Instance().SetArmyCapacity(20);
  GarrisonWindow* w = OpenFor(5, 1, {{TroopType{2}, 1, 0}});
  ASSERT_NE(w, nullptr);
  Tap(w->GetSlot(1)->button.Get());
  EXPECT_EQ(TakeNotice(), "Army full");
  EXPECT_EQ(ShownSlots(*w), 1);
  EXPECT_EQ(RowOf(*w, 2).countLabel->GetText(), "2");
}

// Destroyed on close: a second garrison's window shows only its own units.
TEST_F(GarrisonWindowTest, ASecondBuildingShowsOnlyItsOwnGarrison) {
  GarrisonWindow* first = OpenFor(5, 1, {{TroopType{2}, 1, 0}, {TroopType{2}, 1, 0}});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ShownSlots(*first), 2);
  Tap(first->closeButton.Get());
  Frame(0.25f);
  GarrisonWindow* second = OpenFor(6, 1, {{TroopType{4}, 1, 0}});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->buildingId, 6);
  EXPECT_EQ(ShownSlots(*second), 1);
  EXPECT_EQ(second->spaceLabel->GetText(), "2/10");
}

TEST_F(GarrisonWindowTest, TheInfoPanelStandsBesideItsRow) {
  GarrisonWindow* w = OpenFor(5, 1, {});
  ASSERT_NE(w, nullptr);
  GarrisonWindow::UnitRow& row = RowOf(*w, 2);
  for (const auto& [rowX, panelX] : std::vector<std::pair<float, float>>{{600.0f, -210.0f}, {300.0f, -440.0f}}) {
    const engine::Vector3 at = row.root->transform()->localPosition();
    row.root->transform()->SetLocalPosition({rowX, at.y, at.z});
    Tap(row.infoButton.Get());
    EXPECT_TRUE(w->infoPanel->IsVisible());
    EXPECT_FLOAT_EQ(w->infoPanel->transform()->localPosition().x, panelX) << rowX;
    EXPECT_EQ(w->infoReachLabel->GetText(), "3");
    EXPECT_EQ(w->infoReachBonusLabel->GetText(), "+0.5");
  }
  Tap(w->backgroundArea.Get());
  EXPECT_FALSE(w->infoPanel->IsVisible()) << "a press behind the panels hides it";
}

// Every frame: a boost running on the building shows its time left.
TEST_F(GarrisonWindowTest, TheBoostButtonFollowsTheBuildingsBoost) {
  GarrisonWindow* w = OpenFor(5, 1, {});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->boostButton->GetText(), "Boost");
  TimedBoostList::Instance().Add({5, GameClock::NowSeconds() + 7200});
  Frame(0.25f);
  Frame(0.25f);
  // The game clock is the wall's: a second may turn between the two reads.
  const std::string text = w->boostButton->GetText();
  EXPECT_TRUE(text == DurationFormatter::Format(7200) || text == DurationFormatter::Format(7199)) << text;
}

// The garrison's level window: its health row starts at the standing
// garrison's health, every column moved by the same distance from the row;
// without a garrison entry the rows' values stand.
TEST_F(GarrisonWindowTest, TheLevelWindowsHealthStartsAtTheStandingGarrison) {
  BuildingLevelWindow::RegisterWindow();
  BuildingLevelWindow* w = WindowManager::Instance().GetOrCreate<BuildingLevelWindow>();
  ASSERT_NE(w, nullptr);
  w->Open();
  Building* bare = AddBuilding(6, kGarrison, 1, {30, 4});
  w->ShowBuilding(bare, false);
  // Statistics 20 and 19 of the table come first.
  ASSERT_EQ(w->statCount, 3);
  EXPECT_EQ(w->statKinds[0], BuildingStatKind::Stat20);
  EXPECT_EQ(w->statKinds[1], BuildingStatKind::Stat19);
  EXPECT_EQ(w->statKinds[2], BuildingStatKind::Health);
  EXPECT_EQ(w->currentValues[2], 1000);
  EXPECT_EQ(w->nextValues[2], 2000);

  ArmedStructure* standing = AddGarrison(5, 1);
  standing->SetMaxHealth(Fixed::FromRaw(1200 * Fixed::kOneRaw));
  SquadPresets::Instance().garrisonEntities.insert_or_assign(5, engine::Ref<ArmedStructure>(standing));
  w->ShowBuilding(BaseView::Instance().FindBuildingById(5), false);
  ASSERT_EQ(w->statCount, 3);
  EXPECT_EQ(w->currentValues[2], 1200);
  EXPECT_EQ(w->nextValues[2], 2200);
}

TEST(GarrisonWindowFormatTest, DecimalsAreCutAfterTwoPlacesAndTrailingZerosGo) {
  const std::vector<std::pair<float, std::string>> cases = {
      {2.567f, "2.56"}, {2.50f, "2.5"}, {3.0f, "3"}, {12.0f, "12"}, {10.0f, "10"}, {0.05f, "0.05"}, {1.996f, "1.99"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(DecimalText::FormatDecimal(x), text) << x;
}

}  // namespace
}  // namespace game
