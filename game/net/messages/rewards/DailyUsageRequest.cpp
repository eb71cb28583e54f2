/*
 * Reads the daily counters and works out how many uses remain. The reply gives a limit and a
 * number used; only the difference is kept, so the limit has to be read first.
 */
#include "game/net/messages/rewards/DailyUsageRequest.h"

#include <algorithm>
#include <cstdint>

#include "game/net/ReplyReader.h"
#include "game/net/keys/EventKeys.h"

namespace game {

DailyUsageRequest::DailyUsageRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool DailyUsageRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kDailyLimit, limit, KeyUse::Optional)) return false;
  // Without a used count, remaining keeps its 0 and does not become the limit. A limit of 5 with 2
  // used leaves 3, 3 with 5 used gives 0, and 2147483647 with -1 used stays at 2147483647.
  if (p->contains(ProtocolKeys::kDailyUsed)) {
    int32_t used = 0;
    if (!r.IntText(*p, ProtocolKeys::kDailyUsed, used)) return false;
    // In 64 bits: a negative use count must not overflow the difference.
    remaining = static_cast<int32_t>(std::clamp<int64_t>(int64_t{limit} - used, 0, INT32_MAX));
  }
  return r.IntText(*p, ProtocolKeys::kDailyThird, thirdCounter, KeyUse::Optional);
}

}  // namespace game
