#pragma once
// Test support only: the catalogue window on its own prefab over a small
// base (BaseViewTest's), with catalogue categories, special-building tables
// and the texts they show.
//   category 1: 18 (none at main level 1, then 2), 8 (walls, 50), 17 (2, tagged)
//   category 2: 62 (2)
//   category 3: 2 and 3 (6 each)
//   category 4, tab 4:  750 series 751, 752 (left out), 760;
//                       700 series 701, 702 (needs roster record 9001), 733;
//                       800 series 801 "bravo", 803 (left out), 812 "charlie",
//                       905 "alpha"; limits 1 (751, 752, 801, 803), 2 (701,
//                       702), 5 (733, 760, 812, 905); 812 needs main level 3.
//                       Prices: 40 + the series' row number.
//   tab 5: boosts 1 (0.5 days, 30), 8 (1.5 days, 40); passes 1 (7 days, 70)
//   tab 6: a 10 % pack of resource 1 (package 4), counter points without a
//          price (5); every price a tenth of the amount, rounded up

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/ResourceNames.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/TutorialManager.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/base/PlayerProfile.h"

namespace game::testing {

// The catalogue's tables, texts, settings and window over the base, and
// the ways a test reads the window, as a part a base view fixture holds
// beside that base. Fixture is the fixture itself, which names the part its
// friend (the part sets the base up and writes its tables through it).
template <class Fixture>
class HubScreenPart {
 protected:
  // The step the tutorial waits at for the player's action in the demo actions.
  static constexpr int32_t kActionStep = 30;

  // The fixture's set-up and tear-down: the base view's with the
  // catalogue's after it and before it. A fixture that loads its base
  // before the tutorial is done leaves it where the session starts it.
  void SetUpHubScreen(bool tutorialDone = true) {
    self().BaseViewTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartHubScreen(tutorialDone));
  }
  void TearDownHubScreen() {
    StopHubScreen();
    self().BaseViewTest::TearDown();
  }

  static void StartHubScreen(bool tutorialDone) {
    // The texts first: reading them again reloads every content, the
    // tables preloaded below among it.
    WriteTexts();
    Fixture::ResetTables();
    Fixture::WriteTables(CatalogueTables(), {{18, 15, 1, 1, {0, 2}, 1},
                                             {751, 15, 1, 1, {1}, 1},
                                             {752, 15, 1, 1, {1}, 1},
                                             {701, 15, 1, 1, {2}, 1},
                                             {702, 15, 1, 1, {2}, 1},
                                             {801, 15, 1, 1, {1}, 1},
                                             {803, 15, 1, 1, {1}, 1}});
    if (tutorialDone) TutorialManager::Instance().SetDone(true);
    ClientSettings::Instance().SetCatalogueTab(1);
    ClientSettings::Instance().SetCatalogueSeen(false);
    PlayerProfile::Instance().SetValue(1, 1);
    HubScreen::RegisterWindow();
  }
  static void StopHubScreen() {
    BaseView::Instance().DestroyAll();
    ClientSettings::Instance().SetCatalogueTab(1);
    ClientSettings::Instance().SetCatalogueSeen(false);
  }

  static std::vector<std::string> TypeOf(int32_t id, int32_t kind, int32_t category, int32_t displayCode,
                                         std::vector<int32_t> limits) {
    std::vector<std::string> row = Fixture::TypeRow(id, kind, 1, 1, std::move(limits));
    row[1] = "t" + std::to_string(id);
    row[3] = std::to_string(category);
    row[8] = "t" + std::to_string(id) + "_info";
    row[24] = std::to_string(displayCode);
    return row;
  }
  static std::vector<PackedTable> CatalogueTables() {
    TableGrid types = {
        Fixture::TypeRow(1, 1, 1, 4, {1}),  Fixture::TypeRow(9, 9, 7, 2, {4}), Fixture::TypeRow(10, 3, 1, 3, {0}),
        Fixture::TypeRow(60, 3, 1, 3, {0}), TypeOf(2, 2, 3, 0, {6}),           TypeOf(3, 3, 3, 0, {6}),
        TypeOf(18, 15, 1, 0, {0, 2}),       TypeOf(8, 8, 1, 0, {50}),          TypeOf(17, 17, 1, 1, {2}),
        TypeOf(62, 2, 2, 0, {2}),           TypeOf(751, 15, 4, 0, {1}),        TypeOf(752, 15, 4, 10, {1}),
        TypeOf(760, 15, 4, 0, {5}),         TypeOf(701, 15, 4, 0, {2}),        TypeOf(702, 15, 4, 0, {2}),
        TypeOf(733, 15, 4, 0, {5}),         TypeOf(801, 15, 4, 0, {1}),        TypeOf(803, 15, 4, 10, {1}),
        TypeOf(812, 15, 4, 0, {5}),         TypeOf(905, 15, 4, 0, {5}),
    };
    types[0][4] = "1";  // the main building keeps its kind
    // number, name key, columns 2-9 (6: main level, 8: price), last column.
    const auto special = [](int32_t number, const char* key, int32_t level, int32_t columns, std::string last) {
      std::vector<std::string> row(static_cast<size_t>(columns), "0");
      row[0] = std::to_string(number);
      row[1] = key;
      row[6] = std::to_string(level);
      row[8] = std::to_string(40 + number);
      row.back() = std::move(last);
      return row;
    };
    TableGrid scene = {special(1, "flag", 0, 11, "fx"), special(2, "torch", 0, 11, "fx"),
                       special(10, "banner", 0, 11, "fx")};
    TableGrid placed = {special(1, "rock", 0, 12, "0"), special(2, "tree", 0, 12, "0"),
                        special(33, "pond", 0, 12, "0")};
    placed[1][10] = "9001";  // a roster record the player does not have
    TableGrid objects = {special(1, "bench", 0, 11, "bravo"), special(3, "gate", 0, 11, "aaa"),
                         special(12, "statue", 3, 11, "charlie"), special(105, "fountain", 0, 11, "alpha")};
    TableGrid steps = {{std::to_string(kActionStep), "2,5", "1", "0", "-", "0", "0", "0", "0"}};
    // id, name, text, icon, effect days, price, lock days.
    TableGrid boosts = {{"1", "boost", "boost_text", "i1", "0.5", "30", "1"},
                        {"8", "shield", "shield_text", "i8", "1.5", "40", "1"}};
    TableGrid passes = {{"1", "week", "week_text", "p1", "7", "70", "7"}};
    // id, kind, name, columns 3-5, percent, product, columns 8-11, price, listed, columns 14-17.
    std::vector<std::string> pack(18, "0");
    pack[0] = "4";
    pack[1] = "2";
    pack[2] = "pack4";
    pack[6] = "10";
    pack[7] = "";
    pack[13] = "1";
    // A counter-point offer whose row gives no price.
    std::vector<std::string> counter = pack;
    counter[0] = "5";
    counter[1] = "6";
    counter[6] = "3";
    std::vector<PackedTable> tables = {
        TablePacker::Pack("building_types", types),  TablePacker::Pack("scene_objects", scene),
        TablePacker::Pack("placed_objects", placed), TablePacker::Pack("catalogue_objects", objects),
        TablePacker::Pack("tutorial_steps", steps),
        TablePacker::Pack(std::string(ResourceNames::kTimedEffectTable), boosts),
        TablePacker::Pack(std::string(ResourceNames::kTimedPackTable), passes),
        TablePacker::Pack(std::string(ResourceNames::kPackageTable), {pack, counter}),
        // Type 18's second build duration at level 1.
        TablePacker::Pack(std::string(ResourceNames::kBuildingStatTable),
                          {{"18", "1", "0", "0", "0", "0", "0", "0", "0", "90"}})};
    for (std::string_view name : ResourceNames::kPriceStepTables) {
      tables.push_back(TablePacker::Pack(std::string(name), {{"1", "0.1", "0", "1", "x"}}));
    }
    return tables;
  }

  // Texts by id and by key (the keys after the last id).
  static void WriteTexts() {
    std::vector<std::string> texts(4800);
    texts[1458] = "From level {0}";
    texts[2418] = "Catalogue";
    texts[2419] = "Clan catalogue";
    texts[4765] = "New";
    texts[4366] = "Switch it on first.";
    texts[97] = "{0} ore for {1}?";
    texts[99] = "{0} days for {1}?";
    texts[100] = "{0} hours for {1}?";
    texts[1304] = "Buy";
    texts[4655] = "Rank too low.";
    texts[4679] = "{0} days of pass for {1}?";
    texts[4057] = "Again in {0}";
    texts[4123] = "Level {0} needed";
    std::vector<std::string> keys(texts.size());
    const std::vector<std::pair<std::string, std::string>> byKey = {
        {"t2", "Refinery"},        {"t3", "Farm"},            {"t18", "Beacon"},       {"t8", "Wall"},
        {"t17", "Relay"},          {"t62", "Shed"},           {"t2_info", "Makes ore."}, {"t760_info", "A banner."},
        {"t812_info", "A statue."}, {"flag", "Flag"},          {"banner", "Banner"},   {"rock_name", "Rock"},
        {"tree_name", "Tree"},     {"pond_name", "Pond"},     {"bench_name", "Bench"}, {"gate_name", "Gate"},
        {"statue_name", "Statue"}, {"fountain_name", "Fountain"}, {"boost_text", "Faster for {0} days."},
        {"shield_text", "Shielded for {0} hours."}, {"week_text", "A pass of {0} days."}};
    for (const auto& [key, text] : byKey) {
      keys.push_back(key);
      texts.push_back(text);
    }
    const std::string root = engine::Application::dataRoot() + "/Resources";
    const std::string folder = root + "/" + std::string(LocalizedStringTable::kResourceFolder);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(folder));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(folder + "lang_keys.bytes", EncodeStringTable(keys)));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(folder + "lang_en.bytes", EncodeStringTable(texts)));
    engine::Resources::SetRoot(root);
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }

  // The tutorial waits for the player at the step whose row lists tabs 2
  // and 5 with target type 1.
  static void WaitInTutorial() {
    TutorialManager& tutorial = TutorialManager::Instance();
    tutorial.LoadActions();
    tutorial.SetDone(false);
    tutorial.SetStep(kActionStep);
    tutorial.SetState(7);
  }

  HubScreen* Hub() const { return WindowManager::Instance().Get<HubScreen>(); }
  HubScreen* OpenOn(int32_t tab) {
    HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>();
    if (hub != nullptr) hub->Open(tab);
    return hub;
  }
  // The kit's click: a touch that begins and ends on the element.
  static void Tap(InteractiveElement2D* element) {
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  ItemCell2D* Cell(int32_t i) const { return Hub()->CellAt(i); }
  // The cell of the building type on the shown building tab.
  ItemCell2D* CellOfType(int32_t type) const {
    for (size_t i = 0; i < Hub()->tabEntries.size(); ++i) {
      if (Hub()->tabEntries[i]->id == type) return Cell(static_cast<int32_t>(i));
    }
    return nullptr;
  }
  int32_t CellCount() const { return Hub()->itemList->GetItemCount(); }
  static std::string Text(const ItemCell2D* cell, size_t i) {
    const auto* label = dynamic_cast<const Label2D*>(cell->GetElement(i));
    return label != nullptr ? label->GetText() : "?";
  }
  static bool Shown(const ItemCell2D* cell, size_t i) { return cell->GetElement(i)->IsVisible(); }
  // The building type of every tab-4 cell, in list order.
  std::vector<int32_t> Tab4Types() const {
    std::vector<int32_t> types;
    for (int32_t i = 0; i < CellCount(); ++i) {
      const auto found = Hub()->cellTypeIds.find(i);
      types.push_back(found != Hub()->cellTypeIds.end() ? found->second : 0);
    }
    return types;
  }

 private:
  Fixture& self() { return static_cast<Fixture&>(*this); }
};

// The base view's fixture with the catalogue's part. A fixture that adds
// set-up of its own holds the part the same way.
class HubScreenTest : public BaseViewTest, protected HubScreenPart<HubScreenTest> {
  friend class HubScreenPart<HubScreenTest>;

 protected:
  using HubScreenPart::WriteTexts;  // the part's, over the transport's
  void SetUp() override { SetUpHubScreen(); }
  void TearDown() override { TearDownHubScreen(); }
};

}  // namespace game::testing
