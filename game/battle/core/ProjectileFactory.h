#pragma once
// Where battle projectiles are obtained and fired. Projectiles are pooled
// per pool key (the prefab name, or the prefix and the prefab name for the
// marker and camera-strike shots): a projectile in state 14 is free and is
// reused, the first free one in creation order; otherwise a new one is made
// from its prefab in the effect bundle and hung under the factory's root.
// Every shot gets the next running id (0, 1, 2, ... after Clear), and each
// kind of shooter chooses between a drawn flight and an instant shot (its
// motion kind is 0: the arrival is applied at once and the object stays
// hidden).
//
// Firing happens inside the deterministic battle step, so a replay gives
// every projectile the same id.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/StateScript.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ArmedStructure;
class BattleProjectile;
class BattleUnit;
class CommanderUnit;
class CombatEntity;
class HiddenTrap;

class ProjectileFactory {
 public:
  using Pool = std::vector<engine::Ref<BattleProjectile>>;

  // The resource bundle projectile prefabs load from.
  static constexpr int32_t kEffectBundle = 17;
  static constexpr const char* kPoolPrefix = "pooled_";
  static constexpr const char* kRootName = "projectiles";
  // Combat data 108, 109, 123 and 135 have markers of their own; every other
  // id takes the first.
  static constexpr std::array<const char*, 4> kMarkerPrefabNames = {"marker", "marker_aura", "marker_zone",
                                                                    "marker_call"};
  static constexpr const char* kCameraStrikePrefabName = "strike_shell";
  static constexpr const char* kAimedShotPrefabName = "aimed_shot";

  // The building type of a field trap (BattleProjectile::ApplyFieldEffect).
  static constexpr int32_t kFieldTrapBuildingType = 27;

  static ProjectileFactory& Instance();

  // The parent of every pooled projectile, under the map root; made when
  // missing.
  engine::GameObject* GetRoot();
  // Empties the pools, destroys the root and restarts the ids at 0.
  void Clear();
  // The effect of an ability type that is not an ability of its own, placed
  // at the map-local point: the prefab kAbilityEffectFolder + the type id,
  // its battle entity put on the point. Nothing for a type without one (so
  // far no type has one; an effect entity would need a record of its own
  // for the replay). `kind` is the caller's effect kind, 10 for a tap.
  engine::GameObject* SpawnAbilityEffect(int32_t type, int32_t kind, const engine::Vector3& point);
  static constexpr const char* kAbilityEffectFolder = "Abilities/Effects/";
  int32_t NextId() { return nextId_++; }
  // A free projectile of the pool, or a new one; null when the prefab cannot
  // be loaded or has no projectile.
  BattleProjectile* GetFromPool(const std::string& name, bool prefixed);
  static std::string MarkerPrefabName(int32_t combatDataId);

  // ---- firing; each returns the projectile fired, or null ----
  // Prefab: the action's ScriptKeys::Name (text; anything else throws).
  // At the structure's current target; none without one.
  BattleProjectile* FireFromStructure(ArmedStructure* shooter, const ScriptAction& action, bool withDamage,
                                      const engine::Vector3& start);
  // At the unit's live focus entity while its focus switch is on, else its
  // sensor target; none without one.
  BattleProjectile* FireFromUnit(BattleUnit* shooter, const ScriptAction& action, bool withDamage,
                                 const engine::Vector3& start);
  BattleProjectile* FireMarker(int32_t combatDataId, int32_t level, const engine::Vector3& point);
  // The marker's shot from the named prefab (pool prefixed): it falls on
  // the point, hands the combat data over there and raises event 7 as it
  // lands, so abilities waiting on a carrier shot can listen on it.
  BattleProjectile* FireCarrier(const std::string& prefab, int32_t combatDataId, int32_t level,
                                const engine::Vector3& point);
  // A commander's skill shot (pool prefixed): instant when the action's
  // ScriptKeys::MotionKind is 0, else drawn from the start point.
  BattleProjectile* FireUnitAction(CommanderUnit* shooter, const ScriptAction& action, int32_t combatDataId,
                                   int32_t level, const engine::Vector3& start);
  BattleProjectile* FireCameraStrike(int32_t level, const engine::Vector3& point);
  // Instant: traps have no drawn shots here; the drawn shot of trap
  // buildings of type 33 waits for the trap buildings' own set-up. The
  // instant shot of a trap whose base building is of type 27 leaves its
  // field effect after the arrival.
  BattleProjectile* FireFromCategory7(HiddenTrap* shooter, const ScriptAction& action, bool withDamage,
                                      bool targetIsSeeker, const engine::Vector3& start);
  // Update group -2. The drawn flight starts at the start ground point
  // through the map root, at startHeight.
  BattleProjectile* FireGroundShot(ArmedStructure* shooter, Fixed targetX, Fixed targetY, const ScriptAction& action,
                                   FixedVector startGround, Fixed startHeight, std::array<float, 3> launchValues);
  // Update group -2; always drawn.
  BattleProjectile* FireAimedShot(BattleUnit* shooter, CombatEntity* target, Fixed targetX, Fixed targetY,
                                  bool targetIsSeeker, const engine::Vector3& start,
                                  std::array<float, 3> launchValues);

  const engine::OrderedMap<std::string, Pool>& GetPools() const { return pool_; }
  int32_t PeekNextId() const { return nextId_; }

  static void ResetForTesting();

 private:
  friend class Battle;
  ProjectileFactory() = default;
  // Id and, for an instant shot, the arrival and state 4.
  void Finish(BattleProjectile* projectile, bool instant);

  engine::OrderedMap<std::string, Pool> pool_;
  engine::Ref<engine::GameObject> root_;
  int32_t nextId_ = 0;
};

}  // namespace game
