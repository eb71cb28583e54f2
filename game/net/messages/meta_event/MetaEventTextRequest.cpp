/*
 * Reads the status and then the text of the reply, stopping at the first value that does not read.
 */
#include "game/net/messages/meta_event/MetaEventTextRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

MetaEventTextRequest::MetaEventTextRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool MetaEventTextRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  if (!r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional)) return false;
  const JsonData* value = p->find(ProtocolKeys::kMetaText);
  // An absent key is accepted, but a key that is present with null is refused here, before
  // TextForm gets to see it.
  if (value != nullptr && value->IsNull()) {
    r.Fail(ProtocolKeys::kMetaText, "null");
    return false;
  }
  return r.TextForm(*p, ProtocolKeys::kMetaText, text, KeyUse::Optional);
}

}  // namespace game
