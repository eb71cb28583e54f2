// Moving map objects on the base grid while the base layout is edited: the
// selected building follows the finger cell by cell, or a run of pieces is
// laid one after another. Both keep the footprint inside the buildable area
// and off other objects (the nearest free placement stands in) and write
// the layout at once; nothing is sent.

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/base/Building.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/control/MapObject.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/data/ComponentPauseSet.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseLayout.h"

namespace game {

namespace {

// The step beyond the cell in the direction the line took from the previous
// one; none while there is no previous piece (a row or column of 0).
GridPoint StepInLine(GridPoint cell, GridPoint previous) {
  if (previous.x == 0 || previous.y == 0) return {0, 0};
  const int32_t ex = cell.x - previous.x;
  const int32_t ey = cell.y - previous.y;
  if (ex == 0) return {0, ey > 0 ? 1 : ey < 0 ? -1 : 0};
  if (ey == 0 || std::abs(ey) >= std::abs(ex)) return {ex >= 1 ? 1 : -1, 0};
  return {0, ey > 0 ? 1 : -1};
}

// The cell, or the nearest free placement searched from `from` when the
// footprint at the cell leaves the buildable area or covers another object.
// The object's own cells are free: a building moved by one cell overlaps
// where it stood and must not jump away.
GridPoint FreeCellFor(const MapObject& object, GridPoint cell, GridPoint from) {
  BaseLayout& layout = BaseLayout::Instance();
  const GridPoint size = object.GetFootprintSize();
  const GridAreaBuffer& area = layout.CopyArea(cell.x, cell.y, size.x, size.y);
  bool blocked = area.touchesOutside;
  for (int32_t i = 0; area.hasOccupied && !blocked && i < size.x; ++i) {
    for (int32_t j = 0; !blocked && j < size.y; ++j) {
      const int32_t id = area.cells(i, j);
      blocked = id != BaseLayout::SnapshotClearValue && id != object.GetDataId();
    }
  }
  return blocked ? layout.FindFreePositionNear(from.x, from.y, size.x, size.y) : cell;
}

void ShowGridOverlay() {
  if (GridOverlay* overlay = SceneRefs::gridOverlay.Get()) overlay->Show(true, false, false);
}

// The moved object's pausable components go back to the pause registry
// with their stored times: paused and at once resumed.
void HandBackPaused(MapObject& object) {
  ComponentPauseSet::PauseAll(object.gameObject());
  ComponentPauseSet::ResumeAll(object.gameObject());
}

}  // namespace

void BattleInputController::CommitMapCell(MapObject& object, GridPoint cell) {
  object.SetCell(cell.x, cell.y);
  const GridPoint size = object.GetFootprintSize();
  auto* building = dynamic_cast<Building*>(&object);
  BaseLayout::Instance().MoveBuilding(building, cell.x, cell.y, size.x, size.y);
  dragGroundPoint = MapObject::MakeGroundPoint(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

void BattleInputController::DragObjectToTouch(MapObject& object) {
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  if (camera != nullptr && engine::Input::touchCount() > 0) {
    const engine::Vector2 screen = engine::Input::GetTouch(0).position;
    engine::RaycastHit hit;
    // A miss keeps the last ground point, so the object stays put.
    if (engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0.0f}), hit,
                                 engine::Physics::kInfinity, SceneRefs::groundLayerMask)) {
      dragGroundPoint = hit.point;
    }
  }
  GridPoint cell = MapObject::WorldToMapCell(dragGroundPoint);
  cell = FreeCellFor(object, cell, cell);
  CommitMapCell(object, cell);
  if (auto* building = dynamic_cast<Building*>(&object)) building->SetHomeCell(cell);
  HandBackPaused(object);
  ShowGridOverlay();
}

void BattleInputController::PlaceNextInLine(MapObject& object, GridPoint cell, GridPoint previousCell) {
  const GridPoint step = StepInLine(cell, previousCell);
  // The search starts from the given cell, not from the stepped one.
  const GridPoint target = FreeCellFor(object, {cell.x + step.x, cell.y + step.y}, cell);
  CommitMapCell(object, target);
  auto* building = dynamic_cast<Building*>(&object);
  if (building != nullptr) {
    building->RefreshPlacementPanels();
    building->SetHomeCell(target);
  }
  HandBackPaused(object);
  if (MapSelectionController::screenSteps.openMapLabel) MapSelectionController::screenSteps.openMapLabel(object.gameObject());
  ShowGridOverlay();
}

}  // namespace game
