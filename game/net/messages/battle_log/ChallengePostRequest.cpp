/*
 * Sends a text with its kind and accepts the reply only if it holds a status that is neither
 * missing nor null.
 */
#include "game/net/messages/battle_log/ChallengePostRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ChallengePostRequest::ChallengePostRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ChallengePostRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, postKind).Text(ProtocolKeys::kPostText, postText).Done();
}

bool ChallengePostRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  const JsonData* status = p->find(ProtocolKeys::kStatus);
  // Both cases end here without touching postStatus, so {"status":null} returns false and leaves
  // 0. A status of 1 or "1" goes on to the reader below.
  if (status == nullptr || status->IsNull()) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, postStatus);
}

}  // namespace game
