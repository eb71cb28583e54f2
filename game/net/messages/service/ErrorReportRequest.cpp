/*
 * Packs a report text and its kind into the two-key parameter object; ReadReply is not overridden
 * here.
 */
#include "game/net/messages/service/ErrorReportRequest.h"

#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ItemKeys.h"

namespace game {

ErrorReportRequest::ErrorReportRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)), reportType(ProtocolKeys::kNoText) {
  // The kind already holds the no text at this point, so a caller sets reportType only for the
  // other kind.
  command = kCommand;
}

std::optional<JsonData> ErrorReportRequest::GetParams() {
  JsonObject params;
  params.insert_or_assign(std::string(ProtocolKeys::kReportText), JsonData(errorReportText));
  params.insert_or_assign(std::string(ProtocolKeys::kKind), JsonData(reportType));
  return JsonData(std::move(params));
}

}  // namespace game
