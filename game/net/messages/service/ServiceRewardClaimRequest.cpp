/*
 * Sends the step the caller has set and unpacks the claim's reply into wallet texts, amounts and
 * an end time. The reads form one chain in which a missing key is allowed but a failed read ends
 * it. The end time is worked out last, from a local value, so a false result leaves endTime
 * untouched while earlier fields may already be filled.
 */
#include "game/net/messages/service/ServiceRewardClaimRequest.h"

#include <cstdint>

#include "game/core/GameClock.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/service/ServiceStatusRequest.h"

namespace game {

ServiceRewardClaimRequest::ServiceRewardClaimRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ServiceRewardClaimRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kGiftStep, step).Done();
}

bool ServiceRewardClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int64_t endSeconds = 0;
  // Noted separately because the optional read accepts a missing key: a sent 0 gives endTime 0,
  // while a missing key gives now plus 86400000.
  const bool hasEnd = p->contains(ProtocolKeys::kTime);
  const bool ok = r.Text(*p, ProtocolKeys::kWallet1, wallet[0], KeyUse::Optional) &&
                  r.Text(*p, ProtocolKeys::kWallet2, wallet[1], KeyUse::Optional) &&
                  r.Text(*p, ProtocolKeys::kWallet3, wallet[2], KeyUse::Optional) &&
                  r.Text(*p, ProtocolKeys::kPremium, wallet[3], KeyUse::Optional) &&
                  r.IntText(*p, ProtocolKeys::kGiftClanAmount, clanAmount, KeyUse::Optional) &&
                  r.LongText(*p, ProtocolKeys::kTime, endSeconds, KeyUse::Optional) &&
                  r.IntText(*p, ProtocolKeys::kGiftGain1, gains[0], KeyUse::Optional) &&
                  r.IntText(*p, ProtocolKeys::kGiftGain2, gains[1], KeyUse::Optional) &&
                  r.IntText(*p, ProtocolKeys::kGiftGain3, gains[2], KeyUse::Optional) &&
                  r.IntText(*p, ProtocolKeys::kGiftGain4, gains[3], KeyUse::Optional) &&
                  r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, KeyUse::Optional);
  if (!ok) return false;
  constexpr int64_t kLimit = INT64_MAX / 1000;
  // Clamping comes before the multiplication, since signed overflow is undefined. The limit is
  // 9223372036854775 seconds: 1700000000 becomes 1700000000000, and anything above the limit
  // becomes INT64_MAX.
  endTime = !hasEnd ? GameClock::NowMilliseconds() + ServiceStatusRequest::kDefaultPeriodMs
            : endSeconds > kLimit ? INT64_MAX
            : endSeconds < -kLimit ? INT64_MIN
                                   : endSeconds * 1000;
  return true;
}

}  // namespace game
