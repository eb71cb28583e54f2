#pragma once
// A healing zone dropped from the sky: an object falls onto the point for
// 1.0 s, a landing effect follows and the zone opens one second later; it
// then heals as HealingZoneAbility does until the level's duration has
// run on top of those two seconds. The zone's look follows the caster's
// commander and variant.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/HealingZoneAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class HealingDropAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 111;
  static constexpr const char* kDropObjectName = "Effects/healing_drop_crate";
  static constexpr const char* kLandingEffectName = "Effects/healing_drop_landing";
  static constexpr const char* kAlternativeLandingEffectName = "Effects/healing_drop_landing_alt";
  static constexpr const char* kZoneEffectName = "Effects/healing_drop_zone";
  // The zones of commanders 5 and 4 in a variant other than their default.
  static constexpr const char* kZoneEffectName5 = "Effects/healing_drop_zone_5";
  static constexpr const char* kZoneEffectName4 = "Effects/healing_drop_zone_4";
  static constexpr int32_t kZoneCommanderA = 5;
  static constexpr int32_t kZoneCommanderB = 4;
  // The landing effect's child switched off once the zone is open.
  static constexpr const char* kLandingChildName = "crate";
  static constexpr const char* kSoundName = "healing_drop";
  static constexpr float kSoundDelay = 2.0f;

  HealingDropAbility() { RunsByItself(); }

  float zoneDelay = 1.0f;
  float fallTime = 1.0f;
  std::string dropObjectName = kDropObjectName;
  std::string landingEffectName = kLandingEffectName;
  std::string alternativeLandingEffectName = kAlternativeLandingEffectName;
  std::string zoneEffectName;
  HealTicks heal;
  Fixed timer;
  bool zoneOpened = false;
  engine::Ref<engine::GameObject> landingEffect;
  engine::Ref<engine::GameObject> landingEffectChild;
  bool landingChildLooked = false;
  engine::Ref<engine::GameObject> dropObject;
  engine::Vector3 dropStartOffset{0.0f, 0.0f, -15.0f};
  engine::Vector3 dropStep;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

 private:
  void OpenZone();
  void MoveDropObject();
  // The drop's target point in the ability's own space.
  engine::Vector3 LocalTarget() const;
};

}  // namespace game
