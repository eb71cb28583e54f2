#pragma once
// The open list of the grid path search: a binary heap in a growable array,
// ordered by a caller-supplied comparer (the element that compares less
// comes first). Pop removes the front element as if by shifting the array
// and does not restore the heap order: the path search's results depend on
// exactly that, so it stays. ReorderingHeap is the textbook variant.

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

// A Comparer class of its own (a final class derived from HeapComparer<T>)
// lets the compiler call its Compare directly.
//
// The elements live in items_ from position head_ on: Pop moves head_ one
// place on instead of moving every later element forward, which leaves the
// elements and their order exactly as the shift would, at constant cost.
// The vacated front is given back once it outgrows the live part.
template <class T, class Comparer = HeapComparer<T>>
class PriorityHeap {
 public:
  PriorityHeap() : comparer_(&DefaultHeapComparer<T>::Instance()) {}
  explicit PriorityHeap(const Comparer& comparer) : comparer_(&comparer) {}
  PriorityHeap(const Comparer& comparer, int capacity) : comparer_(&comparer) {
    if (capacity > 0) items_.reserve(static_cast<size_t>(capacity));
  }
  virtual ~PriorityHeap() = default;

  void Swap(int i, int j) {
    T& a = Slot(i);
    T& b = Slot(j);
    T held = a;
    a = b;
    b = held;
  }

  // Dispatched dynamically so a derived heap can replace the order.
  virtual int Compare(int i, int j) const { return comparer_->Compare(Slot(i), Slot(j)); }

  // Returns the position where the element came to rest.
  int Push(const T& element) {
    items_.push_back(element);
    return SiftUp(Count() - 1);
  }

  // Removes position 0; every later element moves one position forward and
  // the heap order is not restored. Throws std::out_of_range when empty.
  virtual T Pop() {
    if (Count() == 0) throw std::out_of_range("PriorityHeap::Pop on an empty heap");
    T top = items_[head_];
    ++head_;
    if (head_ == items_.size()) {
      items_.clear();
      head_ = 0;
    } else if (head_ >= 64 && head_ > items_.size() - head_) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    return top;
  }

  // Restores the order around position i after its element changed.
  void Update(int i) {
    const int moved = SiftUp(i);
    if (moved < i) return;
    SiftDown(i);
  }

  // The front element, or a default value when empty.
  T Peek() const { return Count() == 0 ? T{} : items_[head_]; }
  void Clear() {
    items_.clear();
    head_ = 0;
  }
  int Count() const { return static_cast<int>(items_.size() - head_); }

  // Removes the last element that compares equal to the given one; the heap
  // order is not restored.
  void Remove(const T& element) {
    int found = -1;
    for (int i = 0; i < Count(); ++i) {
      if (comparer_->Compare(Slot(i), element) == 0) found = i;
    }
    if (found >= 0) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(head_ + Index(found)));
  }

  const T& operator[](int i) const { return Slot(i); }
  void Set(int i, const T& element) {
    Slot(i) = element;
    Update(i);
  }
  // The elements from position 0 on.
  std::vector<T> items() const {
    return std::vector<T>(items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end());
  }

 protected:
  static size_t Index(int i) {
    if (i < 0) throw std::out_of_range("PriorityHeap index out of range");
    return static_cast<size_t>(i);
  }
  // Position i; std::out_of_range outside 0 to Count() - 1.
  T& Slot(int i) {
    if (i < 0 || i >= Count()) throw std::out_of_range("PriorityHeap index out of range");
    return items_[head_ + static_cast<size_t>(i)];
  }
  const T& Slot(int i) const {
    if (i < 0 || i >= Count()) throw std::out_of_range("PriorityHeap index out of range");
    return items_[head_ + static_cast<size_t>(i)];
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
  size_t head_ = 0;
  const Comparer* comparer_;
};

// Same shape; Pop moves the last element to the front and sifts it down.
template <class T, class Comparer = HeapComparer<T>>
class ReorderingHeap : public PriorityHeap<T, Comparer> {
 public:
  using PriorityHeap<T, Comparer>::PriorityHeap;

  T Pop() override {
    if (this->Count() == 0) throw std::out_of_range("ReorderingHeap::Pop on an empty heap");
    T top = this->Slot(0);
    this->Slot(0) = this->Slot(this->Count() - 1);
    this->items_.pop_back();
    if (this->Count() == 0) {
      this->Clear();
    } else {
      this->SiftDown(0);
    }
    return top;
  }
};

}  // namespace game
