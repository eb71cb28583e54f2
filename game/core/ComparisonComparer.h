#pragma once
// A comparer made from a comparison function: Compare(x, y) is the function's
// result, below zero when x orders first, zero when neither does.

#include <functional>
#include <stdexcept>

namespace game {

template <class T>
using Comparison = std::function<int(const T&, const T&)>;

template <class T>
class ComparisonComparer {
 public:
  // A missing function is a missing-argument error.
  explicit ComparisonComparer(Comparison<T> comparison) : comparison_(std::move(comparison)) {
    if (!comparison_) throw std::invalid_argument("ComparisonComparer: comparison is missing");
  }

  int Compare(const T& x, const T& y) const { return comparison_(x, y); }

  // The default order of T (operator<).
  static ComparisonComparer Default() {
    return ComparisonComparer([](const T& x, const T& y) { return x < y ? -1 : (y < x ? 1 : 0); });
  }

 private:
  Comparison<T> comparison_;
};

}  // namespace game
