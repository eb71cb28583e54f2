#pragma once
// The base layout editor. So far what the layout slot model uses: taking a
// building off the map into the storage strip, and applying the edited
// slot's layout to the base after the slot was loaded.

#include <cstdint>
#include <vector>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Building;

class BaseLayoutWindow : public Screen2DHandler {
 public:
  // Puts one building into storage: off the map into the strip beside it.
  // A building not yet begun (level 0, kind 10) and an object that is not a
  // building stay where they are.
  void StoreBuilding(Building& building);
  // Parks a building on the map beside it (column + map width) and lowers
  // its object out of sight.
  static void MoveToStorageStrip(Building& building);
  // The edited slot's layout into the model's working copy and onto the base.
  void ApplySlotLayout();

  int32_t editedSlot = 1;
  std::vector<int32_t> storedIds;       // the buildings in storage, in order of storing
  std::vector<int32_t> storedKind8Ids;  // those of kind 8
  bool hasChanges = false;

  // The layout mode the window edits (1 or 2).
  int32_t layoutMode = 1;
  // The environment preset the slot entry model holds for the window's mode
  // (mode 1: the first, any other: the second) goes onto the scene.
  void ShowSlotCounter();
};

}  // namespace game
