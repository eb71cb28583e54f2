/*
 * Writes entryId as the single parameter; the caller sets it before GetParams runs, as it starts
 * at 0.
 */
#include "game/net/messages/inbox/InboxClaimRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

InboxClaimRequest::InboxClaimRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> InboxClaimRequest::GetParams() { return ParamWriter().Int(ProtocolKeys::kId, entryId).Done(); }

}  // namespace game
