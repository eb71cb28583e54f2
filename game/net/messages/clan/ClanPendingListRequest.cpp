#include "game/net/messages/clan/ClanPendingListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool ClanPendingListRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) {
    r.Fail("pending entries", "not a list");
    return false;
  }
  entries.clear();
  for (const JsonData& element : *list) {
    if (element.IsNull()) continue;
    ClanPendingEntry& e = entries.emplace_back();
    const JsonObject* o = element.If<JsonObject>();
    if (o == nullptr) continue;
    if (!(r.IntText(*o, ProtocolKeys::kPendingEntryId, e.entryId) && r.IntText(*o, ProtocolKeys::kClanId, e.clanId) &&
          r.Text(*o, ProtocolKeys::kName, e.clanName) && r.IntText(*o, ProtocolKeys::kClanEmblem, e.emblemId) &&
          r.IntText(*o, ProtocolKeys::kClanFirst, e.first) && r.IntText(*o, ProtocolKeys::kClanFurther3, e.further3) &&
          r.Text(*o, ProtocolKeys::kUserIdText, e.userId) && r.Text(*o, ProtocolKeys::kNickname, e.nickname) &&
          r.IntText(*o, ProtocolKeys::kValue1, e.value) && r.Text(*o, ProtocolKeys::kText2, e.text2, KeyUse::Optional) &&
          r.IntText(*o, ProtocolKeys::kValue2, e.last))) {
      return false;
    }
  }
  return true;
}

}  // namespace game
