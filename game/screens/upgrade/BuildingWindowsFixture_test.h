#pragma once
// Test support only: the own base of the building windows' tests, with the
// interface root, the action bar and the windows on their own prefabs.
// Taps on buildings go through the input driver; the windows' buttons reach
// the fake game server through the real transport.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/core/ClientSession.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/base/ResourceBuilding.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/BuffModel.h"
#include "game/models/InventoryCounts.h"
#include "game/data/ResourceNames.h"
#include "game/models/SceneRefs.h"
#include "game/net/keys/CommonKeys.h"
#include "game/models/BaseGrid.h"
#include "game/models/PlayerData.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/upgrade/BuildingDetailWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/net/ProtocolKeys.h"

namespace game::testing {

inline const std::string kModelPrefab = "test/level_model_";
inline constexpr const char* kHudPath = "UI/Test/LevelHud";
inline constexpr int32_t kHudRow = 9411;

inline void Tap(Button2D* button) {
  ASSERT_NE(button, nullptr);
  button->OnTouchBegan(0.0f, 0.0f);
  button->OnTouchEnded(0.0f, 0.0f);
}

inline std::string TextOf(const engine::Ref<Label2D>& label) { return label ? label->GetText() : std::string("<none>"); }
inline std::string TextOf(Element2D* row, std::string_view child) {
  engine::Transform* t = row->transform()->Find(std::string(child));
  auto* label = t ? t->GetComponent<Label2D>() : nullptr;
  return label ? label->GetText() : std::string("<none>");
}
inline bool Highlighted(const engine::Ref<Label2D>& label) {
  engine::Transform* t = label->transform()->Find(std::string(Label2D::kTextChildName));
  return t != nullptr && t->GetComponent<UITextInstance>()->IsHighlighted();
}
inline bool Visible(const engine::Ref<Element2D>& e) { return e && e->IsVisible(); }
template <class T>
inline bool Visible(const engine::Ref<T>& e) {
  return e && e->IsVisible();
}
inline const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

inline JsonObject WalletPayload(const WalletAmounts& w) {
  return JsonObject{{std::string(ProtocolKeys::kWallet1), std::to_string(w[0])},
                    {std::string(ProtocolKeys::kWallet2), std::to_string(w[1])},
                    {std::string(ProtocolKeys::kWallet3), std::to_string(w[2])},
                    {std::string(ProtocolKeys::kPremium), std::to_string(w[3])}};
}

// Level rows whose models are named by their level ("m1", "m2", ...), with
// room for the columns of every row class.
inline TableGrid ModelLevels(int32_t count) {
  TableGrid rows;
  for (int32_t level = 1; level <= count; ++level) {
    std::vector<std::string> row(40, "0");
    row[0] = std::to_string(level);
    row[1] = "m" + std::to_string(level);
    row[2] = std::to_string(60 * level);
    row[3] = std::to_string(100 * level);
    row[4] = std::to_string(10 * level);
    rows.push_back(row);
  }
  return rows;
}

// The base: main building 1 (4x4) at (10, 10), producers 2 and 5 (type 2,
// 3x3) at (20, 20) and (20, 25), a type-7 building 6 (2x2, at its top
// level 2) at (30, 10). Types 5, 6, 11, 14, 63 and 69 have models named by level;
// type 30 is allowed twice now and three times at the next main level;
// clan types 25, 26 and 27 (3, 4 and 7 wide) have models named by level;
// clan type 28 needs main building level 5; type 4 is an army camp; type
// 13 is the visitor building, with features at levels 1 and 2; type 8 is
// the clan building that lists the squad (in the base's own tables type 8
// is the wall).
class BuildingWindowsTest : public ApiTest, protected BaseViewPart, protected BattleInputRigPart {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the API fixture sets its services up
    ApiTest::SetUp();
    StartBaseView(*this);
    StartRig(*this);
    WriteBuildingTables();
    std::vector<std::pair<std::string, std::string>> models;
    for (int32_t level = 1; level <= 6; ++level) {
      const std::string name = "m" + std::to_string(level);
      testing::RegisterEntityPrefab<MapStructure>(kModelPrefab + name);
      models.emplace_back(name, kModelPrefab + name);
    }
    testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle, testing::EffectBundleOf(models).ToBytes());
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20","5|2|1|20|25","6|7|2|30|10"])");
    TutorialManager::Instance().SetDone(true);
    // The HUD's refresh is answered as the server answers it.
    server_->SetDefaultReply([](const FakeGameServer::Command& c) {
      return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
    });
    testing::MakeMaterialsRoot();
    MainMenuPanel::RegisterWindow();
    BuildingLevelWindow::RegisterWindow();
    BuildingDetailWindow::RegisterWindow();
    engine::Prefabs::Register(kHudPath, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Hud", parent);
      go->AddComponent<MainHudWindow>();
      return go;
    });
    WindowManager::Instance().AddRow<MainHudWindow>(kHudRow, kHudPath);
    WindowManager::Instance().GetOrCreate<MainHudWindow>()->Open();
    MainHudWindow::hudInputReady = true;
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    PlayerData::SetCapacity3(100000);
    SetWallet(5000, 5000, 5000, 1000);
    PlayerData::GetInfo().workerCount = 5;
    rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});
    Step(kFrame);
  }
  void TearDown() override {
    BuffModel::Instance().buffs.clear();
    BaseView::Instance().DestroyAll();
    StopRig();
    StopBaseView();
    ApiTest::TearDown();
    ClientSession::Restart();
  }

  // The content read again, with the tables the windows read (the session
  // keeps their hash manifest only until its content is read again).
  static void WriteBuildingTables() {
    ClientSession::ReloadContent();
    GameDataRegistry::DropLevelTables();
    std::vector<PackedTable> tables = {TablePacker::Pack("price_steps_resource1", {{"1", "1", "0", "1"}}),
                                       TablePacker::Pack("price_steps_time", {{"1", "0.01", "0", "1"}})};
    for (int32_t type : {5, 6, 11, 14, 63, 69, 25, 26, 27}) {
      tables.push_back(TablePacker::Pack("levels_" + std::to_string(type), ModelLevels(6)));
    }
    TableGrid locked = ModelLevels(2);
    for (auto& row : locked) row[6] = "5";  // main building level 5 needed
    tables.push_back(TablePacker::Pack("levels_28", locked));
    // The visitor building's features at levels 1 and 2.
    tables.push_back(TablePacker::Pack(
        "level_features", {{"1", "0", "", "", "", "", "i_a", "t_a", "i_b", "t_b", "", "", "", ""},
                           {"2", "2", "i_c", "t_c", "", "", "i_a", "t_a", "i_b", "t_b", "i_c", "t_c", "", ""}}));
    // Combat figures of types 7 (level 2), 11 and 69 (level 1); the post
    // figure of type 14 at level 1.
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kCombatInfoTable),
                                       {{"7", "2", "9", "1", "1"}, {"11", "1", "4", "0", "2"}, {"69", "1", "25", "2", "0"}}));
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kCommanderSlotInfoTable), {{"14", "1", "10"}}));
    // The further statistics of types 14, 11 and 69 at level 1: 12, 17 to
    // 20, 23 and 24 in that order.
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kBuildingStatTable),
                                       {{"14", "1", "0", "0", "6", "0", "0", "0", "0", "0"},
                                        {"11", "1", "15", "0", "0", "0", "0", "3", "0", "0"},
                                        {"69", "1", "0", "0", "0", "8", "0", "0", "30", "0"}}));
    WriteTables(tables, {{5, 0, 1, 4, {5}, 6},
                         {6, 0, 1, 2, {5}, 6},
                         {11, 0, 1, 2, {5}, 6},
                         {14, 0, 1, 5, {5}, 6},
                         {63, 0, 1, 3, {5}, 6},
                         {69, 0, 1, 2, {5}, 6},
                         {30, 0, 1, 1, {2, 3}, 1},
                         {25, 10, 1, 3, {5}, 6},
                         {26, 10, 1, 4, {5}, 6},
                         {27, 10, 1, 7, {5}, 6},
                         {28, 10, 1, 3, {5}, 2},
                         {4, 5, 1, 2, {5}, 2},
                         {13, 13, 1, 3, {5}, 3},
                         {8, 10, 1, 3, {5}, 6}});
  }

  static Building* Find(int32_t id) { return BaseView::Instance().FindBuildingById(id); }
  static BuildingLevelWindow* Window() { return WindowManager::Instance().Get<BuildingLevelWindow>(); }
  static MainMenuPanel* Bar() { return WindowManager::Instance().Get<MainMenuPanel>(); }
  static Button2D* SlotButton(int32_t code) {
    MainMenuPanel* bar = Bar();
    for (int32_t i = 0; bar != nullptr && i < bar->buttonCount; ++i) {
      if (bar->actionCodes[static_cast<size_t>(i)] == code) return bar->slots[static_cast<size_t>(i)]->button.Get();
    }
    return nullptr;
  }
  // Buildings made again by an upgrade get their tap targets too.
  static void AddColliders() {
    for (const auto& building : BaseView::Instance().GetBuildings()) {
      engine::GameObject* go = building->gameObject();
      if (go->GetComponent<engine::BoxCollider>() != nullptr) continue;
      go->SetLayer(SceneRefs::layers[BattleInputController::kMapObjectLayer]);
      const GridPoint size = building->GetFootprintSize();
      go->AddComponent<engine::BoxCollider>()->SetSize({static_cast<float>(size.x), 1.0f, static_cast<float>(size.y)});
    }
  }
  // A tap on the building's middle, then on the bar's button of the action.
  void TapBuilding(int32_t id) {
    Step(kFrame);  // objects replaced by an earlier upgrade are gone
    AddColliders();
    const Building* b = Find(id);
    ASSERT_NE(b, nullptr);
    const GridPoint cell = b->GetCell();
    const GridPoint size = b->GetFootprintSize();
    Down(ScreenOf(static_cast<float>(cell.x) + size.x / 2.0f, static_cast<float>(cell.y) + size.y / 2.0f));
    Up();
    ASSERT_EQ(SceneRefs::selection->GetSelected(), Find(id)->gameObject());
  }
  void OpenThroughBar(int32_t id, int32_t action) {
    TapBuilding(id);
    Tap(SlotButton(action));
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Window()->IsOpen());
  }
  static void StartDiscount(int32_t percent) {
    BuffModel::TimedBuff buff;
    buff.id = 1;
    buff.type = BuffModel::kDiscountType;
    buff.percent = percent;
    buff.active = true;
    buff.startTime = kStartMs / 1000 - 10;
    buff.duration = 3600;
    BuffModel::Instance().buffs[buff.id] = buff;
  }
  // The group of buildings 6 (at its top level), 2 and 5 selected
  // together: the bar's upgrade opens its group form, whose button pays the
  // two upgradable members at once.
  void UpgradeGroupThroughBar(bool premium) {
    OpenThroughBar(2, MainMenuPanel::kActionInfo);
    Window()->Close();
    MapSelectionController& selection = *SceneRefs::selection;
    selection.ClearCompanions();
    for (int32_t id : {6, 2, 5}) selection.AddCompanion(Find(id)->gameObject());
    Tap(SlotButton(MainMenuPanel::kActionUpgrade));
    BuildingLevelWindow* w = Window();
    ASSERT_TRUE(w->IsOpen());
    EXPECT_EQ(w->groupCount, 2) << "the top-level member is not counted";
    EXPECT_EQ(TextOf(w->cost1Label), DeviceUtil::FormatCount(400));
    EXPECT_EQ(TextOf(w->groupCountLabel), "x2");
    EXPECT_EQ(w->shown.Get(), Find(2)) << "the first upgradable member";
    const WalletAmounts before = Wallet();
    const int32_t price = BuffModel::Instance().ApplyDiscount(w->GetGroupInstantPrice());
    ScriptReply(140020, WalletPayload({before[0] - 400, before[1] - 40, before[2], before[3]}));
    ScriptReply(140029, WalletPayload({before[0], before[1], before[2], before[3] - price}));
    if (premium) {
      // Refused when the wallet fell short while the confirmation stood.
      Tap(w->instantButton.Get());
      SetWallet(before[0], before[1], before[2], price - 1);
      ConfirmBox();
      Exchange();
      EXPECT_TRUE(server_->CommandsOf(140029).empty());
      EXPECT_EQ(Find(2)->GetLevel(), 1);
      SetWallet(before[0], before[1], before[2], before[3]);
      Tap(w->instantButton.Get());
      ConfirmBox();
    } else {
      Tap(w->upgradeButton.Get());
    }
    Exchange();
    EXPECT_FALSE(w->IsOpen());
    if (premium) {
      ASSERT_EQ(server_->CommandsOf(140029).size(), 1u);
      EXPECT_EQ(Params(140029), R"({"building_ids":[2,5],"premium":)" + std::to_string(price) + "}");
      EXPECT_EQ(Wallet(), (WalletAmounts{before[0], before[1], before[2], before[3] - price}));
    } else {
      ASSERT_EQ(server_->CommandsOf(140020).size(), 1u);
      EXPECT_EQ(Params(140020), "[2,5]");
      EXPECT_EQ(Wallet(), (WalletAmounts{before[0] - 400, before[1] - 40, before[2], before[3]}));
    }
    Step(kFrame);
    EXPECT_EQ(Find(2)->GetLevel(), 2);
    EXPECT_EQ(Find(5)->GetLevel(), 2);
    EXPECT_EQ(Find(6)->GetLevel(), 2);
  }
  // The option box on top: its option button runs the confirmation.
  static void ConfirmBox() {
    MessageBoxPopup* box = nullptr;
    for (MessageBoxPopup* b : engine::GameObject::FindObjectsOfType<MessageBoxPopup>()) {
      if (b->IsOpen() && b->optionButton) box = b;
    }
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->optionButton);
    box->optionButton->Raise(UiEventKind::Click);
  }
};

}  // namespace game::testing
