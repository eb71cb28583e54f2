/*
 * Reads the player's balances as unparsed texts, four required and then four optional, and refuses
 * the reply at the first one that cannot be read.
 */
#include "game/net/messages/PlayerDataRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"

namespace game {

PlayerDataRequest::PlayerDataRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool PlayerDataRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The fourth wallet comes from the premium key. Required texts are read first, so a failure
  // among them leaves the optional fields untouched.
  return r.Text(*p, ProtocolKeys::kWallet1, wallet1) && r.Text(*p, ProtocolKeys::kWallet2, wallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, wallet3) && r.Text(*p, ProtocolKeys::kPremium, wallet4) &&
         r.Text(*p, ProtocolKeys::kCounterPoints, counterPoints, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kKind23Amount, kind23Amount, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kKind22Amount, kind22Amount, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kCappedPoints, cappedPoints, KeyUse::Optional);
}

}  // namespace game
