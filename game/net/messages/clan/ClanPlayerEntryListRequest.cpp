#include "game/net/messages/clan/ClanPlayerEntryListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool ClanPlayerEntryListRequest::ReadReply(const JsonData* payload) {
  entries.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* o = element.If<JsonObject>();
    if (o == nullptr) continue;
    ClanPlayerEntry e;
    if (!(r.IntText(*o, ProtocolKeys::kClanEntryId, e.entryId) && r.Text(*o, ProtocolKeys::kUserIdText, e.userId) &&
          r.IntText(*o, ProtocolKeys::kClanId, clanId) && r.Text(*o, ProtocolKeys::kDisplayText, e.displayText) &&
          r.Text(*o, ProtocolKeys::kText2, e.text2, KeyUse::Optional) &&
          r.Text(*o, ProtocolKeys::kText3, e.text3, KeyUse::Optional) &&
          r.IntText(*o, ProtocolKeys::kValue1, e.values[0]) && r.IntText(*o, ProtocolKeys::kValue2, e.values[1]) &&
          r.IntText(*o, ProtocolKeys::kValue3, e.values[2]))) {
      return false;
    }
    entries.push_back(std::move(e));
  }
  return true;
}

}  // namespace game
