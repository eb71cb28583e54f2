/*
 * Sends the chosen boost offer and reads the balances and boost counts that follow from it. The
 * reply values are decimal texts read one after another, so a bad one ends the read with the
 * earlier fields already set.
 */
#include "game/net/messages/clan_war/ClanWarBoostPurchaseRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarBoostPurchaseRequest::ClanWarBoostPurchaseRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarBoostPurchaseRequest::GetParams() {
  // The flag is never sent as 0: true becomes 1 and false becomes 2, so an untouched request asks
  // for the second offer.
  return ParamWriter()
      .Int(ProtocolKeys::kKind, kind)
      .Int(ProtocolKeys::kWarBoostFlag, offerFlag ? 1 : 2)
      .Int(ProtocolKeys::kWarBoostValue, offerValue)
      .Done();
}

bool ClanWarBoostPurchaseRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  constexpr KeyUse kOpt = KeyUse::Optional;
  ReplyReader r;
  // True only means the reply was readable; whether the purchase succeeded is in result.
  return r.IntText(*p, ProtocolKeys::kResult, result, kOpt) &&
         r.IntText(*p, ProtocolKeys::kPremium, premiumAmount, kOpt) &&
         r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints, kOpt) &&
         r.IntText(*p, ProtocolKeys::kBoostCount, boostCount, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarSecondBoostCount, secondBoostCount, kOpt);
}

}  // namespace game
