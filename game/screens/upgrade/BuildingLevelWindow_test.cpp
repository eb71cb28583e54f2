// The building level window on its own prefab, opened the way the player
// opens it: a tap on a building through the input driver, then the action
// bar's button. Its buttons reach the fake game server through the real
// transport.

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
#include "game/battle/control/SelectionState.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/flow/ResourceBuilding.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/BuffModel.h"
#include "game/models/InventoryCounts.h"
#include "game/models/SceneRefs.h"
#include "game/net/keys/CommonKeys.h"
#include "game/scene/BaseLayout.h"
#include "game/scene/PlayerData.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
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

namespace game {
namespace {

const std::string kModelPrefab = "test/level_model_";
constexpr const char* kHudPath = "UI/Test/LevelHud";
constexpr int32_t kHudRow = 9411;

void Tap(Button2D* button) {
  ASSERT_NE(button, nullptr);
  button->OnTouchBegan(0.0f, 0.0f);
  button->OnTouchEnded(0.0f, 0.0f);
}

std::string TextOf(const engine::Ref<Label2D>& label) { return label ? label->GetText() : std::string("<none>"); }
std::string TextOf(Element2D* row, std::string_view child) {
  engine::Transform* t = row->transform()->Find(std::string(child));
  auto* label = t ? t->GetComponent<Label2D>() : nullptr;
  return label ? label->GetText() : std::string("<none>");
}
bool Highlighted(const engine::Ref<Label2D>& label) {
  engine::Transform* t = label->transform()->Find(std::string(Label2D::kTextChildName));
  return t != nullptr && t->GetComponent<UITextInstance>()->IsHighlighted();
}
bool Visible(const engine::Ref<Element2D>& e) { return e && e->IsVisible(); }
template <class T>
bool Visible(const engine::Ref<T>& e) {
  return e && e->IsVisible();
}
const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

JsonObject WalletPayload(const WalletAmounts& w) {
  return JsonObject{{std::string(ProtocolKeys::kWallet1), std::to_string(w[0])},
                    {std::string(ProtocolKeys::kWallet2), std::to_string(w[1])},
                    {std::string(ProtocolKeys::kWallet3), std::to_string(w[2])},
                    {std::string(ProtocolKeys::kPremium), std::to_string(w[3])}};
}

// Level rows whose models are named by their level ("m1", "m2", ...), with
// room for the columns of every row class.
TableGrid ModelLevels(int32_t count) {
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
// level 2) at (30, 10). Types 5, 6, 14, 63 and 69 have models named by level;
// type 30 is allowed twice now and three times at the next main level.
class BuildingLevelRunTest : public BattleInputRigOn<testing::BaseViewTest> {
 protected:
  void SetUp() override {
    BattleInputRigOn<testing::BaseViewTest>::SetUp();
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
    GameDataRegistry::DropLevelTables();
    std::vector<PackedTable> tables = {TablePacker::Pack("price_steps_resource1", {{"1", "1", "0", "1"}}),
                                       TablePacker::Pack("price_steps_time", {{"1", "0.01", "0", "1"}})};
    for (int32_t type : {5, 6, 14, 63, 69}) {
      tables.push_back(TablePacker::Pack("levels_" + std::to_string(type), ModelLevels(6)));
    }
    WriteTables(tables, {{5, 0, 1, 4, {5}, 6},
                         {6, 0, 1, 2, {5}, 6},
                         {14, 0, 1, 5, {5}, 6},
                         {63, 0, 1, 3, {5}, 6},
                         {69, 0, 1, 2, {5}, 6},
                         {30, 0, 1, 1, {2, 3}, 1}});
    std::vector<std::pair<std::string, std::string>> models;
    for (int32_t level = 1; level <= 6; ++level) {
      const std::string name = "m" + std::to_string(level);
      testing::RegisterEntityPrefab<MapStructure>(kModelPrefab + name);
      models.emplace_back(name, kModelPrefab + name);
    }
    testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle, testing::EffectBundleOf(models).ToBytes());
    SelectionState::ResetForTesting();
    TutorialManager::ResetForTesting();
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    LoadOwnBase(R"(["1|1|1|10|10","2|2|1|20|20","5|2|1|20|25","6|7|2|30|10"])");
    TutorialManager::Instance().SetDone(true);
    // The HUD's refresh is answered as the server answers it.
    server_->SetDefaultReply([](const FakeGameServer::Command& c) {
      return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
    });
    KitMaterials::RegisterDefaults();
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->SetActive(false);
    root->AddComponent<engine::AudioSource>();
    root->AddComponent<VeskerUI>()->interfaceCamera = root->AddComponent<engine::Camera>();
    root->SetActive(true);
    MainMenuPanel::RegisterWindow();
    BuildingLevelWindow::RegisterWindow();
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
    InventoryCounts::ResetForTesting();
    KitMaterials::ResetForTesting();
    VeskerUI::ResetForTesting();
    WindowManager::ResetForTesting();
    BaseView::Instance().DestroyAll();
    TutorialManager::ResetForTesting();
    SelectionState::ResetForTesting();
    BaseLayout::ResetForTesting();
    PlayerDataLoader::ResetForTesting();
    BattleInputRigOn<testing::BaseViewTest>::TearDown();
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
  void OpenThroughBar(int32_t id, int32_t action) {
    Step(kFrame);  // objects replaced by an earlier upgrade are gone
    AddColliders();
    const Building* b = Find(id);
    ASSERT_NE(b, nullptr);
    const GridPoint cell = b->GetCell();
    const GridPoint size = b->GetFootprintSize();
    Down(ScreenOf(static_cast<float>(cell.x) + size.x / 2.0f, static_cast<float>(cell.y) + size.y / 2.0f));
    Up();
    ASSERT_EQ(SceneRefs::selection->GetSelected(), Find(id)->gameObject());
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

TEST_F(BuildingLevelRunTest, TheBarsUpgradeButtonShowsTheNextLevelAndItsButtonStartsTheWork) {
  OpenThroughBar(2, MainMenuPanel::kActionUpgrade);
  BuildingLevelWindow* w = Window();
  EXPECT_EQ(w->shown.Get(), Find(2));
  EXPECT_FALSE(w->infoMode);
  EXPECT_NE(TextOf(w->titleLabel).find(Text(BuildingLevelWindow::kNextLevelTextId) + " 2"), std::string::npos)
      << TextOf(w->titleLabel);
  EXPECT_TRUE(Visible(w->costRoot));
  EXPECT_FALSE(Visible(w->requirementLabel));
  EXPECT_EQ(TextOf(w->cost1Label), DeviceUtil::FormatCount(200));
  EXPECT_EQ(TextOf(w->cost2Label), DeviceUtil::FormatCount(20));
  EXPECT_FALSE(Highlighted(w->cost1Label));
  EXPECT_FALSE(Visible(w->unlockArea));
  // The instant price: 200 of resource 1, 20 of resource 2 and 120 seconds.
  EXPECT_EQ(TextOf(w->instantPriceLabel), DeviceUtil::FormatCount(w->GetInstantPrice()));
  EXPECT_FALSE(Visible(w->discountMark));

  ScriptReply(140006, WalletPayload({4800, 4980, 5000, 1000}));
  // A wallet short of resource 1 highlights its cost.
  SetWallet(199, 5000, 5000, 1000);
  w->ShowBuilding(Find(2), false);
  EXPECT_TRUE(Highlighted(w->cost1Label));
  SetWallet(5000, 5000, 5000, 1000);
  w->ShowBuilding(Find(2), false);
  EXPECT_FALSE(Highlighted(w->cost1Label));

  Tap(w->upgradeButton.Get());
  Exchange();
  EXPECT_FALSE(w->IsOpen());
  const auto sent = server_->CommandsOf(140006);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"kind":2,"building_id":2,"type_id":2,"grid_x":20,"grid_y":20})");
  EXPECT_EQ(Find(2)->GetState(), Building::kStateWorking);
  EXPECT_EQ(Wallet(), (WalletAmounts{4800, 4980, 5000, 1000}));
}

TEST_F(BuildingLevelRunTest, TheInformationModeDrawsOneRowPerStatisticAndRedrawsTheProducerRow) {
  OpenThroughBar(6, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  EXPECT_TRUE(w->infoMode);
  EXPECT_NE(TextOf(w->titleLabel).find(SafeFormat::Format(Text(BuildingLevelWindow::kLevelTextId), 2)),
            std::string::npos);
  EXPECT_EQ(w->statCount, 1) << "a building of no kind of its own shows its health only";
  EXPECT_TRUE(Visible(w->statRows[0]));
  for (size_t i = 1; i < w->statRows.size(); ++i) EXPECT_FALSE(Visible(w->statRows[i])) << i;
  EXPECT_FALSE(Visible(w->costRoot));

  // A health bonus of 25 percent on 10 shows 3 (2.5 rounded up).
  auto row = std::make_shared<BuildingLevelRow>();
  row->level = 2;
  row->hitPoints = 10;
  Find(6)->SetCurrentLevelRow(row);
  InventoryCounts::Instance().SetOwnTable({{BuildingLevelWindow::kHealthBonusGroup, 25}});
  w->ShowBuilding(Find(6), true);
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild), "10");
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kBonusChild), "+3");

  // A producer: made amount over capacity first, redrawn every 12th frame.
  Building* producer = Make(40, 10, 1, Building::kStateIdle, {35, 35});
  auto* resource = dynamic_cast<ResourceBuilding*>(producer);
  ASSERT_NE(resource, nullptr);
  w->ShowBuilding(producer, true);
  ASSERT_GE(w->statCount, 3);
  EXPECT_EQ(w->statKinds[0], StatKind::ProducerFill);
  EXPECT_EQ(w->statKinds[1], StatKind::Capacity1);
  EXPECT_EQ(w->statKinds[2], StatKind::Production1);
  EXPECT_TRUE(w->periodicRowActive);
  resource->storedAmount = 0;
  w->ShowBuilding(producer, true);
  const std::string empty = "0/" + std::to_string(kProducerCapacity);
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild), empty);
  int32_t frames = 0;
  for (; frames < 20; ++frames) {
    resource->storedAmount = 1234;
    Step(0.25f);
    if (TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild) != empty) break;
  }
  EXPECT_LE(frames, 12);
  // Then the row waits twelve frames again.
  resource->storedAmount = 77;
  for (int32_t i = 0; i < 11; ++i) Step(0.25f);
  EXPECT_NE(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild), "77/" + std::to_string(kProducerCapacity));
  Step(0.25f);
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild), "77/" + std::to_string(kProducerCapacity));
}

TEST_F(BuildingLevelRunTest, TheModelFollowsTheShownLevelAndTheCameraTheFootprint) {
  OpenThroughBar(2, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  Element3D* view = w->modelView.Get();
  ASSERT_NE(view, nullptr);
  engine::Camera* camera = view->previewCamera.Get();
  ASSERT_NE(camera, nullptr);
  const float fit = [&] {
    camera->SetOrthographicSize(1.0f);
    view->FitCameraToScreen();
    return camera->orthographicSize();
  }();
  const struct Case {
    int32_t type, level;
    bool info;
    float size, x, y;
    const char* model;
    int32_t entityLevel;
  } cases[] = {
      {5, 1, true, 9.33f, 7.6f, 7.06f, "m1", 1},    // 4 wide
      {6, 1, true, 5.0f, 4.5f, 7.06f, "m1", 1},     // 2 wide keeps the y of the wider one
      {69, 1, true, 5.0f, 4.22f, 8.6f, "m1", 1},    // 2 wide, type 69
      {14, 1, true, 14.21f, 11.22f, 5.69f, "m1", 1},  // 5 wide
      {63, 4, true, 6.0f, 5.22f, 5.69f, "m4", 4},   // 3 wide at level 4 keeps y
      {63, 4, false, 6.0f, 5.22f, 8.3f, "m5", 5},   // its upgrade shows level 5
      {63, 3, true, 6.0f, 5.22f, 8.3f, "m3", 3},
      {63, 3, false, 6.0f, 5.22f, 8.3f, "m4", 4},
      {63, 0, true, 6.0f, 5.22f, 8.3f, "m1", 1},    // level 0: model of level 1's row, entity level 1
  };
  int32_t id = 100;
  for (const Case& c : cases) {
    Building* b = Make(id++, c.type, c.level, Building::kStateIdle, {2, 2});
    ASSERT_NE(b, nullptr) << c.type;
    w->ShowBuilding(b, c.info);
    engine::GameObject* model = view->GetModel();
    ASSERT_NE(model, nullptr) << c.type;
    EXPECT_EQ(model->name(), kModelPrefab + c.model + "(Clone)") << c.type << " " << c.level;
    EXPECT_NEAR(camera->orthographicSize(), c.size * fit, 1e-3f) << c.type << " " << c.level;
    EXPECT_NEAR(camera->transform()->localPosition().x, c.x, 1e-4f) << c.type << " " << c.level;
    EXPECT_NEAR(camera->transform()->localPosition().y, c.y, 1e-4f) << c.type << " " << c.level;
    auto* entity = model->GetComponent<CombatEntity>();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetLevel(), c.entityLevel) << c.type << " " << c.level;
    BaseView::Instance().DeleteBuildingObject(*b);
  }
}

TEST_F(BuildingLevelRunTest, TheInstantPriceShowsTheTutorialTextOrTheRunningDiscount) {
  OpenThroughBar(2, MainMenuPanel::kActionUpgrade);
  BuildingLevelWindow* w = Window();
  const int32_t price = w->GetInstantPrice();
  ASSERT_GT(price, 0);

  for (const int32_t step : {1, 129}) {
    TutorialManager::Instance().SetStep(step);
    w->ShowBuilding(Find(2), false);
    EXPECT_EQ(TextOf(w->instantPriceLabel), Text(BuildingLevelWindow::kTutorialPriceTextId)) << step;
    EXPECT_FALSE(Visible(w->discountedPriceLabel));
  }
  TutorialManager::Instance().SetStep(TutorialManager::kFinishedStep);

  StartDiscount(20);
  w->ShowBuilding(Find(2), false);
  EXPECT_EQ(TextOf(w->instantPriceLabel), DeviceUtil::FormatCount(price));
  const engine::Color red = w->instantPriceLabel->GetTextColor();
  EXPECT_EQ((std::vector<float>{red.r, red.g, red.b}), (std::vector<float>{1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Visible(w->discountMark));
  EXPECT_EQ(TextOf(w->discountedPriceLabel), DeviceUtil::FormatCount(price * 80 / 100));
  EXPECT_EQ(TextOf(w->discountBadge), SafeFormat::Format(Text(BuildingLevelWindow::kDiscountBadgeTextId), 20));
}

TEST_F(BuildingLevelRunTest, TheInstantUpgradeIsRefusedWhenTheWalletFellShortBeforeTheConfirmation) {
  OpenThroughBar(2, MainMenuPanel::kActionUpgrade);
  BuildingLevelWindow* w = Window();
  const int32_t price = w->GetInstantPrice();
  ASSERT_LT(price, 1000);

  ScriptReply(140022, WalletPayload({5000, 5000, 5000, 1000 - price}));
  Tap(w->instantButton.Get());

  SetWallet(5000, 5000, 5000, price - 1);  // spent elsewhere while the box stood
  ConfirmBox();
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140022).empty());
  EXPECT_EQ(Wallet()[3], price - 1);
  EXPECT_EQ(Find(2)->GetLevel(), 1);
  EXPECT_TRUE(w->IsOpen());

  SetWallet(5000, 5000, 5000, 1000);
  Tap(w->instantButton.Get());
  ConfirmBox();
  Exchange();
  const auto sent = server_->CommandsOf(140022);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(JsonCodec::Serialize(sent[0].params).find(std::to_string(price)), std::string::npos)
      << JsonCodec::Serialize(sent[0].params);
  EXPECT_EQ(Wallet()[3], 1000 - price);
  EXPECT_EQ(Find(2)->GetLevel(), 2);
  EXPECT_FALSE(w->IsOpen());
}

TEST_F(BuildingLevelRunTest, TheGroupFormPaysForItsUpgradableMembersWithResources) { UpgradeGroupThroughBar(false); }

TEST_F(BuildingLevelRunTest, TheGroupFormPaysForItsUpgradableMembersWithPremium) { UpgradeGroupThroughBar(true); }

TEST_F(BuildingLevelRunTest, TheMainBuildingsUpgradeListsWhatItsNextLevelUnlocks) {
  OpenThroughBar(1, MainMenuPanel::kActionUpgrade);
  BuildingLevelWindow* w = Window();
  EXPECT_TRUE(Visible(w->unlockArea));
  EXPECT_FALSE(Visible(w->standardArea));
  ListView2D* list = w->unlockList.Get();
  ASSERT_NE(list, nullptr);
  // Type 7 from 0 to 2 (new), type 30 from 2 to 3; type 2 stays at 6.
  ASSERT_EQ(list->GetItemCount(), 2);
  const struct {
    const char* count;
    bool isNew;
  } expected[] = {{"2", true}, {"1", false}};
  for (int32_t i = 0; i < 2; ++i) {
    auto* cell = dynamic_cast<ListItem2D*>(list->GetItem(i));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->parts[1]->GetComponent<Label2D>()->GetText(), expected[i].count) << i;
    EXPECT_EQ(cell->parts[2]->activeSelf(), expected[i].isNew) << i;
  }
}

}  // namespace
}  // namespace game
