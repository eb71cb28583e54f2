/*
 * Sends the chosen option as an integer and reads back a single result number.
 */
#include "game/net/messages/player/PlayerOptionSetRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

PlayerOptionSetRequest::PlayerOptionSetRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PlayerOptionSetRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kEntryId, option).Done();
}

bool PlayerOptionSetRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The key may be absent: such a reply still succeeds and leaves result as it was, 0 on a new
  // message, which is not the 1 that confirms the option.
  return r.Int(*p, ProtocolKeys::kNumber, result, KeyUse::Optional);
}

}  // namespace game
