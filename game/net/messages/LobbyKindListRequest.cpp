/*
 * The constructor body runs after the base one, so this command number is the one that stays. The
 * two texts sent are those the caller has set.
 */
#include "game/net/messages/LobbyKindListRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

LobbyKindListRequest::LobbyKindListRequest(ServerRequestCallbackPtr callback)
    : LobbySelectionUpdateRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LobbyKindListRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kKind, kind).Text(ProtocolKeys::kLobbySelectText, selectText).Done();
}

}  // namespace game
