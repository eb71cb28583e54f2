/*
 * Sends one entry id and stores the server's answer, which arrives under the status key, in
 * result.
 */
#include "game/net/messages/inbox/InboxEntryClaimRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

InboxEntryClaimRequest::InboxEntryClaimRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> InboxEntryClaimRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kId, entryId).Done();
}

bool InboxEntryClaimRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  // A refusal is still a readable reply and returns true, so the caller has to look at result as
  // well.
  return r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Untested);
}

}  // namespace game
