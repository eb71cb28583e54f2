#pragma once
// What the base, its input and the layout slots ask of the open layout
// editor. The editor gives the step that finds it as the program loads, so
// the logic holds no window: it asks through this door, which answers only
// while the editor is open.

#include "game/core/GridPoint.h"

namespace game {

class PlacedBuilding;

class LayoutEditorLink {
 public:
  // The editor while it is open, else none.
  static LayoutEditorLink* Open() { return openStep != nullptr ? openStep() : nullptr; }
  using OpenStep = LayoutEditorLink* (*)();
  static inline OpenStep openStep = nullptr;

  // A building taken out of storage is held under the finger.
  virtual bool IsHoldingStored() const = 0;
  // The storage list is shut: a tapped building goes into storage.
  virtual bool IsListDisabled() const = 0;
  // The held building came from the storage list (a chain step).
  virtual bool IsPlacingFromList() const = 0;
  virtual bool HasStoredKind8() const = 0;
  virtual void DropHeldBuilding() = 0;
  virtual void StoreBuilding(PlacedBuilding& building) = 0;
  virtual void RefreshSaveButtons() = 0;
  virtual void ContinueKind8Chain(GridPoint cell) = 0;
  virtual void EndChainStep() = 0;
  virtual void CloseSelectionPanel() = 0;
  // The layout slots' replies: the slot's layout taken, the edited slot
  // activated, the copy panel shown.
  virtual void ApplySlotLayout() = 0;
  virtual void ActivateEditedSlot() = 0;
  virtual void ShowCopyPanel() = 0;

 protected:
  ~LayoutEditorLink() = default;
};

}  // namespace game
