/*
 * Gives the chest open request another command number, set after the base constructor has run.
 */
#include "game/net/messages/MilestoneChestClaimRequest.h"

namespace game {

MilestoneChestClaimRequest::MilestoneChestClaimRequest(ServerRequestCallbackPtr callback)
    : MilestoneChestOpenRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
