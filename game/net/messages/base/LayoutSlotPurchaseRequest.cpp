/*
 * Asks for a numbered layout slot at a stated price and reads back a premium amount. The request
 * writes both values as numbers, while the reply reader expects the amount as decimal text.
 */
#include "game/net/messages/base/LayoutSlotPurchaseRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

LayoutSlotPurchaseRequest::LayoutSlotPurchaseRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LayoutSlotPurchaseRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kLayoutNumber, layoutNumber).Int(ProtocolKeys::kPremium, price).Done();
}

bool LayoutSlotPurchaseRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The amount goes to premium, not price, though both use the same key.
  return r.IntText(*p, ProtocolKeys::kPremium, premium, KeyUse::Optional);
}

}  // namespace game
