/*
 * The first Apply that finds its shader records each material with the shader it has then; later
 * ones write over the same materials, and Restore writes the recorded shaders back.
 */
#include "game/battle/units/MaterialSwap.h"

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/ShaderCache.h"

namespace game {

void MaterialSwap::Collect() {
  // Collecting again after a swap would record the swapped-in shader as the original, so the list
  // is taken once.
  if (collected_) return;
  collected_ = true;
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    for (size_t slot = 0; slot < renderer->materialCount(); ++slot) {
      std::shared_ptr<engine::Material> material = renderer->material(slot);
      if (material) saved_.push_back({material, material->shader()});
    }
  }
}

void MaterialSwap::Apply(int32_t shaderIndex) {
  std::shared_ptr<engine::Shader> shader = ShaderCache::Instance().Get(shaderIndex);
  if (!shader) return;
  Collect();
  for (const Saved& s : saved_) s.material->SetShader(shader);
  applied_ = shaderIndex;
}

void MaterialSwap::Restore() {
  for (const Saved& s : saved_) s.material->SetShader(s.shader);
  applied_ = -1;
}

}  // namespace game
