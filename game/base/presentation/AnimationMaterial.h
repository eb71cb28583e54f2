#pragma once
// Copies an animatable colour into its renderer's own material every frame,
// so an animation clip can drive a material colour.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Renderer;
}

namespace game {

class AnimationMaterial : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kColorProperty = "_TintColor";

  void Start() override;
  // Written every frame, also when it did not change.
  void Update() override;

  engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};

 private:
  engine::Ref<engine::Renderer> targetRenderer_;
};

}  // namespace game
