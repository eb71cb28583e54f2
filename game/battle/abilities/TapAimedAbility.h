#pragma once
// Base of the abilities aimed by plain taps on the battle map: while one
// runs, a tap goes on to the commander skill handler even with deployment
// open on the hub. Such an ability takes no touch of its own.
//
// It also holds what these types share: their level row of the combat
// data, the tests of their caster, their end, and the prefab of each type.

#include <cstdint>
#include <string>

#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleUnit;
struct CombatDataLevel;

class TapAimedAbility : public BattleAbility {
 public:
  TapAimedAbility() { capturesTouch = false; }

  // The prefab of every type built on this base, under its type id:
  // 106 empowered attack, 107 turret, 111 caster buff, 125 reveal, 133
  // fighter, 134 decoy, 138 unit summon, 159 chain lightning.
  static void RegisterPrefabs();

 protected:
  // The level row of the type id and level; null without one.
  const CombatDataLevel* LevelRow() const;
  // The caster is null or its object is gone.
  bool CasterLost() const;
  // A live caster with no health left.
  bool CasterDown() const;
  // Ends and destroys this ability; nothing may touch it afterwards.
  void End();
  // The pooled effect of that name placed at a world point, or null.
  static engine::GameObject* PlaceEffect(const std::string& name, const engine::Vector3& point,
                                         engine::GameObject* parent);
  // A sound once through the scene's sound player, by its clip name; nothing
  // without a player (a headless battle) or while sound is off.
  static void PlaySound(const std::string& name);
  // The map root's transform applied to the ground point (x, 0, y).
  static engine::Vector3 GroundPosition(FixedVector point);

  // ---- units the ability summons ----
  // The unit spawned at the target point's map cell, recorded as a deploy.
  // A replay builds it from that record instead: then null, and replayId
  // takes the id the record carries, under which FindReplayedUnit finds it
  // once the record has run.
  BattleUnit* SpawnSummon(int32_t unitType, int32_t unitLevel, int32_t& replayId) const;
  static BattleUnit* FindReplayedUnit(int32_t id);
  // Out of the world and destroyed; not a death.
  static void RemoveFromBattle(BattleUnit& unit);
};

}  // namespace game
