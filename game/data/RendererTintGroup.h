#pragma once
// Sets one colour on a list of renderers (their own materials).

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Renderer;
}

namespace game {

class RendererTintGroup : public engine::MonoBehaviour {
 public:
  static constexpr const char* kColorProperty = "_TintColor";

  // Renderers destroyed since are passed over.
  void SetColor(float r, float g, float b, float a);

  std::vector<engine::Ref<engine::Renderer>> Renderers;
};

}  // namespace game
