/*
 * Reads a required result code and, depending on it, one further value from the reply.
 */
#include "game/net/messages/production/ProductionPremiumRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ProductionPremiumRequest::ProductionPremiumRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ProductionPremiumRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kResult, result)) return false;
  // With result 1 the second value is read, and a bad one fails the reply. With any other result,
  // such as 2, the reply succeeds and resultValue is left untouched.
  return result != 1 || r.IntText(*p, ProtocolKeys::kSecondValue, resultValue, KeyUse::Optional);
}

}  // namespace game
