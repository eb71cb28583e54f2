// The building level window opened the way the player opens it: a tap on
// a building, then the action bar's button.

#include "game/screens/upgrade/BuildingWindowsFixture_test.h"

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/data/PrefabSpawner.h"
#include "game/base/presentation/ModelPresenter.h"
#include "engine/io/FileIO.h"
#include "engine/io/Application.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/MapObjectData.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/MultiValueLevelRow.h"
#include "game/base/PlayerProfile.h"
#include "game/models/SquadSet.h"
#include "game/net/ProtocolKeys.h"
#include "game/platform/AccountSession.h"
#include "game/screens/TapNoticePopup.h"
#include "game/models/UnitLevelIndex.h"
#include "game/core/GameClock.h"
#include "game/base/ProductionQueue.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

using namespace game::testing;
using BuildingLevelRunTest = BuildingWindowsTest;

// Follows a resource upgrade from the bar to the server: the mode and costs first, then the
// highlight of a cost that cannot be paid, then the tap, the one command it sends and the state it
// leaves. Building 2 stands at level 1, hence the " 2" looked for in the title.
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
  // The unlock area belongs to the main building's upgrade, and this building is of another type.
  EXPECT_FALSE(Visible(w->unlockArea));
  // The instant price: 200 of resource 1, 20 of resource 2 and 120 seconds.
  EXPECT_EQ(TextOf(w->instantPriceLabel), DeviceUtil::FormatCount(w->GetInstantPrice()));
  EXPECT_FALSE(Visible(w->discountMark));

  // Scripted ahead of the tap so that the exchange finds its answer. The amounts are the wallet
  // after payment: 5000 - 200 = 4800 and 5000 - 20 = 4980.
  ScriptReply(140006, WalletPayload({4800, 4980, 5000, 1000}));
  // A wallet short of resource 1 highlights its cost.
  SetWallet(199, 5000, 5000, 1000);
  // 199 is one short of the cost of 200, the nearest amount that must highlight. The building is
  // shown again so that the cost panel is drawn against the new wallet.
  w->ShowBuilding(Find(2), false);
  EXPECT_TRUE(Highlighted(w->cost1Label));
  SetWallet(5000, 5000, 5000, 1000);
  w->ShowBuilding(Find(2), false);
  EXPECT_FALSE(Highlighted(w->cost1Label));

  Tap(w->upgradeButton.Get());
  Exchange();
  EXPECT_FALSE(w->IsOpen());
  const auto sent = server_->CommandsOf(140006);
  // An assertion that stops the test, because the next line reads the first command.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"kind":2,"building_id":2,"type_id":2,"grid_x":20,"grid_y":20})");
  // The resource upgrade starts work and leaves the building in its working state, unlike the
  // instant upgrade tested further down, which raises the level at once.
  EXPECT_EQ(Find(2)->GetState(), Building::kStateWorking);
  EXPECT_EQ(Wallet(), (WalletAmounts{4800, 4980, 5000, 1000}));
}

// Walks one window through several buildings, so each later step also shows that rows and panels
// of the building before it are replaced.
TEST_F(BuildingLevelRunTest, TheInformationModeDrawsOneRowPerStatisticAndRedrawsTheProducerRow) {
  OpenThroughBar(6, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  EXPECT_TRUE(w->infoMode);
  EXPECT_NE(TextOf(w->titleLabel).find(SafeFormat::Format(Text(BuildingLevelWindow::kLevelTextId), 2)),
            std::string::npos);
  EXPECT_EQ(w->statCount, 1) << "a building of no kind of its own shows its health only";
  EXPECT_TRUE(Visible(w->statRows[0]));
  // The loop starts at the second row, since the first holds the health.
  for (size_t i = 1; i < w->statRows.size(); ++i) EXPECT_FALSE(Visible(w->statRows[i])) << i;
  EXPECT_FALSE(Visible(w->costRoot));
  // Its upgrade mode at the top level shows no gain.
  w->ShowBuilding(Find(6), false);
  // The labels inside a row have no references in the window and are found by their child names.
  engine::Transform* increase = w->statRows[0]->transform()->Find(std::string(BuildingLevelWindow::kIncreaseChild));
  EXPECT_FALSE(increase->GetComponent<Label2D>()->IsVisible());
  // An army camp: the army over its capacity first, and the units owned (none).
  Building* camp = Make(41, 4, 1, Building::kStateIdle, {40, 40});
  w->ShowBuilding(camp, true);
  // Three rows are expected, of which the first two are checked by kind.
  ASSERT_EQ(w->statCount, 3);
  EXPECT_EQ(w->statKinds[0], BuildingStatKind::ArmyFill);
  EXPECT_EQ(w->statKinds[1], BuildingStatKind::ArmySpace);
  EXPECT_TRUE(Visible(w->panelA));
  // Stops here if the list is missing, because the next line goes through the reference.
  ASSERT_TRUE(w->unitList);
  EXPECT_EQ(w->unitList->GetItemCount(), 0);

  // A health bonus of 25 percent on 10 shows 3 (2.5 rounded up).
  auto row = std::make_shared<BuildingLevelRow>();
  // A health of 10 is chosen so that 25 percent falls on a half, which tells rounding up (3) from
  // truncation (2). The row replaces the one the building came with.
  row->level = 2;
  row->hitPoints = 10;
  Find(6)->SetCurrentLevelRow(row);
  InventoryCounts::Instance().SetOwnTable({{BuildingLevelWindow::kHealthBonusGroup, 25}});
  w->ShowBuilding(Find(6), true);
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild), "10");
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kBonusChild), "+3");

  // A producer: made amount over capacity first, redrawn every 12th frame.
  Building* producer = Make(40, 10, 1, Building::kStateIdle, {35, 35});
  // The stored amount is a member of the producer class, so the base pointer is cast and the
  // result tested before use.
  auto* resource = dynamic_cast<ResourceBuilding*>(producer);
  ASSERT_NE(resource, nullptr);
  w->ShowBuilding(producer, true);
  // Guards the three indexed reads below. More rows than these are allowed.
  ASSERT_GE(w->statCount, 3);
  EXPECT_EQ(w->statKinds[0], BuildingStatKind::ProducerFill);
  EXPECT_EQ(w->statKinds[1], BuildingStatKind::Capacity1);
  EXPECT_EQ(w->statKinds[2], BuildingStatKind::Production1);
  EXPECT_TRUE(w->periodicRowActive);
  resource->storedAmount = 0;
  // Drawn once with nothing stored, so the text starts from a known "0/" and the capacity, and any
  // change after it comes from the periodic row.
  w->ShowBuilding(producer, true);
  const std::string empty = "0/" + std::to_string(kProducerCapacity);
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild), empty);
  int32_t frames = 0;
  // Steps until the text changes and counts the steps before the change. If it never changes, the
  // count ends at 20 and fails the limit of 12 below. The amount is written anew before each step,
  // so the result does not hang on what the step itself does to it.
  for (; frames < 20; ++frames) {
    resource->storedAmount = 1234;
    Step(0.25f);
    if (TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild) != empty) break;
  }
  EXPECT_LE(frames, 12);
  // Then the row waits twelve frames again.
  resource->storedAmount = 77;
  // The loop above ended on a redraw, so counting starts afresh: eleven steps must keep the old
  // text, and the twelfth must draw 77.
  for (int32_t i = 0; i < 11; ++i) Step(0.25f);
  EXPECT_NE(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild), "77/" + std::to_string(kProducerCapacity));
  Step(0.25f);
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kValueChild), "77/" + std::to_string(kProducerCapacity));
}

// The clan building asks for the own squad and lists it once it has come:
// commanders first, then the units summed by type in the order first met.
TEST_F(BuildingLevelRunTest, TheClanBuildingListsTheSquadThatItsRequestBrings) {
  namespace K = ProtocolKeys;
  // Builds one entry of the squad's member list. Player and donor are the same in each, so type,
  // count and level are what sets the entries apart. The values are strings, and an empty level is
  // one of the cases.
  auto member = [](const char* type, const char* count, const char* level) {
    return JsonData(JsonObject{{std::string(K::kUnitId), type},
                               {std::string(K::kPlayerId), "u9"},
                               {std::string(K::kDonorText), "Cy"},
                               {std::string(K::kDonorValue), count},
                               {std::string(K::kDonorLast), level}});
  };
  // Type 4 comes twice, two units at level 3 and one at level 5, with type 2 between them. That
  // tests the summing, the order first met and the level kept from the first entry.
  ScriptReply(220017, JsonData(JsonObject{
                          {std::string(K::kUserIdText), AccountSession::Instance().GetUserId()},
                          {std::string(K::kSquadValues[1]), "10"},
                          {std::string(K::kSquadValues[3]), "2"},
                          {std::string(K::kMembers), JsonList{member("4", "2", "3"), member("2", "1", ""),
                                                              member("4", "1", "5")}},
                          {std::string(K::kSquadEntries), JsonList{JsonData(0)}},
                      }));
  // The window is opened on an ordinary building first, then given the clan building, whose type 8
  // is the one that lists the squad.
  OpenThroughBar(2, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  Building* hall = Make(42, 8, 1, Building::kStateIdle, {40, 40});
  w->ShowBuilding(hall, true);
  EXPECT_TRUE(Visible(w->panelA));
  Exchange();
  // Showing the clan building sends one request for the player's own squad, and its parameters
  // hold nothing but the user id.
  ASSERT_EQ(server_->CommandsOf(220017).size(), 1u);
  EXPECT_EQ(Params(220017), R"({"user_id":")" + AccountSession::Instance().GetUserId() + R"("})");
  // The list is drawn by a frame after the reply, not by the reply itself, and the drawing clears
  // the change flag.
  Step(kFrame);
  EXPECT_FALSE(SquadSet::Instance().ownSquadChanged) << "drawn";
  ListView2D* list = w->unitList.Get();
  // One commander and two unit types: the two entries of type 4 share a cell.
  ASSERT_EQ(list->GetItemCount(), 3);
  // Part 1 of a cell is its name or count and part 2 its level text.
  auto part = [&](int32_t cell, size_t i) {
    auto* item = dynamic_cast<ListItem2D*>(list->GetItem(cell));
    return item->parts[i]->GetComponent<Label2D>();
  };
  // The cells in order: the commander, shown with level 0; type 4 with 2 + 1 = 3 units at level 3,
  // not 5; type 2 with one unit, whose empty level reads as 1.
  const struct {
    std::string label;
    int32_t level;
  } cells[] = {{SquadSet::Instance().ownSquad.commanders[0].GetName(), 0}, {"3", 3}, {"1", 1}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(part(i, 1)->GetText(), cells[i].label) << i;
    EXPECT_EQ(part(i, 2)->GetText(), SafeFormat::Format(Text(BuildingLevelWindow::kLevelTextId), cells[i].level)) << i;
  }
  EXPECT_EQ(part(0, 1)->GetTextColor(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f})) << "a commander is green";

  // Another building leaves a later change for the clan building.
  w->ShowBuilding(Find(2), true);
  // The flag is set by hand while another building is shown. It must outlast the frame, or the
  // clan building would miss the change when it is shown next.
  SquadSet::Instance().ownSquadChanged = true;
  Step(kFrame);
  EXPECT_TRUE(SquadSet::Instance().ownSquadChanged);
}

// Runs a table of types and levels through the same window and compares the model, the camera's
// size and position, and the level given to the model's entity.
TEST_F(BuildingLevelRunTest, TheModelFollowsTheShownLevelAndTheCameraTheFootprint) {
  OpenThroughBar(2, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  Element3D* view = w->modelView.Get();
  ASSERT_NE(view, nullptr);
  engine::Camera* camera = view->previewCamera.Get();
  ASSERT_NE(camera, nullptr);
  // Measures the factor by which fitting to the screen scales a size of 1. The expected sizes
  // below are multiplied by it, so the table holds whatever the screen's proportions are.
  const float fit = [&] {
    camera->SetOrthographicSize(1.0f);
    view->FitCameraToScreen();
    return camera->orthographicSize();
  }();
  // Information mode expects the model of the building's level and upgrade mode that of the next
  // one. Type 63 appears on both sides of level 5: at level 4 the camera is at y 5.69, while its
  // upgrade view is framed at 8.3 like the lower levels.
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
    // Each building is placed on the same cell, which is why the loop deletes it before making the
    // next.
    Building* b = Make(id++, c.type, c.level, Building::kStateIdle, {2, 2});
    ASSERT_NE(b, nullptr) << c.type;
    w->ShowBuilding(b, c.info);
    engine::GameObject* model = view->GetModel();
    ASSERT_NE(model, nullptr) << c.type;
    // The "(Clone)" ending shows that the view holds an instance of the prefab and not the prefab
    // itself.
    EXPECT_EQ(model->name(), kModelPrefab + c.model + "(Clone)") << c.type << " " << c.level;
    EXPECT_NEAR(camera->orthographicSize(), c.size * fit, 1e-3f) << c.type << " " << c.level;
    EXPECT_NEAR(camera->transform()->localPosition().x, c.x, 1e-4f) << c.type << " " << c.level;
    EXPECT_NEAR(camera->transform()->localPosition().y, c.y, 1e-4f) << c.type << " " << c.level;
    auto* entity = model->GetComponent<CombatEntity>();
    ASSERT_NE(entity, nullptr);
    // Level 0 has no model of its own, so the entity is expected at level 1.
    EXPECT_EQ(entity->GetLevel(), c.entityLevel) << c.type << " " << c.level;
    BaseView::Instance().DeleteBuildingObject(*b);
  }
  // The window dump shows the framing.
  const std::string dump = WindowManager::Instance().DumpOpenWindows();
  // The dump is read after the last case, so the position sought is that case's 5.22 and 8.3.
  EXPECT_NE(dump.find("Model: [camera "), std::string::npos) << dump;
  EXPECT_NE(dump.find(" at (5.22, 8.3)]"), std::string::npos) << dump;
}

// The level-1 model is an armed structure here, so that type 69 shows its
// weapon, held still while the model turns; type 14 takes its battle state,
// type 11 a full stage display, and type 5 neither.
TEST_F(BuildingLevelRunTest, TheModelShowsTheDisplayStateOfItsType) {
  // Registered under the name of the level-1 model, so each building made below gets an armed
  // structure that can carry a weapon.
  engine::Prefabs::Register(kModelPrefab + "m1", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(kModelPrefab + "m1", parent);
    go->AddComponent<ArmedStructure>()->weaponPrefab = "weapons/gun";
    return go;
  });
  testing::RegisterEntityPrefab<MapStructure>("test/weapon");
  // The bundle is written before the window opens, so that the weapon can be found when the first
  // model is shown.
  engine::AssetBundleWriter weapons;
  weapons.AddPrefab("weapons/gun_1", "test/weapon");
  weapons.AddTextAsset("1|models", "");
  weapons.SetMainAsset("1|models");
  testing::WriteBuiltInBundle(PrefabSpawner::kModelBundle, weapons.ToBytes());
  OpenThroughBar(2, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  Element3D* view = w->modelView.Get();
  ASSERT_NE(view, nullptr);
  // Each row sets one expectation per effect, so a type that wrongly took the effect of another
  // would fail too.
  const struct {
    int32_t type;
    int32_t state;  // -1: the state the model came with
    bool weapon;
    bool fullStage;
  } cases[] = {{14, BuildingLevelWindow::kStateShownType14, false, false},
               {69, -1, true, false},
               {11, -1, false, true},
               {5, -1, false, false}};
  int32_t id = 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Building* b = Make(id++, c.type, 1, Building::kStateIdle, {2, 2});
    ASSERT_NE(b, nullptr);
    w->ShowBuilding(b, true);
    engine::GameObject* model = view->GetModel();
    ASSERT_NE(model, nullptr);
    auto* entity = model->GetComponent<ArmedStructure>();
    // The armed structure comes from the prefab registered above. Without it the checks below
    // would go through null.
    ASSERT_NE(entity, nullptr);
    if (c.state >= 0) {
      EXPECT_EQ(entity->GetState(), c.state);
    } else {
      // With -1 the test asks merely that the state is not the one of type 14.
      EXPECT_NE(entity->GetState(), BuildingLevelWindow::kStateShownType14);
    }
    // A full display is the fixed-point one. The other types must stay at the default value of
    // zero.
    EXPECT_EQ(entity->GetStageFraction(), c.fullStage ? Fixed::FromRaw(Fixed::kOneRaw) : Fixed());
    engine::Transform* weapon = model->transform()->Find(ArmedStructure::kFallenChildName);
    // Compares presence with expectation, so a weapon on a type that should have none fails as
    // well.
    ASSERT_EQ(weapon != nullptr, c.weapon);
    if (weapon != nullptr) {
      auto* preview = weapon->gameObject()->GetComponent<ModelPresenter>();
      ASSERT_NE(preview, nullptr);
      EXPECT_TRUE(preview->TurnStopped);
      // A second framing keeps the one weapon.
      EXPECT_EQ(entity->GetOrCreateAttachedPart(1), weapon->gameObject());
    }
    BaseView::Instance().DeleteBuildingObject(*b);
  }
}

TEST_F(BuildingLevelRunTest, TheInstantPriceShowsTheTutorialTextOrTheRunningDiscount) {
  OpenThroughBar(2, MainMenuPanel::kActionUpgrade);
  BuildingLevelWindow* w = Window();
  // Taken before any discount runs and used below as the full price.
  const int32_t price = w->GetInstantPrice();
  // A price of 0 would read the same with and without the discount.
  ASSERT_GT(price, 0);

  // Both ends of the tutorial range, which is inclusive.
  for (const int32_t step : {1, 129}) {
    TutorialManager::Instance().SetStep(step);
    w->ShowBuilding(Find(2), false);
    EXPECT_EQ(TextOf(w->instantPriceLabel), Text(BuildingLevelWindow::kTutorialPriceTextId)) << step;
    EXPECT_FALSE(Visible(w->discountedPriceLabel));
  }
  // Leaves the tutorial range, so that the price is a number again before the discount is tested.
  TutorialManager::Instance().SetStep(TutorialManager::kFinishedStep);

  StartDiscount(20);
  w->ShowBuilding(Find(2), false);
  EXPECT_EQ(TextOf(w->instantPriceLabel), DeviceUtil::FormatCount(price));
  const engine::Color red = w->instantPriceLabel->GetTextColor();
  // Alpha is left out of the comparison. The full price turns red while a discount runs, and the
  // reduced one stands in its own label.
  EXPECT_EQ((std::vector<float>{red.r, red.g, red.b}), (std::vector<float>{1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Visible(w->discountMark));
  // Twenty percent off leaves 80 percent in whole numbers, truncated: a price of 37 would give
  // 2960 / 100 = 29.
  EXPECT_EQ(TextOf(w->discountedPriceLabel), DeviceUtil::FormatCount(price * 80 / 100));
  EXPECT_EQ(TextOf(w->discountBadge), SafeFormat::Format(Text(BuildingLevelWindow::kDiscountBadgeTextId), 20));
}

// The wallet is checked again when the box is confirmed, since it may have changed after the tap
// that opened it. The first pass is refused, and the second goes through with the full amount.
TEST_F(BuildingLevelRunTest, TheInstantUpgradeIsRefusedWhenTheWalletFellShortBeforeTheConfirmation) {
  OpenThroughBar(2, MainMenuPanel::kActionUpgrade);
  BuildingLevelWindow* w = Window();
  const int32_t price = w->GetInstantPrice();
  // Keeps the wallet of 1000 sufficient for the tap, and the amount left in the scripted reply
  // above zero.
  ASSERT_LT(price, 1000);

  // The refused attempt sends no command, so this reply is still there for the second one.
  ScriptReply(140022, WalletPayload({5000, 5000, 5000, 1000 - price}));
  Tap(w->instantButton.Get());

  // One below the price, the nearest amount that must be refused.
  SetWallet(5000, 5000, 5000, price - 1);  // spent elsewhere while the box stood
  ConfirmBox();
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140022).empty());
  // A refusal costs nothing and leaves the level and the open window as they were, so the player
  // can try again.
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
  // The level rises with the reply itself, without a working state in between.
  EXPECT_EQ(Find(2)->GetLevel(), 2);
  EXPECT_FALSE(w->IsOpen());
}

// Sets up one reason for refusal at a time and removes it before the next, so each notice can have
// a single cause.
TEST_F(BuildingLevelRunTest, AnUpgradeIsRefusedForQueuedUnitsABusyLaneOrACostAboveTheStore) {
  engine::Resources::UnloadUnusedAssets();
  // The three notices get texts of their own, and the expected strings below are "#" with the text
  // id.
  WriteTexts({BuildingLevelWindow::kQueueBusyTextId, BuildingLevelWindow::kLaneBusyTextId,
              BuildingLevelWindow::kStorageFullTextId});
  OpenThroughBar(2, MainMenuPanel::kActionUpgrade);
  BuildingLevelWindow* w = Window();
  // The window's refusals are tap notices: the text of the one open, closed again.
  const auto refusal = [] {
    // The notice found is closed as it is read, so the next call reports a new one. An empty
    // string means that no notice was open.
    std::string text;
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      auto* notice = dynamic_cast<TapNoticePopup*>(handler);
      if (notice == nullptr || !notice->IsOpen()) continue;
      if (notice->textLabel) text = notice->textLabel->GetText();
      notice->Close(false);
    }
    return text;
  };
  const auto optionBox = [] {
    // An open box with an option button is the question of the instant upgrade.
    for (MessageBoxPopup* b : engine::GameObject::FindObjectsOfType<MessageBoxPopup>()) {
      if (b->IsOpen() && b->optionButton) return b;
    }
    // The cast gives both returns of the lambda the same pointer type, which its deduced return
    // type requires.
    return static_cast<MessageBoxPopup*>(nullptr);
  };
  // Units in the producer's queue hold the resource upgrade, not the instant one.
  ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*Find(2));
  // One unit, started now, so the queue is busy while the buttons are tapped.
  queue.Enqueue({TroopType{1}, 1});
  queue.startTimeMs = GameClock::NowMilliseconds();
  Tap(w->upgradeButton.Get());
  EXPECT_EQ(refusal(), "#4783");
  EXPECT_TRUE(w->IsOpen());
  // The same queue does not hold the instant upgrade: no notice comes, and the question opens
  // instead.
  Tap(w->instantButton.Get());
  EXPECT_EQ(refusal(), "");
  ASSERT_NE(optionBox(), nullptr) << "the instant upgrade asks";
  // Closed without an answer, so that a box found later would be a new one.
  optionBox()->Close();
  // Emptied, so that the next refusal cannot come from the queue.
  queue.items.clear();

  // A cost above the store refuses the instant upgrade with its own notice.
  PlayerData::SetCapacity1(100);
  // A capacity of 100 lies below the cost of 200 of resource 1, though the wallet could pay it.
  Tap(w->instantButton.Get());
  EXPECT_EQ(refusal(), "#96");
  EXPECT_EQ(optionBox(), nullptr);
  PlayerData::SetCapacity1(100000);

  // A research building whose lane runs refuses both.
  Building* lab = Make(40, 5, 1);
  ASSERT_NE(lab, nullptr);
  // Lane 0 counts as running once it has a unit and a start time.
  UnitLevelIndex::Instance().LaneUnit[0] = TroopType{1};
  UnitLevelIndex::Instance().LaneStartTime[0] = GameClock::NowMilliseconds();
  w->ShowBuilding(lab, false);
  // The busy lane refuses both buttons, unlike the queue above, which held back one of them.
  for (Button2D* button : {w->upgradeButton.Get(), w->instantButton.Get()}) {
    Tap(button);
    EXPECT_EQ(refusal(), "#4953");
    EXPECT_EQ(optionBox(), nullptr);
  }
  UnitLevelIndex::Instance().InitLevels();
  // Any command sent by mistake would reach the server in this exchange, so the two empty lists
  // show that neither the refusals nor the closed box sent one.
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(140006).empty());
  EXPECT_TRUE(server_->CommandsOf(140022).empty());
}

// The flag chooses the way of paying, false for resources and true for premium. The steps are
// otherwise shared with the next test.
TEST_F(BuildingLevelRunTest, TheGroupFormPaysForItsUpgradableMembersWithResources) { UpgradeGroupThroughBar(false); }

TEST_F(BuildingLevelRunTest, TheGroupFormPaysForItsUpgradableMembersWithPremium) { UpgradeGroupThroughBar(true); }

TEST_F(BuildingLevelRunTest, TheMainBuildingsUpgradeListsWhatItsNextLevelUnlocks) {
  OpenThroughBar(1, MainMenuPanel::kActionUpgrade);
  BuildingLevelWindow* w = Window();
  // The unlock list takes the place of the standard area, so the two must not show together.
  EXPECT_TRUE(Visible(w->unlockArea));
  EXPECT_FALSE(Visible(w->standardArea));
  ListView2D* list = w->unlockList.Get();
  ASSERT_NE(list, nullptr);
  // Type 7 from 0 to 2 (new), type 30 from 2 to 3; type 2 stays at 6.
  ASSERT_EQ(list->GetItemCount(), 2);
  // A cell tells the gain, not the new total: type 7 gains 2 - 0 = 2 and type 30 gains 3 - 2 = 1.
  // The mark for new belongs to a type that had none before.
  const struct {
    const char* count;
    bool isNew;
  } expected[] = {{"2", true}, {"1", false}};
  for (int32_t i = 0; i < 2; ++i) {
    auto* cell = dynamic_cast<ListItem2D*>(list->GetItem(i));
    ASSERT_NE(cell, nullptr);
    // Part 1 is the count and part 2 the mark, which is tested by its active state.
    EXPECT_EQ(cell->parts[1]->GetComponent<Label2D>()->GetText(), expected[i].count) << i;
    EXPECT_EQ(cell->parts[2]->activeSelf(), expected[i].isNew) << i;
  }
}

// The main camera is off while the model shows; an upgrade started, or one
// finished at once, tells the tutorial which type was upgraded.
TEST_F(BuildingLevelRunTest, AnUpgradeTellsTheTutorialItsTypeAndTheCameraComesBack) {
  // Fetched before the window opens, while the test can still assert that the scene has a main
  // camera.
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  ASSERT_NE(camera, nullptr);
  OpenThroughBar(2, MainMenuPanel::kActionUpgrade);
  EXPECT_FALSE(camera->enabled()) << "off behind the model";
  ScriptReply(140006, WalletPayload({4800, 4980, 5000, 1000}));
  Tap(Window()->upgradeButton.Get());
  Exchange();
  EXPECT_FALSE(Window()->IsOpen());
  EXPECT_TRUE(camera->enabled());
  // Building 2 is also of type 2, and it is the type that the tutorial is told.
  EXPECT_EQ(TutorialManager::Instance().lastBuildingType, 2);

  // Building 5 is of type 2 as well. Without the reset, the value left by the first upgrade would
  // satisfy the check after the second.
  TutorialManager::Instance().lastBuildingType = 0;
  OpenThroughBar(5, MainMenuPanel::kActionUpgrade);
  // The price is read from the open window, so the reply's premium amount fits the upgrade being
  // paid.
  ScriptReply(140022, WalletPayload({4800, 4980, 5000, 1000 - Window()->GetInstantPrice()}));
  Tap(Window()->instantButton.Get());
  ConfirmBox();
  Exchange();
  EXPECT_EQ(Find(5)->GetLevel(), 2);
  EXPECT_EQ(TutorialManager::Instance().lastBuildingType, 2);
  EXPECT_TRUE(camera->enabled());
}

// The visitor building's feature panel: the level's features in the
// information mode (none at level 0), the next level's added ones with
// their count in the upgrade mode; only the first statistic row stays.
TEST_F(BuildingLevelRunTest, TheVisitorBuildingShowsItsLevelsFeatures) {
  // The feature texts by their keys.
  const std::string folder = engine::Application::dataRoot() + "/Resources/" +
                             std::string(LocalizedStringTable::kResourceFolder);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(folder));
  // Keys and texts are paired by position: t_a is "A", t_b is "B" and t_c is "C".
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(folder + "lang_keys.bytes", EncodeStringTable({"t_a", "t_b", "t_c"})));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(folder + "lang_en.bytes", EncodeStringTable({"A", "B", "C"})));
  engine::Resources::SetRoot(engine::Application::dataRoot() + "/Resources");
  // Every content read again: these texts, and the windows' tables.
  WriteBuildingTables();
  // The language is loaded after the files are written and the resource root is set, since the
  // texts are read from there.
  LocalizedStringTable::Instance().SetLanguageIndex(0);
  ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  const auto byKey = [](const char* key) { return LocalizedStringTable::Instance().GetTextByKey(key); };
  // Proves that the texts were loaded. The checks below compare labels with the same lookup and
  // could otherwise agree on a missing text.
  ASSERT_EQ(byKey("t_c"), "C");
  OpenThroughBar(2, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  // Type 13 at level 1. The same building is shown in both modes, so the second view also has to
  // undo the first.
  Building* visitor = Make(50, 13, 1, Building::kStateIdle, {40, 30});
  w->ShowBuilding(visitor, true);
  EXPECT_TRUE(Visible(w->featureTop));
  EXPECT_TRUE(Visible(w->featureCurrentArea));
  EXPECT_FALSE(Visible(w->featureList));
  EXPECT_EQ(TextOf(w->featureLabels[0]), byKey("t_a"));
  EXPECT_EQ(TextOf(w->featureLabels[1]), byKey("t_b"));
  for (size_t i = 1; i < w->statRows.size(); ++i) EXPECT_FALSE(Visible(w->statRows[i])) << i;

  w->ShowBuilding(visitor, false);
  EXPECT_FALSE(Visible(w->featureCurrentArea));
  EXPECT_TRUE(Visible(w->featureList));
  EXPECT_TRUE(Visible(w->featureHeader));
  EXPECT_TRUE(Visible(w->featureNewMark));
  EXPECT_TRUE(Visible(w->addedFeatureRows[0]));
  EXPECT_FALSE(Visible(w->addedFeatureRows[1])) << "a feature without its keys";
  EXPECT_EQ(TextOf(w->addedFeatureLabels[0]), byKey("t_c"));
  // The count is 2 though a single row is drawn, because it comes from the table's row and not
  // from the features that could be shown.
  EXPECT_EQ(TextOf(w->featureCountLabel), "+2" + std::string(BuildingLevelWindow::kFeatureCountSuffix));

  // An unbuilt building has no current features, so the header, the area and the mark left by the
  // upgrade view must go.
  Building* unbuilt = Make(51, 13, 0, Building::kStateIdle, {40, 20});
  w->ShowBuilding(unbuilt, true);
  EXPECT_FALSE(Visible(w->featureHeader));
  EXPECT_FALSE(Visible(w->featureCurrentArea));
  EXPECT_FALSE(Visible(w->featureNewMark));

  w->Close();
  // No building is shown after this opening, so what is visible is the work of Open itself.
  w->Open();
  EXPECT_FALSE(Visible(w->featureTop)) << "every opening hides the panel";
}

// Panel B of a defence, a garrison, a paid line or a commander post: the
// figure, the targets, the second category, the caption and the bonus.
// Type 69 tells its reach in its rows' captions: range and area radius.
TEST_F(BuildingLevelRunTest, TheWideCannonsCaptionsTellItsReach) {
  OpenThroughBar(6, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  Building* cannon = Make(70, BuildingLevelWindow::kWideCameraType, 1, Building::kStateIdle, {40, 8});
  ASSERT_NE(cannon, nullptr);
  // The kind is written to the record after the building is made and before it is shown, so the
  // window treats it as a defence.
  cannon->record()->kind = BuildingKind::Defence;
  auto row = std::make_shared<CombatLevelRow>();
  row->level = 1;
  row->hitPoints = 200;
  // The reach in the caption adds the range 7.0 and the area radius 0.5, which gives 7.5.
  row->floats8to11 = {7.0f, 30.0f, 0.5f, 1.0f};
  cannon->SetCurrentLevelRow(row);
  w->ShowBuilding(cannon, true);
  ASSERT_EQ(w->statCount, 2);
  for (size_t i = 0; i < 2; ++i) {
    // The reach stands between the caption and its colon, in both rows.
    const std::string caption = Text(BuildingLevelWindow::StatCaptionIds[static_cast<size_t>(w->statKinds[i])]);
    EXPECT_EQ(TextOf(w->statRows[i].Get(), BuildingLevelWindow::kCaptionChild), caption + " (7.5):") << i;
  }
  w->ShowBuilding(Find(6), true);
  EXPECT_EQ(TextOf(w->statRows[0].Get(), BuildingLevelWindow::kCaptionChild).find("("), std::string::npos)
      << "other types name no reach";
}

TEST_F(BuildingLevelRunTest, TheCombatPanelShowsTheFiguresOfItsKindsRow) {
  // Texts are found by index, so the list must extend past the highest id used, 4381.
  std::vector<std::string> texts(5000);
  // Each text names its own id, so a failed check tells at once which text was chosen. The figure
  // text below needs a placeholder for its value.
  for (int32_t id : {30, 31, 32, 36, 37, 38, 1576, 3364, 4381}) texts[static_cast<size_t>(id)] = "t" + std::to_string(id);
  texts[BuildingLevelWindow::kFigureTextId] = "figure {0}";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  // The bonus is set before the first building, so the cases that expect none show that it stays
  // with the commander post.
  InventoryCounts::Instance().SetOwnTable({{BuildingLevelWindow::kCommanderSlotBonusGroup, 25}});
  // Building 6 (type 7 at level 2) as a defence, through the bar.
  Find(6)->record()->kind = BuildingKind::Defence;
  OpenThroughBar(6, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  ASSERT_TRUE(Visible(w->panelB));
  const auto child = [&w](std::string_view name) {
    // Takes the same way as the window does: from the target label to its parent and down by name.
    engine::Transform* t = w->combatTargetLabel->transform()->parent()->Find(std::string(name));
    return t->GetComponent<Label2D>();
  };
  const auto check = [&](const char* figure, const char* target, const char* second, const char* caption,
                         const char* bonus) {
    EXPECT_EQ(TextOf(w->combatFigureLabel), figure);
    EXPECT_EQ(TextOf(w->combatTargetLabel), target);
    EXPECT_EQ(TextOf(w->combatSecondLabel), second);
    EXPECT_EQ(child(BuildingLevelWindow::kCombatCaptionChild)->GetText(), caption);
    Label2D* bonusLabel = child(BuildingLevelWindow::kCombatBonusChild);
    // A null bonus means that the label must be hidden. Its text is then not looked at.
    EXPECT_EQ(bonusLabel->IsVisible(), bonus != nullptr);
    if (bonus != nullptr) {
      EXPECT_EQ(bonusLabel->GetText(), bonus);
    }
  };
  // Categories 1 and 1 give texts 30 + 1 and 36 + 1.
  check("figure 9", "t31", "t37", "t1576", nullptr);
  struct Case {
    const char* name;
    int32_t type;
    BuildingKind kind;
    const char *figure, *target, *second, *caption, *bonus;
    bool panelB = true;  // a garrison's information stands in panel C
  };
  // Type 69 appears twice with the same row. As a defence it gets the cannon's two texts, and as a
  // paid line the category text 36 and the usual caption.
  const Case cases[] = {
      {"the cannon names its shells", 69, BuildingKind::Defence, "figure 25", "t32", "t3364", "t4381", nullptr},
      {"a garrison", 11, BuildingKind::ItemSlots, "figure 4", "t30", "t38", "t1576", nullptr, false},
      {"a paid line: no cannon case", 69, BuildingKind::PaidLine, "figure 25", "t32", "t36", "t1576", nullptr},
      {"a commander post: 25 % of 10 rounded up", 14, BuildingKind::CommanderPost, "figure 10", "t30", "t36", "t1576",
       "+3"},
  };
  int32_t id = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Building* b = Make(++id, c.type, 1, Building::kStateIdle, {40, 8 + 3 * (id - 70)});
    ASSERT_NE(b, nullptr);
    b->record()->kind = c.kind;
    // The commander post does not write the second label, so a known text is put there for its
    // case. The other kinds replace it.
    w->combatSecondLabel->SetText("t36");
    // Each opening starts with the panels hidden, as the bar's opens do.
    w->Close();
    w->Open();
    w->ShowBuilding(b, true);
    EXPECT_EQ(Visible(w->panelB), c.panelB);
    // The labels are checked for the garrison too, although panel B is hidden: they are filled all
    // the same.
    check(c.figure, c.target, c.second, c.caption, c.bonus);
  }
}

TEST_F(BuildingLevelRunTest, APaidLinesToggleFollowsItsLevelClassAndDamage) {
  OpenThroughBar(6, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  struct Case {
    const char* name;
    int32_t level, objectClass;
    bool damaged, infoMode, toggle;
  };
  // The first case shows the toggle, and the next three each change one condition that hides it.
  // The last two differ in the damage alone.
  const Case cases[] = {
      {"a line below its top level, not of class 1", 2, 2, false, true, true},
      {"of class 1", 2, MapObjectData::kClassBuilding, false, true, false},
      {"unbuilt", 0, 2, false, true, false},
      {"at its top level", 6, 2, false, true, false},
      {"damaged, in upgrade mode", 2, 2, true, false, false},
      {"whole, in upgrade mode (the toggle as it stood)", 2, 2, false, false, true},
  };
  int32_t id = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Building* line = Make(++id, 6, c.level, Building::kStateIdle, {40, 8 + 3 * (id - 60)});
    ASSERT_NE(line, nullptr);
    line->record()->kind = BuildingKind::PaidLine;
    line->record()->objectClass = c.objectClass;
    line->record()->pending = c.damaged;
    // Set visible beforehand, so a hidden toggle is the window's doing, and the last case can show
    // that the window left it alone.
    w->modeToggle->SetVisible(true);
    w->ShowBuilding(line, c.infoMode);
    EXPECT_EQ(Visible(w->modeToggle), c.toggle);
  }
}

// In the information mode a building at the highest level the player may
// reach has no upgrade to switch to: the toggle hides; below it, it shows.
TEST_F(BuildingLevelRunTest, TheInformationModeAtTheAllowedMaximumHidesTheToggle) {
  OpenThroughBar(2, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  // Asked of the profile instead of being written as a number, so the test follows the limit that
  // the fixture's tables give.
  const int32_t top = PlayerProfile::Instance().GetMaxLevel(2);
  // Keeps top - 1 at level 1 or above, so that the lower case is a built building.
  ASSERT_GT(top, 1);
  struct Case {
    int32_t level;
    bool toggle;
  };
  int32_t id = 80;
  for (const Case c : {Case{top - 1, true}, Case{top, false}}) {
    SCOPED_TRACE(c.level);
    Building* b = Make(++id, 2, c.level, Building::kStateIdle, {40, 8 + 4 * (id - 80)});
    ASSERT_NE(b, nullptr);
    // The toggle starts visible in both cases, so that the second has something to hide.
    w->modeToggle->SetVisible(true);
    w->ShowBuilding(b, true);
    EXPECT_EQ(Visible(w->modeToggle), c.toggle);
  }
}

// A paid line shows its first decimal value as statistic 11 (never the
// cannon's own code) and no health; type 27 adds its second decimal value.
TEST_F(BuildingLevelRunTest, APaidLineShowsItsDecimalValuesAndType27ItsSecond) {
  OpenThroughBar(6, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  const auto row27 = std::make_shared<MultiValueLevelRow>();
  row27->level = 1;
  // The fractions show that the values are truncated: 7.9 reads 7 and 3.5 reads 3. The third value
  // must not appear.
  row27->floats = {7.9f, 3.5f, 1.0f};
  const auto row69 = std::make_shared<CombatLevelRow>();
  row69->level = 1;
  // 12.6 reads 12, and the 2.0 after it must not make a second row, since that row belongs to type
  // 27.
  row69->floats8to11 = {12.6f, 2.0f, 0.0f, 0.0f};
  struct Case {
    const char* name;
    int32_t type;
    std::shared_ptr<const BuildingLevelRow> row;
    std::vector<std::pair<BuildingStatKind, std::string>> rows;
  };
  const Case cases[] = {
      {"type 27: both decimals", 27, row27, {{BuildingStatKind::Damage, "7"}, {BuildingStatKind::SecondFigure, "3"}}},
      {"type 69: one row, code 11", 69, row69, {{BuildingStatKind::Damage, "12"}}},
  };
  int32_t id = 90;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Building* line = Make(++id, c.type, 1, Building::kStateIdle, {40, 8 + 8 * (id - 90)});
    ASSERT_NE(line, nullptr);
    // With this kind, type 69 reports its value under the common damage code.
    line->record()->kind = BuildingKind::PaidLine;
    line->SetCurrentLevelRow(c.row);
    w->ShowBuilding(line, true);
    // The exact count also proves that no health row follows.
    ASSERT_EQ(w->statCount, static_cast<int32_t>(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(w->statKinds[i], c.rows[i].first) << i;
      EXPECT_EQ(TextOf(w->statRows[i].Get(), BuildingLevelWindow::kValueChild), c.rows[i].second) << i;
    }
  }
}

// The statistics no level row carries come from the building statistics
// table at the shown level, in the order each kind lists them.
TEST_F(BuildingLevelRunTest, TheTableStatisticsShowInTheirKindsOrder) {
  OpenThroughBar(6, MainMenuPanel::kActionInfo);
  BuildingLevelWindow* w = Window();
  using S = BuildingStatKind;
  struct Case {
    const char* name;
    int32_t type;
    BuildingKind kind;
    std::vector<std::pair<BuildingStatKind, std::string>> rows;  // the health row after them
  };
  // The kind chooses which statistics are listed and in what order. The post's damage is "0"
  // because no commander is stationed in it.
  const Case cases[] = {
      {"a commander post: its figure, then 18", 14, BuildingKind::CommanderPost, {{S::Damage, "0"}, {S::Stat18, "6"}}},
      {"a clan building: 12 and 23", 11, BuildingKind::Clan, {{S::Stat12, "15"}, {S::Stat23, "3"}}},
      {"a drop point: 19 and 24", 69, BuildingKind::SquadDrop, {{S::Stat19, "8"}, {S::Stat24, "30"}}},
  };
  int32_t id = 110;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Building* b = Make(++id, c.type, 1, Building::kStateIdle, {40, 8 + 8 * (id - 110)});
    ASSERT_NE(b, nullptr);
    b->record()->kind = c.kind;
    w->ShowBuilding(b, true);
    // One more than the table lists, for the health row that each of these kinds puts last.
    ASSERT_EQ(w->statCount, static_cast<int32_t>(c.rows.size()) + 1);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(w->statKinds[i], c.rows[i].first) << i;
      EXPECT_EQ(TextOf(w->statRows[i].Get(), BuildingLevelWindow::kValueChild), c.rows[i].second) << i;
    }
    EXPECT_EQ(w->statKinds[c.rows.size()], S::Health);
  }
}

}  // namespace
}  // namespace game
