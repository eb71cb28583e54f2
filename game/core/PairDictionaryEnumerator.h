#pragma once
// Enumerators over an ordered list of key and value pairs. PairEnumerator
// walks the pairs (MoveNext before the first Current, Reset to start over);
// PairDictionaryEnumerator shows each pair as an untyped dictionary entry and
// forwards everything else to its pair enumerator.

#include <any>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>

namespace game {

struct DictionaryEntry {
  std::any Key;
  std::any Value;
};

template <class K, class V>
class PairEnumerator {
 public:
  // The pair at a position, nullptr past the end.
  using PairAt = std::function<const std::pair<K, V>*(std::size_t)>;

  explicit PairEnumerator(PairAt at) : at_(std::move(at)) {}

  bool MoveNext() {
    if (current_ != nullptr || position_ == kBefore) {
      position_ = position_ == kBefore ? 0 : position_ + 1;
      current_ = at_(position_);
    }
    return current_ != nullptr;
  }
  void Reset() {
    position_ = kBefore;
    current_ = nullptr;
  }
  void Dispose() {}
  // std::out_of_range before the first MoveNext and after the last.
  const std::pair<K, V>& Current() const {
    if (current_ == nullptr) throw std::out_of_range("PairEnumerator: no current pair");
    return *current_;
  }

 private:
  static constexpr std::size_t kBefore = static_cast<std::size_t>(-1);
  PairAt at_;
  std::size_t position_ = kBefore;
  const std::pair<K, V>* current_ = nullptr;
};

template <class K, class V>
class PairDictionaryEnumerator {
 public:
  explicit PairDictionaryEnumerator(PairEnumerator<K, V> pairs) : pairs_(std::move(pairs)) {}

  DictionaryEntry Entry() const { return DictionaryEntry{Key(), Value()}; }
  std::any Key() const { return pairs_.Current().first; }
  std::any Value() const { return pairs_.Current().second; }
  // The entry, untyped.
  std::any Current() const { return Entry(); }

  bool MoveNext() { return pairs_.MoveNext(); }
  void Reset() { pairs_.Reset(); }
  void Dispose() { pairs_.Dispose(); }

 private:
  PairEnumerator<K, V> pairs_;
};

}  // namespace game
