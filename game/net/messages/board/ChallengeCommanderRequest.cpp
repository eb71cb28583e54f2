/*
 * Posts an entry id with the commander chosen for it and takes the status from the reply.
 */
#include "game/net/messages/board/ChallengeCommanderRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/board/BoardReply.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ChallengeCommanderRequest::ChallengeCommanderRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ChallengeCommanderRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kEntry, entryId)
      .Int(ProtocolKeys::kCommanderId, commanderId)
      .Done();
}

bool ChallengeCommanderRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  // WithStatus fills status and hands back the reply's object. Nothing else is read, so a null
  // result is the one way this fails.
  const JsonObject* p = BoardReply::WithStatus(r, payload, status);
  return p != nullptr;
}

}  // namespace game
