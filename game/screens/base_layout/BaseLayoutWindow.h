#pragma once
// The base layout editor. What stands is what the layout slot model uses:
// taking a building off the map into the storage strip, and applying the
// edited slot's layout to the base after the slot was loaded. Its elements
// come with pending(BaseLayoutWindow::BuildPrefab).

#include <cstdint>
#include <vector>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Building;

class BaseLayoutWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kCopyTitleText = 3221;
  static constexpr int32_t kCopyDoneText = 4786;
  // Puts one building into storage: off the map into the strip beside it.
  // A building not yet begun (a clan building at level 0) and an object that is not a
  // building stay where they are.
  void StoreBuilding(Building& building);
  // Parks a building on the map beside it (column + map width) and lowers
  // its object out of sight.
  static void MoveToStorageStrip(Building& building);
  // The edited slot's layout into the model's working copy and onto the base.
  void ApplySlotLayout();
  // The server accepted a slot copy: the source slot's layout into the
  // target slot, confirmed to the player.
  void CompleteLayoutCopy(int32_t sourceSlot, int32_t targetSlot);

  int32_t editedSlot = 1;
  std::vector<int32_t> storedIds;       // the buildings in storage, in order of storing
  std::vector<int32_t> storedKind8Ids;  // those of kind 8
  bool hasChanges = false;

  // The layout mode the window edits (1 or 2).
  int32_t layoutMode = 1;
  // The environment preset the slot entry model holds for the window's mode
  // (mode 1: the first, any other: the second) goes onto the scene.
  void ShowSlotCounter();

  // The window registered and open; null otherwise.
  static BaseLayoutWindow* GetOpen();
  // Set while the player places a building from the window's list.
  bool placementMode = false;
  bool placementSecondFlag = false;
  // While set, a tapped building goes into storage.
  bool storeMode = false;
  // Ends the placement mode and has the touch controller finish its drag.
  void EndPlacement();

  // The window takes the base view over for editing: the base's figures and
  // builder workers step aside until it closes. (Only that step stands yet;
  // the rest of the edit's set-up, its controls among it, comes with
  // pending(BaseLayoutWindow::ShowEditControls).)
  void BeginEdit();
  // Gives the base view back: the figures and workers return, and the
  // upgrade lanes take their step at once.
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 private:
  static void SetFiguresShown(bool shown);
};

}  // namespace game
