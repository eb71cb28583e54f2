/*
 * Claims the daily reward and takes the wallet amounts from the reply, noting which of them were
 * present.
 */
#include "game/net/messages/battles/DailyRewardClaimRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

DailyRewardClaimRequest::DailyRewardClaimRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool DailyRewardClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Presence is taken from the keys before any amount is read, so a returned 0 can be told from a
  // missing amount: a reply with only kWallet2 gives false, true, false, false. The flags stay set
  // even when a read below then fails.
  walletReturned = {p->find(ProtocolKeys::kWallet1) != nullptr, p->find(ProtocolKeys::kWallet2) != nullptr,
                    p->find(ProtocolKeys::kWallet3) != nullptr, p->find(ProtocolKeys::kPremium) != nullptr};
  return r.IntText(*p, ProtocolKeys::kSecondsLeft, secondsLeft) &&
         r.Int(*p, ProtocolKeys::kWallet1, wallet1, kOptional) && r.Int(*p, ProtocolKeys::kWallet2, wallet2, kOptional) &&
         r.Int(*p, ProtocolKeys::kWallet3, wallet3, kOptional) &&
         r.Int(*p, ProtocolKeys::kPremium, walletPremium, kOptional);
}

}  // namespace game
