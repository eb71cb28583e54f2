// Weak stand-ins for game-flow operations that the touch deployment calls
// and whose bodies are still being written in the flow's own files. Each is
// overridden by its real (strong) definition; delete a stand-in once that
// definition has landed, and this file once none is left.

#include "game/flow/GameFlowController.h"

namespace game {

__attribute__((weak)) void GameFlowController::StartBattle() {}

__attribute__((weak)) void GameFlowController::PlaceDropPoint(float /*x*/, float /*y*/, bool /*fromTouch*/) {}

__attribute__((weak)) PickupEntry* GameFlowController::CollectPickup(int32_t /*pickupKey*/) { return nullptr; }

}  // namespace game
