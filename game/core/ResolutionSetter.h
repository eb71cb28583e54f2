#pragma once
// Sets the screen to 800 x 600, windowed, when it starts.

#include "engine/object/MonoBehaviour.h"

namespace game {

class ResolutionSetter : public engine::MonoBehaviour {
 public:
  void Start() override;
};

}  // namespace game
