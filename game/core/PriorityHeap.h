#pragma once
// The open list of the grid path search: a binary heap in a growable array,
// ordered by a caller-supplied comparer (the element that compares less
// comes first). Pop removes the front element by shifting the array and does
// not restore the heap order: the path search's results depend on exactly
// that, so it stays. ReorderingHeap is the textbook variant.

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace game {

// A comparer of T: negative, zero or positive, as for a three-way compare.
template <class T>
class HeapComparer {
 public:
  virtual ~HeapComparer() = default;
  virtual int Compare(const T& a, const T& b) const = 0;
};

// The element type's natural order.
template <class T>
class DefaultHeapComparer : public HeapComparer<T> {
 public:
  int Compare(const T& a, const T& b) const override { return a < b ? -1 : (b < a ? 1 : 0); }
  static const DefaultHeapComparer& Instance() {
    static const DefaultHeapComparer comparer;
    return comparer;
  }
};

template <class T>
class PriorityHeap {
 public:
  PriorityHeap() : comparer_(&DefaultHeapComparer<T>::Instance()) {}
  explicit PriorityHeap(const HeapComparer<T>& comparer) : comparer_(&comparer) {}
  PriorityHeap(const HeapComparer<T>& comparer, int capacity) : comparer_(&comparer) {
    if (capacity > 0) items_.reserve(static_cast<size_t>(capacity));
  }
  virtual ~PriorityHeap() = default;

  void Swap(int i, int j) {
    T a = items_.at(Index(i));
    T b = items_.at(Index(j));
    items_[Index(i)] = b;
    items_[Index(j)] = a;
  }

  // Dispatched dynamically so a derived heap can replace the order.
  virtual int Compare(int i, int j) const { return comparer_->Compare(items_.at(Index(i)), items_.at(Index(j))); }

  // Returns the position where the element came to rest.
  int Push(const T& element) {
    items_.push_back(element);
    return SiftUp(Count() - 1);
  }

  // Removes position 0 by moving every later element one place forward;
  // the heap order is not restored. Throws std::out_of_range when empty.
  virtual T Pop() {
    if (items_.empty()) throw std::out_of_range("PriorityHeap::Pop on an empty heap");
    T top = items_.front();
    items_.erase(items_.begin());
    return top;
  }

  // Restores the order around position i after its element changed.
  void Update(int i) {
    const int moved = SiftUp(i);
    if (moved < i) return;
    SiftDown(i);
  }

  // The front element, or a default value when empty.
  T Peek() const { return items_.empty() ? T{} : items_.front(); }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }

  // Removes the last element that compares equal to the given one; the heap
  // order is not restored.
  void Remove(const T& element) {
    int found = -1;
    for (int i = 0; i < Count(); ++i) {
      if (comparer_->Compare(items_[Index(i)], element) == 0) found = i;
    }
    if (found >= 0) items_.erase(items_.begin() + found);
  }

  const T& operator[](int i) const { return items_.at(Index(i)); }
  void Set(int i, const T& element) {
    items_.at(Index(i)) = element;
    Update(i);
  }
  const std::vector<T>& items() const { return items_; }

 protected:
  static size_t Index(int i) {
    if (i < 0) throw std::out_of_range("PriorityHeap index out of range");
    return static_cast<size_t>(i);
  }

  int SiftUp(int i) {
    while (i != 0) {
      const int parent = (i - 1) / 2;
      if (Compare(i, parent) >= 0) break;
      Swap(i, parent);
      i = parent;
    }
    return i;
  }

  // A child replaces its parent only when the parent is strictly greater;
  // between equal children the left one wins.
  void SiftDown(int i) {
    for (;;) {
      const int left = 2 * i + 1;
      const int right = 2 * i + 2;
      int best = i;
      if (left < Count() && Compare(best, left) >= 1) best = left;
      if (right < Count() && Compare(best, right) >= 1) best = right;
      if (best == i) return;
      Swap(best, i);
      i = best;
    }
  }

  std::vector<T> items_;
  const HeapComparer<T>* comparer_;
};

// Same shape; Pop moves the last element to the front and sifts it down.
template <class T>
class ReorderingHeap : public PriorityHeap<T> {
 public:
  using PriorityHeap<T>::PriorityHeap;

  T Pop() override {
    auto& items = this->items_;
    if (items.empty()) throw std::out_of_range("ReorderingHeap::Pop on an empty heap");
    T top = items.front();
    items.front() = items.back();
    items.pop_back();
    if (!items.empty()) this->SiftDown(0);
    return top;
  }
};

}  // namespace game
