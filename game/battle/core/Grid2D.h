#pragma once
// A two-dimensional array indexed [x, y], x along the first dimension, as
// the battle's occupancy and navigation grids are. Shared by handle: the map
// loader and the battle world hold the same grid, and a copy is explicit.
//
// A grid tells whether its cells may have changed: each grid object has an
// identity no other grid of its kind in the process shares (a copy or a move
// takes a new one), and every access that may write a cell (the non-const
// accessors and Fill) counts as a change. Two reads of the same identity and
// change count saw the same cells, so what was worked out from the cells can
// be kept under that pair (the path requests keep routes so). A reference
// from a non-const accessor is not kept to write through later.
//
// A grid can also log which cells its changes touched (KeepChangeLog), so
// that what was worked out from a part of the grid can be kept past changes
// elsewhere: ChangedSince tells whether any cell of a box may have changed
// since a given change count.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <utility>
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
  Grid2D(const Grid2D& other) : width_(other.width_), height_(other.height_), cells_(other.cells_) {}
  Grid2D(Grid2D&& other) noexcept
      : width_(std::exchange(other.width_, 0)),
        height_(std::exchange(other.height_, 0)),
        cells_(std::move(other.cells_)) {
    other.cells_.clear();
    ++other.changes_;
    other.ForgetChangeLog();
  }
  Grid2D& operator=(const Grid2D& other) {
    if (this != &other) {
      width_ = other.width_;
      height_ = other.height_;
      cells_ = other.cells_;
      identity_ = NewIdentity();
      StopChangeLog();
    }
    return *this;
  }
  Grid2D& operator=(Grid2D&& other) noexcept {
    if (this != &other) {
      width_ = std::exchange(other.width_, 0);
      height_ = std::exchange(other.height_, 0);
      cells_ = std::move(other.cells_);
      other.cells_.clear();
      ++other.changes_;
      other.ForgetChangeLog();
      identity_ = NewIdentity();
      StopChangeLog();
    }
    return *this;
  }
  ~Grid2D() = default;

  int32_t width() const { return width_; }    // first dimension
  int32_t height() const { return height_; }  // second dimension
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Unchecked, for loops that stay inside the grid.
  T& operator()(int32_t x, int32_t y) {
    NoteChange(x, y);
    return cells_[Index(x, y)];
  }
  const T& operator()(int32_t x, int32_t y) const { return cells_[Index(x, y)]; }
  // Checked: std::out_of_range outside the grid.
  T& at(int32_t x, int32_t y) {
    if (!Contains(x, y)) throw std::out_of_range("grid cell outside the grid");
    NoteChange(x, y);
    return cells_[Index(x, y)];
  }
  // The cells, cell (x, y) at x * height() + y; for reading only.
  const T* data() const { return cells_.data(); }
  const T& at(int32_t x, int32_t y) const {
    if (!Contains(x, y)) throw std::out_of_range("grid cell outside the grid");
    return cells_[Index(x, y)];
  }

  void Fill(T value) {
    ++changes_;
    ForgetChangeLog();
    cells_.assign(cells_.size(), value);
  }

  uint64_t identity() const { return identity_; }
  uint64_t changes() const { return changes_; }

  // From now on each change notes its cell (the log keeps the last
  // kMaxLoggedChanges of them). Logging is no change of the cells.
  void KeepChangeLog() const {
    if (logging_) return;
    logging_ = true;
    logStart_ = changes_;
    log_.clear();
  }
  // Whether a cell inside [x0, x1] x [y0, y1] may have changed after the
  // change count `since`: true when the log does not reach back that far.
  bool ChangedSince(uint64_t since, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    if (since == changes_) return false;
    if (!logging_ || since < logStart_ || since > changes_) return true;
    for (size_t i = static_cast<size_t>(since - logStart_); i < log_.size(); ++i) {
      const LoggedCell c = log_[i];
      if (c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1) return true;
    }
    return false;
  }
  // Calls visit(x, y) for the cell of every change after the change count
  // `since`, in order; false (and no call) when the log does not reach
  // back that far.
  template <class Visit>
  bool VisitChangesSince(uint64_t since, Visit&& visit) const {
    if (since == changes_) return true;
    if (!logging_ || since < logStart_ || since > changes_ || changes_ - logStart_ != log_.size()) return false;
    for (size_t i = static_cast<size_t>(since - logStart_); i < log_.size(); ++i) visit(log_[i].x, log_[i].y);
    return true;
  }

 private:
  static uint64_t NewIdentity() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

  struct LoggedCell {
    int32_t x, y;
  };
  static constexpr size_t kMaxLoggedChanges = size_t{1} << 16;

  void NoteChange(int32_t x, int32_t y) {
    ++changes_;
    if (!logging_) return;
    if (log_.size() >= kMaxLoggedChanges) {
      // The older half goes; what was worked out before it is redone.
      const size_t drop = kMaxLoggedChanges / 2;
      log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(drop));
      logStart_ += drop;
    }
    log_.push_back({x, y});
  }
  // A new identity: nothing worked out under the old one applies.
  void StopChangeLog() {
    logging_ = false;
    log_.clear();
  }
  // A change of every cell: nothing before it can be told apart.
  void ForgetChangeLog() {
    log_.clear();
    logStart_ = changes_;
  }

  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
  }

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<T> cells_;
  uint64_t identity_ = NewIdentity();
  uint64_t changes_ = 0;
  // The cells of the changes from logStart_ on, in order (KeepChangeLog).
  mutable bool logging_ = false;
  mutable uint64_t logStart_ = 0;
  mutable std::vector<LoggedCell> log_;
};

}  // namespace game
