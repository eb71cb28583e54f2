#include "game/flow/GameFlowController.h"

#include <memory>

#include "game/net/NetworkManager.h"
#include "game/net/messages/OpponentSearchRequest.h"

namespace game {

GameFlowController& GameFlowController::Instance() { return InstanceOf<GameFlowController>(); }

void GameFlowController::Reset() {
  battleRecord = BattleRecord();
  isChallenge = false;
  replyReceived = true;
  opponentFound = false;
  battleId = 0;
}

void GameFlowController::RequestOpponent() {
  replyReceived = false;
  opponentFound = false;
  auto message = std::make_shared<OpponentSearchRequest>(std::make_shared<ServerRequestCallback>(
      [](ServerRequest& m) { GameFlowController::Instance().OnOpponentSearchReply(m); }));
  message->failureCallback = std::make_shared<ServerRequestCallback>(
      [](ServerRequest&) { GameFlowController::Instance().replyReceived = true; });
  message->targetUserId = battleRecord.opponentId;
  // The later rule wins.
  message->searchKind = 1;
  if (battleRecord.isMarked) message->searchKind = 2;
  if (isChallenge) message->searchKind = 4;
  NetworkManager::Instance().Enqueue(std::move(message), false);
}

void GameFlowController::OnOpponentSearchReply(ServerRequest& message) {
  auto* search = dynamic_cast<OpponentSearchRequest*>(&message);
  opponentFound = search != nullptr && search->found;
  if (opponentFound) battleId = search->battleId;
  replyReceived = true;
}

}  // namespace game
