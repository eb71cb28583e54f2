#pragma once
// The outline of one renderer of a model: while attached to its model's
// component manager it keeps the renderer's outline in its colour, drawn
// again in the frame after anything took it away; a highlight detaches it,
// so the highlight's own outline stays.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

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

  // Writes the colour into the outline colour of its renderer's material,
  // where that material does not hold it already. True when it now does.
  bool Draw();
  // Wakes the manager's frame hook at the next change that may take the
  // colour out of the material Draw wrote (see Renderer::
  // WakeHookWhenMaterialChanged); nothing without a renderer.
  void WakeWhenLost(engine::MonoBehaviour& manager);

  const engine::Color& colour() const { return colour_; }
  // Drawn in the next frame (its manager is woken for it).
  void SetColour(const engine::Color& colour);
  int32_t runState = kIdle;

 private:
  engine::Color colour_{0.95f, 0.95f, 0.95f, 1.0f};
  engine::Ref<engine::Renderer> renderer_;
  // What the last Draw wrote: the material (compared by address only, it
  // may be gone), its values' version after the write, and the colour.
  const engine::Material* writtenTo_ = nullptr;
  uint64_t writtenVersion_ = 0;
  engine::Color written_;
};

}  // namespace game
