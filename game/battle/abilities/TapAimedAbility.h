#pragma once
// Base of the abilities aimed by plain taps on the battle map: while one
// runs, a tap goes on to the commander skill handler even with deployment
// open on the hub. Such an ability takes no touch of its own.

#include "game/battle/abilities/BattleAbility.h"

namespace game {

class TapAimedAbility : public BattleAbility {
 public:
  TapAimedAbility() { capturesTouch = false; }
};

}  // namespace game
