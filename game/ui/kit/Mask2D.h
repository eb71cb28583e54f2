#pragma once
// A rectangle mask: what the elements under its object draw is cut to
// another element's box (its size about its centre, moved and scaled with
// it), as a strip's clipping shader keeps a scrolling line inside the
// strip. Unlike a scroll view's clip camera it takes no touches and no
// camera: the renderer cuts the drawing. On while the component is enabled.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class Element2D;

class Mask2D : public engine::MonoBehaviour {
 public:
  // Prefab setting: the element whose box clips; none leaves the drawing whole.
  engine::Ref<Element2D> area;

  // Cuts what `content` draws to `area`'s box; the mask is handed back.
  static Mask2D* Clip(Element2D& content, Element2D& area);

  void OnEnable() override { Apply(); }
  void OnDisable() override;
  // Puts the mask on again after `area` changed.
  void Apply();
};

}  // namespace game
