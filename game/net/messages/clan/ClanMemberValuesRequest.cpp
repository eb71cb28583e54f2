/*
 * Asks for one value per member of a clan and reads the reply, a plain list rather than an object,
 * into entries.
 */
#include "game/net/messages/clan/ClanMemberValuesRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanMemberValuesRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kClanId, clanId).Done();
}

bool ClanMemberValuesRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) {
    r.Fail("member values", "not a list");
    return false;
  }
  // Reached only with a list, so a payload refused above leaves the entries as they were.
  entries.clear();
  for (const JsonData& element : *list) {
    if (element.IsNull()) continue;
    // Added before the object test and the reads: a 3 in the list gives an empty entry, and a
    // failed read leaves a half-filled one.
    ClanMemberValueEntry& e = entries.emplace_back();
    const JsonObject* o = element.If<JsonObject>();
    if (o == nullptr) continue;
    if (!(r.Text(*o, ProtocolKeys::kUserIdText, e.userId) && r.IntText(*o, ProtocolKeys::kValue, e.value))) {
      return false;
    }
  }
  return true;
}

}  // namespace game
