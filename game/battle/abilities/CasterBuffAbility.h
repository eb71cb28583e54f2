#pragma once
// Makes the caster invulnerable (buff key 16) for the row's duration, with
// an effect on the caster's model while it lasts; the buff goes at the end.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class MaterialSwap;

class CasterBuffAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 126;
  static constexpr int32_t kBuffKey = 16;
  // Commander 8 wears the alternative effect.
  static constexpr int32_t kAlternativeCommander = 8;
  static constexpr const char* kAlternativeEffectName = "CasterBuffEffectAlt";
  // The material kind the optional switch applies when the buff starts.
  static constexpr int32_t kBuffMaterialKind = 7;

  Fixed remaining;
  std::string effectName = "CasterBuffEffect";
  // Played once when the buff starts.
  std::string soundName = "caster_buff";
  // Prefab setting; may be empty.
  engine::Ref<MaterialSwap> materialSwitch;
  engine::Ref<engine::GameObject> effect;
  bool started = false;

  void Begin() override;
  void Step() override;
};

}  // namespace game
