#pragma once
// The 32 layers of scene objects, with the engine's built-in names and
// names the game sets for its own layers.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  int32_t value = 0;

  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);         // empty when unnamed
  static int32_t GetMask(const std::vector<std::string>& names);
  static void SetLayerName(int layer, const std::string& name);
  static void ResetNames();
};

}  // namespace engine
