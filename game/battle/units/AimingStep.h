#pragma once
// The steps of aiming a commander's skill (CombatDataRegistry::AimingState),
// which the roster's targeting state and the deploy bar's aim follow.

#include <cstdint>

namespace game {

enum class AimingStep : int32_t {
  None = 0,         // nothing aimed
  Ordered = 1,      // the order was given
  AwaitPoint = 2,   // waiting for a ground point
  AwaitTarget = 3,  // waiting for a target entity
  AwaitArea = 4,    // waiting for a point of an area
  Ready = 5,        // ready to confirm
};

}  // namespace game
