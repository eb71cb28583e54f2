#include "game/flow/GameFlowController.h"

#include "engine/object/GameObject.h"

#include <memory>

#include "game/api/ServerApi.h"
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
  BattleModifierId = 1;
  DeployedSpace = 0;
  DeployLimit = 0;
  deployedUnits.clear();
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

}  // namespace game
