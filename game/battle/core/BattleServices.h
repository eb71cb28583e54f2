#pragma once
// What the battle core needs from subsystems built on top of it: the
// tutorial, one data-table row, and the presentation (views, pooled
// effects, sounds, path lines). Each is a hook that its owner sets
// when it comes up; unset, the battle runs on the defaults below and draws
// nothing. Hooks never feed presentation results back into the simulation.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CombatEntity;

// The four values of a placed-unit record that the command log copies when
// recording starts, from the unit placement model's battlefield marks.
struct PlacedUnitSnapshot {
  int32_t type = 0;
  int32_t id = 0;
  int32_t cellX = 0;
  int32_t cellY = 0;
  friend bool operator==(const PlacedUnitSnapshot&, const PlacedUnitSnapshot&) = default;
};

// The two armour multipliers of one damage kind; filled from the damage-kind
// table row by the data layer.
struct DamageKindRow {
  float armourClass1Multiplier = 1.0f;
  float armourClass0Multiplier = 1.0f;
};

class BattleServices {
 public:
  static BattleServices& Instance();
  static void ResetForTesting();

  // ---- game flow and tutorial ----
  std::function<bool()> tutorialDone;     // finished or skipped
  std::function<int32_t()> tutorialStep;  // the current step id

  // ---- data ----
  std::function<std::optional<DamageKindRow>(int32_t damageKind)> damageKindRow;
  // The owned count of an id in the inventory table structures read their
  // health bonus from; 0 when unset.
  std::function<int32_t(int32_t id)> inventoryCount;

  // ---- presentation ----
  std::function<engine::GameObject*()> createHealthBar;
  std::function<void(CombatEntity&, const std::string& effect, int16_t priority, bool attach)> showHitEffect;
  std::function<void(CombatEntity&)> spawnOverheadEffect;
  // The miss (0) or critical (1) marker over a shooter.
  std::function<void(CombatEntity&, int32_t marker)> showSpawnMarker;
  std::function<void(engine::AudioSource*)> stopSound;
  // An object of the named prefab from the object pool, or none.
  std::function<engine::GameObject*(const std::string& prefab)> spawnPooled;
  std::function<void(engine::AudioSource*, const std::string& clip, bool loop)> playSound;
  // The unit model's animator plays a clip (clearing its hold flag).
  std::function<void(engine::GameObject* model, const std::string& clip)> playModelAnimation;

  bool IsTutorialDone() const { return tutorialDone ? tutorialDone() : true; }
  int32_t GetTutorialStep() const { return tutorialStep ? tutorialStep() : 0; }
  int32_t GetInventoryCount(int32_t id) const { return inventoryCount ? inventoryCount(id) : 0; }
  std::optional<DamageKindRow> GetDamageKindRow(int32_t kind) const {
    return damageKindRow ? damageKindRow(kind) : std::nullopt;
  }

 private:
  BattleServices() = default;
};

}  // namespace game
