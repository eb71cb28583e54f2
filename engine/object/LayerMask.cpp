/*
 * Translates between layer names, indices and bit masks through one static table that is built on
 * first use and can be renamed while running.
 */
#include "engine/object/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
  std::array<std::string, LayerMask::kLayerCount> names{};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static auto names = DefaultNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them, layer 3 by default.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int32_t LayerMask::GetMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (const auto& n : names) {
    int layer = NameToLayer(n);
    // Unknown names add no bit. With the default names, Water and UI give 16 + 32 = 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer >= 0 && layer < kLayerCount) Names()[layer] = name;
}

void LayerMask::ResetNames() { Names() = DefaultNames(); }

}  // namespace engine
