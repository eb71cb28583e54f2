#pragma once
// Two damage factors held under buff key 99 by the cone hits and the
// abilities: the share of damage still taken and a bonus factor.

#include "game/battle/core/StatEffect.h"

namespace game {

class DamageModifierEffect : public StatEffect {
 public:
  // p and q are percentages: taken = (100 - p) / 100, bonus = q / 100.
  DamageModifierEffect(int32_t id, Fixed p, Fixed q);
  Fixed GetTakenFactor() const { return takenFactor_; }
  Fixed GetBonusFactor() const { return bonusFactor_; }
  static Fixed GetOne() { return Fixed::FromRaw(Fixed::kOneRaw); }

 private:
  Fixed takenFactor_;
  Fixed bonusFactor_;
};

}  // namespace game
