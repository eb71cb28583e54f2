#pragma once
// A pickup lying on the battle map (a dropped reward): a tap on it collects
// it.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class MapPickup : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kCollectSound = 132;

  // Nothing while the game is paused (time scale 0). In the wave-defence
  // battle the battle state takes the drop, in any other the game flow
  // grants the reward; then the sound plays and the pickup goes.
  void Collect();

  int32_t dropId = 0;
};

}  // namespace game
