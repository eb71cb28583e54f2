#include "game/battle/control/GridEntity.h"

#include "engine/object/Transform.h"

namespace game {

void GridEntity::SetCell(int32_t x, int32_t y) {
  cell_ = {x, y};
  const GridPoint size = GetFootprintSize();
  // The transform stands at the footprint's centre, on the ground.
  transform()->SetLocalPosition({static_cast<float>(x) + static_cast<float>(size.x) * 0.5f, 0.0f,
                                 static_cast<float>(y) + static_cast<float>(size.y) * 0.5f});
}

}  // namespace game
