/*
 * Submits the caller's building ids as one list and reads the wallet texts that come back.
 */
#include "game/net/messages/battles/IdListSubmitRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

IdListSubmitRequest::IdListSubmitRequest(ServerRequestCallbackPtr callback) : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> IdListSubmitRequest::GetParams() {
  return ParamWriter().Value(ProtocolKeys::kIdList, JsonData(ParamWriter::IntList(ids))).Done();
}

bool IdListSubmitRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Returns before any wallet text is touched, so they keep what they held.
  if (p == nullptr) return true;
  ReplyReader r;
  // The amounts are kept as texts in fields inherited through WalletCheckRequest, with premium in
  // the fourth; the first one that fails to read stops the rest.
  return r.Text(*p, ProtocolKeys::kWallet1, replyWallet1, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kWallet2, replyWallet2, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kPremium, replyWallet4, KeyUse::Optional);
}

}  // namespace game
