#pragma once
// The icons of unit types and commanders, by id, as the garrison and army
// screens show them.

#include <cstdint>
#include <memory>

namespace engine {
class Texture;
}

namespace game {

class DataIcon {
 public:
  // The icon named by the troop row; none without a row.
  static std::shared_ptr<engine::Texture> Load(int32_t troopId);
  // The icon named by the commander row; none without a row.
  static std::shared_ptr<engine::Texture> LoadCommanderIcon(int32_t commanderId);
};

}  // namespace game
