#pragma once
// The building component of the three research buildings, each of which runs
// one unit upgrade lane: type 5 lane 1, type 6 lane 2, type 63 lane 3. The
// lanes live in UnitLevelIndex; this component watches its own lane on the
// base: it completes the upgrade once its time has run out, holds the lane
// still while the building itself is under work, shows a bubble with the
// remaining time, a fill bar and the unit's icon (near the end a finish
// button instead of the time), shows the can-start indicator while the lane
// is idle and puts the building's entity into its working or idle state.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class GameObject;
}

namespace game {

class UiEvent;

class UpgradeLaneBuilding : public Building {
 public:
  // The building types that run a lane, and the lane number of no lane.
  static constexpr int32_t kLane1Type = 5;
  static constexpr int32_t kLane2Type = 6;
  static constexpr int32_t kLane3Type = 63;
  static constexpr int32_t kNoLane = 0;
  // A lane step runs on the call that finds the frame counter at this value.
  static constexpr int32_t kStepCount = 10;
  // World label kind of the lane bubble.
  static constexpr int32_t kBubbleLabelKind = 23;
  // The indicator of an idle lane with a unit that may be upgraded.
  static constexpr int32_t kCanStartIndicator = kEarlyIndicatorB;
  // Entity states while the lane works and while it is idle.
  static constexpr int32_t kEntityLaneWorking = 6;
  static constexpr int32_t kEntityLaneIdle = kEntityIdle;
  // Played when an upgrade's time runs out, and when it is finished early.
  static constexpr int32_t kLaneDoneSound = 66;
  static constexpr int32_t kFinishSound = 123;
  // The bubble's children.
  static constexpr std::string_view kTimeChild = "Time";
  static constexpr std::string_view kFillChild = "Fill";
  static constexpr std::string_view kIconChild = "Icon";
  static constexpr std::string_view kFrameChild = "Frame";
  static constexpr std::string_view kFinishChild = "Finish";

  // The lane a building type runs; kNoLane for any other type.
  static int32_t LaneOfType(int32_t buildingType);
  static bool IsLaneType(int32_t buildingType) { return LaneOfType(buildingType) != kNoLane; }

  // The lane of this building's type row (kNoLane without one).
  int32_t GetLane() const;
  // The per-frame hook: one lane step on every eleventh call.
  void OnFrame();
  // The lane step at once, and a new cycle of eleven calls from it.
  void RefreshNow();
  // Shows or refreshes the bubble while show is set and the building's own
  // work timer is not up; otherwise removes it.
  void ShowLaneBubble(bool show, int32_t remainingSeconds, int32_t totalSeconds, TroopType unitType);
  void RemoveLaneBubble();
  // The bubble's finish button: the lane's upgrade ends at once, free.
  void OnFinishPressed(const UiEvent& event);
  // Ends the lane's upgrade as if its time had run out.
  void CompleteLane();

  int32_t frameCounter() const { return frameCounter_; }
  engine::GameObject* laneBubble() const { return laneBubble_.Get(); }

  // The bubble goes with the building.
  void OnDestroy() override;

 protected:
  void EarlyTick() override { OnFrame(); }

 private:
  void LaneStep(int32_t lane);
  void UpdateEntityState(bool working) const;

  int32_t frameCounter_ = 0;
  engine::Ref<engine::GameObject> laneBubble_;
};

}  // namespace game
