// The layout editor's per-frame step, its camera zoom, the storage list and
// the moves of single buildings, and the close flow.

#include <algorithm>
#include <charconv>

#include "engine/input/Input.h"
#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/models/ModeSlotModel.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/models/BaseLayout.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Local y given to a stored building's object by MoveToStorageStrip; x and z stay as they are.
constexpr float kStoredHeight = -5.0f;
// Both zoom rates are multiplied by cameraSizeNormal in StepEditCameraZoom, so they count normal
// sizes per second and the zoom takes equally long on proportionally larger views.
constexpr float kZoomInRate = 8.0f;
constexpr float kZoomOutRate = 1.2f;
// Floor of the zoom-in easing. At the normal size the factor 1 - current / normal is 0, so without
// this floor the zoom would never leave its starting point.
constexpr float kMinZoomFactor = 0.01f;
constexpr char kIdSeparator = '_';

// Keeps the order of first storing and leaves the list unchanged when the id is already there.
void AddOnce(std::vector<int32_t>& ids, int32_t id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

void RemoveId(std::vector<int32_t>& ids, int32_t id) { std::erase(ids, id); }

// The leading id of an ids text ("12_13" gives 12); 0 when it does not parse.
int32_t FirstId(const std::string& text) {
  // Without a separator find gives npos, and substr then takes the whole text, so a row with a
  // single id needs no case of its own.
  const std::string_view head = std::string_view(text).substr(0, text.find(kIdSeparator));
  int32_t id = 0;
  // from_chars leaves id untouched when it fails, which is where the 0 for an empty or non-numeric
  // text comes from.
  std::from_chars(head.data(), head.data() + head.size(), id);
  return id;
}

// The number behind the count prefix: "x3" gives 3, and an empty or unreadable text gives 0. The
// prefix is skipped by length, not compared; the min keeps substr from throwing when the text is
// shorter than the prefix.
int32_t CountOf(const std::string& text) {
  const std::string_view prefix = BaseLayoutWindow::kCountPrefix;
  const std::string_view rest = std::string_view(text).substr(std::min(prefix.size(), text.size()));
  int32_t count = 0;
  std::from_chars(rest.data(), rest.data() + rest.size(), count);
  return count;
}

std::string CountText(int32_t count) { return std::string(BaseLayoutWindow::kCountPrefix) + std::to_string(count); }

std::string TextOf(const Label2D* label) { return label != nullptr ? label->GetText() : std::string(); }

// Buildings of these kinds share one storage row per name whatever their level; AddStorageRow
// writes level 1 on such a row.
bool GroupsByName(BuildingKind kind) { return kind == BuildingKind::Free || kind == BuildingKind::FlyingModel; }

}  // namespace

// Accepts a null row, since dynamic_cast of null is null, so callers can pass a failed lookup
// straight in. Null also comes back for a row that is no ListItem2D, a part index past the end, an
// empty part or a part without a T component.
template <class T>
T* BaseLayoutWindow::RowPart(Element2D* row, size_t part) {
  auto* item = dynamic_cast<ListItem2D*>(row);
  if (item == nullptr || part >= item->parts.size() || !item->parts[part]) return nullptr;
  return item->parts[part]->GetComponent<T>();
}

// A strict ordering usable with std::sort: type 3 level 5 comes before type 3 level 2, and both
// come before type 4. Records equal in type and level compare false both ways, so their mutual
// order is left to the sort.
bool BaseLayoutWindow::PlacementOrder(const MapObjectData& a, const MapObjectData& b) {
  if (a.typeId != b.typeId) return a.typeId < b.typeId;
  return a.level > b.level;
}

// Runs the zoom, then turns touches into moves. A pressed row only sets dragPending; the building
// leaves storage once the finger rises past kTakeOutHeight, and is dropped in the first frame
// without a touch. On a screen 1000 high, a finger at y 150 keeps waiting and one at y 200 takes
// the building out.
void BaseLayoutWindow::Update() {
  StepEditCameraZoom();
  const int32_t touches = engine::Input::touchCount();
  if (dragPending && !holdingStored) {
    if (touches < 1) {
      dragPending = false;
      return;
    }
    // The max avoids a division by zero when the screen reports no height.
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    if (engine::Input::GetTouch(0).position.y / height > kTakeOutHeight) TakeOutStoredBuilding();
  }
  // Uses the touch count read at the top of the step, so a building taken out just above, which
  // needs a touch, is not dropped in the same frame.
  if (touches == 0 && holdingStored) DropHeldBuilding();
}

// Moves the camera size one frame towards 1 or back to the normal size, as the model's editZoom
// flag says. Each direction starts its coroutine only in the step that reaches the end; later
// frames leave early at the size check, so BeginEdit and Close are not scheduled again every
// frame.
void BaseLayoutWindow::StepEditCameraZoom() {
  const float n = cameraSizeNormal;
  const float dt = engine::Time::deltaTime();
  if (ModeSlotModel::Instance().editZoom) {
    if (cameraSizeCurrent <= 1.0f || n <= 0.0f) return;
    // The zoom in starts slowly and speeds up as the size shrinks. With a normal size of 10 and a
    // frame of 0.02 s, the first step is 0.02 * 10 * 8 * 0.01 = 0.016, while at size 5 the factor
    // is 0.5 and the step 0.8.
    const float f = std::max(kMinZoomFactor, 1.0f - cameraSizeCurrent / n);
    cameraSizeCurrent -= dt * n * kZoomInRate * f;
    if (cameraSizeCurrent <= 1.0f) {
      cameraSizeCurrent = 1.0f;
      if (editCamera) editCamera->SetEnabled(false);
      // Nothing draws the base until the editor's own view comes up.
      CoverScreen(true);
      StartCoroutine(BeginEditAfter(kBeginEditDelay));
    }
    if (editCamera) editCamera->SetOrthographicSize(cameraSizeCurrent);
    return;
  }
  // Comes before the size check, so the camera is on and the cover off in every frame in which
  // editZoom is false, even when no zoom is running.
  if (editCamera) {
    editCamera->SetEnabled(true);
    CoverScreen(false);
  }
  if (cameraSizeCurrent >= n) return;
  // Zooming out is linear: with a normal size of 10 it gains 12 per second, so going from 1 to 10
  // takes 0.75 s.
  cameraSizeCurrent += dt * n * kZoomOutRate;
  if (cameraSizeCurrent >= n) {
    cameraSizeCurrent = n;
    StartCoroutine(CloseAfter(kCloseDelay));
  }
  if (editCamera) editCamera->SetOrthographicSize(cameraSizeCurrent);
}

engine::IEnumerator BaseLayoutWindow::BeginEditAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  BeginEdit();
}

engine::IEnumerator BaseLayoutWindow::CloseAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  Close();
}

// Only starts the close. With editZoom cleared, the following Update calls zoom out, and
// CloseAfter ends the window. Only the content is hidden here, because Update has to keep running
// for that.
void BaseLayoutWindow::StartClosing() {
  closing = true;
  ModeSlotModel::Instance().editZoom = false;
  if (content) content->SetVisible(false);
}

// Moves the building touched in the list from storage into the player's hand. It needs
// touchedBuildingId and listIndex as OnStorageRowPressed left them.
void BaseLayoutWindow::TakeOutStoredBuilding() {
  // Cleared before the placement test, so a refusal shows its box once per press instead of in
  // each frame the finger stays up there.
  dragPending = false;
  Building* building = BaseView::Instance().FindBuildingById(touchedBuildingId);
  BattleInputController* input = SceneRefs::inputController.Get();
  if (building != nullptr && input != nullptr && input->CanPlaceAtTouch(*building)) {
    selectedBuilding = engine::Ref<Building>(building);
    if (MapSelectionController* selection = SceneRefs::selection.Get()) {
      selection->SetSelectedObject(building->gameObject());
    }
    holdingStored = true;
    // Updates the row, the id lists and the save buttons before the drag begins.
    OnStoredBuildingTakenOut();
    input->DragObjectToTouch(*building);
    return;
  }
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kCannotPlaceTitleText, kCannotPlaceText);
}

// holdingStored is cleared only after FinishDrag returns, so whatever the drop calls can still ask
// IsHoldingStored().
void BaseLayoutWindow::DropHeldBuilding() {
  dragPending = false;
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->FinishDrag();
  holdingStored = false;
}

// Marks a building for taking out without moving it yet; Update decides when it leaves. A press
// while a building is held drops that one and picks nothing new, and a press while another is
// pending is ignored.
void BaseLayoutWindow::OnStorageRowPressed(const UiEvent& event) {
  CloseSelectionPanelWindow();
  if (listDisabled) return;
  if (holdingStored) {
    DropHeldBuilding();
    return;
  }
  if (dragPending) return;
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  dragPending = true;
  auto* sender = event.GetSenderAs<Element2D>();
  Element2D* row = nullptr;
  // The listener sits on the row's ids label, so the row itself is the sender's parent.
  if (sender != nullptr && sender->transform()->parent() != nullptr) {
    row = sender->transform()->parent()->GetComponent<Element2D>();
  }
  // The first id of the row is the one taken out: a row with "12_13" gives 12.
  touchedBuildingId = FirstId(TextOf(RowPart<Label2D>(row, kIdsPart)));
  if (row != nullptr) {
    if (auto* press = row->gameObject()->GetComponent<TimescaleIndependentAnimation>()) press->PlayDefault();
  }
  // The row's index is found by comparing name and level texts. If several rows show the same
  // text, the last one wins, as the loop does not stop at a match.
  const std::string key = TextOf(RowPart<Label2D>(row, kNamePart)) + TextOf(RowPart<Label2D>(row, kLevelPart));
  if (buildingList) {
    const auto& rows = buildingList->GetItemList();
    for (size_t i = 0; i < rows.size(); ++i) {
      Element2D* candidate = rows[i].Get();
      if (candidate == nullptr) continue;
      if (TextOf(RowPart<Label2D>(candidate, kNamePart)) + TextOf(RowPart<Label2D>(candidate, kLevelPart)) == key) {
        buildingList->SelectItem(static_cast<int32_t>(i));
        listIndex = static_cast<int32_t>(i);
      }
    }
  }
  selectedBuilding = engine::Ref<Building>(BaseView::Instance().FindBuildingById(touchedBuildingId));
}

// A finger lifted before reaching the take-out height just cancels the pending take-out; the
// building stays in storage.
void BaseLayoutWindow::OnStorageRowReleased(const UiEvent&) { dragPending = false; }

// Switches to the incomplete save, records the id, adds the list row and parks the object beside
// the map. Walls are listed in storedKind8Ids as well, from which HasStoredKind8 answers.
void BaseLayoutWindow::StoreBuilding(PlacedBuilding& building) {
  if (building.GetLevel() == 0 && building.GetKind() == BuildingKind::Clan) return;
  if (building.GetMapKind() != MapObjectData::kClassBuilding) return;
  ShowIncompleteSave();
  if (completeHintLabel) completeHintLabel->SetVisible(false);
  for (const auto* hint : {&completeHintA, &completeHintB, &completeHintC}) {
    if (*hint) (*hint)->SetVisible(false);
  }
  const int32_t id = building.GetDataId();
  AddOnce(storedIds, id);
  if (building.GetKind() == BuildingKind::Wall) AddOnce(storedKind8Ids, id);
  // A building without a placement record gets no row, yet is still recorded and parked.
  if (std::shared_ptr<MapObjectData> record = BaseLayout::Instance().GetPlacement(id)) AddStorageRow(*record);
  MoveToStorageStrip(building);
  // Makes OnCloseClicked ask before closing.
  hasChanges = true;
  if (GridOverlay* grid = SceneRefs::gridOverlay.Get()) grid->Show(true, false, false);
}

void BaseLayoutWindow::ShowIncompleteSave() {
  if (saveButton) {
    saveButton->Disable();
    saveButton->SetVisible(false);
  }
  if (saveIncompleteButton) {
    saveIncompleteButton->Enable();
    saveIncompleteButton->SetVisible(true);
    // For the active layout the button stays visible but disabled. Enabling it first undoes the
    // disabling left from another slot.
    if (editedSlot == ClientSettings::Instance().GetActiveLayout()) saveIncompleteButton->Disable();
  }
}

// storedIds decides: one id left is enough for the incomplete save. With storage empty the change
// is noted too, so closing asks first.
void BaseLayoutWindow::RefreshSaveButtons() {
  if (!storedIds.empty()) {
    ShowIncompleteSave();
    return;
  }
  if (saveButton) {
    saveButton->SetVisible(true);
    saveButton->Enable();
  }
  hasChanges = true;
  if (saveIncompleteButton) saveIncompleteButton->SetVisible(false);
}

// Merges the building into a matching row or appends a new one. Storing building 12 creates a row
// with count "x1" and ids "12"; storing 13 of the same name and level turns it into "x2" and
// "12_13". OnStoredBuildingTakenOut undoes this format, so both must change together.
void BaseLayoutWindow::AddStorageRow(const MapObjectData& record) {
  if (!buildingList) return;
  const Building* building = BaseView::Instance().FindBuildingById(record.id);
  const BuildingTypeRow* type = building != nullptr ? building->GetTypeRow().get() : nullptr;
  const std::string name = type != nullptr ? type->GetName() : std::string();
  const bool byName = GroupsByName(record.kind);
  const std::string level = std::to_string(byName ? 1 : record.level);
  const std::string levelText = LocalizedStringTable::Instance().GetText(kLevelText) + level;
  for (const auto& row : buildingList->GetItemList()) {
    Label2D* nameLabel = RowPart<Label2D>(row.Get(), kNamePart);
    if (nameLabel == nullptr) continue;
    const std::string rowName = nameLabel->GetText();
    const bool match = byName ? rowName == name
                              : rowName.find(name) != std::string::npos &&
                                    TextOf(RowPart<Label2D>(row.Get(), kLevelPart)) == levelText;
    if (!match) continue;
    if (Label2D* count = RowPart<Label2D>(row.Get(), kCountPart)) {
      count->SetVisible(true);
      count->SetText(CountText(CountOf(count->GetText()) + 1));
    }
    if (Label2D* ids = RowPart<Label2D>(row.Get(), kIdsPart)) {
      ids->SetVisible(true);
      // New ids go to the end and are taken from the front, so the building stored first leaves
      // first.
      ids->SetText(ids->GetText() + kIdSeparator + std::to_string(record.id));
    }
    return;
  }
  std::vector<Element2D*> added = buildingList->AddItems(1);
  if (added.empty() || added[0] == nullptr) return;
  Element2D* row = added[0];
  row->Enable();
  if (Label2D* nameLabel = RowPart<Label2D>(row, kNamePart)) {
    nameLabel->SetVisible(true);
    nameLabel->SetText(name);
  }
  if (Label2D* icon = RowPart<Label2D>(row, kIconPart)) {
    ResourceLoader& loader = ResourceLoader::Instance();
    const std::string iconName = type != nullptr ? type->modelName : std::string();
    // The three icon categories are tried in turn; if none has the icon, the cell keeps the
    // texture it had.
    std::shared_ptr<engine::Texture> texture = loader.LoadCategory2Icon(iconName);
    if (!texture) texture = loader.LoadCategory8Icon(iconName);
    if (!texture) texture = loader.LoadCategory7Icon(iconName);
    icon->SetVisible(true);
    if (texture) icon->SetTexture(texture);
  }
  if (Label2D* count = RowPart<Label2D>(row, kCountPart)) {
    count->SetVisible(true);
    count->SetText(CountText(1));
  }
  if (Label2D* levelLabel = RowPart<Label2D>(row, kLevelPart)) {
    levelLabel->SetVisible(true);
    levelLabel->SetText(levelText);
  }
  if (Label2D* ids = RowPart<Label2D>(row, kIdsPart)) {
    ids->SetVisible(true);
    ids->SetText(std::to_string(record.id));
    // Bound only when the row is created, so merging more buildings into it does not add the
    // listeners again.
    ids->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &BaseLayoutWindow::OnStorageRowPressed));
    ids->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BaseLayoutWindow::OnStorageRowReleased));
  }
  // A row created while the list is disabled must start disabled, like those already there.
  if (listDisabled) SetRowEnabled(*row, false);
}

// Works on the building found by id in BaseView, and does nothing if there is none.
void BaseLayoutWindow::MoveToStorageStrip(const PlacedBuilding& building) {
  Building* found = BaseView::Instance().FindBuildingById(building.GetDataId());
  if (found == nullptr) return;
  const GridPoint cell = found->GetCell();
  const int32_t width = BaseLayout::Instance().width;
  // A column beyond the map width counts as already parked and is not shifted again: with width
  // 40, column 12 becomes 52, and a second call leaves 52 alone. The building and BaseLayout must
  // be given the same new cell.
  if (cell.x <= width) {
    found->SetCell(cell.x + width, cell.y);
    const GridPoint size = found->GetFootprintSize();
    BaseLayout::Instance().MoveBuilding(found, cell.x + width, cell.y, size.x, size.y);
  }
  if (SceneRefs::rectLayoutView) SceneRefs::rectLayoutView->SetShown(false);
  if (SceneRefs::gridLayoutView) SceneRefs::gridLayoutView->SetShown(false);
  engine::Transform* transform = found->gameObject()->transform();
  engine::Vector3 position = transform->localPosition();
  position.y = kStoredHeight;
  transform->SetLocalPosition(position);
}

// Removes touchedBuildingId from storage. listIndex must point at its row and the id must stand
// first in that row, because the first id is cut off without being compared.
void BaseLayoutWindow::OnStoredBuildingTakenOut() {
  selectedBuilding = engine::Ref<Building>(BaseView::Instance().FindBuildingById(touchedBuildingId));
  Element2D* row = buildingList ? buildingList->GetItem(listIndex) : nullptr;
  Label2D* ids = RowPart<Label2D>(row, kIdsPart);
  const std::string idsText = TextOf(ids);
  // More than one id in the row: "12_13" with "x2" becomes "13" with "x1". ids cannot be null
  // inside this branch, since a null label reads as an empty text without a separator.
  if (const size_t cut = idsText.find(kIdSeparator); cut != std::string::npos) {
    ids->SetText(idsText.substr(cut + 1));
    if (Label2D* count = RowPart<Label2D>(row, kCountPart)) {
      count->SetVisible(true);
      count->SetText(CountText(CountOf(count->GetText()) - 1));
    }
    RemoveId(storedKind8Ids, touchedBuildingId);
    RemoveId(storedIds, touchedBuildingId);
    dragPending = false;
    return;
  }
  if (buildingList && row != nullptr) buildingList->RemoveItemAt(listIndex);
  RemoveId(storedIds, touchedBuildingId);
  RemoveId(storedKind8Ids, touchedBuildingId);
  // The edit stays incomplete only while both rows and stored ids remain. If either has run out,
  // storage counts as empty and the complete save is offered.
  if (buildingList && buildingList->GetItemCount() > 0 && !storedIds.empty()) {
    dragPending = false;
    return;
  }
  if (saveButton) {
    saveButton->SetVisible(true);
    saveButton->Enable();
  }
  if (saveIncompleteButton) {
    saveIncompleteButton->Disable();
    saveIncompleteButton->SetVisible(false);
  }
  for (const auto* hint : {&completeHintA, &completeHintB, &completeHintC}) {
    if (*hint) (*hint)->SetVisible(true);
  }
  if (completeHintLabel) completeHintLabel->SetVisible(true);
  // Drops ids that had no row in the list, such as those of buildings without a placement record.
  storedIds.clear();
  dragPending = false;
}

// Takes the next wall out of the list and hands it to the input controller to continue the line.
// The row used last is preferred, so a run keeps drawing on one stack. The id stays in the storage
// lists until EndChainStep removes it.
void BaseLayoutWindow::ContinueKind8Chain(GridPoint cell) {
  placingFromList = true;
  dragPending = false;
  if (!buildingList) return;
  const int32_t rows = buildingList->GetItemCount();
  // Removing the last row can leave listIndex one past the end.
  if (listIndex >= rows) listIndex = 0;
  // Gives the id of the row's first building if it is a wall, else 0, which stands for no match.
  const auto kind8Of = [this](int32_t index) {
    const int32_t id = FirstId(TextOf(RowPart<Label2D>(buildingList->GetItem(index), kIdsPart)));
    const Building* building = BaseView::Instance().FindBuildingById(id);
    return building != nullptr && building->GetKind() == BuildingKind::Wall ? id : 0;
  };
  if (const int32_t id = kind8Of(listIndex); id != 0) {
    touchedBuildingId = id;
  } else {
    // Runs to the end without stopping, so the last row holding a wall is chosen. If none does,
    // touchedBuildingId keeps its old value.
    for (int32_t i = 0; i < rows; ++i) {
      if (const int32_t found = kind8Of(i); found != 0) {
        listIndex = i;
        touchedBuildingId = found;
      }
    }
  }
  Building* building = BaseView::Instance().FindBuildingById(touchedBuildingId);
  selectedBuilding = engine::Ref<Building>(building);
  if (building == nullptr) return;
  if (MapSelectionController* selection = SceneRefs::selection.Get()) {
    selection->SetSelectedObject(building->gameObject());
  }
  holdingStored = true;
  if (BattleInputController* input = SceneRefs::inputController.Get()) {
    // lastTouchCell still holds the previous step's cell here; it is overwritten only after the
    // call, otherwise both arguments would be the same cell.
    input->PlaceNextInLine(*building, cell, lastTouchCell);
  }
  lastTouchCell = cell;
}

// Completes the step begun by ContinueKind8Chain: the placed wall's id leaves its row and the id
// lists only now.
void BaseLayoutWindow::EndChainStep() {
  placingFromList = false;
  OnStoredBuildingTakenOut();
}

// Sets holdingStored for the length of ForceDrop, so the drop is handled as that of a stored
// building whatever the flag was before.
void BaseLayoutWindow::ConfirmMove() {
  dragPending = false;
  holdingStored = true;
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->ForceDrop();
  holdingStored = false;
}

// Parks the touched building on the strip again before the drag is cancelled. The storage lists
// are not touched: in a chain step the id is still in them.
void BaseLayoutWindow::CancelMove() {
  placingFromList = false;
  dragPending = false;
  holdingStored = false;
  if (Building* building = BaseView::Instance().FindBuildingById(touchedBuildingId)) MoveToStorageStrip(*building);
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->CancelDrag();
  if (GridOverlay* grid = SceneRefs::gridOverlay.Get()) grid->Show(true, false, false);
}

// With unsaved changes nothing closes here; CloseEditor runs from the message box's handler.
void BaseLayoutWindow::OnCloseClicked(const UiEvent& event) {
  if (!hasChanges) {
    CloseEditor(event);
    return;
  }
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCloseTitleText, kCloseText,
                                              UiEventHandler::Bind(this, &BaseLayoutWindow::CloseEditor));
}

// StoreKind8Buildings runs while the content is still visible; StartClosing then hides it and
// reverses the zoom. The window is still open when this returns.
void BaseLayoutWindow::CloseEditor(const UiEvent&) {
  StoreKind8Buildings();
  StartClosing();
}

// Restores the slot in the model first, then takes the same zoom-out path as CloseEditor, without
// asking.
void BaseLayoutWindow::DiscardSlotChangesAndClose(const UiEvent& event) {
  ModeSlotModel::Instance().RestoreSlot(editedSlot);
  CloseEditor(event);
}

// Skips the question, the zoom-out and the closing delay.
void BaseLayoutWindow::CloseNow(const UiEvent&) { Close(); }

}  // namespace game
