#pragma once
// The most recent records of a kind, up to a fixed count: a ring, so adding
// one costs the same however many are kept. Index 0 is the oldest kept.

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace engine {

template <class T>
class RecentRecords {
 public:
  explicit RecentRecords(size_t capacity) : capacity_(capacity) {}

  // The oldest is overwritten once the ring is full.
  void push_back(T record) {
    if (capacity_ == 0) return;
    if (slots_.size() < capacity_) {
      slots_.push_back(std::move(record));
      return;
    }
    slots_[head_] = std::move(record);
    head_ = (head_ + 1) % capacity_;
  }
  void clear() {
    slots_.clear();
    head_ = 0;
  }

  size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  size_t capacity() const { return capacity_; }
  const T& operator[](size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
  const T& at(size_t i) const {
    if (i >= slots_.size()) throw std::out_of_range("RecentRecords::at");
    return (*this)[i];
  }
  const T& front() const { return at(0); }
  const T& back() const { return at(slots_.size() - 1); }

 private:
  size_t capacity_;
  size_t head_ = 0;  // the oldest once the ring is full
  std::vector<T> slots_;
};

}  // namespace engine
