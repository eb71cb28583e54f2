/*
 * Sends the search text as the single parameter and turns the reply's list into clans. ReadReply
 * starts from an empty result and notes whether a list came at all, because a search that found
 * nothing and a reply of another shape both return true. One element that does not read ends the
 * whole reading with false.
 */
#include "game/net/messages/clan/ClanSearchRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanSearchRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kClanSearch, searchText).Done();
}

bool ClanSearchRequest::ReadReply(const JsonData* payload) {
  // Cleared before the shape is checked, so a message used for a second search does not keep the
  // clans of the first.
  clans.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  listGiven = list != nullptr;
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* o = element.If<JsonObject>();
    if (o == nullptr) continue;
    ClanData clan;
    // The first integer is 1 when the reply leaves it out or sends null.
    clan.first = 1;
    // Looked up by itself so that an absent or null value keeps the 1 set above; a value that is
    // there must still read as an integer, or the reply is refused.
    const JsonData* first = o->find(ProtocolKeys::kClanFirst);
    if (!(r.IntText(*o, ProtocolKeys::kClanId, clan.clanId) && r.IntText(*o, ProtocolKeys::kClanEmblem, clan.emblemId) &&
          r.Text(*o, ProtocolKeys::kName, clan.name) &&
          (first == nullptr || first->IsNull() || r.IntText(*o, ProtocolKeys::kClanFirst, clan.first)) &&
          r.IntText(*o, ProtocolKeys::kJoinMode, clan.joinMode) && r.IntText(*o, ProtocolKeys::kClanOption1, clan.option1) &&
          r.IntText(*o, ProtocolKeys::kClanOption2, clan.option2) &&
          r.IntText(*o, ProtocolKeys::kClanFurther1, clan.further[0]) &&
          r.IntText(*o, ProtocolKeys::kClanFurther2, clan.further[1]) &&
          r.IntText(*o, ProtocolKeys::kClanFurther3, clan.further[2]))) {
      return false;
    }
    clans.push_back(std::move(clan));
  }
  return true;
}

}  // namespace game
