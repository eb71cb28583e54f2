/*
 * Writes the single report value as one numeric parameter; the caller sets it beforehand.
 */
#include "game/net/messages/buffs/SlotValueReportRequest.h"

#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> SlotValueReportRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kData, reportValue).Done();
}

}  // namespace game
