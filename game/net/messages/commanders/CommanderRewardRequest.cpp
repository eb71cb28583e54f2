/*
 * Claims a reward for a commander and reads the four wallet amounts and a result. The sentWallet
 * fields are for the caller's own use and are not among the parameters.
 */
#include "game/net/messages/commanders/CommanderRewardRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderRewardRequest::CommanderRewardRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderRewardRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kValue, value1).Done();
}

bool CommanderRewardRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Wallet amounts are kept as text, and only result becomes a number. A failure partway leaves
  // the earlier amounts already stored.
  return r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3) && r.Text(*p, ProtocolKeys::kPremium, replyWallet4) &&
         r.IntText(*p, ProtocolKeys::kResult, result);
}

}  // namespace game
