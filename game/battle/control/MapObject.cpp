#include "game/battle/control/MapObject.h"

#include <algorithm>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/units/CombatEntity.h"
#include "game/scene/BaseLayout.h"

namespace game {

void MapObject::SetCell(int32_t x, int32_t y) {
  cell_ = {x, y};
  const GridPoint size = GetFootprintSize();
  // The transform stands at the footprint's centre, on the ground.
  transform()->SetLocalPosition({static_cast<float>(x) + static_cast<float>(size.x) * 0.5f, 0.0f,
                                 static_cast<float>(y) + static_cast<float>(size.y) * 0.5f});
}

CombatEntity* MapObject::GetBattleEntity() const {
  engine::GameObject* object = gameObject();
  return object != nullptr ? object->GetComponent<CombatEntity>() : nullptr;
}

GridPoint MapObject::CellAt(float x, float z) {
  const int32_t cx = engine::SaturateToInt32(x);
  const int32_t cz = engine::SaturateToInt32(z);
  return {std::clamp(cx, 0, BaseLayout::GridRows - 1), std::clamp(cz, 0, BaseLayout::GridColumns - 1)};
}

}  // namespace game
