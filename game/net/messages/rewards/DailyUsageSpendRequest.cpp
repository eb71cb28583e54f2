/*
 * Reads the premium amount left after one use, and notes whether the reply held it at all.
 */
#include "game/net/messages/rewards/DailyUsageSpendRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"

namespace game {

DailyUsageSpendRequest::DailyUsageSpendRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool DailyUsageSpendRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // This tests only that the key is there, so it is true even if the text then fails to read.
  premiumSent = p->contains(ProtocolKeys::kPremium);
  return r.IntText(*p, ProtocolKeys::kPremium, premium, KeyUse::Optional);
}

}  // namespace game
