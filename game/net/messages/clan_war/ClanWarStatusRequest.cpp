/*
 * Reads the reply keys one after another into the message's fields, where an absent key keeps the
 * field's present value. Two fields depend on others, so the order of the reads matters: value6 is
 * reduced by value5, and value7Copy starts as value7 before a phase length may replace it.
 */
#include "game/net/messages/clan_war/ClanWarStatusRequest.h"

#include <algorithm>
#include <cstdint>

#include "game/net/ReplyReader.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

namespace {

bool ReadFlag(ReplyReader& r, const JsonObject& p, bool& out) {
  // Starts from the present flag, so an absent key leaves it unchanged; a sent value other than 1
  // clears it.
  int32_t value = out ? 1 : 0;
  if (!r.IntText(p, ProtocolKeys::kWarFlag, value, KeyUse::Optional)) return false;
  out = value == 1;
  return true;
}

}  // namespace

ClanWarStatusRequest::ClanWarStatusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!(r.IntText(*p, ProtocolKeys::kStatus, state, KeyUse::Optional) && ReadFlag(r, *p, flag) &&
        r.IntText(*p, ProtocolKeys::kWarValue3, value3, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kWarValue4, value4, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kWarValue5, value5, KeyUse::Optional))) {
    return false;
  }
  if (p->contains(ProtocolKeys::kWarValue6)) {
    if (!r.IntText(*p, ProtocolKeys::kWarValue6, value6)) return false;
    // Kept inside the check for the key, since an absent value6 would otherwise turn negative.
    // With value5 at 30, a sent 100 becomes 70. The subtraction runs in 64 bits and is held at
    // INT32_MIN, so it cannot overflow.
    if (value5 > 0) value6 = static_cast<int32_t>(std::max<int64_t>(int64_t{value6} - value5, INT32_MIN));
  }
  if (p->contains(ProtocolKeys::kWarValue7)) {
    if (!r.IntText(*p, ProtocolKeys::kWarValue7, value7)) return false;
    value7Copy = value7;
  }
  // The countdown of the result calculation measures from the last phase's
  // start: the remaining time alone would restart it with every reply.
  if (p->contains(ProtocolKeys::kWarPhase3Length) && !r.IntText(*p, ProtocolKeys::kWarPhase3Length, value7Copy)) {
    return false;
  }
  return r.IntText(*p, ProtocolKeys::kWarValue8, value8, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kWarValue9, value9, KeyUse::Optional);
}

}  // namespace game
