/*
 * Turns a tap on a scene object into the selection and what follows from it. Select ends the
 * companion group, records the object in current_ and SelectionState, chooses between the detail
 * window, the action bar and a cleared bar, then plays a sound. The windows are reached through
 * the function pointers in screenSteps, each tested before its call. current_ has to be stored
 * before ShouldOpenPanel and the sound step run, because both work from it.
 */
#include "game/battle/control/MapSelectionController.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/PlacementHighlighter.h"
#include "game/battle/control/SelectionState.h"
#include "game/models/StateFlowMachine.h"
#include "game/base/ResourceBuilding.h"
#include "game/models/ControlLink.h"
#include "game/models/SceneRefs.h"
#include "game/models/LayoutEditorLink.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {

namespace {

bool MapLabelOpen() {
  const auto& steps = MapSelectionController::screenSteps;
  return steps.mapLabelOpen && steps.mapLabelOpen();
}

void DismissMapLabel() {
  if (MapSelectionController::screenSteps.dismissMapLabel) MapSelectionController::screenSteps.dismissMapLabel();
}

void OpenActionBar(engine::GameObject* object) {
  const auto& steps = MapSelectionController::screenSteps;
  if (steps.openActionBar) steps.openActionBar(object, object->GetComponent<Building>());
}

void CloseActionBar() {
  if (MapSelectionController::screenSteps.closeActionBar) MapSelectionController::screenSteps.closeActionBar();
}

MapObject* MapObjectOf(const engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<MapObject>() : nullptr;
}

// The models let the scene's selection go through this step.
[[maybe_unused]] const bool kControlLinkGiven = (ControlLink::deselect = [] {
  // The selection is looked up at call time. Going through Select and not Deselect means an open
  // map label still blocks the clear, and a building held for placement is not discarded.
  if (SceneRefs::selection) SceneRefs::selection->Select(nullptr);
}, true);

}  // namespace

void MapSelectionController::Select(engine::GameObject* object, bool silent) {
  if (object == nullptr && MapLabelOpen()) return;
  // This and the next value must be taken first: ClearCompanions resets hasCompanions_ and
  // current_ is overwritten below. Tapping the selected object again without companions leaves
  // dismiss false, so the label stays and the action bar is not opened anew.
  const bool changed = object != current_.Get();
  const bool dismiss = changed || hasCompanions_;
  ClearCompanions();
  if (dismiss) DismissMapLabel();
  engine::GameObject* target = nullptr;
  bool detail = false;
  if (object == nullptr) {
    current_.Reset();
    SelectionState::Instance().Deselect();
  } else if (MapObject* mapObject = MapObjectOf(object)) {
    // ShouldOpenPanel reads current_, so the new object must be in place before the building
    // branch asks.
    current_ = engine::Ref<engine::GameObject>(object);
    SelectionState::Instance().Select(mapObject);
    const int32_t mapKind = mapObject->GetMapKind();
    if (mapKind == MapObjectData::kClassBuilding) {
      if (ShouldOpenPanel()) {
        target = object;
        const auto* building = object->GetComponent<Building>();
        detail = building != nullptr && building->GetKind() == BuildingKind::Clan && building->GetLevel() == 0 &&
                 building->GetState() == Building::kStateIdle;
      }
    } else if (mapKind == MapObjectData::kClassObstacle) {
      target = object;
    }
  }
  // With the layout editor open, a level 0 clan building gets the ordinary action bar. This test
  // does not look at dismiss, so a repeated tap opens the detail window again.
  if (detail && LayoutEditorLink::Open() == nullptr) {
    if (screenSteps.openBuildingDetail) screenSteps.openBuildingDetail(object->GetComponent<Building>());
    CloseActionBar();
  } else if (dismiss) {
    if (target != nullptr) {
      OpenActionBar(target);
    } else if (screenSteps.clearActionBar) {
      screenSteps.clearActionBar();
    }
  }
  if (!silent) PlaySelectSound(current_.Get());
}

void MapSelectionController::Deselect() {
  // An open map label keeps a plain clear from ending the selection; the
  // deselection ends it and closes the label.
  DismissMapLabel();
  Select(nullptr, false);
  BaseView::Instance().DiscardPlacingObject();
  if (screenSteps.closePlacementPanel) screenSteps.closePlacementPanel();
}

void MapSelectionController::SelectSecondaryObject(engine::GameObject* object) {
  if (MapObject* mapObject = MapObjectOf(object)) SelectionState::Instance().SelectSecondary(mapObject);
}

void MapSelectionController::DeselectSecondaryObject() { SelectionState::Instance().DeselectSecondary(); }

void MapSelectionController::ShowContextButtonsForFirst(const ObjectList& objects) {
  // Only the front entry counts; when it is no map object the bar closes, even if later entries
  // would qualify.
  engine::GameObject* first = objects.empty() ? nullptr : objects.front().Get();
  if (MapObjectOf(first) != nullptr) {
    OpenActionBar(first);
    return;
  }
  CloseActionBar();
}

// Works on current_, not on an argument. An empty selection and map objects that are not buildings
// answer yes; a scene object without a MapObject answers no.
bool MapSelectionController::ShouldOpenPanel() const {
  const engine::GameObject* object = current_.Get();
  if (object == nullptr) return true;
  if (MapObjectOf(object) == nullptr) return false;
  const auto* building = object->GetComponent<Building>();
  if (building == nullptr) return true;
  if (building->GetKind() == BuildingKind::Resource) {
    const auto* producer = dynamic_cast<const ResourceBuilding*>(building);
    // A ready producer with storage room collects on the tap instead.
    return producer == nullptr || !(producer->IsReady() && producer->CheckStorage());
  }
  if (building->GetKind() == BuildingKind::Visitor) {
    const StateFlowMachine& flow = StateFlowMachine::Instance();
    return !(flow.GetCurrentState() == StateFlowMachine::kStateVisitorPresent && flow.IsVisitorReady());
  }
  return true;
}

void MapSelectionController::AddCompanion(engine::GameObject* object) {
  // Set before the null test, so adding null still makes a list: GetCompanions then returns an
  // empty list instead of null, and the next Select treats it as a group to dismiss.
  hasCompanions_ = true;
  if (object == nullptr) return;
  const bool listed = std::any_of(companions_.begin(), companions_.end(),
                                  [&](const engine::Ref<engine::GameObject>& entry) { return entry.Get() == object; });
  if (listed) return;
  companions_.emplace_back(object);
  if (MapObject* mapObject = MapObjectOf(object)) {
    if (PlacementHighlighter* highlighter = mapObject->GetHighlighter()) highlighter->CreateCompanionPreview();
  }
}

void MapSelectionController::ClearCompanions() {
  // Taken first: cancelling a move never adds to the list, but the walk
  // stays on a copy all the same.
  const ObjectList listed = std::move(companions_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly. List and flag are
  // reset before any building is called, so GetCompanions answers null during the walk.
  companions_.clear();
  hasCompanions_ = false;
  for (const engine::Ref<engine::GameObject>& object : listed) {
    if (!object) continue;
    if (Building* building = object->GetComponent<Building>()) building->CancelGroupMove();
  }
}

int32_t MapSelectionController::SelectSoundOf(int32_t typeId) {
  struct Row {
    int32_t first, last, sound;
  };
  static constexpr Row kRows[] = {
      {1, 1, 7},       {2, 2, 20},      {3, 3, 15},     {4, 4, 16},     {5, 5, 18},     {6, 6, 19},
      {8, 8, 4},       {9, 9, 10},      {10, 10, 12},   {11, 11, 9},    {12, 12, 11},   {13, 13, 8},
      {23, 23, 8},     {25, 28, 8},     {33, 33, 8},    {14, 14, 93},   {15, 15, 98},   {16, 16, 101},
      {17, 17, 100},   {29, 29, 100},   {18, 18, 128},  {19, 19, 129},  {20, 20, 99},   {60, 60, 14},
      {61, 61, 13},    {62, 62, 126},   {63, 63, 127},  {66, 66, 43},   {68, 69, 101},  {104, 114, 93},
      {701, 713, 93},  {717, 717, 93},  {751, 754, 93}, {801, 832, 125}, {851, 890, 125},
  };
  if (typeId >= 100 && typeId <= 103) return environmentSelectSound ? 93 : 5;
  // Both ends of a row are inclusive and the rows do not overlap, so their order does not matter.
  // Type 26 falls in {25, 28, 8} and gives 8; type 7 matches no row and gives -1.
  for (const Row& row : kRows) {
    if (typeId >= row.first && typeId <= row.last) return row.sound;
  }
  return -1;
}

void MapSelectionController::PlaySelectSound(engine::GameObject* object) const {
  if (MapObjectOf(object) == nullptr) return;
  const auto* building = object->GetComponent<Building>();
  if (building == nullptr) return;
  const int32_t sound =
      PlayerProfile::Instance().IsInWorkList(*building) ? kWorkListSound : SelectSoundOf(building->GetTypeId());
  if (sound < 0) return;
  if (SoundPlayer* player = SceneRefs::soundPlayer.Get()) player->Play(sound);
}

void MapSelectionController::SetSelectedObject(engine::GameObject* object) {
  // SelectionState is not told and companions are kept. A later Select of the same object then
  // counts as unchanged and, without companions, does not open the action bar.
  current_ = engine::Ref<engine::GameObject>(object);
}

}  // namespace game
