/*
 * Buys one timed effect and reads the wallet as it stands afterwards, with the effect's end time.
 * The caller sets effectId before GetParams runs.
 */
#include "game/net/messages/rank/RankTimedEffectBuyRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

RankTimedEffectBuyRequest::RankTimedEffectBuyRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RankTimedEffectBuyRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kEffectId, effectId).Done();
}

bool RankTimedEffectBuyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The end time is read last, so a failure there leaves the wallet fields already replaced. It
  // needs LongText: 4102444800, for one, does not fit in 32 bits.
  return r.IntText(*p, ProtocolKeys::kWallet1, wallet1) && r.IntText(*p, ProtocolKeys::kWallet2, wallet2) &&
         r.IntText(*p, ProtocolKeys::kWallet3, wallet3) && r.IntText(*p, ProtocolKeys::kPremium, walletPremium) &&
         r.LongText(*p, ProtocolKeys::kEndTime, effectEndTime);
}

}  // namespace game
