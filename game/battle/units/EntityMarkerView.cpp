/*
 * Remembers the last valid state; a rejected value leaves it unchanged.
 */
#include "game/battle/units/EntityMarkerView.h"

namespace game {

void EntityMarkerView::SetState(int32_t state) {
  if (state < 0 || state > kLastState) return;
  state_ = state;
}

}  // namespace game
