#pragma once
// The caster's rage: for the level's duration of battle time it attacks
// with the level's damage at a melee range of 2.0 in its alternate attack
// state, goes for any target rather than its preferred kind, and walks at
// its move speed. When the time is up its damage and range come back (the
// range as it stood at the cast, buffs included) and, 0.4 s of battle time
// later, its target preference and the ability ends. A caster that falls
// or disappears ends it at once and keeps the rage values.
//
// It records nothing of its own: the replay of its activation runs it again
// on the same battle clock.

#include <cstdint>

#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/core/Fixed.h"

namespace game {

class RageAbility : public EmpoweredAttackAbility {
 public:
  static constexpr int32_t kTypeId = 136;
  // The thinking state a raging commander enters, and the state the rage
  // closes in (walking as in hold mode).
  static constexpr int32_t kStateRageThinking = 2;
  static constexpr int32_t kStateRageClosing = BattleUnit::kStateHoldWalk;
  static constexpr Fixed kRageRange = Fixed::FromRaw(2 * Fixed::kOneRaw);
  static constexpr const char* kRageEffectName = "RageEffect";
  // A sighted flyer whose object name holds either text is let go at the
  // start, so that the melee rage looks for a target it can reach.
  static constexpr const char* kFlyerNameA = "flyer";
  static constexpr const char* kFlyerNameB = "drone";
  // Engine seconds before the ability's own sound plays.
  static constexpr float kSoundDelaySeconds = 3.0f;

  Fixed savedRange;
  int32_t savedPreference = 3;

  RageAbility();

  void Start() override;


 protected:
  void OnPowered(BattleUnit& unit) override;
  void OnExpired(BattleUnit& unit) override;
  void OnClosed(BattleUnit& unit) override;
};

}  // namespace game
