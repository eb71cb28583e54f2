#pragma once
// The network step of ServerApi; game/api/ServerApi.h says how every call is
// made.

namespace game {

namespace ServerApi {

// ---- the network step ----
// The transport's frame step (NetworkManager::NetworkUpdate) and, right
// after it, what its traffic asked of the client: the player data again
// after a batch's refresh code, fresh friends lists after a keepalive
// marked them stale. The scene drivers run it once a frame.
void NetworkUpdate();

}  // namespace ServerApi
}  // namespace game
