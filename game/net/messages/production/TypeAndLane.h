#pragma once

#include <cstdint>

#include "game/net/messages/ParamWriter.h"

namespace game {

// Shared by UnitLevelDoneRequest, UnitLevelFinishNowRequest and UnitLevelStartRequest.
ParamWriter TypeAndLane(int32_t unitType, int32_t lane);

}  // namespace game
