#include "game/core/GameItem.h"

namespace game {

bool GameItem::IsRewardKind() const {
  switch (GetItemType()) {
    case 12: case 13: case 14: case 15: case 16: case 17: case 22: case 23:
      return true;
    default:
      return false;
  }
}

}  // namespace game
