/*
 * Hands the renderer a clip rectangle centred on the area element and tied to that element's
 * transform, and takes it off when the component is disabled or no area is set.
 */
#include "game/ui/kit/Mask2D.h"

#include "engine/math/Rect.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/Element2D.h"

namespace game {

Mask2D* Mask2D::Clip(Element2D& content, Element2D& area) {
  Mask2D* mask = content.GetComponent<Mask2D>();
  if (mask == nullptr) mask = content.gameObject()->AddComponent<Mask2D>();
  mask->area = &area;
  // Applied again here because the area is set only after the component exists.
  mask->Apply();
  return mask;
}

void Mask2D::Apply() {
  const Element2D* box = area.Get();
  if (box == nullptr) {
    engine::SoftwareRaster::ClearClipRect(*transform());
    return;
  }
  const engine::Rect rect{-box->size.x / 2.0f, -box->size.y / 2.0f, box->size.x, box->size.y};
  engine::SoftwareRaster::SetClipRect(*transform(), *box->transform(), rect);
}

void Mask2D::OnDisable() { engine::SoftwareRaster::ClearClipRect(*transform()); }

}  // namespace game
