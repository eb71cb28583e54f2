/*
 * Sends the popup's target and text and reads back a status. A refusal still makes ReadReply
 * return true, so the caller must test status to tell -1 from 1.
 */
#include "game/net/messages/inbox/InboxSendTextRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> InboxSendTextRequest::GetParams() {
  return ParamWriter().Value(ProtocolKeys::kTarget, target).Text(ProtocolKeys::kText, text).Done();
}

bool InboxSendTextRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  return r.Int(*p, ProtocolKeys::kStatus, status);
}

}  // namespace game
