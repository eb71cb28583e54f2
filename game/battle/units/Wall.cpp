#include "game/battle/units/Wall.h"

namespace game {

void Wall::Init() {
  CombatEntity::Init();
  category = kCategoryWall;
}

int32_t Wall::ShapeCodeOf(int32_t mask) {
  if (mask == 0) return 1;   // post only
  if (mask == 3) return 2;   // straight along x
  if (mask == 12) return 4;  // straight along y
  return (mask & 15) * 8 + 1;  // the post and one half segment per neighbour
}

void Wall::SetShapeByMask(int32_t mask) { ApplyShape(ShapeCodeOf(mask)); }

}  // namespace game
