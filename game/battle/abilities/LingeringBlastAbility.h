#pragma once
// A blast that lingers at a ground point, on the battle clock: 1.5 s after
// the cast its effect appears, at 3.5 s a burst deals the level's burst
// damage within the level's radius and marks the survivors, then every
// 2.0 s a pulse deals the periodic damage within the radius and unmarks the
// marked that fell. At the level's duration plus 1.5 s the marks go and the
// ability ends (before the burst when the duration is 2.0 or less).
//
// It records nothing of its own: the replay of its activation runs it again
// on the same battle clock.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CombatEntity;

class LingeringBlastAbility : public TapAimedAbility {
 public:
  static constexpr int32_t kTypeId = 143;
  static constexpr const char* kEffectName = "lingering_blast";
  static constexpr const char* kStartSoundName = "lingering_blast_start";
  // The marks of small footprints (below 4 cells) and of the others.
  static constexpr const char* kSmallMarkName = "status_mark_small";
  static constexpr const char* kLargeMarkName = "status_mark_large";
  // Seconds of battle time: the effect appears at the start delay, the
  // burst comes kBurstAfterEffect later, the pulses every kPulseInterval.
  static constexpr float kStartDelay = 1.5f;
  static constexpr float kBurstAfterEffect = 2.0f;
  static constexpr float kEffectRemovalTime = 2.2f;
  static constexpr float kPulseInterval = 2.0f;

  // ---- prefab settings ----
  // Objects of the prefab that go with the ability.
  std::array<engine::Ref<engine::GameObject>, 3> ownedObjects;

  // ---- state ----
  float effectRemovalTime = kEffectRemovalTime;
  float startDelay = 3.0f;
  Fixed duration;
  Fixed radius;
  Fixed burstDamage;
  Fixed periodicDamage;
  Fixed elapsed;
  Fixed pulseTimer;
  bool burstDone = false;
  float pulseInterval = kPulseInterval;
  engine::Ref<engine::GameObject> effect;
  std::vector<engine::Ref<CombatEntity>> marked;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

  // The burst over one world list (first to last): damage, and a mark on
  // each survivor hit.
  template <class List>
  void Burst(List& list);
  // One pulse over one world list around (x, y): damage, and the marks of
  // the fallen dropped.
  template <class List>
  void Tick(List& list, Fixed x, Fixed y, Fixed r);
  void ClearMarks();
  bool IsMarked(const CombatEntity* e) const;


 private:
  void Mark(CombatEntity& e);
  void Unmark(CombatEntity& e);
  // Both passes over the five lists, in their order.
  template <class Visit>
  static void ForEachList(Visit&& visit);
};

}  // namespace game
