#pragma once
// One unit type in a unit list: its id, how many there are, and their level.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct UnitEntry {
  int32_t unitId = 0;
  int32_t count = 0;
  int32_t level = 0;

  friend bool operator==(const UnitEntry&, const UnitEntry&) = default;
};

// A list of unit entries: an army, a squad or a garrison.
struct UnitComposition {
  std::vector<UnitEntry> units;
  std::vector<std::string> idTexts;
};

}  // namespace game
