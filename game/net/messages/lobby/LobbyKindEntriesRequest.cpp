/*
 * Sends the kind and a second text; the inherited reader handles the reply by that same kind.
 */
#include "game/net/messages/lobby/LobbyKindEntriesRequest.h"

#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

LobbyKindEntriesRequest::LobbyKindEntriesRequest(ServerRequestCallbackPtr callback)
    : LobbySelectionUpdateRequest(std::move(callback)) {
  // The base constructor runs first, so this assignment decides the command number.
  command = kCommand;
}

std::optional<JsonData> LobbyKindEntriesRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kKind, kind).Text(ProtocolKeys::kLobbySelectText, selectText).Done();
}

}  // namespace game
