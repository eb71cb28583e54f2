#pragma once
// The reply shape of the commands that answer with one value: an object
// holding one required text (a JSON string or null).

#include <optional>
#include <string>
#include <string_view>

#include "game/json/JsonData.h"

namespace game {

// False for a payload that is not an object, a missing key or a value that
// is not a text; `out` changes only on success.
bool ReadSingleText(const JsonData* payload, std::string_view key, std::optional<std::string>& out);

}  // namespace game
