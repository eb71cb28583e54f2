/*
 * Posts a text with the clan id and reads one status back.
 */
#include "game/net/messages/lobby/ClanTextPostRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanTextPostRequest::ClanTextPostRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanTextPostRequest::GetParams() {
  // The id goes out as text, so 12 is sent as "12".
  return ParamWriter().Text(ProtocolKeys::kPostText, text).IntText(ProtocolKeys::kClanId, clanId).Done();
}

bool ClanTextPostRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // An object without a status gives false, unlike a payload that is no object.
  return r.IntText(*p, ProtocolKeys::kStatus, status);
}

}  // namespace game
