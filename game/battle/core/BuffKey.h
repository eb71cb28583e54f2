#pragma once
// The keys under which a combat entity holds its buffs (StatEffect records;
// a combat data entry's stat key names one). An entity holds at most one
// buff per key; what a key changes is the entity's to apply.

#include <cstdint>

namespace game {

enum BuffKey : int32_t {
  kBuffAttackDamage = 1,
  kBuffHealth = 3,             // maximum and current health, in percent
  kBuffHealthExtra = 4,        // the same, a key of its own
  kBuffShield = 5,             // maximum and current shield, in percent
  kBuffAttackRange = 6,
  kBuffMoveSpeed = 7,          // also the unit's step factor
  kBuffDamageReduction = 8,    // damage taken, less the percentage
  kBuffStun = 10,
  kBuffEvasion = 11,
  kBuffHitRating = 12,
  kBuffSecondRating = 13,
  kBuffAttackSpeedUp = 14,     // attack time gathers faster while attacking
  kBuffAttackSpeedDown = 15,   // and slower
  kBuffInvulnerable = 16,      // no damage while the key is held at all
  kBuffVulnerability = 17,     // damage taken, plus the percentage
  kBuffHitRatingAbility = 18,  // the hit rating after key 12; an ability effect lowers it
  kBuffSlow = 99,              // the slowing buff's step and interval factors
  kBuffLingeringCone = 100,    // the periodic damage a lingering cone leaves
  kBuffConeBurn = 102,         // the burn an opening cone attack leaves
};

}  // namespace game
