/*
 * Runs the transport's step first, so a refresh or stale mark raised by this frame's traffic is
 * taken and acted on within the same frame.
 */
#include "game/api/ServerApiNetwork.h"

#include "game/models/FriendListService.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerCallParams.h"
#include "game/models/PlayerData.h"

namespace game {

void ServerApi::NetworkUpdate() {
  NetworkManager& network = NetworkManager::Instance();
  network.NetworkUpdate();
  if (network.TakePlayerDataRefresh()) PlayerData::RequestData();
  if (ServerCallParams::Instance().TakeFriendListsStale()) FriendListService::Instance().ResetFetchTimes();
}

}  // namespace game
