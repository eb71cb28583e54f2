#pragma once

#include <string_view>

#include "game/json/JsonData.h"
#include "game/net/ReplyReader.h"

namespace game {

// The value under the key, which must be a list.
const JsonList* RequiredList(ReplyReader& r, const JsonObject& from, std::string_view key);

}  // namespace game
