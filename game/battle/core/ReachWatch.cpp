/*
 * Files resting entities under each grid cell of their span, so an entry landing in a cell wakes
 * just those watching it. The watcher list, the cell lists and the row bits describe the same
 * watches, so Watch and Unwatch change them together.
 */
#include "game/battle/core/ReachWatch.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "game/battle/core/BattleEntity.h"

namespace game {

namespace {
constexpr int32_t kSide = TargetGrid::kCellsPerSide;

// Calls visit with each cell index of the span.
template <class Visit>
void ForEachCell(const TargetGrid::Span& span, Visit&& visit) {
  for (int32_t y = span.y0; span.columns != 0 && y <= span.y1; ++y) {
    // Clearing the lowest set bit steps through the marked columns: 0b1010 in row 2 visits 2 *
    // kSide + 1, then 2 * kSide + 3.
    for (uint64_t marks = span.columns; marks != 0; marks &= marks - 1) visit(y, y * kSide + std::countr_zero(marks));
  }
}
}  // namespace

void ReachWatch::Watch(BattleEntity* entity, const TargetGrid::Span& span) {
  // Watching again replaces the old span; otherwise the entity would be listed twice.
  Unwatch(entity);
  if (cells_.empty()) {
    cells_.resize(static_cast<size_t>(kSide) * kSide);
    rowMarks_.assign(static_cast<size_t>(kSide), 0);
  }
  watchers_.push_back({entity, span});
  ForEachCell(span, [&](int32_t y, int32_t cell) {
    cells_[static_cast<size_t>(cell)].push_back(entity);
    rowMarks_[static_cast<size_t>(y)] |= uint64_t{1} << (cell % kSide);
  });
}

void ReachWatch::Unwatch(BattleEntity* entity) {
  const auto at = std::find_if(watchers_.begin(), watchers_.end(), [entity](const Watcher& w) { return w.entity == entity; });
  if (at == watchers_.end()) return;
  ForEachCell(at->span, [&](int32_t y, int32_t cell) {
    auto& list = cells_[static_cast<size_t>(cell)];
    list.erase(std::find(list.begin(), list.end(), entity));
    // The bit stays while another entity still watches this cell.
    if (list.empty()) rowMarks_[static_cast<size_t>(y)] &= ~(uint64_t{1} << (cell % kSide));
  });
  watchers_.erase(at);
}

void ReachWatch::CellFilledSlow(int32_t cell) {
  if (cell < 0 || cell >= kSide * kSide) {
    WakeAllSlow();
    return;
  }
  // The header calls this only with watchers present, so the row marks are already sized.
  if ((rowMarks_[static_cast<size_t>(cell / kSide)] >> (cell % kSide) & 1u) == 0) return;
  Wake(cells_[static_cast<size_t>(cell)]);
}

void ReachWatch::WakeAllSlow() {
  std::vector<BattleEntity*> all;
  all.reserve(watchers_.size());
  for (const Watcher& w : watchers_) all.push_back(w.entity);
  Wake(std::move(all));
}

void ReachWatch::Wake(std::vector<BattleEntity*> entities) {
  // Each wake takes its entity out of the watch (the copy stays whole).
  for (BattleEntity* e : entities) {
    // Unwatching must come first: done after the step, it would drop a watch the step had just
    // filed.
    Unwatch(e);
    e->WakeStep();
  }
}

}  // namespace game
