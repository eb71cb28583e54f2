// The defence triggers of a battle base and the attacker's deploy points,
// and the timed deployment steps that carry them out.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/SquadSet.h"
#include "game/models/BattleState.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/FlowScreens.h"
#include "game/battle/units/BattleMap.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/SceneObjects.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// The deploy ring turns by an eighth of a turn per placement deployment.
constexpr float kEighthTurn = 0.7853982f;
constexpr int32_t kCommanderRefusedText = 562;
constexpr int32_t kDeployKeyCommander = 0;
// The marker a touch places on the battlefield.
constexpr std::string_view kDeployPointPrefab = "deploy_point";

bool IsBattleState(FlowState state) {
  return state >= FlowState::CampaignBattle && state <= FlowState::ClanWarBattle;
}

// The grid cell of the battle base's building behind the entity, as a
// point; none when the base has no such building.
std::optional<FixedVector> BuildingCell(const CombatEntity& entity) {
  const Building* building = BaseView::Instance().FindBuildingById(entity.GetId());
  if (building == nullptr || !building->record()) return std::nullopt;
  const GridPoint cell = building->record()->cell;
  return FixedVector{Fixed::FromRaw(int64_t{cell.x} * Fixed::kOneRaw), Fixed::FromRaw(int64_t{cell.y} * Fixed::kOneRaw)};
}

}  // namespace

// ---- defence triggers ----

void GameFlowController::OnGarrisonFired(CombatEntity& entity) {
  // The battle runner keeps its own garrisons.
  if (BattleState::IsInBattle()) return BattleState::Instance().OnGarrisonFired(entity, entity.GetId());
  if (!IsBattleState(state_) || BattleCommandLog::Instance().IsReplaying()) return;
  if (const auto point = BuildingCell(entity)) AddGarrisonTrigger(*point, entity.GetId());
}

void GameFlowController::OnDropBuildingFired(CombatEntity& entity) {
  if (BattleState::IsInBattle()) return BattleState::Instance().OnDropBuildingFired(entity);
  // No squad drops in a lobby battle.
  if (!IsBattleState(state_) || state_ == FlowState::LobbyBattle) return;
  if (BattleCommandLog::Instance().IsReplaying()) return;
  if (const auto point = BuildingCell(entity)) PlaceDropPoint(point->x.ToFloat(), point->y.ToFloat(), false);
}

void GameFlowController::OnMapObjectFired(CombatEntity& entity) {
  // A battle map's trigger zone wakes its defenders only in a campaign battle
  // or an attack, and in the replay of such a battle, which must wake them on
  // the same tick.
  if (state_ != FlowState::CampaignBattle && state_ != FlowState::AttackBattle &&
      !BattleCommandLog::Instance().IsReplaying()) {
    return;
  }
  if (scene_.mapLoader) scene_.mapLoader->OnTriggerFired(entity);
}

void GameFlowController::AddGarrisonTrigger(const FixedVector& point, int32_t buildingId) {
  deploy_.AddGarrisonTrigger(point, buildingId);
  report_.reportPending = true;
}

void GameFlowController::AddDeployMark(int32_t key) {
  deploy_.AddDeployMark(key);
  report_.reportPending = true;
}

void GameFlowController::PlaceDropPoint(float x, float y, bool fromTouch) {
  const FixedVector at = FixedVector::FromFloats(x, y);
  if (!fromTouch) {
    deploy_.StartSquadDrop(at);
    report_.reportPending = true;
    return;
  }
  StartBattle();
  const int32_t limit =
      deploy_.DeployLimit(battleRecord.counters[BattleRecord::kSquadMemberCount]);
  const FlowScreens::HubState hub = FlowScreens::GetHubState();
  if (hub.open ? hub.deployedCount < limit : limit > 0) {
    if (engine::GameObject* marker = BattleUnit::SpawnEffectWithValue(kDeployPointPrefab)) {
      if (engine::GameObject* root = SceneObjects::objectRoot.Get()) marker->transform()->SetParent(root->transform());
      if (auto* entity = marker->GetComponent<BattleEntity>()) {
        entity->SetPosition(at);
        entity->ChangeState(0);
      }
      FlowScreens::Hub({{FlowScreens::HubCall::AddDeployPoint}});
    }
  }
  const auto place = [&](int32_t key) {
    DeployStepEntry& entry = deploy_.deploySteps[key];
    entry.timer = Fixed::Zero;
    entry.active = true;
    entry.point = at;
    entry.placed = true;
    DeployStep(true, key);
  };
  if (deploy_.unitSelected) {
    place(deploy_.selectedUnitKey);
    deploy_.unitSelected = false;
  }
  if (deploy_.commanderSelected) {
    place(kDeployKeyCommander);
    deploy_.commanderSelected = false;
  }
  report_.reportPending = true;
}

// ---- the timed deployment steps ----

void GameFlowController::DeployStep(bool withKey, int32_t key) {
  SquadSet& squads = SquadSet::Instance();
  if (!withKey) {
    // The squad drop: the commander first, then unit by unit on the point.
    if (deploy_.commanderPending) {
      deploy_.commanderPending = false;
      if (squads.DeployCommander(deploy_.dropPoint.x, deploy_.dropPoint.y, true) != nullptr) return;
    }
    if (squads.DeployUnit(deploy_.dropPoint.x, deploy_.dropPoint.y, true, 0) == nullptr) deploy_.dropPending = false;
    return;
  }
  const auto found = deploy_.deploySteps.find(key);
  if (found == deploy_.deploySteps.end()) return;
  DeployStepEntry& entry = found->second;
  int32_t& placements = battleRecord.counters[BattleRecord::kPlacementDeploys];
  // Each deployment lands a further eighth of a turn round the placed point.
  const float angle = static_cast<float>(placements) * kEighthTurn;
  const FixedVector dropAt = FixedVector::Add(entry.point, FixedVector::FromFloats(std::cos(angle), std::sin(angle)));
  // One unit of the key's type at this step's point; false, and the entry
  // at rest, when the squad has none left (always so for the commander).
  const auto deployOne = [&] {
    engine::GameObject* unit = squads.DeployUnit(dropAt.x, dropAt.y, false, key);
    if (unit == nullptr) {
      entry.active = false;
      return false;
    }
    NoteDeployedKind(unit);
    ++placements;
    return true;
  };
  if (!entry.placed) {
    deployOne();
    return;
  }
  entry.placed = false;
  if (key != kDeployKeyCommander) {
    const TroopType type = TroopTypeOf(key);
    const int32_t before = squads.ownSquad.CountUnitsOfType(type);
    if (!deployOne()) return;
    deploy_.squadUnitsSinceReport[type] = before;
    FlowScreens::AnyHub({{FlowScreens::HubCall::RefreshSquadRows}});
    return;
  }
  if (!FlowScreens::GetHubState().exists || !DeployBarModel::Instance().CanDeployCommander()) {
    // The entry stays active; its next step finds no unit of key 0 and ends it.
    const std::string text =
        SafeFormat::Format(LocalizedStringTable::Instance().GetText(kCommanderRefusedText), deploy_.deployCapacity);
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), text);
    return;
  }
  engine::GameObject* commander = squads.DeployCommander(dropAt.x, dropAt.y, false);
  if (commander == nullptr) return;
  NoteDeployedKind(commander);
  ++placements;
  if (const SquadCommander* record = squads.GetFirstOwnCommander()) {
    deploy_.squadCommandersSinceReport.push_back(record->commanderId);
  }
  FlowScreens::AnyHub({{FlowScreens::HubCall::RefreshSquadRows}});
}

void GameFlowController::ReleaseGarrison(const FixedVector& point, int32_t buildingId) {
  if (CurrentEntryManager::Instance().DeployFromBuilding(point.x, point.y, true, TroopType{}, buildingId) != nullptr) return;
  // The garrison is empty: its trigger is never stepped again.
  deploy_.StopGarrison(buildingId);
}

void GameFlowController::CheckBattleEnd() {
  if (GetStarCount() < 3 && !(IsArmySpent() && IsDeploymentOver())) return;
  report_.StartDelay(500);
  // A lobby battle ends by its own rule; the check only sets the delay.
  if (mode_ != GameMode::Lobby) OnBattleFinished();
}

}  // namespace game
