/*
 * Posts a user id with a flag value and reads an optional status from the reply.
 */
#include "game/net/messages/board/MemberBoardFlagRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

MemberBoardFlagRequest::MemberBoardFlagRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

// The caller must set value to kValueOn or kValueOff first, since its initial 0 is neither of
// them.
std::optional<JsonData> MemberBoardFlagRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kUserId, userId).Int(ProtocolKeys::kRegistrationFlag, value).Done();
}

bool MemberBoardFlagRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // A missing status is accepted; only a payload that is no object or a status that cannot be read
  // gives false.
  return r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional);
}

}  // namespace game
