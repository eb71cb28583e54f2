#pragma once
// The grid the buildings of the shown base stand on: one int per cell, the
// placement id whose footprint covers it or EmptyCellValue. A lazily created
// singleton. Only the cell grid is here yet; the placements, the half-cell
// and coverage grids and the layout builder join it later.

#include <array>
#include <cstdint>

namespace game {

struct MapObjectData;

class BaseLayout {
 public:
  static constexpr int32_t GridRows = 50;     // extent of x
  static constexpr int32_t GridColumns = 50;  // extent of y
  static constexpr int32_t BorderMargin = 2;
  static constexpr int32_t EmptyCellValue = 0;
  static constexpr int32_t OutsideCellValue = -1000;

  static BaseLayout& Instance();
  static void ResetForTesting();

  // Outside the playable part (x or y below 2 or above 47).
  static bool IsCellOutside(int32_t x, int32_t y);
  // OutsideCellValue for a cell that is not playable, else the cell's id.
  int32_t GetCell(int32_t x, int32_t y) const;
  // The record's id into every playable cell its footprint covers.
  void WriteFootprintIds(const MapObjectData& record);

 private:
  BaseLayout() { cells_.fill(EmptyCellValue); }
  std::array<int32_t, GridRows * GridColumns> cells_{};
};

}  // namespace game
