#pragma once
// Places an object at a fraction of the screen size, in pixels. Applied once
// when the component starts; the screen size does not change afterwards.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Transform.h"

namespace game {

class FluidElement2D : public engine::MonoBehaviour {
 public:
  float ratioX = 0.0f;
  float ratioY = 0.0f;

  void Awake() override { cachedTransform_ = transform(); }
  void Start() override { Apply(); }
  void Apply();

 private:
  engine::Transform* cachedTransform_ = nullptr;
};

}  // namespace game
