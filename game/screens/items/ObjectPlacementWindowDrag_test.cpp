// The item window's drag onto a building of the base, through held touches
// of the engine's input driver: the hold that starts it, the drop that asks
// and applies, the cooldown between two drops, and the use of an item that
// is not dragged.

#include "game/screens/items/ObjectPlacementWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/BaseViewFixture_test.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/input/InputDriver.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/GameItem.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/ObjectRegistry.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/QuantityPickerPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::BaseViewTest;

// key, type, -, name, description, icon, -, -, target types, amount, ..., grouping kind 1 at column 16.
std::vector<std::string> ItemRow(const std::string& key, int32_t type, const std::string& targets, int32_t amount) {
  std::vector<std::string> row = {key, std::to_string(type), "", key + "_name", key + "_text", "icon", "0", "0",
                                  targets, std::to_string(amount), "0", "0", "0", "0", "0", "0", "1", "10", "0"};
  return row;
}

class ObjectPlacementDragTest : public BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    ResetTables();
    GameDataRegistry::DropLevelTables();
    WriteTables({TablePacker::Pack(std::string(ResourceNames::kDataItemTable),
                                   {ItemRow("timer", 1, "2", 600), ItemRow("gems", 12, "", 50),
                                    ItemRow("effect", 50, "", 1)})});
    // The fixture's own texts are cached; these replace them.
    engine::Resources::UnloadUnusedAssets();
    WriteTexts({ObjectPlacementWindow::kCooldownText, ObjectPlacementWindow::kApplyTitle,
                ObjectPlacementWindow::kCoversText, ObjectPlacementWindow::kApplyText});
    testing::MakeHighResolutionRoot();
    buildings_ = {Make(1, 2, 1, Building::kStateIdle, {10, 10}), Make(2, 2, 1, Building::kStateIdle, {20, 10})};
    ASSERT_NE(buildings_[0], nullptr);
    ASSERT_NE(buildings_[1], nullptr);
    ObjectPlacementWindow::RegisterWindow();
    ScriptReply(340002, JsonData(JsonObject()));
    ScriptReply(340008, JsonData(JsonObject()));
  }
  ObjectPlacementWindow* OpenWith(int32_t timers) {
    for (int32_t i = 0; i < timers; ++i) KeyedListRegistry::Instance().AddOne(std::make_shared<GameItem>("timer"));
    auto* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>();
    if (window != nullptr) window->Open();
    Frame(0.0f);
    // The opening's zoom takes no touches until it has zoomed in.
    for (int i = 0; i < 100 && !VeskerUI::IsTouchEnabled(); ++i) Frame(0.05f);
    return window;
  }
  static Element2D* IconOf(ObjectPlacementWindow& w, int32_t index) {
    auto* cell = dynamic_cast<ListItem2D*>(w.CurrentList()->GetItem(index));
    return cell != nullptr ? cell->parts[ObjectPlacementWindow::kIconPart]->GetComponent<Element2D>() : nullptr;
  }
  // A touch held on the screen and a press on the first cell's icon.
  void Hold(ObjectPlacementWindow& w) {
    engine::InputDriver::BeginTouch(0, {200, 300});
    Frame(0.0f);
    IconOf(w, 0)->Raise(UiEventKind::Press);
  }
  static MessageBoxPopup* OpenBox() {
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      auto* box = dynamic_cast<MessageBoxPopup*>(handler);
      if (box != nullptr && box->IsOpen()) return box;
    }
    return nullptr;
  }
  // The finger let go over the building the registry aims at.
  void DropOnBuilding(Building* building) {
    ObjectRegistry::Instance().Target = engine::Ref<Building>(building);
    ObjectRegistry::Instance().TargetAccepted = true;
    engine::InputDriver::EndTouch(0);
    Frame(0.0f);
  }
  static int32_t Held() {
    const OwnedItemEntryPtr* entry = KeyedListRegistry::Instance().Entries.find(
        std::string(KeyedListRegistry::kEntryKeyPrefix) + "timer");
    return entry != nullptr ? (*entry)->Count : 0;
  }

  std::array<Building*, 2> buildings_{};
};

TEST_F(ObjectPlacementDragTest, AHeldIconStartsTheDragAfterAThirdOfASecondAndItsHighlightsStepWhileDragged) {
  ObjectPlacementWindow* w = OpenWith(1);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->entries.size(), 1u);
  Hold(*w);
  const struct {
    float frame;
    bool dragging;
  } steps[] = {{0.1f, false}, {0.1f, false}, {0.1f, false}, {0.05f, true}};
  const auto highlightSteps = [this] { return buildings_[0]->highlightSteps() + buildings_[1]->highlightSteps(); };
  for (const auto& step : steps) {
    const int32_t before = highlightSteps();
    Frame(step.frame);
    EXPECT_EQ(ObjectRegistry::Instance().GetAimedEntry() != nullptr, step.dragging) << w->holdTimer;
    EXPECT_EQ(highlightSteps() > before, step.dragging) << "the highlights step while an item is dragged";
  }
  EXPECT_EQ(w->GetHoldPulseScale(), 0.0f) << "the icon vanishes while it is dragged";
}

TEST_F(ObjectPlacementDragTest, AMoveToTheRightCancelsTheHold) {
  ObjectPlacementWindow* w = OpenWith(1);
  ASSERT_NE(w, nullptr);
  Hold(*w);
  Frame(0.1f);
  engine::InputDriver::MoveTouch(0, {260, 300});
  for (int i = 0; i < 4; ++i) Frame(0.1f);
  EXPECT_EQ(w->holdTimer, -1.0f);
  EXPECT_EQ(ObjectRegistry::Instance().GetAimedEntry(), nullptr);
}

TEST_F(ObjectPlacementDragTest, ASecondDropWithinThreeSecondsIsRefusedAndEndsTheDrag) {
  ObjectPlacementWindow* w = OpenWith(3);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Held(), 3);
  // A building whose timer an item covered takes no second one: the last
  // drop goes to the other building.
  const struct {
    float wait;  // before the drag
    size_t building;
    bool applied;
  } drops[] = {{0.0f, 0, true}, {1.0f, 1, false}, {3.1f, 1, true}};
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.wait);
    for (float t = 0.0f; t < drop.wait; t += 0.25f) Frame(0.25f);
    const int32_t before = Held();
    Hold(*w);
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    ASSERT_NE(ObjectRegistry::Instance().GetAimedEntry(), nullptr);
    DropOnBuilding(buildings_[drop.building]);
    ChoiceDialogPopup* ask = w->pendingPopup.Get();
    ASSERT_NE(ask, nullptr) << "the drop asks first";
    EXPECT_TRUE(w->popupPending);
    EXPECT_EQ(ask->titleLabel->GetText(), "#" + std::to_string(ObjectPlacementWindow::kApplyTitle));
    ask->pairConfirmButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(w->pendingPopup);
    EXPECT_EQ(Held(), drop.applied ? before - 1 : before);
    EXPECT_EQ(TakeNotice(), drop.applied ? "" : "#2455");
    // Refused or not, the drag is over and the next one may start.
    EXPECT_FALSE(w->popupPending);
    EXPECT_EQ(ObjectRegistry::Instance().GetAimedEntry(), nullptr);
    while (MessageBoxPopup* box = OpenBox()) box->Close();
  }
}

TEST_F(ObjectPlacementDragTest, ABulkUseSendsOneUseOfTheQuantityAndIgnoresAnotherWithinItsWait) {
  for (int i = 0; i < 5; ++i) KeyedListRegistry::Instance().AddOne(std::make_shared<GameItem>("gems"));
  ObjectPlacementWindow* w = OpenWith(0);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->entries.size(), 1u);
  ScriptReply(340005, JsonData(JsonObject()));
  auto* cell = dynamic_cast<ListItem2D*>(w->CurrentList()->GetItem(0));
  ASSERT_NE(cell, nullptr);
  auto* bulk = cell->parts[ObjectPlacementWindow::kBulkPart]->GetComponent<Element2D>();
  ASSERT_TRUE(bulk->IsVisible()) << "a reward amount is used in bulk";
  Element2D* button = bulk->GetChildComponent<Element2D>(ObjectPlacementWindow::kBulkButtonChild);
  const auto useThree = [&] {
    button->Raise(UiEventKind::Click);
    QuantityPickerPopup* picker = w->quantityPopup.Get();
    if (picker == nullptr || !picker->IsOpen()) return false;
    picker->plusButton->Raise(UiEventKind::Click);
    picker->plusButton->Raise(UiEventKind::Click);
    picker->confirmButton->Raise(UiEventKind::Click);
    return true;
  };
  const int32_t premium = Wallet()[3];
  ASSERT_TRUE(useThree());
  // Within its 0.8 s the next one is ignored.
  EXPECT_FALSE(useThree());
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FALSE(useThree());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(340005).size(), 1u);
  EXPECT_NE(Params(340005).find("3"), std::string::npos) << Params(340005);
  EXPECT_EQ(Wallet()[3], premium + 3 * 50);
  // After it, the next one goes.
  EXPECT_FALSE(w->busy);
  EXPECT_TRUE(useThree());
}

// A finger on a reward item's bulk use presses that button, not the cell
// its touch area lies on, and the picker opens over the window.
TEST_F(ObjectPlacementDragTest, ATapOnACellsBulkUseOpensThePicker) {
  for (int i = 0; i < 3; ++i) KeyedListRegistry::Instance().AddOne(std::make_shared<GameItem>("gems"));
  ObjectPlacementWindow* w = OpenWith(0);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->entries.size(), 1u);
  auto* cell = dynamic_cast<ListItem2D*>(w->CurrentList()->GetItem(0));
  ASSERT_NE(cell, nullptr);
  auto* bulk = cell->parts[ObjectPlacementWindow::kBulkPart]->GetComponent<Element2D>();
  Element2D* button = bulk->GetChildComponent<Element2D>(ObjectPlacementWindow::kBulkButtonChild);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(testing::TappedAtCentreOf(*button, [this] { Frame(0.05f); }), button);
  QuantityPickerPopup* picker = w->quantityPopup.Get();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->IsOpen());
  EXPECT_EQ(picker->GetQuantity(), 1);
}

// The use button of a droppable item tells how to drag it; any other item
// is asked for with its icon and used on the answer.
TEST_F(ObjectPlacementDragTest, TheUseButtonExplainsTheDragOrAsksBeforeTheUse) {
  for (int i = 0; i < 2; ++i) KeyedListRegistry::Instance().AddOne(std::make_shared<GameItem>("effect"));
  ObjectPlacementWindow* w = OpenWith(1);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->entries.size(), 2u);
  const auto openDialog = []() -> ChoiceDialogPopup* {
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      auto* dialog = dynamic_cast<ChoiceDialogPopup*>(handler);
      if (dialog != nullptr && dialog->IsOpen()) return dialog;
    }
    return nullptr;
  };
  const auto count = [](const char* key) {
    const OwnedItemEntryPtr* entry =
        KeyedListRegistry::Instance().Entries.find(std::string(KeyedListRegistry::kEntryKeyPrefix) + key);
    return entry != nullptr ? (*entry)->Count : 0;
  };
  for (const bool droppable : {true, false}) {
    SCOPED_TRACE(droppable ? "droppable" : "used at once");
    int32_t index = 0;
    while (w->entries[static_cast<size_t>(index)]->Item->IsDroppable() != droppable) ++index;
    w->SelectCell(index);
    auto* cell = dynamic_cast<ListItem2D*>(w->CurrentList()->GetItem(index));
    cell->parts[ObjectPlacementWindow::kSelectedPart]->GetComponent<Element2D>()->Raise(UiEventKind::Click);
    Frame(0.0f);
    ChoiceDialogPopup* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->iconHolderA->IsVisible()) << "the item's icon";
    EXPECT_EQ(dialog->singleConfirmButton->gameObject()->activeInHierarchy(), droppable);
    EXPECT_EQ(dialog->pairConfirmButton->gameObject()->activeInHierarchy(), !droppable);
    EXPECT_EQ(w->popupPending, !droppable);
    (droppable ? dialog->singleConfirmButton : dialog->pairConfirmButton)->Raise(UiEventKind::Click);
    EXPECT_FALSE(w->popupPending);
    Exchange();
    EXPECT_EQ(count("timer"), 1);
    EXPECT_EQ(count("effect"), droppable ? 2 : 1);
    Frame(0.0f);
  }
}

}  // namespace
}  // namespace game
