#pragma once
// Heals the wounded friendly entities inside a circle around its point,
// once per tick interval, for the level's duration. It opens its zone at
// once; HealingDropAbility drops the zone from the sky first. Both replay
// through their activation alone, on battle time.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The heal values of a level and the timer of their ticks, as the healing
// abilities share them.
struct HealTicks {
  // Whom a tick heals in the wave-defence mode: the zone heals its
  // structures, the aura and the drop its defending units.
  enum class PreviewLists { Structures, Units };

  Fixed amount;
  Fixed radius;
  Fixed duration;
  Fixed interval;
  Fixed timer;

  // The level's heal amount, radius, duration and tick interval; zeros
  // without a level entry.
  void Read(const CombatDataLevel* row);
  // The timer starts at 1.0, so an interval of at most 1.0 ticks at once.
  void Start() { timer = Fixed::FromRaw(Fixed::kOneRaw); }
  // dt on the timer; when a tick is due (once per step at most) and the
  // radius is above 0, the wounded around the point are healed.
  void Step(Fixed dt, FixedVector point, PreviewLists preview);
};

class HealingZoneAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 112;
  static constexpr const char* kZoneEffectName = "Effects/healing_zone";
  static constexpr const char* kSoundName = "healing_zone";
  // The child of the zone effect whose particles show the radius, and the
  // child of the decoration that is switched off once the zone is open.
  static constexpr const char* kParticleChildName = "particles";
  static constexpr const char* kDecorationChildName = "beacon";
  // The particles' start size per unit of radius.
  static constexpr float kParticleSizePerRadius = 3.25f;

  HealingZoneAbility() { RunsByItself(); }

  std::string zoneEffectName;
  HealTicks heal;
  Fixed timer;
  bool zoneOpened = false;
  // Prefab objects; either may be absent.
  engine::Ref<engine::GameObject> decoration;
  engine::Ref<engine::GameObject> decorationChild;
  bool decorationChildLooked = false;
  engine::Ref<engine::GameObject> secondObject;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

  // One heal tick over a list, from its first entry to its last: each
  // entity below its maximum, not dead and within the radius of the point
  // gains the amount, capped at its maximum, and shows the heal.
  static void HealEntities(BattleWorld::SensorList& list, FixedVector point, Fixed radius, Fixed amount);
  static void HealEntities(BattleWorld::RegistrationList& list, FixedVector point, Fixed radius, Fixed amount);
  // The zone's particles sized to the radius.
  static void SizeZoneEffect(engine::GameObject* effect, Fixed radius);
  // The pooled zone effect on the world point, parented to `parent`, its
  // particles sized to the radius; null without one.
  static engine::GameObject* OpenZoneEffect(const std::string& name, const engine::Vector3& point, Fixed radius,
                                            engine::GameObject* parent);
  // The named child of the object with its renderer switched off; null
  // without one.
  static engine::GameObject* HideChildRenderer(engine::GameObject* object, const char* childName);
};

}  // namespace game
