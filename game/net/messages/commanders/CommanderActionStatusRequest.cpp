/*
 * Writes the commander id and the second value as numbers, then reads back the premium as text and
 * the status as a number. Both reply keys are required, and a payload that is not an object fails.
 */
#include "game/net/messages/commanders/CommanderActionStatusRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderActionStatusRequest::CommanderActionStatusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CommanderActionStatusRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kSecondValue, second).Done();
}

bool CommanderActionStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The premium is read first, so a reply without it leaves status untouched.
  return r.Text(*p, ProtocolKeys::kPremium, replyPremium) && r.IntText(*p, ProtocolKeys::kStatus, status);
}

}  // namespace game
