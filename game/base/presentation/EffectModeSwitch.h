#pragma once
// The main scene's switch of its two environment effects, reached through
// the class-wide instance. So far the mode and intensity it is told; the
// effect parts it switches come with the scene presentation.
//
// Modes: 1 both effects off, 2 the first on, 4 the second on.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class EffectModeSwitch : public engine::MonoBehaviour {
 public:
  // The scene's switch, none until its object exists.
  static inline engine::Ref<EffectModeSwitch> instance;

  void Awake() override { instance = this; }

  // Switches to `mode`, applying the intensity to the effect it starts.
  void SetMode(int32_t mode, int32_t value);
  int32_t GetMode() const { return mode_; }
  int32_t GetAppliedIntensity() const { return appliedIntensity_; }
  // Always 1.
  static int32_t GetPhase() { return 1; }

 private:
  int32_t mode_ = 1;
  int32_t appliedIntensity_ = 30;
};

}  // namespace game
