/*
 * Reads both sides' war statistics into two optional structs. ReadReply creates both, takes the
 * two war values from the top level of the reply and has ReadStatistics fill the rest from each
 * side's nested object when it is present.
 */
#include "game/net/messages/clan_war/ClanWarSideStatsRequest.h"

#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"

namespace game {
namespace {

constexpr KeyUse kOpt = KeyUse::Optional;

bool ReadStatistics(ReplyReader& r, const JsonObject& from, ClanWarSideStats& s) {
  // The order of the pointers follows the numbering of the reply's keys: i = 0 reads the prefix
  // followed by 1 into statValue1, and i = 9 the prefix followed by 10 into statValue10.
  int32_t* const values[] = {&s.statValue1, &s.statValue2, &s.statValue3, &s.statValue4, &s.statValue5,
                             &s.statValue6, &s.statValue7, &s.statValue8, &s.statValue9, &s.statValue10};
  for (size_t i = 0; i < 10; ++i) {
    const std::string key = std::string(ProtocolKeys::kWarStatisticPrefix) + std::to_string(i + 1);
    if (!r.IntText(from, key, *values[i], kOpt)) return false;
  }
  return r.IntText(from, ProtocolKeys::kWarTieBreak, s.tieBreakValue, kOpt);
}

}  // namespace

ClanWarSideStatsRequest::ClanWarSideStatsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarSideStatsRequest::ReadReply(const JsonData* payload) {
  if (payload == nullptr || payload->IsNull()) return false;
  // Both are set before the payload's kind is checked, so a list fails with zeroed statistics
  // present, while null returns before this point. A set optional is therefore no proof of
  // success.
  ownStats.emplace();
  opponentStats.emplace();
  const JsonObject* p = payload->If<JsonObject>();
  if (p == nullptr) return false;
  ReplyReader r;
  const JsonObject* own = nullptr;
  const JsonObject* opponent = nullptr;
  return r.IntText(*p, ProtocolKeys::kWarValue, ownStats->warValue, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarOpponentWarValue, opponentStats->warValue, kOpt) &&
         r.Object(*p, ProtocolKeys::kWarOwnStatistics, own, kOpt) &&
         (own == nullptr || ReadStatistics(r, *own, *ownStats)) &&
         r.Object(*p, ProtocolKeys::kWarOpponentStatistics, opponent, kOpt) &&
         (opponent == nullptr || ReadStatistics(r, *opponent, *opponentStats));
}

}  // namespace game
