#pragma once
// For the row's duration makes the hidden targets within the row's radius
// of the target point targetable, after a short start delay, and hides the
// whole hidden list again when it ends. An area effect scaled to the radius
// marks the zone.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/battle/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class RevealAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 125;

  // Seconds before the reveal starts; also added to the duration.
  Fixed startDelay = Fixed::FromRaw(Fixed::kOneRaw / 2);
  std::string effectName = "RevealAreaEffect";
  Fixed duration;
  Fixed radius;
  Fixed elapsed;
  engine::Ref<engine::GameObject> effect;

  void Begin() override;
  void Step() override;
};

}  // namespace game
