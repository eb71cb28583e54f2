#include "game/battle/core/StatEffect.h"

#include "game/battle/core/BattleClock.h"

namespace game {

void StatEffect::Update() {
  if (!active_) return;
  elapsed_ = elapsed_ + BattleClock::GetDeltaTime();
  if (elapsed_ >= GetDuration()) active_ = false;
}

Fixed StatEffect::GetAmount(Fixed /*base*/) const { return amount_; }

}  // namespace game
