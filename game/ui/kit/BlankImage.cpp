/*
 * Lets an image quad draw only while its material's texture has pixels. Apply adds the marker
 * component once and settles the renderer straight away; Follow repeats the check for a quad that
 * carries the marker and has to run again after its picture changes.
 */
#include "game/ui/kit/BlankImage.h"

#include <memory>

#include "engine/media/Material.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Quad2D.h"

namespace game {

Label2D* BlankImage::Apply(Label2D* element) {
  if (element == nullptr || !element->imageQuad) return element;
  Quad2D& quad = *element->imageQuad;
  if (quad.GetComponent<BlankImage>() == nullptr) quad.gameObject()->AddComponent<BlankImage>();
  Follow(quad);
  return element;
}

void BlankImage::Follow(Quad2D& quad) {
  if (quad.GetComponent<BlankImage>() == nullptr) return;
  engine::Renderer* renderer = quad.GetRenderer() != nullptr ? quad.GetRenderer() : quad.GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  const std::shared_ptr<engine::Material> material = renderer->sharedMaterial();
  const std::shared_ptr<engine::Texture> texture = material ? material->mainTexture() : nullptr;
  const auto* image = dynamic_cast<const engine::Texture2D*>(texture.get());
  const auto* target = dynamic_cast<const engine::RenderTexture*>(texture.get());
  // Without a material or a texture both casts give null, so the renderer goes off.
  renderer->SetEnabled((image != nullptr && image->hasPixels()) || (target != nullptr && target->hasPixels()));
}

}  // namespace game
