// The game flow's own battle requests, the attacker's army checks and the
// hub's battle display.

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/api/ServerCall.h"
#include "game/base/SquadSet.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/FriendListService.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/ClanWarAttackStartRequest.h"
#include "game/net/messages/PlayerBattleRequests.h"
#include "game/screens/home/HomeHubWindow.h"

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
  ServerApi::AddFailureStep(message, [](ServerRequest&) { GameFlowController::Instance().replyReceived = true; });
}

std::string TargetUserId() {
  const PlayerSummary* target = FriendListService::Instance().GetTargetProfile();
  return target != nullptr ? target->userId : std::string();
}

// Behaviour states of a unit that no longer fights: 3 to 5.
bool IsOutOfFight(int32_t state) { return state >= 3 && state <= 5; }
// Units of this type never keep a battle going.
constexpr int32_t kNeverFightingType = 8;
// Below this step of an unfinished tutorial the deployment counts as over.
constexpr int32_t kTutorialDeployStep = 140;

}  // namespace

// ---- the game flow's own battle requests ----

void GameFlowController::RequestClanWarAttack() {
  replyReceived = false;
  opponentFound = false;
  auto message = ServerCall<"RequestClanWarAttack", ClanWarAttackStartRequest, kBatched,
                            call::Reply<call::Apply<&OnClanWarAttackReply>>>::Send([&](auto& m) {
    m.targetUserId = battleRecord.opponentId;
  });
  if (message) AnswerOnDrop(*message);
}

void GameFlowController::ReportMarkedBattle() {
  // The message takes copies; the collections start again for a later report.
  IntMap units;
  for (const auto& [type, count] : deployedSinceReport) units.insert_or_assign(type, count);
  std::vector<int32_t> commanders = commandersSinceReport;
  deployedSinceReport.clear();
  commandersSinceReport.clear();
  replyReceived = false;
  auto message = ServerCall<"ReportMarkedBattle", MarkedBattleResultRequest, kUrgent,
                            call::Reply<call::Apply<&OnMarkedBattleReply>>>::Send([&](auto& m) {
    m.battleId = battleId;
    m.opponentUserId = TargetUserId();
    m.stars = GetStarCount();
    m.resultPercent = battleRecord.counters[BattleRecord::kDestructionPercent];
    m.markedValue = markedReportValue;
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
  const PrefabSpawner::ObjectList& units = PrefabSpawner::SpawnedList(3);
  for (size_t i = 0; i < units.size(); ++i) {
    engine::GameObject* object = units[i].Get();
    if (object == nullptr) continue;
    const BattleUnit* unit = object->GetComponent<BattleUnit>();
    if (unit == nullptr || unit->IsDestroyed() || unit->seeker) continue;
    if (!IsOutOfFight(unit->GetState()) && unit->GetTypeId() != kNeverFightingType) return false;
  }
  return true;
}

bool GameFlowController::IsDeploymentOver() const {
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsDone() && tutorial.GetStep() < kTutorialDeployStep) return true;
  const int32_t limit =
      std::min(commanderCount + battleRecord.counters[BattleRecord::kSquadMemberCount], deployCapacity);
  if (limit <= 0) return true;
  const HomeHubWindow* hub = HomeHubWindow::GetOpen();
  if ((hub != nullptr ? hub->GetDeployedCount() : 0) < limit) return false;
  return HasNoAttackingCommander();
}

bool GameFlowController::HasNoAttackingCommander() {
  const PrefabSpawner::ObjectList& commanders = PrefabSpawner::SpawnedList(4);
  for (size_t i = 0; i < commanders.size(); ++i) {
    engine::GameObject* object = commanders[i].Get();
    if (object == nullptr) continue;
    const BattleUnit* unit = object->GetComponent<BattleUnit>();
    if (unit != nullptr && !unit->seeker) return false;
  }
  return true;
}

void GameFlowController::PrepareBattleHud() {
  HomeHubWindow* hub = HomeHubWindow::GetOpen();
  if (hub == nullptr) return;
  hub->SetDeployCapacity(deployCapacity);
  hub->SetTimeLimit(battleTimeLimit);
  if (battleRecord.isFriendly) hub->ShowFriendlyLayout();
  if (battleRecord.isMarked) hub->ShowMarkedLayout();
  if (isChallenge) {
    hub->ShowChallengeLayout();
    battleRecord.counters2[BattleRecord::kPointsPercent] = 100;
  }
  const auto& counters = battleRecord.counters;
  hub->SetPointsInfo(counters[BattleRecord::kHudPoints1], counters[BattleRecord::kHudPoints2]);
  hub->SetInfoValue(hudInfoValue);
  hub->SetLootLeft1(counters[BattleRecord::kLootAvailable1]);
  hub->SetLootLeft2(counters[BattleRecord::kLootAvailable2]);
  hub->SetLootAvailable3(counters[BattleRecord::kLootAvailable3]);
  const int64_t available = int64_t{counters[BattleRecord::kLootAvailable1]} +
                            counters[BattleRecord::kLootAvailable2] + counters[BattleRecord::kLootAvailable3];
  hub->SetLootBar(0, available > 0 ? 1.0f : 0.0f);
  hub->EnableStarDisplay();
}

BattleWorld* GameFlowController::StopBattleWorld() {
  BattleWorld& world = BattleWorld::Instance();
  world.stopped = true;
  return &world;
}

}  // namespace game
