/*
 * Sends the id of the effect to buy, then reads the new end time and four wallet texts, which land
 * in reply fields inherited from the base.
 */
#include "game/net/messages/battles/TimedEffectBuyRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

TimedEffectBuyRequest::TimedEffectBuyRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> TimedEffectBuyRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kEffectId, effectId).Done();
}

bool TimedEffectBuyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first key that fails, so fields read before it may already be filled
  // when the reply is refused. Only the end time is passed as optional.
  return r.LongText(*p, ProtocolKeys::kEndTime, effectEndTime, kOptional) &&
         r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3) && r.Text(*p, ProtocolKeys::kPremium, replyWallet4);
}

}  // namespace game
