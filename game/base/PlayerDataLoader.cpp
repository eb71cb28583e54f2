#include "game/base/PlayerDataLoader.h"

#include "game/flow/GameFlowController.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/BaseLockTimeRequest.h"
#include "game/net/messages/OpponentBaseRequest.h"

namespace game {
namespace {

using Handler = void (PlayerDataLoader::*)(ServerRequest&);

ServerRequestCallbackPtr Bind(Handler handler) {
  return std::make_shared<ServerRequestCallback>(
      [handler](ServerRequest& m) { (PlayerDataLoader::Instance().*handler)(m); });
}

ServerRequestCallbackPtr ClearOnDrop(int32_t bit) {
  return std::make_shared<ServerRequestCallback>(
      [bit](ServerRequest&) { PlayerDataLoader::Instance().pendingMask &= ~bit; });
}

}  // namespace

PlayerDataLoader& PlayerDataLoader::Instance() {
  static PlayerDataLoader* const instance = new PlayerDataLoader();
  return *instance;
}

void PlayerDataLoader::ResetForTesting() { Instance() = PlayerDataLoader(); }

void PlayerDataLoader::RequestWaitTime() {
  auto message = std::make_shared<BaseLockTimeRequest>(Bind(&PlayerDataLoader::OnWaitTime));
  message->failureCallback = ClearOnDrop(kWaitTimeBit);
  NetworkManager::Instance().Enqueue(std::move(message), false);
  pendingMask |= kWaitTimeBit;
}

void PlayerDataLoader::RequestBattleTarget(const std::string& targetUserId) {
  auto message = std::make_shared<OpponentBaseRequest>(Bind(&PlayerDataLoader::OnBattleTarget));
  message->failureCallback = ClearOnDrop(kBattleTargetBit);
  message->battleId = GameFlowController::Instance().battleId;
  message->opponentUserId = targetUserId;
  battleTargetRequest_ = message;
  NetworkManager::Instance().Enqueue(std::move(message), false);
  pendingMask |= kBattleTargetBit;
}

void PlayerDataLoader::OnWaitTime(ServerRequest& message) {
  if (auto* reply = dynamic_cast<BaseLockTimeRequest*>(&message)) waitSeconds = reply->waitSeconds;
  pendingMask &= ~kWaitTimeBit;
}

void PlayerDataLoader::OnBattleTarget(ServerRequest& message) {
  // Only the reply of the request sent last counts; an older one in flight is stale.
  if (battleTargetRequest_.get() == &message) {
    battleTargetReply = std::move(battleTargetRequest_);
    battleTargetRequest_.reset();
  }
  pendingMask &= ~kBattleTargetBit;
}

}  // namespace game
