/*
 * Writes the unit type and lane that several unit level requests share, both as decimal texts. The
 * writer is returned unfinished, so a caller can add parameters before Done.
 */
#include "game/net/messages/production/TypeAndLane.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ParamWriter TypeAndLane(int32_t unitType, int32_t lane) {
  ParamWriter params;
  params.IntText(ProtocolKeys::kUnitType, unitType).IntText(ProtocolKeys::kLane, lane);
  return params;
}

}  // namespace game
