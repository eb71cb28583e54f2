/*
 * Reads a list of lineup values and keeps those of the users named in participantIds, which must
 * therefore be filled in before the reply is read. A value that does not read refuses the reply
 * but leaves the entries gathered so far in lineups.
 */
#include "game/net/messages/clan_war/ClanWarLineupValuesRequest.h"

#include <algorithm>
#include <string_view>

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/OpponentKeys.h"

namespace game {

ClanWarLineupValuesRequest::ClanWarLineupValuesRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarLineupValuesRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  lineups.clear();
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr || !e->contains(ProtocolKeys::kOpponentId)) continue;
    std::string userId;
    if (!r.Text(*e, ProtocolKeys::kOpponentId, userId)) return false;
    if (userId.empty() || std::find(participantIds.begin(), participantIds.end(), userId) == participantIds.end()) {
      continue;
    }
    // Appended before its values are read, so a failure leaves this participant with the values
    // already taken. The pointers below stay valid because lineups does not grow again until the
    // next element.
    ClanWarLineupValues& values = lineups.emplace_back();
    values.userId = std::move(userId);
    const std::pair<std::string_view, std::optional<int32_t>*> keys[] = {
        {ProtocolKeys::kWarLineupValue1, &values.lineupValue1},
        {ProtocolKeys::kWarLineupValue2, &values.lineupValue2},
        {ProtocolKeys::kWarLineupValue3, &values.lineupValue3},
        {ProtocolKeys::kWarLineupValue4, &values.lineupValue4}};
    for (const auto& [key, out] : keys) {
      if (!e->contains(key)) continue;
      int32_t value = 0;
      if (!r.IntText(*e, key, value)) return false;
      *out = value;
    }
  }
  return true;
}

}  // namespace game
