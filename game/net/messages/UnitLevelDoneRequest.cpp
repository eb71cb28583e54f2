/*
 * Sends the unit type and its lane, both taken from the request's fields at the moment GetParams
 * runs, through the shared TypeAndLane writer.
 */
#include "game/net/messages/UnitLevelDoneRequest.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/TypeAndLane.h"

namespace game {

UnitLevelDoneRequest::UnitLevelDoneRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelDoneRequest::GetParams() { return TypeAndLane(unitType, lane).Done(); }

}  // namespace game
