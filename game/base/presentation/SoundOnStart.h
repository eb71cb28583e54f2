#pragma once
// Plays its object's audio source when it starts, while sound is on.

#include "engine/object/MonoBehaviour.h"

namespace game {

class SoundOnStart : public engine::MonoBehaviour {
 public:
  void Start() override;
};

}  // namespace game
