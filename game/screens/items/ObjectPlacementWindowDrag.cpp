// The item window's drag and use: a droppable item held on its icon (or a
// cell swiped left) is dragged onto a building and applied after a
// confirmation; a placeable item starts the placement of its map object;
// any other item is used from the selected cell after its check.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/Building.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/models/GameItem.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/ObjectRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/screens/items/ObjectPlacementWindow.h"

#include "game/base/presentation/CameraZoom.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/QuantityPickerPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Gives part `index` of a cell as a T. The result is null when the cell is null or no ListItem2D,
// when its parts list is too short, when the slot is unset or when the component is missing, so
// callers test only the result.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

// The item types whose drag tells the player when no building takes them.
bool WarnsWithoutTarget(ItemType type) {
  // The First values are exclusive bounds and the Last values inclusive ones, so an item whose
  // type equals ProductionFirst or LevelFirst gives no warning.
  return (type > ItemType::ProductionFirst && type <= ItemType::ProductionLast) ||
         (type > ItemType::LevelFirst && type <= ItemType::LevelLast);
}

// The apply check's answers.
constexpr int32_t kApplyAllowed = 0;
// This answer asks the player and can still lead to a use, while kApplyLonger below only informs
// and ends the drag.
constexpr int32_t kApplyCovers = 4;
constexpr int32_t kApplyLonger = 5;
// The use check's answers that ask, refuse with a text, or do nothing.
constexpr int32_t kUseAllowed = 0;
// Read only for placeable items. For others, 13 falls to the default branch of the switch in
// OnUseClicked and is merely logged.
constexpr int32_t kPlacementRefused = 13;

// Takes a finished title but a text id for the body. No handlers are passed, so no answer comes
// back and callers leave popupPending alone.
void Notice(const std::string& title, int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, title, Text(textId));
}

}  // namespace

// ---- pressing and holding ----

void ObjectPlacementWindow::OnIconPressed(const UiEvent& event) {
  ListView2D* list = CurrentList();
  const auto* icon = event.GetSenderAs<Element2D>();
  if (list == nullptr || icon == nullptr) return;
  // A cell's position in the list is also its position in `entries`. The pressed icon is found by
  // pointer, and -1 remains if no cell owns it.
  int32_t index = -1;
  for (int32_t i = 0; i < list->GetItemCount(); ++i) {
    if (Part<Element2D>(list->GetItem(i), kIconPart) == icon) index = i;
  }
  if (index < 0 || static_cast<size_t>(index) >= entries.size() || !entries[static_cast<size_t>(index)]) return;
  const GameItem* item = entries[static_cast<size_t>(index)]->Item.get();
  if (item != nullptr) {
    if (Element2D* hint = Part<Element2D>(list->GetItem(index), kDragHintPart)) hint->SetVisible(item->IsDroppable());
  }
  // The old cell's hint is hidden before SelectCell runs, while selectedIndex still names that
  // cell.
  if (index != selectedIndex) {
    if (Element2D* hint = Part<Element2D>(list->GetItem(selectedIndex), kDragHintPart)) hint->SetVisible(false);
    SelectCell(index);
  }
  // Starting at 0 demands the full kHoldSeconds of holding. The result is ignored: pressing the
  // icon of an item that can't be dropped only selects it.
  ArmDrag(item, 0.0f);
}

// Acts on the selected cell. The timer starts at the full hold time, so the next StepDrag with a
// qualifying touch pushes it past the limit and the drag begins without a wait. An item that can't
// be dropped is used as if its use button had been clicked.
void ObjectPlacementWindow::OnCellTouched(const UiEvent&) {
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= entries.size()) return;
  const auto& entry = entries[static_cast<size_t>(selectedIndex)];
  if (!ArmDrag(entry ? entry->Item.get() : nullptr, kHoldSeconds)) OnUseClicked(UiEvent(UiEventKind::Click, nullptr));
}

// Arming only sets the timer; StepDrag turns it into a drag. An aim left from before is dropped
// first, because StepDrag counts the hold only while no entry is aimed. On false nothing has
// changed, the timer included.
bool ObjectPlacementWindow::ArmDrag(const GameItem* item, float start) {
  if (item == nullptr || !item->IsDroppable()) return false;
  ObjectRegistry::Instance().CancelAndForget();
  holdTimer = start;
  return true;
}

float ObjectPlacementWindow::GetHoldPulseScale() const {
  const int32_t step = static_cast<int32_t>(std::floor(holdTimer / kPulseStep));
  if (step <= 0) return 1.0f + 0.25f * (holdTimer / kPulseStep);
  if (step <= 2) return 1.25f;
  if (step == 3) return 1.25f * (1.0f - (holdTimer - 3.0f * kPulseStep) / kPulseStep);
  return 0.0f;
}

void ObjectPlacementWindow::SetIconScale(Label2D* icon, const engine::Vector3& scale) {
  if (icon == nullptr) return;
  icon->transform()->SetLocalScale(scale);
  // Shifts the icon by half the size it lost, so that it scales about its middle when its origin
  // is the top left corner. With iconScale 1 and size 72, scale 1.25 moves it by -9 in x and +9 in
  // y, scale 0 by +36 and -36. The sum starts from iconPosition, not from the current place, so
  // repeated calls don't drift.
  icon->transform()->SetLocalPosition({iconPosition.x + (iconScale.x - scale.x) * iconSize.x * 0.5f,
                                       iconPosition.y - (iconScale.y - scale.y) * iconSize.y * 0.5f, iconPosition.z});
}

void ObjectPlacementWindow::StepIconRestore(Label2D* icon) {
  if (icon == nullptr) return;
  const float d = engine::Time::deltaTime() * kRestoreRate;
  const float x = icon->transform()->localScale().x;
  // Moves linearly from either side and clamps, so the scale lands exactly on iconScale.x.
  // RestoreIcons compares with != and relies on that to stop. From 0 back to 1 takes about 0.29 s.
  const float value = x < iconScale.x ? std::min(x + d, iconScale.x) : std::max(x - d, iconScale.x);
  SetIconScale(icon, {value, value, iconScale.z});
}

void ObjectPlacementWindow::RestoreIcons() {
  ListView2D* list = CurrentList();
  if (list == nullptr) return;
  const bool dragging = ObjectRegistry::Instance().GetAimedEntry() != nullptr;
  for (int32_t i = 0; i < list->GetItemCount(); ++i) {
    // The dragged item's icon stays shrunk in its cell until the aim is released; then it grows
    // back like the others.
    if (dragging && i == selectedIndex) continue;
    Label2D* icon = Part<Label2D>(list->GetItem(i), kIconPart);
    if (icon != nullptr && icon->transform()->localScale().x != iconScale.x) StepIconRestore(icon);
  }
}

// Runs in two phases, told apart by the registry's aimed entry. Without one, the hold on the
// selected cell is timed until aiming begins. With one, the drag follows the touch until it ends,
// and the release is then checked against the building under it. CancelAndForget leads back to the
// first phase.
void ObjectPlacementWindow::StepDrag() {
  ObjectRegistry& registry = ObjectRegistry::Instance();
  VeskerUI* ui = VeskerUI::Instance();
  const TouchState touch = ui != nullptr ? ui->GetTouchState() : TouchState::None;
  ListView2D* list = CurrentList();
  const OwnedItemEntryPtr dragged = registry.GetAimedEntry();
  if (!dragged) {
    if (list == nullptr || selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= entries.size()) return;
    const OwnedItemEntryPtr& entry = entries[static_cast<size_t>(selectedIndex)];
    const GameItem* item = entry ? entry->Item.get() : nullptr;
    if (item == nullptr || !item->IsDroppable()) return;
    if (holdTimer < 0.0f) {
      holdTimer = -1.0f;
      return;
    }
    const engine::Vector3 delta = ui != nullptr ? ui->GetTouchDelta() : engine::Vector3{};
    // A resting finger or a mainly leftward move keeps the hold alive: a delta of (-6, 2) counts,
    // while (-2, 5) or (6, 0) disarms it. Vertical scrolling of the list therefore starts no drag.
    const bool qualifies = touch == TouchState::Stationary || touch == TouchState::Began ||
                           (touch == TouchState::Moved && delta.x < 0.0f && std::fabs(delta.x) > std::fabs(delta.y));
    if (!qualifies) {
      holdTimer = -1.0f;
      return;
    }
    holdTimer += engine::Time::deltaTime();
    const float f = GetHoldPulseScale();
    // The comparison is strict, so a timer armed at exactly kHoldSeconds still needs this frame's
    // time added above.
    if (holdTimer > kHoldSeconds) {
      registry.BeginAiming(entry);
      // Aiming begins even if no building is eligible; the notice only informs and doesn't stop
      // the drag.
      if (!registry.AnyEligibleTarget() && WarnsWithoutTarget(item->GetItemType())) Notice(std::string(), kNoTargetText);
      if (engine::GameObject* marker = registry.GetIndicatorLabel()) {
        const engine::Vector3 at = marker->transform()->position();
        const float cameraZ = ui != nullptr && ui->interfaceCamera ? ui->interfaceCamera->transform()->position().z : 0.0f;
        // Only the depth changes: the interface camera's z plus 1, or 1 if there is no camera.
        marker->transform()->SetPosition({at.x, at.y, cameraZ + 1.0f});
      }
    }
    SetIconScale(Part<Label2D>(list->GetItem(selectedIndex), kIconPart), {f * iconScale.x, f * iconScale.y, iconScale.z});
    return;
  }
  // While a dialog awaits its answer the drag is frozen, so later touches neither move the target
  // nor open a second dialog.
  if (!dragged->Item || popupPending) return;
  // Every state but Ended continues the drag, None included; without the UI the position and delta
  // passed are zero.
  if (touch != TouchState::Ended) {
    const engine::Vector3 delta = ui != nullptr ? ui->GetTouchDelta() : engine::Vector3{};
    registry.Drag(ui != nullptr ? ui->GetTouchPosition() : engine::Vector3{}, delta.x, delta.y);
    return;
  }
  ObjectRegistry::ClearHighlights();
  Building* target = registry.GetTarget();
  if (target == nullptr) {
    registry.CancelAndForget();
    return;
  }
  const UiEventHandler confirm = UiEventHandler::Bind(this, &ObjectPlacementWindow::OnDropConfirmed);
  const UiEventHandler cancel = UiEventHandler::Bind(this, &ObjectPlacementWindow::OnDropCancelled);
  const GameItem& item = *dragged->Item;
  // The two answers that ask keep the aim, since OnDropConfirmed reads the entry and the target
  // back from the registry. Every other answer must cancel it, or the drag would go on after the
  // release.
  switch (item.CheckApply(target)) {
    case kApplyAllowed: {
      const std::string buildingName = target->GetTypeRow() ? target->GetTypeRow()->GetName() : std::string();
      ChoiceDialogPopup* popup = PopupManager::Instance().ShowApplyConfirm(
          item.GetDisplayText(), buildingName, item.GetDisplayPicture(), confirm, cancel);
      pendingPopup = engine::Ref<ChoiceDialogPopup>(popup);
      // Without a dialog no answer would come to end the drag.
      popupPending = popup != nullptr;
      if (popup == nullptr) registry.CancelAndForget();
      break;
    }
    case kApplyCovers:
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kTitleText), Text(kCoversText),
                                              confirm, cancel);
      popupPending = true;
      break;
    case kApplyLonger:
      Notice(Text(kTitleText), kLongerText);
      registry.CancelAndForget();
      break;
    default:
      Notice(std::string(), kRefusedText);
      registry.CancelAndForget();
      break;
  }
}

// ---- the drop ----

void ObjectPlacementWindow::OnDropConfirmed(const UiEvent&) {
  ObjectRegistry& registry = ObjectRegistry::Instance();
  // Entry and target are fetched before CancelAndForget drops the aim; the entry is still needed
  // for the refresh after it.
  const OwnedItemEntryPtr entry = registry.GetAimedEntry();
  Building* target = registry.GetAcceptedTarget();
  const float now = engine::Time::time();
  // With the last attempt at 10 s, a drop at 12 s is refused (3 > 2) and moves the mark to 12, so
  // the next one passes from 15 s on.
  const bool cooling = applyCooldown > now - lastApplyTime;
  // Every attempt restarts the wait.
  lastApplyTime = now;
  if (cooling) {
    Notice(std::string(), kCooldownText);
  } else {
    KeyedListRegistry::Instance().UseOnBuilding(entry, target);
  }
  // A refused drop ends the drag too, so the next one can start.
  registry.CancelAndForget();
  // A drop refused by the cooldown used nothing, so its cell needs no refresh.
  if (entry && !cooling) RefreshEntry(entry);
  pendingPopup = engine::Ref<ChoiceDialogPopup>();
  popupPending = false;
}

// Nothing is used and lastApplyTime stays as it was, so cancelling costs no cooldown.
void ObjectPlacementWindow::OnDropCancelled(const UiEvent&) {
  ObjectRegistry::Instance().CancelAndForget();
  pendingPopup = engine::Ref<ChoiceDialogPopup>();
  popupPending = false;
}

// ---- using the selected item ----

void ObjectPlacementWindow::OnUseClicked(const UiEvent&) {
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= entries.size()) return;
  const OwnedItemEntryPtr& entry = entries[static_cast<size_t>(selectedIndex)];
  if (!entry || !entry->Item) return;
  const GameItem& item = *entry->Item;
  PopupManager& popups = PopupManager::Instance();
  const UiEventHandler confirm = UiEventHandler::Bind(this, &ObjectPlacementWindow::OnUseConfirmed);
  const UiEventHandler cancel = UiEventHandler::Bind(this, &ObjectPlacementWindow::OnUseCancelled);
  // The order of the tests matters: a droppable item never reaches CheckUse here, and a placeable
  // one never reaches the switch on the codes below.
  if (item.IsDroppable()) {
    // The drag is the way to use it.
    if (!ObjectRegistry::Instance().GetAimedEntry()) {
      popups.ShowItemInfo(Text(kDragInfoTitle), Text(kDragInfoText), item.GetIcon());
    }
    return;
  }
  const int32_t code = item.CheckUse();
  if (item.IsPlaceable()) {
    if (code == kPlacementRefused) Notice(std::string(), kPlacementRefusedText);
    // Any other refusal of a placeable item ends here without a message.
    if (code != kUseAllowed) return;
    if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->PlaceNewBuilding(item.GetGroup(), 1, true);
    KeyedListRegistry::Instance().SetSelectedEntry(entry);
    // Comes last because it starts closing the window; the placement and the selected entry are
    // set by then.
    EndSession();
    return;
  }
  const auto ask = [&](const std::string& title, const std::string& text) {
    popups.ShowMessageBox(MessageBoxStyle::TwoButtons, title, text, confirm, cancel);
    popupPending = true;
  };
  switch (code) {
    case 0:
      // The flag follows the dialog: if none opened, neither handler would run to clear it and
      // StepDrag would stay blocked.
      popupPending = popups.ShowUseConfirm(item.GetName(), item.GetIcon(), confirm, cancel) != nullptr;
      break;
    // Codes passed to `ask` can still end in OnUseConfirmed; those passed to Notice stop with the
    // message.
    case 3: case 4: case 5: ask(Text(kTitleText), Text(kCoversText)); break;
    case 1: Notice(std::string(), 4796); break;
    case 6: case 7: Notice(Text(kTitleText), 4798); break;
    case 8: case 9: Notice(Text(kTitleText), 4797); break;
    case 10: Notice(Text(kTitleText), 4800); break;
    case 11: Notice(Text(kTitleText), 4656); break;
    case 12: ask(Text(kTitleText), Text(4801)); break;
    case 14: case 15: case 16: ask(Text(kTitleText), Text(2170)); break;
    default: DebugLog::Log("item use check " + std::to_string(code) + ": nothing to do"); break;
  }
}

void ObjectPlacementWindow::OnUseConfirmed(const UiEvent&) {
  // The selection is read again at the answer, not remembered from the click, so its range is
  // checked anew.
  if (selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < entries.size()) {
    const OwnedItemEntryPtr entry = entries[static_cast<size_t>(selectedIndex)];
    KeyedListRegistry::Instance().UseEntry(entry);
    RefreshEntry(entry);
  }
  popupPending = false;
}

void ObjectPlacementWindow::OnUseCancelled(const UiEvent&) { popupPending = false; }

// ---- bulk use ----

void ObjectPlacementWindow::OnBulkUseClicked(const UiEvent& event) {
  if (busy) return;
  // The cell of the pressed button is the one used.
  if (ListView2D* list = CurrentList(); list != nullptr) {
    const auto* sender = event.GetSenderAs<Element2D>();
    for (int32_t i = 0; sender != nullptr && i < list->GetItemCount(); ++i) {
      Element2D* bulk = Part<Element2D>(list->GetItem(i), kBulkPart);
      // The sender is the button inside the bulk part, so that child is compared, not the part
      // itself. If no cell matches, the current selection is used.
      if (bulk != nullptr && bulk->GetChildComponent<Element2D>(kBulkButtonChild) == sender && i != selectedIndex) {
        SelectCell(i);
      }
    }
  }
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= entries.size()) return;
  const OwnedItemEntryPtr& entry = entries[static_cast<size_t>(selectedIndex)];
  if (!entry || !entry->Item) return;
  QuantityPickerPopup* picker = PopupManager::Instance().ShowQuantityPicker(
      Text(kTitleText), entry->Item->GetName(), entry->Count, entry->Item->GetValue(), entry->Item->GetIcon(),
      UiEventHandler::Bind(this, &ObjectPlacementWindow::OnBulkUseConfirmed));
  // Kept so that OnBulkUseConfirmed can read the chosen quantity from the picker.
  quantityPopup = engine::Ref<QuantityPickerPopup>(picker);
}

void ObjectPlacementWindow::OnBulkUseConfirmed(const UiEvent&) {
  if (busy || selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= entries.size()) return;
  // Set before the use is sent and held for kBusySeconds, so that a second confirmation or a new
  // bulk click in that time does nothing.
  busy = true;
  const OwnedItemEntryPtr entry = entries[static_cast<size_t>(selectedIndex)];
  // Read before the reference is cleared at the end; a picker already gone counts as quantity 0.
  const int32_t quantity = quantityPopup ? quantityPopup->GetQuantity() : 0;
  KeyedListRegistry::Instance().UseItem(entry, quantity);
  RefreshEntry(entry);
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Deselect();
  StartCoroutine(BusyReleaseRoutine());
  quantityPopup = engine::Ref<QuantityPickerPopup>();
}

engine::IEnumerator ObjectPlacementWindow::BusyReleaseRoutine() {
  co_await engine::WaitForSeconds{kBusySeconds};
  busy = false;
}

void ObjectPlacementWindow::EndSession() {
  KeyedListRegistry::Instance().PlacementMode = false;
  ObjectRegistry::Instance().CancelAndForget();
  pendingPopup = engine::Ref<ChoiceDialogPopup>();
  popupPending = false;
  holdTimer = -1.0f;
  CameraZoom::Instance().BeginZoomOut();
  // Items used in the window may have changed the board value the HUD shows.
  ServerApi::RequestBoardValue(1);
  // The clip is tried only while the window is open. If it plays, its end event does the closing,
  // so calling Close here as well would cut it short.
  if (!IsOpen() || !PlayPanelClip(kCloseClip, kCloseClipTall)) Close();
}

}  // namespace game
