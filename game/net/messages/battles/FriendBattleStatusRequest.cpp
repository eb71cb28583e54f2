/*
 * Reads eight friendly-battle counters and the marks text out of a reply spread over two levels.
 */
#include "game/net/messages/battles/FriendBattleStatusRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool FriendBattleStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A payload that is not an object counts as success here, unlike in FriendBattleListRequest.
  if (p == nullptr) return true;
  ReplyReader r;
  // The order of the keys sets the index: kCounter3 lands in counters[2].
  const std::string_view top[] = {ProtocolKeys::kCounter1, ProtocolKeys::kCounter2, ProtocolKeys::kCounter3,
                                  ProtocolKeys::kCounter4, ProtocolKeys::kCounter5};
  for (size_t i = 0; i < 5; ++i) {
    if (!r.IntText(*p, top[i], counters[i], KeyUse::Optional)) return false;
  }
  if (!r.Text(*p, ProtocolKeys::kEntries, marks, KeyUse::Optional)) return false;
  const JsonObject* detail = nullptr;
  if (!r.Object(*p, ProtocolKeys::kDetail, detail, KeyUse::Optional)) return false;
  if (detail == nullptr) return true;
  // The nested object fills the last three slots, 5 to 7, after the five from the top level.
  return r.IntText(*detail, ProtocolKeys::kCounter6, counters[5], KeyUse::Optional) &&
         r.IntText(*detail, ProtocolKeys::kCounter7, counters[6], KeyUse::Optional) &&
         r.IntText(*detail, ProtocolKeys::kCounter8, counters[7], KeyUse::Optional);
}

}  // namespace game
