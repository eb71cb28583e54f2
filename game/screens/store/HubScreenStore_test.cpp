// The catalogue's store tab over demo-like tables: which rows it lists, the
// figures of resource and premium packs with and without a sale, the timed
// offer, the tutorial lock, and the waits for the platform store.

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "engine/platform/Purchasing.h"
#include "game/api/ServerApiStore.h"
#include "game/models/TimedList.h"
#include "game/json/JsonCodec.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/flow/TutorialManager.h"
#include "game/platform/PurchaseListener.h"
#include "game/models/PlayerData.h"
#include "game/models/DailyUsageModel.h"
#include "game/core/BuildConfig.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/store/HubScreen.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

constexpr int32_t kHubRow = 981;
constexpr const char* kCellPath = "Test/HubCell";
constexpr const char* kHubPath = "Test/HubStore";
// Positions run from 0 to 38, so the special purchase's sub-cell at 38 is the last element and a
// smaller count would leave it out.
constexpr int32_t kCellParts = 39;
// Positions 0 to 23. The tests read 0, 2, 11 and 12 of a sub-cell, so the count must stay above
// 12.
constexpr int32_t kSubCellParts = 24;

// A cell of the catalogue's list: labels at every position, sub-cells at 36
// (the timed offer) and 38 (the special purchase), named labels under 26
// and 35.
void AddParts(PrefabBuilder& b, ItemCell2D* cell, int32_t count, bool subCells) {
  // Into and the Out at the end form a pair: after a call the builder stands where it stood
  // before, so the recursion for a sub-cell can return straight into the parent's loop.
  b.Into(cell);
  for (int32_t i = 0; i < count; ++i) {
    const std::string name = "E" + std::to_string(i);
    // The recursive call passes subCells as false, which ends the nesting after one level.
    if (subCells && (i == 36 || i == 38)) {
      auto sub = b.Element<ItemCell2D>(name, {0, 0}, {100, 40});
      // One element is appended per turn of the loop, in order, so the index in cell->elements
      // equals i. The continue keeps a label from being appended for the same position and
      // shifting those after it.
      cell->elements.emplace_back(sub.get());
      AddParts(b, sub.get(), kSubCellParts, false);
      continue;
    }
    auto label = b.Label(name, {0, 0}, {40, 20});
    cell->elements.emplace_back(label.get());
    if (subCells && (i == 26 || i == 35)) {
      // The nested label is a child of the label at 26 or 35 and is not added to cell->elements.
      // It is reached by name with GetChildComponent, as the sale test does for the price before
      // the sale.
      b.Into(label.get());
      b.Label(std::string(HubScreen::kNamedLabelChild), {0, 0}, {40, 20});
      b.Out();
    }
  }
  b.Out();
}

engine::GameObject* BuildCell(engine::Transform* parent) {
  PrefabBuilder b("Cell", parent);
  auto* cell = b.root()->AddComponent<ItemCell2D>();
  // The same 400 by 80 as the list's cellSize in BuildHub, so a cell takes touches over its whole
  // slot. Change the two together.
  cell->hitRect = {0, 0, 400, 80};
  AddParts(b, cell, kCellParts, true);
  return b.root();
}

engine::GameObject* BuildHub(engine::Transform* parent) {
  PrefabBuilder b("Hub", parent);
  auto* hub = b.Window<HubScreen>();
  auto list = b.Element<ListView2D>("List", {-200, 200});
  list->viewSize = {400, 400};
  list->cellSize = {400, 80};
  // The list starts without cells, so a count above zero in a test comes from the tab having built
  // its entries.
  list->initialCount = 0;
  // The cell template is looked up by path while the hub is being built, so kCellPath has to be
  // registered before a hub is created. SetUp does both registrations before any test opens the
  // window.
  list->templates.emplace_back(engine::Prefabs::GetTemplate(kCellPath));
  list.Bind(hub->itemList);
  HubScreen::BuildStoreElements(b, hub);
  return b.root();
}

// A package row: id, kind, value (percent or amount), product id, price.
std::vector<std::string> Package(int32_t id, int32_t kind, int32_t value, const std::string& product = {},
                                 int32_t price = 0) {
  // Columns not named here stay "0". Column 13 is the row's enabled flag: it is "1" by default,
  // and the listing test sets it to "0" to take a row out of the tab.
  std::vector<std::string> row(18, "0");
  row[0] = std::to_string(id);
  row[1] = std::to_string(kind);
  row[2] = "pack" + std::to_string(id);
  row[6] = std::to_string(value);
  row[7] = product;
  row[12] = std::to_string(price);
  row[13] = "1";
  return row;
}

// The usual order in a test is to write the packages, set the player's figures, start the platform
// store if premium packs matter, open the tab, then call SetSale. Table rows and scripted products
// have to be in place before the opening that is meant to read them.
class HubStoreTest : public ApiTest {
 protected:
  // The base set-up runs first because the texts and scripted replies go through its helpers. The
  // tutorial is marked done so that the timed offer and the cell lock stay out of the way; tests
  // of those turn it back themselves.
  void SetUp() override {
    ApiTest::SetUp();
    LoadTexts();
    TutorialManager::Instance().SetDone(true);
    engine::Prefabs::Register(kCellPath, &BuildCell);
    engine::Prefabs::Register(kHubPath, &BuildHub);
    WindowManager::Instance().AddRow<HubScreen>(kHubRow, kHubPath);
    // Every store answer the tab asks for: the timed offer and the timers.
    ScriptReply(250010, JsonObject{{"state", "0"}});
    // An empty reply carries no sale percents. SetSale later scripts another reply for this same
    // command.
    ScriptReply(250008, JsonObject{});
  }
  void TearDown() override {
    // The listener is found through a static Instance, so one left alive would greet the next test
    // with its products already loaded. It is destroyed at once, before the base class tears down,
    // not at the end of a frame.
    if (auto listener = PurchaseListener::Instance()) engine::Object::DestroyImmediate(listener->gameObject());
    // The special purchase's price and cool-down are static player data and would otherwise carry
    // over from the tests that set them.
    PlayerData::specialPurchasePrice = 0;
    PlayerData::SetBoost(0, 0);
    ApiTest::TearDown();
  }
  void LoadTexts() {
    // The table has its full length with three texts filled in. The others stay empty, so a test
    // can compare wording only for these three indices.
    std::vector<std::string> texts(kTextCount);
    texts[HubScreen::kPremiumSaleText] = "+{0}% bonus";
    texts[HubScreen::kPurchasesLeftText] = "{0} left";
    texts[HubScreen::kPurchaseTimedOutText] = "The store did not answer.";
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(std::vector<std::string>(kTextCount)));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    // Comes after both files are written and before the content is read again, so that the reading
    // that follows takes the new tables.
    engine::Resources::UnloadUnusedAssets();
    ReadContentAgain();
  }
  // The client takes in the store's tables and texts this fixture wrote:
  // the content reloads, then the English texts load.
  static void ReadContentAgain() {
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }
  // The package table, and every price list at a tenth of the amount,
  // rounded up.
  static void WritePackages(const std::vector<std::vector<std::string>>& packages) {
    ReadContentAgain();
    std::vector<PackedTable> tables;
    // One row per price table with the factor 0.1. An amount of 600 costs 60, and 95 costs 9.5,
    // rounded up to 10.
    for (std::string_view name : ResourceNames::kPriceStepTables) {
      tables.push_back(TablePacker::Pack(std::string(name), {{"1", "0.1", "0", "1", "x"}}));
    }
    // The package table joins the price tables in one WriteDataTables call, so the rows and the
    // prices they are charged by arrive together.
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kPackageTable), packages));
    WriteDataTables(tables);
  }
  // A store that knows the platform's products (one premium pack).
  void StartStore(const std::string& product) {
    // The product is scripted before InitializeStore, so that the listener finds it when it asks.
    // A test that needs a second product scripts it before calling this method.
    engine::Purchasing::ScriptStoreProduct(product, {"$4.99", "4.99", "USD", "Pack", "A pack"});
    PurchaseListener& listener = PurchaseListener::Create();
    PurchaseListener::InitializeStore(&listener);
    // The step gives the store's answer a chance to arrive without moving the clock. The assertion
    // after it makes sure later checks do not run against a store that is still loading.
    Step(0.0f);
    ASSERT_TRUE(listener.IsInitialized());
  }
  // Returns null when the window cannot be created, so callers assert on the result before they
  // use it. For a window that is kept, a later call gives the same object and opens the tab again.
  HubScreen* OpenStore() {
    HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>();
    if (hub == nullptr) return nullptr;
    hub->Open(HubScreen::kStoreTab);
    return hub;
  }
  // The sale state through the store timers' reply.
  void SetSale(const std::array<const char*, 9>& fractions, int64_t end = 0) {
    // The nine fractions become the keys percent1 to percent9, sent as strings: fractions[0] is
    // percent1 and fractions[8] is percent9. The tests call this after OpenStore, so that the open
    // tab takes the reply.
    JsonObject reply;
    reply.insert_or_assign("end_time", JsonData(std::to_string(end)));
    for (size_t i = 0; i < fractions.size(); ++i) reply.insert_or_assign("percent" + std::to_string(i + 1), JsonData(std::string(fractions[i])));
    // The reply must be scripted before the request is sent; Exchange then carries both through,
    // and when this returns the sale state has been answered.
    ScriptReply(250008, reply);
    ServerApi::RequestStoreTimers();
    Exchange();
  }
  // Gives null when the hub has no list or the item is not an ItemCell2D; TextOf and Shows accept
  // that null.
  static ItemCell2D* Cell(HubScreen* hub, int32_t i) {
    return hub->itemList ? dynamic_cast<ItemCell2D*>(hub->itemList->GetItem(i)) : nullptr;
  }
  // A missing cell or label reads as "?", which keeps it apart from a label whose text is empty.
  static std::string TextOf(ItemCell2D* cell, int32_t part) {
    auto* label = cell != nullptr ? cell->GetElementAs<Label2D>(part) : nullptr;
    return label != nullptr ? label->GetText() : "?";
  }
  // A missing cell or element counts as not shown, the same as a hidden one.
  static bool Shows(ItemCell2D* cell, int32_t part) {
    Element2D* e = cell != nullptr ? cell->GetElement(part) : nullptr;
    return e != nullptr && e->IsVisible();
  }
};

TEST_F(HubStoreTest, ResourcePacksAreSizedByTheStorageAndPricedWithTheirSale) {
  // Worked rows: 100 % of 950 with 350 stored is cut to the room of 600. For kind 2, 950 / 100
  // gives 9 and times 10 makes 90, while kind 7 multiplies first and gets 95. Half of 1000 is 500,
  // more than the room of 200, so it is listed but cannot be bought. An amount of 70 costs 7, and
  // a quarter off leaves 5.25, rounded up to 6.
  const struct Case {
    const char* name;
    int32_t kind;
    int32_t percent;
    int32_t capacity;
    int32_t stored;
    const char* sale;  // the kind's sale fraction
    int32_t amount;
    const char* price;  // element 13
    bool buyable;
    const char* before;  // the price before the sale
  } cases[] = {
      {"a fill-up pack of a full store", 2, 100, 950, 950, "0", 0, "0", false, ""},
      {"a fill-up pack fills the room", 2, 100, 950, 350, "0", 600, "60", true, ""},
      {"10 % of 950 for resource 1 divides first", 2, 10, 950, 0, "0", 90, "9", true, ""},
      {"10 % of 950 for resource 3 does not", 7, 10, 950, 0, "0", 95, "10", true, ""},
      {"a pack larger than the room", 3, 50, 1000, 800, "0", 500, "50", false, ""},
      {"25 % off a price of 7", 2, 10, 700, 0, "0.25", 70, "6", true, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePackages({Package(4, c.kind, c.percent)});
    // All three storages get the same capacity and, below, the same stock, so a case need not say
    // which resource its kind fills.
    PlayerData::SetCapacity1(c.capacity);
    PlayerData::SetCapacity2(c.capacity);
    PlayerData::SetCapacity3(c.capacity);
    SetWallet(c.stored, c.stored, c.stored, 0);
    // With payments off the tab does not wait for platform products, and the single resource row
    // is built straight away.
    engine::Purchasing::SetCanMakePayments(false);
    HubScreen* hub = OpenStore();
    ASSERT_NE(hub, nullptr);
    const bool third = c.kind == 7;
    // The first three places belong to kinds 2, 3 and 7 in that order. The case's fraction goes to
    // its own kind and the others stay at "0", so a discount taken from the wrong place would show
    // as a wrong price.
    SetSale({c.kind == 2 ? c.sale : "0", c.kind == 3 ? c.sale : "0", third ? c.sale : "0", "0", "0", "0", "0",
             "0", "0"});
    ASSERT_EQ(hub->storeEntries.size(), 1u);
    const HubScreen::StoreEntry& entry = hub->storeEntries[0];
    EXPECT_EQ(entry.amount, c.amount);
    EXPECT_EQ(entry.buyable, c.buyable);
    ItemCell2D* cell = Cell(hub, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(TextOf(cell, 13), c.price);
    EXPECT_EQ(TextOf(cell, 19), std::to_string(c.amount));
    // The cell's enabled state has to follow the entry's buyable flag: a pack that does not fit
    // stays visible with its price but takes no press.
    EXPECT_EQ(cell->IsEnabled(), c.buyable);
    // Element 35 holds the price before the sale and must be hidden when there is none; an empty
    // text in the case stands for that.
    EXPECT_EQ(Shows(cell, 35), *c.before != '\0');
    if (*c.before != '\0') {
      EXPECT_EQ(cell->GetElement(35)->GetChildComponent<Label2D>(HubScreen::kNamedLabelChild)->GetText(), c.before);
    }
    // The window is closed and given a frame before the next case, which writes its own table and
    // opens the tab afresh.
    hub->Close();
    Frame(0.25f);
  }
}

struct PremiumCase {
  const char* name;
  const char* sale;  // key 550
  int32_t purchasesLeft;
  const char* amount;  // element 13
  bool before;         // elements 14 and 15
  const char* tag;     // element 0, empty when hidden
};
// The sale raises the amount, not the price: 550 with 20 % more is 660, while the platform's price
// stays as it is. In the third case the bonus still applies, but element 0 shows the purchases
// left in place of the percentage.
const PremiumCase kPremiumCases[] = {
    {"no sale", "0", 0, "550", false, ""},
    {"20 % more", "0.2", 0, "660", true, "+20% bonus"},
    {"purchases left replace the sale tag", "0.2", 2, "660", true, "2 left"},
};

// Each case of these tables on a session of its own: the store listener
// and the timed list of one never reach the next.
class HubStorePremiumTest : public HubStoreTest, public ::testing::WithParamInterface<PremiumCase> {};

TEST_P(HubStorePremiumTest, APremiumPackShowsItsSaleBonusAndThePlainAmountInRed) {
  const PremiumCase& c = GetParam();
  SCOPED_TRACE(c.name);
  WritePackages({Package(9, 1, 550, "premium.pack1")});
  StartStore("premium.pack1");
  // The entry is matched to the package by id 9. A firstNumber of 1 keeps the offer listed, and
  // extra1 carries the purchases left. It is set before the tab opens because building the list
  // reads it.
  TimedList::Instance().entries = {{.id = 9, .firstNumber = 1, .extra1 = c.purchasesLeft}};
  HubScreen* hub = OpenStore();
  ASSERT_NE(hub, nullptr);
  // The fourth fraction belongs to the pack size 550, not to a kind. Premium sales are keyed by
  // amount, so the package's value of 550 has to match.
  SetSale({"0", "0", "0", c.sale, "0", "0", "0", "0", "0"});
  ItemCell2D* cell = Cell(hub, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(TextOf(cell, 25), "$4.99") << "the platform's own price";
  EXPECT_EQ(TextOf(cell, 13), c.amount);
  EXPECT_EQ(Shows(cell, 14), c.before);
  EXPECT_EQ(Shows(cell, 15), c.before);
  if (c.before) {
    EXPECT_EQ(TextOf(cell, 15), "550");
    const engine::Color red = cell->GetElementAs<Label2D>(15)->GetTextColor();
    // Alpha is left out of the comparison; the three colour channels alone decide whether the
    // label is red.
    const std::array<float, 3> rgb = {red.r, red.g, red.b};
    EXPECT_EQ(rgb, (std::array<float, 3>{1, 0, 0}));
  }
  // A hidden tag is read as an empty text, so one comparison covers both whether the tag shows and
  // what it says.
  EXPECT_EQ(Shows(cell, 0) ? TextOf(cell, 0) : "", c.tag);
  hub->Close();
  Frame(0.25f);
}

INSTANTIATE_TEST_SUITE_P(Sales, HubStorePremiumTest, ::testing::ValuesIn(kPremiumCases));

// Two packages are in the table, so entries is 3 when the offer is added in front of them and 2
// when it is held back.
struct TimedOfferCase {
  const char* name;
  bool tutorialDone;
  bool bought;
  size_t entries;
};
const TimedOfferCase kTimedOfferCases[] = {
    {"after the tutorial", true, false, 3},
    {"during the tutorial", false, false, 2},
    {"bought", true, true, 2},
};

class HubStoreTimedOfferTest : public HubStoreTest, public ::testing::WithParamInterface<TimedOfferCase> {};

TEST_P(HubStoreTimedOfferTest, TheTimedOfferLeadsTheListOnceAndOnlyAfterTheTutorial) {
  const TimedOfferCase& c = GetParam();
  WritePackages({Package(4, 6, 5, {}, 30), Package(5, 2, 10)});
  PlayerData::SetCapacity1(1000);
  engine::Purchasing::SetCanMakePayments(false);
  SCOPED_TRACE(c.name);
  // Set before the tab opens, since the offer is decided while the list is being built.
  TutorialManager::Instance().SetDone(c.tutorialDone);
  // The offer as 250010 gives it: 25 % off, 80 before, 60 now.
  ScriptReply(250010, JsonCodec::Deserialize(std::string(R"({"state":)") + (c.bought ? "1" : "0") +
                    R"(,"seconds_left":90,"value1":25,"value2":80,"value3":60,"pairs":[{"first":4,"second":2}]})"));
  HubScreen* hub = OpenStore();
  ASSERT_NE(hub, nullptr);
  SetSale({"0", "0", "0", "0", "0", "0", "0", "0", "0"});
  // The list has been built by now, and this builds it once more. An offer added without clearing
  // the earlier one would make four entries instead of three.
  hub->BuildStoreList();
  ASSERT_EQ(hub->storeEntries.size(), c.entries) << "built twice, one offer";
  EXPECT_EQ(hub->itemList->GetItemCount(), static_cast<int32_t>(c.entries));
  const bool offered = c.entries == 3;
  // Checks both directions: the first entry is the timed offer when one is due, and is an ordinary
  // package when it is not.
  EXPECT_EQ(hub->storeEntries[0].kind == HubScreen::kTimedOfferKind, offered);
  if (offered) {
    EXPECT_EQ(hub->storeEntries[0].price, 60) << "the offer charges its own price";
    ItemCell2D* cell = Cell(hub, 0);
    EXPECT_TRUE(Shows(cell, 36));
    ItemCell2D* sub = cell->GetElementAs<ItemCell2D>(36);
    ASSERT_NE(sub, nullptr);
    // Element 11 of the sub-cell is the price before, 80, and element 12 the price now, 60, which
    // is 80 less 25 %.
    EXPECT_EQ(TextOf(sub, 11), "80");
    EXPECT_EQ(TextOf(sub, 12), "60");
  }
  hub->Close();
  Frame(0.25f);
}

INSTANTIATE_TEST_SUITE_P(Offers, HubStoreTimedOfferTest, ::testing::ValuesIn(kTimedOfferCases));

TEST_F(HubStoreTest, DuringTheTutorialEveryCellIsDisabled) {
  WritePackages({Package(4, 6, 5, {}, 30), Package(5, 2, 10), Package(6, 10, 1)});
  PlayerData::SetCapacity1(1000);
  engine::Purchasing::SetCanMakePayments(false);
  TutorialManager::Instance().SetDone(false);
  // The lock depends on the step as well as on the tutorial being unfinished. Steps 1 and 139 are
  // the first and last that lock; 0 and 140 lie just outside and leave the cells enabled.
  for (const auto& [step, locked] : {std::pair{0, false}, {1, true}, {139, true}, {140, false}}) {
    SCOPED_TRACE(step);
    TutorialManager::Instance().SetStep(step);
    HubScreen* hub = OpenStore();
    ASSERT_NE(hub, nullptr);
    SetSale({"0", "0", "0", "0", "0", "0", "0", "0", "0"});
    ASSERT_EQ(hub->itemList->GetItemCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Cell(hub, i)->IsEnabled(), !locked) << i;
      // The touch flag is checked beside the enabled state, because a locked cell must neither
      // look available nor take a finger.
      EXPECT_EQ(Cell(hub, i)->touchEnabled(), !locked) << i;
    }
    hub->Close();
    Frame(0.25f);
  }
}

TEST_F(HubStoreTest, TheSpecialPurchaseCellCountsItsCoolDownAndIsLockedMeanwhile) {
  WritePackages({Package(30, 11, 1)});
  engine::Purchasing::SetCanMakePayments(false);
  PlayerData::specialPurchasePrice = 45;
  // The locked case runs first, so the second pass also shows that the lock and its element 0 go
  // away once the cool-down is 0.
  for (const auto& [cooldown, locked] : {std::pair{90, true}, {0, false}}) {
    SCOPED_TRACE(cooldown);
    PlayerData::SetBoost(1, cooldown);
    HubScreen* hub = OpenStore();
    ASSERT_NE(hub, nullptr);
    SetSale({"0", "0", "0", "0", "0", "0", "0", "0", "0"});
    ItemCell2D* cell = Cell(hub, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Shows(cell, 38));
    ItemCell2D* sub = cell->GetElementAs<ItemCell2D>(38);
    // The hub keeps its own reference to this sub-cell, and it must point at the one inside the
    // cell now listed, not at one from an earlier opening.
    ASSERT_EQ(hub->specialPurchaseCell.Get(), sub);
    EXPECT_EQ(TextOf(sub, 2), "45");
    EXPECT_EQ(sub->IsEnabled(), !locked);
    EXPECT_EQ(Shows(sub, 0), locked);
    hub->Close();
    Frame(0.25f);
  }
}

// The special purchase's panel stands over the store's list, whose cells
// lie under its Buy: a finger there asks for the pass's price.
TEST_F(HubStoreTest, AFingerOnTheSpecialPurchasePanelsBuyOverTheStoreListAsksForThePrice) {
  MakeAbilityInterfaceRoot();
  // Six rows fill the list far enough to put cells beneath the panel; with a short list the press
  // would have nothing to compete with.
  WritePackages({Package(30, 11, 1), Package(31, 2, 10), Package(32, 2, 20), Package(33, 2, 30), Package(34, 2, 40),
                 Package(35, 2, 50)});
  engine::Purchasing::SetCanMakePayments(false);
  PlayerData::specialPurchasePrice = 45;
  PlayerData::SetBoost(0, -5);  // ended: the Buy takes a press
  HubScreen* hub = OpenStore();
  ASSERT_NE(hub, nullptr);
  SetSale({"0", "0", "0", "0", "0", "0", "0", "0", "0"});
  // Confirms that the sixth cell exists before the panel opens, so the test cannot pass merely
  // because the list was empty.
  ASSERT_NE(Cell(hub, 5), nullptr);
  hub->ShowSpecialPurchasePanel();
  ASSERT_TRUE(hub->specialBuyButton->IsEnabled());
  engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
  // The button's world position is turned into screen coordinates by the interface camera, so the
  // touch goes through the ordinary hit test instead of calling the button directly.
  const engine::Vector3 at = camera->WorldToScreenPoint(hub->specialBuyButton->transform()->position());
  // Press and release each get a frame of their own, so the input is seen as a finger going down
  // and then coming up.
  engine::InputDriver::BeginTouch(0, {at.x, at.y});
  Frame(0.05f);
  engine::InputDriver::EndTouch(0);
  Frame(0.05f);
  // The dialog is looked for among the open windows. Null after the loop means the press never
  // reached Buy.
  ChoiceDialogPopup* asked = nullptr;
  for (Screen2DHandler* open : Screen2DHandler::GetOpenList()) {
    if (auto* dialog = dynamic_cast<ChoiceDialogPopup*>(open); dialog != nullptr && dialog->IsOpen()) asked = dialog;
  }
  ASSERT_NE(asked, nullptr) << "the finger pressed the list instead";
  EXPECT_EQ(asked->costButton->GetText(), "45");
  asked->Close();
  hub->Close();
  Frame(0.25f);
}

// The video and timed-offer panels stand over the store's list as the
// special purchase's does: a finger on each of their buttons presses that
// button, not the list cell under it.
TEST_F(HubStoreTest, AFingerOnTheVideoAndTimedOfferPanelsButtonsOverTheStoreListPressesThem) {
  MakeAbilityInterfaceRoot();
  WritePackages({Package(30, 11, 1), Package(31, 2, 10), Package(32, 2, 20), Package(33, 2, 30), Package(34, 2, 40),
                 Package(35, 2, 50)});
  engine::Purchasing::SetCanMakePayments(false);
  SetWallet(0, 0, 0, 100);
  // The switch is a global of the process, so its value is kept here and put back after the last
  // case.
  const bool marketing = BuildConfig::MarketingSdkSwitch;
  const struct Case {
    const char* name;
    // Captureless lambdas fit these plain function pointers, and the member pointer names the
    // button without needing a hub. That matters because the table is built before any window is
    // open.
    void (*open)(HubScreen&);
    engine::Ref<Button2D> HubScreen::*button;
    bool (*pressed)(HubScreen&);
  } cases[] = {
      {"the video's Watch", [](HubScreen& hub) { hub.OpenVideoPanel(); }, &HubScreen::videoWatchButton,
       // It mutes the game for the video (the service is off here).
       [](HubScreen&) { return !ClientSettings::Instance().IsSoundOn(); }},
      {"the video's close", [](HubScreen& hub) { hub.OpenVideoPanel(); }, &HubScreen::videoCloseButton,
       [](HubScreen& hub) { return !hub.videoPanel->IsVisible(); }},
      {"the timed offer's Buy", [](HubScreen& hub) { hub.ShowTimedListPanel(); }, &HubScreen::timedOfferButtonA,
       [](HubScreen&) { return engine::GameObject::FindObjectOfType<MessageBoxPopup>() != nullptr; }},
      {"the timed offer's close", [](HubScreen& hub) { hub.ShowTimedListPanel(); }, &HubScreen::timedOfferButtonB,
       [](HubScreen& hub) { return !hub.timedOfferPanel->IsVisible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildConfig::MarketingSdkSwitch = false;
    // Sound is switched on before the press because the Watch case recognises its press by the
    // sound being off afterwards.
    ClientSettings::Instance().SetSoundOn(true);
    HubScreen* hub = OpenStore();
    ASSERT_NE(hub, nullptr);
    SetSale({"0", "0", "0", "0", "0", "0", "0", "0", "0"});
    ASSERT_NE(Cell(hub, 5), nullptr);
    // After the store's own requests, whose replies set both.
    DailyUsageModel::Instance().dailyRemaining = 2;
    TimedList& timed = TimedList::Instance();
    timed.offerSecondsLeft = 600;
    // The remaining time is stored with the moment it was received, so both are set together: 600
    // seconds counted from now keep the offer running through the few frames of the case.
    timed.offerSecondsLeftReceivedAt = engine::Time::realtimeSinceStartup();
    timed.offerValue2 = 30;
    c.open(*hub);
    Button2D* button = (hub->*c.button).Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabled());
    engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
    const engine::Vector3 at = camera->WorldToScreenPoint(button->transform()->position());
    engine::InputDriver::BeginTouch(0, {at.x, at.y});
    Frame(0.05f);
    engine::InputDriver::EndTouch(0);
    Frame(0.05f);
    EXPECT_TRUE(c.pressed(*hub)) << "the finger pressed the list instead";
    // The Buy case is recognised by a message box existing, so a box that opened is closed before
    // another case begins.
    if (auto* box = engine::GameObject::FindObjectOfType<MessageBoxPopup>()) box->Close();
    ClientSettings::Instance().MuteAll(true);
    hub->Close();
    Frame(0.25f);
  }
  BuildConfig::MarketingSdkSwitch = marketing;
  // The daily counters and the timed list are shared objects changed by hand in the loop, so both
  // are put back for the tests that follow.
  DailyUsageModel::Instance().Reset();
  TimedList::ResetToStart();
}

// Which package rows the tab lists, in table order: the kinds it sells, the
// third resource only with the battle toggle, platform products only when
// the store knows them and their row is enabled, with the store's price.
struct ListingCase {
  const char* name;
  bool payments;
  bool toggle;
  std::vector<int32_t> ids;
};
// From the second loop of the test, a kind k has the id k + 3. The first case thus lists kinds 2,
// 3, 6, 7, 8, 10 and 11 after the premium pack 2. Without the toggle id 10, which is kind 7, drops
// out; without payments id 2 does.
const ListingCase kListingCases[] = {
    {"a store with its products", true, true, {2, 5, 6, 9, 10, 11, 13, 14}},
    {"the third resource waits for the toggle", true, false, {2, 5, 6, 9, 11, 13, 14}},
    {"no payments, no platform products", false, true, {5, 6, 9, 10, 11, 13, 14}},
};

class HubStoreListingTest : public HubStoreTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(HubStoreListingTest, TheTabListsItsKindsAndOnlyTheEnabledProductsTheStoreKnows) {
  const ListingCase& c = GetParam();
  // Ids 1 to 4 try the reasons for leaving a row out: kind 0 is not sold, 2 is the row that
  // passes, 3 is switched off below, and 4 names a product the store was never given.
  std::vector<std::vector<std::string>> packages = {Package(1, 0, 5), Package(2, 1, 550, "premium.pack1"),
                                                    Package(3, 1, 1200, "premium.pack2"),
                                                    Package(4, 1, 2600, "premium.unknown")};
  packages[2][13] = "0";  // a disabled row of a product the store knows
  for (int32_t kind = 2; kind <= 13; ++kind) packages.push_back(Package(kind + 3, kind, 10));
  SCOPED_TRACE(c.name);
  WritePackages(packages);
  PlayerData::SetCapacity1(1000);
  PlayerData::SetCapacity2(1000);
  // The toggle is played through the third capacity: 0 stands for a player without the third
  // resource.
  PlayerData::SetCapacity3(c.toggle ? 1000 : 0);
  engine::Purchasing::SetCanMakePayments(c.payments);
  if (c.payments) {
    // The second product is made known to the store, so the disabled flag is the one thing that
    // keeps its row out.
    engine::Purchasing::ScriptStoreProduct("premium.pack2", {"$9.99", "9.99", "USD", "Pack", "A pack"});
    StartStore("premium.pack1");
  }
  HubScreen* hub = OpenStore();
  ASSERT_NE(hub, nullptr);
  hub->BuildStoreList();
  // The store has either finished loading or is not used at all, so building the list must not
  // leave the tab waiting for products.
  EXPECT_FALSE(hub->storeLoadPending);
  std::vector<int32_t> ids;
  for (const HubScreen::StoreEntry& entry : hub->storeEntries) {
    ids.push_back(entry.id);
    if (entry.id == 2) {
      EXPECT_EQ(entry.priceText, "$4.99");
    }
  }
  EXPECT_EQ(ids, c.ids);
  hub->Close();
  Frame(0.25f);
}

INSTANTIATE_TEST_SUITE_P(Stores, HubStoreListingTest, ::testing::ValuesIn(kListingCases));

// Closing forgets the listed entries; with the platform's products at hand
// the next opening of the tab lists them again. The window is kept for the
// process, as the game's row keeps it.
TEST_F(HubStoreTest, TheStoreTabOpenedAgainListsItsEntriesAgain) {
  // Registers the same row again with a lifetime that outlasts closing. This is what lets the
  // second OpenStore return the same hub, as asserted below.
  WindowManager::Instance().AddRow<HubScreen>(kHubRow, kHubPath, WindowLifetime::KeepForProcess);
  WritePackages({Package(1, 2, 10), Package(2, 1, 550, "premium.pack1"), Package(3, 3, 20)});
  StartStore("premium.pack1");
  // The store timers' reply builds the list.
  HubScreen* hub = OpenStore();
  ASSERT_NE(hub, nullptr);
  Exchange();
  ASSERT_EQ(hub->storeEntries.size(), 3u);
  ASSERT_NE(Cell(hub, 2), nullptr);
  hub->Close();
  Frame(0.25f);
  ASSERT_EQ(OpenStore(), hub);
  Exchange();
  // Entries and cells are checked separately: the data could be listed again while the list view
  // stayed empty.
  EXPECT_EQ(hub->storeEntries.size(), 3u);
  EXPECT_NE(Cell(hub, 2), nullptr) << "the tab opened again listed nothing";
  hub->Close();
  Frame(0.25f);
}

TEST_F(HubStoreTest, TheTimersPercentsGoToTheirKindsAndPackSizesTheNinthToKind8) {
  WritePackages({Package(5, 2, 10)});
  engine::Purchasing::SetCanMakePayments(false);
  HubScreen* hub = OpenStore();
  ASSERT_NE(hub, nullptr);
  // Nine different fractions, so two places swapped by mistake would give a wrong percent under
  // some key. The ninth belongs to kind 8 although it follows the pack sizes.
  SetSale({"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09"});
  // The reply's fractions are kept as percents.
  const std::pair<int32_t, float> expected[] = {{2, 1.0f},    {3, 2.0f},    {7, 3.0f},     {550, 4.0f}, {1200, 5.0f},
                                                {2600, 6.0f}, {7000, 7.0f}, {15000, 8.0f}, {8, 9.0f}};
  for (const auto& [key, percent] : expected) {
    SCOPED_TRACE(key);
    const float* found = hub->salePercents.find(key);
    ASSERT_NE(found, nullptr);
    // Compared with a float tolerance, since a fraction such as 0.07 has no exact binary form and
    // times 100 need not be exactly 7.
    EXPECT_FLOAT_EQ(*found, percent);
  }
}

// The server's entries decide what the tab shows: no more entries than
// offers (with the store's products) rebuild the leading offers in the
// entries' order and keep the rest; more entries only switch offers on or
// off; either way the hidden ones go.
struct EntriesCase {
  const char* name;
  std::vector<TimedListEntry> entries;
  std::vector<int32_t> ids;
};
// The table order is 9, 4, 5, 7, 8. Three entries rebuild the first three places as 5, 9, 4 and
// keep 7 and 8; hiding 9 leaves 5, 4, 7, 8. Six entries exceed the five offers, so the table order
// stays: 9 and 5 are switched off, and 99, which matches no package, adds nothing.
const EntriesCase kEntriesCases[] = {
    {"three entries over five offers", {{.id = 5, .firstNumber = 1}, {.id = 9, .firstNumber = 0}, {.id = 4, .firstNumber = 1}},
     {5, 4, 7, 8}},
    {"six entries only filter",
     {{.id = 9, .firstNumber = 0}, {.id = 4, .firstNumber = 1}, {.id = 5, .firstNumber = 0}, {.id = 7, .firstNumber = 1},
      {.id = 8, .firstNumber = 1}, {.id = 99, .firstNumber = 1}},
     {4, 7, 8}},
};

class HubStoreEntriesTest : public HubStoreTest, public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(HubStoreEntriesTest, TheServersEntriesRebuildOrFilterTheOffers) {
  const EntriesCase& c = GetParam();
  SCOPED_TRACE(c.name);
  WritePackages({Package(9, 1, 550, "premium.pack1"), Package(4, 2, 10), Package(5, 3, 10), Package(7, 2, 20),
                 Package(8, 3, 20)});
  PlayerData::SetCapacity1(1000);
  PlayerData::SetCapacity2(1000);
  StartStore("premium.pack1");
  // Set after the store has started and before the tab opens, so the list is built with both the
  // product and the entries at hand.
  TimedList::Instance().entries = c.entries;
  HubScreen* hub = OpenStore();
  ASSERT_NE(hub, nullptr);
  hub->BuildStoreList();
  std::vector<int32_t> ids;
  for (const HubScreen::StoreEntry& entry : hub->storeEntries) ids.push_back(entry.id);
  EXPECT_EQ(ids, c.ids);
  hub->Close();
  Frame(0.25f);
}

INSTANTIATE_TEST_SUITE_P(Entries, HubStoreEntriesTest, ::testing::ValuesIn(kEntriesCases));

TEST_F(HubStoreTest, AProductWaitEndsAfter120SecondsAndTheNextOpeningAsksAgain) {
  WritePackages({Package(9, 1, 550, "premium.pack1"), Package(5, 2, 10)});
  PlayerData::SetCapacity1(1000);
  // Payments are allowed while the listener below is created but not initialized. Together these
  // make the tab wait, where payments switched off would have built the list at once.
  engine::Purchasing::SetCanMakePayments(true);
  PurchaseListener::Create();  // its store never answers
  HubScreen* hub = OpenStore();
  ASSERT_NE(hub, nullptr);
  hub->BuildStoreList();
  EXPECT_TRUE(hub->storeLoadPending);
  EXPECT_TRUE(WaitShown());
  EXPECT_EQ(hub->itemList->GetItemCount(), 0) << "nothing is built while the store is asked";
  Exchange();
  EXPECT_EQ(server_->CommandsOf(250010).size(), 1u) << "its reply does not ask again";
  // With the exchange's half second, 478 frames of 0.25 s make 120 s (the
  // window's frame steps the wait): the wait goes on through them.
  for (int i = 0; i < 478; ++i) Frame(0.25f);
  // The exchange's 0.5 s and 478 × 0.25 s = 119.5 s make exactly 120 s, and the wait must still
  // stand. The next frame reaches 120.25 s and ends it, so the limit has to be passed, not just
  // reached.
  EXPECT_TRUE(hub->storeLoadPending);
  Frame(0.25f);
  EXPECT_FALSE(hub->storeLoadPending);
  EXPECT_TRUE(hub->storeLoadTimedOut);
  Exchange();
  EXPECT_FALSE(WaitShown());
  // After the time-out the list is built without the premium row, so the resource pack alone
  // remains and the tab can still be used.
  ASSERT_EQ(hub->storeEntries.size(), 1u) << "no platform products";
  EXPECT_EQ(hub->storeEntries[0].id, 5);

  // The tab is opened again without being closed first. The earlier time-out must not be
  // remembered, or the platform's products would stay missing for as long as the window lives.
  hub->Open(HubScreen::kStoreTab);
  hub->BuildStoreList();
  EXPECT_TRUE(hub->storeLoadPending) << "the next opening asks for the products again";
  EXPECT_TRUE(WaitShown());
}

TEST_F(HubStoreTest, APurchaseWaitEndsByTheListenersStateOrAfter300Seconds) {
  WritePackages({Package(9, 1, 550, "premium.pack1")});
  StartStore("premium.pack1");
  const struct Case {
    const char* name;
    int32_t state;
    float seconds;
    bool pending;
    const char* notice;
  } cases[] = {
      {"busy for 300 s", PurchaseListener::kStateBusy, 300.0f, true, ""},
      {"busy past 300 s", PurchaseListener::kStateBusy, 300.25f, false, "The store did not answer."},
      {"answered", PurchaseListener::kStateAnswered, 0.25f, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubScreen* hub = OpenStore();
    ASSERT_NE(hub, nullptr);
    // The product id is the one field filled in, which is enough to start the purchase and its
    // wait.
    PackageRow pack;
    pack.productId = "premium.pack1";
    hub->BuyStoreProduct(pack);
    ASSERT_TRUE(hub->purchasePending);
    EXPECT_TRUE(WaitShown());
    PurchaseListener::Instance()->SetState(c.state);
    // Quarter seconds are exact in binary, so the count of frames does not drift: 300 s gives 1200
    // frames and 300.25 s gives 1201, one frame past the limit.
    for (float t = 0.0f; t < c.seconds; t += 0.25f) {
      // The state is set again ahead of each frame, so the wait is judged by the case's state
      // however the listener changed it in the frame before.
      PurchaseListener::Instance()->SetState(c.state);
      Frame(0.25f);
    }
    EXPECT_EQ(hub->purchasePending, c.pending);
    EXPECT_EQ(TakeNotice(), c.notice);
    // The notice was taken by the check above. Further updates after the wait has ended must not
    // raise it a second time.
    for (int i = 0; i < 8; ++i) hub->UpdateStoreWaits();
    EXPECT_EQ(TakeNotice(), "") << "once";
    // The first case ends with the purchase still pending, so the flag is cleared by hand to let
    // the next case start its own wait.
    hub->purchasePending = false;
    hub->Close();
    Frame(0.25f);
  }
}

}  // namespace
}  // namespace game
