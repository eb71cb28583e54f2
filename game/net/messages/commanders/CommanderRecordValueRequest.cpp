/*
 * Fetches the value stored for one record. GetParams sends the record id, and ReadReply takes a
 * single optional number from the reply.
 */
#include "game/net/messages/commanders/CommanderRecordValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

CommanderRecordValueRequest::CommanderRecordValueRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderRecordValueRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRecordId, recordId).Done();
}

bool CommanderRecordValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A reply without an object counts as read and leaves recordValue as it was, so success alone
  // does not prove that a value arrived.
  if (p == nullptr) return true;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kRecordValue, recordValue, kOptional);
}

}  // namespace game
