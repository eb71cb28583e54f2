/*
 * Posts five reward amounts as JSON numbers and reads five totals back as decimal texts under the
 * same keys. The sent and the received amounts live in separate fields, so reading the reply does
 * not overwrite what was claimed.
 */
#include "game/net/messages/rank/RankSyncRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

RankSyncRequest::RankSyncRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RankSyncRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kWallet1, sentWallet1)
      .Int(ProtocolKeys::kWallet2, sentWallet2)
      .Int(ProtocolKeys::kWallet3, sentWallet3)
      .Int(ProtocolKeys::kCappedPoints, sentCapped)
      .Int(ProtocolKeys::kCounterPoints, sentCounter)
      .Done();
}

bool RankSyncRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first bad value: if the third wallet fails, the first two already hold
  // new totals and both points fields are still unread.
  return r.IntText(*p, ProtocolKeys::kWallet1, wallet1) && r.IntText(*p, ProtocolKeys::kWallet2, wallet2) &&
         r.IntText(*p, ProtocolKeys::kWallet3, wallet3) && r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints) &&
         r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints);
}

}  // namespace game
