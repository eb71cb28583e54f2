/*
 * Decodes the lobby points, then passes the troop and commander lists to the shared LobbyLists
 * readers. These append, so reading a second reply into the same message would add to its vectors
 * rather than replace them.
 */
#include "game/net/messages/lobby/LobbySelectionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/LobbyKeys.h"

namespace game {

bool LobbySelectionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  const JsonList* troops = nullptr;
  const JsonList* commanders = nullptr;
  if (!r.Int(*p, ProtocolKeys::kLobbyPoints, lobbyPoints, KeyUse::Optional) ||
      !r.List(*p, ProtocolKeys::kLobbyUnitEntries, troops, KeyUse::Optional)) {
    return false;
  }
  // A value that is no list leaves the pointer null and counts as absent: {"unit_entries":3}
  // succeeds with no troops.
  if (troops != nullptr && !LobbyLists::ReadUnitEntries(r, *troops, troopEntries)) return false;
  if (!r.List(*p, ProtocolKeys::kLobbyCommanderEntries, commanders, KeyUse::Optional)) return false;
  return commanders == nullptr || LobbyLists::ReadCommanderEntries(r, *commanders, commanderEntries);
}

}  // namespace game
