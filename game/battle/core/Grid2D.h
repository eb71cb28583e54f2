#pragma once
// A two-dimensional array indexed [x, y], x along the first dimension, as
// the battle's occupancy and navigation grids are. Shared by handle: the map
// loader and the battle world hold the same grid, and a copy is explicit.

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace game {

template <class T>
class Grid2D {
 public:
  Grid2D() = default;
  Grid2D(int32_t width, int32_t height, T fill = T{})
      : width_(width < 0 ? 0 : width),
        height_(height < 0 ? 0 : height),
        cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

  int32_t width() const { return width_; }    // first dimension
  int32_t height() const { return height_; }  // second dimension
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Unchecked, for loops that stay inside the grid.
  T& operator()(int32_t x, int32_t y) { return cells_[Index(x, y)]; }
  const T& operator()(int32_t x, int32_t y) const { return cells_[Index(x, y)]; }
  // Checked: std::out_of_range outside the grid.
  T& at(int32_t x, int32_t y) {
    if (!Contains(x, y)) throw std::out_of_range("grid cell outside the grid");
    return cells_[Index(x, y)];
  }
  const T& at(int32_t x, int32_t y) const {
    if (!Contains(x, y)) throw std::out_of_range("grid cell outside the grid");
    return cells_[Index(x, y)];
  }

  void Fill(T value) { cells_.assign(cells_.size(), value); }

 private:
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
  }

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<T> cells_;
};

}  // namespace game
