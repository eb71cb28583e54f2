/*
 * Writes the two pair values as numeric parameters under two different keys; the caller fills both
 * fields beforehand.
 */
#include "game/net/messages/buffs/SlotPairReportRequest.h"

#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> SlotPairReportRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRecordKind, pairValue1).Int(ProtocolKeys::kData, pairValue2).Done();
}

}  // namespace game
