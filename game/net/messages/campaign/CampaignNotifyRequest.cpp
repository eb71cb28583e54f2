/*
 * Sets the command number and nothing more; parameters and reply handling stay with the
 * ServerRequest base.
 */
#include "game/net/messages/campaign/CampaignNotifyRequest.h"

#include <array>

#include "engine/math/Convert.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CampaignNotifyRequest::CampaignNotifyRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
