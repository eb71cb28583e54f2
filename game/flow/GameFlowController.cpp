#include "game/flow/GameFlowController.h"

#include <memory>

#include "game/api/ServerApi.h"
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
        if (isChallenge) m.searchKind = 4;
      });
  ServerApi::AddFailureStep(*message, [](ServerRequest&) { GameFlowController::Instance().replyReceived = true; });
}

void GameFlowController::OnSearchReply(OpponentSearchRequest& search) { Instance().OnOpponentSearchReply(search); }

void GameFlowController::OnOpponentSearchReply(OpponentSearchRequest& search) {
  opponentFound = search.found;
  if (opponentFound) battleId = search.battleId;
  replyReceived = true;
}

}  // namespace game
