/*
 * Reads the reply shared by the layout saving commands, which is one optional status.
 */
#include "game/net/messages/base/LayoutSaveRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool LayoutSaveRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // No object counts as success, and status keeps the value it had.
  if (p == nullptr) return true;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional);
}

}  // namespace game
