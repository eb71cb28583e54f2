// The battle screen's part of the wave-defence battle's item taps: the
// targeting a rebuild ends and the base's health and controls a repair
// gives back.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Prefabs.h"
#include "game/battle/control/ItemTapFixture_test.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/core/EntityCategory.h"
#include "game/core/ClientSession.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Both tests add their window row under this number, each with a prefab path of its own.
constexpr int32_t kScreenRow = 904;

// Adds a client session to the item tap fixture. As a member it lives as long as one test, because
// gtest builds a fresh fixture for each.
class BattleScreenItemTapTest : public ItemTapTest {
 protected:
  ClientSession session_;
};

TEST_F(BattleScreenItemTapTest, ARebuildEndsTheTargetingOfTheOpenBattleScreen) {
  CombatEntity* trap = Make(kCategoryTrap, BattleInputController::kMapObjectLayer, 20.5f, 20.5f);
  trap->ChangeState(CombatEntity::kStateDead);
  // A screen with none of its elements bound, so opening it and ending the targeting both run on
  // empty references.
  engine::Prefabs::Register("UI/Test/BattleScreen", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("screen", parent);
    go->AddComponent<BattleScreenWindow>();
    return go;
  });
  WindowManager::Instance().AddRow<BattleScreenWindow>(kScreenRow, "UI/Test/BattleScreen");
  BattleScreenWindow* screen = WindowManager::Instance().GetOrCreate<BattleScreenWindow>();
  ASSERT_NE(screen, nullptr);
  screen->Open();
  // Set by hand instead of through a slot, so the false expected below has to come from the tap.
  screen->targeting = true;
  BattleItemModel& items = BattleItemModel::Instance();
  items.SetSelectedKind(BattleItemModel::kRebuild);
  Tap(20.5f, 20.5f);
  EXPECT_FALSE(screen->targeting);
  EXPECT_EQ(items.GetSelectedKind(), BattleItemModel::kNone);
  EXPECT_EQ(BattleState::Instance().targetedAbilityType, 0);
}

TEST_F(BattleScreenItemTapTest, ARepairTakesTheBuildingsDamageOffTheBaseAndGivesTheScreenItsControlsBack) {
  CombatEntity* building = Make(kCategoryBuilding, BattleInputController::kMapObjectLayer, 30.5f, 30.5f);
  auto record = std::make_shared<MapObjectData>();
  // The same 12 keys the damage below; it ties the tapped building to its share of the destroyed
  // health.
  record->id = 12;
  building->gameObject()->AddComponent<MapObject>()->AttachRecord(record);
  BattleState& state = BattleState::Instance();
  state.totalBuildingHealth = Fixed::FromRaw(200 * Fixed::kOneRaw);
  // Of 110 destroyed, 60 belong to building 12. The repair leaves 50 of 200, which is 25 percent
  // destruction, so the label reads 100 - 25 = 75%.
  state.destroyedHealth = Fixed::FromRaw(110 * Fixed::kOneRaw);
  state.damageByBuilding.insert_or_assign(12, Fixed::FromRaw(60 * Fixed::kOneRaw));
  engine::Prefabs::Register("UI/Test/BattleScreenWhole", &BattleScreenWindow::BuildPrefab);
  WindowManager::Instance().AddRow<BattleScreenWindow>(kScreenRow, "UI/Test/BattleScreenWhole");
  BattleScreenWindow* screen = WindowManager::Instance().GetOrCreate<BattleScreenWindow>();
  ASSERT_NE(screen, nullptr);
  // The panel is built hidden, so finding it visible at the end shows that the tap brought it up.
  ASSERT_FALSE(screen->battleControlsPanel->IsVisible());
  BattleItemModel::Instance().SetSelectedKind(BattleItemModel::kRepair);
  Tap(30.5f, 30.5f);
  EXPECT_EQ(screen->baseHealthLabel->GetText(), "75%");
  EXPECT_TRUE(screen->battleControlsPanel->IsVisible()) << "the use hands the fight's controls back";
  EXPECT_TRUE(screen->pickHintLabel->IsVisible()) << "the repair is still selected";
}

}  // namespace
}  // namespace game
