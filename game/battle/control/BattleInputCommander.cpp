// Steering a deployed commander by touch: down on the commander, drag to a
// place or onto a target, lift to give the order.

#include "engine/math/Convert.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Collider.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/TroopType.h"
#include "game/models/FlowLink.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/BaseGrid.h"
#include "game/models/DeployBarLink.h"
#include "game/models/DeployBarModel.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {

using engine::Vector3;

namespace {

// Null both when the ray result has no collider and when the hit object lacks the component, so
// callers test one pointer for either case.
template <class T>
T* ComponentOfHit(const engine::RaycastHit& hit) {
  return hit.collider != nullptr ? hit.collider->gameObject()->GetComponent<T>() : nullptr;
}

// An enemy unit the commander may go for.
bool IsUnitTarget(const BattleUnit* unit) {
  // Present comes first because the reads after it need an entity that is there. Repair workers
  // never qualify, and a unit of the trap category qualifies only while it is targetable.
  return BattleEntity::Present(unit) && unit->seeker && unit->GetState() != CombatEntity::kStateDead &&
         unit->GetTroopType() != TroopType::RepairWorker &&
         (unit->GetCategory() != kCategoryTrap || unit->IsTargetable());
}

// The battle entity of the building on the cell under a map-local point,
// when the commander may go for it.
CombatEntity* BuildingTargetAt(const Vector3& local) {
  const int32_t id = BaseGrid::Instance().GetCell(engine::SaturateToInt32(local.x), engine::SaturateToInt32(local.z));
  if (id == BaseGrid::OutsideCellValue) return nullptr;
  Building* building = BaseView::Instance().FindBuildingById(id);
  if (building == nullptr || building->GetKind() == BuildingKind::Obstacle) return nullptr;
  // A building without a type row counts as kind None, which keeps the tests below from reading
  // through a null row.
  const BuildingKind typeClass = building->GetTypeRow() ? building->GetTypeRow()->kind : BuildingKind::None;
  if (typeClass == BuildingKind::Free || typeClass == BuildingKind::FlyingModel) return nullptr;
  auto* entity = building->gameObject()->GetComponent<CombatEntity>();
  if (!BattleEntity::Present(entity) || entity->GetState() == CombatEntity::kStateDead) return nullptr;
  // This kind needs the targetable flag on top of being alive; the other kinds that get here do
  // not.
  if (typeClass == BuildingKind::PaidLine && !entity->IsTargetable()) return nullptr;
  return entity;
}

// Within the layout's rows (x) and columns (z), edges included.
bool InBounds(const Vector3& p, float rows, float columns) {
  return p.x >= 0.0f && p.x <= rows && p.z >= 0.0f && p.z <= columns;
}

// In board battle mode the battle must already be active. In either mode the deploy bar must be
// open and unlocked; the open test runs first, so the lock is read only with a bar present.
bool HubAllowsSteering() {
  if (FlowLink::Get().IsBoardBattleMode() && !PlayerStateModel::Instance().battleActive) {
    return false;
  }
  return DeployBarLink::Open() != nullptr && !DeployBarModel::Instance().IsDeployLocked();
}

// Looks the commander up by id on every call instead of keeping a pointer from the touch start, so
// one that has gone in the middle of a drag comes back as null and the caller gives no order. The
// cast also gives null when the id belongs to another type of entity.
CommanderUnit* SteeredCommander() {
  if (DeployBarLink::Open() == nullptr) return nullptr;
  const int32_t steered = DeployBarModel::Instance().activeCommanderId;
  auto* unit = dynamic_cast<CommanderUnit*>(ProgressRecordManager::Instance().FindEntity(steered));
  return BattleEntity::Present(unit) ? unit : nullptr;
}

}  // namespace

// The old highlight goes off before the new one goes on. At most one entity is lit from here, and
// passing the current target again leaves it lit.
void BattleInputController::SetHighlightedTarget(CombatEntity* target) {
  if (CombatEntity* previous = highlightedTarget.Get()) previous->SetHighlighted(false);
  highlightedTarget = target;
  if (target != nullptr) target->SetHighlighted(true);
}

void BattleInputController::ClearHighlightedTarget() {
  if (CombatEntity* previous = highlightedTarget.Get()) previous->SetHighlighted(false);
  highlightedTarget = nullptr;
}

// Takes a map-local point by value, since the copy is moved onto the grid before the order is
// given.
void BattleInputController::MoveCommanderTo(CommanderUnit& commander, Vector3 p) {
  const BaseGrid& layout = BaseGrid::Instance();
  const float rows = static_cast<float>(layout.width);
  const float columns = static_cast<float>(layout.height);
  if (!InBounds(p, rows, columns)) {
    // Walk a point off the grid back along the line to the commander.
    const Vector3 own = commander.transform()->localPosition();
    // The step vector is fixed from the first point, so ten steps of a tenth end about at the
    // commander. With the commander at x 40, the point at x 50 and 44 rows, x goes 49, 48 and so
    // on and stops at 44, which counts as inside.
    const Vector3 d(p.x - own.x, 0.0f, p.z - own.z);
    for (int i = 0; i < 10 && !InBounds(p, rows, columns); ++i) p = p - d * 0.1f;
    // Catches what the walk leaves outside, such as when the commander itself stands off the grid
    // or rounding ends a hair past the edge.
    p.x = engine::Mathf::Clamp(p.x, 0.0f, rows);
    p.z = engine::Mathf::Clamp(p.z, 0.0f, columns);
  }
  commander.OrderMove(Fixed::FromFloat(p.x), Fixed::FromFloat(p.z));
}

// Runs once per dispatched frame and handles one phase of the gesture: touch down, hold or end.
// commanderSelected carries the gesture from one phase to the next.
void BattleInputController::HandleCommanderTouch() {
  if (!HubAllowsSteering()) return;
  engine::RaycastHit hit;
  if (touchBegan) {
    ClearHighlightedTarget();
    CommanderUnit* commander = nullptr;
    if (Cast(touchStartPosition, kCommanderLayer, hit)) commander = ComponentOfHit<CommanderUnit>(hit);
    // Assigned on every touch down, so a touch that misses the commander also drops an earlier
    // selection.
    commanderSelected = commander != nullptr;
    if (commanderSelected) {
      // Keeps ApplyCameraGestures from panning the camera with the same finger; the end of the
      // gesture below turns it back on.
      inputEnabled = false;
      ProgressRecordManager::Instance().SelectCommanderCard(commander);
      edgeDirX = edgeDirY = 0;
      cameraGestureMode = kHandlerDrag;
    }
    return;
  }
  if (touchHeld) {
    // Nothing is previewed before the finger passes the drag threshold, in step with the release,
    // where an unmoved touch gives no order.
    if (!commanderSelected || !touchMoved) return;
    CommanderUnit* commander = SteeredCommander();
    if (commander == nullptr) return;
    // The map object layer is tried only when the unit layer gives no hit.
    if (Cast(touchPosition, kUnitLayer, hit) || Cast(touchPosition, kMapObjectLayer, hit)) {
      if (BattleUnit* unit = ComponentOfHit<BattleUnit>(hit); unit != nullptr && unit->seeker) {
        const bool attack = IsUnitTarget(unit);
        // Set only on a change, so holding over one target does not switch its highlight off and
        // on each frame.
        if (attack && highlightedTarget.Get() != unit) SetHighlightedTarget(unit);
        const Vector3 local = ToMapLocal(hit.point);
        commander->ShowOrderMarkers(Fixed::FromFloat(local.x), Fixed::FromFloat(local.z), true, attack);
        if (!attack) ClearHighlightedTarget();
        EdgeScroll(touchPosition.x, touchPosition.y, dragDeltaX, dragDeltaY);
        // Ends the step here so the ground test below cannot replace the unit's marker with one
        // for the cell behind it.
        if (attack) return;
      }
    }
    if (!Cast(touchPosition, kGroundLayer, hit)) return;
    const Vector3 p = ToMapLocal(hit.point);
    CombatEntity* building = BuildingTargetAt(p);
    if (building != nullptr && highlightedTarget.Get() != building) SetHighlightedTarget(building);
    commander->ShowOrderMarkers(Fixed::FromFloat(p.x), Fixed::FromFloat(p.z), true, building != nullptr);
    if (building == nullptr) ClearHighlightedTarget();
    EdgeScroll(touchPosition.x, touchPosition.y, dragDeltaX, dragDeltaY);
    return;
  }
  if (!(touchReleased || twoFingerActive) || !commanderSelected) return;
  if (CameraMover* mover = cameraMover.Get()) mover->Stop();
  // Selection, camera input and highlight are reset before the returns below, so they are restored
  // even when no order follows.
  commanderSelected = false;
  inputEnabled = true;
  ClearHighlightedTarget();
  if (!touchWasMoved) return;  // a tap on the commander only selects its card
  CommanderUnit* commander = SteeredCommander();
  if (commander == nullptr) return;
  // Same layer order and same target test as during the hold, so the lift picks by the rules that
  // drove the highlight.
  if (Cast(touchEndPosition, kUnitLayer, hit) || Cast(touchEndPosition, kMapObjectLayer, hit)) {
    if (BattleUnit* unit = ComponentOfHit<BattleUnit>(hit); unit != nullptr && unit->seeker) {
      if (IsUnitTarget(unit)) {
        commander->OrderAttack(unit, true);
        unit->ShowPing();  // the player sees what the commander was sent at
        return;
      }
      MoveCommanderTo(*commander, ToMapLocal(hit.point));
    }
  }
  if (!Cast(touchEndPosition, kGroundLayer, hit)) return;
  const Vector3 p = ToMapLocal(hit.point);
  if (CombatEntity* building = BuildingTargetAt(p)) {
    commander->OrderAttack(building, true);
    building->ShowPing();
  } else {
    MoveCommanderTo(*commander, p);
  }
}

}  // namespace game
