/*
 * Sends the unit type and its lane through the shared TypeAndLane writer; the reply is read by
 * WalletReplyRequest, from which the request derives.
 */
#include "game/net/messages/UnitLevelStartRequest.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/TypeAndLane.h"

namespace game {

UnitLevelStartRequest::UnitLevelStartRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelStartRequest::GetParams() { return TypeAndLane(unitType, lane).Done(); }

}  // namespace game
