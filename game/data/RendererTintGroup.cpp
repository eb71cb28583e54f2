/*
 * Tints every listed renderer that still exists through its own material; a renderer that yields
 * no material is left as it is.
 */
#include "game/data/RendererTintGroup.h"

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"

namespace game {

void RendererTintGroup::SetColor(float r, float g, float b, float a) {
  for (const auto& renderer : Renderers) {
    if (!renderer) continue;
    if (auto material = renderer->material()) material->SetColor(kColorProperty, engine::Color(r, g, b, a));
  }
}

}  // namespace game
