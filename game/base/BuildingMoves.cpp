// How a building is selected and moved: the states it passes through, the
// cells it remembers, how it follows the finger and how it goes back.

#include "engine/math/Convert.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/control/PlacementHighlighter.h"
#include "game/base/BaseView.h"
#include "game/models/BaseGrid.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {

void Building::OnSelected() {
  if (IsSelected()) return;
  MapObject::OnSelected();
  ShowNameLabel(true);
}

void Building::OnDeselected() {
  if (!IsSelected()) return;
  MapObject::OnDeselected();
  const int32_t state = GetState();
  if (state == kStateMoving || state == kStateMovingWhileWorking) ReturnToHomeCell();
  ShowNameLabel(false);
}

void Building::BeginMove() {
  const int32_t state = GetState();
  if (state == kStateNew || state == kStateIdle) {
    SetState(kStateMoving);
  } else if (state == kStateWorking) {
    SetState(kStateMovingWhileWorking);
  }
  moveStartCell_ = cell_;
  moveOffset_ = {};
}

bool Building::TryMoveTo(GridPoint offset, float fx, float fz) {
  // Summed wide: a far finger (or a saturated offset) must not wrap; any
  // cell off the grid is refused before the area test.
  const int64_t x = int64_t{moveStartCell_.x} + offset.x;
  const int64_t y = int64_t{moveStartCell_.y} + offset.y;
  if (x < 0 || y < 0 || x >= BaseGrid::GridRows || y >= BaseGrid::GridColumns) return false;
  return MapObject::TryMoveTo(moveStartCell_, static_cast<int32_t>(x), static_cast<int32_t>(y), {fx, 0.0f, fz});
}

void Building::DragBy(GridPoint offset, float fx, float fz) {
  if (fx == 0.0f && fz == 0.0f) return;
  if (!TryMoveTo(offset, fx, fz) || offset == moveOffset_) return;
  // The grid works out whether the new cell is free before the confirm
  // button reads it.
  if (PlacementHighlighter* highlighter = GetHighlighter()) highlighter->ShowValidityGrid(0);
  RefreshPlacementPanels();
  moveOffset_ = offset;
}

void Building::DragInSelection(GridPoint offset, float fx, float fz) {
  if (fx == 0.0f && fz == 0.0f) return;
  if (!TryMoveTo(offset, fx, fz) || offset == moveOffset_) return;
  moveOffset_ = offset;
}

void Building::PlaceAtOffset(float fx, float fz) {
  // Whole cells toward zero; an out-of-range or NaN offset saturates.
  const GridPoint offset{engine::SaturateToInt32(fx), engine::SaturateToInt32(fz)};
  if (TryMoveTo(offset, fx, fz)) moveOffset_ = offset;
}

void Building::ReturnToHomeCell() {
  SetCell(homeCell_.x, homeCell_.y);
  SetState(GetState() == kStateMovingWhileWorking ? kStateWorking : kStateIdle);
}

void Building::ResumeWorkAfterMove() {
  if (GetState() == kStateMovingWhileWorking) SetState(kStateWorking);
}

void Building::EndMoveState() {
  const int32_t state = GetState();
  // A building whose work runs (moving or already resumed) keeps working:
  // idling it would drop its work without completing or refunding it.
  if (state == kStateMovingWhileWorking || state == kStateWorking) {
    SetState(kStateWorking);
  } else if (GetKind() != BuildingKind::Obstacle) {
    SetState(kStateIdle);
  }
}

void Building::EndMoveLocal() {
  EndMoveState();
  BaseView::Instance().CommitPlacement(*this);
}

void Building::EndMoveAndSend() {
  EndMoveState();
  BaseView::Instance().CommitPlacementAndSend(*this);
}

void Building::CommitPosition() { BaseView::Instance().CommitPlacementAndSend(*this); }

void Building::BeginGroupMove() {
  if (!record_) return;
  const int32_t state = record_->state;
  // A working building keeps working through the move: its timer and its
  // completion stay, and the move's end takes it back to state 1. Its home
  // is the cell it stands on, as for any building that starts a move.
  const bool working = state == kStateWorking || state == kStateMovingWhileWorking;
  if (state == kStateIdle || working) homeCell_ = cell_;
  moveStartCell_ = cell_;
  moveOffset_ = {};
  previousState_ = working ? kStateWorking : kStateIdle;
  record_->state = working ? kStateMovingWhileWorking : kStateMoving;
}

void Building::EndGroupMove() {
  SetState(GetState() == kStateMovingWhileWorking ? kStateWorking : kStateIdle);
}

void Building::CancelGroupMove() {
  if (PlacementHighlighter* highlighter = GetHighlighter()) highlighter->DestroyCompanionPreview();
  const int32_t state = GetState();
  if (state == kStateMoving || state == kStateMovingWhileWorking) SetCell(homeCell_.x, homeCell_.y);
  SetState(state == kStateMovingWhileWorking ? kStateWorking : kStateIdle);
}

void Building::RefreshPlacementPanels() {
  const BaseView::ScreenSteps& steps = BaseView::screenSteps;
  if (steps.placementConfirmEnabled) steps.placementConfirmEnabled(IsPlacementValid());
  if (steps.placementActions) steps.placementActions(*this);
}

}  // namespace game
