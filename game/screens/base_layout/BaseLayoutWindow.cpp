#include "game/screens/base_layout/BaseLayoutWindow.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/base/BaseView.h"
#include "game/base/SpawnManager.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/base/presentation/MotionManager.h"
#include "game/battle/control/BattleInputController.h"
#include "game/base/EnvironmentPreset.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BaseLayout.h"
#include "game/screens/shared/SlotEntryModel.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

constexpr float kStoredHeight = -5.0f;

void AddOnce(std::vector<int32_t>& ids, int32_t id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

void BaseLayoutWindow::StoreBuilding(Building& building) {
  if (building.GetLevel() == 0 && Is(building.GetKind(), BuildingKind::Clan)) return;
  if (building.GetMapKind() != MapObjectData::kClassBuilding) return;
  const int32_t id = building.GetDataId();
  AddOnce(storedIds, id);
  if (Is(building.GetKind(), BuildingKind::Wall)) AddOnce(storedKind8Ids, id);
  MoveToStorageStrip(building);
  hasChanges = true;
}

void BaseLayoutWindow::MoveToStorageStrip(Building& building) {
  Building* found = BaseView::Instance().FindBuildingById(building.GetDataId());
  if (found == nullptr) return;
  const GridPoint cell = found->GetCell();
  const int32_t width = BaseLayout::Instance().width;
  if (cell.x <= width) {
    found->SetCell(cell.x + width, cell.y);
    const GridPoint size = found->GetFootprintSize();
    BaseLayout::Instance().MoveBuilding(found, cell.x + width, cell.y, size.x, size.y);
  }
  engine::Transform* transform = found->gameObject()->transform();
  engine::Vector3 position = transform->localPosition();
  position.y = kStoredHeight;
  transform->SetLocalPosition(position);
}

void BaseLayoutWindow::ApplySlotLayout() {
  ModeSlotModel& model = ModeSlotModel::Instance();
  model.BeginEdit(editedSlot);
  model.ApplySlotToBase(editedSlot);
}

void BaseLayoutWindow::ShowSlotCounter() {
  const SlotEntryModel& model = SlotEntryModel::Instance();
  if (SceneRefs::environment) SceneRefs::environment->Apply(layoutMode == 1 ? model.GetCounterA() : model.GetCounterB());
}

void BaseLayoutWindow::CompleteLayoutCopy(int32_t sourceSlot, int32_t targetSlot) {
  ModeSlotModel::Instance().CopySlot(sourceSlot, targetSlot);
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kCopyTitleText, kCopyDoneText);
}

}  // namespace game

namespace game {

BaseLayoutWindow* BaseLayoutWindow::GetOpen() {
  BaseLayoutWindow* window = WindowManager::Instance().Get<BaseLayoutWindow>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

void BaseLayoutWindow::EndPlacement() {
  placementMode = false;
  placementSecondFlag = false;
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->FinishDrag();
}

void BaseLayoutWindow::BeginEdit() { SetFiguresShown(false); }

void BaseLayoutWindow::Close(bool flag) {
  SetFiguresShown(true);
  // The upgrade lanes show at once what the edit left them, not a frame
  // cycle later.
  for (const engine::Ref<Building>& building : BaseView::Instance().GetBuildings()) {
    if (auto* lane = dynamic_cast<UpgradeLaneBuilding*>(building.Get())) lane->RefreshNow();
  }
  Screen2DHandler::Close(flag);
}

void BaseLayoutWindow::SetFiguresShown(bool shown) {
  SpawnManager::Instance().SetEnabled(shown);
  MotionManager::Instance().SetEnabled(shown);
}

}  // namespace game
