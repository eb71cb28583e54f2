/*
 * Writes and reads the exchange shared by the requests that spend premium on a commander. The flag
 * readsValue_, set by a derived constructor, decides whether ReadReply expects one entry or two.
 */
#include "game/net/messages/commanders/CommanderPremiumRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> CommanderPremiumRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kPremium, premium).Done();
}

bool CommanderPremiumRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // When the value is expected but fails, replyPremium is left untouched.
  if (readsValue_ && !r.IntText(*p, ProtocolKeys::kCommanderValue, value_)) return false;
  return r.IntText(*p, ProtocolKeys::kPremium, replyPremium);
}

}  // namespace game
