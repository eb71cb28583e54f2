#pragma once
// The home screen's mode (0 to 6), published in the scene references. The
// popups that leave the screen's dialog state or reset it go through here.
// The mode's step reacts to nothing of its own: no screen of the game gives
// a mode a meaning, so a change of mode is recorded (steps() counts the
// runs) and nothing more.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class HomeScreenMode : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kDialogMode = 4;
  static constexpr int32_t kAfterDialogMode = 5;
  // The mode a screen opened from a popup returns the home screen to.
  static constexpr int32_t kPopupReturnMode = 3;

  int32_t mode = 0;

  // Mode 4 becomes 5 and the step runs; any other mode is left alone.
  void LeaveDialogState();
  // A mode other than 0 becomes 0 and the step runs.
  void Reset();
  // A mode other than 3 becomes 3 and the step runs.
  void SetMode3();

  int32_t steps() const { return steps_; }

 private:
  void RunStep() { ++steps_; }
  int32_t steps_ = 0;
};

}  // namespace game
