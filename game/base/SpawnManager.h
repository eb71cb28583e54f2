#pragma once
// The figures of the home base that are not buildings. So far its close-up
// view of the special building model: whether it runs, since when, and its
// end; the figures themselves join it with the base's presentation.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <vector>

namespace game {

class Building;

class SpawnManager {
 public:
  static constexpr float kCloseUpSettleSeconds = 0.15f;

  static SpawnManager& Instance();

  bool closeUpActive = false;
  float closeUpStartTime = 0.0f;  // game time when the close-up began
  engine::Ref<engine::GameObject> closeUpRig;

  // More than 0.15 s of game time since the close-up began.
  bool CanLeaveCloseUp() const;
  // Ends the close-up: the rig goes.
  void LeaveCloseUp();

  static void ResetForTesting();

  // The buildings new units walk out from, by id, each once.
  void AddSource(const Building& building);
  std::vector<int32_t> sources;
};

}  // namespace game
