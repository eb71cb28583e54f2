/*
 * Sends the user id and the layout value only; the inherited mode is never written, and the
 * inherited reader fills `layouts`.
 */
#include "game/net/messages/base/BaseLayoutByValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> BaseLayoutByValueRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Int(ProtocolKeys::kLayoutValue, layoutValue).Done();
}

}  // namespace game
