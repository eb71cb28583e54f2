// The army window against the fake game server through the real transport:
// opened by the 150011 reply on the training page, the orders' space against
// the free capacity, the composition's capacity check, a preset read from
// texts of any shape, saved (150013) and bought (150012) one after another.

#include "game/screens/training/ArmyWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BaseView.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/models/UnitProductionModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"
#include "game/base/Building.h"

namespace game {
namespace {

constexpr int32_t kPreset2Price = 40;
constexpr int32_t kPreset3Price = 90;

std::vector<std::string> Cells(size_t columns, const std::map<size_t, std::string>& cells) {
  std::vector<std::string> row(columns, "0");
  for (const auto& [column, text] : cells) row.at(column) = text;
  return row;
}

// A troop of category 1: army space and a resource-1 cost.
std::vector<std::string> Troop(int32_t id, int32_t space, int32_t cost) {
  return Cells(35, {{0, std::to_string(id)}, {7, std::to_string(space)}, {8, "1"}, {9, std::to_string(cost)},
                    {14, "10"}, {15, "1"}, {16, "1"}, {17, "1"}, {34, "-"}});
}

class ArmyWindowTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Reset();
    TableGrid constants = DemoTable("game_constants");
    for (auto& row : constants) {
      if (row.size() < 2) continue;
      if (row[0] == "production_slot_value") row[1] = std::to_string(kPreset2Price);
      if (row[0] == "production_slot_price") row[1] = std::to_string(kPreset3Price);
    }
    WriteDataTables({TablePacker::Pack("troops", {Troop(1, 1, 10), Troop(2, 2, 5), Troop(3, 25, 1), Troop(12, 1, 2)}),
                     TablePacker::Pack("building_types", {Cells(25, {{0, "2"}, {4, "2"}, {6, "3,3"}})}),
                     TablePacker::Pack("game_constants", constants),
                     // A shortfall of resource 1 is offered for premium.
                     TablePacker::Pack("price_steps_resource1", {{"1", "1", "0", "1"}})});
    GameDataRegistry::Instance().PreloadBattleTables();
    std::vector<std::string> texts(5000);
    texts[ArmyWindow::kTitleTextId] = "Army";
    texts[ArmyWindow::kNoRoomTextId] = "Army full";
    texts[ArmyWindow::kBuyPresetTextId] = "Buy for {0}?";
    texts[ArmyWindow::kLeaveEditTextId] = "Leave the edit?";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    ArmyWindow::RegisterWindow();
    for (auto* set : {&PlayerData::SetCapacity1, &PlayerData::SetCapacity2, &PlayerData::SetCapacity3}) set(100000);
    SetWallet(1000, 1000, 0, 500);
    AddBuilding(1, 2, 1);
  }
  // The tables this test wrote, which the teardown's windows read again, go
  // with the next test's session.
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  static void Reset() { BaseView::Instance().DestroyAll(); }
  // The window as the reset notice's reply opens it, with these presets.
  ArmyWindow* OpenWith(const std::string& presets) {
    ScriptReply(150011, JsonCodec::Deserialize(presets));
    ServerApi::RequestResetNotice();
    Exchange();
    ArmyWindow* w = WindowManager::Instance().Get<ArmyWindow>();
    return w != nullptr && w->IsOpen() ? w : nullptr;
  }
  static bool Shown(const engine::Ref<Button2D>& b) { return b && b->IsVisible(); }
  static void Tap(const engine::Ref<Button2D>& button) {
    ASSERT_TRUE(button);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
};

TEST_F(ArmyWindowTest, TheOrdersSpaceIsShownAgainstTheFreeCapacityAndTooMuchCannotBeTrained) {
  UnitStatsModel& army = UnitStatsModel::Instance();
  const struct {
    std::vector<UnitProductionOrder> orders;
    int32_t inUse;
    std::string label;
    bool red;
    bool trainable;
  } cases[] = {
      {{{TroopType{1}, 30}, {TroopType{2}, 25}}, 150, "80/50", true, false},
      {{{TroopType{1}, 30}, {TroopType{2}, 25}}, 100, "80/100", false, true},
      {{}, 150, "0/50", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    army.SetArmyCapacity(200);
    army.SetArmySize(c.inUse);
    UnitProductionModel::Instance().retrainOrders = c.orders;
    ArmyWindow* w = OpenWith(R"({"1":[]})");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentPage, ArmyWindow::kTrainingPage);
    EXPECT_EQ(w->trainingSpaceLabel->GetText(), c.label);
    EXPECT_EQ(w->trainingSpaceLabel->GetTextColor().g == 0.0f, c.red);
    EXPECT_EQ(w->trainOrdersButton->IsEnabled(), c.trainable);
    w->Close();
    Exchange();  // the close asks for the server's orders again
  }
}

TEST_F(ArmyWindowTest, AnAddBeyondTheWholeCapacityIsRefusedAndTheCompositionStays) {
  UnitStatsModel::Instance().SetArmyCapacity(100);
  ArmyWindow* w = OpenWith(R"({"1":[]})");
  ASSERT_NE(w, nullptr);
  w->SelectPreset1Tab();
  EXPECT_TRUE(Shown(w->createButton)) << "an empty preset offers to create one";
  w->EnterEditMode();
  w->composition.insert_or_assign(TroopTypeOf(2), 40);  // 80 of 100
  w->AddUnit(TroopTypeOf(2));
  EXPECT_EQ(*w->composition.find(TroopTypeOf(2)), 41);
  w->AddUnit(TroopTypeOf(3));  // 25 more: 107
  EXPECT_EQ(TakeNotice(), "Army full");
  EXPECT_EQ(w->composition.find(TroopTypeOf(3)), nullptr);
  w->RemoveUnit(TroopTypeOf(2));
  EXPECT_EQ(*w->composition.find(TroopTypeOf(2)), 40);
}

TEST_F(ArmyWindowTest, APresetReadsOnlyWellFormedTextsAndMergesATypeGivenTwice) {
  const auto parsed = ArmyWindow::ParsePreset({"12_30", "3_5", "x_2", "4_", "_4", "5_2_1", "12_6", "7_-1"});
  std::vector<std::pair<TroopType, int32_t>> pairs(parsed.begin(), parsed.end());
  EXPECT_EQ(pairs, (std::vector<std::pair<TroopType, int32_t>>{{TroopTypeOf(12), 36}, {TroopTypeOf(3), 5}}));
}

TEST_F(ArmyWindowTest, ASavedCompositionGoesOutAsOnePairMapsAndIsKeptAsTypeCountTexts) {
  UnitStatsModel::Instance().SetArmyCapacity(200);
  ArmyWindow* w = OpenWith(R"({"1":[]})");
  ASSERT_NE(w, nullptr);
  w->SelectPreset1Tab();
  w->EnterEditMode();
  for (int i = 0; i < 30; ++i) w->AddUnit(TroopTypeOf(12));
  for (int i = 0; i < 5; ++i) w->AddUnit(TroopTypeOf(3));
  ScriptReply(150013, JsonObject{{"result", JsonData(int64_t{1})}});
  Tap(w->saveButton);
  Exchange();
  EXPECT_EQ(Params(150013), R"({"value":1,"unit_counts":[{"12":30},{"3":5}]})");
  EXPECT_EQ(*UnitProductionModel::Instance().savedCompositions.find(1), (std::vector<std::string>{"12_30", "3_5"}));
  EXPECT_FALSE(Shown(w->saveButton)) << "view mode after the reply";
  EXPECT_TRUE(Shown(w->trainPresetButton));
  EXPECT_EQ(w->compositionCostLabels[0]->GetText(), "65");
}

TEST_F(ArmyWindowTest, PresetsTwoAndThreeAreBoughtInTurnAtTheirPrices) {
  ArmyWindow* w = OpenWith(R"({"1":[]})");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(w->preset2LockedTab));
  EXPECT_FALSE(w->preset3LockedTab->IsEnabled());
  ScriptReply(150012, JsonObject{{"result", JsonData(int64_t{1})}});
  const struct {
    const engine::Ref<Button2D>* tab;
    int32_t price;
    int32_t preset;
  } purchases[] = {{&w->preset2LockedTab, kPreset2Price, 2}, {&w->preset3LockedTab, kPreset3Price, 3}};
  int32_t premium = 500;
  for (const auto& p : purchases) {
    SCOPED_TRACE(p.preset);
    Tap(*p.tab);
    w->OnUnlockConfirmed();
    EXPECT_EQ(w->currentPage, ArmyWindow::kPurchasePending);
    Exchange();
    premium -= p.price;
    EXPECT_EQ(Wallet()[3], premium);
    EXPECT_EQ(UnitProductionModel::Instance().savedCompositions.size(), static_cast<size_t>(p.preset));
    EXPECT_EQ(w->currentPage, p.preset);
    EXPECT_TRUE(Shown(w->createButton));
    PopupManager::Instance().CloseMessageBox();
  }
  EXPECT_TRUE(Shown(w->preset3Tab));
  EXPECT_FALSE(Shown(w->preset3LockedTab));
}

// The bought preset is the one the reply added (the count held before, plus
// one), not one read back from the presets' count: with a gap in the
// server's numbering the two differ.
TEST_F(ArmyWindowTest, ABoughtPresetShownIsTheNumberTheReplyAddedEvenWithAGap) {
  ArmyWindow* w = OpenWith(R"({"1":[],"3":["12_30"]})");
  ASSERT_NE(w, nullptr);
  ScriptReply(150012, JsonObject{{"result", JsonData(int64_t{1})}});
  w->OnUnlockConfirmed();
  Exchange();
  EXPECT_EQ(Wallet()[3], 500 - kPreset3Price);
  EXPECT_TRUE(UnitProductionModel::Instance().savedCompositions.find(3)->empty());
  EXPECT_EQ(w->currentPage, 3);
  EXPECT_TRUE(Shown(w->createButton));
}

TEST_F(ArmyWindowTest, ATrainedPresetClosesTheWindowAndARetryWaitsForThePresetsOwnCost) {
  UnitStatsModel::Instance().SetArmyCapacity(200);
  // The training page's orders cost little; the preset costs 30 x 10.
  UnitProductionModel::Instance().retrainCost.SetAll(1, 0, 0, 0);
  ArmyWindow* w = OpenWith(R"({"1":[{"1":"30"}],"2":[]})");
  ASSERT_NE(w, nullptr);
  w->SelectPreset2Tab();
  Tap(w->trainPresetButton);
  EXPECT_TRUE(w->IsOpen()) << "a preset of no units trains nothing";
  w->SelectPreset1Tab();
  ASSERT_EQ(w->currentPage, 1);
  ScriptReply(150001, JsonCodec::Deserialize(R"({"res1":"0","res2":"1000","res3":"0","premium":"500"})"));
  SetWallet(100, 1000, 0, 500);
  Tap(w->trainPresetButton);  // short: the shortfall offer
  EXPECT_TRUE(w->IsOpen());
  PopupManager::Instance().CloseMessageBox();
  w->StartPaymentWait();  // the offer was bought, but not enough came in
  Advance(0.5f);
  EXPECT_TRUE(w->IsOpen()) << "the order cost is covered, the preset's is not";
  SetWallet(300, 1000, 0, 500);
  Advance(0.25f);
  EXPECT_FALSE(w->IsOpen());
  Exchange();
  EXPECT_FALSE(server_->CommandsOf(150008).empty()) << "the close asks for the server's orders";
}

TEST_F(ArmyWindowTest, LeavingAnEditAsksFirstDecliningKeepsItAndEveryOpeningStartsOnTraining) {
  UnitStatsModel::Instance().SetArmyCapacity(200);
  const std::string presets = R"({"1":[{"1":"30"}],"2":[],"3":[]})";
  ArmyWindow* w = OpenWith(presets);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(w->preset2Tab));
  EXPECT_TRUE(Shown(w->preset3Tab));
  EXPECT_FALSE(Shown(w->preset2LockedTab));
  EXPECT_FALSE(Shown(w->preset3LockedTab));
  const auto box = [] {
    MessageBoxPopup* open = PopupManager::Instance().GetMessageBox();
    return open != nullptr && open->IsOpen() ? open : nullptr;
  };
  Tap(w->preset1Tab);
  ASSERT_EQ(w->currentPage, 1);
  Tap(w->preset1Tab);
  EXPECT_EQ(box(), nullptr) << "the tab of the page shown does nothing";
  Tap(w->editButton);
  ASSERT_TRUE(Shown(w->saveButton));

  // Another tab asks; declining keeps the page and the edit.
  Tap(w->trainingTab);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->messageLabel->GetText(), "Leave the edit?");
  box()->secondButton->Raise(UiEventKind::Click);
  EXPECT_EQ(w->currentPage, 1);
  EXPECT_TRUE(Shown(w->saveButton));
  EXPECT_TRUE(w->presetPanel->IsVisible());
  EXPECT_EQ(w->composition.size(), 1u);
  // Accepting goes there and drops the edit.
  Tap(w->preset2Tab);
  ASSERT_NE(box(), nullptr);
  box()->firstButton->Raise(UiEventKind::Click);
  EXPECT_EQ(w->currentPage, 2);
  EXPECT_FALSE(Shown(w->saveButton));

  // The close asks the same; declined the window stays, accepted it closes
  // and asks for the server's orders.
  Tap(w->editButton);
  Tap(w->closeButton);
  ASSERT_NE(box(), nullptr);
  box()->secondButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(w->IsOpen());
  EXPECT_TRUE(Shown(w->saveButton));
  Tap(w->closeButton);
  ASSERT_NE(box(), nullptr);
  box()->firstButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(w->IsOpen());
  Exchange();
  EXPECT_FALSE(server_->CommandsOf(150008).empty());

  w = OpenWith(presets);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentPage, ArmyWindow::kTrainingPage);
  EXPECT_TRUE(w->trainingPanel->IsVisible());
  EXPECT_FALSE(w->presetPanel->IsVisible());
}

TEST_F(ArmyWindowTest, ThePickerAddsOnlyInEditModeAndTheRemoveButtonsShowAndActOnlyThere) {
  UnitStatsModel::Instance().SetArmyCapacity(200);
  ArmyWindow* w = OpenWith(R"({"1":[{"1":"2"}]})");
  ASSERT_NE(w, nullptr);
  // A cell's part: the picker's unit button is its part 3, a composition
  // row's count its part 1 and its remove button its part 2.
  const auto part = [](Element2D* cell, size_t index) -> Button2D* {
    auto* item = dynamic_cast<ListItem2D*>(cell);
    if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
    return item->parts[index]->GetComponent<Button2D>();
  };
  const auto picker = [&](int32_t type) -> Button2D* {
    for (int32_t i = 0; i < w->unitPickerList->GetItemCount(); ++i) {
      Button2D* button = part(w->unitPickerList->GetItem(i), 3);
      if (button != nullptr && button->GetData<int32_t>(ArmyWindow::kTagKey) == type) return button;
    }
    return nullptr;
  };
  const auto count = [&](int32_t row) {
    auto* item = dynamic_cast<ListItem2D*>(w->compositionList->GetItem(row));
    Label2D* label = item != nullptr && item->parts.size() > 1 && item->parts[1] ? item->parts[1]->GetComponent<Label2D>() : nullptr;
    return label != nullptr ? label->GetText() : std::string("?");
  };
  w->SelectPreset1Tab();
  ASSERT_EQ(w->compositionList->GetItemCount(), 1);
  EXPECT_FALSE(part(w->compositionList->GetItem(0), 2)->IsVisible()) << "no remove button in view mode";
  ASSERT_NE(picker(2), nullptr);
  Tap(engine::Ref<Button2D>(picker(2)));
  EXPECT_EQ(w->composition.find(TroopTypeOf(2)), nullptr) << "the cover holds the picker in view mode";

  Tap(w->editButton);
  Tap(engine::Ref<Button2D>(picker(2)));
  Tap(engine::Ref<Button2D>(picker(1)));
  ASSERT_EQ(w->compositionList->GetItemCount(), 2);
  EXPECT_EQ(count(0), "3") << "unit 1 keeps its place and grows";
  EXPECT_EQ(count(1), "1");
  EXPECT_EQ(w->compositionSpaceLabel->GetText(), "5/200");
  Button2D* remove = part(w->compositionList->GetItem(1), 2);
  ASSERT_NE(remove, nullptr);
  EXPECT_TRUE(remove->IsVisible());
  Tap(engine::Ref<Button2D>(remove));
  EXPECT_EQ(w->composition.find(TroopTypeOf(2)), nullptr) << "the last unit of a type takes the type away";
  EXPECT_EQ(w->compositionList->GetItemCount(), 1);
  EXPECT_EQ(w->compositionSpaceLabel->GetText(), "3/200");
}

}  // namespace
}  // namespace game
