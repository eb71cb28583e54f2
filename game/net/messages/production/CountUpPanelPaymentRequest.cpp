/*
 * Sends a premium amount as a JSON integer and stores the reply's outcome in result. Reply reading
 * goes through ReadResult, which ProductionCountsRequest uses too, so a change there affects both
 * commands.
 */
#include "game/net/messages/production/CountUpPanelPaymentRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/production/ReadResult.h"

namespace game {

CountUpPanelPaymentRequest::CountUpPanelPaymentRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CountUpPanelPaymentRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kPremium, amount).Done();
}

bool CountUpPanelPaymentRequest::ReadReply(const JsonData* payload) { return ReadResult(payload, result); }

}  // namespace game
