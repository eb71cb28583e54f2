/*
 * Sends a contribution of one commander or one unit and reads back the result kind, the squad's
 * capacities and two extra numbers. byCommander decides which of the two ids is sent; the other is
 * ignored.
 */
#include "game/net/messages/clan/SquadContributionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/clan/SquadValues.h"

namespace game {

std::optional<JsonData> SquadContributionRequest::GetParams() {
  ParamWriter w;
  w.Text(ProtocolKeys::kPlayerId, userId);
  if (byCommander) {
    JsonList ids;
    // The id travels as a text in a list of one, so commander 12 goes out as ["12"].
    ids.push_back(JsonData(std::to_string(commanderId)));
    w.Value(ProtocolKeys::kCommanderId, JsonData(std::move(ids)));
  } else {
    // The unit id becomes the key of the table and 1 its value: unit 7 gives a single entry under
    // "7".
    w.Value(ProtocolKeys::kMembers, *ParamWriter().Int(std::to_string(unitId), 1).Done());
  }
  return w.Done();
}

bool SquadContributionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first failure, so earlier fields may already be filled when false comes
  // back. The owner and request time in `squad` are not read here.
  return r.IntText(*p, ProtocolKeys::kResultKind, resultKind) && ReadSquadValues(*p, r, squad, false) &&
         r.IntText(*p, ProtocolKeys::kSquadExtra1, extra1) && r.IntText(*p, ProtocolKeys::kSquadExtra2, extra2);
}

}  // namespace game
