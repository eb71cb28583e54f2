// The battle item tap of the wave-defence battle: which tap uses which item
// on what, and the server report each use sends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/battle/control/BattleScreenRecorder_test.h"
#include "game/battle/control/ItemTapFixture_test.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/BattleState.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/home_battle/HomeBattleItemUseRequest.h"

namespace game {
namespace {

// Each value tells the test's switch which entity to build. Those built without a health argument
// start below full health, so the repair rows differ only in category, state or missing damage.
enum Target { kDamagedBuilding, kWholeBuilding, kFallenStructure, kFallenTrap, kOwnCommander, kEnemyCommander };
// One tap and its outcome. The field `used` means the record drops from 2 uses to 1, and `sent`
// lists the command ids expected in the queue, empty when the use sends no server command.
struct Row {
  const char* name;
  int32_t kind;
  Target target;
  bool used;
  std::vector<int32_t> sent;
};

// Each row a tap of its own, on a fresh session.
class ItemTapRowTest : public ItemTapTest, public ::testing::WithParamInterface<Row> {};

// Builds the row's target, selects the item, taps the target's own position, then checks the sent
// commands, the use count and the health. A refused tap has to leave all three as they were.
TEST_P(ItemTapRowTest, EachItemIsUsedOnlyOnItsKindOfTarget) {
  const Row& row = GetParam();
  SCOPED_TRACE(row.name);
  BattleItemModel& items = BattleItemModel::Instance();
  // Two uses let a single use show as 1 and a refused tap as 2. The row without an item stores its
  // record under kNone too, and that record has to stay at 2.
  items.itemRecords[row.kind] = BattleItemRecord{2, 0, 0};
  CombatEntity* e = nullptr;
  switch (row.target) {
    case kDamagedBuilding:
      e = Make(kCategoryBuilding, BattleInputController::kMapObjectLayer, 20.5f, 20.5f);
      break;
    case kWholeBuilding:
      // Health 100 equals the maximum, so IsDamaged is false and the repair is refused although
      // category and state would allow it.
      e = Make(kCategoryArmedStructure, BattleInputController::kMapObjectLayer, 20.5f, 20.5f, 100);
      break;
    case kFallenStructure:
      // The structure is also below full health, so the dead state set next is what makes
      // CanTarget refuse the repair.
      e = Make(kCategoryArmedStructure, BattleInputController::kMapObjectLayer, 20.5f, 20.5f);
      e->ChangeState(CombatEntity::kStateDead);
      break;
    case kFallenTrap:
      e = Make(kCategoryTrap, BattleInputController::kMapObjectLayer, 20.5f, 20.5f);
      e->ChangeState(CombatEntity::kStateDead);
      break;
    case kOwnCommander:
    case kEnemyCommander: {
      // A commander lies on the unit layer. A repair casts at the map object layer first and
      // reaches the commander through the fallback cast, so it is the category check in CanTarget
      // that refuses it.
      auto* unit = Make<CommanderUnit>(kCategoryCommander, BattleInputController::kUnitLayer, 20.5f, 20.5f);
      unit->playerSide = row.target == kOwnCommander;
      e = unit;
      break;
    }
  }
  items.SetSelectedKind(row.kind);
  // Read before the tap, as the reference for rows in which the health must not change.
  const int32_t healthBefore = e->GetHealth().RoundToInt();
  Tap(20.5f, 20.5f);
  EXPECT_EQ(Sent(), row.sent);
  EXPECT_EQ(items.GetRecord(row.kind) ? items.GetRecord(row.kind)->usesLeft : 2, row.used ? 1 : 2);
  // A rebuild counts as a use but does not go through HealToFull. The tapped trap therefore keeps
  // its health, while a repair or a heal ends at 100.
  const bool heals = row.used && row.kind != BattleItemModel::kRebuild;
  EXPECT_EQ(e->GetHealth().RoundToInt(), heals ? 100 : healthBefore);
  engine::GameObject::DestroyImmediate(e->gameObject());
}

// The rebuild row is used yet sends nothing, because ReportUse answers a rebuild through the
// battle screen instead of the server. The refused rows each fail a different condition of
// CanTarget, or have no item selected.
INSTANTIATE_TEST_SUITE_P(Rows, ItemTapRowTest,
                         ::testing::Values(
                             Row{"repair a damaged building", BattleItemModel::kRepair, kDamagedBuilding, true, {280006}},
                             Row{"repair a whole building", BattleItemModel::kRepair, kWholeBuilding, false, {}},
                             Row{"repair a fallen structure", BattleItemModel::kRepair, kFallenStructure, false, {}},
                             Row{"repair a commander", BattleItemModel::kRepair, kOwnCommander, false, {}},
                             Row{"rebuild a fallen trap", BattleItemModel::kRebuild, kFallenTrap, true, {}},
                             Row{"rebuild a damaged building", BattleItemModel::kRebuild, kDamagedBuilding, false, {}},
                             Row{"heal the own commander", BattleItemModel::kHeal, kOwnCommander, true, {280008}},
                             Row{"heal an enemy commander", BattleItemModel::kHeal, kEnemyCommander, false, {}},
                             Row{"heal a building", BattleItemModel::kHeal, kDamagedBuilding, false, {}},
                             Row{"no item selected", BattleItemModel::kNone, kDamagedBuilding, false, {}}));

// One building goes through four taps in turn: a drag, a real repair, a repair with no uses left
// and a tap outside the battle. The later steps rely on the state the earlier ones leave.
TEST_F(ItemTapTest, TheRepairReportCarriesTheStageAndTheTargetAndADragUsesNothing) {
  CombatEntity* building = Make(kCategoryBuilding, BattleInputController::kMapObjectLayer, 30.5f, 30.5f);
  BattleItemModel& items = BattleItemModel::Instance();
  items.SetSelectedKind(BattleItemModel::kRepair);
  const engine::Vector2 p = ScreenOf(30.5f, 30.5f);
  Down(p);
  // The finger goes 60 pixels away and returns to its start. The touch still counts as moved, so
  // HandleItemTap returns at the release even though the end point lies on the building.
  Move({p.x + 60.0f, p.y});
  Move(p);
  Up();
  EXPECT_TRUE(Sent().empty()) << "a drag back onto the building uses nothing";
  mover_->Stop();  // the drag panned the camera

  Tap(30.5f, 30.5f);
  ASSERT_EQ(Sent(), std::vector<int32_t>{280006});
  // The queue holds just this one command, as the assertion above has shown, so the front entry is
  // the repair report.
  auto m = std::dynamic_pointer_cast<HomeBattleItemUseRequest>(NetworkManager::Instance().commands().front());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->level, kItemTapStage);
  EXPECT_EQ(m->targetId, building->GetId());
  // Used up: it may go below zero, the battle screen offers only items left.
  items.itemRecords[BattleItemModel::kRepair].usesLeft = 0;
  // The first repair filled the health, and CanTarget refuses an undamaged building. Lowering it
  // to 10 makes the next tap a real use, which takes the count from 0 to -1.
  building->SetHealth(Fixed::FromFloat(static_cast<float>(10)));
  Tap(30.5f, 30.5f);
  EXPECT_EQ(items.GetRecord(BattleItemModel::kRepair)->usesLeft, -1);

  // Outside the wave-defence battle the tap leaves the item alone.
  BattleState::Instance().phase = 0;
  // Damaged again, so that only the battle check can stop the repair. Health still at 10 after the
  // tap shows that HandleItemTap returned early.
  building->SetHealth(Fixed::FromFloat(static_cast<float>(10)));
  Tap(30.5f, 30.5f);
  EXPECT_EQ(building->GetHealth().RoundToInt(), 10);
}

// A rebuild has the open battle screen end its targeting and sends nothing.
TEST_F(ItemTapTest, ARebuildEndsTheTargetingOfTheOpenBattleScreen) {
  CombatEntity* trap = Make(kCategoryTrap, BattleInputController::kMapObjectLayer, 20.5f, 20.5f);
  trap->ChangeState(CombatEntity::kStateDead);
  // The recorder has to exist before the tap, since ReportUse looks for a battle screen at the
  // moment of use and skips the rebuild's report without one.
  testing::BattleScreenRecorder screen;
  BattleItemModel::Instance().SetSelectedKind(BattleItemModel::kRebuild);
  Tap(20.5f, 20.5f);
  // Of picks out one kind of call, because UseOn also has the screen refresh its resource bar and
  // show its controls.
  EXPECT_EQ(screen.Of("EndAbilityTargeting"),
            std::vector<std::string>{"EndAbilityTargeting " + std::to_string(BattleItemModel::kRebuildAbilityType)});
  EXPECT_TRUE(Sent().empty());
}

// A repair takes the building's counted damage off the base, shows the
// base's health on the screen and gives it back its controls.
TEST_F(ItemTapTest, ARepairTakesTheBuildingsDamageOffTheBaseAndGivesTheScreenItsControlsBack) {
  CombatEntity* building = Make(kCategoryBuilding, BattleInputController::kMapObjectLayer, 30.5f, 30.5f);
  auto record = std::make_shared<MapObjectData>();
  // The id ties the building to its entry in damageByBuilding below, which is keyed by the same
  // 12.
  record->id = 12;
  building->gameObject()->AddComponent<MapObject>()->AttachRecord(record);
  BattleState& state = BattleState::Instance();
  // Of 200 total health 110 is destroyed, and 60 of that belongs to building 12. The repair leaves
  // 110 - 60 = 50 destroyed, which is 50 / 200 = 25 percent.
  state.totalBuildingHealth = Fixed::FromRaw(200 * Fixed::kOneRaw);
  state.destroyedHealth = Fixed::FromRaw(110 * Fixed::kOneRaw);
  state.damageByBuilding.insert_or_assign(12, Fixed::FromRaw(60 * Fixed::kOneRaw));
  testing::BattleScreenRecorder screen;
  BattleItemModel::Instance().SetSelectedKind(BattleItemModel::kRepair);
  Tap(30.5f, 30.5f);
  EXPECT_EQ(building->GetHealth().RoundToInt(), 100);
  EXPECT_EQ(state.destroyedHealth, Fixed::FromRaw(50 * Fixed::kOneRaw));
  EXPECT_EQ(state.destructionPercent, 25);
  // The order matters: the base's health is shown while the effect is applied, and UseOn refreshes
  // the bar and the controls only afterwards.
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"ShowBaseHealth 25", "RefreshResourceBar", "ShowBattleControls"}));
  EXPECT_EQ(BattleItemModel::Instance().GetSelectedKind(), BattleItemModel::kRepair) << "the repair is still selected";
}

}  // namespace
}  // namespace game
