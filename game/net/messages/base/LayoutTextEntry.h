#pragma once
// One map object of a base layout as the server lists it: a text of five
// fields separated by '|' (id, type, level, grid x, grid y), kept unparsed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <array>
#include "game/json/JsonData.h"

namespace game {

struct LayoutTextEntry {
  std::array<std::string, 5> fields;
};

// The reply of the layout commands: a list of texts. False for a payload that
// is not a list, or at a text of fewer than five fields (the entries before it
// stay); an element that is not a text is a decoding failure; empty texts are
// skipped and fields past the fifth ignored. `out` is emptied first.
bool ReadLayoutTexts(const JsonData* payload, std::vector<LayoutTextEntry>& out);

}  // namespace game
