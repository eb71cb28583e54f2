/*
 * Asks for the squads of one clan and reads each element in two steps: the owner and request time
 * here, then the capacities and the two extra values through ReadSquadValues. An object that does
 * not read ends the reading with false, and the squads added before it stay.
 */
#include "game/net/messages/clan/ClanSquadListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/clan/SquadValues.h"

namespace game {

std::optional<JsonData> ClanSquadListRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kClanId, clanId).Done();
}

bool ClanSquadListRequest::ReadReply(const JsonData* payload) {
  squads.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* o = element.If<JsonObject>();
    if (o == nullptr) continue;
    SquadValues squad;
    if (!(r.Text(*o, ProtocolKeys::kPlayerId, squad.ownerUserId) &&
          r.IntText(*o, ProtocolKeys::kSquadFirst, squad.requestTime))) {
      return false;
    }
    // Tested before ReadSquadValues, whose required keys would otherwise refuse the whole reply
    // over a squad that gives only its owner and a 0.
    if (squad.requestTime == 0) continue;
    if (!ReadSquadValues(*o, r, squad, true)) return false;
    squads.push_back(std::move(squad));
  }
  return true;
}

}  // namespace game
