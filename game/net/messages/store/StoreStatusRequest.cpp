/*
 * Reads the store status number from a reply object; an object without the key succeeds too, so
 * success does not prove a status came.
 */
#include "game/net/messages/store/StoreStatusRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool StoreStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional);
}

}  // namespace game
