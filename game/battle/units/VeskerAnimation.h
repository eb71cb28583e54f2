#pragma once
// The tween-driven animation component of scene objects. So far its playing
// flag: set while its tween runs, which the rolling flyer waits for.

#include "engine/object/MonoBehaviour.h"

namespace game {

class VeskerAnimation : public engine::MonoBehaviour {
 public:
  bool IsPlaying() const { return playing; }
  bool playing = false;
};

}  // namespace game
