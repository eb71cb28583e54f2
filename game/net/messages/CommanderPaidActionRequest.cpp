/*
 * Sends a commander id with a second value and reads back a premium text and a status number. A
 * reply that is not an object fails the read; premium is read first, so status keeps its old value
 * when premium fails.
 */
#include "game/net/messages/CommanderPaidActionRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderPaidActionRequest::CommanderPaidActionRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CommanderPaidActionRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kSecondValue, second).Done();
}

bool CommanderPaidActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Text(*p, ProtocolKeys::kPremium, replyPremium) && r.IntText(*p, ProtocolKeys::kStatus, status);
}

}  // namespace game
