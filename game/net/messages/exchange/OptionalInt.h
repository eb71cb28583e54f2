#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/json/JsonData.h"
#include "game/net/ReplyReader.h"

namespace game {

// An optional number: none when the key is missing.
bool OptionalInt(ReplyReader& r, const JsonObject& p, std::string_view key, std::optional<int32_t>& out);

}  // namespace game
