/*
 * Prepares a camera effect at start: it looks up the shader unless one is already set, checks the
 * device, then builds the material. The lookup comes first because both later steps need the
 * shader.
 */
#include "game/base/presentation/FlashAndDarken.h"

#include <string>

#include "engine/io/SystemInfo.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"

namespace game {

void FlashAndDarken::Start() {
  if (!shader) shader = engine::Shader::Find(std::string(kShaderName));
  if (!CheckSupport()) {
    // Switched off, it leaves the camera image as it is.
    SetEnabled(false);
    return;
  }
  CreateMaterial();
}

bool FlashAndDarken::CheckSupport() const {
  return engine::SystemInfo::supportsImageEffects() && engine::SystemInfo::supportsRenderTextures() && shader &&
         shader->isSupported();
}

void FlashAndDarken::CreateMaterial() {
  // A material already set is kept.
  if (material || !shader) return;
  material = std::make_shared<engine::Material>(shader);
  material->SetHideFlags(kHideFlags);
}

}  // namespace game
