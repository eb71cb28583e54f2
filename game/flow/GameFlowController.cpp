#include "game/flow/GameFlowController.h"

#include "engine/object/GameObject.h"

#include <memory>

#include "game/api/ServerApi.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/DropRegistry.h"
#include "game/flow/BattleStatsModel.h"
#include "game/models/FriendListService.h"
#include "game/net/messages/OpponentSearchRequest.h"

namespace game {

GameFlowController& GameFlowController::Instance() { return InstanceOf<GameFlowController>(); }

void GameFlowController::Reset() {
  battleRecord = BattleRecord();
  isChallenge = false;
  replyReceived = true;
  opponentFound = false;
  battleId = 0;
  statsValue = 0;
  gameMode = 0;
  reportBlocked = false;
  commanderSkillUsed = false;
  effectEndTime1 = effectEndTime2 = effectEndTime3 = 0;
  collectedPickupIds.clear();
  BattleModifierId = 1;
  DeployedSpace = 0;
  DeployLimit = 0;
  deployedUnits.clear();
  state = 0;
  resultDelayActive = false;
  ownBaseBattleEnded = false;
}

void GameFlowController::NoteDeployedUnit(int32_t type, engine::GameObject* object) {
  deployedUnits.emplace_back(type, object);
}

void GameFlowController::RequestOpponent() {
  replyReceived = false;
  opponentFound = false;
  auto message = ServerApi::Send<OpponentSearchRequest>(
      searchSlot_, &OnSearchReply, {}, [this](OpponentSearchRequest& m) {
        m.targetUserId = battleRecord.opponentId;
        // The later rule wins.
        m.searchKind = 1;
        if (battleRecord.isMarked) m.searchKind = 2;
        if (!BattleStatsModel::Instance().hasWon) m.searchKind = 3;
        if (isChallenge) m.searchKind = 4;
      });
  ServerApi::AddFailureStep(*message, [](ServerRequest&) { GameFlowController::Instance().replyReceived = true; });
}

void GameFlowController::OnSearchReply(OpponentSearchRequest& search) { Instance().OnOpponentSearchReply(search); }

void GameFlowController::OnOpponentSearchReply(OpponentSearchRequest& search) {
  opponentFound = search.found;
  if (opponentFound) {
    battleId = search.battleId;
    PlayerSummary profile;
    profile.userId = search.opponentUserId;
    profile.nickname = search.opponentName;
    profile.avatar = search.opponentAvatar;
    profile.noteText = search.opponentNote;
    profile.level = search.opponentLevel;
    profile.clanName = search.opponentClanName;
    profile.clanBadge = search.opponentClanBadge;
    FriendListService::Instance().selectedPlayer = std::move(profile);
    auto& counters = battleRecord.counters;
    counters[BattleRecord::kLootAvailable1] = search.recordValue1;
    counters[BattleRecord::kLootAvailable1 + 1] = search.recordValue2;
    counters[BattleRecord::kLootAvailable1 + 2] = search.recordValue3;
    counters[BattleRecord::kHudPoints1] = search.recordValue4;
    counters[BattleRecord::kHudPoints2] = search.recordValue5;
  }
  replyReceived = true;
}

namespace {

// Counters wrap as the original's 32-bit sums did.
void AddWrapped(int32_t& counter, int32_t amount) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

}  // namespace

DropRecord* GameFlowController::CollectDrop(int32_t dropId) {
  DropRecord* drop = DropRegistry::Instance().Find(dropId);
  if (drop == nullptr) return nullptr;
  if (DropRegistry::GrantCurrency(*drop)) {
    AddWrapped(battleRecord.counters[BattleRecord::kPickedUp1 + static_cast<size_t>(drop->kind - 1)], drop->amount);
  } else if (drop->kind >= 5 && drop->kind <= 8) {
    // Text kind 9 for an empty drop, 8 for a pickup the battle counts.
    WorldLabelManager::ShowFloatingTextAt(drop->kind == 5 ? 9 : 8, "", drop->object.Get(), 0.0f);
    collectedPickupIds.push_back(dropId);
  }
  drop->state = DropRecord::kStateCollected;
  drop->object.Reset();
  return drop;
}

}  // namespace game
