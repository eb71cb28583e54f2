// What the abilities that run by themselves ask of the client: the
// battle's commanders and the set-up of the units they bring.

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/FlowBattleHost.h"
#include "game/flow/FlowBattleView.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"

namespace game {

BattleUnit* FlowBattleHost::FindBattleCommander(int32_t commanderId) const {
  FlowBattleView::ShowPending();
  return ProgressRecordManager::Instance().FindEntityByCommander(commanderId);
}

bool FlowBattleHost::SetUpAbilityUnit(BattleUnit& unit, int32_t troopId, TroopType unitType, FixedVector point,
                                      int32_t battleId, int32_t level) {
  FlowBattleView::ShowPending();
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(troopId);
  if (!row) return false;
  UnitStatsModel::Instance().SetupBattleUnit(unit, *row, unitType, point, battleId, 0, 0, level, false, false);
  return true;
}

}  // namespace game
