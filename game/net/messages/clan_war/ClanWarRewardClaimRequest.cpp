/*
 * Claims the rewards and reads the player's new amounts from the reply, which must be an object.
 */
#include "game/net/messages/clan_war/ClanWarRewardClaimRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"

namespace game {

ClanWarRewardClaimRequest::ClanWarRewardClaimRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarRewardClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  constexpr KeyUse kOpt = KeyUse::Optional;
  ReplyReader r;
  // The chain stops at the first unreadable value: if walletAmount2 fails, walletAmount1 is
  // already written and the later amounts are not read. An absent key is no failure, so a 0 may
  // also mean that the reply left the amount out.
  return r.IntText(*p, ProtocolKeys::kWallet1, walletAmount1, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWallet2, walletAmount2, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWallet3, walletAmount3, kOpt) &&
         r.IntText(*p, ProtocolKeys::kPremium, premiumAmount, kOpt) &&
         r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarRewardCapped, cappedPoints, kOpt);
}

}  // namespace game
