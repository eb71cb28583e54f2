/*
 * Builds the message from inboxEntryId, which the sender sets before GetParams runs.
 */
#include "game/net/messages/inbox/InboxMarkRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> InboxMarkRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kId, inboxEntryId).Done();
}

}  // namespace game
