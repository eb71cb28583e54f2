/*
 * Sends reportValue as a JSON number, the sole parameter, under the data key.
 */
#include "game/net/messages/SlotValueReportRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> SlotValueReportRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kData, reportValue).Done();
}

}  // namespace game
