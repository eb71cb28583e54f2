#pragma once
// Screen anchoring with padding for objects that are not kit elements.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Element2D.h"

namespace game {

class PaddedElement2D : public engine::MonoBehaviour {
 public:
  ScreenAnchor anchor = ScreenAnchor::Center;
  float paddingX = 0.0f;
  float paddingY = 0.0f;

  void Start() override;
  // Moves the object by the anchor's margins, each grown by its padding.
  void Apply();

 private:
  engine::Transform* cachedTransform_ = nullptr;
};

}  // namespace game
