// The commander window opened through the window manager against the fake
// game server over the real transport: its camera bands, what an opening
// asks the server and builds (once or every time), the item slot cells, the
// tutorial's gate on the counters, the guide overlay's hold on the buttons,
// the catalogue buttons, the commander list's rows and their refresh, and
// the reply entry points.

#include "game/screens/commanders/UnitDetailWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/core/EnumCode.h"
#include "game/models/CommanderSlotModel.h"
#include "game/battle/units/CombatEntity.h"
#include "game/base/CommanderPostBuilding.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/models/Squad.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/CommanderLevelTableRegistry.h"
#include "game/models/SquadSet.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/OwnedItem.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/ConfigData.h"
#include "game/data/GameConstants.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/SceneBuilders.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/core/SafeFormat.h"
#include "game/models/BattleState.h"
#include "game/flow/TutorialRowsFixture_test.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecord.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/models/ProgressRecordManager.h"
#include "game/api/ServerApiCalls.h"
#include "game/scene/BootstrapService.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/models/FeaturedCommanderOffer.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PressableElement2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/net/ProtocolKeys.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

using testing::ApiTest;

// Builds a table row of the given width filled with "0" and puts the given texts in their columns.
// A column past the width throws through at(), so a wrong column number stops the test at once. If
// a column is given twice, the later text stands.
std::vector<std::string> Row(size_t columns, const std::vector<std::pair<size_t, std::string>>& given) {
  std::vector<std::string> row(columns, "0");
  for (const auto& [column, text] : given) row.at(column) = text;
  return row;
}

// Used both for the row of the building type table in SetUp and for the map objects of the post
// test, which must agree for CreateBuildingObject to build a commander post.
constexpr int32_t kPostType = 29;

// Gives each test a small set of data tables, a text table, the fake server's default answers and
// an interface root with a camera. The models are singletons, so they are reset before and after
// every test. The helpers open the window, press its elements and read its cells; derived fixtures
// add the preview bundle, the item page and the variant page.
class UnitDetailWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    // The base comes first, because the server used further down has to exist before replies are
    // scripted on it.
    ApiTest::SetUp();
    ResetModels();
    MakeInterfaceRoot();
    // Commanders 1 to 5, each with a one-level table; 4 and 5 are sold.
    std::vector<std::vector<std::string>> commanders;
    std::vector<PackedTable> tables;
    // Commanders 2 and 3 have a second level; commander 3's first takes 100 s.
    for (int32_t id = 1; id <= 5; ++id) {
      // The same name goes into column 29 of the commander's row and names the packed level table,
      // which ties the two together.
      const std::string levels = "levels_c" + std::to_string(id);
      // Commanders 4 and 5 carry 300 in column 41, the premium price the unlock tests expect.
      // Commander 1 carries 7 in column 44, the class by which its rows in the rank bonus table
      // below are found.
      std::vector<std::pair<size_t, std::string>> cells = {
          {0, std::to_string(id)}, {29, levels}, {31, id >= 4 ? "3" : "0"}, {41, id >= 4 ? "300" : "0"},
          {44, id == 1 ? "7" : ""}};
      // Commander 5's grades 1 and 2 cost 70 and 120 counter points.
      if (id == 5) cells.push_back({33, "0,70,120"});
      // Commander 3 has skills 201, 202 and 203.
      if (id == 3) cells.insert(cells.end(), {{10, "201"}, {11, "202"}, {12, "203"}});
      // Commander 4 summons troops with skill 160 in slots 0 and 2.
      if (id == 4) cells.insert(cells.end(), {{10, "160"}, {11, "202"}, {12, "160"}});
      commanders.push_back(Row(45, cells));
      std::vector<std::vector<std::string>> levelRows = {Row(9, {{0, "1"}, {6, id == 3 ? "100" : "0"}})};
      // The second level's 100 in column 7 is the experience the level-up tests find missing.
      // Commanders 1, 4 and 5 have one level and so stand at their top from the start, which the
      // "Top level" and cap text cases need.
      if (id == 2 || id == 3) levelRows.push_back(Row(9, {{0, "2"}, {7, "100"}}));
      tables.push_back(TablePacker::Pack(levels, levelRows));
    }
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kCommanderTable), commanders));
    // Grade 1 caps the level at 1, grade 2 at 2.
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kCommanderRankTable),
                                       {Row(5, {{0, "1"}, {3, "1"}}), Row(5, {{0, "2"}, {3, "2"}})}));
    // Type 1 is the main building.
    std::vector<std::string> mainBuilding(25, "0");
    // The main building's row is the pattern for the post: the copy changes the type number and
    // the kind and keeps the rest.
    mainBuilding[0] = "1";
    mainBuilding[4] = "1";
    mainBuilding[6] = "3,3";
    // Type 29 is a commander post.
    std::vector<std::string> post = mainBuilding;
    post[0] = std::to_string(kPostType);
    post[4] = std::to_string(Code(BuildingKind::CommanderPost));
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kBuildingTypeTable), {mainBuilding, post}));
    // Skill levels 1 to 4 (the highest 3), each costing 100 points; level 3
    // needs commander level 5.
    const std::string skillLevels =
        R"([{"id":"1","level":"1","int2":"100"},{"id":"2","level":"1","int2":"100"},)"
        R"({"id":"3","level":"5","int2":"100"},{"id":"4","level":"5","int2":"100"}])";
    std::vector<std::vector<std::string>> skills;
    for (const char* id : {"201", "202", "203", "160"}) {
      // Each skill is named by "n" and its id, so a notice that names a skill shows which one was
      // meant. The level list goes in as text within the row.
      skills.push_back({id, std::string("n") + id, "d", "s", "i", "2", "2", "0", "11", "3", "1", skillLevels, "0"});
    }
    tables.push_back(TablePacker::Pack(ConfigData::kTableName, skills));
    // Commander 1's variants, 30 its default; commander 13's one variant.
    std::vector<std::vector<std::string>> variants;
    for (int32_t variant : {30, 44, 45, 46, 1131, 39, 999, 1011}) {
      // Column 7 is the price, 0 for the default variant 30. All rows name the model "cmdr_model",
      // the prefab that the preview fixture writes into a bundle.
      variants.push_back(Row(14, {{0, std::to_string(variant)}, {1, "1"}, {2, "cmdr_model"}, {7, variant == 30 ? "0" : "1"}}));
    }
    variants.push_back(Row(14, {{0, "5"}, {1, "13"}, {2, "cmdr_model"}}));
    // Commander 2's variants: 61 its default, 62 at 99 premium from rank 5,
    // 63 at 250 from rank 10, 64 at 99 for any rank.
    for (const auto& [variant, price, requirement] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"61", "0", "0"}, {"62", "99", "1"}, {"63", "250", "2"}, {"64", "99", "0"}}) {
      // The default variant's statistic is its slot level rows' first group.
      variants.push_back(Row(14, {{0, variant}, {1, "2"}, {2, "cmdr_model"}, {5, variant == std::string("61") ? "1" : "0"},
                                  {7, price}, {11, std::string("look_") + variant}, {13, requirement}}));
    }
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kCommanderVariantTable), variants));
    // Commander 2's slot levels 1 to 3: statistic type 7 at 10, 15 and 15.
    std::vector<std::vector<std::string>> slotLevels;
    for (const auto& [level, value] : std::vector<std::pair<int32_t, int32_t>>{{1, 10}, {2, 15}, {3, 15}}) {
      // From level 1 to 2 the statistic grows by 5, from 2 to 3 by nothing, so one test can see
      // both a gain and no gain.
      slotLevels.push_back(Row(14, {{2, "7"}, {7, std::to_string(value)}, {13, std::to_string(level)}}));
    }
    tables.push_back(TablePacker::Pack(CommanderLevelTableRegistry::FileName(2), slotLevels));
    // Rank 2's levels 1 to 10 at 0, 100, ... 900 rank points; the first
    // carries 3 items' weight, the others 2.
    std::vector<std::vector<std::string>> rankLevels;
    for (int32_t step = 1; step <= 10; ++step) {
      // Thresholds lie 100 apart, so 250 points mean rank level 3 with 50 of its 100 done, and 900
      // points mean the last level. The weight column gives an item capacity of 3 below 100 points
      // and of 2 from there on.
      rankLevels.push_back({"2", std::to_string(step), std::to_string((step - 1) * 100), step == 1 ? "3" : "2", "0"});
    }
    // Items of grade 1: 100 for anyone (weight 1, yield 5), 101 only for
    // commander 2, 102 only for commander 1, 103 for anyone at weight 2;
    // 200 of grade 2.
    const auto item = [](const char* id, const char* reserved, const char* grade, const char* weight) {
      // The second cell reserves the item for one commander, with 0 for anyone. The last cell is
      // the dismantle yield, which the dismantling test sees again as "+5".
      return std::vector<std::string>{id, reserved, "0", grade, weight, "0", std::string("item_") + id, "icon", "", "", "5"};
    };
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kItemTable),
                                       {item("100", "0", "1", "1"), item("101", "2", "1", "1"), item("102", "1", "1", "1"),
                                        item("103", "0", "1", "2"), item("200", "0", "2", "1")}));
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kLevelStatsTable), rankLevels));
    // Commander 1's rank bonus class 7 at rank 2: levels 3, 4 and the top 10
    // (bonus 1 at most 25%, bonus 2 with no top total).
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kRankBonusTable),
                                       {{"7", "2", "3", "1000", "250", "300", "25"},
                                        {"7", "2", "4", "1000", "500", "300", "25"},
                                        {"7", "2", "10", "1000", "1500", "0", "0"}}));
    // The summoned troop 306 sends, by skill level 1, 2 and 3: unit 305 at
    // level 2, unit 308 (then 400) at level 5, unit 309 at no given level.
    // Unit 305: primary 100 + 10 a level, float 2.5 + 0.5; unit 308: 200 + 20
    // and 1 + 0.25; unit 309: 50 + 5 and 1 + 1.
    std::vector<std::vector<std::string>> troops;
    std::vector<std::vector<std::string>> troopLevels;
    for (const auto& [type, primary, primaryStep, decimal, decimalStep] :
         std::vector<std::tuple<int32_t, const char*, const char*, const char*, const char*>>{
             {305, "100", "10", "2.5", "0.5"}, {308, "200", "20", "1", "0.25"}, {309, "50", "5", "1", "1"}}) {
      troops.push_back(Row(38, {{0, std::to_string(type)}, {18, primary}, {20, decimal}, {34, "-"}}));
      for (int32_t level = 1; level <= 13; ++level) {
        // A unit's value is its base plus the step times its level: unit 305 at level 2 has 100 +
        // 2 * 10 = 120 and 2.5 + 2 * 0.5 = 3.5. The skill rows measure their bars against the
        // value at level 12.
        troopLevels.push_back(Row(14, {{0, std::to_string(type)}, {1, std::to_string(level)}, {2, decimalStep}, {4, primaryStep}}));
      }
    }
    // Column 35 has two entries, so the third skill level finds no troop level. Column 37 lists
    // the units of each skill level between bars, and its second group names two units, of which
    // the skill page shows the first.
    troops.push_back(Row(38, {{0, "306"}, {34, "-"}, {35, "2,5"}, {36, "1,1"}, {37, "305:1|308:1,400:1|309:1"}}));
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kTroopTable), troops));
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kUpgradeLevelTable), troopLevels));
    // Steps 16 and 17 wait for the two actions the window knows, the gate on the counters and the
    // closing. Step 140 has an action of its own and is the step the catalogue button waits for.
    tables.push_back(TablePacker::Pack("tutorial_actions", {testing::TutorialActionCells(16, UnitDetailWindow::kTutorialGateAction),
                                                            testing::TutorialActionCells(17, UnitDetailWindow::kTutorialCloseAction),
                                                            testing::TutorialActionCells(140, 1)}));
    // Missing resource 3 is priced in premium.
    tables.push_back(TablePacker::Pack("price_steps_resource3", {{"1", "1", "0", "1"}}));
    tables.push_back(TablePacker::Pack("price_steps_capped_points", {{"1", "1", "0", "1"}}));
    // The tables have to be written before the preload and before LoadActions, since both read
    // from them.
    WriteDataTables(tables);
    GameDataRegistry::Instance().PreloadBattleTables();
    TutorialManager::Instance().LoadActions();
    // Tests run with the tutorial over unless they start it themselves; otherwise its gates would
    // hold buttons in tests that are not about it.
    TutorialManager::Instance().SetDone(true);
    // The index is the text id, so the vector must reach past the highest id used here, 4491.
    // Texts with a place for a number let the tests check what was filled in.
    std::vector<std::string> texts(5000);
    texts[UnitDetailWindow::kRankCellText] = "Rank {0}";
    texts[UnitDetailWindow::kRankCellLevelText] = "Lv.";
    texts[2525] = "Attack at rank {0}";
    texts[2526] = "Guard at rank {0}";
    texts[1393] = "Attack at {0}";
    texts[1392] = "Guard at {0}";
    texts[UnitDetailWindow::kTrainingLockedText] = "Training needs a higher main building";
    texts[4491] = "More to come";
    texts[UnitDetailWindow::kSquadNameText] = " (squad)";
    texts[UnitDetailWindow::kSquadHolderText] = "Held by {0}";
    texts[2074] = "Speed";
    texts[UnitDetailWindow::kSquadNumberText] = "Squad";
    texts[UnitDetailWindow::kUnlockOfferText] = "In the store";
    texts[UnitDetailWindow::kFeaturedOfferText] = "Featured";
    texts[UnitDetailWindow::kDiscountText] = "{0}% off";
    texts[UnitDetailWindow::kBusyNameText] = "{0} is away";
    texts[UnitDetailWindow::kLevelCapText] = "Grade cap";
    texts[UnitDetailWindow::kTopLevelCapText] = "Top level";
    texts[UnitDetailWindow::kRankTrackDoneText] = "Ranks done";
    texts[4114] = "Clear {0}";
    texts[4374] = "No limit";
    texts[4118] = "Skip for {0}?";
    texts[2041] = "Unlock for {0}?";
    texts[94] = "Too little premium";
    texts[4378] = "{0} to {1}";
    texts[4364] = "Opens at {0}";
    texts[4425] = "Upgrading";
    texts[4324] = "Top";
    texts[4329] = "First {0} to {1}";
    texts[4343] = "Needs level {0}";
    texts[UnitDetailWindow::kCapacityShortText] = "Over capacity";
    texts[UnitDetailWindow::kSameItemWornText] = "Worn already";
    texts[UnitDetailWindow::kVariantClosedText] = "Closed";
    texts[UnitDetailWindow::kVariantRankText] = "Needs rank {0}";
    texts[UnitDetailWindow::kVariantPurchaseText] = "Buy for {0}? ({1})";
    texts[UnitDetailWindow::kVariantPurchaseTitleText] = "New look";
    texts[UnitDetailWindow::kVariantInUseText] = "In use";
    texts[UnitDetailWindow::kVariantOfferText] = "Offer";
    texts[96] = "Over the limit";
    texts[4464] = "Level up for premium?";
    texts[4429] = "Raise it for {0}?";
    texts[1737] = "Raise the grade";
    texts[4112] = "for {0} points?";
    texts[1740] = "Too few points";
    texts[4465] = "Train for premium?";
    texts[ResourceInfoPanel::kLadderLockedTextId] = "Opens at main level {0}";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    // Commands without a scripted reply get this one, so a test scripts just the replies whose
    // content matters to it.
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    ScriptReply(220017, JsonData());  // the own squad, empty
    UnitDetailWindow::RegisterWindow();
    // The screens the store shortcuts and the catalogue lead to have to be registered, or the
    // window manager could not produce them.
    Register<HubScreen>(9201);
    Register<RotatingShopWindow>(9202);
  }
  void TearDown() override {
    ResetModels();
    ApiTest::TearDown();
  }
  // Puts the shared models back to their start. It runs in SetUp as well as in TearDown, so a test
  // does not depend on how the one before it ended.
  static void ResetModels() {
    SquadSet::Instance().Reset();
    ProgressRecordManager::Instance().Reset();
    ConfirmationRequestModel::Instance().Reset();
    PlayerProfile::Instance().Reset();
    // The commanders' level tables are the battle's: a new battle reads them.
    ResetBattleState();
  }
  static void MakeInterfaceRoot() {
    KitMaterials::RegisterDefaults();
    engine::Screen::SetResolution(1280, 720, true);
    engine::GameObject* go = engine::GameObject::Create("UIRoot");
    // The object is inactive while its components are added, so the interface component has its
    // camera before it first becomes active.
    go->SetActive(false);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half of the screen height of 720, so one interface unit covers one pixel. The wallet row
    // test changes both values together for the same reason.
    camera->SetOrthographicSize(360.0f);
    go->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    go->AddComponent<VeskerUI>()->interfaceCamera = camera;
    go->SetActive(true);
  }
  static GameConstants& Constants() {
    // The constants have no key for the highest rank; the tests set it here.
    return const_cast<GameConstants&>(*GameDataRegistry::Instance().GetGameConstants());
  }
  // Puts fresh records in the available state into the roster. An existing record of the same id
  // is replaced, so a test that wants to keep one looks for it first, as the page helpers do.
  static void Own(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
      auto record = ProgressRecordManager::CreateRecord(id);
      record->SetState(ProgressRecord::kStateAvailable);
      ProgressRecordManager::Instance().records.insert_or_assign(id, record);
    }
  }
  // Commander 1 at rank 2 beside a main building of level 6, the rank
  // page's guide seen.
  ProgressRecord& RankPageCommander() {
    Own({1});
    // Removes earlier main buildings, so that the level 6 one is the only one that counts.
    BaseView::Instance().DestroyAll();
    AddBuilding(90, 1, 6);
    TutorialManager::Instance().unitPageSeenA = true;
    ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(1);
    record.SetCounterB(2);
    return record;
  }
  // The window on commander 1's rank page, through its tab.
  UnitDetailWindow* OpenRankPage() {
    // Goes through the tab as a player would, so the rank page's own opening work runs. The result
    // is null only when the window could not be created.
    UnitDetailWindow* w = Open();
    if (w == nullptr) return nullptr;
    w->SelectCommander(1);
    Click(w->pageTabButtons[2].Get());
    return w;
  }
  // GetOrCreate hands back the kept window after a close, so a pointer from the first opening
  // stays good for the second. Refresh then does the work of an opening.
  UnitDetailWindow* Open() {
    UnitDetailWindow* window = WindowManager::Instance().GetOrCreate<UnitDetailWindow>();
    if (window == nullptr) return nullptr;
    window->Refresh();
    return window;
  }
  // A touch on the screen point under the element, through the input driver.
  void Touch(Element2D* element) {
    // The touch goes through the input driver at the element's place on the screen, so a gate or
    // an element lying over it counts. Began and ended each get a frame of their own to be handled
    // in.
    ASSERT_NE(element, nullptr);
    engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
    const engine::Vector3 at = camera->WorldToScreenPoint(element->transform()->position());
    engine::InputDriver::BeginTouch(0, {at.x, at.y});
    Frame(0.05f);
    engine::InputDriver::EndTouch(0);
    Frame(0.05f);
  }
  // Hands the touch straight to the element, past the input driver and whatever lies over it. Use
  // it to test what a button does and Touch to test whether a finger can reach it.
  static void Click(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  // Reads the window's records and not its cells, so the teaser row at the end of the list does
  // not appear here.
  static std::vector<int32_t> RowIds(const UnitDetailWindow& w) {
    std::vector<int32_t> ids;
    for (const auto& record : w.ListRecords) ids.push_back(record->commanderId);
    return ids;
  }
  // A missing cell, part or label reads as "?", so a comparison fails with a readable text instead
  // of the test breaking on a null.
  static std::string CellText(Element2D* cell, size_t part) {
    auto* item = dynamic_cast<ListItem2D*>(cell);
    if (item == nullptr || part >= item->parts.size() || !item->parts[part]) return "?";
    Label2D* label = item->parts[part]->GetComponent<Label2D>();
    return label ? label->GetText() : "?";
  }
};

// On the client's screen (1136 x 640) the wallet row along the top shows
// every amount, the premium, the catalogue and the close whole, apart from
// one another.
TEST_F(UnitDetailWindowTest, TheWalletRowStandsWholeOnTheScreen) {
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  engine::Screen::SetResolution(1136, 640, true);
  // Half of the new height of 640, which keeps one unit to one pixel, so the drawn positions can
  // be compared with the screen's size directly.
  VeskerUI::Find()->interfaceCamera->SetOrthographicSize(320.0f);
  w->catalogueButton->SetText("Catalogue");
  std::vector<Label2D*> row = {w->closeButton.Get(), w->catalogueButton.Get()};
  for (const auto& label : w->walletLabels) {
    // A sample amount in every counter, so that each label really draws something and its width is
    // realistic.
    label->SetText("12.345");
    row.push_back(label.Get());
  }
  for (Label2D* label : row) {
    const std::vector<testing::DrawnText> drawn = testing::DrawnTexts(*label->transform());
    // One drawn text per label is needed before its box can be tested. A label that draws nothing
    // would otherwise pass the bounds check unseen.
    ASSERT_EQ(drawn.size(), 1u) << label->gameObject()->name() << " is drawn";
    const testing::DrawnText& t = drawn.front();
    EXPECT_TRUE(t.x0 > 0 && t.y0 > 0 && t.x1 < 1136 && t.y1 < 640) << testing::Named(t) << " leaves the screen";
  }
  std::vector<testing::DrawnText> all;
  for (Label2D* label : row) {
    for (const testing::DrawnText& t : testing::DrawnTexts(*label->transform())) all.push_back(t);
  }
  // Compares the boxes of all row labels and adds one failure for every crossing pair, so a single
  // run names them all.
  for (const std::string& pair : testing::CrossingTexts(all)) ADD_FAILURE() << pair;
  // The resolution belongs to the engine and not to the window, so it is put back.
  engine::Screen::SetResolution(1280, 720, true);
}

TEST_F(UnitDetailWindowTest, TheFurtherCameraTakesTheBandOfTheScreenHeight) {
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->layoutCamera);
  struct Case {
    int32_t height;
    float size;
    float y;
  };
  // Each band is tested at its lowest height and one pixel below: 1080 still gives size 335 at y
  // -30, while 1079 gives 420 at -115. The steps do not run in one direction, so the numbers
  // cannot be derived from their neighbours.
  const Case cases[] = {{2048, 477, -180}, {2047, 355, -55}, {1536, 355, -55}, {1535, 335, -30}, {1080, 335, -30},
                        {1079, 420, -115}, {900, 420, -115}, {899, 370, -80},  {800, 370, -80},  {799, 360, -50},
                        {768, 360, -50},   {767, 335, -30},  {720, 335, -30},  {719, 300, 0},    {320, 300, 0}};
  // Starts the camera off its place in x, y and z, so the test sees that x and y are written while
  // z is left alone.
  w->layoutCamera->transform()->SetLocalPosition({5.0f, 5.0f, -40.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    engine::Screen::SetResolution(1280, c.height, true);
    w->LayoutForScreen();
    EXPECT_FLOAT_EQ(w->layoutCamera->orthographicSize(), c.size);
    const engine::Vector3 at = w->layoutCamera->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, -1168.8f);
    EXPECT_FLOAT_EQ(at.y, c.y);
    EXPECT_FLOAT_EQ(at.z, -40.0f) << "z stays";
  }
  engine::Screen::SetResolution(1280, 720, true);
}

TEST_F(UnitDetailWindowTest, EveryOpeningAsksForVariantsAndOffersButTheListAndTheSquadsOnlyOnce) {
  // The first opening sets the counts and the second is compared with them. Cells must not double,
  // the squad command goes out once, and the two other commands go out at each opening.
  Own({1});
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Exchange();
  const int32_t rows = w->CommanderList->GetItemCount();
  // The rows come from the commander table and not from what the player owns: one commander is
  // owned, yet all five are listed.
  EXPECT_EQ(rows, 6) << "five commanders and the teaser";
  EXPECT_EQ(w->rankList->GetItemCount(), 5);
  EXPECT_EQ(CellText(w->rankList->GetItem(2), 1), "Rank 3");
  EXPECT_EQ(CellText(w->rankList->GetItem(2), 2), "Lv. 1/10");
  w->Close();
  // The window is kept after its close, so w still points to the window that this call opens
  // again.
  Open();
  Exchange();
  EXPECT_EQ(w->CommanderList->GetItemCount(), rows) << "the list is filled once";
  EXPECT_EQ(w->rankList->GetItemCount(), 5) << "one cell per rank after two openings";
  EXPECT_EQ(server_->CommandsOf(220017).size(), 1u) << "the squad set is asked for at the first opening";
  EXPECT_EQ(server_->CommandsOf(180021).size(), 2u);
  EXPECT_EQ(server_->CommandsOf(180022).size(), 2u);
  EXPECT_EQ(w->PageMode, 0);
}

// One highest rank with what follows from it: whether the slot cells sit in the lowered row, and
// how many of them are active.
struct SlotCase {
  int32_t highestRank;
  bool lowered;
  size_t shown;
};

class UnitDetailItemSlotTest : public UnitDetailWindowTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(UnitDetailItemSlotTest, TheItemSlotCellsFollowTheHighestRank) {
  const SlotCase& c = GetParam();
  // Set before the window opens, since the opening lays out the slots and fills the rank list from
  // it.
  Constants().HighestRank = c.highestRank;
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  size_t shown = 0;
  for (size_t i = 0; i < w->itemSlotCells.size(); ++i) {
    Element2D* cell = w->itemSlotCells[i].Get();
    ASSERT_NE(cell, nullptr);
    const float y = cell->transform()->localPosition().y;
    if (c.lowered) {
      EXPECT_FLOAT_EQ(y, UnitDetailWindow::kLowItemSlotY) << i;
    } else {
      EXPECT_NE(y, UnitDetailWindow::kLowItemSlotY) << i;
    }
    const bool active = cell->gameObject()->activeSelf();
    shown += active ? 1 : 0;
    // Slots are active from the first up to the count for the rank. The cell's own flag is tested,
    // as its page need not be on show.
    EXPECT_EQ(active, i < c.shown) << i;
    engine::Transform* spare = cell->transform()->Find(std::string(UnitDetailWindow::kItemSlotSpareChild));
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->gameObject()->activeSelf());
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(w->rankList->GetItemCount(), c.highestRank) << "one rank cell per rank";
}

// Ranks 4 and 5 share the lowered row, and rank 6 moves the cells away from it, so both sides of
// the change are covered.
INSTANTIATE_TEST_SUITE_P(HighestRanks, UnitDetailItemSlotTest,
                         ::testing::Values(SlotCase{4, true, 4}, SlotCase{5, true, 5}, SlotCase{6, false, 6}));

TEST_F(UnitDetailWindowTest, WhileTheTutorialWaitsForTheListTheCountersIgnoreTouchesAndComeBackAfter) {
  Own({1});
  TutorialManager& tutorial = TutorialManager::Instance();
  tutorial.SetDone(false);
  // Step 16 is the one whose action is the gate. The assertion after it makes sure the tutorial
  // really waits for that code, so the test cannot pass without a gate.
  tutorial.SetStep(16);
  ASSERT_EQ(tutorial.GetExpectedCode(), UnitDetailWindow::kTutorialGateAction);
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Frame(0.25f);
  for (const engine::Ref<Button2D>& counter : w->counterButtons) {
    ASSERT_TRUE(counter);
    // The button must stay on the screen. Were it hidden, the touch below would miss for the wrong
    // reason.
    EXPECT_TRUE(counter->gameObject()->activeInHierarchy()) << "gated, not hidden";
    Touch(counter.Get());
    EXPECT_FALSE(w->resourceInfo.panel->IsVisible()) << counter->gameObject()->name();
  }
  w->Close();
  // The gate is tested when the window refreshes, so ending the tutorial takes effect with the
  // next opening.
  tutorial.SetDone(true);
  Open();
  Frame(0.25f);
  Touch(w->counterButtons[0].Get());
  EXPECT_TRUE(w->resourceInfo.panel->IsVisible()) << "a refresh without the gate gives the touches back";
}

TEST_F(UnitDetailWindowTest, AnActiveGuideOverlayHoldsTheGuardedButtons) {
  Own({1});
  struct Case {
    const char* name;
    std::function<Button2D*(UnitDetailWindow&)> button;
    // A guarded button must do nothing under the overlay; one that is not guarded works either
    // way. The acted function reports the visible effect, as each button has a different one.
    bool guarded;
    // Whether the button did its work.
    std::function<bool(UnitDetailWindow&)> acted;
  };
  const auto closed = [](UnitDetailWindow& w) { return !w.IsOpen(); };
  const Case cases[] = {
      {"close", [](UnitDetailWindow& w) { return w.closeButton.Get(); }, true, closed},
      {"catalogue", [](UnitDetailWindow& w) { return w.catalogueButton.Get(); }, true, closed},
      {"store shortcut", [](UnitDetailWindow& w) { return w.storeShortcuts[0].Get(); }, true, closed},
      {"back to the list", [](UnitDetailWindow& w) { return w.backButton.Get(); }, true,
       [](UnitDetailWindow& w) { return w.ListView->IsVisible(); }},
      {"training", [](UnitDetailWindow& w) { return w.trainingButton.Get(); }, true,
       [this](UnitDetailWindow&) { return TakeNotice() == "Training needs a higher main building"; }},
      {"catalogue shortcut", [](UnitDetailWindow& w) { return w.catalogueShortcutButton.Get(); }, false, closed},
      {"information", [](UnitDetailWindow& w) { return w.infoButton.Get(); }, false,
       [](UnitDetailWindow& w) { return w.infoPanel->IsVisible(); }},
  };
  // The five wallet counters open the resource information only without the guide.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (size_t counter = 0; counter < 5; ++counter) {
    // The counter is captured by value, since the function runs after the loop has moved on. The
    // check closes the panel again, so the next case starts without it.
    all.push_back({"wallet counter", [counter](UnitDetailWindow& w) { return w.counterButtons[counter].Get(); }, true,
                   [](UnitDetailWindow& w) {
                     const bool shown = w.resourceInfo.panel->IsVisible();
                     w.resourceInfo.CloseResourceInfo();
                     return shown;
                   }});
  }
  // The run without the guide proves that each button does act, so that its silence in the first
  // run can be put down to the overlay.
  for (bool guide : {true, false}) {
    for (const Case& c : all) {
      SCOPED_TRACE(std::string(c.name) + (guide ? " with the guide" : " without it"));
      UnitDetailWindow* w = Open();
      ASSERT_NE(w, nullptr);
      // The list and the information panel are hidden first, so that seeing them afterwards is the
      // work of the click.
      w->ListView->SetVisible(false);
      w->infoPanel->SetVisible(false);
      w->GuideOverlay->SetActive(guide);
      Click(c.button(*w));
      Frame(0.0f);
      EXPECT_EQ(c.acted(*w), !(guide && c.guarded));
      // Clears the overlay, the window and whatever screen the button opened, so the cases do not
      // influence one another.
      w->GuideOverlay->SetActive(false);
      if (w->IsOpen()) w->Close();
      Screen2DHandler::CloseAll();
    }
  }
}

TEST_F(UnitDetailWindowTest, TheCatalogueButtonWaitsForTheTutorialsListStepAndOtherwiseOpensTheStoreTab) {
  Own({1});
  TutorialManager& tutorial = TutorialManager::Instance();
  tutorial.SetDone(false);
  // With the tutorial at this step the click must leave the window open. The same click after the
  // tutorial is done closes it and leads to the store tab, so the step alone makes the difference.
  tutorial.SetStep(UnitDetailWindow::kTutorialListStep);
  UnitDetailWindow* w = Open();
  Click(w->catalogueButton.Get());
  EXPECT_TRUE(w->IsOpen()) << "step 140 keeps the window";
  tutorial.SetDone(true);
  Click(w->catalogueButton.Get());
  EXPECT_FALSE(w->IsOpen());
  HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetTab(), UnitDetailWindow::kCatalogueTab);
}

TEST_F(UnitDetailWindowTest, TheInformationButtonLeadsByTheLastCounterViewUntilThePanelCloses) {
  Own({1});
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Frame(0.25f);
  // The counter view, then resource 1 over it: the button still leads to
  // the counter-point feature, locked here, so the window stays and tells why.
  Touch(w->counterButtons[4].Get());
  Touch(w->counterButtons[0].Get());
  ASSERT_TRUE(w->resourceInfo.panel->IsVisible());
  // The button takes its touch before the panel behind it, which closes on one.
  ASSERT_EQ(testing::PressedAtCentreOf(*w->resourceInfo.panelButton, [this] { Frame(0.05f); }),
            w->resourceInfo.panelButton.Get());
  Touch(w->resourceInfo.panelButton.Get());
  // The expected text takes the unlock level from the same place as the game, so the test holds if
  // that level changes.
  EXPECT_EQ(TakeNotice(), SafeFormat::Format(std::string("Opens at main level {0}"), BattleState::GetUnlockLevel()));
  EXPECT_FALSE(w->resourceInfo.panel->IsVisible());
  EXPECT_TRUE(w->IsOpen());
  // A closed panel forgets the counter view: resource 1's button leads to the store tab.
  Touch(w->counterButtons[4].Get());
  // A touch on the panel closes it and with it the remembered counter view. That is why the same
  // counter 0 now leads to the store.
  Touch(w->resourceInfo.panel.Get());
  EXPECT_FALSE(w->resourceInfo.panel->IsVisible());
  Touch(w->counterButtons[0].Get());
  Touch(w->resourceInfo.panelButton.Get());
  EXPECT_FALSE(w->IsOpen());
  HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetTab(), UnitDetailWindow::kCatalogueTab);
}

TEST_F(UnitDetailWindowTest, TheListShowsOwnCommandersByIdThenTheOthersThenTheTeaser) {
  // The ids are given out of order, so the ascending 1, 3 at the top of the list is the window's
  // sorting and not the order of adding.
  Own({3, 1});
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(RowIds(*w), (std::vector<int32_t>{1, 3, 2, 4, 5}));
  ASSERT_EQ(w->CommanderList->GetItemCount(), 6);
  EXPECT_EQ(CellText(w->CommanderList->GetItem(5), 0), "More to come") << "the teaser closes the list";
  ASSERT_TRUE(w->SelectedRecord);
  EXPECT_EQ(w->SelectedRecord->commanderId, 1) << "an opening selects the first row";

  // A level reached elsewhere shows at the 22nd frame.
  ProgressRecordManager::Instance().FindRecord(3)->level = 7;
  // The cells are redrawn from the records every 22 frames. After 21 frames the old level still
  // stands, one frame later the new one, so the test fixes the period exactly.
  for (int i = 0; i < 21; ++i) Frame(0.25f);
  EXPECT_EQ(CellText(w->CommanderList->GetItem(1), 1), "Lv.1");
  Frame(0.25f);
  EXPECT_EQ(CellText(w->CommanderList->GetItem(1), 1), "Lv.7");
}

TEST_F(UnitDetailWindowTest, BusySquadMembersStandOnTopLastFirstOnceForEveryOpening) {
  Own({1, 2});
  // A squad member that is busy for the next ten minutes. Its entry number goes into deploysLeft
  // and the holder's name into text2, the fields the list reads them from.
  const auto member = [](int32_t commanderId, const char* holder, int32_t entryNumber) {
    SquadCommander record(commanderId);
    record.state = ProgressRecord::kStateBusy;
    record.busyEndMs = GameClock::NowMilliseconds() + 600000;
    record.text2 = holder;
    record.deploysLeft = entryNumber;
    return record;
  };
  Squad& squad = SquadSet::Instance().ownSquad;
  // Member 3 has entry number 0 and gets no row. The other two come out in reverse of their order
  // here, 4 before 2, above the five ordinary rows: seven records, and the teaser makes eight
  // cells.
  squad.commanders = {member(2, "Ada", 1), member(3, "Bo", 0), member(4, "Cy", 2)};
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Frame(0.25f);
  EXPECT_EQ(RowIds(*w), (std::vector<int32_t>{4, 2, 1, 2, 3, 4, 5})) << "an entry number of 0 gets no row";
  EXPECT_EQ(w->CommanderList->GetItemCount(), 8);
  EXPECT_EQ(CellText(w->CommanderList->GetItem(0), 20), "Cy");
  ASSERT_TRUE(w->SelectedRecord);
  EXPECT_TRUE(w->SelectedRecord->IsSquadMember()) << "the insertion selects the top row";

  // Cell 7 is the teaser. It swaps the commander parts for its own panel but leaves SelectedRecord
  // alone, so code that reads the selection still finds a commander.
  Click(dynamic_cast<InteractiveElement2D*>(w->CommanderList->GetItem(7)));
  EXPECT_FALSE(w->commanderParts[0]->gameObject()->activeSelf()) << "the teaser row";
  EXPECT_TRUE(w->teaserPanel->gameObject()->activeSelf());
  EXPECT_TRUE(w->SelectedRecord->IsSquadMember()) << "a teaser tap keeps the selection";
  Click(dynamic_cast<InteractiveElement2D*>(w->CommanderList->GetItem(0)));
  ASSERT_TRUE(w->SelectedSquadRecord);
  EXPECT_EQ(w->SelectedSquadRecord->commanderId, 4);

  w->Close();
  // A different squad for the second opening shows that the inserted rows of the first one are
  // removed before new ones go in.
  squad.commanders = {member(5, "Di", 1)};
  Open();
  Frame(0.25f);
  EXPECT_EQ(RowIds(*w), (std::vector<int32_t>{5, 1, 2, 3, 4, 5})) << "the earlier opening's rows went";
  EXPECT_EQ(w->CommanderList->GetItemCount(), 7);
  // Once the cells refresh, the status area names the selected member's
  // holder, its busy time and its squad number.
  ASSERT_TRUE(w->SelectedRecord && w->SelectedRecord->IsSquadMember());
  // One frame more than the refresh needs. The frames are short, 0.23 seconds in all, so that the
  // remaining busy time hardly moves while waiting.
  for (int i = 0; i < 23; ++i) Frame(0.01f);
  EXPECT_EQ(w->squadHolderLabel->GetText(), "Held by Di");
  EXPECT_EQ(w->busyTimeLabel->GetText(), DurationFormatter::Format(w->SelectedRecord->GetBusyRemainingSeconds()));
  EXPECT_EQ(w->squadNumberLabel->GetText(), "Squad 1");
  SquadSet::Instance().Reset();
}

// The featured offer closed or open.
class UnitDetailOfferMarkerTest : public UnitDetailWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnitDetailOfferMarkerTest, ASoldCommanderOnOfferIsMarkedUnlessTheOpenFeaturedOfferIsItsOwn) {
  const bool closed = GetParam();
  // Both sold commanders have the same discount, so the featured offer is the only difference
  // between their rows.
  ProgressRecordManager::Instance().unlockDiscounts.insert_or_assign(4, 25);
  ProgressRecordManager::Instance().unlockDiscounts.insert_or_assign(5, 25);
  FeaturedCommanderOffer::commanderId = 5;
  FeaturedCommanderOffer::closed = closed;
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(RowIds(*w), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // Part 32 of a row is the offer mark. Rows follow the ids here, since nothing is owned and no
  // squad is set: row 3 is commander 4 and row 4 is commander 5.
  const auto marked = [w](int32_t row) {
    auto* cell = dynamic_cast<ListItem2D*>(w->CommanderList->GetItem(row));
    return cell != nullptr && cell->parts[32]->activeSelf();
  };
  EXPECT_FALSE(marked(2)) << "not sold";
  EXPECT_TRUE(marked(3));
  // With the featured offer open its commander's row is unmarked; once it is closed the ordinary
  // discount shows there again.
  EXPECT_EQ(marked(4), closed) << "the featured commander keeps its own offer while that is open";
  for (int32_t row = 0; row < 5; ++row) {
    auto* cell = dynamic_cast<ListItem2D*>(w->CommanderList->GetItem(row));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->parts[8]->activeInHierarchy()) << "no upgrade runs: no skip button under the texts, row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(FeaturedOffer, UnitDetailOfferMarkerTest, ::testing::Bool());

TEST_F(UnitDetailWindowTest, AnUnlockReplyShowsTheNoticeAndRedrawsTheCommandersRow) {
  Own({1});
  // The record is put in as created, without Own, so that its state is still the locked one.
  auto locked = ProgressRecordManager::CreateRecord(2);
  ProgressRecordManager::Instance().records.insert_or_assign(2, locked);
  Register<CommanderPortraitWindow>(9203);
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Exchange();
  w->SelectCommander(2);
  // Holds on to the cell across the reply, so the test sees this very row redrawn and not a new
  // list.
  auto* cell = dynamic_cast<ListItem2D*>(w->CommanderList->GetItem(1));
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->parts[25]->activeSelf()) << "locked before";
  // Stands in for a commander just added. The notice takes this id over and sets it back to 0, so
  // it is not announced a second time elsewhere.
  ProgressRecordManager::Instance().lastAddedId = 2;
  ScriptReply(180020, JsonData(JsonObject{}));
  ServerApi::UnlockCommander(2, 1);
  Exchange();
  EXPECT_EQ(locked->state, ProgressRecord::kStateAvailable);
  EXPECT_FALSE(cell->parts[25]->activeSelf()) << "the row drawn again, unlocked";
  CommanderPortraitWindow* notice = WindowManager::Instance().Get<CommanderPortraitWindow>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsOpen());
  EXPECT_EQ(ProgressRecordManager::Instance().lastAddedId, 0) << "the notice no longer waits for the HUD";
}

// The overview and the level-up panel show the variant statistic of the
// commander's slot level rows: its caption and value, and the next level's
// gain; a variant row without a statistic kind shows none.
TEST_F(UnitDetailWindowTest, TheVariantStatisticFollowsTheSlotLevelRowsOfTheVariantsKind) {
  Own({1, 2});
  // Variant 61 is the one whose row names a statistic kind. Set before the opening, so the first
  // drawing already uses it.
  ProgressRecordManager::Instance().FindRecord(2)->variant = 61;
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Exchange();
  w->SelectCommander(2);
  EXPECT_EQ(w->GetVariantStatKind(), VariantStatGroup::First);
  // Level 1 has 10 and level 2 has 15, so the value reads 10 and the gain +5. The caption takes
  // its word from the text of statistic type 7.
  EXPECT_EQ(w->variantCaptionLabel->GetText(), "Speed: 10");
  EXPECT_EQ(w->variantValueLabel->GetText(), "10");
  EXPECT_TRUE(w->variantIncreaseLabel->IsVisible());
  EXPECT_EQ(w->variantIncreaseLabel->GetText(), "+5");
  EXPECT_TRUE(w->variantIconPart->IsVisible());
  // The level-up panel opens (main building 6, a grade of 2, a resource-3 limit).
  AddBuilding(90, 1, 6);
  PlayerProfile::Instance().SetValue(1, 6);
  PlayerData::SetCapacity3(1000);
  ProgressRecordManager::Instance().FindRecord(2)->rank = 2;
  w->ShowLevelUpPanel();
  ASSERT_TRUE(w->levelUpPanel->gameObject()->activeSelf());
  EXPECT_EQ(w->levelUpVariantLabel->GetText(), "10");
  EXPECT_EQ(w->levelUpVariantGain->GetText(), "+5");
  // At level 2 the next level adds nothing.
  ProgressRecordManager::Instance().FindRecord(2)->level = 2;
  w->RedrawCommander();
  EXPECT_EQ(w->variantCaptionLabel->GetText(), "Speed: 15");
  EXPECT_FALSE(w->variantIncreaseLabel->IsVisible());
  // Another variant whose row names no kind: an empty caption.
  ProgressRecordManager::Instance().FindRecord(2)->variant = 62;
  w->RedrawCommander();
  EXPECT_EQ(w->GetVariantStatKind(), VariantStatGroup{});
  EXPECT_EQ(w->variantCaptionLabel->GetText(), ": 0");
}

TEST_F(UnitDetailWindowTest, TheRankBadgeFollowsTheSelectedOwnCommandersRankPointsEveryFrame) {
  Own({1});
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ProgressRecord& own = *w->SelectedRecord;
  own.SetCounterB(2);
  struct Case {
    const char* name;
    int32_t points;
    bool squad;
    bool shown;
    const char* label;
  };
  // A threshold belongs to the level it opens: 400 points are level 5, not 4. Points beyond the
  // last threshold of 900 read as the top level.
  const Case cases[] = {
      {"level 3", 250, false, true, "Lv.3"},
      {"exactly a threshold", 400, false, true, "Lv.5"},
      {"the last level", 5000, false, true, "Lv. MAX"},
      {"a squad member has none", 250, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.squad) {
      // Puts a squad member in place of the selected record. It gets the same 250 points as the
      // first case, so its missing badge comes from being a squad member.
      auto member = std::make_shared<SquadCommander>(1);
      member->state = ProgressRecord::kStateBusy;
      member->busyEndMs = GameClock::NowMilliseconds() + 600000;
      w->SelectedRecord = member;
    }
    w->SelectedRecord->SetCounterA(c.points);
    Frame(0.25f);
    EXPECT_EQ(w->rankBadge->gameObject()->activeSelf(), c.shown);
    if (c.label != nullptr) {
      EXPECT_EQ(w->rankBadgeLabel->GetText(), c.label);
    }
  }
  (void)own;
}

TEST_F(UnitDetailWindowTest, TheCounterPointsPanelMeasuresAgainstTheFixedLimit) {
  Own({1});
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Frame(0.25f);
  struct Case {
    int32_t points;
    const char* percent;
  };
  // The percent is cut and not rounded, so 2500 of 100000 shows 2 and 99999 shows 99. Above the
  // limit it runs on to 150 instead of stopping at 100.
  for (const Case& c : {Case{2500, "(2%)"}, Case{99999, "(99%)"}, Case{100000, "(100%)"}, Case{150000, "(150%)"}}) {
    SCOPED_TRACE(c.points);
    PlayerData::SetCounterPoints(c.points);
    Touch(w->counterButtons[4].Get());
    ASSERT_TRUE(w->resourceInfo.panel->IsVisible());
    EXPECT_EQ(w->resourceInfo.percentLabel->GetText(), c.percent);
    EXPECT_EQ(w->resourceInfo.limitLabel->GetText(), "100000");
    EXPECT_TRUE(w->resourceInfo.panelButton->gameObject()->activeSelf());
    w->resourceInfo.CloseResourceInfo();
  }
  // With the entry board about, the counter view offers no way on.
  Register<EntryBoardWindow>(9204);
  // The entry board merely has to exist; the button then goes away from the counter view although
  // the panel still opens.
  ASSERT_NE(WindowManager::Instance().GetOrCreate<EntryBoardWindow>(), nullptr);
  Touch(w->counterButtons[4].Get());
  ASSERT_TRUE(w->resourceInfo.panel->IsVisible());
  EXPECT_FALSE(w->resourceInfo.panelButton->gameObject()->activeSelf());
}

TEST_F(UnitDetailWindowTest, SelectingByIdKeepsTheRowAndTheCountersFollowOnlyWhatChanged) {
  Own({1, 2});
  UnitDetailWindow* w = Open();
  w->SelectCommander(2);
  EXPECT_EQ(w->CommanderList->GetSelectedIndex(), 1);
  EXPECT_TRUE(w->KeepSelection);
  // No row holds this id, so the selection of commander 2 has to stay as it was.
  w->SelectCommander(99);
  EXPECT_EQ(w->CommanderList->GetSelectedIndex(), 1) << "an id no row holds changes nothing";

  struct Case {
    const char* name;
    int32_t a;
    int32_t previousB;
    int32_t counterA;
    int32_t counterB;
  };
  // A counter A of 0 means no news, any other value is taken over. Counter B goes up by one only
  // when it still equals the previous value handed in: 2 against 2 gives 3, 2 against 1 stays 2,
  // so a raise already made is not made twice.
  const Case cases[] = {
      {"0 and 0: nothing", 0, 0, 4, 2},
      {"a new counter A", 9, 0, 9, 2},
      {"the same counter A", 4, 0, 4, 2},
      {"counter B still the previous one", 0, 2, 4, 3},
      {"counter B already raised", 0, 1, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for every case, so a counter changed by one case cannot decide the next.
    w->SelectedRecord = ProgressRecordManager::CreateRecord(2);
    w->SelectedRecord->SetCounterA(4);
    w->SelectedRecord->SetCounterB(2);
    w->SyncSelectedCounters(c.a, c.previousB);
    EXPECT_EQ(w->SelectedRecord->GetCounterA(), c.counterA);
    EXPECT_EQ(w->SelectedRecord->GetCounterB(), c.counterB);
  }
}

// The charged price is the price times the remaining percent, divided by 100 with the rest
// dropped: 101 at 33 is 6767 / 100 = 67, and 99 at 25 is 7425 / 100 = 74. The function is static,
// so no window or fixture is needed.
TEST(UnitDetailWindowPrice, AnOfferTakesItsPercentOffThePriceTruncated) {
  struct Case {
    int32_t price;
    int32_t discount;
    int32_t charged;
  };
  for (const Case& c : {Case{300, 25, 225}, Case{101, 33, 67}, Case{99, 25, 74}, Case{1000, 25, 750}, Case{0, 25, 0},
                        Case{7, 0, 7}}) {
    EXPECT_EQ(UnitDetailWindow::DiscountedPrice(c.price, c.discount), c.charged) << c.price << " at " << c.discount;
  }
}

TEST_F(UnitDetailWindowTest, ALockedCommandersStatusAreaShowsItsConditionAndItsPrices) {
  Own({1});
  struct Case {
    const char* name;
    int32_t commanderId;
    int32_t discount;  // 0: none
    bool featured;
    const char* unlock;
    bool prices;
    const char* discountText;  // null: hidden
    const char* discounted;
  };
  // The discounted price is 300 less 25 percent, 225. For the open featured offer the whole price
  // group is hidden, even though the same discount is set.
  const Case cases[] = {
      {"sold", 4, 0, false, "In the store", true, nullptr, nullptr},
      {"sold at a discount", 4, 25, false, "In the store", true, "25% off", "225"},
      {"the open featured offer's commander", 4, 25, true, "Featured", false, nullptr, nullptr},
      // Named by its number, never by the text's unfilled place.
      {"unlocked by a chapter the tables lack", 2, 0, false, "Clear 0", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Discounts live in the roster singleton and would carry over from the case before.
    ProgressRecordManager::Instance().unlockDiscounts.clear();
    if (c.discount > 0) ProgressRecordManager::Instance().unlockDiscounts.insert_or_assign(c.commanderId, c.discount);
    // The featured offer names the tested commander in every case, so the closed flag alone
    // decides whether it applies.
    FeaturedCommanderOffer::commanderId = c.commanderId;
    FeaturedCommanderOffer::closed = !c.featured;
    UnitDetailWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->SelectCommander(c.commanderId);
    Frame(0.25f);
    EXPECT_TRUE(w->unlockLabel->gameObject()->activeSelf());
    EXPECT_EQ(w->unlockLabel->GetText(), c.unlock);
    EXPECT_TRUE(w->lockedOnlyPart->gameObject()->activeSelf());
    // The parts for locked and for unlocked commanders exclude each other, so the level and grade
    // buttons must be gone while the lock part shows.
    EXPECT_FALSE(w->unlockedOnlyParts[0]->gameObject()->activeSelf());
    EXPECT_FALSE(w->levelButton->gameObject()->activeSelf());
    EXPECT_FALSE(w->gradeButton->gameObject()->activeSelf());
    EXPECT_EQ(w->priceGroup->gameObject()->activeSelf(), c.prices);
    if (c.prices) {
      EXPECT_EQ(w->premiumPriceLabel->GetText(), "300");
      EXPECT_EQ(w->pointPriceLabel->GetText(), "0");
    }
    EXPECT_EQ(w->discountLabel->gameObject()->activeSelf(), c.discountText != nullptr);
    EXPECT_EQ(w->discountedPriceLabel->gameObject()->activeSelf(), c.discounted != nullptr);
    if (c.discountText != nullptr) {
      EXPECT_EQ(w->discountLabel->GetText(), c.discountText);
    }
    if (c.discounted != nullptr) {
      EXPECT_EQ(w->discountedPriceLabel->GetText(), c.discounted);
    }
    w->Close();
  }
}

TEST_F(UnitDetailWindowTest, AnUnlockedCommandersLevelButtonAndCapTextFollowItsLevelAndRankTrack) {
  Own({1, 2});
  // Ending the track at rank 2 lets a commander finish it with 900 points.
  Constants().HighestRank = 2;  // the rank track ends at rank 2's level 10: 900 points
  struct Case {
    const char* name;
    int32_t commanderId;
    int32_t mainLevel;
    int32_t rankPoints;
    bool levelButton;
    bool levelEnabled;
    bool lockHint;
    const char* capText;  // null: cap part hidden
  };
  // Commander 2 has a second level and commander 1 has none, which separates "below the highest"
  // from "at the highest". Finished ranks take precedence over the grade cap text, as the last
  // case shows.
  const Case cases[] = {
      {"below the highest level, main building 5", 2, 5, 0, true, false, true, nullptr},
      {"below the highest level, main building 6", 2, 6, 0, true, true, false, nullptr},
      {"below the highest level, ranks done", 2, 6, 900, true, true, false, "Ranks done"},
      {"at the highest level below 40", 1, 6, 0, false, false, false, "Grade cap"},
      {"at the highest level, ranks done", 1, 6, 900, false, false, false, "Ranks done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    ProgressRecordManager::Instance().FindRecord(c.commanderId)->SetCounterA(c.rankPoints);
    UnitDetailWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->SelectCommander(c.commanderId);
    Frame(0.25f);
    EXPECT_FALSE(w->unlockLabel->gameObject()->activeSelf());
    EXPECT_TRUE(w->unlockedOnlyParts[1]->gameObject()->activeSelf());
    EXPECT_FALSE(w->lockedOnlyPart->gameObject()->activeSelf());
    EXPECT_EQ(w->levelButton->gameObject()->activeSelf(), c.levelButton);
    // The enabled state says something only for a button that is shown.
    if (c.levelButton) {
      EXPECT_EQ(w->levelButton->IsEnabled(), c.levelEnabled);
    }
    EXPECT_EQ(w->levelLockHint->gameObject()->activeSelf(), c.lockHint);
    EXPECT_EQ(w->levelCapPart->gameObject()->activeSelf(), c.capText != nullptr);
    if (c.capText != nullptr) {
      EXPECT_EQ(w->levelCapLabel->GetText(), c.capText);
    }
    w->Close();
  }
}

TEST_F(UnitDetailWindowTest, TheUpgradeRowAndTheBusyRowShowTheTimeLeftOfTheSelectedCommander) {
  Own({3});
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(3);
  const int64_t now = GameClock::NowMilliseconds();
  struct Case {
    const char* name;
    int64_t upgradeStartedAgoMs;  // the level's upgrade takes 100 s
    int64_t busyForMs;            // 0: not busy
    bool upgradeRow;
    bool busyRow;
    const char* busyName;
  };
  // The level's upgrade lasts 100 seconds, so a start 100 seconds ago is just over and one 99
  // seconds ago has one second left. Busy is a state of its own with an end time, and it takes the
  // idle row away.
  const Case cases[] = {
      {"upgrade over", 100'000, 0, false, false, nullptr},
      {"one second left", 99'000, 0, true, false, nullptr},
      {"busy", 100'000, 600'000, false, true, " is away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record.recoveryStartMs = now - c.upgradeStartedAgoMs;
    record.SetState(c.busyForMs > 0 ? ProgressRecord::kStateBusy : ProgressRecord::kStateAvailable);
    record.busyEndMs = now + c.busyForMs;
    PlayerProfile::Instance().SetValue(1, 6);
    UnitDetailWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->SelectCommander(3);
    EXPECT_EQ(w->upgradeRow[0]->gameObject()->activeSelf(), c.upgradeRow);
    EXPECT_EQ(w->upgradeRow[1]->gameObject()->activeSelf(), c.upgradeRow);
    EXPECT_EQ(w->busyRow->gameObject()->activeSelf(), c.busyRow);
    EXPECT_EQ(w->idleRow->gameObject()->activeSelf(), !c.busyRow);
    if (c.upgradeRow) {
      // One second is left, so the label must equal the cost of skipping one second. The button
      // also carries the commander's id for its handler.
      EXPECT_EQ(w->skipCostLabel->GetText(), std::to_string(BootstrapService::Instance().GetTimeSkipCost(1)));
      EXPECT_EQ(w->skipButton->GetData<int32_t>("commander"), 3);
    }
    // Neither an upgrading nor a busy commander can be levelled, so the button gives way to
    // whichever row shows.
    EXPECT_EQ(w->levelButton->gameObject()->activeSelf(), !c.upgradeRow && !c.busyRow);
    if (c.busyName != nullptr) {
      EXPECT_EQ(w->busyRowNameLabel->GetText(), record.GetName() + c.busyName);
      EXPECT_EQ(w->busyTimeLabel->GetText(), DurationFormatter::Format(record.GetBusyRemainingSeconds()));
    }
    w->Close();
  }
}

// While the upgrade runs a rebind of the selected commander's cell writes
// its time into the status area; once it is over the periodic refresh
// turns the name white in the cell and above the preview.
TEST_F(UnitDetailWindowTest, AnUpgradeEndingTurnsTheSelectedNameWhiteInItsCellAndAboveThePreview) {
  Own({3});
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(3);
  const int64_t now = GameClock::NowMilliseconds();
  record.recoveryStartMs = now - 95'000;  // 5 s of the level's 100 s left
  PlayerProfile::Instance().SetValue(1, 6);
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectCommander(3);
  // Finds the player's own row of commander 3 and passes over a squad member's row of the same id.
  const auto row = std::find_if(w->ListRecords.begin(), w->ListRecords.end(),
                                [](const auto& r) { return r && r->commanderId == 3 && !r->IsSquadMember(); });
  ASSERT_NE(row, w->ListRecords.end());
  Element2D* cell = w->CommanderList->GetItem(static_cast<int32_t>(row - w->ListRecords.begin()));
  ASSERT_NE(cell, nullptr);
  // Reads the colour that is really drawn, from the material on the label's text child. Without a
  // material it gives a default colour.
  const auto colour = [](Label2D* label) {
    engine::Transform* text = label->transform()->Find(std::string(Label2D::kTextChildName));
    const engine::Renderer* renderer = text->GetComponent<engine::Renderer>();
    const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    return material ? material->color() : engine::Color{};
  };
  auto* cellName = dynamic_cast<ListItem2D*>(cell)->parts[0]->GetComponent<Label2D>();
  ASSERT_NE(cellName, nullptr);
  ASSERT_GE(record.GetRemainingSeconds(), 1);
  // The green part tells the two colours apart: low in the orange-red, 1 in white.
  EXPECT_LT(colour(w->nameLabel.Get()).g, 0.5f) << "orange-red while the upgrade runs";
  // A wrong text is planted first, so the right time afterwards can only come from the rebinding.
  w->upgradeTimeLabel->SetText("stale");
  w->RefreshSelectedCells();
  EXPECT_EQ(w->upgradeTimeLabel->GetText(), DurationFormatter::Format(record.GetRemainingSeconds()));

  // Moving the start back ends the upgrade without waiting. The refresh is then called directly,
  // so the test does not depend on the frame count.
  record.recoveryStartMs = now - 100'000;
  w->RefreshCommanderCells();
  EXPECT_FLOAT_EQ(colour(cellName).g, 1.0f);
  EXPECT_FLOAT_EQ(colour(w->nameLabel.Get()).g, 1.0f);
  EXPECT_FALSE(w->upgradeRow[0]->gameObject()->activeSelf());
}

TEST_F(UnitDetailWindowTest, TheOverviewDrawsTheNameGradeMarksAndExperienceOfOwnAndSquadCommanders) {
  Own({1});
  auto member = std::make_shared<SquadCommander>(1);
  member->state = ProgressRecord::kStateBusy;
  member->busyEndMs = GameClock::NowMilliseconds() + 600000;
  struct Case {
    const char* name;
    bool squad;
    int32_t grade;
    std::array<bool, 3> marks;
  };
  // One mark less than the grade is shown: none at grade 1, two at grade 3, all three at grade 4.
  const Case cases[] = {
      {"own at grade 1", false, 1, {false, false, false}},
      {"own at grade 3", false, 3, {true, true, false}},
      {"squad member at grade 4", true, 4, {true, true, true}},
  };
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  const std::string name = ProgressRecordManager::Instance().FindRecord(1)->GetName();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Own and squad commander are swapped into the same window, so one drawing routine has to
    // switch the name's ending, the experience and the squad part over and back.
    w->SelectedRecord = c.squad ? std::shared_ptr<ProgressRecord>(member) : ProgressRecordManager::Instance().FindRecord(1);
    w->SelectedRecord->rank = c.grade;
    w->RedrawCommander();
    EXPECT_EQ(w->nameLabel->GetText(), c.squad ? name + " (squad)" : name);
    for (size_t i = 0; i < c.marks.size(); ++i) EXPECT_EQ(w->gradeMarks[i]->gameObject()->activeSelf(), c.marks[i]) << i;
    EXPECT_EQ(w->experienceGroup->gameObject()->activeSelf(), !c.squad);
    EXPECT_EQ(w->levelLabel->GetText(), "Lv. 1");
    EXPECT_TRUE(w->squadPart->gameObject()->activeSelf() || !c.squad);
    // Bars over a top value of 0 draw 0.
    EXPECT_FLOAT_EQ(w->statRows[0].bar->GetValue(), 0.0f);
    EXPECT_FALSE(w->statRows[0].bonus->gameObject()->activeSelf()) << "no items, no bonus";
  }
}

// Adds the model bundle that the variant rows name, so that the window really builds a preview
// model. The helpers read the model's turn, the preview camera and the screen point of the area
// that takes the drag.
class UnitDetailPreviewTest : public UnitDetailWindowTest {
 protected:
  void SetUp() override {
    UnitDetailWindowTest::SetUp();
    testing::WriteUnitPrefabBundle("prefabs/cmdr_model", "CommanderModel", {"cmdr_model"});
  }
  // The model's turn about its vertical axis, in degrees from -180 to 180.
  static float Turn(const UnitDetailWindow& w) {
    float y = w.PreviewModel->transform()->localEulerAngles().y;
    while (y > 180.0f) y -= 360.0f;
    return y;
  }
  static engine::Camera& PreviewCamera(const UnitDetailWindow& w) { return *w.PreviewView->previewCamera; }
  // Converts the target's position with the interface camera and not with the preview camera,
  // since the target is part of the interface.
  engine::Vector2 TargetPoint(const UnitDetailWindow& w) {
    engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
    const engine::Vector3 at = camera->WorldToScreenPoint(w.PreviewTouchTarget->transform()->position());
    return {at.x, at.y};
  }
};

TEST_F(UnitDetailPreviewTest, EachVariantIsFramedByItsRowAndTurnedToFaceTheCamera) {
  Own({1});
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  struct Case {
    int32_t variant;
    bool current;  // shown as the current variant, else previewed by the variant page
    float size;
    engine::Vector3 position;
    float turn;
  };
  // Variant 39 appears twice: shown as the current one it gets size 0.66, previewed by the variant
  // page 0.64. So the two ways of showing a model do not share all their framing values.
  const Case cases[] = {
      {30, true, 0.64f, {0, 0.61f, -1}, -90},       {44, true, 0.58f, {0.08f, 0.36f, -1}, -60},
      {45, false, 0.58f, {0.08f, 0.36f, -1}, -60},  {46, true, 0.58f, {0.08f, 0.36f, -1}, -60},
      {1131, true, 0.58f, {0.08f, 0.36f, -1}, -60}, {39, true, 0.66f, {0, 0.63f, -1}, -90},
      {39, false, 0.64f, {0, 0.6f, -1}, -90},       {1011, true, 0.7f, {0.1f, 0.6f, -1}, -90},
      {999, true, 0.6f, {-0.03f, 0.57f, -1}, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + (c.current ? " current" : " previewed"));
    // ShowCommanderModel takes the variant from the record, ShowVariantModel takes the row handed
    // to it and leaves the record alone. Both must end with the same model in the window and in
    // the preview view.
    if (c.current) {
      w->SelectedRecord->variant = c.variant;
      w->ShowCommanderModel();
    } else {
      w->ShowVariantModel(GameDataRegistry::Instance().GetCommanderVariantRow(1, c.variant).get());
    }
    ASSERT_TRUE(w->PreviewModel);
    EXPECT_EQ(w->PreviewView->GetModel(), w->PreviewModel.Get());
    EXPECT_NEAR(Turn(*w), c.turn, 1e-3f);
    EXPECT_FLOAT_EQ(PreviewCamera(*w).orthographicSize(), c.size);
    const engine::Vector3 at = PreviewCamera(*w).transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, c.position.x);
    EXPECT_FLOAT_EQ(at.y, c.position.y);
    EXPECT_FLOAT_EQ(at.z, c.position.z);
    EXPECT_FLOAT_EQ(PreviewCamera(*w).nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(w->PreviewBackdrop->transform()->localPosition().x, 189.0f);
  }
  engine::GameObject* shown = w->PreviewModel.Get();
  // Neither a variant number without a row nor a null row may take the model away; the pointer
  // stays the same in both.
  w->SelectedRecord->variant = 77;
  w->ShowCommanderModel();
  EXPECT_EQ(w->PreviewModel.Get(), shown) << "a variant without a row keeps the model";
  w->ShowVariantModel(nullptr);
  EXPECT_EQ(w->PreviewModel.Get(), shown);

  // This commander's row changes more than the size: the near plane moves to 0.1 and the backdrop
  // gets its own place and scale.
  w->ShowVariantModel(GameDataRegistry::Instance().GetCommanderVariantRow(13, 5).get());
  EXPECT_FLOAT_EQ(PreviewCamera(*w).nearClipPlane(), 0.1f);
  const engine::Vector3 backdrop = w->PreviewBackdrop->transform()->localPosition();
  const engine::Vector3 scale = w->PreviewBackdrop->transform()->localScale();
  EXPECT_FLOAT_EQ(backdrop.x, 182.0f);
  EXPECT_FLOAT_EQ(backdrop.y, 276.0f);
  EXPECT_FLOAT_EQ(scale.x, 342.0f);
  EXPECT_FLOAT_EQ(PreviewCamera(*w).orthographicSize(), 0.61f) << "variant 5 from the second table";
}

TEST_F(UnitDetailPreviewTest, ADragThatBeganOnThePreviewTurnsItEightDegreesAFrameWhateverTheDistance) {
  Own({1});
  ProgressRecordManager::Instance().FindRecord(1)->variant = 30;
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Frame(0.25f);
  ASSERT_TRUE(w->PreviewModel);
  struct Case {
    const char* name;
    bool onTarget;
    std::vector<float> moves;  // horizontal pixels, one per frame
    float turned;
  };
  // Only the direction counts: 1 pixel and 100 pixels to the right both turn the model by -8
  // degrees in a frame. Two frames to the left add up to 16. A finger that rests turns nothing,
  // nor does one that came down elsewhere.
  const Case cases[] = {
      {"right by 1 pixel", true, {1}, -8},
      {"right by 100 pixels", true, {100}, -8},
      {"left for two frames", true, {-3, -250}, 16},
      {"still", true, {0}, 0},
      {"begun off the preview", false, {100, -40}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float before = Turn(*w);
    engine::Vector2 at = TargetPoint(*w);
    // Moves the start far off the target. The drag then has the same shape but did not begin on
    // the preview.
    if (!c.onTarget) at.x += 1000.0f;
    // The touch has finger number 3, so the window must remember which finger it follows and not
    // simply take the first.
    engine::InputDriver::BeginTouch(3, at);
    Frame(0.25f);
    for (float dx : c.moves) {
      at.x += dx;
      engine::InputDriver::MoveTouch(3, at);
      Frame(0.25f);
    }
    engine::InputDriver::EndTouch(3);
    Frame(0.25f);
    Frame(0.25f);
    float turned = Turn(*w) - before;
    // Both readings lie between -180 and 180, so a turn across that seam would look like nearly a
    // full circle. Adding or taking 360 brings back the real small angle.
    if (turned > 180.0f) turned -= 360.0f;
    if (turned < -180.0f) turned += 360.0f;
    EXPECT_NEAR(turned, c.turned, 0.5f) << "the slow spin adds less than a degree";
    // Once the touch is over the remembered finger must be cleared, or a later touch could go on
    // turning the model.
    EXPECT_EQ(w->PreviewFingerId, -1) << "no finger left";
  }
}

TEST_F(UnitDetailWindowTest, TheRankAndItemPagesShowTheirGuideAndReportTheirFirstVisitOncePerRun) {
  Own({1});
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Exchange();
  const auto tab = [w](int32_t page) { return w->pageTabButtons[static_cast<size_t>(page)].Get(); };
  struct Case {
    const char* name;
    int32_t page;
    bool guide;
    size_t rankReports;
    size_t itemReports;
  };
  // The report counts are running totals. Each page reports on its first visit and never again,
  // and its guide appears on that visit only, whichever of the two pages comes first.
  const Case cases[] = {
      {"the item page first", 3, true, 0, 1},
      {"the rank page still has its guide", 2, true, 1, 1},
      {"the overview", 0, false, 1, 1},
      {"the rank page again", 2, false, 1, 1},
      {"the item page again", 3, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(tab(c.page));
    Exchange();
    EXPECT_EQ(w->PageMode, c.page);
    EXPECT_TRUE(w->pageRoots[static_cast<size_t>(c.page)]->gameObject()->activeSelf());
    EXPECT_EQ(w->IsGuideActive(), c.guide);
    // A list under the guide must not scroll. Both lists are held, including the one on the page
    // not shown.
    EXPECT_EQ(w->rankList->IsDragEnabled(), !c.guide);
    EXPECT_EQ(w->itemList->IsDragEnabled(), !c.guide);
    EXPECT_EQ(server_->CommandsOf(180026).size(), c.rankReports);
    EXPECT_EQ(server_->CommandsOf(200006).size(), c.itemReports);
    if (c.guide) {
      // While the guide shows, another tab only keeps the current one selected.
      Click(tab(1));
      EXPECT_EQ(w->PageMode, c.page);
      EXPECT_FALSE(w->pageRoots[1]->gameObject()->activeSelf());
      Click(w->guideCloseButton.Get());
      EXPECT_FALSE(w->IsGuideActive());
      EXPECT_TRUE(w->rankList->IsDragEnabled());
      EXPECT_TRUE(w->itemList->IsDragEnabled());
    }
  }
  EXPECT_EQ(w->detailSideElement->gameObject()->activeSelf(), false) << "the item page hides the side";
  // An open training panel is a second reason to refuse a change of page, independent of the
  // guide.
  w->trainingPanel->SetVisible(true);
  Click(tab(0));
  EXPECT_EQ(w->PageMode, 3) << "no switch while the training panel shows";
}

TEST_F(UnitDetailWindowTest, ASquadMemberLosesTheRankAndItemPagesAndTheirMarkers) {
  Own({1});
  // One rank above the commander's own has to exist, otherwise a rank-up could not be on offer.
  Constants().HighestRank = 3;
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  TutorialManager::Instance().unitPageSeenA = TutorialManager::Instance().unitPageSeenB = true;
  // Rank 2 at its level 10, below the highest rank: the rank-up markers show.
  w->SelectedRecord->SetCounterB(2);
  w->SelectedRecord->SetCounterA(900);
  // Level 1 is grade 1's cap: the grade-up marker shows off the overview.
  struct Case {
    const char* name;
    int32_t page;
    bool rankUp;
    bool top;
    bool gradeUp;
  };
  // A marker points the player to another page, so it is off on the page it stands for: no rank-up
  // marker on the rank page, no grade-up marker on the overview.
  for (const Case& c : {Case{"the overview", 0, true, true, false}, Case{"the skills", 1, true, true, true},
                        Case{"the rank page", 2, false, true, true}}) {
    SCOPED_TRACE(c.name);
    // The mode is set directly and the page drawn from it, which leaves the tabs and their guides
    // out of this part.
    w->PageMode = c.page;
    w->ShowDetailPage();
    EXPECT_EQ(w->tabMarkers[UnitDetailWindow::kRankUpMarkerA]->gameObject()->activeSelf(), c.rankUp);
    EXPECT_EQ(w->tabMarkers[UnitDetailWindow::kRankUpMarkerB]->gameObject()->activeSelf(), c.rankUp);
    EXPECT_EQ(w->tabMarkers[UnitDetailWindow::kRankTopMarker]->gameObject()->activeSelf(), c.top);
    EXPECT_EQ(w->tabMarkers[UnitDetailWindow::kGradeUpMarker]->gameObject()->activeSelf(), c.gradeUp);
  }
  // Starts from the item page, which a squad member does not have, so the refresh has to fall back
  // to the overview.
  w->PageMode = 3;
  w->ShowDetailPage();
  auto member = std::make_shared<SquadCommander>(1);
  member->state = ProgressRecord::kStateBusy;
  member->busyEndMs = GameClock::NowMilliseconds() + 600000;
  // The member gets the same counters as the own commander above. The markers would show for an
  // own commander, so their absence comes from the squad.
  member->SetCounterB(2);
  member->SetCounterA(900);
  w->SelectedRecord = member;
  w->RefreshDetailPages();
  EXPECT_EQ(w->PageMode, 0);
  EXPECT_TRUE(w->pageRoots[0]->gameObject()->activeSelf());
  EXPECT_FALSE(w->pageTabButtons[2]->IsEnabled());
  EXPECT_FALSE(w->pageTabButtons[3]->IsEnabled());
  for (const engine::Ref<Element2D>& marker : w->tabMarkers) EXPECT_FALSE(marker->gameObject()->activeSelf());
  Click(w->pageTabButtons[3].Get());
  EXPECT_EQ(w->PageMode, 0) << "a disabled tab takes no click";
}

TEST_F(UnitDetailWindowTest, TheDetailViewOpensOnTheSelectedCommanderWithItsLockState) {
  Own({2});  // below its highest level
  struct Case {
    const char* name;
    int32_t row;
    bool levelShown;
  };
  // Commander 2 is the only one owned, so it stands in row 0 and commanders 1, 3, 4 and 5 follow.
  // Row 3 is therefore commander 4, which is locked.
  for (const Case& c : {Case{"own, main building below 6", 0, true}, Case{"locked", 3, false}}) {
    SCOPED_TRACE(c.name);
    // The profile value is 6, yet the base holds no building. The detail view still locks the
    // level-up, so it goes by the base.
    PlayerProfile::Instance().SetValue(1, 6);
    UnitDetailWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->CommanderList->SelectItem(c.row);
    // Uses the list's open button, so hiding the list, showing the detail view and bringing up the
    // arrows are tested as one step.
    Click(w->openButton.Get());
    EXPECT_FALSE(w->ListView->IsVisible());
    EXPECT_TRUE(w->DetailView[0]->IsVisible());
    EXPECT_TRUE(w->previousArrow->IsVisible());
    EXPECT_TRUE(w->nextArrow->IsVisible());
    EXPECT_EQ(w->nameLabel->GetText(), w->SelectedRecord->GetName());
    EXPECT_EQ(w->levelButton->gameObject()->activeSelf(), c.levelShown);
    if (c.levelShown) {
      // The base has no main building: level 1 locks the level-up.
      EXPECT_FALSE(w->levelButton->IsEnabled());
      EXPECT_TRUE(w->levelLockHint->gameObject()->activeSelf());
    } else {
      EXPECT_FALSE(w->levelLockHint->gameObject()->activeSelf());
      EXPECT_FALSE(w->skillUpgradeButton->gameObject()->activeSelf());
    }
    w->Close();
  }
}

TEST_F(UnitDetailWindowTest, NoTextEmptiesAndHidesALabelAnEmptyTextOnlyEmptiesIt) {
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Label2D* label = w->skillTitleLabel.Get();
  label->SetText("old");
  // Three kinds of input are told apart: an empty text clears the label, no text clears and hides
  // it, and a text is written without showing the label again. A caller that wants it visible must
  // show it itself.
  UnitDetailWindow::SetLabelText(label, std::string());
  EXPECT_EQ(label->GetText(), "");
  EXPECT_TRUE(label->gameObject()->activeSelf());
  UnitDetailWindow::SetLabelText(label, std::nullopt);
  EXPECT_FALSE(label->gameObject()->activeSelf());
  UnitDetailWindow::SetLabelText(label, std::string("new"));
  EXPECT_EQ(label->GetText(), "new");
  EXPECT_FALSE(label->gameObject()->activeSelf()) << "a text leaves the label as hidden as it was";
  // A missing label must be passed over, which lets callers hand in a reference without a test.
  UnitDetailWindow::SetLabelText(nullptr, std::string("x"));
}

TEST_F(UnitDetailWindowTest, ASkillUpgradeIsRefusedInOrderAndOtherwiseSpendsPointsAndRaisesTheSkill) {
  Own({3});
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(3);
  const int64_t now = GameClock::NowMilliseconds();
  const std::string firstSkill = CombatDataRegistry::Instance().GetCombatDataName(201);
  struct Case {
    const char* name;
    int32_t slot;
    std::array<int32_t, 3> levels;
    bool upgrading;
    std::string notice;  // empty: the upgrade goes ahead
  };
  // The first five cases are refused, each with its own notice. The slot before must be above the
  // one to raise, so levels 1 and 1 stop slot 1. Raising a skill from 2 to 3 asks for commander
  // level 5, which a level 1 commander lacks.
  const Case cases[] = {
      {"a slot that opens later", 2, {1, 1, 1}, false, "Opens at 20"},
      {"the level-up still running", 0, {1, 1, 1}, true, "Upgrading"},
      {"the highest skill level", 0, {3, 1, 1}, false, "Top"},
      {"the slot before not above", 1, {1, 1, 1}, false, "First " + firstSkill + " to 2"},
      {"the commander's level too low", 0, {2, 1, 1}, false, "Needs level 5"},
      {"allowed", 0, {1, 1, 1}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record.skillLevels = c.levels;
    record.recoveryStartMs = c.upgrading ? now : 0;
    // Plenty of points in every case, so that none is refused for lack of them. One upgrade costs
    // 100 and leaves 400.
    PlayerData::SetCappedPoints(500);
    UnitDetailWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->SelectCommander(3);
    Click(w->pageTabButtons[1].Get());
    Click(w->skillSlots[static_cast<size_t>(c.slot)].button.Get());
    EXPECT_EQ(w->SelectedSkillSlot, c.slot);
    // Selecting a slot may itself leave a notice. The queue is emptied here, so the notice read
    // below belongs to the payment.
    while (!TakeNotice().empty()) {
    }
    Click(w->skillPaymentButtons[0].Get());
    Exchange();
    EXPECT_EQ(TakeNotice(), c.notice);
    if (c.notice.empty()) {
      EXPECT_EQ(record.GetSkillLevel(0), 2);
      EXPECT_EQ(PlayerData::GetCappedPoints(), 400);
      ASSERT_EQ(server_->CommandsOf(180018).size(), 1u);
      EXPECT_EQ(w->SelectedSkillSlot, 0) << "the upgraded slot is selected again";
      EXPECT_TRUE(w->skillUpgradeEffect->gameObject()->activeSelf());
      // Fourteen quarter seconds make 3.5 seconds, just past the 3.3 the effect lasts.
      for (int i = 0; i < 14; ++i) Frame(0.25f);
      EXPECT_FALSE(w->skillUpgradeEffect->gameObject()->activeSelf()) << "gone after 3.3 s";
    } else {
      EXPECT_EQ(record.GetSkillLevel(c.slot), c.levels[static_cast<size_t>(c.slot)]);
      EXPECT_EQ(PlayerData::GetCappedPoints(), 500);
    }
    w->Close();
  }
  // The count covers all six cases together, so the single command is the one of the allowed case.
  EXPECT_EQ(server_->CommandsOf(180018).size(), 1u) << "refusals send nothing";
}

TEST_F(UnitDetailWindowTest, ASkillBoughtWithPremiumAsksWithItsPriceSendsItsSlotAndStaysSelected) {
  Own({3});
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(3);
  // Slot 0 is above slot 1, which is what allows slot 1 to be raised.
  record.skillLevels = {2, 1, 1};
  // The fourth amount is the premium, read back as Wallet()[3]. There is no other money, so a
  // change there is the purchase.
  SetWallet(0, 0, 0, 500);
  // The price for the whole 100 points, since the commander's upgrade costs that much. The
  // assertion after it keeps a free purchase from passing as a paid one.
  const int32_t price = MainSceneController::GetCappedPointsShortfallCost(100);
  ASSERT_GT(price, 0);
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectCommander(3);
  Click(w->pageTabButtons[1].Get());
  Click(w->skillSlots[1].button.Get());
  ASSERT_EQ(w->SelectedSkillSlot, 1);
  Click(w->skillUpgradeButton.Get());
  EXPECT_EQ(w->skillPremiumPriceLabel->GetText(), std::to_string(price));
  // The popup manager keeps its box after closing, so a box counts here only while it is open.
  const auto box = [] {
    MessageBoxPopup* open = PopupManager::Instance().GetMessageBox();
    return open != nullptr && open->IsOpen() ? open : nullptr;
  };
  // Declined: nothing changes.
  Click(w->skillPaymentButtons[1].Get());
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->message(), "Raise it for " + std::to_string(price) + "?");
  // The second button declines. Skill level and premium must both be as before.
  box()->secondButton->Raise(UiEventKind::Click);
  EXPECT_EQ(record.GetSkillLevel(1), 1);
  EXPECT_EQ(Wallet()[3], 500);
  // Confirmed: the premium goes at once and slot 1 stays the one shown.
  Click(w->skillPaymentButtons[1].Get());
  ASSERT_NE(box(), nullptr);
  box()->firstButton->Raise(UiEventKind::Click);
  // Tested before the exchange, so skill and wallet change on the client without waiting for the
  // server.
  EXPECT_EQ(record.GetSkillLevel(1), 2);
  EXPECT_EQ(record.GetSkillLevel(0), 2);
  EXPECT_EQ(Wallet()[3], 500 - price);
  EXPECT_EQ(w->SelectedSkillSlot, 1) << "the upgraded slot is selected again";
  EXPECT_EQ(w->skillTitleLabel->GetText(), CombatDataRegistry::Instance().GetCombatDataName(202) + " (Lv.2)");
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180018).size(), 1u);
  const std::string sent = Params(180018);
  // The client counts slots from 0, the command from 1.
  EXPECT_NE(sent.find("\"value\":2"), std::string::npos) << "slot 1 goes as the second: " << sent;
  EXPECT_NE(sent.find("\"kind\":2"), std::string::npos) << "paid with premium: " << sent;
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), UnitDetailWindow::kRankUpSound);
}

TEST_F(UnitDetailWindowTest, AGradeRaiseAsksWithItsCostAndPaysItInCounterPointsTestedAgainOnConfirming) {
  Own({5});
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(5);
  // At grade 1 the cost is the second entry of the commander's list "0,70,120", so 70.
  record.rank = 1;
  PlayerData::SetCounterPoints(100);
  PlayerProfile::Instance().SetValue(1, 6);
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectCommander(5);
  ASSERT_TRUE(w->gradeButton->IsVisible());
  const auto box = [] {
    MessageBoxPopup* open = PopupManager::Instance().GetMessageBox();
    return open != nullptr && open->IsOpen() ? open : nullptr;
  };
  // The points fell below the cost while the box stood open.
  Click(w->gradeButton.Get());
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->message(), "Raise the grade\nfor 70 points?");
  // Lowers the points while the question is open. The cost has to be tested again on confirming,
  // or the raise would go through with 50 points for 70.
  PlayerData::SetCounterPoints(50);
  box()->firstButton->Raise(UiEventKind::Click);
  EXPECT_EQ(TakeNotice(), "Too few points");
  EXPECT_EQ(record.rank, 1);

  PlayerData::SetCounterPoints(100);
  // The server keeps the points the client spent.
  ScriptReply(180010, JsonData(JsonObject{{std::string(ProtocolKeys::kCounterPoints), JsonData("30")}}));
  Click(w->gradeButton.Get());
  ASSERT_NE(box(), nullptr);
  box()->firstButton->Raise(UiEventKind::Click);
  EXPECT_EQ(record.rank, 2);
  EXPECT_EQ(PlayerData::GetCounterPoints(), 30) << "the old grade's cost";
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), 107);
  EXPECT_TRUE(w->GradeEffect->gameObject()->activeSelf());
  // The effect lasts 4 seconds: after 14 quarter seconds it is still there, after 17, at 4.25
  // seconds, it is gone.
  for (int i = 0; i < 14; ++i) Frame(0.25f);
  EXPECT_TRUE(w->GradeEffect->gameObject()->activeSelf()) << "3.5 s";
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  EXPECT_FALSE(w->GradeEffect->gameObject()->activeSelf()) << "gone after 4 s";
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180010).size(), 1u);
  EXPECT_NE(Params(180010).find("\"value\":2"), std::string::npos) << "the new grade: " << Params(180010);
}

TEST_F(UnitDetailWindowTest, TheSkillPageShowsTheSlotsAndTheUpgradeAreaOfTheSelectedSkill) {
  Own({3});
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(3);
  // Levels 2, 1 and 1 give three different pictures: a raised skill, one that may follow it, and a
  // slot that is locked whatever level it has.
  record.skillLevels = {2, 1, 1};
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectCommander(3);
  Click(w->pageTabButtons[1].Get());
  EXPECT_TRUE(w->skillSlots[0].container->gameObject()->activeSelf());
  EXPECT_EQ(w->skillSlots[0].level->GetText(), "Lv.2");
  EXPECT_TRUE(w->skillSlots[2].lockMarker->gameObject()->activeSelf()) << "slot 2 opens at level 20";
  // The lock marker takes the place of the level text, so the stored level of a locked slot is not
  // shown.
  EXPECT_FALSE(w->skillSlots[2].level->gameObject()->activeSelf());
  struct Case {
    int32_t slot;
    bool upgradeShown;
    bool paying;
    const char* points;
  };
  // Both open slots must offer the upgrade with its price of 100, so changing the slot has to
  // redraw the area and not keep the first one's state.
  for (const Case& c : {Case{0, true, true, "100"}, Case{1, true, true, "100"}}) {
    SCOPED_TRACE(c.slot);
    Click(w->skillSlots[static_cast<size_t>(c.slot)].button.Get());
    EXPECT_EQ(w->skillUpgradeButton->gameObject()->activeSelf(), c.upgradeShown);
    Click(w->skillUpgradeButton.Get());
    EXPECT_TRUE(w->skillUpgradePanel->gameObject()->activeSelf());
    EXPECT_EQ(w->paymentGroups[0]->gameObject()->activeSelf(), c.paying);
    EXPECT_EQ(w->skillPointsPriceLabel->GetText(), c.points);
    EXPECT_FALSE(w->requirementRows[0].first->gameObject()->activeSelf());
  }
}

TEST_F(UnitDetailWindowTest, TheTroopSkillsTwoRowsShowTheFirstUnitItsTroopSendsAtTheSkillsLevel) {
  std::vector<std::string> texts(5000);
  // Each text is named after its id, so a wrong caption tells which id was taken. This replaces
  // the whole text table for the rest of the test.
  for (int32_t id = 2458; id <= 2465; ++id) texts[static_cast<size_t>(id)] = "t" + std::to_string(id);
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  Own({4});
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(4);
  struct Want {
    const char* name;
    const char* value;
    const char* increase;
    float bar;
    bool increaseBar;
  };
  struct Case {
    const char* what;
    int32_t slot, level;
    Want rows[2];
  };
  // Maxima at level 12: unit 305 220 and 8.5, 308 440 and 4, 309 110 and 13.
  const Case cases[] = {
      {"skill level 1: unit 305 at level 2", 0, 1,
       {{"t2464", "120", "+10", 120.0f / 220.0f, true}, {"t2465", "3.5", "+0.5", 3.5f / 8.5f, true}}},
      {"skill level 2: unit 308 at level 5", 0, 2,
       {{"t2458", "300", "+20", 300.0f / 440.0f, true}, {"t2459", "2.25", "+0.25", 2.25f / 4.0f, true}}},
      {"skill level 3 has no troop level: unit 309 at level 1", 0, 3,
       {{"t2460", "55", "+5", 55.0f / 110.0f, true}, {"t2461", "2", "+1", 2.0f / 13.0f, true}}},
      {"a locked slot keeps values and bars but no gains", 2, 1,
       {{"t2464", "120", "", 120.0f / 220.0f, false}, {"t2465", "3.5", "", 3.5f / 8.5f, false}}},
  };
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectCommander(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Slots 0 and 2 hold the same skill and get the same level, so the locked slot must show the
    // same values and differ in the gains alone.
    record.skillLevels = {c.level, 1, c.level};
    Click(w->pageTabButtons[1].Get());
    Click(w->skillSlots[static_cast<size_t>(c.slot)].button.Get());
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const auto& row = w->skillStatRows[i];
      const Want& want = c.rows[i];
      EXPECT_TRUE(row.root->gameObject()->activeSelf());
      EXPECT_EQ(row.name->GetText(), want.name);
      EXPECT_EQ(row.value->GetText(), want.value);
      EXPECT_EQ(row.increase->GetText(), want.increase);
      EXPECT_TRUE(row.valueBar->gameObject()->activeSelf());
      EXPECT_FLOAT_EQ(row.valueBar->GetValue(), want.bar);
      EXPECT_EQ(row.increaseBar->gameObject()->activeSelf(), want.increaseBar);
    }
    // The rows the skill does not use are hidden, so nothing of a skill shown earlier remains.
    for (size_t i = 2; i < w->skillStatRows.size(); ++i) EXPECT_FALSE(w->skillStatRows[i].root->gameObject()->activeSelf()) << i;
    EXPECT_FLOAT_EQ(w->skillDetailScroll->contentSize.y, 330.0f);
  }
}

TEST_F(UnitDetailWindowTest, TheLevelUpIsRefusedInOrderAndOtherwiseBoughtWithResourceThree) {
  Own({1, 2, 3});
  const int64_t now = GameClock::NowMilliseconds();
  struct Case {
    const char* name;
    int32_t mainLevel;
    int32_t commanderId;
    int32_t grade;
    int32_t resource3Limit;
    bool upgrading;
    const char* notice;  // null: the panel opens
  };
  // Each refusal has its own notice, and the conditions tested before it are met in its case. The
  // last case meets them all and opens the panel without a notice.
  const Case cases[] = {
      {"main building at 5", 5, 2, 2, 1000, false, "Training needs a higher main building"},
      {"at the grade's cap below the top", 6, 2, 1, 1000, false, "Grade cap"},
      {"no resource-3 limit", 6, 2, 2, 0, false, "No limit"},
      {"a level-up running", 6, 3, 2, 1000, true, "Upgrading"},
      {"at the top level", 6, 1, 2, 1000, false, "Top level"},
      {"all passed", 6, 2, 2, 1000, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Buildings stay from case to case, and the highest level counts. Without clearing them the
    // main building of an earlier case could stand in for this one's.
    BaseView::Instance().DestroyAll();
    AddBuilding(90, 1, c.mainLevel);
    ASSERT_EQ(BaseView::Instance().GetHighestLevelOfKind(BuildingKind::MainBuilding), c.mainLevel);
    ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(c.commanderId);
    record.rank = c.grade;
    record.recoveryStartMs = c.upgrading ? now : 0;
    PlayerData::SetCapacity3(c.resource3Limit);
    // The profile's level is set along with the building, so the two places the window can read a
    // main level from agree.
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    UnitDetailWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->SelectCommander(c.commanderId);
    w->ShowLevelUpPanel();
    EXPECT_EQ(TakeNotice(), c.notice != nullptr ? c.notice : "");
    EXPECT_EQ(w->levelUpPanel->gameObject()->activeSelf(), c.notice == nullptr);
    w->Close();
  }
  // The purchase: 100 experience missing, paid with 100 of resource 3.
  SetWallet(0, 0, 500, 50);
  UnitDetailWindow* w = Open();
  w->SelectCommander(2);
  w->ShowLevelUpPanel();
  EXPECT_EQ(w->levelUpTitleLabel->GetText(), w->SelectedRecord->GetName() + " to 2");
  EXPECT_EQ(w->levelUpPriceLabels[0]->GetText(), "100");
  // The panel works out the gains of level 2 in advance. The record must come out of that with its
  // level unchanged.
  EXPECT_EQ(w->SelectedRecord->level, 1) << "the gains are read without keeping the level";
  ScriptReply(180019, JsonData(JsonObject{}));
  Click(w->levelUpResourceButton.Get());
  // The cost leaves the wallet at the click, before the exchange; the level follows with the
  // reply.
  EXPECT_EQ(Wallet()[2], 400);
  EXPECT_TRUE(w->levelUpEffect->gameObject()->activeSelf());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180019).size(), 1u);
  // Kind 1 is payment with the resource; the premium test below expects kind 2 in the same place.
  EXPECT_EQ(Params(180019).find("\"kind\":1") != std::string::npos, true) << Params(180019);
  EXPECT_EQ(ProgressRecordManager::Instance().FindRecord(2)->level, 2) << "the reply raised the level";
  BaseView::Instance().DestroyAll();
}

TEST_F(UnitDetailWindowTest, TheLevelUpForPremiumStaysWithinTheResourceThreeLimitAndAsksWithItsPrice) {
  Own({1, 2, 3});
  AddBuilding(90, 1, 6);
  ProgressRecordManager::Instance().FindRecord(2)->rank = 2;
  SetWallet(0, 0, 0, 500);
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectCommander(2);
  // 100 experience missing: a resource-3 limit below it refuses, the panel stays.
  PlayerData::SetCapacity3(50);
  w->ShowLevelUpPanel();
  ASSERT_TRUE(w->levelUpPanel->gameObject()->activeSelf());
  Click(w->levelUpPremiumButton.Get());
  EXPECT_EQ(TakeNotice(), "Over the limit");
  EXPECT_TRUE(w->levelUpPanel->gameObject()->activeSelf());

  PlayerData::SetCapacity3(1000);
  // The wallet holds nothing of resource 3, so the shortfall is the full 100.
  const int32_t price = MainSceneController::GetResource3ShortfallCost(100);
  ASSERT_GT(price, 0);
  EXPECT_EQ(w->levelUpPremiumLabel->GetText(), std::to_string(price));
  ScriptReply(180019, JsonData(JsonObject{}));
  Click(w->levelUpPremiumButton.Get());
  MessageBoxPopup* box = nullptr;
  // This confirmation is searched for among the open screens instead of being taken from the popup
  // manager.
  for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
    if (auto* open = dynamic_cast<MessageBoxPopup*>(handler); open != nullptr && open->IsOpen()) box = open;
  }
  ASSERT_NE(box, nullptr) << "the priced confirmation";
  EXPECT_EQ(box->messageLabel->GetText(), "Level up for premium?");
  EXPECT_EQ(Wallet()[3], 500) << "nothing spent before the confirmation";
  // Here the option button confirms, unlike the boxes with two buttons elsewhere in these tests.
  box->optionButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Wallet()[3], 500 - price);
  // Premium replaces the resource entirely: it is not first bought and then left in the wallet.
  EXPECT_EQ(Wallet()[2], 0) << "no resource 3 taken";
  EXPECT_TRUE(w->levelUpEffect->gameObject()->activeSelf());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180019).size(), 1u);
  EXPECT_NE(Params(180019).find("\"kind\":2"), std::string::npos) << Params(180019);
  BaseView::Instance().DestroyAll();
}

TEST_F(UnitDetailWindowTest, ASkipOfTenSecondsGoesAtOnceAndALongerOneAsksFirst) {
  Own({3});
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(3);
  struct Case {
    int32_t secondsLeft;  // of the level's 100 s
    bool asks;
  };
  // The bound lies between the two cases: 10 seconds left go through unasked, 11 bring up the
  // question.
  for (const Case& c : {Case{10, false}, Case{11, true}}) {
    SCOPED_TRACE(c.secondsLeft);
    // Puts the start far enough back for the wanted rest: with 10 seconds left of 100 the upgrade
    // began 90 seconds ago. The product is taken in 64 bits like the clock's time.
    record.recoveryStartMs = GameClock::NowMilliseconds() - int64_t{100 - c.secondsLeft} * 1000;
    // The command list keeps growing over the cases, so each one compares with the count taken
    // before it.
    const size_t sent = server_->CommandsOf(180017).size();
    ScriptReply(180017, JsonData(JsonObject{{"premium", JsonData(std::string("0"))}}));
    UnitDetailWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->SelectCommander(3);
    ASSERT_TRUE(w->upgradeRow[0]->gameObject()->activeSelf());
    Click(w->skipButton.Get());
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    const bool asked = box != nullptr && box->IsOpen();
    EXPECT_EQ(asked, c.asks);
    if (asked) {
      EXPECT_EQ(box->message(), "Skip for 0?");
      EXPECT_EQ(record.GetRemainingSeconds(), c.secondsLeft) << "nothing changes before the answer";
      box->firstButton->Raise(UiEventKind::Click);
    }
    Exchange();
    EXPECT_EQ(server_->CommandsOf(180017).size(), sent + 1);
    // The upgrade ends in the record as well, so the row goes away without another opening.
    EXPECT_EQ(record.GetRemainingSeconds(), 0);
    EXPECT_FALSE(w->upgradeRow[0]->gameObject()->activeSelf());
    w->Close();
  }
}

TEST_F(UnitDetailWindowTest, AnUnlockForPremiumChargesTheOfferPriceAndTestsTheWalletAgainOnConfirming) {
  ProgressRecordManager::Instance().unlockDiscounts.insert_or_assign(4, 25);
  struct Case {
    const char* name;
    int32_t premium;
    int32_t premiumOnConfirming;  // the wallet as the box is answered
    bool sent;
    int32_t premiumAfter;
  };
  // The offer makes the price 300 less 25 percent, 225, which leaves 275 of 500. In the second
  // case 100 is left on confirming, so nothing may be sent or taken.
  const Case cases[] = {
      {"enough", 500, 500, true, 275},
      {"spent elsewhere while the box was open", 500, 100, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(0, 0, 0, c.premium);
    const size_t sent = server_->CommandsOf(180020).size();
    UnitDetailWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->SelectCommander(4);
    ASSERT_TRUE(w->priceGroup->gameObject()->activeSelf());
    Click(w->premiumPriceButton.Get());
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), "Unlock for 225?") << "300 less 25 %";
    // Changes the wallet between question and answer, as a purchase elsewhere could do.
    SetWallet(0, 0, 0, c.premiumOnConfirming);
    box->firstButton->Raise(UiEventKind::Click);
    Exchange();
    EXPECT_EQ(server_->CommandsOf(180020).size(), sent + (c.sent ? 1 : 0));
    EXPECT_EQ(Wallet()[3], c.premiumAfter) << "never below 0";
    if (!c.sent) {
      MessageBoxPopup* shortage = PopupManager::Instance().GetMessageBox();
      // The shortage is told in the same message box, so after the refusal it shows a different
      // text.
      ASSERT_NE(shortage, nullptr);
      EXPECT_EQ(shortage->message(), "Too little premium");
    }
    w->Close();
    // Closes what the case left open, the shortage box among it, before the next one looks for a
    // box.
    Screen2DHandler::CloseAll();
  }
}

TEST_F(UnitDetailPreviewTest, ThePreviewActionStopsTheSpinAndStepsThroughThePoses) {
  Own({1});
  ProgressRecordManager::Instance().FindRecord(1)->variant = 30;
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // Not on the list, whose cells stand over the preview; the detail view's
  // action takes the finger.
  w->ShowCommanderList();
  // On the list page the action must be off altogether, or it could take touches meant for the
  // cells lying over the preview.
  EXPECT_FALSE(w->previewActionButton->gameObject()->activeInHierarchy());
  w->SelectCommander(1);
  w->ShowDetailView();
  ASSERT_TRUE(w->PreviewUnit);
  BattleUnit& unit = *w->PreviewUnit;
  // A real touch comes first and proves that the button can be reached in the detail view. The
  // later presses go straight to it, since just the order of the states matters: 1, then 5, then
  // 0.
  Touch(w->previewActionButton.Get());
  EXPECT_EQ(unit.GetState(), 1) << "the touch landed elsewhere";
  for (int32_t expected : {5, 0}) {
    Click(w->previewActionButton.Get());
    EXPECT_EQ(unit.GetState(), expected);
    // Every press leaves the spin stopped and the model turned to 180 degrees, so a pose is seen
    // from the same side each time.
    EXPECT_FLOAT_EQ(unit.GetComponent<ModelPresenter>()->TurnSpeed, 0.0f);
    EXPECT_NEAR(Turn(*w), 180.0f, 1e-3f);
  }
  w->PreviewUnit.Reset();
  Click(w->previewActionButton.Get());  // no model: nothing
}

TEST_F(UnitDetailPreviewTest, TheModelStandsOnTheScenesPreviewLayerWhichThePreviewCameraAloneDraws) {
  // The scene names its layers before any window is built.
  SceneBuilders::NameLayers();
  // The layer names are global to the engine. The destructor takes them back even when an
  // assertion leaves the test early.
  struct NamesBack {
    ~NamesBack() { engine::LayerMask::ResetNames(); }
  } namesBack;
  const int layer = engine::LayerMask::NameToLayer(std::string(ModelPresenter::kModelLayerName));
  ASSERT_GE(layer, 0);
  Own({1});
  ProgressRecordManager::Instance().FindRecord(1)->variant = 30;
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectCommander(1);
  w->ShowDetailView();
  ASSERT_TRUE(w->PreviewModel);
  Frame(0.05f);
  EXPECT_EQ(w->PreviewModel->layer(), layer);
  // The mask has the model layer's bit and no other, so the preview camera draws the model and
  // nothing else of the scene.
  EXPECT_EQ(PreviewCamera(*w).cullingMask(), 1 << layer);
}

TEST_F(UnitDetailWindowTest, TheBannerClosesOnlyOnceItsAnimationWaitsAndGoesAfterOneAndAHalfSeconds) {
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->banner->SetVisible(true);
  Click(w->banner.Get());
  EXPECT_TRUE(w->bannerTapPart->gameObject()->activeSelf()) << "not waiting yet";
  // Sets by hand the state the banner reaches when its animation waits, so the test does not have
  // to play it.
  w->BannerWaiting = true;
  Click(w->banner.Get());
  EXPECT_FALSE(w->BannerWaiting);
  EXPECT_FALSE(w->bannerTapPart->gameObject()->activeSelf());
  // Five quarter seconds make 1.25, still short of the one and a half; two more make 1.75 and the
  // banner is gone.
  for (int i = 0; i < 5; ++i) Frame(0.25f);
  EXPECT_TRUE(w->banner->gameObject()->activeSelf());
  for (int i = 0; i < 2; ++i) Frame(0.25f);
  EXPECT_FALSE(w->banner->gameObject()->activeSelf());
}

// The training button opens the panel only beside a main building above
// level 5; at 5 it explains why not.
TEST_F(UnitDetailWindowTest, TrainingOpensOnlyAboveMainLevelFive) {
  struct Case {
    int32_t mainLevel;
    bool opens;
  };
  for (const Case c : {Case{5, false}, Case{6, true}}) {
    SCOPED_TRACE(c.mainLevel);
    // With 250 points the rank level is unfinished, so the rank page offers training at all. The
    // helper adds a main building of level 6, which the next two lines replace by the one under
    // test.
    RankPageCommander().SetCounterA(250);
    BaseView::Instance().DestroyAll();
    AddBuilding(90, 1, c.mainLevel);
    UnitDetailWindow* w = OpenRankPage();
    ASSERT_NE(w, nullptr);
    Click(w->trainingButton.Get());
    // The panel's mode and the notice are two sides of one decision: either it opens silently or
    // it stays shut with a reason.
    EXPECT_EQ(w->TrainingPanelMode == 1, c.opens);
    EXPECT_EQ(TakeNotice(), c.opens ? "" : "Training needs a higher main building");
    w->Close();
  }
}

// While the tutorial runs, closing the window is the action its step waits
// for.
TEST_F(UnitDetailWindowTest, ClosingTellsTheRunningTutorialItsAction) {
  Own({1});
  TutorialManager& tutorial = TutorialManager::Instance();
  tutorial.SetDone(false);
  tutorial.SetStep(17);
  tutorial.SetState(4);
  // The tutorial needs a few updates to come to the phase in which it waits for the player. The
  // loop is bounded, and the assertion after it fails if the phase is not reached.
  for (int i = 0; i < 3 && tutorial.GetActionPhase() != 4; ++i) tutorial.Update();
  ASSERT_EQ(tutorial.GetActionPhase(), 4) << "the action waits for the player";
  ASSERT_EQ(tutorial.GetExpectedCode(), UnitDetailWindow::kTutorialCloseAction);
  UnitDetailWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // An update after the opening shows that opening the window is not yet the awaited action; the
  // update after the close then moves the phase on.
  tutorial.Update();
  EXPECT_EQ(tutorial.GetActionPhase(), 4) << "not yet performed";
  w->Close();
  tutorial.Update();
  EXPECT_NE(tutorial.GetActionPhase(), 4) << "the close performed it";
  tutorial.SetDone(true);
}

TEST_F(UnitDetailWindowTest, TheRankPageShowsTheProgressAndTrainingBuysTheMissingPointsOnce) {
  ProgressRecord& record = RankPageCommander();
  struct Case {
    int32_t points;
    bool training;
    bool rankUp;
    const char* progress;  // null: not drawn
    const char* rankLevel;
  };
  // 250 points lie halfway between the thresholds 200 and 300, hence 50/100, a bar of 0.5 and 50
  // still needed. At 900 the last level is reached, so the rank-up replaces the training.
  for (const Case& c : {Case{250, true, false, "50/100", "Lv.3/10"}, Case{900, false, true, nullptr, "Lv.10/10"}}) {
    SCOPED_TRACE(c.points);
    record.SetCounterA(c.points);
    UnitDetailWindow* w = OpenRankPage();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->trainingButton->gameObject()->activeSelf(), c.training);
    EXPECT_EQ(w->rankUpButton->gameObject()->activeSelf(), c.rankUp);
    if (c.progress != nullptr) {
      EXPECT_EQ(w->rankProgressLabel->GetText(), c.progress);
      EXPECT_FLOAT_EQ(w->rankProgressBar->GetValue(), 0.5f);
      EXPECT_EQ(w->trainingNeededLabel->GetText(), "50");
    }
    // The rank list has one cell per rank starting with rank 1, so cell 1 is the commander's rank
    // 2 and cell 2 the locked rank 3.
    EXPECT_EQ(CellText(w->rankList->GetItem(1), 2), c.rankLevel) << "the current rank's level";
    auto* locked = dynamic_cast<ListItem2D*>(w->rankList->GetItem(2));
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->parts[5]->activeSelf()) << "rank 3 is locked";
    w->Close();
  }
  record.SetCounterA(250);
  SetWallet(0, 0, 500, 0);
  PlayerData::SetCapacity3(1000);
  UnitDetailWindow* w = OpenRankPage();
  ASSERT_NE(w, nullptr);
  Click(w->trainingButton.Get());
  EXPECT_EQ(w->TrainingPanelMode, 1);
  EXPECT_TRUE(w->trainingPanel->gameObject()->activeSelf());
  // The reply charges the 50 of resource 3 and sets the rank points.
  ScriptReply(180023, JsonData(JsonObject{{"res3", JsonData(int64_t{50})}, {std::string(ProtocolKeys::kRecordValue), JsonData(int64_t{300})}}));
  Click(w->trainingResourceButton.Get());
  EXPECT_TRUE(w->trainingEffect->gameObject()->activeSelf());
  // A second click while the effect plays. The count of one command after the exchange shows that
  // it was dropped and not queued.
  Click(w->trainingResourceButton.Get());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180023).size(), 1u) << "nothing while the effect plays";
  EXPECT_EQ(Wallet()[2], 450);
  EXPECT_EQ(record.GetCounterA(), 300);
  for (int i = 0; i < 14; ++i) Frame(0.25f);
  EXPECT_FALSE(w->EffectPlaying);
  EXPECT_FALSE(w->trainingEffect->gameObject()->activeSelf());
  BaseView::Instance().DestroyAll();
}


TEST_F(UnitDetailWindowTest, TrainingForPremiumStaysWithinTheResourceThreeLimitAndWaitsForItsEffect) {
  ProgressRecord& record = RankPageCommander();
  record.SetCounterA(250);  // 50 points short of rank level 4
  SetWallet(0, 0, 0, 500);
  UnitDetailWindow* w = OpenRankPage();
  ASSERT_NE(w, nullptr);
  Click(w->trainingButton.Get());
  ASSERT_TRUE(w->trainingPanel->gameObject()->activeSelf());
  const int32_t price = MainSceneController::GetResource3ShortfallCost(50);
  ASSERT_GT(price, 0);
  EXPECT_EQ(w->trainingPremiumLabel->GetText(), std::to_string(price));
  const auto box = [] {
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (auto* open = dynamic_cast<MessageBoxPopup*>(handler); open != nullptr && open->IsOpen()) return open;
    }
    return static_cast<MessageBoxPopup*>(nullptr);
  };
  // A limit of 40 lies below the 50 that training would need, so the button refuses before any
  // question is asked.
  PlayerData::SetCapacity3(40);
  Click(w->trainingPremiumButton.Get());
  EXPECT_EQ(TakeNotice(), "Over the limit");
  EXPECT_EQ(box(), nullptr);

  PlayerData::SetCapacity3(1000);
  Click(w->trainingPremiumButton.Get());
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->message(), "Train for premium?");
  // The reply names the charged premium and the new rank points, 300, which is the threshold of
  // rank level 4.
  ScriptReply(180023, JsonData(JsonObject{{"premium", JsonData(int64_t{price})},
                                          {std::string(ProtocolKeys::kRecordValue), JsonData(int64_t{300})}}));
  box()->optionButton->Raise(UiEventKind::Click);
  // The effect and the sound go with the command, before its reply.
  EXPECT_TRUE(w->trainingEffect->gameObject()->activeSelf());
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), 107);
  // A further click must not even bring up the question, so no second payment can be confirmed
  // while the effect plays.
  Click(w->trainingPremiumButton.Get());
  EXPECT_EQ(box(), nullptr) << "nothing while the effect plays";
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180023).size(), 1u);
  EXPECT_NE(Params(180023).find("\"kind\":2"), std::string::npos) << Params(180023);
  EXPECT_EQ(record.GetCounterA(), 300);
  BaseView::Instance().DestroyAll();
}

TEST_F(UnitDetailWindowTest, TheRankPageShowsTheCommandersTwoRankBonusesAndTheTrainingsGain) {
  ProgressRecord& record = RankPageCommander();
  struct Case {
    int32_t points;
    float partBar1, totalBar1;
    const char* total1;
    const char* caption1;
    const char* total2;
    const char* now1;  // null: the training panel shows no bonuses
    const char* gain1;
  };
  // A hundred units of the table make one percent. At level 3 bonus 1 is 1000 for the rank and 250
  // for the level, 12.5%, half of the top row's 2500; the level's part alone fills 0.1 of the bar.
  // Level 4 has 1500, so training gains 2.5%. Bonus 2 is 300 + 25, or 3.25%, in both rows.
  for (const Case& c : {Case{250, 0.1f, 0.5f, "12.5%", "Attack at rank 2 10%", "3.25%", "12.5%", "+2.5%"},
                        Case{900, 0.6f, 1.0f, "25%", "Attack at rank 2 10%", "0%", nullptr, nullptr}}) {
    SCOPED_TRACE(c.points);
    record.SetCounterA(c.points);
    UnitDetailWindow* w = OpenRankPage();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->rankBonusPartBars[0]->GetValue(), c.partBar1);
    EXPECT_FLOAT_EQ(w->rankBonusTotalBars[0]->GetValue(), c.totalBar1);
    EXPECT_EQ(w->rankBonusTotalLabels[0]->GetText(), c.total1);
    EXPECT_EQ(w->rankBonusCaptionLabels[0]->GetText(), c.caption1);
    EXPECT_EQ(w->rankBonusTotalLabels[1]->GetText(), c.total2);
    // The top row has 0 for bonus 2. The bar must then stand at 0 rather than divide by it.
    EXPECT_FLOAT_EQ(w->rankBonusTotalBars[1]->GetValue(), 0.0f) << "bonus 2 has no top total";
    if (c.now1 != nullptr) {
      Click(w->trainingButton.Get());
      EXPECT_EQ(w->trainingBonusCaptionLabels[0]->GetText(), "Attack at 2");
      EXPECT_EQ(w->trainingBonusNowLabels[0]->GetText(), c.now1);
      EXPECT_EQ(w->trainingBonusGainLabels[0]->GetText(), c.gain1);
      EXPECT_TRUE(w->trainingBonusGainLabels[0]->gameObject()->activeSelf());
      EXPECT_EQ(w->trainingBonusNowLabels[1]->GetText(), "3.25%");
      EXPECT_FALSE(w->trainingBonusGainLabels[1]->gameObject()->activeSelf()) << "no gain for bonus 2";
      Click(w->trainingCloseButton.Get());
    }
    w->Close();
  }
  // No row for rank level 2: the totals keep the placeholder, the captions empty.
  record.SetCounterA(150);
  UnitDetailWindow* w = OpenRankPage();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->rankBonusTotalLabels[0]->GetText(), "-");
  EXPECT_EQ(w->rankBonusCaptionLabels[1]->GetText(), "");
  w->Close();
}

// ---- the item page ----

class UnitDetailItemPageTest : public UnitDetailWindowTest {
 protected:
  // Commander 1 at rank 2 with its rank points, on the item page; the owned
  // items come through the item list reply.
  UnitDetailWindow* OpenItemPage(int32_t rankPoints, const std::string& items) {
    // The kept window's list holds the record of its first opening.
    if (!ProgressRecordManager::Instance().FindRecord(1)) Own({1});
    ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(1);
    record.SetCounterB(2);
    record.SetCounterA(rankPoints);
    TutorialManager::Instance().unitPageSeenA = TutorialManager::Instance().unitPageSeenB = true;
    // The item list is scripted before it is requested, and the answer to an equip is put ready
    // for the tap a test may make.
    ScriptReply(200003, JsonCodec::Deserialize(items));
    ScriptReply(200004, JsonCodec::Deserialize(R"({"result":1})"));
    PlayerDataLoader::Instance().RequestItems();
    UnitDetailWindow* w = Open();
    if (w == nullptr) return nullptr;
    // Comes after the opening, so the items arrive while the window is there to take them.
    Exchange();
    w->SelectCommander(1);
    Click(w->pageTabButtons[3].Get());
    return w;
  }
  static std::vector<int32_t> ListedItems(const UnitDetailWindow& w) {
    std::vector<int32_t> ids;
    for (const engine::Ref<Element2D>& cell : w.itemList->GetItemList()) {
      // The item comes from the data its cell carries, so the order read here is the order on show
      // and not that of the model.
      ids.push_back(cell->GetData<OwnedItem>(UnitDetailWindow::kItemKey).itemId);
    }
    return ids;
  }
  // The buttons of an item cell are found by child name. A missing cell, child or button gives
  // null.
  static Button2D* CellChild(UnitDetailWindow& w, int32_t index, std::string_view name) {
    Element2D* cell = w.itemList->GetItem(index);
    engine::Transform* child = cell ? cell->transform()->Find(std::string(name)) : nullptr;
    return child ? child->gameObject()->GetComponent<Button2D>() : nullptr;
  }
  std::string LastEquip() {
    // An empty result means no equip was sent; otherwise the last one counts, so earlier cases do
    // not matter.
    const auto& sent = server_->CommandsOf(200004);
    return sent.empty() ? std::string() : JsonCodec::Serialize(sent.back().params);
  }
};

// Items 31 (only commander 2's), 32 (new), 33 (weight 2) in the bag; 34 worn by commander 1.
constexpr const char* kFourItems = R"({"items":[
  {"item_id":"31","id":"101","item_flag":"0","item_text":"","status":"1"},
  {"item_id":"32","id":"100","item_flag":"1","item_text":"1:0.1:0:1","status":"1"},
  {"item_id":"33","id":"103","item_flag":"0","item_text":"","status":"1"},
  {"item_id":"34","id":"100","item_flag":"0","item_text":"1:0.1:0:1","status":"2"}],
  "item_sets":[{"commander_id":"1","item_list":[{"item_id":"34","building_id":"1","id":"100","item_text":"1:0.1:0:1"}]}]})";

// The item page's two info buttons open their panels on that page, where
// the player sees them.
TEST_F(UnitDetailItemPageTest, TheInfoButtonsOpenTheirPanelsOnTheItemPage) {
  UnitDetailWindow* w = OpenItemPage(0, kFourItems);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->PageMode, 3);
  const struct {
    const char* name;
    Button2D* button;
    Element2D* panel;
  } cases[] = {{"capacity", w->capacityOpenButton.Get(), w->capacityPanel.Get()},
               {"rank currency", w->rankCurrencyOpenButton.Get(), w->rankCurrencyPanel.Get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.button, nullptr);
    ASSERT_NE(c.panel, nullptr);
    ASSERT_FALSE(c.panel->IsVisible());
    Click(c.button);
    EXPECT_TRUE(c.panel->IsVisible());
    // No page but the one shown holds it.
    for (size_t page = 0; page < w->pageRoots.size(); ++page) {
      // A panel placed under another page would be active itself and still not be seen. Hence the
      // page it belongs to must be visible too.
      if (c.panel->transform()->IsChildOf(w->pageRoots[page]->transform())) {
        EXPECT_TRUE(w->pageRoots[page]->IsVisible()) << "under page " << page;
      }
    }
  }
}

TEST_F(UnitDetailItemPageTest, WearableItemsComeFirstAndATapEquipsWithinTheCapacity) {
  struct Case {
    const char* name;
    int32_t rankPoints;  // 0: capacity 3, 100: capacity 2
    int32_t item;        // the item whose cell is tapped
    const char* notice;  // empty: sent
  };
  // Item 34 already uses 1. Under capacity 3, item 33 of weight 2 fits exactly; under capacity 2
  // it goes one over, while item 32 of weight 1 still fits. A null notice stands for a tap that
  // neither sends nor tells anything.
  const Case cases[] = {
      {"the remaining capacity exactly", 0, 33, ""},
      {"one point over", 100, 33, "Over capacity"},
      {"a new item", 100, 32, ""},
      {"the worn one only stays worn", 0, 34, nullptr},
      {"another commander's item", 0, 31, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitDetailWindow* w = OpenItemPage(c.rankPoints, kFourItems);
    ASSERT_NE(w, nullptr);
    // The reserved item 31 comes first in the reply but last in the list, since commander 1 cannot
    // wear it.
    ASSERT_EQ(ListedItems(*w), (std::vector<int32_t>{32, 33, 34, 31})) << "the wearable ones first";
    EXPECT_EQ(w->itemCountLabel->GetText(), "x4");
    EXPECT_FALSE(dynamic_cast<ListItem2D*>(w->itemList->GetItem(3))->IsEnabled()) << "another commander's cell is disabled";
    EXPECT_EQ(w->UsedItemCapacity, 1);
    const std::vector<int32_t> ids = ListedItems(*w);
    const int32_t at = static_cast<int32_t>(std::find(ids.begin(), ids.end(), c.item) - ids.begin());
    // Both counts are taken before the tap, as earlier cases have already sent commands of the
    // same kinds.
    const size_t equips = server_->CommandsOf(200004).size();
    const size_t seen = server_->CommandsOf(200005).size();
    Click(CellChild(*w, at, UnitDetailWindow::kItemMainButtonChild));
    Exchange();
    const bool sent = c.notice != nullptr && std::string(c.notice).empty();
    EXPECT_EQ(server_->CommandsOf(200004).size(), equips + (sent ? 1 : 0));
    if (sent) {
      EXPECT_EQ(LastEquip(), R"({"commander_id":1,"value":)" + std::to_string(c.item) + R"(,"kind":1})");
    }
    EXPECT_EQ(TakeNotice(), c.notice != nullptr ? c.notice : "");
    EXPECT_EQ(server_->CommandsOf(200005).size(), seen + (c.item == 32 ? 1 : 0)) << "only the new item is reported seen";
    w->Close();
  }
}

TEST_F(UnitDetailItemPageTest, ACommandersOwnItemIsRefusedAndMarkedWhileItsTwinIsWorn) {
  // Commander 1 wears 36 (its own row 102) and 34 (the open row 100); 37 of
  // row 102 and 38 of row 100 wait in the bag, within the capacity.
  UnitDetailWindow* w = OpenItemPage(0, R"({"items":[
    {"item_id":"36","id":"102","item_flag":"0","item_text":"","status":"2"},
    {"item_id":"37","id":"102","item_flag":"0","item_text":"","status":"1"},
    {"item_id":"38","id":"100","item_flag":"0","item_text":"","status":"1"},
    {"item_id":"34","id":"100","item_flag":"0","item_text":"","status":"2"}],
    "item_sets":[{"commander_id":"1","item_list":[
      {"item_id":"36","building_id":"1","id":"102","item_text":""},
      {"item_id":"34","building_id":"2","id":"100","item_text":""}]}]})");
  ASSERT_NE(w, nullptr);
  // Two of the three points are used, so either bag item would fit. The refusal of 37 can then
  // only come from its twin.
  ASSERT_EQ(w->UsedItemCapacity, 2);
  const std::vector<int32_t> ids = ListedItems(*w);
  // Gives the number of listed items when the item is missing; the assertion in the loop catches
  // that before a cell is asked for.
  const auto at = [&ids](int32_t item) { return static_cast<int32_t>(std::find(ids.begin(), ids.end(), item) - ids.begin()); };
  const struct {
    int32_t item;
    bool marked;         // the same-item marker
    // Wearing the same item twice is refused for a row reserved to the commander, but not for a
    // row open to anyone: 37 repeats the worn 102 and is stopped, 38 repeats the worn 100 and goes
    // through.
    const char* notice;  // empty: the equip is sent
  } taps[] = {{37, true, "Worn already"}, {38, false, ""}};
  for (const auto& t : taps) {
    SCOPED_TRACE(t.item);
    ASSERT_LT(at(t.item), static_cast<int32_t>(ids.size()));
    Element2D* cell = w->itemList->GetItem(at(t.item));
    engine::Transform* marker = cell->transform()->Find(std::string(UnitDetailWindow::kSameItemChild));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->GetComponent<Element2D>()->IsVisible(), t.marked);
    const size_t equips = server_->CommandsOf(200004).size();
    Click(CellChild(*w, at(t.item), UnitDetailWindow::kItemMainButtonChild));
    Exchange();
    EXPECT_EQ(TakeNotice(), t.notice);
    const bool sent = std::string(t.notice).empty();
    EXPECT_EQ(server_->CommandsOf(200004).size(), equips + (sent ? 1 : 0));
    if (sent) {
      EXPECT_EQ(LastEquip(), R"({"commander_id":1,"value":)" + std::to_string(t.item) + R"(,"kind":1})");
    }
  }
}

TEST_F(UnitDetailItemPageTest, ATapUsesTheItemItsCellCarriesEvenAfterTheModelChanged) {
  UnitDetailWindow* w = OpenItemPage(0, kFourItems);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(ListedItems(*w), (std::vector<int32_t>{32, 33, 34, 31}));
  // A list built now would have item 33 first.
  ItemCollectionModel::Instance().RemoveItem(32);
  Click(CellChild(*w, 0, UnitDetailWindow::kItemMainButtonChild));
  Exchange();
  ASSERT_EQ(server_->CommandsOf(200004).size(), 1u);
  EXPECT_EQ(LastEquip(), R"({"commander_id":1,"value":32,"kind":1})");
}

TEST_F(UnitDetailItemPageTest, TheSlotsTheGaugeAndTheRemovalFollowTheWornItems) {
  // Two worn items of weight 1 under capacity 3.
  UnitDetailWindow* w = OpenItemPage(0, R"({"items":[
    {"item_id":"34","id":"100","item_flag":"0","item_text":"","status":"2"},
    {"item_id":"35","id":"102","item_flag":"0","item_text":"","status":"2"}],
    "item_sets":[{"commander_id":"1","item_list":[
      {"item_id":"34","building_id":"1","id":"100","item_text":""},
      {"item_id":"35","building_id":"2","id":"102","item_text":""}]}]})");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->UsedItemCapacity, 2);
  // Two worn items of weight 1 against the capacity of 3 at 0 rank points.
  EXPECT_EQ(w->capacityLabel->GetText(), "2/3");
  EXPECT_FALSE(w->nothingWornPart->IsVisible());
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Label2D* segment = w->capacityGauge[i].Get();
    // Three kinds of segments follow from 2 used of 3: the first two are lit, the third is free
    // and unlocked, and the fourth and fifth carry a lock.
    EXPECT_EQ(segment->imageQuad->GetColor().r == 1.0f, i < 2) << "the used weight";
    engine::Transform* lock = segment->transform()->Find(std::string(UnitDetailWindow::kGaugeLockChild));
    EXPECT_EQ(lock->gameObject()->activeSelf(), i >= 3) << "past the capacity";
  }
  EXPECT_FALSE(w->capacityGauge[5]->gameObject()->activeSelf()) << "past the highest rank";
  // The gauge and the details' place are drawn, not pressed.
  for (Element2D* element : {static_cast<Element2D*>(w->capacityGauge[0].Get()), w->openDetailsButton.Get()}) {
    EXPECT_EQ(dynamic_cast<const PressableElement2D*>(element), nullptr) << element->gameObject()->name();
  }
  auto* slot = dynamic_cast<ListItem2D*>(w->itemSlotCells[1].Get());
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->parts[4]->activeSelf());
  EXPECT_FALSE(dynamic_cast<ListItem2D*>(w->itemSlotCells[2].Get())->parts[4]->activeSelf());
  // Part 4 of a slot cell is the button that takes the item off. It shows on filled slots, so slot
  // 2 has none.
  Click(slot->parts[4]->GetComponent<Button2D>());
  Exchange();
  // The first exchange carries the removal, and the second the request for the items that follows
  // it.
  Exchange();
  ASSERT_EQ(server_->CommandsOf(200004).size(), 1u);
  EXPECT_EQ(LastEquip(), R"({"commander_id":1,"value":35,"kind":2})");
  // One request came from opening the page, so a second one is the removal's.
  EXPECT_EQ(server_->CommandsOf(200003).size(), 2u) << "a removal asks for the items again";

  // With the guide up a slot tap does nothing.
  w->GuideOverlay->SetActive(true);
  Click(slot->parts[4]->GetComponent<Button2D>());
  Exchange();
  EXPECT_EQ(server_->CommandsOf(200004).size(), 1u);
}

// The guide stands over the page it explains: a finger on any control of
// the page under it presses the guide's close, as the tap that puts it away.
TEST_F(UnitDetailItemPageTest, TheGuideTakesTheFingerOverThePageUnderIt) {
  UnitDetailWindow* w = OpenItemPage(0, kFourItems);
  ASSERT_NE(w, nullptr);
  w->ShowDetailView();
  // Leaves the item page, marks its guide as unseen and comes back, since the guide is decided
  // when the page is entered.
  Click(w->pageTabButtons[0].Get());
  TutorialManager::Instance().unitPageSeenB = false;
  Click(w->pageTabButtons[3].Get());
  ASSERT_TRUE(w->IsGuideActive());
  const auto frame = [this] { Frame(0.05f); };
  frame();
  ASSERT_TRUE(w->gameObject()->activeInHierarchy());
  ASSERT_EQ(w->PageMode, 3);
  // Two whole cells and a small button inside one, so both large and small controls under the
  // guide are tried.
  for (Element2D* under : {w->itemList->GetItem(0), w->itemList->GetItem(1),
                           static_cast<Element2D*>(CellChild(*w, 0, UnitDetailWindow::kDismantleButtonChild))}) {
    ASSERT_TRUE(under != nullptr && under->gameObject()->activeInHierarchy())
        << (under != nullptr ? under->gameObject()->name() : "none");
    // Finds out which element really takes a press at that point, so the order in which things lie
    // over one another is what is tested.
    const InteractiveElement2D* pressed = testing::PressedAtCentreOf(*under, frame);
    EXPECT_EQ(pressed, w->guideCloseButton.Get())
        << under->gameObject()->name() << ": pressed " << (pressed != nullptr ? pressed->gameObject()->name() : "nothing");
  }
}

// An item cell's dismantle button takes the finger over the cell's main
// button, which covers the whole cell.
TEST_F(UnitDetailItemPageTest, ACellsDismantleButtonTakesTheFingerOverItsCell) {
  UnitDetailWindow* w = OpenItemPage(0, kFourItems);
  ASSERT_NE(w, nullptr);
  // The detail view has to be on show for its buttons to be active and take a finger.
  w->ShowDetailView();
  Click(w->pageTabButtons[3].Get());
  Frame(0.05f);
  Button2D* dismantle = CellChild(*w, 0, UnitDetailWindow::kDismantleButtonChild);
  ASSERT_TRUE(dismantle != nullptr && dismantle->gameObject()->activeInHierarchy());
  const InteractiveElement2D* pressed = testing::PressedAtCentreOf(*dismantle, [this] { Frame(0.05f); });
  EXPECT_EQ(pressed, dismantle) << "pressed " << (pressed != nullptr ? pressed->gameObject()->name() : "nothing");
}

TEST_F(UnitDetailItemPageTest, TheItemReplyRedrawsThePageAndADismantledItemLeavesTheList) {
  UnitDetailWindow* w = OpenItemPage(0, kFourItems);
  ASSERT_NE(w, nullptr);
  // A second item reply: commander 1 now wears nothing.
  ScriptReply(200003, JsonCodec::Deserialize(R"({"items":[
    {"item_id":"32","id":"100","item_flag":"0","item_text":"","status":"1"},
    {"item_id":"33","id":"103","item_flag":"0","item_text":"","status":"1"}],"item_sets":[]})"));
  PlayerDataLoader::Instance().RequestItems();
  Exchange();
  EXPECT_EQ(ListedItems(*w), (std::vector<int32_t>{32, 33}));
  EXPECT_EQ(w->UsedItemCapacity, 0);
  EXPECT_TRUE(w->nothingWornPart->IsVisible());

  // Cell 1 is item 33, as the command's value below confirms.
  Click(CellChild(*w, 1, UnitDetailWindow::kDismantleButtonChild));
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsOpen());
  // The 12 is the new total of the currency and goes to the player's data. The notice shows the
  // "+5" of the item's table row, so the two numbers have different sources.
  ScriptReply(200007, JsonCodec::Deserialize(R"({"result":1,"kind22_amount":12})"));
  box->firstButton->Raise(UiEventKind::Click);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(200007).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(200007).back().params), R"({"value":33})");
  EXPECT_EQ(ListedItems(*w), (std::vector<int32_t>{32}));
  EXPECT_TRUE(w->dismantleNotice->IsVisible());
  engine::Transform* yield = w->dismantleNotice->transform()->Find(std::string(UnitDetailWindow::kDismantleNoticeChild));
  EXPECT_EQ(yield->gameObject()->GetComponent<Label2D>()->GetText(), "+5");
  EXPECT_EQ(PlayerData::GetKind22Amount(), 12);
}

TEST_F(UnitDetailItemPageTest, AnEmptyGradeOffersTheStoreFromItsMainLevelButNotBesideTheEntryBoard) {
  struct Case {
    const char* name;
    int32_t mainLevel;
    bool board;
    bool shortcut;
  };
  // The bound is tested right below and right at it. The entry board comes last, because once it
  // has been created the later cases would have it too.
  const Case cases[] = {{"below the level", UnitDetailWindow::kItemShortcutMainLevel - 1, false, false},
                        {"at the level", UnitDetailWindow::kItemShortcutMainLevel, false, true},
                        {"beside the entry board", UnitDetailWindow::kItemShortcutMainLevel, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    if (c.board) {
      Register<EntryBoardWindow>(9204);
      ASSERT_NE(WindowManager::Instance().GetOrCreate<EntryBoardWindow>(), nullptr);
    }
    UnitDetailWindow* w = OpenItemPage(0, kFourItems);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->itemList->IsVisible());
    // All listed items are of grade 1, so the second tab is empty, and the list, its count and the
    // shortcut have to react.
    Click(w->gradeTabs->tabs[1].Get());
    EXPECT_EQ(w->itemList->GetItemCount(), 0);
    EXPECT_FALSE(w->itemList->IsVisible());
    EXPECT_FALSE(w->itemCountLabel->IsVisible());
    EXPECT_EQ(w->storeShortcuts[0]->IsVisible(), c.shortcut);
    EXPECT_FALSE(w->storeShortcuts[1]->IsVisible());
    w->Close();
  }
}


// ---- the variant page ----

class UnitDetailVariantPageTest : public UnitDetailWindowTest {
 protected:
  // Commander 2 of the given rank, owning its default 61, on the variant page.
  UnitDetailWindow* OpenVariantPage(int32_t rank) {
    // Keeps an existing record: the window's list holds the record from its first opening, and a
    // new one would not be the one on show.
    if (!ProgressRecordManager::Instance().FindRecord(2)) Own({2});
    ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(2);
    record.SetCounterB(rank);
    // Variant and ownership are put back at each call, so a loop over cases starts every time from
    // the default look alone.
    record.variant = 61;
    record.ownedVariants = {61};
    TutorialManager::Instance().unitPageSeenA = TutorialManager::Instance().unitPageSeenB = true;
    UnitDetailWindow* w = Open();
    if (w == nullptr) return nullptr;
    Exchange();
    w->SelectCommander(2);
    w->ShowDetailView();
    Click(w->pageTabButtons[4].Get());
    return w;
  }
  static Element2D* Cell(UnitDetailWindow& w, int32_t variant) {
    // Compares the text of part 5, the id label. Null means that the page shows no such variant.
    for (const engine::Ref<Element2D>& cell : w.VariantList->GetItemList()) {
      if (CellText(cell.Get(), 5) == std::to_string(variant)) return cell.Get();
    }
    return nullptr;
  }
  // Checks the number of parts before it reaches into them, so a cell with too few parts gives
  // null.
  template <class T>
  static T* CellPart(Element2D* cell, size_t part) {
    auto* item = dynamic_cast<ListItem2D*>(cell);
    return item != nullptr && part < item->parts.size() ? item->parts[part]->GetComponent<T>() : nullptr;
  }
  // Tests the part's own flag, so the answer does not depend on whether the page around it is
  // visible.
  static bool PartShown(Element2D* cell, size_t part) {
    auto* item = dynamic_cast<ListItem2D*>(cell);
    return item != nullptr && part < item->parts.size() && item->parts[part]->activeSelf();
  }
};

TEST_F(UnitDetailVariantPageTest, TheBuyButtonShowsThePriceOnlyFromTheRankItsVariantNeeds) {
  struct Case {
    int32_t rank;
    int32_t variant;
    const char* text;
    const char* notice;  // of a tap; empty: the purchase box opens
  };
  // Both requirements are tried one rank short and exactly met: 4 and 5 for variant 62, 9 and 10
  // for variant 63.
  const Case cases[] = {{4, 62, "Closed", "Needs rank 5"}, {5, 62, "99", ""}, {9, 63, "Closed", "Needs rank 10"},
                        {10, 63, "250", ""}};
  // Enough premium for the dearest variant at 250, so no box is missing for want of money.
  SetWallet(0, 0, 0, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rank) + " for " + std::to_string(c.variant));
    UnitDetailWindow* w = OpenVariantPage(c.rank);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->VariantPage->IsVisible());
    EXPECT_FALSE(w->OverviewPanel->IsVisible());
    ASSERT_EQ(w->VariantList->GetItemCount(), 4);
    Element2D* cell = Cell(*w, c.variant);
    ASSERT_NE(cell, nullptr);
    Button2D* buy = CellPart<Button2D>(cell, 2);
    EXPECT_EQ(buy->GetText(), c.text);
    EXPECT_TRUE(buy->IsEnabled()) << "a rank refusal still takes taps";
    EXPECT_FALSE(PartShown(Cell(*w, 61), 2)) << "an owned variant has no buy button";
    Click(buy);
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    const bool asked = box != nullptr && box->IsOpen();
    EXPECT_EQ(asked, std::string(c.notice).empty());
    if (asked) {
      // The box names the price and then the variant, for instance "Buy for 99? (62)".
      EXPECT_EQ(box->message(), "Buy for " + std::string(c.text) + "? (" + std::to_string(c.variant) + ")");
      // Every purchase is declined, so the count at the end of the test must be 0.
      box->secondButton->Raise(UiEventKind::Click);
    } else {
      EXPECT_EQ(TakeNotice(), c.notice);
    }
    w->Close();
    Screen2DHandler::CloseAll();
  }
  EXPECT_EQ(server_->CommandsOf(180011).size(), 0u);
}

TEST_F(UnitDetailVariantPageTest, AnOfferShowsItsTruncatedPriceUntilItEnds) {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  roster.variantValues.insert_or_assign(64, 25);
  // The default variant gets an offer as well, although it is owned, to show that ownership alone
  // suppresses it.
  roster.variantValues.insert_or_assign(61, 50);
  struct Case {
    const char* name;
    int64_t end;
    bool offer;
  };
  const int64_t now = GameClock::NowSeconds();
  // An end of 0 must not be taken for a time long past or still running: it means that no sale was
  // set.
  for (const Case& c : {Case{"running", now + 60, true}, Case{"ended", now - 1, false}, Case{"never set", 0, false}}) {
    SCOPED_TRACE(c.name);
    roster.bonusEnd = c.end;
    UnitDetailWindow* w = OpenVariantPage(1);
    ASSERT_NE(w, nullptr);
    Element2D* cell = Cell(*w, 64);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(CellPart<Button2D>(cell, 2)->GetText(), "99") << "the button keeps the full price";
    EXPECT_EQ(PartShown(cell, 10), c.offer);
    if (c.offer) {
      // 99 * 75 / 100 is 74.25, and the fraction is dropped.
      EXPECT_EQ(CellText(cell, 10), "74") << "75 % of 99, truncated";
      EXPECT_EQ(CellText(cell, 11), "25% off");
    }
    EXPECT_FALSE(PartShown(Cell(*w, 61), 10)) << "an owned variant shows no offer";
    w->Close();
  }
}

TEST_F(UnitDetailVariantPageTest, APurchaseInFlightHoldsBuyingUntilItsReplyFailureOrTheNextOpening) {
  SetWallet(0, 0, 0, 1000);
  struct Case {
    const char* name;
    bool dropped;  // the transport gives up on it
    bool owned;
  };
  // The drop comes last: the transport's final failure takes the scene down.
  for (const Case& c : {Case{"answered", false, true}, Case{"dropped", true, false}}) {
    SCOPED_TRACE(c.name);
    UnitDetailWindow* w = OpenVariantPage(5);
    ASSERT_NE(w, nullptr);
    ScriptReply(180011, JsonCodec::Deserialize(R"({"premium":"901","status":"1"})"));
    const size_t sent = server_->CommandsOf(180011).size();
    Click(CellPart<Button2D>(Cell(*w, 64), 2));
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    ASSERT_TRUE(box != nullptr && box->IsOpen());
    box->firstButton->Raise(UiEventKind::Click);
    EXPECT_TRUE(w->VariantPurchaseBusy);
    // A frame between the answer and the next click, so the closed box is out of the way before
    // another one could open.
    Frame(0.0f);
    // Variant 62 costs 99 and asks for rank 5, both of which are met, so only the running purchase
    // can hold it back.
    Click(CellPart<Button2D>(Cell(*w, 62), 2));
    box = PopupManager::Instance().GetMessageBox();
    EXPECT_FALSE(box != nullptr && box->IsOpen()) << "a second purchase waits";
    if (c.dropped) {
      // Repeats the failure until the transport gives up and shows its error box. The network is
      // then reset, so its state does not reach into the rest of the test.
      server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
      Advance(0.5f);
      ASSERT_TRUE(RunUntilErrorBox());
      net().Reset();
    } else {
      Exchange();
      EXPECT_EQ(server_->CommandsOf(180011).size(), sent + 1);
    }
    // Both outcomes have to release the flag; they differ in whether the variant joined the
    // record.
    EXPECT_FALSE(w->VariantPurchaseBusy);
    const std::vector<int32_t>& owned = w->SelectedRecord->ownedVariants;
    EXPECT_EQ(std::find(owned.begin(), owned.end(), 64) != owned.end(), c.owned);
    if (c.owned) {
      EXPECT_FALSE(PartShown(Cell(*w, 64), 2));
      EXPECT_TRUE(PartShown(Cell(*w, 64), 7)) << "the bought variant can be used";
    }
    if (!c.dropped) {
      // A reply that never comes: the next opening opens buying again.
      w->VariantPurchaseBusy = true;
      w->Close();
      w = OpenVariantPage(5);
      EXPECT_FALSE(w->VariantPurchaseBusy);
    }
    w->Close();
    Screen2DHandler::CloseAll();
  }
}

TEST_F(UnitDetailVariantPageTest, UsingAnOwnedVariantMovesTheInUseMarkAndChangesTheRecordAtOnce) {
  UnitDetailWindow* w = OpenVariantPage(1);
  ASSERT_NE(w, nullptr);
  ProgressRecord& record = *ProgressRecordManager::Instance().FindRecord(2);
  // Ownership is changed directly in the record, so the page has to be asked to draw itself again
  // before variant 64 offers its use button.
  record.ownedVariants = {61, 64};
  w->RefreshVariantPage();
  EXPECT_FALSE(PartShown(Cell(*w, 61), 7)) << "the variant in use has no use button";
  ASSERT_TRUE(PartShown(Cell(*w, 64), 7));
  Click(CellPart<Button2D>(Cell(*w, 64), 7));
  Exchange();
  // The record, the toggles and the buttons all follow from the click; the list is not filled
  // again in between.
  EXPECT_EQ(record.variant, 64);
  EXPECT_EQ(server_->CommandsOf(180012).size(), 1u);
  EXPECT_TRUE(w->ChangedCommanderIds.contains(2));
  EXPECT_TRUE(CellPart<Toggle2D>(Cell(*w, 64), 3)->IsOn());
  EXPECT_FALSE(CellPart<Toggle2D>(Cell(*w, 61), 3)->IsOn());
  EXPECT_FALSE(PartShown(Cell(*w, 64), 7));
  EXPECT_TRUE(PartShown(Cell(*w, 61), 7)) << "the previous variant can be used again";

  // A variant no longer owned is refused.
  record.ownedVariants = {64};
  Click(CellPart<Button2D>(Cell(*w, 61), 7));
  EXPECT_EQ(TakeNotice(), std::string(UnitDetailWindow::kVariantNotOwnedText));
  EXPECT_EQ(server_->CommandsOf(180012).size(), 1u);
}

// Posts 40 and 41 hold commanders 2 and 1; commander 2 changes its look.
// The posts show their commanders anew only at the close, and only the one
// of the changed commander (its battle entity is alerted by the new
// commander's arrival).
TEST_F(UnitDetailVariantPageTest, AClosingAfterALookChangeRefreshesThePostsOfTheChangedCommandersOnly) {
  // The base is global, so its reset sits in a destructor that runs on every way out of the test.
  struct BaseReset {
    ~BaseReset() { BaseView::Instance().Reset(); }
  } reset;
  std::map<int32_t, CombatEntity*> entities;
  // Builds both posts alike and assigns their commanders. The combat entity is added so that a
  // change in its state can serve as the sign of a refresh.
  for (const auto& [postId, commanderId] : {std::pair{40, 2}, std::pair{41, 1}}) {
    auto record = std::make_shared<MapObjectData>();
    record->id = postId;
    record->typeId = kPostType;
    record->level = 1;
    record->state = Building::kStateIdle;
    Building* building = BaseView::Instance().CreateBuildingObject(record);
    ASSERT_NE(dynamic_cast<CommanderPostBuilding*>(building), nullptr);
    entities[postId] = building->gameObject()->AddComponent<CombatEntity>();
    CommanderSlotModel::Instance().Assign(postId, commanderId, 1, 1, true, false, {});
  }
  if (!ProgressRecordManager::Instance().FindRecord(1)) Own({1});
  Frame(0.25f);
  // The state before the change. Both entities share it, so one value serves to judge either of
  // them.
  const int32_t before = entities[40]->GetState();
  ASSERT_EQ(entities[41]->GetState(), before);

  UnitDetailWindow* w = OpenVariantPage(1);
  ASSERT_NE(w, nullptr);
  ProgressRecordManager::Instance().FindRecord(2)->ownedVariants = {61, 64};
  // The new ownership has to be drawn before the use button of variant 64 can be clicked.
  w->RefreshVariantPage();
  Click(CellPart<Button2D>(Cell(*w, 64), 7));
  Exchange();
  ASSERT_TRUE(w->ChangedCommanderIds.contains(2));
  EXPECT_EQ(entities[40]->GetState(), before) << "nothing changes while the window is open";

  // The close hands the changed commanders on to their posts; the frame after it lets the refresh
  // show in the entity.
  w->Close();
  Frame(0.25f);
  EXPECT_NE(entities[40]->GetState(), before) << "the changed commander's post";
  EXPECT_EQ(entities[41]->GetState(), before) << "the other post";
  Screen2DHandler::CloseAll();
}

TEST_F(UnitDetailVariantPageTest, TheArrowsStepThroughTheRecordsRoundTheEndsButNotOnTheItemPage) {
  // With commander 2 from the helper three are owned, so the rows run in the order of the ids and
  // a row number is the id less one.
  Own({1, 3});
  UnitDetailWindow* w = OpenVariantPage(1);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(RowIds(*w), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  struct Case {
    const char* name;
    Button2D* arrow;
    int32_t from;
    int32_t to;
  };
  // Five records but six cells: the previous of row 0 must be row 4 and not the teaser in row 5,
  // and the next of row 4 must be row 0.
  const Case cases[] = {{"previous of the first", w->previousArrow.Get(), 0, 4},
                        {"next of the last", w->nextArrow.Get(), 4, 0},
                        {"next", w->nextArrow.Get(), 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->CommanderList->SelectItem(c.from);
    Click(c.arrow);
    EXPECT_EQ(w->CommanderList->GetSelectedIndex(), c.to) << "never the teaser row";
    EXPECT_EQ(w->SelectedRecord->commanderId, RowIds(*w)[static_cast<size_t>(c.to)]);
  }
  // The mode is set directly. The last case ended on row 2, so an arrow that still worked would
  // move on to row 3.
  w->PageMode = 3;
  Click(w->nextArrow.Get());
  EXPECT_EQ(w->CommanderList->GetSelectedIndex(), 2) << "the item page holds the commander";
}

}  // namespace
}  // namespace game
