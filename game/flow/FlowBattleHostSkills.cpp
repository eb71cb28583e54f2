// What the abilities that run by themselves ask of the client: numbered
// sounds, the battle's commanders, the indicators over buildings, the view
// given back before the ability ends, and the set-up of the units they
// bring.

#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/FlowBattleHost.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"

namespace game {

void FlowBattleHost::PlaySoundById(int32_t soundId) {
  if (SoundPlayer* player = SceneRefs::soundPlayer.Get()) player->Play(soundId);
}

BattleUnit* FlowBattleHost::FindBattleCommander(int32_t commanderId) const {
  return ProgressRecordManager::Instance().FindEntityByCommander(commanderId);
}

void FlowBattleHost::SetStructureIndicator(CombatEntity& structure, bool shown, int32_t kind) {
  if (Building* building = structure.gameObject()->GetComponent<Building>()) building->SetIndicator(shown, kind);
}

void FlowBattleHost::ReturnAbilityView(BattleAbility& ability) {
  if (engine::Camera* own = ability.ownCamera.Get()) own->gameObject()->SetActive(false);
  WorldLabelManager::SetAllVisible(true);
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->SetInputEnabled(true);
  if (engine::Camera* main = SceneRefs::mainCamera.Get()) main->gameObject()->SetActive(true);
  SceneRefs::SetActiveEffect(nullptr);
  ResumeAbilityWindows(ability);
}

bool FlowBattleHost::SetUpAbilityUnit(BattleUnit& unit, int32_t troopId, int32_t unitType, FixedVector point,
                                      int32_t battleId, int32_t level) {
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(troopId);
  if (!row) return false;
  UnitStatsModel::Instance().SetupBattleUnit(unit, *row, unitType, point, battleId, 0, 0, level, false, false);
  return true;
}

}  // namespace game
