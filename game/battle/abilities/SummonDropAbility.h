#pragma once
// A commander skill that drops a reinforcement unit from the sky onto its
// point: spawned 20 units up, it falls, lands, is set up as an attacking
// unit of the troop row the level names, fights for the level's lifetime
// and is then dismissed (commander 15's stays for the battle). The unit
// takes its battle id from the registry's first counter (10100, ...), so
// the activation alone replays it under the same id.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"

namespace game {

class BattleUnit;

class SummonDropAbility : public BattleAbility {
 public:
  // 156 shares its prefab.
  static constexpr int32_t kTypeId = 129;
  static constexpr const char* kUnitPrefabName = "Units/summon_drop";
  // Commander 15 drops a unit of its own, of type 303, never dismissed.
  static constexpr int32_t kOwnUnitCommander = 15;
  static constexpr const char* kOwnUnitPrefabName = "Units/summon_drop_15";
  static constexpr TroopType kUnitType = TroopTypeOf(100);
  static constexpr TroopType kOwnUnitType = TroopType::Type303;
  static constexpr const char* kStartEffectName = "Effects/summon_drop_start";
  static constexpr const char* kLandingEffectName = "Effects/summon_drop_landing";
  // A caster in a variant other than commander 10's default wears these.
  static constexpr int32_t kEffectCommander = 10;
  static constexpr const char* kAltStartEffectName = "Effects/summon_drop_start_alt";
  static constexpr const char* kAltLandingEffectName = "Effects/summon_drop_landing_alt";
  static constexpr const char* kStartSound = "summon_drop_start";
  static constexpr const char* kLandingSound = "summon_drop_landing";
  static constexpr const char* kOwnStartSound = "summon_drop_start_15";
  static constexpr const char* kOwnLandingSound = "summon_drop_landing_15";
  // The state a dismissed unit leaves in.
  static constexpr int32_t kStateDismissed = 8;
  static constexpr float kRemovalDelay = 0.2f;
  // The scene's layer slot of the battle's own objects, which the landed
  // unit joins.
  static constexpr size_t kBattleLayerSlot = 2;
  static constexpr float kLandingHeight = 1.0f;
  static constexpr float kFallAcceleration = 1.5f;

  enum class Phase : int32_t { Spawning = 0, Falling = 1, Landed = 2 };

  SummonDropAbility() { RunsByItself(); }

  std::string unitPrefabName = kUnitPrefabName;
  std::string startEffectName = kStartEffectName;
  std::string landingEffectName = kLandingEffectName;
  float lingerTime = 0.6f;
  // A prefab component switched off at the start; may be absent.
  engine::Ref<engine::MonoBehaviour> startDisabled;
  engine::Ref<BattleUnit> unit;
  Fixed lifetime;
  Fixed timer;
  Fixed removalTimer;
  bool landed = false;
  bool activated = false;
  bool dismissed = false;
  Phase phase = Phase::Spawning;
  engine::Vector3 spawnPosition;
  Fixed dropHeight = Fixed::FromRaw(20 * Fixed::kOneRaw);

  void Begin() override;
  void Step() override;
  void OnDestroy() override;
  // Turns the landed unit into a battle unit; false when the level, its
  // troop row or the unit is missing.
  bool SetupUnit();
  void Expire();

 private:
  bool OwnUnit() const { return CasterCommanderId() == kOwnUnitCommander; }
  void Spawn();
  void Fall();
  void Land();
};

}  // namespace game
