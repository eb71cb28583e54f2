/*
 * Keeps three things in step for an object on the base grid: its logical cell, its transform and
 * the battle entity on the same game object. Moves store the cell first, then place the entity and
 * the transform from the footprint's centre, so a record must be attached before the size counts.
 * Selection and placement feedback go on to the highlighter that Awake adds, and do nothing on
 * that side before it exists. The static helpers turn world points into cells.
 */
#include "game/battle/control/MapObject.h"

#include <algorithm>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/control/PlacementHighlighter.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/BuildingKind.h"
#include "game/models/SceneObjects.h"
#include "game/models/BaseGrid.h"

namespace game {

namespace {

// The footprint centre, in floats from the integer values.
engine::Vector3 CentreOf(float x, float y, GridPoint size) {
  // A 3 x 2 footprint at cell (10, 20) has its centre at (11.5, 0, 21).
  return {x + static_cast<float>(size.x) * 0.5f, 0.0f, y + static_cast<float>(size.y) * 0.5f};
}

}  // namespace

void MapObject::Awake() {
  CombatEntity* entity = GetBattleEntity();
  if (BattleEntity::Present(entity) && !entity->GetView() && SceneObjects::defaultView) {
    entity->SetView(SceneObjects::defaultView);
  }
  // The check keeps a repeated Awake from adding a second highlighter.
  if (!highlighter_) {
    highlighter_ = engine::Ref<PlacementHighlighter>(gameObject()->AddComponent<PlacementHighlighter>());
    if (highlighter_) highlighter_->SetOwner(this);
  }
}

CombatEntity* MapObject::GetBattleEntity() const {
  // Looked up each time: a building's model, and its entity with it, may
  // come after the component.
  engine::GameObject* object = gameObject();
  return object != nullptr ? object->GetComponent<CombatEntity>() : nullptr;
}

// Neither the map's bounds nor other objects are checked here; a caller that needs that uses
// TryMoveTo or MoveToFreeCellNear.
void MapObject::SetCell(int32_t x, int32_t y) {
  cell_ = {x, y};
  transform()->SetLocalPosition(CentreOf(static_cast<float>(x), static_cast<float>(y), GetFootprintSize()));
  SyncBattleEntityPosition();
}

void MapObject::SyncBattleEntityPosition() {
  CombatEntity* entity = GetBattleEntity();
  // A missing or destroyed entity is left where it is, while the transform still moves.
  if (!BattleEntity::Present(entity)) return;
  const engine::Vector3 centre =
      CentreOf(static_cast<float>(cell_.x), static_cast<float>(cell_.y), GetFootprintSize());
  // The battle's plane is x and y, so the scene's z becomes the entity's y.
  entity->SetPosition(Fixed::FromFloat(centre.x), Fixed::FromFloat(centre.z));
}

void MapObject::MoveToFreeCellNear(int32_t x, int32_t y) {
  const GridPoint size = GetFootprintSize();
  const GridPoint free = BaseGrid::Instance().FindFreeSpotNear(x, y, size.x, size.y);
  SetCell(free.x, free.y);
}

bool MapObject::TryMoveTo(GridPoint visualCell, int32_t x, int32_t y, engine::Vector3 offset) {
  const GridPoint size = GetFootprintSize();
  // The test comes before the first write, so a refused move leaves the cell, the entity and the
  // transform as they were. It covers the bounds only, not whether the cells are free.
  if (BaseGrid::IsAreaOutside(x, y, size.x, size.y)) return false;
  cell_ = {x, y};
  // The battle entity follows the logical cell, the transform the finger:
  // the entity moves its transform too, so it goes first.
  SyncBattleEntityPosition();
  transform()->SetLocalPosition(CentreOf(offset.x + static_cast<float>(visualCell.x),
                                         offset.z + static_cast<float>(visualCell.y), size));
  return true;
}

void MapObject::OnSelected() {
  if (selected_) return;
  // The flag is set even when there is no live entity or highlighter, so the matching deselect
  // still runs.
  selected_ = true;
  if (CombatEntity* entity = GetBattleEntity(); BattleEntity::Present(entity)) entity->SelectVisibilityHook(true);
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->ShowSelection();
}

void MapObject::OnDeselected() {
  if (!selected_) return;
  selected_ = false;
  if (CombatEntity* entity = GetBattleEntity(); BattleEntity::Present(entity)) entity->SelectVisibilityHook(false);
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->HideSelection();
}

void MapObject::PlayPlacementEffect(bool valid, bool staggered) {
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->PlayEffect(valid, staggered);
}

void MapObject::UpdatePlacementEffect() {
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->StepEffect();
}

void MapObject::StopPlacementEffect() {
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->StopEffect();
}

void MapObject::ShowValidityGrid(int32_t fillValue) {
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->ShowValidityGrid(fillValue);
}

void MapObject::HideValidityGrid() {
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->HideValidityGrid();
}

void MapObject::ShowGroupHighlight() {
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->ShowGroupHighlight();
}

void MapObject::HideGroupHighlight() {
  // The group highlight is taken off through the selection's own hide, so a selection overlay on
  // this object goes with it, while selected_ stays as it was.
  if (PlacementHighlighter* highlighter = highlighter_.Get()) highlighter->HideSelection();
}

GridPoint MapObject::WorldToMapCell(const engine::Vector3& world) {
  engine::Vector3 local = world;
  // Without an object root the world point is taken as already local.
  if (engine::GameObject* root = SceneObjects::objectRoot.Get()) local = root->transform()->InverseTransformPoint(world);
  return ClampToMapCell(local.x, local.y, local.z);
}

GridPoint MapObject::ClampToMapCell(float x, float y, float z) {
  const GridPoint cell = TruncateToCell(x, y, z);
  const BaseGrid& layout = BaseGrid::Instance();
  // std::clamp needs its upper bound not below 0, so the layout must be at least one cell wide and
  // high.
  return {std::clamp(cell.x, 0, layout.width - 1), std::clamp(cell.y, 0, layout.height - 1)};
}

// The result may lie off the map, as -1.5 gives -1, so clamp it before using it as a grid index.
GridPoint MapObject::TruncateToCell(float x, float /*y*/, float z) {
  // Toward zero (so -0.7 is 0), saturated for a far or NaN point.
  return {engine::SaturateToInt32(x), engine::SaturateToInt32(z)};
}

}  // namespace game
