#pragma once
// The player's saved base layouts: eight slots (1 to 5 the home group, 6 to
// 8 the second group), each a set of building cells, a working copy used
// while a slot is edited, and the per-slot flags the server sends (locked,
// empty, marker). It captures the base into a slot, copies and compares
// slots, and moves the base's buildings to a slot's layout.
//
// The slot state belongs to the signed-in account: another user id signing
// in puts it back to its initial state, the same account signing in again
// keeps it. The clan switch and the work badge are login-reset flags that
// other parts keep here.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/MapObjectData.h"
#include "game/net/messages/base/BaseLayoutListRequest.h"
#include "game/net/messages/base/LayoutPlacement.h"
#include "game/models/AccountScope.h"

namespace game {

// One building of one layout. The cell is the entry's own; the size is the
// footprint of the building's placement when the entry was written.
struct LayoutSlotEntry {
  int32_t buildingId = 0;
  GridPoint cell;
  GridPoint size;
  BuildingKind kind = BuildingKind::None;
  std::string label;
};

class ModeSlotModel : public ModelBase {
 public:
  static constexpr int32_t kSlotCount = 8;
  static constexpr std::string_view kLabelPrefix = "layout_";

  using Slot = engine::OrderedMap<int32_t, LayoutSlotEntry>;
  using Placements = engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>;

  static ModeSlotModel& Instance();
  // Back to the initial state, flags and slots (tests).
  static void ResetToStart();

  // A new sign-in: the clan switch and the work badge only.
  void Reset() override {
    clanSwitch = false;
    workFinishedBadge = false;
  }

  // The slot after pruning: entries (other than kind 12) whose building the
  // base no longer places, or of kind 0, are removed. Null outside 1..8.
  Slot* GetSlot(int32_t slot);
  bool IsSlotEmpty(int32_t slot);
  void ClearAllSlots();
  bool IsSlotLocked(int32_t slot) const;
  bool GetEmptyFlag(int32_t slot) const;
  bool IsSlotOpenAndEmpty(int32_t slot) const;
  void MarkSlotUnlocked(int32_t slot);
  void MarkSlotFilled(int32_t slot);
  void MarkActiveSlotFilled();
  // Whether the slot places every movable building of the base.
  bool SlotCoversBase(int32_t slot);
  // Whether an entry's footprint overlaps a fixed object (an obstacle).
  bool SlotOverlapsFixedObjects(int32_t slot);

  // A 140031 reply: the slot rebuilt from the positions, then the layout
  // window refreshed by kind.
  void ApplySlotPositions(int32_t slot, const std::vector<LayoutPlacement>& positions, int32_t refreshKind);
  // The slot rebuilt from the buildings now on the map.
  void CaptureSlot(int32_t slot);
  void CopySlot(int32_t from, int32_t to);
  // A copy the server took: the target slot takes the source's marker (both
  // in 1..8) and its layout.
  void CompleteCopy(int32_t from, int32_t to);
  void BeginEdit(int32_t slot);
  void CommitEdit(int32_t slot);
  // Entries of the slot whose cell differs from the working copy's.
  std::vector<LayoutPlacement> GetMovedEntries(int32_t slot);
  // Id and cell of every fixed object of the base, in placement order.
  static std::vector<LayoutPlacement> GetFixedPlacements();
  // The placements the slot holds, kind 12 left out.
  static Placements FilterPlacements(const Slot& slot, const Placements& placements);
  // Moves the base's buildings to the slot's layout; false (nothing moved)
  // while the base-layout window is not open.
  bool ApplySlotToBase(int32_t slot);

  void UnlockSlot(int32_t slot, int32_t cost);
  void RequestSlotStates();
  // A 140033 reply's list: flags of slots 1..8; other numbers are skipped.
  void ApplySlotStates(const std::vector<LayoutSlotState>& states);

  const Slot& GetWorkingCopy() const { return workingCopy_; }

  std::array<bool, kSlotCount> locked{};   // meaningful for slots 3, 4, 5, 7, 8
  std::array<bool, kSlotCount> markers{};  // index = slot - 1
  std::array<bool, kSlotCount> empty{};
  // Shared with the building component and the screens; the model never
  // reads it.
  bool baseChanged = false;
  int32_t activeSlot = 1;
  int32_t secondActiveSlot = 6;

  bool clanSwitch = false;
  // Set when a building's work finishes; the main HUD shows a badge while set.
  bool workFinishedBadge = false;
  // Set over a camera transition of the layout window: the touch controller
  // skips whole frames meanwhile.
  bool inputSuspended = false;

  // ---- the layout editor ----
  // The purposes of a slot-layout request (140031), which its reply hands
  // to the open editor.
  static constexpr int32_t kLoadToActivate = 1;
  static constexpr int32_t kLoadToEdit = 2;
  static constexpr int32_t kLoadToCopy = 3;
  // Set while the editor is opening or open (its camera zooms in); cleared
  // when it starts closing (the camera zooms out).
  bool editZoom = false;
  // The war page's marks follow it; closing the editor on a war slot clears it.
  bool warPageFlag = false;
  // Opens the layout editor on the slot states just taken, when the HUD's
  // mode slot asked for them: the editor registers it.
  using OpenEditorStep = void (*)();
  static inline OpenEditorStep openEditorStep = nullptr;
  // The working copy takes the slot's layout and the slot's warning mark is
  // remembered, before a save or an activation changes them.
  void BackUpSlot(int32_t slot);
  // The slot's layout and warning mark back from the last back-up of that
  // slot (a refused save or activation, or a discarded edit).
  void RestoreSlot(int32_t slot);
  // A refused purchase: the lockable slot is locked again.
  void RelockSlot(int32_t slot) {
    if (IsLockable(slot)) locked[static_cast<size_t>(slot - 1)] = true;
  }

 private:
  friend class ModelBase;
  ModeSlotModel() { ClearSlotState(); }

  static bool IsLockable(int32_t slot) { return slot == 3 || slot == 4 || slot == 5 || slot == 7 || slot == 8; }
  static bool InRange(int32_t slot) { return slot >= 1 && slot <= kSlotCount; }
  static std::string Label(int32_t slot) { return std::string(kLabelPrefix) + std::to_string(slot); }
  void ClearSlotState();
  // Empties `to` and fills it with copies of `from`'s entries under the label.
  static void CopyEntries(const Slot& from, Slot& to, const std::string* label);

  std::array<Slot, kSlotCount> slots_;
  Slot workingCopy_;
  AccountScope account_;
  int32_t backedUpSlot_ = 0;
  bool backedUpMarker_ = false;
};

}  // namespace game
