#include "game/net/messages/MilestoneChestClaimRequest.h"

#include "game/net/ProtocolKeys.h"

namespace game {

MilestoneChestClaimRequest::MilestoneChestClaimRequest(ServerRequestCallbackPtr callback)
    : MilestoneChestOpenRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
