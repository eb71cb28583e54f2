#pragma once
// Test support only: rows of the battle ability table the battle screen
// reads.

#include <string>
#include <vector>

namespace game {

// A battle ability row: id, ability type, base cost, growth percent,
// premium price and unlock stage; level 1, power 1, one icon name.
inline std::vector<std::string> BattleFlowTestRow(int id, int type, int cost, const std::string& growth,
                                                  int price = 0, int unlock = 0) {
  std::vector<std::string> cells(13, "0");
  cells[0] = std::to_string(id);
  cells[1] = std::to_string(type);
  cells[2] = "";
  cells[3] = "";
  cells[4] = std::to_string(cost);
  cells[5] = growth;
  cells[6] = "1";
  cells[8] = std::to_string(price);
  cells[9] = std::to_string(unlock);
  cells[11] = "1";
  cells[12] = "icon";
  return cells;
}

}  // namespace game
