#pragma once

#include <cstdint>

#include "game/json/JsonData.h"

namespace game {

// A result read from an object payload: false for any other payload.
bool ReadResult(const JsonData* payload, int32_t& result);

}  // namespace game
