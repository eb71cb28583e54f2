/*
 * Asks for one player's squad by user id and reads the owner and request time first, since the
 * time decides whether the capacities are read at all.
 */
#include "game/net/messages/clan/SquadStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/clan/SquadValues.h"

namespace game {

std::optional<JsonData> SquadStateRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool SquadStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!(r.Text(*p, ProtocolKeys::kPlayerId, squad.ownerUserId) &&
        r.IntText(*p, ProtocolKeys::kSquadFirst, squad.requestTime))) {
    return false;
  }
  // With a request time of 0 the capacity keys are not looked at, so a reply may leave them out
  // and still give true. The false argument leaves extraInt1 and extraInt2 unread.
  return squad.requestTime == 0 || ReadSquadValues(*p, r, squad, false);
}

}  // namespace game
