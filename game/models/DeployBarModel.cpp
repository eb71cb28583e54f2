/*
 * Works out what the next battlefield touch may deploy, from plain fields that the bar writes and
 * the battle input reads. The getters combine those fields with live battle state, so an armed
 * choice can answer 0 while its field stays set. One instance is made on first use and held by the
 * client session, whose part below blanks it through Reset.
 */
#include "game/models/DeployBarModel.h"

#include <memory>

#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ClientSession.h"
#include "game/models/GameTime.h"
#include "game/models/ProgressRecordManager.h"

namespace game {
namespace {

// An ability of the battle that takes the battlefield's touches itself.
bool AbilityTakesTouches() {
  for (const auto& ability : AbilityRegistry::Instance().GetActive()) {
    const BattleAbility* a = ability.Get();
    const bool touchAimed =
        dynamic_cast<const LineStrikeAbility*>(a) != nullptr || dynamic_cast<const TapAimedAbility*>(a) != nullptr;
    if (touchAimed && a->capturesTouch) return true;
  }
  return false;
}

}  // namespace

DeployBarModel& DeployBarModel::Instance() {
  std::unique_ptr<DeployBarModel>& held = ClientSession::Held<DeployBarModel>();
  if (!held) held.reset(new DeployBarModel());
  return *held;
}

int32_t DeployBarModel::GetArmedUnitType() const {
  // Nothing is disarmed here, so the chosen type answers again once the ability stops capturing
  // touches.
  if (AbilityTakesTouches()) return 0;
  return unitDeployArmed ? armedUnitType : 0;
}

bool DeployBarModel::IsUnitSelectionRecent() const { return GameTime::Now() - selectTime < kRecentSelectionSeconds; }

bool DeployBarModel::CanDeployCommander() const {
  // With a limit of 2, two deployed commanders refuse a third; with a limit of 0 the maximum of 3
  // slots still holds.
  return deployedCommanderCount < kMaxCommanderSlots &&
         (commanderSlotLimit <= 0 || deployedCommanderCount < commanderSlotLimit);
}

int32_t DeployBarModel::GetArmedCommanderId() const {
  return commanderDeployArmed && CanDeployCommander() ? pendingCommanderId : 0;
}

bool DeployBarModel::IsAimedSkillCoolingDown() const {
  const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().GetRecord(activeCommanderId);
  if (!record) return false;
  const int32_t aimed = CombatDataRegistry::Instance().GetChosenSkillId();
  for (int32_t slot = 0; slot < kSkillSlots; ++slot) {
    // The first slot holding the aimed skill decides; a skill found in no slot belongs to another
    // commander and answers false.
    if (record->GetSkillId(slot) == aimed) return record->GetSkillCooldownProgress(slot) != 0.0f;
  }
  return false;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::DeployBarModel, [] { DeployBarModel::Instance().Reset(); });
}  // namespace

}  // namespace game
