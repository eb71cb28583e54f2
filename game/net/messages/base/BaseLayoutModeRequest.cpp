/*
 * Sends the user id and the mode, and adds the layout value only in mode 2. In another mode a
 * value set by the caller is left out without an error.
 */
#include "game/net/messages/base/BaseLayoutModeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BaseLayoutModeRequest::BaseLayoutModeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BaseLayoutModeRequest::GetParams() {
  ParamWriter w;
  w.Text(ProtocolKeys::kPlayerId, userId).Int(ProtocolKeys::kKind, mode);
  if (mode == kValueMode) w.Int(ProtocolKeys::kLayoutValue, layoutValue);
  return w.Done();
}

}  // namespace game
