#pragma once
// A commander skill that makes the hidden traps near its caster targetable
// for a time. After a short delay, every step turns each untargetable trap
// within the radius of the caster targetable again, so the battle world's
// periodic pass that hides traps cannot hide them while the ability lasts.
// A ring effect scaled to the radius follows the caster. It ends after its
// duration plus the delay, or as soon as the caster is gone or has no
// health left.
//
// The level row gives the radius (Radius) and the duration.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class TrapRevealAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 151;
  static constexpr const char* kSoundName = "trap_reveal";
  static constexpr float kSoundDelay = 2.0f;

  TrapRevealAbility() { RunsByItself(); }

  // Seconds before the reveal starts; also added to the duration.
  float revealDelay = 0.5f;
  std::string ringEffectName = "Effects/trap_reveal_ring";
  Fixed duration;
  Fixed radius;
  Fixed timer;
  engine::Ref<engine::GameObject> ringEffect;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

 private:
  bool CasterAlive() const;
  void RevealAround(const CombatEntity& centre);
};

}  // namespace game
