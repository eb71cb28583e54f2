#pragma once
// The outline of one renderer of a model: while attached to its model's
// component manager it draws the renderer's outline in its colour each
// frame; a highlight detaches it, so the highlight's own outline stays.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class OutlineComponent : public engine::MonoBehaviour {
 public:
  // 0: idle (detached); 1: run by its model's manager.
  static constexpr int32_t kIdle = 0;
  static constexpr int32_t kRunning = 1;

  void OnEnable() override;

  // Leaves the manager of its model when that manager exists and is
  // enabled, and goes idle. Nothing for a null component.
  static void Detach(OutlineComponent* component);

  // Writes the colour into the outline colour of its renderer's material.
  void Draw();

  engine::Color colour{0.95f, 0.95f, 0.95f, 1.0f};
  int32_t runState = kIdle;
};

}  // namespace game
