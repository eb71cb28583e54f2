#pragma once
// Cast on an armed structure while the battle's commander 11 is alive: for
// the level's duration of battle time the structure fights for the
// attacking side (its seeker switch off, so it registers as a target and
// hunts the defenders), with an effect on it and indicator 35 over its
// building. Then it is switched back and the ability ends.
//
// It records nothing of its own: the replay of its activation on the
// entity (command 8) casts it again on the structure at the point.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ArmedStructure;

class StructureTakeoverAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 132;
  // The commander whose presence the takeover needs.
  static constexpr int32_t kCommanderId = 11;
  static constexpr int32_t kIndicatorKind = 35;
  static constexpr const char* kEffectName = "takeover_effect";

  Fixed remaining;
  bool done = false;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<ArmedStructure> structure;

  void Begin() override;
  void Step() override;
  // The level's duration, when the level row exists; otherwise unchanged.
  void ReadDuration();


 private:
  // The seeker switch set as given, the structure's sensor registered anew.
  static void SwitchSide(ArmedStructure& target, bool defending);
};

}  // namespace game
