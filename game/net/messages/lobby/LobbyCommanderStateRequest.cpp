/*
 * Sends one lobby value as decimal text and reduces the reply's required number to a yes or no.
 */
#include "game/net/messages/lobby/LobbyCommanderStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> LobbyCommanderStateRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kLobbyValue2, commanderLobbyValue).Done();
}

bool LobbyCommanderStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t value = 0;
  if (!r.IntText(*p, ProtocolKeys::kLobbyAccepted, value)) return false;
  // Only 1 means accepted; a 0 or 2 still returns true with accepted false.
  accepted = value == 1;
  return true;
}

}  // namespace game
