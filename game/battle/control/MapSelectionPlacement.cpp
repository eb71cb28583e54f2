// Placing newly bought buildings: the held building, its confirmation with
// the builder and payment checks (each may offer first and call back), and
// the next piece of a line kind one step beyond the last confirmed one.

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SpawnManager.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/control/SelectionState.h"
#include "game/models/SceneLink.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {

namespace {

bool NeedsWorkerAndCost(BuildingKind kind) {
  return kind != BuildingKind::Free && kind != BuildingKind::FlyingModel;
}

void ClosePlacementPanel() {
  if (MapSelectionController::screenSteps.closePlacementPanel) MapSelectionController::screenSteps.closePlacementPanel();
}

// The cost of the building's current level row is covered; otherwise an
// offer is shown (false), whose acceptance runs `again`.
bool CostCovered(const Building& building, std::function<void()> again) {
  const auto row = building.GetCurrentLevelRow();
  const ResourceBundle cost = row ? row->cost : ResourceBundle{0, 0, 0, 0};
  return SceneLink::Get().RequestPayment(cost, std::move(again));
}

// A valid placement of the held building is confirmed and sent, and the
// selection forgets it; false when nothing was confirmed.
bool ConfirmHeld(const Building& building) {
  BaseView& view = BaseView::Instance();
  if (!building.IsPlacementValid() || view.GetSelectedBuilding() == nullptr) return false;
  view.ConfirmPlacement();
  SelectionState::Instance().Deselect();
  return true;
}

}  // namespace

void MapSelectionController::HoldPlacedBuilding(bool refresh) {
  Building* held = BaseView::Instance().GetSelectedBuilding();
  if (held == nullptr) return;
  Select(nullptr, false);
  // The new building gets its selection overlay, but no context panel and
  // no sound.
  current_ = engine::Ref<engine::GameObject>(held->gameObject());
  SelectionState::Instance().Select(held);
  if (!screenSteps.openPlacementPanel || !screenSteps.openPlacementPanel(held->gameObject())) return;
  if (refresh) held->RefreshPlacementPanels();
}

void MapSelectionController::PlaceNewBuilding(int32_t typeId, int32_t level, bool flag) {
  if (BaseView::Instance().GetSelectedBuilding() != nullptr) Deselect();
  // Level 0 counts as 1: the confirmation builds towards the bought level
  // from the one below.
  BaseView::Instance().BeginPlacementAtView(typeId, std::max(level, 1), flag);
  HoldPlacedBuilding(true);
  stepCell_ = {0, 0};
}

void MapSelectionController::PlaceNextPiece(int32_t typeId) {
  BaseView::Instance().BeginPlacement(typeId, 1, stepCell_.x + stepOffset_.x, stepCell_.y + stepOffset_.y);
  HoldPlacedBuilding(false);
}

void MapSelectionController::ConfirmPlacement() {
  const auto* building = current_ ? current_->GetComponent<Building>() : nullptr;
  const BuildingKind kind = building != nullptr ? building->GetKind() : BuildingKind::None;
  if (kind == BuildingKind::PaidLine) {
    CompletePaidPlacement();
    return;
  }
  if (building != nullptr && !NeedsWorkerAndCost(kind)) {
    CompletePlacement();
    return;
  }
  const engine::Ref<MapSelectionController> self(this);
  if (SceneLink::Get().EnsureFreeWorker([self] {
        if (self) self->CompletePlacement();
      })) {
    CompletePlacement();
  }
}

void MapSelectionController::UpdateStep(GridPoint cell) {
  if (stepCell_ == GridPoint{0, 0}) {
    stepOffset_ = {0, 0};
  } else {
    const int32_t dx = cell.x - stepCell_.x;
    if (dx > 0) {
      stepOffset_ = {1, 0};
    } else if (dx < 0) {
      stepOffset_ = {-1, 0};
    } else {
      // A zero difference counts as +1.
      stepOffset_ = {0, cell.y - stepCell_.y < 0 ? -1 : 1};
    }
  }
  stepCell_ = cell;
}

void MapSelectionController::CompletePlacement() {
  if (!current_) {
    Deselect();
    return;
  }
  const engine::Ref<MapSelectionController> self(this);
  const engine::Ref<Building> building(current_->GetComponent<Building>());
  if (!building) {
    Deselect();
    return;
  }
  const BuildingKind kind = building->GetKind();
  const int32_t typeId = building->GetTypeId();
  if (NeedsWorkerAndCost(kind)) {
    if (!PlayerProfile::Instance().HasFreeWorkSlot()) return;
    if (!CostCovered(*building, [self] {
          if (self) self->CompletePlacement();
        })) {
      return;
    }
  }
  bool next = false;
  const GridPoint cell = building->GetCell();
  if (ConfirmHeld(*building)) {
    current_.Reset();
    if (kind == BuildingKind::Wall || kind == BuildingKind::PaidLine) {
      if (BaseView::Instance().CheckCanBuild(typeId) == BaseView::kBuildAllowed) {
        UpdateStep(cell);
        next = true;
      }
    } else if (building) {
      Select(building->gameObject(), true);
    }
  }
  if (kind == BuildingKind::FlyingModel && building) SpawnManager::Instance().AddBuildingModel(*building);
  if (next) {
    PlaceNextPiece(typeId);
    return;
  }
  ClosePlacementPanel();
}

void MapSelectionController::CompletePaidPlacement() {
  const engine::Ref<MapSelectionController> self(this);
  const engine::Ref<Building> building(current_ ? current_->GetComponent<Building>() : nullptr);
  if (building && !CostCovered(*building, [self] {
        if (self) self->CompletePaidPlacement();
      })) {
    return;
  }
  if (building) {
    const GridPoint cell = building->GetCell();
    const int32_t typeId = building->GetTypeId();
    if (ConfirmHeld(*building)) {
      current_.Reset();
      if (BaseView::Instance().CheckCanBuild(typeId) == BaseView::kBuildAllowed) {
        UpdateStep(cell);
        PlaceNextPiece(typeId);
        return;
      }
      if (building) Select(building->gameObject(), false);
    }
  }
  ClosePlacementPanel();
}

}  // namespace game
