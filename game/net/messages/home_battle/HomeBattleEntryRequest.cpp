/*
 * Posts no parameters and reads eight totals and gains from the reply, each a decimal text.
 */
#include "game/net/messages/home_battle/HomeBattleEntryRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleEntryRequest::HomeBattleEntryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleEntryRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first key that is missing or unreadable. Fields before it are already
  // filled and later ones keep 0, so a reply refused at its last key, gain4, has set the other
  // seven, and a false result must not be taken as nothing changed.
  return r.IntText(*p, ProtocolKeys::kWallet1, resource1) && r.IntText(*p, ProtocolKeys::kGainResource1, resource1Gain) &&
         r.IntText(*p, ProtocolKeys::kWallet2, resource2) && r.IntText(*p, ProtocolKeys::kGainResource2, resource2Gain) &&
         r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints) &&
         r.IntText(*p, ProtocolKeys::kCounterGain, counterGain) &&
         r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints) && r.IntText(*p, ProtocolKeys::kGain4, gain4);
}

}  // namespace game
