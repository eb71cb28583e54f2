/*
 * Sends the flag and hands the reply to the helper shared by the board's requests, which fills the
 * status.
 */
#include "game/net/messages/board/BoardFlagRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/messages/board/BoardReply.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BoardFlagRequest::BoardFlagRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BoardFlagRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kRegistrationFlag, flag)
      .Done();
}

bool BoardFlagRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = BoardReply::WithStatus(r, payload, status);
  // Nothing but the status is wanted, so the returned object serves only as the verdict, null
  // meaning refused.
  return p != nullptr;
}

}  // namespace game
