#pragma once
// Ten shaders by index, found by name once, for the material swaps of units
// and models. Fill runs at start-up and when the main scene starts.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/text/OrderedMap.h"

namespace engine {
class Shader;
}

namespace game {

class ShaderCache {
 public:
  static constexpr std::array<std::string_view, 10> kShaderNames = {
      "unit/diffuse",  "unit/diffuse_shared", "unit/transparent", "unit/additive",   "unit/unlit",
      "unit/outline",  "unit/tint",           "unit/see_through", "unit/cutout",     "unit/normal"};

  static ShaderCache& Instance();

  // Adds the shaders of the ten names under 0 to 9 when the cache is empty;
  // a name the engine does not know is left out.
  void Fill();
  // The shader of the index, or null; does not fill.
  std::shared_ptr<engine::Shader> Get(int32_t index) const;

  static void ResetForTesting();

 private:
  engine::OrderedMap<int32_t, std::shared_ptr<engine::Shader>> shaders_;
};

}  // namespace game
