/*
 * Decodes the gift chain's status into a running flag, a claimed count and two times in
 * milliseconds. Raw state and seconds go to locals first and are converted only once the whole
 * chain of reads has succeeded, so flag and both times change together or not at all.
 */
#include "game/net/messages/service/ServiceStatusRequest.h"

#include <cstdint>
#include <optional>

#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/service/GiftChainState.h"

namespace game {

ServiceStatusRequest::ServiceStatusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ServiceStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t state = 0;
  int64_t endSeconds = 0;
  int64_t secondSeconds = 0;
  const bool hasEnd = p->find(ProtocolKeys::kTime) != nullptr;
  const bool ok = r.IntText(*p, ProtocolKeys::kCode, code, KeyUse::Optional) &&
                  r.IntText(*p, ProtocolKeys::kStatus, state, KeyUse::Optional) &&
                  r.LongText(*p, ProtocolKeys::kTime, endSeconds, KeyUse::Optional) &&
                  r.IntText(*p, ProtocolKeys::kGiftStep, count, KeyUse::Optional) &&
                  r.LongText(*p, ProtocolKeys::kGiftTime2, secondSeconds, KeyUse::Optional);
  if (!ok) return false;
  // State 2 sets the flag; 0, 1 or 3 clear it, as does a reply without a status, since the local
  // starts at 0.
  flag = Is(state, GiftChainState::Active);
  // Seconds to milliseconds saturate rather than wrap on a hostile value.
  auto toMs = [](int64_t seconds) {
    constexpr int64_t kLimit = INT64_MAX / 1000;
    return seconds > kLimit ? INT64_MAX : seconds < -kLimit ? INT64_MIN : seconds * 1000;
  };
  endTime = hasEnd ? toMs(endSeconds) : GameClock::NowMilliseconds() + kDefaultPeriodMs;
  // Unlike the end time, this one has no default period: with the key left out, the starting 0
  // converts to 0.
  secondTime = toMs(secondSeconds);
  return true;
}

}  // namespace game
