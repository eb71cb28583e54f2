#pragma once
// Base of the abilities aimed by plain taps on the battle map: while one
// runs, a tap goes on to the commander skill handler even with deployment
// open on the hub. Such an ability takes no touch of its own.
//
// It also holds what these types share: their end, the units they summon
// and the prefab of each type.

#include <cstdint>
#include <string>

#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleUnit;
struct CombatDataLevel;

class TapAimedAbility : public BattleAbility {
 public:
  TapAimedAbility() { capturesTouch = false; }


 protected:
  // Ends and destroys this ability; nothing may touch it afterwards.
  void End();

  // ---- units the ability summons ----
  // The unit spawned at the target point's map cell, recorded as a deploy.
  // A replay builds it from that record instead: then null, and replayId
  // takes the id the record carries, under which FindReplayedUnit finds it
  // once the record has run.
  BattleUnit* SpawnSummon(TroopType unitType, int32_t unitLevel, int32_t& replayId) const;
  static BattleUnit* FindReplayedUnit(int32_t id);
  // Out of the world and destroyed; not a death.
  static void RemoveFromBattle(BattleUnit& unit);
};

}  // namespace game
