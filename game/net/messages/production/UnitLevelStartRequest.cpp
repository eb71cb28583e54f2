/*
 * Sends only the unit type and lane, as TypeAndLane writes them, with no cost among the
 * parameters. The reply side builds on WalletReplyRequest.
 */
#include "game/net/messages/production/UnitLevelStartRequest.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/production/TypeAndLane.h"

namespace game {

UnitLevelStartRequest::UnitLevelStartRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelStartRequest::GetParams() { return TypeAndLane(unitType, lane).Done(); }

}  // namespace game
