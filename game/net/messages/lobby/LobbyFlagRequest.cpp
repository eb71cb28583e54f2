/*
 * Reads one optional integer for commands 410006 and 410012; without the key resultValue keeps its
 * value, 0 when fresh.
 */
#include "game/net/messages/lobby/LobbyFlagRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"

namespace game {

bool LobbyFlagRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kLobbyResult, resultValue, KeyUse::Optional);
}

}  // namespace game
