/*
 * Draws the ground feedback for one map object's footprint: the selection rectangle and frame, a
 * cell-by-cell validity grid, a short animated effect and a preview for group moves. Rectangle,
 * frame and grid are shared views from SceneRefs, so the last highlighter to place them decides
 * what they show; the effect and the companion preview use copies that this object creates and
 * destroys. PlayEffect sets the starting values and StepEffect moves them on by the frame time.
 * The validity checks also write the owner's placement flag, which picks the colour.
 */
#include "game/battle/control/PlacementHighlighter.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/RandomService.h"
#include "game/data/FootprintFrame.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseGrid.h"

namespace game {

namespace {

void Paint(ObjectLayoutView& view, const engine::Color& color) { view.SetColor(color.r, color.g, color.b, color.a); }

// Grid cells map one to one to view units, with the cell's y as the view's z: cell (12, 7) goes to
// (12, 0, 7).
void Place(ObjectLayoutView& view, GridPoint cell, GridPoint size) {
  view.SetPosition(static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y));
  view.SetSize(static_cast<float>(size.x), 0.0f, static_cast<float>(size.y));
}

// The footprint's extent inside the validity grid.
int32_t Clipped(int32_t extent) { return std::clamp(extent, 0, ObjectLayoutView::kGridCells); }

size_t EntryOf(int32_t i, int32_t j) {
  return static_cast<size_t>(i) * ObjectLayoutView::kGridCells + static_cast<size_t>(j);
}

}  // namespace

void PlacementHighlighter::SetOwner(MapObject* owner) { owner_ = engine::Ref<MapObject>(owner); }

void PlacementHighlighter::ShowSelection() {
  MapObject* owner = owner_.Get();
  if (owner == nullptr) return;
  if (ObjectLayoutView* view = SceneRefs::rectLayoutView.Get()) {
    Place(*view, owner->GetCell(), owner->GetFootprintSize());
    view->SetShown(true);
    // The rectangle may still carry the group or invalid colour from an earlier use, so it is
    // painted on every show.
    Paint(*view, validColor);
  }
  if (owner->GetMapKind() != MapObjectData::kClassBuilding) return;
  if (FootprintFrame* frame = SceneRefs::footprintFrame.Get()) {
    const GridPoint cell = owner->GetCell();
    const GridPoint size = owner->GetFootprintSize();
    frame->SetVisible(true);
    frame->Layout(size.x, size.y, static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y));
  }
}

void PlacementHighlighter::HideSelection() {
  if (ObjectLayoutView* view = SceneRefs::rectLayoutView.Get()) view->SetShown(false);
  if (FootprintFrame* frame = SceneRefs::footprintFrame.Get()) frame->SetVisible(false);
}

void PlacementHighlighter::ShowGroupHighlight() {
  MapObject* owner = owner_.Get();
  ObjectLayoutView* view = SceneRefs::rectLayoutView.Get();
  if (owner == nullptr || view == nullptr) return;
  Place(*view, owner->GetCell(), owner->GetFootprintSize());
  view->SetShown(true);
  Paint(*view, groupColor);
}

// Returns null when the scene has no shared rectangle. The caller owns the copy: StopEffect
// destroys the effect's, DestroyCompanionPreview the companion's.
ObjectLayoutView* PlacementHighlighter::CopyFootprintView() {
  ObjectLayoutView* shared = SceneRefs::rectLayoutView.Get();
  if (shared == nullptr) return nullptr;
  engine::Transform* source = shared->transform();
  engine::GameObject* copy =
      engine::Instantiate(shared->gameObject(), source->position(), source->rotation(), source->parent());
  auto* view = copy->GetComponent<ObjectLayoutView>();
  if (view == nullptr) {
    // A view not built from a prefab is copied as its transform only.
    view = copy->AddComponent<ObjectLayoutView>();
    view->mode = shared->mode;
    view->material = shared->material;
  }
  return view;
}

void PlacementHighlighter::PaintPreview() {
  if (ObjectLayoutView* view = preview_.Get()) Paint(*view, shownColor_);
}

// Starts one of three effects: valid and staggered drops from 4 units up, valid alone shrinks from
// scale 2.5, invalid shrinks from 1.5 and then fades. A call while running_ is set is ignored, so
// an effect in progress is not restarted.
void PlacementHighlighter::PlayEffect(bool valid, bool staggered) {
  MapObject* owner = owner_.Get();
  if (running_ || owner == nullptr) return;
  const GridPoint cell = owner->GetCell();
  const GridPoint size = owner->GetFootprintSize();
  valid_ = valid;
  staggered_ = staggered;
  basePosition_ = MapObject::MakeGroundPoint(static_cast<float>(cell.x), static_cast<float>(cell.y));
  RandomService& random = RandomService::Instance();
  if (valid) {
    effectColor_ = validColor;
    fadeAfterScale_ = false;
    if (staggered) {
      position_ = {basePosition_.x, basePosition_.y + 4.0f, basePosition_.z};
      // Scale 1 makes StepScale return at once, leaving the drop to StepHeight.
      scale_ = {1.0f, 1.0f, 1.0f};
      delay_ = random.enabled() ? random.Range(0.25f, 0.33f) : 0.25f;
    } else {
      // The first scale step sets x and z.
      scale_ = {2.5f, 2.5f, 2.5f};
      delay_ = 0.0f;
    }
  } else {
    effectColor_ = invalidColor;
    position_ = {basePosition_.x + static_cast<float>(size.x) * 0.5f, basePosition_.y,
                 basePosition_.z + static_cast<float>(size.y) * 0.5f};
    delay_ = staggered && random.enabled() ? random.Range(0.0f, 0.25f) : 0.0f;
    scale_ = {1.5f, 1.5f, 1.5f};
    fadeAfterScale_ = true;
  }
  if (!preview_) preview_ = engine::Ref<ObjectLayoutView>(CopyFootprintView());
  if (ObjectLayoutView* view = preview_.Get()) {
    view->SetPosition(position_.x, position_.y, position_.z);
    // Alpha starts at 0 and the view hidden, so nothing shows until StepEffect has used up the
    // delay.
    shownColor_ = {effectColor_.r, effectColor_.g, effectColor_.b, 0.0f};
    fading_ = false;
    PaintPreview();
    view->SetSize(static_cast<float>(size.x), 0.0f, static_cast<float>(size.y));
    view->margin = kPreviewMargin;
    view->transform()->SetLocalScale(scale_);
    view->SetShown(false);
  }
  running_ = true;
}

void PlacementHighlighter::StepEffect() {
  ObjectLayoutView* view = preview_.Get();
  if (view == nullptr) return;
  const float dt = engine::Time::deltaTime();
  // The frame that uses up the delay still returns, so movement begins on the next one.
  if (delay_ > 0.0f) {
    delay_ = std::max(delay_ - dt, 0.0f);
    return;
  }
  if (!view->IsShown()) view->SetShown(true);
  StepScale(dt);
  StepHeight(dt);
  StepFade(dt);
}

void PlacementHighlighter::StepScale(float dt) {
  const float s = scale_.x;
  if (s <= 1.0f) return;
  // k measures the shrink still left, and the speed follows it: at scale 1.5 k is 1, so a 0.02 s
  // frame gives 1.5 - 3 * 0.02 * 1 = 1.44. The 0.15 floor keeps the shrink from slowing endlessly
  // just above 1.
  const float k = 2.0f * (s - 1.0f);
  float next = s - 3.0f * dt * std::max(k, 0.15f);
  if (next < 1.0f) {
    next = 1.0f;
    // A staggered valid effect ends in StepHeight instead. For an invalid one running_ drops here
    // while the fade goes on, so a new PlayEffect can take over the preview mid-fade.
    if (!(valid_ && staggered_)) running_ = false;
    if (fadeAfterScale_) fading_ = true;
  }
  scale_ = {next, next, next};
  const GridPoint size = owner_ ? owner_->GetFootprintSize() : GridPoint{};
  // The scaled quad stays centred on the footprint.
  position_.x = basePosition_.x + static_cast<float>(size.x) * 0.5f * (1.0f - next);
  // For a side of 3 at scale 2 the shift is 3 * 0.5 * (1 - 2) = -1.5, half of the 3 units the quad
  // grows by; at scale 1 it is 0.
  position_.z = basePosition_.z + static_cast<float>(size.y) * 0.5f * (1.0f - next);
  // k comes from the scale before this step. The alpha is negative above scale 1.5 and then rises:
  // scale 1.2 gives k 0.4 and alpha 0.6.
  shownColor_.a = 1.0f - k;
  if (ObjectLayoutView* view = preview_.Get()) {
    view->transform()->SetLocalScale(scale_);
    view->SetPosition(position_.x, position_.y, position_.z);
  }
  PaintPreview();
}

void PlacementHighlighter::StepHeight(float dt) {
  if (position_.y <= basePosition_.y) return;
  // h is the remaining height as a share of the 4-unit drop. At the top it is 1, giving alpha 0
  // and 10 units per second; below 0.8 units the minimum speed of 2 takes over.
  const float h = (position_.y - basePosition_.y) * 0.25f;
  position_.y -= dt * std::max(10.0f * h, 2.0f);
  if (position_.y < basePosition_.y) {
    position_.y = basePosition_.y;
    if (valid_ && staggered_) running_ = false;
  }
  if (ObjectLayoutView* view = preview_.Get()) view->SetPosition(position_.x, position_.y, position_.z);
  shownColor_.a = 1.0f - h;
  PaintPreview();
}

void PlacementHighlighter::StepFade(float dt) {
  if (!fading_ || shownColor_.a <= 0.0f) return;
  // The fade slows with the alpha left: 0.5 drops to 0.48 in a 0.02 s frame. The 0.15 floor lets
  // it reach 0, after which the early return applies.
  shownColor_.a = std::max(shownColor_.a - 2.0f * dt * std::max(shownColor_.a, 0.15f), 0.0f);
  PaintPreview();
}

void PlacementHighlighter::StopEffect() {
  running_ = false;
  if (ObjectLayoutView* view = preview_.Get()) {
    view->SetShown(false);
    engine::Object::Destroy(view->gameObject());
  }
  preview_.Reset();
}

void PlacementHighlighter::ShowValidityGrid(int32_t fillValue) {
  MapObject* owner = owner_.Get();
  ObjectLayoutView* view = SceneRefs::gridLayoutView.Get();
  if (owner == nullptr) return;
  if (view != nullptr) Place(*view, owner->GetCell(), owner->GetFootprintSize());
  // ComputeFootprintValidity only turns the flag off, so it has to start as true. With a non-zero
  // fillValue no check runs and the placement counts as valid.
  owner->SetPlacementValid(true);
  validityCells_.assign(ObjectLayoutView::kCellCount, 0);
  if (fillValue != 0) {
    FillFootprint(fillValue);
  } else {
    ComputeFootprintValidity();
  }
  if (view != nullptr) {
    view->SetCells(validityCells_);
    view->SetShown(true);
  }
  // Painted after the check, when the flag is final; a hidden rectangle is left alone.
  ObjectLayoutView* footprint = SceneRefs::rectLayoutView.Get();
  if (footprint != nullptr && footprint->IsShown()) {
    Paint(*footprint, owner->IsPlacementValid() ? validColor : invalidColor);
  }
}

void PlacementHighlighter::HideValidityGrid() {
  if (ObjectLayoutView* view = SceneRefs::gridLayoutView.Get()) view->SetShown(false);
}

void PlacementHighlighter::FillFootprint(int32_t value) {
  const GridPoint size = owner_ ? owner_->GetFootprintSize() : GridPoint{};
  // Entries are single bytes, so a value of 256 would be stored as 0.
  const auto entry = static_cast<uint8_t>(value);
  for (int32_t i = 0; i < Clipped(size.x); ++i) {
    for (int32_t j = 0; j < Clipped(size.y); ++j) validityCells_[EntryOf(i, j)] = entry;
  }
}

void PlacementHighlighter::ComputeFootprintValidity() {
  MapObject* owner = owner_.Get();
  const GridPoint cell = owner->GetCell();
  const GridPoint size = owner->GetFootprintSize();
  const GridAreaBuffer& area = BaseGrid::Instance().CopyArea(cell.x, cell.y, size.x, size.y);
  if (!area.hasOccupied && !area.touchesOutside) {
    FillFootprint(ObjectLayoutView::kCellValid);
    return;
  }
  // Every cell decides the flag; only those inside the grid are written.
  for (int32_t i = 0; i < size.x; ++i) {
    for (int32_t j = 0; j < size.y; ++j) {
      const int32_t v = area.cells(i, j);
      // The owner's own id counts as free, so an object may overlap the cells it already occupies.
      const bool free = v == BaseGrid::SnapshotClearValue || v == owner->GetDataId();
      if (!free) owner->SetPlacementValid(false);
      if (i < ObjectLayoutView::kGridCells && j < ObjectLayoutView::kGridCells) {
        validityCells_[EntryOf(i, j)] = free ? ObjectLayoutView::kCellValid : ObjectLayoutView::kCellBlocked;
      }
    }
  }
}

// Group-move counterpart of ComputeFootprintValidity: occupants in the selection's companion list
// do not block. The owner's own id has no exemption of its own and passes only when the owner is
// listed too. The result goes to the flag and the companion preview's colour, not to the grid.
void PlacementHighlighter::CheckCompanionPlacement() {
  MapObject* owner = owner_.Get();
  if (owner == nullptr) return;
  owner->SetPlacementValid(true);
  const GridPoint cell = owner->GetCell();
  const GridPoint size = owner->GetFootprintSize();
  const GridAreaBuffer& area = BaseGrid::Instance().CopyArea(cell.x, cell.y, size.x, size.y);
  const MapSelectionController* selection = SceneRefs::selection.Get();
  const MapSelectionController::ObjectList* companions = selection ? selection->GetCompanions() : nullptr;
  const auto isCompanion = [companions](int32_t id) {
    if (companions == nullptr) return false;
    return std::any_of(companions->begin(), companions->end(), [id](const engine::Ref<engine::GameObject>& entry) {
      const MapObject* object = entry ? entry->GetComponent<MapObject>() : nullptr;
      return object != nullptr && object->GetDataId() == id;
    });
  };
  if (area.hasOccupied || area.touchesOutside) {
    // One blocked cell settles the result: the break leaves the row and the flag test ends the
    // outer loop.
    for (int32_t i = 0; i < size.x && owner->IsPlacementValid(); ++i) {
      for (int32_t j = 0; j < size.y; ++j) {
        const int32_t v = area.cells(i, j);
        if (v == BaseGrid::SnapshotClearValue) continue;
        if (v == BaseGrid::SnapshotOutsideValue || !isCompanion(v)) {
          owner->SetPlacementValid(false);
          break;
        }
      }
    }
  }
  if (ObjectLayoutView* view = companionPreview_.Get()) {
    view->SetPosition(static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y));
    view->SetShown(true);
    Paint(*view, owner->IsPlacementValid() ? validColor : invalidColor);
  }
}

void PlacementHighlighter::CreateCompanionPreview() {
  MapObject* owner = owner_.Get();
  if (companionPreview_ || owner == nullptr) return;
  ObjectLayoutView* view = CopyFootprintView();
  if (view == nullptr) return;
  if (engine::GameObject* root = SceneRefs::objectRoot.Get()) view->transform()->SetParent(root->transform());
  // Set after the change of parent, because a local rotation is relative to the parent.
  view->transform()->SetLocalRotation(engine::Quaternion::identity);
  companionPreview_ = engine::Ref<ObjectLayoutView>(view);
  Place(*view, owner->GetCell(), owner->GetFootprintSize());
  view->SetShown(true);
}

void PlacementHighlighter::DestroyCompanionPreview() {
  if (ObjectLayoutView* view = companionPreview_.Get()) engine::Object::Destroy(view->gameObject());
  // With the reference empty, CreateCompanionPreview can make a new preview for the next group
  // move.
  companionPreview_.Reset();
}

}  // namespace game
