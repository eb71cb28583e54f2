#pragma once
// One of the battle world's registration lists: the entries in the order
// they were appended (a removal keeps the order of the rest). The entries
// change only through the list's own operations, so that a list with a
// TargetGrid keeps its grid in step with it; reading is as a vector's.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/core/ReachWatch.h"
#include "game/battle/core/TargetGrid.h"

namespace game {

template <class T>
class TargetList {
 public:
  using value_type = std::shared_ptr<T>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = const_iterator;

  struct Indexed {};
  TargetList() = default;
  // A list whose entries a TargetGrid also holds.
  explicit TargetList(Indexed) : grid_(std::make_unique<TargetGrid>()) {}
  // One whose changes also wake the watch's resting searchers (not owned).
  TargetList(Indexed, ReachWatch* watch) : grid_(std::make_unique<TargetGrid>()), watch_(watch) {
    grid_->SetWatch(watch);
  }
  ~TargetList() { clear(); }
  TargetList(const TargetList&) = delete;
  TargetList& operator=(const TargetList&) = delete;
  // Takes the other list's entries; this list keeps its own grid (or none).
  TargetList& operator=(TargetList&& other) {
    if (this == &other) return *this;
    clear();
    for (const value_type& entry : other.entries_) push_back(entry);
    other.clear();
    return *this;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const value_type& operator[](size_t i) const { return entries_[i]; }
  const value_type& front() const { return entries_.front(); }
  const value_type& back() const { return entries_.back(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  void push_back(value_type entry) {
    ++version_;
    if (grid_) {
      grid_->Add(entry.get(), nextSeq_);
      seqs_.push_back(nextSeq_++);
    }
    entries_.push_back(std::move(entry));
    // A list this short is read whole, wherever its entries stand.
    if (watch_ != nullptr && entries_.size() < TargetGrid::kWholeListBelow) watch_->WakeAll();
  }
  iterator erase(const_iterator at) {
    const size_t i = static_cast<size_t>(at - entries_.begin());
    ++version_;
    if (grid_) {
      grid_->Remove(entries_[i].get(), seqs_[i]);
      seqs_.erase(seqs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const iterator next = entries_.erase(at);
    if (watch_ != nullptr && entries_.size() < TargetGrid::kWholeListBelow) watch_->WakeAll();
    return next;
  }
  void clear() {
    ++version_;
    if (grid_) {
      for (size_t i = 0; i < entries_.size(); ++i) grid_->Remove(entries_[i].get(), seqs_[i]);
      seqs_.clear();
    }
    entries_.clear();
  }

  // The list's grid; none for a list without one.
  const TargetGrid* grid() const { return grid_.get(); }
  // Counts the list's changes (appends, removals, clearings).
  uint64_t version() const { return version_; }

 private:
  std::vector<value_type> entries_;
  std::unique_ptr<TargetGrid> grid_;
  // With a grid: each entry's sequence number, ascending.
  std::vector<uint64_t> seqs_;
  uint64_t nextSeq_ = 0;
  uint64_t version_ = 0;
  ReachWatch* watch_ = nullptr;
};

}  // namespace game
