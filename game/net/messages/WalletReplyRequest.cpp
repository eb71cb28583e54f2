/*
 * Reads the wallet reply for the requests derived from it, keeping the amounts as texts. The third
 * wallet and both extras may be missing; reading stops at the first failure, with the earlier
 * fields already set.
 */
#include "game/net/messages/WalletReplyRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"

namespace game {

bool WalletReplyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kPremium, replyWallet4) &&
         r.Text(*p, ProtocolKeys::kCounterPoints, replyExtra1, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kCappedPoints, replyExtra2, KeyUse::Optional);
}

}  // namespace game
