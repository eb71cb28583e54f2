#pragma once
// Pulses at its target point on the battle clock: every 0.3 s, as many
// times as its level says, it hits every ground target within 5.0 of the
// point with the level's damage and refreshes a slowing field (buff key
// 99) over the targets within the level's field radius. One second after
// the last pulse it ends, and every ground target loses the slow.
//
// It records nothing of its own: the replay of its activation runs it again
// from the same battle time.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PulseFieldAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 200;
  // Sound ids of the scene's sound player: the start and the first pulse.
  static constexpr int32_t kStartSound = 121;
  static constexpr int32_t kFirstPulseSound = 122;
  static constexpr const char* kPulseEffectName = "pulse_field_wave";
  static constexpr int32_t kDefaultPulseCount = 6;
  // 0.3 s and 1.0 s, compared with the battle time as Fixed.FromFloat does.
  static constexpr float kPulseInterval = 0.3f;
  static constexpr float kLingerTime = 1.0f;
  static constexpr Fixed kDamageRadius = Fixed::FromRaw(5 * Fixed::kOneRaw);
  // Percentages of the slowing buff: the step multiplier and the interval one.
  static constexpr Fixed kSlowPercent = Fixed::FromRaw(10 * Fixed::kOneRaw);

  // ---- prefab settings ----
  std::string effectName = "pulse_field";
  // The wave-defence mode names its pulse effect here; nothing reads it.
  std::string secondEffectName;

  // ---- state ----
  int32_t pulseCount = kDefaultPulseCount;
  Fixed damage;
  Fixed damageRadius;
  Fixed timer;
  int32_t pulsesDone = 0;
  FixedVector pulseCentre;
  bool finished = false;
  bool firstPulse = false;
  engine::Ref<engine::GameObject> effect;

  void Begin() override;
  void Step() override;
  // One pulse's damage.
  void Execute();
  // Buff 99 on the ground targets inside the field radius, off the others.
  void RefreshField();
  // Buff 99 off every ground target.
  static void ClearField();
  void OnDestroy() override;

};

}  // namespace game
