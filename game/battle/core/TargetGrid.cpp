/*
 * Files registrations under the cell their entity stands in and gathers those near a box. Three
 * records must agree: the cell's entries, the row's bit for that cell, and the filing kept on the
 * registration, which names the cell without asking the entity. Add and Remove keep all three in
 * step, a move goes through EntityMoved and Refile, and entries and marks change only in Put and
 * TakeOut. Query reads the marks, collects the entries and sorts them by sequence number.
 */
#include "game/battle/core/TargetGrid.h"

#include "game/battle/core/ReachWatch.h"

#include <algorithm>
#include <bit>

#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/WorldRegistration.h"

namespace game {

TargetGrid::TargetGrid()
    : cells_(static_cast<size_t>(kNowhere) + 1), rowMarks_(static_cast<size_t>(kCellsPerSide), 0) {}

// kNowhere is 4096, which would be row 64 where rows run from 0 to 63, so it gets no mark. Cell
// 130 is row 2, bit 2.
void TargetGrid::Put(int32_t cell, const Entry& entry) {
  cells_[static_cast<size_t>(cell)].push_back(entry);
  if (cell != kNowhere) rowMarks_[static_cast<size_t>(cell / kCellsPerSide)] |= uint64_t{1} << (cell % kCellsPerSide);
  if (watch_ != nullptr) watch_->CellFilled(cell);
}

// The last entry fills the gap, so the order within a cell is lost; Query's sort restores it.
void TargetGrid::TakeOut(int32_t cell, std::vector<Entry>::iterator entry) {
  auto& entries = cells_[static_cast<size_t>(cell)];
  *entry = entries.back();
  entries.pop_back();
  if (entries.empty() && cell != kNowhere) {
    rowMarks_[static_cast<size_t>(cell / kCellsPerSide)] &= ~(uint64_t{1} << (cell % kCellsPerSide));
  }
}

int32_t TargetGrid::CellAt(const BattleEntity* entity) {
  if (entity == nullptr) return kNowhere;
  return Column(entity->position.y) * kCellsPerSide + Column(entity->position.x);
}

void TargetGrid::Add(WorldRegistration* registration, uint64_t seq) {
  BattleEntity* entity = registration->Entity();
  const int32_t cell = CellAt(entity);
  Put(cell, {seq, registration});
  ++count_;
  registration->gridFilings.push_back({this, seq, cell});
  if (entity != nullptr) {
    auto& held = entity->gridRegistrations_;
    if (std::find(held.begin(), held.end(), registration) == held.end()) held.push_back(registration);
  }
}

// Goes by the recorded cell, so it also works once the entity is gone. A pair that was never filed
// is ignored.
void TargetGrid::Remove(WorldRegistration* registration, uint64_t seq) {
  auto& filings = registration->gridFilings;
  const auto filing =
      std::find_if(filings.begin(), filings.end(), [&](const auto& f) { return f.grid == this && f.seq == seq; });
  if (filing == filings.end()) return;
  auto& cell = cells_[static_cast<size_t>(filing->cell)];
  const auto entry = std::find_if(cell.begin(), cell.end(), [&](const Entry& e) { return e.seq == seq; });
  if (entry != cell.end()) {
    TakeOut(filing->cell, entry);
    --count_;
  }
  filings.erase(filing);
  // An entity already gone took its list of registrations with it.
  if (BattleEntity* entity = registration->Entity(); entity != nullptr && filings.empty()) {
    auto& held = entity->gridRegistrations_;
    held.erase(std::remove(held.begin(), held.end(), registration), held.end());
  }
}

// The count stays as it is, and the caller updates the filing's cell.
void TargetGrid::Refile(WorldRegistration* registration, uint64_t seq, int32_t from, int32_t to) {
  auto& source = cells_[static_cast<size_t>(from)];
  const auto entry = std::find_if(source.begin(), source.end(), [&](const Entry& e) { return e.seq == seq; });
  if (entry == source.end()) return;
  TakeOut(from, entry);
  Put(to, {seq, registration});
}

void TargetGrid::EntityMoved(BattleEntity& entity) {
  const int32_t cell = CellAt(&entity);
  for (WorldRegistration* registration : entity.gridRegistrations_) {
    for (auto& filing : registration->gridFilings) {
      // Filings in kNowhere stay there even if the registration has an entity by now; every query
      // returns them anyway.
      if (filing.cell == cell || filing.cell == kNowhere) continue;
      filing.grid->Refile(registration, filing.seq, filing.cell, cell);
      filing.cell = cell;
    }
  }
}

void TargetGrid::Query(Fixed minX, Fixed maxX, Fixed minY, Fixed maxY, std::vector<WorldRegistration*>& out) const {
  // One scratch vector per thread, for battles side by side.
  thread_local std::vector<Entry> found;
  found.clear();
  const auto [y0, y1, columns] = SpanOf(minX, maxX, minY, maxY);
  for (int32_t y = y0; columns != 0 && y <= y1; ++y) {
    // Left to right, as a walk over every cell of the row.
    for (uint64_t marks = rowMarks_[static_cast<size_t>(y)] & columns; marks != 0; marks &= marks - 1) {
      // The lowest set bit is the leftmost column, and `marks &= marks - 1` clears it: marks of
      // 10100 in binary visit columns 2 and 4.
      const int32_t x = std::countr_zero(marks);
      const auto& cell = cells_[static_cast<size_t>(y * kCellsPerSide + x)];
      found.insert(found.end(), cell.begin(), cell.end());
    }
  }
  const auto& nowhere = cells_[static_cast<size_t>(kNowhere)];
  found.insert(found.end(), nowhere.begin(), nowhere.end());
  // Sequence numbers are unique: the order is the list's.
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
  const size_t at = out.size();
  out.resize(at + found.size());
  for (size_t i = 0; i < found.size(); ++i) out[at + i] = found[i].registration;
}

}  // namespace game
