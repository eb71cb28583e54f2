// The game flow's own battle requests, the attacker's army checks and the
// hub's battle display.

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerCall.h"
#include "game/base/BattleSetup.h"
#include "game/models/SquadSet.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MovementLayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/TutorialManager.h"
#include "game/models/FriendListService.h"
#include "game/models/PickupRegistry.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/clan_war/ClanWarAttackStartRequest.h"
#include "game/net/messages/battles/MarkedBattleResultRequest.h"
#include "game/net/messages/ReplyLists.h"

namespace game {
namespace {

constexpr CallTraits kBatched{};
constexpr CallTraits kUrgent{.urgent = true};

void OnClanWarAttackReply(ClanWarAttackStartRequest& reply) {
  GameFlowController::Instance().OnClanWarOpponentFound(reply);
}

void OnMarkedBattleReply(MarkedBattleResultRequest& reply) { GameFlowController::Instance().OnMarkedBattleReport(reply); }

// A request the transport drops counts as answered, so that no state
// waits for it forever.
void AnswerOnDrop(ServerRequest& message) {
  ServerApi::AddFailureStep(message, [](ServerRequest&) { GameFlowController::Instance().NoteReplyReceived(); });
}

std::string TargetUserId() {
  const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
  return target != nullptr ? target->userId : std::string();
}

// A unit no longer fights once it is dead. (Read as the unit's own state
// numbers, the rule "none of 3, 4 and 5" would count walking and attacking
// units as down too, and a battle would end as soon as every attacker was
// attacking.)
bool IsOutOfFight(int32_t state) { return state == CombatEntity::kStateDead; }
// Units of this type never keep a battle going.
constexpr int32_t kNeverFightingType = 8;
// Whether a live object of the spawner's list carries a battle unit that
// passes the test.
template <class Test>
bool AnySpawnedUnit(int32_t list, Test test) {
  const PrefabSpawner::ObjectList& objects = PrefabSpawner::SpawnedList(list);
  for (size_t i = 0; i < objects.size(); ++i) {
    engine::GameObject* object = objects[i].Get();
    const BattleUnit* unit = object != nullptr ? object->GetComponent<BattleUnit>() : nullptr;
    if (unit != nullptr && test(*unit)) return true;
  }
  return false;
}

// Below this step of an unfinished tutorial the deployment counts as over.
constexpr int32_t kTutorialDeployStep = 140;
// The value events of a collected currency pickup, the pickup type appended.
constexpr std::string_view kCampaignPickupEvent = "campaign_pickup_";
constexpr std::string_view kAttackPickupEvent = "attack_pickup_";

// Unit types the phase reports and the attack counts keep.
bool IsReportedType(TroopType type) { return TroopIndex(type) >= 1 && TroopIndex(type) <= 18; }

template <class Key>
void CountOne(std::map<Key, int32_t>& counts, Key key) {
  ++counts[key];
}

// Counters wrap as the original's 32-bit sums did.
void AddWrapped(int32_t& counter, int32_t amount) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

}  // namespace

// ---- the game flow's own battle requests ----

void GameFlowController::RequestClanWarAttack() {
  report_.replyReceived = false;
  opponent_.AwaitOpponent();
  auto message = ServerCall<"RequestClanWarAttack", ClanWarAttackStartRequest, kBatched,
                            call::Reply<call::Apply<&OnClanWarAttackReply>>>::Send([&](auto& m) {
    m.targetUserId = battleRecord.opponentId;
  });
  if (message) AnswerOnDrop(*message);
}

void GameFlowController::ReportMarkedBattle() {
  // The message takes copies; the collections start again for a later report.
  IntMap units;
  for (const auto& [type, count] : deploy_.deployedSinceReport) units.insert_or_assign(type, count);
  std::vector<int32_t> commanders = deploy_.commandersSinceReport;
  deploy_.deployedSinceReport.clear();
  deploy_.commandersSinceReport.clear();
  report_.replyReceived = false;
  auto message = ServerCall<"ReportMarkedBattle", MarkedBattleResultRequest, kUrgent,
                            call::Reply<call::Apply<&OnMarkedBattleReply>>>::Send([&](auto& m) {
    m.battleId = opponent_.battleId;
    m.opponentUserId = TargetUserId();
    m.stars = GetStarCount();
    m.resultPercent = battleRecord.counters[BattleRecord::kDestructionPercent];
    m.markedValue = report_.markedValue;
    m.unitsUsed = std::move(units);
    m.idListE = std::move(commanders);
  });
  if (message) AnswerOnDrop(*message);
}

// ---- the attacker's army ----

bool GameFlowController::IsArmySpent() {
  if (UnitStatsModel::Instance().GetArmySize() > 0) return false;
  return SquadSet::Instance().CountOwnUnits() <= 0 && AreAttackersDown();
}

bool GameFlowController::AreAttackersDown() {
  return !AnySpawnedUnit(3, [](const BattleUnit& unit) {
    return !unit.IsDestroyed() && !unit.seeker && !IsOutOfFight(unit.GetState()) &&
           unit.GetTypeId() != kNeverFightingType;
  });
}

bool GameFlowController::IsDeploymentOver() const {
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsDone() && tutorial.GetStep() < kTutorialDeployStep) return true;
  const int32_t limit =
      deploy_.DeployLimit(battleRecord.counters[BattleRecord::kSquadMemberCount]);
  if (limit <= 0) return true;
  const FlowScreens::HubState hub = FlowScreens::GetHubState();
  if ((hub.open ? hub.deployedCount : 0) < limit) return false;
  return HasNoAttackingCommander();
}

bool GameFlowController::HasNoAttackingCommander() {
  return !AnySpawnedUnit(4, [](const BattleUnit& unit) { return !unit.seeker; });
}

void GameFlowController::PrepareBattleHud() {
  using Call = FlowScreens::HubCall;
  std::vector<FlowScreens::HubOrder> limits{{Call::SetCommanderSlotLimit, deploy_.deployCapacity},
                                            {Call::SetBattleTimeLimit, timers_.battleTimeLimit}};
  if (battleRecord.isFriendly) limits.push_back({Call::HidePreparationPanel});
  if (battleRecord.isMarked) limits.push_back({Call::HidePreparationGroup});
  if (opponent_.isChallenge) limits.push_back({Call::HideLootPanels});
  if (!FlowScreens::Hub(limits)) return;
  if (opponent_.isChallenge) battleRecord.counters2[BattleRecord::kPointsPercent] = 100;
  const auto& counters = battleRecord.counters;
  const int64_t available = int64_t{counters[BattleRecord::kLootAvailable1]} +
                            counters[BattleRecord::kLootAvailable2] + counters[BattleRecord::kLootAvailable3];
  FlowScreens::Hub({
      {Call::SetAttackScore, counters[BattleRecord::kHudPoints1], counters[BattleRecord::kHudPoints2]},
      {Call::SetInfoCount, scene_.hudInfoValue},
      {Call::SetLoot1, counters[BattleRecord::kLootAvailable1]},
      {Call::SetLoot2, counters[BattleRecord::kLootAvailable2]},
      {Call::SetLoot3, counters[BattleRecord::kLootAvailable3]},
      {Call::SetLootProgress, 0, 0, 0, available > 0 ? 1.0f : 0.0f},
      {Call::SetStarPopupsSuppressed, 0},
  });
}

BattleWorld* GameFlowController::StopBattleWorld() {
  BattleWorld& world = BattleWorld::Instance();
  world.stopped = true;
  return &world;
}

// ---- the battle's bookkeeping ----

void GameFlowController::ShowBattleStart() {
  if (!FlowScreens::Hub({{FlowScreens::HubCall::ShowBattlePhase, 1}})) return;
  EarnLootStarWhenNothingToLoot();
  FlowScreens::Hub({{FlowScreens::HubCall::ReachStars, GetStarCount()}});
}

void GameFlowController::EarnLootStarWhenNothingToLoot() {
  const auto& counters = battleRecord.counters;
  if (int64_t{counters[BattleRecord::kLootAvailable1]} + counters[BattleRecord::kLootAvailable2] +
          counters[BattleRecord::kLootAvailable3] ==
      0) {
    tally_.EarnStar(BattleTally::kLootStar);
  }
}

void GameFlowController::QueueSlotDeploy(int32_t slot) {
  if (state_ != FlowState::CampaignBattle && state_ != FlowState::BoardBattle && state_ != FlowState::AttackBattle &&
      state_ != FlowState::ClanWarBattle) {
    return;
  }
  if (BattleCommandLog::Instance().IsReplaying()) return;
  AddDeployMark(slot);
}

void GameFlowController::TryDeploySlot(int32_t slot) {
  if (BattleSetup::Instance().DeployFromSlot(true, slot) != nullptr) return;
  // The slot is empty: its mark rests for the rest of the battle.
  deploy_.StopMark(slot);
}

void GameFlowController::OnUnitDeployed(TroopType unitType, engine::GameObject* unit) {
  if (unit == nullptr) return;
  report_.reportPending = true;
  // A lobby battle counts every deployment under the hub's selected lobby
  // entry key.
  const bool lobby = mode_ == GameMode::Lobby;
  const int32_t key = lobby ? deploy_.hubSelectedUnit : TroopIndex(unitType);
  CountOne(deploy_.deployedByType, key);
  if (lobby) {
    CountOne(deploy_.deployedSinceReport, key);
  } else if (IsReportedType(unitType)) {
    CountOne(deploy_.deployedSinceReport, key);
    if (mode_ == GameMode::Attack || mode_ == GameMode::ClanWar) {
      if (deploy_.deploySide == 0) CountOne(deploy_.attackDeployCounts, unitType);
      if (deploy_.deploySide == 2) CountOne(deploy_.attackDeployCounts2, unitType);
    }
  }
  NoteDeployedKind(unit);
}

void GameFlowController::NoteDeployedKind(engine::GameObject* unit) {
  if (unit == nullptr) return;
  const BattleUnit* combat = unit->GetComponent<BattleUnit>();
  if (combat == nullptr) return;
  deploy_.NoteMovementLayer(combat->movementLayer == kLayerAir, combat->movementLayer == kLayerGround);
}

void GameFlowController::OnCommanderDeployed(int32_t entityId, engine::GameObject* commander) {
  if (commander == nullptr) return;
  report_.reportPending = true;
  deploy_.deployedCommanderEntityIds.push_back(entityId);
  // A squad's commander is reported with the squad's figures instead.
  if (!SquadSet::Instance().IsDeployingCommander()) {
    if (const auto record = ProgressRecordManager::Instance().GetRecord(entityId)) {
      deploy_.commandersSinceReport.push_back(record->commanderId);
    }
  }
  NoteDeployedKind(commander);
}

PickupEntry* GameFlowController::CollectPickup(int32_t pickupKey) {
  PickupEntry* entry = PickupRegistry::Instance().Find(pickupKey);
  if (entry == nullptr) return nullptr;
  const PickupType type = entry->type;
  const int32_t amount = entry->values[0];
  if (PickupEntry::IsCurrency(type)) {
    WorldLabelManager::ShowFloatingTextAt(PickupEntry::CurrencyTextKind(type), std::to_string(amount),
                                          entry->object.Get(), 0.0f);
    // A replay shows the pickup but pays nothing, like all loot in a replay.
    if (!BattleCommandLog::Instance().IsReplaying()) PickupRegistry::Grant(*entry);
    AddWrapped(battleRecord.counters[BattleRecord::kPickedUp1 + static_cast<size_t>(Code(type) - 1)], amount);
    if (state_ == FlowState::CampaignBattle || state_ == FlowState::AttackBattle) {
      FlowScreens::AnyHub({{FlowScreens::HubCall::RefreshResourceBars}});
    }
    if (mode_ == GameMode::Campaign || mode_ == GameMode::Attack) {
      const std::string event =
          std::string(mode_ == GameMode::Campaign ? kCampaignPickupEvent : kAttackPickupEvent) + std::to_string(Code(type));
      AnalyticsBridge::TrackValueEvent(event, "", "", amount, "");
    }
  } else if (PickupEntry::IsCounted(type)) {
    WorldLabelManager::ShowFloatingTextAt(type == PickupType::Item ? 9 : 8, "", entry->object.Get(), 0.0f);
    tally_.collectedPickupIds.push_back(pickupKey);
  }
  entry->state = PickupEntry::kStateCollected;
  entry->object.Reset();
  return entry;
}

}  // namespace game
