/*
 * Draws a camera's picture through one pass of a shader. Start looks the shader up if none was
 * assigned and makes the material only when the support check passes. Drawing makes a missing
 * material again, and copies the picture unchanged if there is still none.
 */
#include "game/base/presentation/ColorEffects.h"

#include <string>

#include "engine/media/Graphics.h"
#include "engine/media/Material.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "game/core/MobileBloom.h"

namespace game {

void SinglePassEffect::Start() {
  if (!shader) shader = engine::Shader::Find(std::string(MobileBloom::kShaderName));
  if (CheckResources()) CreateMaterial();
}

bool SinglePassEffect::CheckSupport() const { return MobileBloom::EffectSupported(shader); }

bool SinglePassEffect::CheckResources() {
  if (!CheckSupport()) {
    SetEnabled(false);
    return false;
  }
  textureFormat = MobileBloom::WorkFormat();
  return true;
}

void SinglePassEffect::CreateMaterial() {
  // Safe to call repeatedly: an existing material is kept, and without a shader none is made.
  if (material || !shader) return;
  material = std::make_shared<engine::Material>(shader);
  material->SetHideFlags(MobileBloom::kHideFlags);
}

void SinglePassEffect::OnDisable() {
  if (material) engine::Object::DestroyImmediate(material.get());
  material.reset();
}

void SinglePassEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  // A switch-off gave the material back: switched on again, it makes a new one.
  if (!material) CreateMaterial();
  if (!material) {
    // Without this copy nothing would be written to the destination.
    engine::Graphics::Blit(source, destination);
    return;
  }
  engine::Graphics::Blit(source, destination, material.get(), pass_);
}

}  // namespace game
