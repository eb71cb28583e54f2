/*
 * Asks for one player's statistics and sorts the reply into a name-to-text map plus three optional
 * numbers. The first statistic is read twice, once as text for the map and once as a number.
 */
#include "game/net/messages/player/BattleStatsRequest.h"

#include <algorithm>
#include <iterator>

#include "game/net/ReplyReader.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BattleStatsRequest::BattleStatsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
  // std::copy does not check the target's size, so kStatNames must not hold more names than the 41
  // places of statNames.
  std::copy(std::begin(ProtocolKeys::kStatNames), std::end(ProtocolKeys::kStatNames), statNames.begin());
}

std::optional<JsonData> BattleStatsRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool BattleStatsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  statValues.clear();
  for (const std::string_view name : statNames) {
    std::string value;
    // An optional read also succeeds for an absent key, so presence is tested apart; otherwise a
    // missing statistic would be stored as an empty text.
    const bool present = p->find(name) != nullptr;
    if (!r.Text(*p, name, value, KeyUse::Optional)) return false;
    if (present) statValues.insert_or_assign(std::string(name), std::move(value));
  }
  // The first statistic is the one the achievements count: it must be a number.
  int32_t first = 0;
  int32_t switchValue = 0;
  int32_t flow = 0;
  // The same presence test keeps a missing key from being stored as 0 or false.
  const bool hasSwitch = p->find(ProtocolKeys::kStatClanSwitch) != nullptr;
  const bool hasFlow = p->find(ProtocolKeys::kStatFlowValue) != nullptr;
  const bool hasFirst = p->find(statNames[0]) != nullptr;
  if (!r.IntText(*p, statNames[0], first, KeyUse::Optional)) return false;
  if (hasFirst) firstStatistic = first;
  if (!r.IntText(*p, ProtocolKeys::kStatClanSwitch, switchValue, KeyUse::Optional)) return false;
  if (hasSwitch) clanSwitch = switchValue != 0;
  if (!r.IntText(*p, ProtocolKeys::kStatFlowValue, flow, KeyUse::Optional)) return false;
  if (hasFlow) flowValue = flow;
  return true;
}

}  // namespace game
