/*
 * Builds command 280012 and reads a single premium amount from the reply object.
 */
#include "game/net/messages/home_battle/HomeBattlePremiumCheckRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattlePremiumCheckRequest::HomeBattlePremiumCheckRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattlePremiumCheckRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // No Optional is passed here, unlike in HomeBattlePremiumRequest, because this reply has to
  // carry the amount for the request to succeed.
  return r.IntText(*p, ProtocolKeys::kPremium, premium);
}

}  // namespace game
