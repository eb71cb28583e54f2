/*
 * Reads the state of a timed event from one object reply. ReadReply runs a single chain of reads,
 * in which the four flags go through ReadPositiveFlag because they arrive as decimal texts and not
 * as JSON booleans.
 */
#include "game/net/messages/home_battle/TimedEventStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

namespace {

// An optional decimal text that is true when above 0.
bool ReadPositiveFlag(ReplyReader& r, const JsonObject& p, std::string_view key, bool& out) {
  // Seeded from the current flag, so an absent optional key leaves the flag as it was.
  int32_t value = out ? 1 : 0;
  if (!r.IntText(p, key, value, KeyUse::Optional)) return false;
  // A text of 3 gives true; 0 and -1 give false.
  out = value > 0;
  return true;
}

}  // namespace

TimedEventStateRequest::TimedEventStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedEventStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The first failing read ends the chain, and the fields read before it keep their new values.
  return r.IntText(*p, ProtocolKeys::kRemainingSeconds, remainingSeconds, KeyUse::Untested) &&
         r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, KeyUse::Untested) &&
         r.IntText(*p, ProtocolKeys::kStatus, status, KeyUse::Untested) &&
         r.FloatForm(*p, ProtocolKeys::kEventRatio, ratio, KeyUse::Optional) &&
         ReadPositiveFlag(r, *p, ProtocolKeys::kEventFlag1, flag1) &&
         ReadPositiveFlag(r, *p, ProtocolKeys::kEventFlag2, flag2) &&
         ReadPositiveFlag(r, *p, ProtocolKeys::kEventFlag3, flag3) &&
         ReadPositiveFlag(r, *p, ProtocolKeys::kEventFlag4, flag4);
}

}  // namespace game
