/*
 * Keeps one sighted entity until it is no longer present, then scans the ground list and after it
 * the air list.
 */
#include "game/battle/core/FirstInRangeSensor.h"

#include "game/battle/core/BattleWorld.h"

namespace game {

void FirstInRangeSensor::Search() {
  // A present entity stays sighted even after it leaves the range.
  if (BattleEntity::Present(sighted_.Get())) return;
  sighted_.Reset();
  BattleWorld& world = BattleWorld::Instance();
  for (BattleWorld::SensorList* list : {&world.GetSide2Targets(), &world.GetSide3Targets()}) {
    for (size_t i = 0; i < list->size(); ++i) {
      CombatEntity* e = (*list)[i]->Entity();
      if (e == nullptr || !e->IsTargetable() || !WithinRangeOf(e) || !BattleEntity::Present(e)) continue;
      sighted_ = e;
      return;
    }
  }
}

}  // namespace game
