#pragma once
// The base action bar. What stands is what the percent calls read and set
// (the selected map object and whether each of the two cost percents was
// fetched for a selection that needs it, each at most once per bar) and what
// a second tap on the selected building runs: its default action. Its buttons
// and slots come with pending(MainMenuPanel::BuildSlots).

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class UiEvent;

class MainMenuPanel : public Screen2DHandler {
 public:
  // Action codes of the default action.
  static constexpr int32_t kActionInfo = 1;
  static constexpr int32_t kActionProduction = 5;
  static constexpr int32_t kActionUnitUpgrade = 6;
  static constexpr int32_t kActionClanWindow = 17;
  static constexpr int32_t kActionCommanderSlots = 23;
  static constexpr int32_t kActionKind17Window = 27;
  static constexpr int32_t kActionItemSlots = 28;
  static constexpr int32_t kActionCollectFirst = 8;
  static constexpr int32_t kActionCollectLast = 10;
  static constexpr int32_t kActionReturnHome = 12;
  static constexpr int32_t kActionRotateGroup = 20;
  static constexpr int32_t kActionShowcase = 32;
  // The text of the box shown when a storage has no room for a collection.
  static constexpr int32_t kNoStorageRoomText = 95;
  // Seconds the actions stay blocked after a default action (plus the
  // caller's delay), on game time.
  static constexpr float kActionBlockSeconds = 1.5f;
  // The key of the tutorial action that lets a second tap run the default
  // action while the tutorial is under way (the action row's first text).
  static constexpr const char* kDefaultActionTutorialKey = "default_action";

  engine::Ref<Building> selectedObject;
  bool costPercentFetched = false;
  bool flowPercentFetched = false;

  // Shows the context buttons of the building on the object.
  void ShowContextButtons(engine::GameObject* object, Building* building);
  engine::Ref<engine::GameObject> contextObject;

  // The showcase button: the bar closes, nothing stays selected and the
  // close-up of the base's flying model begins.
  void OnShowcase();
  // Whether the bar shows the context buttons of this building.
  bool Shows(const Building* building) const { return building != nullptr && selectedObject.Get() == building; }
  // Forgets the building (and its object) whose buttons it shows.
  void ClearTarget() {
    selectedObject = nullptr;
    contextObject = nullptr;
  }

  // The main action of the selected building without a button: blocks the
  // actions briefly, then, unless a window in the way is busy, runs the
  // handler of DefaultActionCode. Nothing without a selected building.
  void RunDefaultAction();
  // The action code a second tap runs for a building kind and level: 0 for
  // a clan building at level 0.
  static int32_t DefaultActionCode(int32_t kind, int32_t level);
  // actionsReady goes off and comes back after delay + 1.5 s of game time.
  void BlockActionsBriefly(float delay);
  // The open bar redraws its content.
  void Refresh() { ++refreshCount; }

  // The action code of each slot, by the slot index its button carries.
  std::vector<int32_t> actionCodes;
  // A slot button's click: the action code of the button's slot (its
  // element index). While input is locked only the group rotation passes;
  // while the HUD's buttons are locked nothing does.
  void OnButtonClick(const UiEvent& event);
  // A resource building's collection, when its storage has room; otherwise
  // a box says there is none.
  void OnCollect();
  // Back from a visited base: not while the battle screen is open; the HUD
  // closes, the server-wait window opens on the board sync and the bar
  // closes.
  void OnReturnHome();
  int32_t lastDispatchedCode = 0;  // the code the last slot button ran

  bool actionsReady = true;
  int32_t lastDefaultAction = 0;  // the code the last default action ran
  int32_t refreshCount = 0;
  uint32_t actionsReadyRun() const { return blockRun_; }

 private:
  void RunAction(int32_t code);
  uint32_t blockRun_ = 0;  // the running block; a newer one supersedes it
};

}  // namespace game
