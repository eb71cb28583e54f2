#pragma once
// A stat effect that, once each time more than a second has gathered, hands
// itself as a buff to every entity of its side lists inside its circle and
// takes itself back from those that left it.

#include "game/battle/core/StatEffect.h"

namespace game {

class AuraStatEffect : public StatEffect {
 public:
  using StatEffect::StatEffect;
  void Update() override;

 private:
  void Pulse();
  Fixed pulseTimer_;
};

}  // namespace game
