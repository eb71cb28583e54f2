#pragma once
// For the row's duration makes the hidden targets within the row's radius
// of the target point targetable, after a short start delay, and hides the
// whole hidden list again when it ends. An area effect scaled to the radius
// marks the zone.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class RevealAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 125;

  // Seconds before the reveal starts; also added to the duration.
  Fixed startDelay = Fixed::FromRaw(Fixed::kOneRaw / 2);
  // Prefab setting: spawned at the ability and attached to it; empty for none.
  std::string attachedPrefabName;
  std::string effectName = "RevealAreaEffect";
  // Commanders 2 and 8 in a variant other than their default wear their own
  // area effect.
  static constexpr const char* kCommander2EffectName = "RevealAreaEffectC2";
  static constexpr const char* kCommander8EffectName = "RevealAreaEffectC8";
  std::string soundName = "reveal";
  static constexpr float kSoundDelay = 2.0f;
  Fixed duration;
  Fixed radius;
  Fixed elapsed;
  engine::Ref<engine::GameObject> effect;

  void Begin() override;
  void Step() override;

  // The area effect's name for this caster.
  std::string ChooseEffectName() const;
  // The row's effect names the beacon the prefab attaches.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  engine::IEnumerator PlaySoundLater(std::string name);
};

}  // namespace game
