#pragma once
// After a short delay heals the wounded entities around the point where it
// was cast, once per tick interval for the level's duration, while an aura
// effect follows the caster. It ends when its time is up or its caster
// falls; it reads time only from the battle clock, so its activation alone
// replays it.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/HealingZoneAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class HealingAuraAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 131;
  static constexpr const char* kAuraEffectName = "Effects/healing_aura";
  static constexpr const char* kSoundName = "healing_aura";
  static constexpr float kSoundDelay = 2.0f;

  HealingAuraAbility() { RunsByItself(); }

  // The aura starts after startDelayA + startDelayB seconds.
  float startDelayA = 0.5f;
  float startDelayB = 0.5f;
  std::string auraEffectName = kAuraEffectName;
  HealTicks heal;
  Fixed elapsed;
  bool started = false;
  engine::Ref<engine::GameObject> auraEffect;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;
};

}  // namespace game
