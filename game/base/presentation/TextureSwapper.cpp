/*
 * Swaps textures through the two renderers' materials: Apply and Restore share saved_ and
 * applied_, so repeated calls keep at most one texture waiting to be given back.
 */
#include "game/base/presentation/TextureSwapper.h"

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"

namespace game {

void TextureSwapper::Awake() { instance = this; }

void TextureSwapper::OnDestroy() {
  // A newer swapper may have taken the slot; its entry must survive this one's end.
  if (instance.Get() == this) instance.Reset();
}

void TextureSwapper::Apply() {
  engine::Renderer* to = target.Get();
  engine::Renderer* from = source.Get();
  if (to == nullptr || from == nullptr) return;
  const std::shared_ptr<engine::Material> toMaterial = to->material();
  const std::shared_ptr<engine::Material> fromMaterial = from->material();
  if (!toMaterial || !fromMaterial) return;
  // A second Apply keeps the texture remembered by the first.
  if (!applied_) saved_ = toMaterial->mainTexture();
  // A flag rather than a null test on saved_, so a null texture is given back too.
  applied_ = true;
  toMaterial->SetMainTexture(fromMaterial->mainTexture());
}

void TextureSwapper::Restore() {
  if (!applied_) return;
  applied_ = false;
  engine::Renderer* to = target.Get();
  const std::shared_ptr<engine::Material> toMaterial = to != nullptr ? to->material() : nullptr;
  if (toMaterial) toMaterial->SetMainTexture(saved_);
  saved_.reset();
}

}  // namespace game
