/*
 * Posts an entry id and reads back the status and, where the reply has one, a challenge value.
 */
#include "game/net/messages/board/EntryChallengeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/board/BoardReply.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryChallengeRequest::EntryChallengeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryChallengeRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kEntry, entryId)
      .Done();
}

bool EntryChallengeRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = BoardReply::WithStatus(r, payload, status);
  if (p == nullptr) return false;
  // The value may be missing without failing the reply, so a true result does not prove that
  // challengeValue was sent.
  return r.Int(*p, ProtocolKeys::kBoardChallengeValue, challengeValue, KeyUse::Optional);
}

}  // namespace game
