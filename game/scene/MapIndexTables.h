#pragma once
// The two tables a map file's object index goes through to become a data
// table id: objects of the first category through the troop table, objects
// of the second category through the building type table, both in the order
// of the map files' indices.

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

class MapIndexTables {
 public:
  static constexpr std::array<int32_t, 15> troopIds = {21, 22, 23, 24, 25, 26, 27, 28,
                                                       29, 30, 31, 32, 33, 34, 35};
  static constexpr std::array<int32_t, 16> buildingTypeIds = {1, 2, 3, 4, 5, 6, 7, 8,
                                                              9, 10, 11, 12, 13, 14, 15, 16};

  // The id at a map file's index; 0 (no such id) for an index the table
  // does not have, since the index comes from a file.
  static int32_t TroopIdAt(int32_t index) { return At(troopIds, index); }
  static int32_t BuildingTypeIdAt(int32_t index) { return At(buildingTypeIds, index); }

 private:
  template <std::size_t N>
  static constexpr int32_t At(const std::array<int32_t, N>& table, int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)] : 0;
  }
};

}  // namespace game
