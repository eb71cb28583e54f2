#pragma once
// A component that eases its object one smoothed step toward (1, 0, 0)
// every frame, through the tween engine's smoothing move.

#include "engine/object/MonoBehaviour.h"

namespace game {

class TweenMoveStep : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Update() override { Run(); }
  void Run();
};

}  // namespace game
