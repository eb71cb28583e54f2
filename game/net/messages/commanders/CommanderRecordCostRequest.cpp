/*
 * Asks for the cost of a record by its id and reads one result number. ReadReply is lenient: it
 * accepts a reply without an object and an object without the entry.
 */
#include "game/net/messages/commanders/CommanderRecordCostRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

CommanderRecordCostRequest::CommanderRecordCostRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderRecordCostRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRecordId, recordId).Done();
}

bool CommanderRecordCostRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Nothing is written here, so result keeps the value it had before the reply.
  if (p == nullptr) return true;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kResult, result, kOptional);
}

}  // namespace game
