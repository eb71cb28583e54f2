/*
 * Sends the offer id and reads back the counter points and the four wallet texts.
 */
#include "game/net/messages/player/CounterPointsPurchaseRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CounterPointsPurchaseRequest::CounterPointsPurchaseRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CounterPointsPurchaseRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kOfferId, offerId).Done();
}

bool CounterPointsPurchaseRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first failure, so wallets read before it stay stored although the
  // result is false. Missing counter points do not fail the reply and leave the field as it was.
  return r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3) && r.Text(*p, ProtocolKeys::kPremium, replyWallet4);
}

}  // namespace game
