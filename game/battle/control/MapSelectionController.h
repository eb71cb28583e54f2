#pragma once
// The scene component of the base's selection (published in
// SceneRefs::selection): it turns a tapped scene object into the selected
// map object, chooses the panel the selection shows, keeps the companion
// objects that move together with the selected one, and plays the selection
// sound. It also places newly bought buildings (held until confirmed, and
// for line kinds followed by the next piece) and runs the home popup
// sequence, stepped every 22nd frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/GridPoint.h"

namespace engine {
class GameObject;
}

namespace game {

class Building;

class MapSelectionController : public engine::MonoBehaviour {
 public:
  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  // A building in the player's work list sounds like this whatever its type.
  static constexpr int32_t kWorkListSound = 118;
  // The home sequence steps on every kSequencePeriod-th frame.
  static constexpr int32_t kSequencePeriod = 22;
  // From this tutorial step on, entering the base asks for the daily rewards.
  static constexpr int32_t kDailyRewardsStep = 2100;

  // Build settings: types 100 to 103 sound 93 (else 5); the friendly-battle
  // results always follow the main window.
  static inline bool environmentSelectSound = false;
  static inline bool resultsAlwaysFollow = false;
  // Set once the home sequence has entered the base; other parts of the home
  // scene read it.
  static inline bool homeShown = false;

  // ---- selection ----
  // The one entry for a tap on an object or on nothing (null clears). A
  // null tap while the label window is open changes nothing. Unless silent
  // the selection sound plays.
  void Select(engine::GameObject* object, bool silent = false);
  // Clears the selection, discards a held building and closes the
  // placement confirm panel.
  void Deselect();
  engine::GameObject* GetSelected() const { return current_.Get(); }
  // Stores the object without any side effect.
  void SetSelectedObject(engine::GameObject* object);
  void SelectSecondaryObject(engine::GameObject* object);
  static void DeselectSecondaryObject();
  // The main menu panel shows the context buttons of the first entry's map
  // object (closed when it has none).
  void ShowContextButtonsForFirst(const ObjectList& objects);
  // Appends the object unless listed already (the list is made when absent)
  // and gives it its companion preview.
  void AddCompanion(engine::GameObject* object);
  // Every listed building still on its way goes back to its home cell; then
  // the list is gone.
  void ClearCompanions();
  // The companions, or null when there is no list.
  const ObjectList* GetCompanions() const { return hasCompanions_ ? &companions_ : nullptr; }
  // Whether tapping the current object opens its panel: not for a ready
  // resource building with storage room (the tap collects), nor for a
  // kind-13 building while the state flow waits in state 3.
  bool ShouldOpenPanel() const;
  void PlaySelectSound(engine::GameObject* object) const;
  // The sound of a building type; -1 for none.
  static int32_t SelectSoundOf(int32_t typeId);
  // The engine null test: a destroyed object is null.
  static bool IsNull(const engine::Ref<engine::GameObject>& object) { return !object; }

  // ---- placing new buildings ----
  // A bought building is held at the free placement nearest the camera's
  // focus, selected without panel or sound, with the confirm panel open.
  void PlaceNewBuilding(int32_t typeId, int32_t level, bool flag);
  // The next piece of a line, one step beyond the last confirmed one.
  void PlaceNextPiece(int32_t typeId);
  // The confirm button: the paid line kind pays first, kinds 15 and 16
  // complete at once, any other needs a free builder first.
  void ConfirmPlacement();
  // The two completions; each is also the callback of the builder or
  // payment offer that comes back after the player accepted it.
  void CompletePlacement();
  void CompletePaidPlacement();
  const GridPoint& stepCell() const { return stepCell_; }
  GridPoint stepOffset() const { return stepOffset_; }

  // ---- the home popup sequence ----
  // States: 0 idle, 1 the base was entered, 2 waiting with no popup to
  // follow, 3 waiting for the daily check, 4 ending, 5 the friendly-battle
  // results, 6 no popup of its own. 4 and 6 end in 0 at once.
  static constexpr int32_t kSequenceIdle = 0;
  static constexpr int32_t kSequenceEntered = 1;
  static constexpr int32_t kSequenceQuiet = 2;
  static constexpr int32_t kSequenceDailyCheck = 3;
  static constexpr int32_t kSequenceEnding = 4;
  static constexpr int32_t kSequenceResults = 5;
  static constexpr int32_t kSequenceNone = 6;
  void Start() override { StartSequence(); }
  void Update() override { TickSequence(); }
  // Enters state 1 unless the sequence is there already.
  void StartSequence();
  // Counts frames; on every 22nd one, in state 3, the daily window's check.
  void TickSequence();
  // Opens the daily notice's window: the window registers it (none: the
  // check marks the notice shown and opens nothing).
  using DailyWindowStep = void (*)();
  static inline DailyWindowStep dailyWindowStep = nullptr;
  // Opens the HUD as the home sequence starts, and the defence report that
  // shows the base's battles meanwhile: the HUD and the report register them.
  using WindowStep = void (*)();
  static inline WindowStep openHudStep = nullptr;
  static inline WindowStep openDefenseReportStep = nullptr;
  // The selection's windows, each part given by its window as the program
  // loads; a part not given does nothing and answers no. The map label: open, dismissed while open, made and opened
  // on an object. The action bar: made and opened with an object's buttons,
  // closed while open, cleared and closed while open. The clan building's
  // detail window made and opened on it. The placement panel closed while
  // open, or made and opened on a held building (false when none is made).
  struct ScreenSteps {
    bool (*mapLabelOpen)();
    void (*dismissMapLabel)();
    void (*openMapLabel)(engine::GameObject* object);
    void (*openActionBar)(engine::GameObject* object, Building* building);
    void (*closeActionBar)();
    void (*clearActionBar)();
    void (*openBuildingDetail)(Building* building);
    void (*closePlacementPanel)();
    bool (*openPlacementPanel)(engine::GameObject* object);
  };
  // Empty (every part null) until the screens give them.
  static inline ScreenSteps screenSteps{};
  // The entry action of the current state.
  void EnterSequenceState();
  int32_t GetSequenceState() const { return sequenceState_; }
  // Transitions asked for by closing windows: 4 to 5, to 4, to 3, to 0.
  void ResumeSequence();
  void EndSequence() { MoveSequenceTo(kSequenceEnding); }
  void WaitInSequence() { MoveSequenceTo(kSequenceDailyCheck); }
  void ResetSequence() { MoveSequenceTo(kSequenceIdle); }

 private:
  // Sets the state when it differs and runs its entry action.
  void MoveSequenceTo(int32_t state);

  // The base view's held building becomes the selection with its confirm
  // panel; nothing when none was created.
  void HoldPlacedBuilding(bool refresh);
  // The step from the last confirmed piece to the one at the cell.
  void UpdateStep(GridPoint cell);

  engine::Ref<engine::GameObject> current_;
  GridPoint stepCell_;
  GridPoint stepOffset_;
  ObjectList companions_;
  bool hasCompanions_ = false;
  int32_t sequenceState_ = kSequenceIdle;
  int32_t frameCounter_ = 0;
};

}  // namespace game
