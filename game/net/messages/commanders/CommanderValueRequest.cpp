/*
 * Sends a commander id with one value and reads back counter points and a second value. The reply
 * must be an object, or the read fails.
 */
#include "game/net/messages/commanders/CommanderValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

CommanderValueRequest::CommanderValueRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderValueRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kValue, value1).Done();
}

bool CommanderValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // counterPoints is required and read first, so when it fails value2 is not touched. A missing
  // second value alone does not fail the read.
  return r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints) &&
         r.IntText(*p, ProtocolKeys::kSecondValue, value2, kOptional);
}

}  // namespace game
