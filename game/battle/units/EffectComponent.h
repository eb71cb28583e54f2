#pragma once
// An effect of a model's part: while its model's component manager runs it,
// the part breathes (its scale swells and shrinks about its own). A tint
// pauses it: it leaves the manager, is disabled and rests at its own scale;
// enabled again it attaches and runs once more.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class EffectComponent : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kIdle = 0;
  static constexpr int32_t kRunning = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // As an outline's detach, then disables the component.
  static void Detach(EffectComponent* component);

  // One frame of the effect, from the manager.
  void Run(float deltaSeconds);

  // The swell as a share of the part's scale, and the breaths per second.
  float amplitude = 0.08f;
  float rate = 1.5f;
  int32_t runState = kIdle;

 private:
  engine::Vector3 baseScale_{1.0f, 1.0f, 1.0f};
  float phase_ = 0.0f;
};

}  // namespace game
