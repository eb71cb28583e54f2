#pragma once

#include <vector>

#include "game/json/JsonData.h"
#include "game/net/messages/UnitCountRecord.h"

namespace game {

// {"<unit id>": "<count>", ...}
JsonData CountTexts(const std::vector<UnitCountRecord>& counts);

}  // namespace game
