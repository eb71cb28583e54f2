/*
 * Packs the post's two texts into the parameter object, in the order text then value, at the time
 * GetParams is called.
 */
#include "game/net/messages/lobby/ClanChatPostRequest.h"

#include "game/net/keys/LobbyKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanChatPostRequest::ClanChatPostRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanChatPostRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPostText, text).Text(ProtocolKeys::kPostValue, value).Done();
}

}  // namespace game
