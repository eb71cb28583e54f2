#include "game/net/messages/buffs/MilestoneChestClaimRequest.h"

namespace game {

MilestoneChestClaimRequest::MilestoneChestClaimRequest(ServerRequestCallbackPtr callback)
    : MilestoneChestOpenRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
