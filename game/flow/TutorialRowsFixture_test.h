#pragma once
// Test support only: the cells of one row of the tutorial action table, with
// a dialog, no start restriction (kind 1) and a completion that never holds
// (kind 0), so the tutorial waits on the action until the player performs it.

#include <cstdint>
#include <string>
#include <vector>

namespace game::testing {

// The step, its kind (column 1), the action and the action after it.
inline std::vector<std::string> TutorialActionCells(int32_t step, int32_t action, int32_t kind = 1,
                                                    int32_t next = 0) {
  std::vector<std::string> row(18, "0");
  row[0] = std::to_string(step);
  row[1] = std::to_string(kind);
  row[3] = std::to_string(action);
  row[4] = std::to_string(next);
  row[5] = "-";
  row[6] = "Do it";
  row[9] = "1";
  row[13] = "-";
  row[14] = "-";
  return row;
}

}  // namespace game::testing
