/*
 * Swaps renderers between their shared materials and tinted instances. The saved and tint lists
 * run parallel to the renderers by index, and the flag makes a repeated request return early,
 * which keeps the saved materials from being overwritten by tinted ones.
 */
#include "game/base/presentation/RendererTint.h"

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Shader.h"
#include "game/battle/units/ShaderCache.h"
#include "game/battle/core/BattleSettings.h"

namespace game {

std::shared_ptr<engine::Shader> RendererTint::TintShader() {
  static std::shared_ptr<engine::Shader> shader;
  // A failed search leaves the pointer null, so the next call searches again.
  if (!shader) shader = engine::Shader::Find(kTintShaderName);
  return shader;
}

void RendererTint::Start() {
  auto shader = ShaderCache::Instance().Get(1);
  if (!shader) return;
  for (const auto& renderer : Renderers) {
    if (renderer && renderer->sharedMaterial()) renderer->sharedMaterial()->SetShader(shader);
  }
}

void RendererTint::OnDestroy() {
  for (auto& material : TintMaterials) material.reset();
}

void RendererTint::SetTinted(bool on, bool useSharedColour) {
  if (on == IsTinted) return;
  if (SavedMaterials.empty()) SavedMaterials.resize(Renderers.size());
  if (TintMaterials.empty()) TintMaterials.resize(Renderers.size());
  if (useSharedColour) TintColour = BattleSettings::HighlightColor;
  // The lists are sized once; the second bound passes over renderers appended after that.
  for (size_t i = 0; i < Renderers.size() && i < SavedMaterials.size(); ++i) {
    engine::Renderer* renderer = Renderers[i].Get();
    if (renderer == nullptr) continue;
    if (on) {
      // This must come before material(), which puts an instance in the renderer's shared slot.
      // Read afterwards, the saved material would be the tint itself.
      SavedMaterials[i] = renderer->sharedMaterial();
      auto tint = renderer->material();
      if (!tint) continue;
      tint->SetShader(TintShader());
      tint->SetColor(TintColour);
      TintMaterials[i] = tint;
    } else if (!useSharedColour) {
      renderer->SetSharedMaterial(SavedMaterials[i]);
      if (TintMaterials[i] && TintMaterials[i] != SavedMaterials[i]) TintMaterials[i].reset();
    } else if (auto tint = renderer->material()) {
      tint->SetColor(TintColour);
    }
  }
  IsTinted = on;
}

}  // namespace game
