/*
 * Sends one claim value as decimal text and reads back what the claim gave. GetParams takes
 * claimValue as it stands, so the caller sets it before the request is sent. ReadReply then works
 * in two stages: first the claim's own three values, then the optional switches object.
 */
#include "game/net/messages/rank/RankRewardClaimRequest.h"

#include <string_view>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// An optional decimal text: none when the key is missing.
bool OptionalIntText(ReplyReader& r, const JsonObject& p, std::string_view key, std::optional<int32_t>& out) {
  if (!p.contains(key)) return true;
  // The number goes through a local, so out holds a value only after a good read.
  int32_t value = 0;
  if (!r.IntText(p, key, value)) return false;
  out = value;
  return true;
}

}  // namespace

RankRewardClaimRequest::RankRewardClaimRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RankRewardClaimRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kRanking, claimValue).Done();
}

bool RankRewardClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!OptionalIntText(r, *p, ProtocolKeys::kRankVariant, claimEcho) ||
      !OptionalIntText(r, *p, ProtocolKeys::kResult, claimResult) ||
      !OptionalIntText(r, *p, ProtocolKeys::kAmount, claimAmount)) {
    return false;
  }
  // Set before the switches are looked at: a bad switch fails the reply but leaves the three claim
  // values marked as read.
  claimRead = true;
  const JsonObject* switches = nullptr;
  if (!r.Object(*p, ProtocolKeys::kSwitches, switches, KeyUse::Optional)) return false;
  if (switches == nullptr) return true;
  // The keys in this order hold switches 1, 5, 6, 3, 4 and 2.
  static constexpr struct {
    std::string_view key;
    int32_t number;
  } kOrder[] = {{ProtocolKeys::kSwitch1, 1}, {ProtocolKeys::kSwitch5, 5}, {ProtocolKeys::kSwitch6, 6},
                {ProtocolKeys::kSwitch3, 3}, {ProtocolKeys::kSwitch4, 4}, {ProtocolKeys::kSwitch2, 2}};
  for (const auto& s : kOrder) {
    int32_t value = 0;
    if (!r.IntText(*switches, s.key, value, KeyUse::Untested)) return false;
    // Switch numbers start at 1 and slots at 0, so switch 5 fills slot 4. A 0 or a 2 stores false,
    // which is not the same as the none of a switch that was not reached.
    featureSwitches[static_cast<size_t>(s.number - 1)] = value == 1;
  }
  return true;
}

}  // namespace game
