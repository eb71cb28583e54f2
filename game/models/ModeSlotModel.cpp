/*
 * Holds the saved base layouts by slot number, as building ids with cells, and puts one onto the
 * base. ApplySlotPositions fills a slot from a list of positions and ApplySlotStates sets the
 * flags; CaptureSlot reads the standing base instead, and ApplySlotToBase moves the buildings.
 * Slots are looked up through GetSlot, which also drops entries whose building is gone. A single
 * working copy keeps a slot's entries as they were, for finding moves and for putting the slot
 * back. Slots count from 1, the arrays behind them from 0.
 */
#include "game/models/ModeSlotModel.h"

#include <algorithm>

#include "engine/object/Ref.h"
#include "game/models/ModelRequests.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/core/ClientSession.h"
#include "game/models/ServiceLink.h"
#include "game/models/ControlLink.h"
#include "game/core/DebugLog.h"
#include "game/data/MeshCombineRegistry.h"
#include "game/models/BaseLayout.h"
#include "game/models/SceneFlags.h"
#include "game/models/LayoutEditorLink.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

// Gives an empty set while no layout is loaded, so callers can walk it without a null test.
// Otherwise it is the live set, which moving or storing buildings may change during a walk.
const ModeSlotModel::Placements& BasePlacements() {
  static const ModeSlotModel::Placements kNone;
  const BaseLayout::Placements* placements = BaseLayout::Instance().placements;
  return placements != nullptr ? *placements : kNone;
}

// A fixed object stays where it is whatever the layout says: the obstacles.
bool IsFixed(const MapObjectData& record) { return record.objectClass == MapObjectData::kClassObstacle; }

bool OnMap(const GridPoint& cell) { return cell.x <= BaseLayout::Instance().width; }

// Building and grid are both told the position; setting one alone would leave the occupied cells
// out of step with the building.
void MoveTo(Building& building, int32_t x, int32_t y) {
  building.SetCell(x, y);
  const GridPoint size = building.GetFootprintSize();
  BaseLayout::Instance().MoveBuilding(&building, x, y, size.x, size.y);
}

bool AreaFree(int32_t x, int32_t y, const GridPoint& size) {
  const GridAreaBuffer& area = BaseLayout::Instance().CopyArea(x, y, size.x, size.y);
  return !area.hasOccupied && !area.touchesOutside;
}

}  // namespace

ModeSlotModel& ModeSlotModel::Instance() {
  ModeSlotModel& model = InstanceOf<ModeSlotModel>();
  // Checked at every call, so one account's layouts are cleared before a caller working for the
  // next one sees them.
  if (model.account_.UserChanged()) model.ClearSlotState();
  return model;
}

void ModeSlotModel::ResetToStart() {
  ModeSlotModel& model = InstanceOf<ModeSlotModel>();
  model.ClearSlotState();
  model.Reset();
  model.account_ = AccountScope();
}

void ModeSlotModel::ClearSlotState() {
  for (Slot& slot : slots_) slot.clear();
  workingCopy_.clear();
  locked.fill(false);
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) locked[static_cast<size_t>(slot - 1)] = IsLockable(slot);
  markers.fill(false);
  empty.fill(true);
  backedUpSlot_ = 0;
  backedUpMarker_ = false;
  editZoom = false;
  warPageFlag = false;
  baseChanged = false;
  activeSlot = 1;
  secondActiveSlot = 6;
}

// A read that may also shrink the slot, so even IsSlotEmpty can drop entries. The result points at
// the model's own slot: writing through it changes the layout, and an unknown number gives null.
ModeSlotModel::Slot* ModeSlotModel::GetSlot(int32_t slot) {
  if (!InRange(slot)) {
    DebugLog::Log("ModeSlotModel: no slot " + std::to_string(slot));
    return nullptr;
  }
  Slot& entries = slots_[static_cast<size_t>(slot - 1)];
  // Pruned only against the own base's placements: with no layout loaded,
  // or a visited base on screen, every entry would look gone.
  if (BaseLayout::Instance().placements == nullptr || SceneFlags::visitView) return &entries;
  const Placements& placements = BasePlacements();
  std::vector<int32_t> gone;
  for (const auto& [id, entry] : entries) {
    if (entry.kind == BuildingKind::Obstacle) continue;
    if (entry.kind == BuildingKind::None || !placements.contains(id)) gone.push_back(id);
  }
  for (int32_t id : gone) entries.erase(id);
  return &entries;
}

// Goes by the entries held here, whereas GetEmptyFlag goes by the flag from the slot states. The
// two can differ: a slot reported filled holds no entries until its positions arrive.
bool ModeSlotModel::IsSlotEmpty(int32_t slot) {
  const Slot* entries = GetSlot(slot);
  return entries == nullptr || entries->empty();
}

void ModeSlotModel::ClearAllSlots() {
  for (Slot& slot : slots_) slot.clear();
}

bool ModeSlotModel::IsSlotLocked(int32_t slot) const {
  return IsLockable(slot) && locked[static_cast<size_t>(slot - 1)];
}

bool ModeSlotModel::GetEmptyFlag(int32_t slot) const {
  return !InRange(slot) || empty[static_cast<size_t>(slot - 1)];
}

bool ModeSlotModel::IsSlotOpenAndEmpty(int32_t slot) const {
  if (!InRange(slot)) return true;
  return !IsSlotLocked(slot) && GetEmptyFlag(slot);
}

void ModeSlotModel::MarkSlotUnlocked(int32_t slot) {
  if (IsLockable(slot)) {
    locked[static_cast<size_t>(slot - 1)] = false;
  } else if (!InRange(slot)) {
    DebugLog::Log("ModeSlotModel: unlock of slot " + std::to_string(slot));
  }
}

void ModeSlotModel::MarkSlotFilled(int32_t slot) {
  if (InRange(slot)) empty[static_cast<size_t>(slot - 1)] = false;
}

void ModeSlotModel::MarkActiveSlotFilled() { MarkSlotFilled(ServiceLink::Get().GetActiveLayout()); }

// Compares counts, not ids, and relies on GetSlot having dropped the buildings that are gone. A
// base of 12 objects with 2 obstacles is covered by 10 movable entries: 10 differs from 12, but 10
// equals 12 - 2.
bool ModeSlotModel::SlotCoversBase(int32_t slot) {
  const Slot* entries = GetSlot(slot);
  if (entries == nullptr) return false;
  const Placements& placements = BasePlacements();
  if (entries->size() == placements.size()) return true;
  size_t movable = 0;
  for (const auto& [id, entry] : *entries) {
    if (entry.kind != BuildingKind::Obstacle) ++movable;
  }
  size_t placed = 0;
  for (const auto& [id, record] : placements) {
    if (!IsFixed(*record)) ++placed;
  }
  return movable == placed;
}

bool ModeSlotModel::SlotOverlapsFixedObjects(int32_t slot) {
  const Slot* entries = GetSlot(slot);
  if (entries == nullptr) return false;
  std::vector<const MapObjectData*> fixed;
  for (const auto& [id, record] : BasePlacements()) {
    if (IsFixed(*record)) fixed.push_back(record.get());
  }
  for (const auto& [id, e] : *entries) {
    for (const MapObjectData* f : fixed) {
      // In 64 bits: a footprint from a reply must not overflow the sums.
      const int64_t ex = e.cell.x, ey = e.cell.y, ew = e.size.x, eh = e.size.y;
      const int64_t fx = f->cell.x, fy = f->cell.y, fw = f->footprint.x, fh = f->footprint.y;
      // The span covering both is held against the summed sizes: x 4 size 3 with x 6 size 2 spans
      // 4, less than 5, so they overlap; with x 7 the span is 5 and they just touch. Both axes
      // must overlap.
      const int64_t width = std::max(ex + ew, fx + fw) - std::min(ex, fx);
      const int64_t height = std::max(ey + eh, fy + fh) - std::min(ey, fy);
      if (width < ew + fw && height < eh + fh) return true;
    }
  }
  return false;
}

void ModeSlotModel::ApplySlotPositions(int32_t slot, const std::vector<LayoutPlacement>& positions,
                                       int32_t refreshKind) {
  Slot* entries = GetSlot(slot);
  if (entries == nullptr) return;
  entries->clear();
  const Placements& placements = BasePlacements();
  for (const LayoutPlacement& position : positions) {
    // The position gives id and cell; footprint and kind come from the base's own record, so an id
    // without one cannot be stored.
    const std::shared_ptr<MapObjectData>* record = placements.find(position.objectId);
    if (record == nullptr) {
      DebugLog::Log("ModeSlotModel: no building " + std::to_string(position.objectId) + " for the layout");
      continue;
    }
    // A building listed twice keeps its last position: one entry per id.
    entries->insert_or_assign(position.objectId, LayoutSlotEntry{position.objectId, {position.x, position.y},
                                                                  (*record)->footprint, (*record)->kind, Label(slot)});
  }
  // Called for its pruning: an entry whose record has no kind is dropped before the editor reads
  // the slot.
  GetSlot(slot);
  LayoutEditorLink* window = LayoutEditorLink::Open();
  if (window == nullptr) return;
  if (refreshKind == kLoadToEdit) {
    window->ApplySlotLayout();
  } else if (refreshKind == kLoadToActivate) {
    window->ActivateEditedSlot();
  } else if (refreshKind == kLoadToCopy) {
    window->ShowCopyPanel();
  }
}

void ModeSlotModel::CaptureSlot(int32_t slot) {
  Slot* entries = GetSlot(slot);
  if (entries == nullptr) return;
  entries->clear();
  const std::string label = Label(ServiceLink::Get().GetActiveLayout());
  for (const auto& [id, record] : BasePlacements()) {
    if (BaseView::Instance().FindBuildingById(id) == nullptr) continue;
    if (record->kind == BuildingKind::Obstacle || !OnMap(record->cell)) continue;
    entries->insert_or_assign(id, LayoutSlotEntry{id, record->cell, record->footprint, record->kind, label});
  }
  MarkActiveSlotFilled();
}

void ModeSlotModel::CopyEntries(const Slot& from, Slot& to, const std::string* label) {
  // Clears the target first, so from and to must be different slots; a copy onto itself would lose
  // everything.
  to.clear();
  for (const auto& [id, entry] : from) {
    LayoutSlotEntry copy = entry;
    if (label != nullptr) copy.label = *label;
    to.insert_or_assign(id, std::move(copy));
  }
}

void ModeSlotModel::CopySlot(int32_t from, int32_t to) {
  Slot* source = GetSlot(from);
  Slot* target = GetSlot(to);
  if (source == nullptr || target == nullptr || source == target) return;
  const std::string label = Label(to);
  CopyEntries(*source, *target, &label);
  MarkSlotFilled(to);
}

void ModeSlotModel::CompleteCopy(int32_t from, int32_t to) {
  if (to >= 1 && to <= kSlotCount && from >= 1 && from <= kSlotCount) {
    markers[static_cast<size_t>(to - 1)] = markers[static_cast<size_t>(from - 1)];
  }
  CopySlot(from, to);
}

void ModeSlotModel::BeginEdit(int32_t slot) {
  const Slot* entries = GetSlot(slot);
  if (entries == nullptr) return;
  // There is one working copy: a later BeginEdit, also through BackUpSlot, replaces what was kept
  // for another slot.
  CopyEntries(*entries, workingCopy_, nullptr);
}

void ModeSlotModel::CommitEdit(int32_t slot) {
  Slot* entries = GetSlot(slot);
  if (entries == nullptr) return;
  CopyEntries(workingCopy_, *entries, nullptr);
}

std::vector<LayoutPlacement> ModeSlotModel::GetMovedEntries(int32_t slot) {
  std::vector<LayoutPlacement> moved;
  const Slot* entries = GetSlot(slot);
  if (entries == nullptr) return moved;
  for (const auto& [id, entry] : *entries) {
    // The working copy is the earlier state. Id 7 at 3,4 there and at 5,4 in the slot is listed as
    // 7 with 5,4; a building new to the slot has no earlier cell and is left out.
    const LayoutSlotEntry* before = workingCopy_.find(id);
    if (before == nullptr || before->cell == entry.cell) continue;
    moved.push_back({id, entry.cell.x, entry.cell.y});
  }
  return moved;
}

std::vector<LayoutPlacement> ModeSlotModel::GetFixedPlacements() {
  std::vector<LayoutPlacement> fixed;
  for (const auto& [id, record] : BasePlacements()) {
    if (IsFixed(*record)) fixed.push_back({record->id, record->cell.x, record->cell.y});
  }
  return fixed;
}

ModeSlotModel::Placements ModeSlotModel::FilterPlacements(const Slot& slot, const Placements& placements) {
  Placements chosen;
  for (const auto& [id, record] : placements) {
    if (record->kind != BuildingKind::Obstacle && slot.contains(id)) chosen.insert_or_assign(id, record);
  }
  return chosen;
}

bool ModeSlotModel::ApplySlotToBase(int32_t slot) {
  ControlLink::Deselect();
  LayoutEditorLink* window = LayoutEditorLink::Open();
  if (window == nullptr) return false;
  const Slot* entries = GetSlot(slot);
  if (entries == nullptr) return false;
  // A map of its own with shared records, so the moves below cannot change the set being walked.
  const Placements layout = FilterPlacements(*entries, BasePlacements());
  engine::Ref<MeshCombineRegistry> meshes = MeshCombineRegistry::Instance();
  // Paired with CombineAll at the end; a return added between the two would leave the meshes
  // separate.
  if (meshes) meshes->ShowAllSeparately();
  BaseView& view = BaseView::Instance();
  BaseLayout& grid = BaseLayout::Instance();

  // The buildings the layout leaves out go to storage. Ids first: storing
  // moves placements, and the walk must not see the dictionary change.
  std::vector<int32_t> leftOut;
  for (const auto& [id, record] : BasePlacements()) {
    if (!IsFixed(*record) && !layout.contains(id)) leftOut.push_back(id);
  }
  for (int32_t id : leftOut) {
    Building* building = view.FindBuildingById(id);
    if (building != nullptr && OnMap(building->GetCell())) window->StoreBuilding(*building);
  }

  // Lift the layout's buildings off the map, so that none blocks another's
  // target.
  std::vector<std::pair<Building*, std::shared_ptr<MapObjectData>>> placing;
  for (const auto& [id, record] : layout) {
    Building* building = view.FindBuildingById(id);
    if (building == nullptr) {
      DebugLog::Log("ModeSlotModel: no building of kind " + std::to_string(Code(record->kind)) + ", id " +
                    std::to_string(id));
      continue;
    }
    const GridPoint cell = building->GetCell();
    // Parked one map width to the right: with width 40, a building at x 5 waits at 45, where OnMap
    // no longer counts it. Its old cells are then free for the others.
    if (OnMap(cell)) MoveTo(*building, cell.x + grid.width, cell.y);
    if (building->GetKind() != BuildingKind::Obstacle) placing.emplace_back(building, record);
  }

  // Wider footprints first; equal widths by type id (stable: then placement order).
  std::stable_sort(placing.begin(), placing.end(), [](const auto& a, const auto& b) {
    // Wide buildings need the largest gaps, so they choose before small ones fill them. Widths 3,
    // 4, 4 with type ids 9, 20, 5 are placed in the order 5, 20, 9.
    if (a.second->footprint.x != b.second->footprint.x) return a.second->footprint.x > b.second->footprint.x;
    return a.second->typeId < b.second->typeId;
  });
  for (const auto& [building, record] : placing) {
    const LayoutSlotEntry* entry = entries->find(record->id);
    if (entry == nullptr) continue;
    const GridPoint size = building->GetFootprintSize();
    // The saved cell can be taken by an obstacle, which stays put, or by a building that had to
    // move aside earlier in this loop.
    if (AreaFree(entry->cell.x, entry->cell.y, size)) {
      MoveTo(*building, entry->cell.x, entry->cell.y);
      continue;
    }
    const GridPoint near = grid.FindFreePositionNear(entry->cell.x, entry->cell.y, size.x, size.y);
    // Tested again because the search result may not be free; with no room the building goes to
    // storage rather than staying parked off the map.
    if (AreaFree(near.x, near.y, size)) {
      MoveTo(*building, near.x, near.y);
    } else {
      window->StoreBuilding(*building);
    }
  }
  if (meshes) meshes->CombineAll();
  return true;
}

void ModeSlotModel::BackUpSlot(int32_t slot) {
  if (!InRange(slot)) return;
  BeginEdit(slot);
  backedUpSlot_ = slot;
  backedUpMarker_ = markers[static_cast<size_t>(slot - 1)];
}

// Works for the slot last backed up and keeps the backup, so it can be repeated until BeginEdit
// replaces the working copy.
void ModeSlotModel::RestoreSlot(int32_t slot) {
  if (!InRange(slot) || slot != backedUpSlot_) return;
  CommitEdit(slot);
  markers[static_cast<size_t>(slot - 1)] = backedUpMarker_;
}

// Passes the request on and leaves the lock flag alone; MarkSlotUnlocked or the next slot states
// clear it.
void ModeSlotModel::UnlockSlot(int32_t slot, int32_t cost) { ModelRequests::Get().UnlockLayoutSlot(slot, cost); }

void ModeSlotModel::RequestSlotStates() { ModelRequests::Get().RequestLayoutSlotStates(false); }

void ModeSlotModel::ApplySlotStates(const std::vector<LayoutSlotState>& states) {
  for (const LayoutSlotState& state : states) {
    const int32_t slot = state.layoutNumber;
    if (!InRange(slot)) continue;
    const size_t index = static_cast<size_t>(slot - 1);
    // A state with layoutNumber 2, value1 1 and value2 0 sets index 1 to empty and, if the slot is
    // lockable, unlocked. Slots the list does not name keep their flags.
    empty[index] = state.value2 == 0;
    if (IsLockable(slot)) locked[index] = state.value1 == 0;
    markers[index] = state.marked;
  }
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ModeSlotModel, &ModeSlotModel::ResetToStart);
}  // namespace

}  // namespace game
