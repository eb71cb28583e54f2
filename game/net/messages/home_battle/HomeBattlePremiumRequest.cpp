/*
 * Builds command 280017 and reads the premium amount from the reply object.
 */
#include "game/net/messages/home_battle/HomeBattlePremiumRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattlePremiumRequest::HomeBattlePremiumRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattlePremiumRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Being optional, a missing amount does not fail the reply, so a premium of 0 can mean either a
  // reported zero or no amount at all.
  return r.Int(*p, ProtocolKeys::kPremium, premium, KeyUse::Optional);
}

}  // namespace game
