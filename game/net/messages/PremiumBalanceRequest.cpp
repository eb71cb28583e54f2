/*
 * Takes the one premium text out of the reply through the shared single-text reader, whose verdict
 * becomes the verdict on the reply.
 */
#include "game/net/messages/PremiumBalanceRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/SingleTextReply.h"

namespace game {

PremiumBalanceRequest::PremiumBalanceRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool PremiumBalanceRequest::ReadReply(const JsonData* payload) {
  return ReadSingleText(payload, ProtocolKeys::kPremium, replyPremium);
}

}  // namespace game
