// The workshop window opened by the model's data reply against the test
// server: the inventory cells and their purchase, the forge page's recipes,
// the material production with its refusal and its finish-now, and the
// first-visit intro.

#include "game/screens/workshop/WorkshopWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/BaseViewFixture_test.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/runtime/Time.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/TablePacker.h"
#include "game/data/WorkshopTables.h"
#include "game/json/JsonCodec.h"
#include "game/models/ExchangeModel.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

using testing::BaseViewTest;

// Cells: eight free, then 100, 200.
TableGrid CellRows() {
  TableGrid rows;
  for (int32_t i = 0; i < 10; ++i) rows.push_back({std::to_string(i + 1), i < 8 ? "0" : std::to_string(100 * (i - 7))});
  return rows;
}

// The lines of a file of the shipped content, read from the source tree.
std::vector<std::string> ShippedLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in("../content/" + path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class WorkshopWindowTest : public BaseViewTest, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    engine::PlayerPrefs::SetString(WorkshopWindow::kFirstVisitKey, "1");
    WriteWorkshopTables({{"1", "1", "0", "1", "blade_text", "blade"}});
    WriteTexts({WorkshopWindow::kFinishNowTitle, WorkshopWindow::kFinishNowText, WorkshopWindow::kTypeTexts[0],
                WorkshopWindow::kNoMaterialText});
    WorkshopWindow::RegisterWindow();
    SetWallet(0, 0, 0, 1000);
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteKey(WorkshopWindow::kFirstVisitKey);
    BaseViewTest::TearDown();
  }

  static void WriteWorkshopTables(const TableGrid& craftItems) {
    // The fixture's tables are read already: these replace them.
    ResetTables();
    GameDataRegistry::DropLevelTables();
    WriteTables({
        TablePacker::Pack(std::string(InventoryCellRow::kTableName), CellRows()),
        TablePacker::Pack(std::string(CraftItemRow::kTableName), craftItems),
        // Forge recipes: id, type, value, -, material, amount, reward key, reward amount, -, icon.
        TablePacker::Pack("exchange_catalogue", {{"11", "1", "5", "0", "211", "5", "211", "1", "0", "f211"},
                                                 {"21", "2", "8", "0", "221", "3", "221", "1", "0", "f221"}}),
        // Productions: id, product, consumed material, amount, seconds.
        TablePacker::Pack("exchange_offers", {{"31", "221", "211", "3", "60"}, {"32", "221", "213", "1", "90"}}),
        // One more slot level may be bought.
        TablePacker::Pack("exchange_levels", {{"0", "20", "1"}, {"1", "20", "1"}}),
        TablePacker::Pack("exchange_tiers", {{"1", "50", "100"}}),
        // Skip prices: below 20 s (s·0.05 + 1)·1, below 60 s (s·0.1 + 0)·10,
        // from 60 s (s·0.1 + 0.2)·3; each is exact only in decimals.
        TablePacker::Pack("price_steps_time", {{"1", "0.05", "1", "1"}, {"20", "0.1", "0", "10"}, {"60", "0.1", "0.2", "3"}}),
    });
    // The fixture's own texts are cached; these replace them.
    engine::Resources::UnloadUnusedAssets();
  }

  static JsonData Json(const std::string& text) { return JsonCodec::Deserialize(text); }
  // The data reply: bought cells, material counts as "id":"n" pairs, items
  // as {id, type, equipped}.
  static std::string StateReply(int32_t bought, const std::string& materials, const std::string& entries = "",
                                const std::string& job = R"({"job_seconds":"0"})") {
    return R"({"level":0,"purchases":)" + std::to_string(bought) + R"(,"entries":{)" + entries +
           R"(},"materials":{)" + materials + R"(},"job":)" + job + "}";
  }
  static std::string Entry(int32_t id, int32_t type, int32_t equipped) {
    return "\"" + std::to_string(id) + R"(":{"id":)" + std::to_string(id) +
           R"(,"value2":1,"value3":11,"value4":2,"kind":)" + std::to_string(type) + R"(,"active":)" +
           std::to_string(equipped) + R"(,"costs":[{"cost_id":1,"cost_amount":7}]})";
  }
  // The window as the model's data reply opens it.
  WorkshopWindow* OpenWith(const std::string& reply) {
    ScriptReply(370001, Json(reply));
    ScriptReply(370004, Json("{}"));
    ExchangeModel::Instance().RequestState();
    Exchange();
    auto* window = WindowManager::Instance().Get<WorkshopWindow>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  static std::vector<ItemCell2D*> Cells(ListView2D* list) {
    std::vector<ItemCell2D*> cells;
    if (list == nullptr) return cells;
    for (const auto& item : list->items()) cells.push_back(dynamic_cast<ItemCell2D*>(item.Get()));
    return cells;
  }
  static bool Shown(const ItemCell2D* cell, int32_t element) {
    const Element2D* e = cell->GetElementAs<Element2D>(element);
    return e != nullptr && e->IsVisible();
  }
  static void Click(Element2D* element) {
    ASSERT_NE(element, nullptr);
    element->Raise(UiEventKind::Click);
  }
  static MessageBoxPopup* OpenBox() {
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      auto* box = dynamic_cast<MessageBoxPopup*>(handler);
      if (box != nullptr && box->IsOpen()) return box;
    }
    return nullptr;
  }
  size_t Count(int32_t command) { return server_->CommandsOf(command).size(); }
  // A production of material 221 with `seconds` left, started now.
  static void RunProduction(int32_t seconds) {
    ExchangeModel& model = ExchangeModel::Instance();
    model.JobValue = 221;
    model.JobMaterialKey = 211;
    model.JobSeconds = seconds;
    model.JobStartTime = engine::Time::realtimeSinceStartup();
    model.JobFinished = false;
  }
  static Element2D* RowButton(WorkshopWindow& w, size_t row) {
    return w.materialRowsA.at(row)->GetChildComponent<Element2D>(WorkshopWindow::kRowButton);
  }
  static Label2D* TimerChild(WorkshopWindow& w, std::string_view name) {
    return w.timerGroup->GetChildComponent<Label2D>(name);
  }
};

TEST_F(WorkshopWindowTest, TheCellsAreTheFreeAndBoughtOnesAndOneLockedToBuy) {
  const struct {
    int32_t bought;
    size_t cells;
    int32_t locked;  // -1: none
    std::string price, count;
  } cases[] = {
      {0, 9, 8, "100", "2 / 8"},
      {1, 10, 9, "200", "2 / 9"},
      {2, 10, -1, "", "2 / 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bought);
    WorkshopWindow* w = OpenWith(StateReply(c.bought, R"("211":"1")", Entry(7, 2, 0) + "," + Entry(8, 1, 1)));
    ASSERT_NE(w, nullptr);
    const std::vector<ItemCell2D*> cells = Cells(w->inventoryList.Get());
    ASSERT_EQ(cells.size(), c.cells);
    // Type 1 first: the equipped item, then the type-2 item with its dismantle button.
    EXPECT_EQ(cells[0]->GetElementAs<Label2D>(4)->GetText(), "8");
    EXPECT_TRUE(Shown(cells[0], 8));
    EXPECT_FALSE(Shown(cells[0], 7));
    EXPECT_EQ(cells[1]->GetElementAs<Label2D>(4)->GetText(), "7");
    EXPECT_TRUE(Shown(cells[1], 7));
    for (size_t i = 2; i < cells.size(); ++i) {
      const bool locked = static_cast<int32_t>(i) == c.locked;
      EXPECT_EQ(Shown(cells[i], 12), locked) << i;
      EXPECT_EQ(Shown(cells[i], 10), !locked) << i;
    }
    if (c.locked >= 0) {
      EXPECT_EQ(cells[static_cast<size_t>(c.locked)]->GetElementAs<Label2D>(12)->GetText(), c.price);
    }
    EXPECT_EQ(w->inventoryCountLabel->GetText(), c.count);
    // One equipped of four slots.
    EXPECT_EQ(w->slotCountLabel->GetText(), "1 / 4");
    w->Close();
  }
}

// The list shows the items by type, 1 to 3, each type in the reply's order,
// and no item of another type; over the item limit the item the reply added
// last comes after them all, whatever its type.
TEST_F(WorkshopWindowTest, ItemsListByTypeAndOverTheLimitTheNewestComesLast) {
  WorkshopWindow* w = OpenWith(StateReply(
      0, R"("211":"1")", Entry(5, 2, 0) + "," + Entry(7, 4, 0) + "," + Entry(8, 3, 0) + "," + Entry(6, 1, 0)));
  ASSERT_NE(w, nullptr);
  const auto listed = [w] {
    std::vector<std::string> ids;
    for (ItemCell2D* cell : Cells(w->inventoryList.Get())) {
      if (Shown(cell, 4)) ids.push_back(cell->GetElementAs<Label2D>(4)->GetText());
    }
    return ids;
  };
  EXPECT_EQ(listed(), (std::vector<std::string>{"6", "5", "8"}));
  EXPECT_EQ(w->inventoryCountLabel->GetText(), "3 / 8");
  w->itemLimit = 3;
  w->RebuildInventory();
  EXPECT_EQ(listed(), (std::vector<std::string>{"5", "8", "6"}));
}

// A forged item carries one effect value, its recipe's: the shipped
// description of each crafted item reads from that value alone.
TEST_F(WorkshopWindowTest, AForgedItemOfEachShippedKindReadsItsOneEffectValue) {
  TableGrid craftItems;
  for (const std::string& line : ShippedLines("tables/craft_items.csv")) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    craftItems.push_back(cells);
  }
  ASSERT_EQ(craftItems.size(), 3u);
  WriteWorkshopTables(craftItems);
  const std::vector<std::string> keys = ShippedLines("strings/lang_keys.txt");
  const std::vector<std::string> texts = ShippedLines("strings/lang_en.txt");
  ASSERT_EQ(keys.size(), texts.size());
  const std::string folder(LocalizedStringTable::kResourceFolder);
  WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(keys));
  WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
  LocalizedStringTable::Instance().Reset();
  LocalizedStringTable::Instance().SetLanguageIndex(0);
  ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());

  const struct {
    int32_t definition, value;
    std::string description;
  } cases[] = {{1, 5, "Attack +5"}, {2, 8, "Defence +8"}, {3, 2, "Luck +2"}};
  std::string entries;
  for (const auto& c : cases) {
    const std::string id = std::to_string(10 + c.definition), type = std::to_string(c.definition);
    entries += (entries.empty() ? "\"" : ",\"") + id + R"(":{"id":)" + id + R"(,"value2":)" + type +
               R"(,"value3":11,"value4":1,"kind":)" + type + R"(,"active":0,"costs":[{"cost_id":)" + type +
               R"(,"cost_amount":)" + std::to_string(c.value) + "}]}";
  }
  WorkshopWindow* w = OpenWith(StateReply(0, R"("211":"1")", entries));
  ASSERT_NE(w, nullptr);
  const std::vector<ItemCell2D*> cells = Cells(w->inventoryList.Get());
  ASSERT_GE(cells.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cells[i]->GetElementAs<Label2D>(5)->GetText(), cases[i].description) << cases[i].definition;
  }
}

// An item cell's button covers the cell; the dismantle corner, a free
// cell's add button and the locked cell's price lie on it and take the
// touches aimed at them, each on its cell scrolled into view.
TEST_F(WorkshopWindowTest, EachButtonOfTheCellsTakesTheTouchAimedAtIt) {
  const testing::ScopedKitRoot root;
  WorkshopWindow* w = OpenWith(StateReply(0, R"("211":"1")", Entry(7, 2, 0)));
  ASSERT_NE(w, nullptr);
  const struct {
    size_t cell;
    int32_t element;
    const char* name;
  } cases[] = {{0, 1, "Button"}, {0, 7, "Dismantle"}, {1, 10, "FreeButton"}, {8, 12, "Locked"}};
  const auto frame = [this] { Frame(0.05f); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w->inventoryList->ScrollToItem(static_cast<int32_t>(c.cell), false);
    frame();
    auto* button = Cells(w->inventoryList.Get()).at(c.cell)->GetElementAs<Element2D>(c.element);
    ASSERT_TRUE(button != nullptr && button->gameObject()->activeInHierarchy());
    const InteractiveElement2D* pressed = testing::PressedAtCentreOf(*button, frame);
    EXPECT_EQ(pressed, button) << "pressed " << (pressed != nullptr ? pressed->gameObject()->name() : "nothing");
  }
}

TEST_F(WorkshopWindowTest, BuyingTheLockedCellAsksFirstThenAddsACellOnTheReply) {
  WorkshopWindow* w = OpenWith(StateReply(0, R"("211":"1")"));
  ASSERT_NE(w, nullptr);
  Click(Cells(w->inventoryList.Get()).at(8)->GetElementAs<Element2D>(12));
  ASSERT_NE(OpenBox(), nullptr);
  EXPECT_EQ(Count(370010), 0u);
  ScriptReply(370010, Json(R"({"status":1,"premium_balance":900})"));
  Click(OpenBox()->firstButton.Get());
  Exchange();
  EXPECT_EQ(Count(370010), 1u);
  EXPECT_EQ(Cells(w->inventoryList.Get()).size(), 10u);
  EXPECT_EQ(w->premiumLabel->GetText(), "900");
}

// Equipping, taking off, dismantling and buying a slot level each ask first,
// then send their command; the reply's change shows in the window.
// Each action on a session of its own: the exchange model one action
// changed never reaches the next.
using WorkshopSlotActionTest = WorkshopWindowTest;
constexpr size_t kSlotActions = 5;

TEST_P(WorkshopSlotActionTest, EquipTakeOffDismantleAndSlotPurchaseAskThenSendTheirCommand) {
  using Pick = Element2D* (*)(WorkshopWindow&);
  const Pick itemCell = [](WorkshopWindow& w) { return Cells(w.inventoryList.Get()).at(1)->GetElementAs<Element2D>(1); };
  const Pick dismantle = [](WorkshopWindow& w) {
    return Cells(w.inventoryList.Get()).at(1)->GetElementAs<Element2D>(7);
  };
  const Pick equipped = [](WorkshopWindow& w) -> Element2D* { return w.slotRows[0].elements[1].Get(); };
  // One slot filled, three free, then the slot level to buy.
  const Pick premium = [](WorkshopWindow& w) -> Element2D* { return w.slotRows[4].elements[7].Get(); };
  const Pick points = [](WorkshopWindow& w) -> Element2D* { return w.slotRows[4].elements[6].Get(); };
  const struct {
    const char* name;
    Pick pick;
    int32_t command;
    std::string params, reply;
    std::string slots;  // the slot count after the reply
    bool item7Equipped, item8Equipped, item7Held;
    bool item8Starts = true;  // item 8 is equipped at the opening
  } cases[] = {
      // With item 8 equipped, an item of the same bonus kind is refused.
      {"equip", itemCell, 370009, R"({"value2":7,"active":1})", R"({"status":1})", "1 / 4", true, false, true, false},
      {"take off", equipped, 370009, R"({"value2":8,"active":0})", R"({"status":1})", "0 / 4", false, false, true},
      {"dismantle", dismantle, 370003, R"({"id":7})", StateReply(0, R"("211":"3")", Entry(8, 1, 1)), "1 / 4", false,
       true, false},
      {"slot for premium", premium, 370006, R"({"kind":2})", R"({"level":1})", "1 / 5", false, true, true},
      {"slot for points", points, 370006, R"({"kind":1})", R"({"level":1})", "1 / 5", false, true, true},
  };
  engine::AnalyticsSdk::Start("test-analytics-key");
  static_assert(sizeof(cases) / sizeof(cases[0]) == kSlotActions);
  const auto& c = cases[GetParam()];
  SCOPED_TRACE(c.name);
  PlayerData::SetCounterPoints(300);
  SetWallet(0, 0, 0, 1000);
  WorkshopWindow* w =
      OpenWith(StateReply(0, R"("211":"1")", Entry(7, 2, 0) + "," + Entry(8, 1, c.item8Starts ? 1 : 0)));
  ASSERT_NE(w, nullptr);
  const size_t before = Count(c.command);
  const size_t events = engine::AnalyticsSdk::record().events.size();
  Click(c.pick(*w));
  ASSERT_NE(OpenBox(), nullptr) << "asks first";
  Exchange();
  EXPECT_EQ(Count(c.command), before);
  ScriptReply(c.command, Json(c.reply));
  ScriptReply(370004, Json("{}"));  // the owned counts asked again
  Click(OpenBox()->firstButton.Get());
  // The reply asks for the owned counts again, after its batch interval.
  for (int i = 0; i < 5 && !(i > 0 && net().commands().empty()); ++i) {
    Advance(0.6f);
    ASSERT_TRUE(PumpUntil([] { return net().GetState() == NetworkManager::kStateIdle; }));
  }
  ASSERT_EQ(Count(c.command), before + 1);
  EXPECT_EQ(Params(c.command), c.params);
  const ExchangeModel& model = ExchangeModel::Instance();
  const ExchangeEntry* item7 = model.Entries.find(7);
  const ExchangeEntry* item8 = model.Entries.find(8);
  EXPECT_EQ(item7 != nullptr, c.item7Held);
  EXPECT_EQ(item7 != nullptr && item7->flagValue == 1, c.item7Equipped);
  EXPECT_EQ(item8 != nullptr && item8->flagValue == 1, c.item8Equipped);
  EXPECT_EQ(w->slotCountLabel->GetText(), c.slots);
  // A slot level is paid on its reply and reported with its price.
  const bool paidPremium = c.pick == premium;
  const bool paidPoints = c.pick == points;
  EXPECT_EQ(Wallet()[3], paidPremium ? 950 : 1000);
  EXPECT_EQ(PlayerData::GetCounterPoints(), paidPoints ? 200 : 300);
  std::vector<std::string> reported;
  for (size_t i = events; i < engine::AnalyticsSdk::record().events.size(); ++i) {
    const auto& event = engine::AnalyticsSdk::record().events[i];
    if (event.name.rfind("workshop_slot", 0) == 0) reported.push_back(event.name + " " + event.propertiesJson);
  }
  const std::string detail = R"(","detail":"slot_5","value":)";
  const std::string label = R"( {"type":"economy","label":"workshop_slot_level)";
  EXPECT_EQ(reported, paidPremium  ? std::vector<std::string>{std::string(ExchangeModel::kSlotPremiumEvent) + label +
                                                              detail + "50}"}
                      : paidPoints ? std::vector<std::string>{std::string(ExchangeModel::kSlotCounterPointsEvent) +
                                                              label + detail + "100}"}
                                   : std::vector<std::string>{});
  while (MessageBoxPopup* box = OpenBox()) box->Close();
  w->Close();
  Exchange();
}

INSTANTIATE_TEST_SUITE_P(Actions, WorkshopSlotActionTest,
                         ::testing::Range(size_t{0}, kSlotActions));

TEST_F(WorkshopWindowTest, AForgeButtonIsEnabledOnceACollectedProductionCompletesTheMaterial) {
  WorkshopWindow* w = OpenWith(StateReply(0, R"("211":"4")"));
  ASSERT_NE(w, nullptr);
  Click(w->toForgeButton.Get());
  const auto forgeRow = [&] {
    const std::vector<ItemCell2D*> rows = Cells(w->recipeList.Get());
    EXPECT_EQ(rows.size(), 1u);  // tab 1 holds the type-1 recipe only
    return rows.empty() ? nullptr : rows[0];
  };
  ItemCell2D* row = forgeRow();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->GetElementAs<InteractiveElement2D>(0)->IsEnabled());
  EXPECT_FALSE(Shown(row, 7));
  EXPECT_EQ(row->GetElementAs<Label2D>(5)->GetText(), "5");
  // A production of 211 runs out with the panel closed: the first row
  // showing it collects, and the forge page shows its type.
  RunProduction(0);
  ExchangeModel::Instance().JobValue = 211;
  ScriptReply(370001, Json(StateReply(0, R"("211":"5")")));
  Frame(0.25f);
  EXPECT_EQ(*ExchangeModel::Instance().MaterialCounts.find(211), 5);
  row = forgeRow();
  ASSERT_NE(row, nullptr);
  auto* forge = row->GetElementAs<InteractiveElement2D>(0);
  EXPECT_TRUE(forge->IsEnabled());
  EXPECT_TRUE(Shown(row, 7));
  ScriptReply(370002, Json("{}"));
  Click(forge);
  // The reply asks for the owned counts again: the batch after it.
  Advance(0.5f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Count(370002), 1u);
  EXPECT_FALSE(forge->IsEnabled());
  EXPECT_EQ(Params(370002), R"({"value3":11})");
}

TEST_F(WorkshopWindowTest, ARefusedProductionAddsNothingAnAcceptedOneCountsDown) {
  WorkshopWindow* w = OpenWith(StateReply(0, R"("211":"4","213":"0")"));
  ASSERT_NE(w, nullptr);
  ExchangeModel& model = ExchangeModel::Instance();
  Click(RowButton(*w, 1));  // the rows follow the forge recipes' materials: 211, 221
  ASSERT_TRUE(w->materialPanel->IsVisible());
  EXPECT_EQ(w->selectedMaterialId, 221);
  EXPECT_TRUE(w->recipeAToggle->IsVisible() && w->recipeAToggle->IsOn());
  EXPECT_FALSE(w->recipeBToggle->IsVisible());  // 1 of 213 needed, 0 held

  server_->SetReply(370007, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, Json(R"({"status":0})")); });
  Click(w->produceButton.Get());
  Exchange();
  ASSERT_EQ(Count(370007), 1u);
  EXPECT_LT(model.JobValue, 1);
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(*model.MaterialCounts.find(211), 4);
  EXPECT_EQ(*model.MaterialCounts.find(221), 0);

  ScriptReply(370007, Json(R"({"status":1})"));
  Click(w->produceButton.Get());
  Exchange();
  EXPECT_EQ(model.JobValue, 221);
  EXPECT_EQ(model.TradeCost, 3);
  EXPECT_EQ(*model.MaterialCounts.find(211), 1);
  Frame(0.25f);
  EXPECT_TRUE(w->timerGroup->gameObject()->activeSelf());
  EXPECT_EQ(TimerChild(*w, WorkshopWindow::kTimerTime)->GetText().empty(), false);
}

TEST_F(WorkshopWindowTest, FinishNowAsksFromElevenSecondsAndPricesTheSkipInDecimals) {
  const struct {
    int32_t seconds;
    bool box;
    std::string cost;  // ceil((s·a + b)·c), exact
  } cases[] = {
      {10, false, "2"},   // 10·0.05 + 1 = 1.5
      {11, true, "2"},    // 1.55
      {30, true, "30"},   // 30·0.1·10, which single precision makes 30.000001
      {70, true, "22"},   // (7 + 0.2)·3 = 21.6
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    RunProduction(c.seconds);
    WorkshopWindow* w = OpenWith(StateReply(0, R"("211":"4")"));
    ASSERT_NE(w, nullptr);
    RunProduction(c.seconds);  // the data reply read no job: it runs from now
    Click(RowButton(*w, 0));   // any material shows the running one
    EXPECT_EQ(w->selectedMaterialId, 221);
    EXPECT_EQ(TimerChild(*w, WorkshopWindow::kTimerCost)->GetText(), c.cost);
    ScriptReply(370008, Json(R"({"status":1,"premium":"500"})"));
    const size_t before = Count(370008);
    const int32_t held = *ExchangeModel::Instance().MaterialCounts.find(221);
    Click(w->finishNowButton.Get());
    if (c.box) {
      ASSERT_NE(OpenBox(), nullptr);
      EXPECT_EQ(OpenBox()->message().value_or(""), "#3309");
      ASSERT_TRUE(OpenBox()->titleLabel);
      EXPECT_EQ(OpenBox()->titleLabel->GetText(), "#3305");
      Exchange();
      EXPECT_EQ(Count(370008), before);
      Click(OpenBox()->firstButton.Get());
    } else {
      EXPECT_EQ(OpenBox(), nullptr);
    }
    Exchange();
    EXPECT_EQ(Count(370008), before + 1);
    EXPECT_EQ(w->premiumLabel->GetText(), "500");
    // A frame after the reply sees no time left and collects once.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(*ExchangeModel::Instance().MaterialCounts.find(221), held + 1);
    EXPECT_TRUE(w->completionEffect->gameObject()->activeSelf());
    for (int i = 0; i < 14; ++i) Frame(0.25f);
    EXPECT_FALSE(w->completionEffect->gameObject()->activeSelf());
    w->OnMaterialPanelClosed(UiEvent(UiEventKind::Click, nullptr));
    w->Close();
    SetWallet(0, 0, 0, 1000);
  }
}

TEST_F(WorkshopWindowTest, TheIntroCoversTheListOnTheFirstVisitOnly) {
  engine::PlayerPrefs::DeleteKey(WorkshopWindow::kFirstVisitKey);
  WorkshopWindow* w = OpenWith(StateReply(0, R"("211":"1")"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->introPanel->IsVisible());
  EXPECT_FALSE(w->inventoryList->IsVisible());
  // Closed under the intro: the next opening shows the list.
  w->Close();
  w = OpenWith(StateReply(0, R"("211":"1")"));
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->introPanel->IsVisible());
  EXPECT_TRUE(w->inventoryList->IsVisible());
}

// Opened on a production the server reports finished: the completion
// effect shows for three seconds and the production
// is forgotten; the server counted the material already, so nothing is
// asked again.
TEST_F(WorkshopWindowTest, AFinishedProductionShowsItsEffectForThreeSecondsAndAsksNothing) {
  WorkshopWindow* w = OpenWith(StateReply(0, R"("221":"4")", "", R"({"job_value":"221","job_seconds":"0"})"));
  ASSERT_NE(w, nullptr);
  ExchangeModel& model = ExchangeModel::Instance();
  ASSERT_TRUE(model.JobFinished);
  EXPECT_EQ(model.JobValue, -1) << "forgotten";
  ASSERT_TRUE(w->completionEffect);
  EXPECT_TRUE(w->completionEffect->gameObject()->activeSelf());
  const size_t asked = Count(370001);
  for (int i = 0; i < 11; ++i) Frame(0.25f);
  EXPECT_TRUE(w->completionEffect->gameObject()->activeSelf()) << "2.75 s";
  Frame(0.5f);
  Exchange();
  EXPECT_FALSE(w->completionEffect->gameObject()->activeSelf());
  EXPECT_FALSE(model.JobFinished);
  EXPECT_EQ(Count(370001), asked);
}

TEST_F(WorkshopWindowTest, APaidRefreshShowsTheWalletOnTheOpenWorkshopWindowWithoutTouchingIt) {
  WorkshopWindow* window = WindowManager::Instance().GetOrCreate<WorkshopWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->counterPointsLabel && window->premiumLabel);
  PlayerData::SetCounterPoints(1250);
  MainSceneController::ReplaceAmounts({7, 8, 9, 12500});

  ExchangeModel::RefreshCurrencyDisplay();
  EXPECT_EQ(window->premiumLabel->GetText(), "") << "a closed window is left alone";

  window->Open();
  // No tier row for the new level: the labels still redraw.
  ScriptReply(370006, Json(R"({"level": "99"})"));
  ExchangeModel::Instance().RequestPaidRefresh(2);
  Exchange();
  EXPECT_EQ(window->counterPointsLabel->GetText(), "1,250");
  EXPECT_EQ(window->premiumLabel->GetText(), "12,500");
}

}  // namespace
}  // namespace game
