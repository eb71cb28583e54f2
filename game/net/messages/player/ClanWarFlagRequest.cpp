/*
 * Reads one optional integer text into value, keeping the number itself rather than a bool. Only a
 * missing object or a text that does not read gives false.
 */
#include "game/net/messages/player/ClanWarFlagRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarFlagRequest::ClanWarFlagRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarFlagRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kClanWarFlag, value, KeyUse::Optional);
}

}  // namespace game
