/*
 * Builds command 280009-style price lookups without parameters of its own and reads one value from
 * the reply object.
 */
#include "game/net/messages/home_battle/HomeBattleRunPriceRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleRunPriceRequest::HomeBattleRunPriceRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleRunPriceRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The price is required: without a readable one the method returns false, so price should be
  // used only after success.
  return r.IntText(*p, ProtocolKeys::kPrice, price);
}

}  // namespace game
