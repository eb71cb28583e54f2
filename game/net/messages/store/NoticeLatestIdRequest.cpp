/*
 * Reads the latest notice id, sent as a text, into latestId; a reply object without the key still
 * succeeds, so success alone does not prove that an id came.
 */
#include "game/net/messages/store/NoticeLatestIdRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool NoticeLatestIdRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kLatestId, latestId, KeyUse::Optional);
}

}  // namespace game
