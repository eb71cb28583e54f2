#pragma once
// The main scene's one-frame guard. Window close handlers and the main
// scene's set-up starts engage it; while it is engaged the main scene's tick
// holds back a pending scene set-up, so a set-up never runs in the frame of
// the close or the start that asked for it. Engaging it sets the flag and
// starts one coroutine that clears it on a later frame.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"

namespace game {

class FrameGuard : public engine::MonoBehaviour {
 public:
  // Nothing while engaged: the running release keeps its frame.
  void Engage();
  bool IsBusy() const { return busy != 0; }
  // Waits zero seconds (which the engine never resumes in the frame it was
  // started in), then clears the flag.
  engine::IEnumerator ReleaseAfterFrame();

  // 0 idle, 1 engaged.
  int32_t busy = 0;
};

}  // namespace game
