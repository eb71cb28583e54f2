/*
 * Sends the unit type and lane through TypeAndLane, which gives both as decimal texts, and
 * finishes the writer at once because nothing else is added.
 */
#include "game/net/messages/production/UnitLevelDoneRequest.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/production/TypeAndLane.h"

namespace game {

UnitLevelDoneRequest::UnitLevelDoneRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelDoneRequest::GetParams() { return TypeAndLane(unitType, lane).Done(); }

}  // namespace game
