// The base map by touch: taps select buildings, collect what is ready and
// open the context buttons; a drag that starts on the selected building (or
// the selected group) moves it cell by cell, scrolling the camera at the
// screen edge; on a read-only map a tap only selects.

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/media/Camera.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/control/SelectionState.h"
#include "game/core/GameGlobals.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/StateFlowMachine.h"
#include "game/data/ComponentPauseSet.h"
#include "game/data/rows/TutorialActionRow.h"
#include "game/base/ResourceBuilding.h"
#include "game/base/PlacedUnitObject.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitPlacementModel.h"
#include "game/models/BaseLayout.h"
#include "game/models/SceneFlags.h"
#include "game/models/LayoutEditorLink.h"
#include "game/models/HudLink.h"
#include "game/core/ScreenResolution.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"
#include "game/models/FlowLink.h"

namespace game {

using engine::Vector3;

namespace {

// Compared with Building::GetState in TapSelected: in any other state a tap on the selected
// building brings up no actions.
constexpr int32_t kStateStanding = 2;
// Matched by exact equality with the object's local y, so an object at any other height, however
// close, still takes taps.
constexpr float kLoweredHeight = -5.0f;
// The TutorialState value in which DefaultActionAllowed says yes without looking at the current
// action row.
constexpr int32_t kTutorialWaitsForPlayer = 7;

MapSelectionController* Selection() { return SceneRefs::selection.Get(); }

void ShowEditGrid() {
  if (GridOverlay* overlay = SceneRefs::gridOverlay.Get()) overlay->Show(true, false, false);
}

bool IsListed(const MapSelectionController::ObjectList& list, const engine::GameObject* object) {
  return std::any_of(list.begin(), list.end(), [object](const auto& entry) { return entry.Get() == object; });
}

// The first hit of all map-object colliders under the ray whose object
// passes the test.
template <class Test>
engine::GameObject* FirstMapObjectHit(const engine::Ray& ray, Test test) {
  // A zero mask ends the search before any cast. Otherwise the test sees the hits one after
  // another until one passes, so an object standing behind another collider can still be found.
  const int32_t mask = SceneRefs::LayerMask(BattleInputController::kMapObjectLayer);
  if (mask == 0) return nullptr;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, engine::Physics::kInfinity, mask)) {
    if (hit.collider != nullptr && test(hit.collider->gameObject())) return hit.collider->gameObject();
  }
  return nullptr;
}

// A ready resource building whose storage has room, collected; true when
// it was.
bool CollectReady(Building& building) {
  auto* resource = dynamic_cast<ResourceBuilding*>(&building);
  // A false result lets the caller go on to select the building or show its actions; true uses up
  // the tap. PlacementMode blocks collecting even when the building is ready and there is room.
  if (resource == nullptr || !resource->IsReady() || !resource->CheckStorage() ||
      KeyedListRegistry::Instance().PlacementMode) {
    return false;
  }
  resource->Collect();
  return true;
}

// The visitor building calls its waiting visitor in; true when it did.
bool OpenVisitor() {
  StateFlowMachine& visits = StateFlowMachine::Instance();
  // The layout editor must be closed, the flow must be in state 3 and the visitor must be ready;
  // otherwise the tap is treated like one on an ordinary building.
  if (LayoutEditorLink::Open() != nullptr || visits.GetCurrentState() != 3 || !visits.IsVisitorReady()) {
    return false;
  }
  visits.TryOpenVisitorReward();
  return true;
}

// While the tutorial runs, a second tap runs the default action only while
// the tutorial waits for the player or its current action asks for it.
bool DefaultActionAllowed() {
  const FlowLink& tutorial = FlowLink::Get();
  if (tutorial.IsTutorialDone() || tutorial.TutorialState() == kTutorialWaitsForPlayer) return true;
  const TutorialActionRow* row = tutorial.CurrentTutorialActionRow();
  // With no current action row the answer is no, so the second tap does nothing during such a
  // tutorial step.
  return row != nullptr && row->firstText == BaseView::kDefaultActionTutorialKey;
}

}  // namespace

// Works through one touch by phase: its start may begin a drag, holding moves what is dragged, and
// its release or a second finger ends the drag. A release without a drag or movement is a tap on
// whatever lies under it. While the editor holds a stored building, that branch takes over every
// phase after the start.
void BattleInputController::HandleBaseTouch() {
  if (baseInputSuspended) return;
  // Comes before the HUD check, so a read-only map answers taps with no HUD open.
  if (SceneFlags::visitView) {
    HandleReadOnlyTap();
    return;
  }
  if (HudLink::Open() == nullptr) return;
  MapSelectionController* selection = Selection();
  engine::GameObject* selected = selection != nullptr ? selection->GetSelected() : nullptr;
  const MapSelectionController::ObjectList* group = selection != nullptr ? selection->GetCompanions() : nullptr;
  BaseView& view = BaseView::Instance();
  // Read before any EndDrag call below, so the tap checks further down see the building that was
  // held when this call began.
  const Building* held = view.GetSelectedBuilding();
  LayoutEditorLink* layout = LayoutEditorLink::Open();
  const engine::Camera* camera = SceneRefs::mainCamera.Get();

  if (touchBegan) {
    // Only something already selected can be dragged, so a touch with no selection and no group
    // starts nothing here.
    if (selected == nullptr && group == nullptr) return;
    if (camera != nullptr) BeginDrag(camera->ScreenPointToRay(touchStartPosition));
    // The gesture is claimed only if BeginDrag really took hold of something; otherwise
    // cameraGestureMode is left as it was.
    if (draggingBuilding) cameraGestureMode = kHandlerDrag;
    return;
  }
  if (layout != nullptr && layout->IsHoldingStored()) {
    if (!draggingBuilding) {
      // If the move is refused, draggingBuilding stays false and the next call tries again.
      // Setting touchWasMoved lets the building follow the finger from the next call on.
      if (BeginPlacementDrag()) cameraGestureMode = kHandlerDrag;
      touchWasMoved = true;
      return;
    }
    if (!touchWasMoved) return;
    Vector3 ground;
    if (!GroundPointAt(touchPosition, ground)) return;
    const Vector3 offset = ToMapLocal(ground) - dragGroundPoint;
    if (selected != nullptr) {
      view.DragSelectedBuilding(offset.x, offset.z);
      EdgeScrollFromTouch();
    }
    return;
  }
  if (touchHeld) {
    if (!draggingBuilding || !touchWasMoved) return;
    Vector3 ground;
    if (!GroundPointAt(touchPosition, ground)) return;
    // The offset is measured from where the drag began, not from the last frame. With a start at x
    // 10 and the finger now at x 12.5, the view gets 2.5, and gets 2.5 again while the finger
    // rests there.
    const Vector3 offset = ToMapLocal(ground) - dragGroundPoint;
    if (selected != nullptr) {
      view.DragMovingBuilding(offset.x, offset.z);
      EdgeScrollFromTouch();
    } else if (group != nullptr) {
      view.DragSelection(offset.x, offset.z);
      // A wall chain grows under the finger while the group stands still:
      // the camera stays.
      if (!view.IsWallChainMode()) EdgeScrollFromTouch();
    }
    return;
  }
  // A second finger ends a drag just as a release does, but it never counts as a tap: both tap
  // paths below also ask for touchReleased.
  if (!touchReleased && !twoFingerActive) return;
  if (draggingBuilding) {
    if (CameraMover* mover = cameraMover.Get()) mover->Stop();
    if (selected != nullptr) {
      view.EndDrag(selected, touchMoved);
    } else if (group != nullptr) {
      view.EndGroupDrag(touchMoved);
    }
    draggingBuilding = false;
    inputEnabled = true;
    // The touch began on the selected building and ended without moving, so it was a second tap
    // rather than a drag. It counts only if the view held no building beforehand and the editor is
    // closed.
    if (!touchWasMoved && touchReleased && selected != nullptr && held == nullptr && layout == nullptr) {
      TapSelected(selected);
    }
    return;
  }
  if (touchMoved || held != nullptr || !touchReleased) return;
  engine::RaycastHit hit;
  if (!Cast(touchEndPosition, kMapObjectLayer, hit) || hit.collider == nullptr) {
    if (selection != nullptr) selection->Select(nullptr);  // a tap on empty ground clears the selection
    return;
  }
  engine::GameObject* object = SelectionState::GetGameObjectOf(hit.collider);
  if (object == nullptr || object->transform()->localPosition().y == kLoweredHeight) return;  // an object lowered out of sight
  TapObject(object);
  // Read again because TapObject may have changed the selection since the top of the method.
  engine::GameObject* now = selection != nullptr ? selection->GetSelected() : nullptr;
  if (now == nullptr || layout == nullptr || !layout->IsListDisabled()) return;
  // With the editor's list disabled, the selected building goes straight into the editor's store.
  // Its object is then paused and deselected, in that order, since the pointer comes from the
  // selection.
  if (Building* building = now->GetComponent<Building>()) layout->StoreBuilding(*building);
  ComponentPauseSet::PauseAll(now);
  selection->Select(nullptr);
}

void BattleInputController::HandleReadOnlyTap() {
  if (!touchReleased || touchMoved) return;
  engine::RaycastHit hit;
  if (!Cast(touchEndPosition, kMapObjectLayer, hit) || hit.collider == nullptr) {
    SelectionState::Instance().Deselect();
    return;
  }
  engine::GameObject* object = SelectionState::GetGameObjectOf(hit.collider);
  MapObject* mapObject = object != nullptr ? object->GetComponent<MapObject>() : nullptr;
  // A hit on something without a map object or record leaves the current selection alone, unlike a
  // tap that hits nothing, which clears it.
  if (mapObject == nullptr || !mapObject->record()) return;
  // Selected and heard, but no panel opens and nothing moves.
  SelectionState::Instance().Select(mapObject);
  if (MapSelectionController* selection = Selection()) selection->PlaySelectSound(object);
}

// Takes hold of the selected building, or of the group when no single object is selected. If the
// ray misses them, the drag flags stay untouched and the touch is left for other uses.
void BattleInputController::BeginDrag(const engine::Ray& ray) {
  MapSelectionController* selection = Selection();
  if (selection == nullptr) return;
  BaseView& view = BaseView::Instance();
  engine::RaycastHit ground;
  const int32_t groundMask = SceneRefs::LayerMask(kGroundLayer);
  if (engine::GameObject* selected = selection->GetSelected()) {
    // Looks through all hits, not just the nearest, so the selected building can be grabbed even
    // with another building in front of it.
    engine::GameObject* hit = FirstMapObjectHit(ray, [selected](engine::GameObject* o) { return o == selected; });
    Building* building = hit != nullptr ? hit->GetComponent<Building>() : nullptr;
    if (building != nullptr && building->GetMapKind() == MapObjectData::kClassBuilding) {
      // BeginMove may refuse. The two flags are kept opposite: inputEnabled is off exactly while a
      // building is being dragged.
      const bool moving = view.BeginMove(*building);
      draggingBuilding = moving;
      inputEnabled = !moving;
      if (moving && groundMask != 0 &&
          engine::Physics::Raycast(ray, ground, engine::Physics::kInfinity, groundMask)) {
        dragGroundPoint = ToMapLocal(ground.point);
      }
      // EdgeScroll feeds the last direction back into its next calculation, so a new drag must
      // start from zero and not inherit the previous drag's direction.
      edgeDirX = edgeDirY = 0;
    }
  } else if (const MapSelectionController::ObjectList* group = selection->GetCompanions()) {
    // Touching any one member is enough to drag the whole group.
    if (FirstMapObjectHit(ray, [group](engine::GameObject* o) { return IsListed(*group, o); }) != nullptr) {
      draggingBuilding = true;
      inputEnabled = false;
      edgeDirX = edgeDirY = 0;
      if (groundMask != 0 && engine::Physics::Raycast(ray, ground, engine::Physics::kInfinity, groundMask)) {
        dragGroundPoint = ToMapLocal(ground.point);
      }
      for (const auto& member : *group) {
        // A list entry may be empty or have no Building; such members are skipped.
        if (Building* building = member ? member->GetComponent<Building>() : nullptr) building->BeginGroupMove();
      }
      view.RefreshMenu();
    }
  }
  if (LayoutEditorLink::Open() != nullptr) ShowEditGrid();
}

// Starts the drag of a building the editor holds, with no ray test, since the finger need not be
// on it. It sets no dragGroundPoint: offsets are measured from the point already stored.
bool BattleInputController::BeginPlacementDrag() {
  MapSelectionController* selection = Selection();
  engine::GameObject* selected = selection != nullptr ? selection->GetSelected() : nullptr;
  Building* building = selected != nullptr ? selected->GetComponent<Building>() : nullptr;
  if (building == nullptr || !building->record()) return false;
  const bool moving = BaseView::Instance().BeginMove(*building);
  draggingBuilding = moving;
  inputEnabled = !moving;
  edgeDirX = edgeDirY = 0;
  return moving;
}

void BattleInputController::TapSelected(engine::GameObject* object) {
  Building* building = object != nullptr ? object->GetComponent<Building>() : nullptr;
  if (building == nullptr || building->GetMapKind() != MapObjectData::kClassBuilding) return;
  const BuildingKind kind = building->GetKind();
  // Collecting or calling the visitor uses up the tap, so no action bar opens on top of it.
  if (kind == BuildingKind::Resource && CollectReady(*building)) return;
  if (kind == BuildingKind::Visitor && OpenVisitor()) return;
  const bool freeKind = kind == BuildingKind::Free || kind == BuildingKind::FlyingModel;
  if (building->GetState() == kStateStanding && kind != BuildingKind::Wall && !freeKind) {
    const BaseView::ScreenSteps& steps = BaseView::screenSteps;
    // The first tap on a standing building shows its actions; a tap while they are showing runs
    // the default one. Both steps are callbacks that may be unset, hence the checks.
    if (BaseView::ActionBarShows(*building)) {
      if (DefaultActionAllowed() && steps.runDefaultAction) steps.runDefaultAction();
    } else if (steps.showActionsOn) {
      steps.showActionsOn(object, building);
    }
  }
  if (!freeKind && LayoutEditorLink::Open() != nullptr) ShowEditGrid();
}

void BattleInputController::TapObject(engine::GameObject* object) {
  Building* building = object != nullptr ? object->GetComponent<Building>() : nullptr;
  if (building == nullptr) return;
  const bool layoutOpen = LayoutEditorLink::Open() != nullptr;
  if (building->GetMapKind() == MapObjectData::kClassBuilding) {
    const BuildingKind kind = building->GetKind();
    if (kind == BuildingKind::Resource && !layoutOpen && CollectReady(*building)) return;
    if (kind == BuildingKind::Visitor && OpenVisitor()) return;
  }
  // Tested on the object's type and not its kind. Marks are collected and never selected.
  if (dynamic_cast<PlacedUnitObject*>(building) != nullptr) {
    // A mark collects every mark at once; a read-only map or the editor
    // collects nothing.
    if (!SceneFlags::visitView && !layoutOpen) UnitPlacementModel::Instance().CollectAll();
  } else if (MapSelectionController* selection = Selection()) {
    selection->Select(object, false);
  }
  if (layoutOpen) ShowEditGrid();
}

void BattleInputController::EdgeScroll(float x, float y, float dx, float dy) {
  edgeDirX = GameGlobals::EdgeDirection(x, dx, static_cast<float>(ScreenResolution::GetWidth()), edgeZoneX, edgeDirX);
  edgeDirY = GameGlobals::EdgeDirection(y, dy, static_cast<float>(ScreenResolution::GetHeight()), edgeZoneY, edgeDirY);
  CameraMover* mover = cameraMover.Get();
  if (mover == nullptr) return;
  if (edgeDirX != 0 || edgeDirY != 0) {
    // Scaled by the real frame time so the speed does not depend on the frame rate: direction -1
    // at speed 10 over 0.02 s pans by -0.2.
    mover->Pan(static_cast<float>(edgeDirX) * edgeSpeedX * frameRealDelta,
               static_cast<float>(edgeDirY) * edgeSpeedY * frameRealDelta);
  } else {
    mover->Stop();
  }
}

// Ends a drag from outside the touch phases; without one it does nothing. With groupToo false, a
// dragged group gets no EndGroupDrag, but the flags are reset either way.
void BattleInputController::DropDragged(bool groupToo) {
  if (!draggingBuilding) return;
  if (CameraMover* mover = cameraMover.Get()) mover->Stop();
  MapSelectionController* selection = Selection();
  BaseView& view = BaseView::Instance();
  if (engine::GameObject* selected = selection != nullptr ? selection->GetSelected() : nullptr) {
    view.EndDrag(selected, touchMoved);
  } else if (groupToo && selection != nullptr && selection->GetCompanions() != nullptr) {
    view.EndGroupDrag(touchMoved);
  }
  draggingBuilding = false;
  inputEnabled = true;
}

void BattleInputController::CommitDrag() { DropDragged(true); }

void BattleInputController::FinishDrag() { DropDragged(false); }

// Unlike DropDragged, this runs with no drag in progress. The placement is marked valid before
// EndDrag so that EndDrag finds it so. A group is not handled.
void BattleInputController::ForceDrop() {
  draggingBuilding = true;
  if (CameraMover* mover = cameraMover.Get()) mover->Stop();
  MapSelectionController* selection = Selection();
  if (engine::GameObject* selected = selection != nullptr ? selection->GetSelected() : nullptr) {
    if (MapObject* object = selected->GetComponent<MapObject>()) object->SetPlacementValid(true);
    BaseView::Instance().EndDrag(selected, touchMoved);
  }
  draggingBuilding = false;
  inputEnabled = true;
}

void BattleInputController::EndDragOnFocus(bool flag) {
  if (!flag) return;
  // A building taken from the editor's store is dropped by the editor itself; any other drag is
  // committed, group included. A false flag does nothing.
  if (LayoutEditorLink* layout = LayoutEditorLink::Open(); layout != nullptr && layout->IsHoldingStored()) {
    layout->DropHeldBuilding();
  } else {
    CommitDrag();
  }
}

// Tells whether the building fits at the finger, or at the nearest free place found. It only
// answers yes or no and moves nothing, but it does overwrite dragGroundPoint when the finger is
// over the ground.
bool BattleInputController::CanPlaceAtTouch(Building& building) {
  if (engine::Input::touchCount() > 0) {
    const engine::Vector2 screen = engine::Input::GetTouch(0).position;
    GroundPointAt({screen.x, screen.y, 0.0f}, dragGroundPoint);  // a miss keeps the stored point
  }
  GridPoint cell = MapObject::WorldToMapCell(dragGroundPoint);
  const GridPoint size = building.GetFootprintSize();
  BaseLayout& layout = BaseLayout::Instance();
  const GridAreaBuffer* area = &layout.CopyArea(cell.x, cell.y, size.x, size.y);
  if (area->hasOccupied || area->touchesOutside) {
    cell = layout.FindFreePositionNear(cell.x, cell.y, size.x, size.y);
    // The search may come back without a usable place, so its cell is checked again. If a 3 by 3
    // footprint is blocked at 10, 10 and the search gives 13, 10, the answer rests on the area at
    // 13, 10.
    area = &layout.CopyArea(cell.x, cell.y, size.x, size.y);
  }
  return !area->hasOccupied && !area->touchesOutside;
}

// Lets go without calling EndDrag or EndGroupDrag, so the view is not told; only the scrolling
// stops and the flags are reset.
void BattleInputController::CancelDrag() {
  if (!draggingBuilding) return;
  if (CameraMover* mover = cameraMover.Get()) mover->Stop();
  draggingBuilding = false;
  inputEnabled = true;
}

}  // namespace game
