#pragma once
// On a battle unit whose model stands higher as it levels up: the model's
// local height for each unit level, from the unit's prefab. A level past
// the table takes its last entry; no entries leave the model where it is.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/MonoBehaviour.h"

namespace game {

class UnitLevelHeight final : public engine::MonoBehaviour {
 public:
  std::vector<float> heights;

  std::optional<float> HeightFor(int32_t level) const {
    if (heights.empty()) return std::nullopt;
    const size_t at = static_cast<size_t>(std::clamp<int32_t>(level, 0, static_cast<int32_t>(heights.size()) - 1));
    return heights[at];
  }
};

}  // namespace game
