/*
 * Reads the outcome of the dismissal and the next visit time, then any amounts from a nested
 * object. A failure in the outer keys ends the reading before the nested object is looked at.
 */
#include "game/net/messages/state_flow/StateFlowPollRequest.h"

#include <string_view>

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

StateFlowPollRequest::StateFlowPollRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool StateFlowPollRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kStatus, result, KeyUse::Optional) ||
      !r.IntText(*p, ProtocolKeys::kTime, value, KeyUse::Optional)) {
    return false;
  }
  const JsonData* nested = p->find(ProtocolKeys::kFlowWallet);
  const JsonObject* wallet = nested != nullptr ? nested->If<JsonObject>() : nullptr;
  if (wallet == nullptr) return true;
  // The order must match the amounts array, which shares the index: kKeys[3] fills amounts[3], the
  // capped points, and premium comes last at 5.
  static constexpr std::string_view kKeys[6] = {ProtocolKeys::kWallet1,       ProtocolKeys::kWallet2,
                                                ProtocolKeys::kWallet3,       ProtocolKeys::kCappedPoints,
                                                ProtocolKeys::kCounterPoints, ProtocolKeys::kPremium};
  for (size_t i = 0; i < amounts.size(); ++i) {
    // Skipping leaves the slot without a value, which differs from a sent 0.
    if (wallet->find(kKeys[i]) == nullptr) continue;
    int32_t amount = 0;
    if (!r.Int(*wallet, kKeys[i], amount)) return false;
    amounts[i] = amount;
  }
  return true;
}

}  // namespace game
