#pragma once
// A change of the inventory counts: three lists its users fill and hand to
// the inventory counts.

#include <cstdint>
#include <vector>

namespace game {

struct InventoryUpdate {
  std::vector<int32_t> list1;
  std::vector<int32_t> list2;
  std::vector<int32_t> list3;
};

}  // namespace game
