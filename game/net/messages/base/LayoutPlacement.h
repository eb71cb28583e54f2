#pragma once
// One object of a saved base layout: its id and its two position values, on
// the wire an object of three numbers under the placement keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {

class ReplyReader;

struct LayoutPlacement {
  int32_t objectId = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// The placements as a list of objects, in order.
JsonData PlacementList(const std::vector<LayoutPlacement>& placements);
// Appends one placement per element: the three keys, each required, of an
// object element; an element that is not an object adds a zero placement.
// False at a missing key (what was appended stays).
bool ReadPlacements(const JsonList& list, ReplyReader& r, std::vector<LayoutPlacement>& out);

}  // namespace game
