/*
 * Reads the four texts in a fixed order joined by &&, so the first field that fails refuses the
 * reply and leaves the later members as they were.
 */
#include "game/net/messages/WalletTextsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool WalletTextsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3) && r.Text(*p, ProtocolKeys::kPremium, replyWallet4);
}

}  // namespace game
