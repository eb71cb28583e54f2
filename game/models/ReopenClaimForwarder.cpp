/*
 * Looks the controller up anew on each call, so no reference is kept between calls.
 */
#include "game/models/ReopenClaimForwarder.h"

#include "game/models/RewardSceneController.h"

namespace game {

void ReopenClaimForwarder::Reopen() {
  if (engine::Ref<RewardSceneController> controller = RewardSceneController::Instance()) controller->ReopenClaim();
}

}  // namespace game
