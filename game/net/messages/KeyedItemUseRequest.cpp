/*
 * The caller sets the key and count beforehand, since GetParams takes the fields as they stand
 * when it runs; a count of 3 goes out as the text "3".
 */
#include "game/net/messages/KeyedItemUseRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/platform/AccountSession.h"

namespace game {

KeyedItemUseRequest::KeyedItemUseRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> KeyedItemUseRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kUserId, AccountSession::Instance().GetUserId())
      .Text(ProtocolKeys::kItemKey, keyedItemKey)
      .IntText(ProtocolKeys::kCount, keyedCount)
      .Done();
}

}  // namespace game
