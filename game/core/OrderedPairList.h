#pragma once
// A dictionary that keeps its key and value pairs in a defined order: pairs
// are found by key as in a dictionary and by position as in a list, new pairs
// go to the end or to a chosen position, and the list sorts by key or by
// value (stably: equal elements keep their order). Each key occurs in at most
// one pair. Key equality is the key type's own, or the hash and equality of
// a KeyComparer.
//
// Errors are thrown: a position out of range and an absent key on a keyed
// read as std::out_of_range with the position or key in the message, a key
// added twice through Insert, the constructors or the pair form as
// std::invalid_argument, a key or value of the wrong type through the untyped
// forms as std::bad_any_cast. Add of a present key, Remove of an absent one
// and TryGetValue of an absent one do not fail.

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/ComparisonComparer.h"
#include "game/core/PairDictionaryEnumerator.h"
#include "game/core/PairKeyedCollection.h"

namespace game {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedPairList {
 public:
  using Pair = std::pair<K, V>;
  using PairCollection = PairKeyedCollection<K, Pair, Hash, KeyEqual>;
  struct KeyComparerType {
    Hash hash{};
    KeyEqual equal{};
  };

  OrderedPairList() { Initialize(std::nullopt); }
  explicit OrderedPairList(KeyComparerType comparer) { Initialize(std::move(comparer)); }
  explicit OrderedPairList(const std::vector<Pair>& pairs, std::optional<KeyComparerType> comparer = std::nullopt) {
    Initialize(std::move(comparer));
    for (const Pair& pair : pairs) pairs_->Add(pair);
  }

  void Initialize(std::optional<KeyComparerType> comparer) {
    keyComparer_ = std::move(comparer);
    const KeyComparerType used = keyComparer_.value_or(KeyComparerType{});
    pairs_.emplace([](const Pair& pair) { return pair.first; }, used.hash, used.equal);
  }

  const PairCollection& Pairs() const { return *pairs_; }
  const std::optional<KeyComparerType>& KeyComparer() const { return keyComparer_; }

  // ---- by position
  const V& GetAt(std::ptrdiff_t position) const {
    CheckItemPosition(position);
    return pairs_->At(static_cast<std::size_t>(position)).second;
  }
  // The pair keeps its key and takes the value.
  void SetAt(std::ptrdiff_t position, V value) {
    CheckItemPosition(position);
    const auto p = static_cast<std::size_t>(position);
    pairs_->SetItem(p, Pair(pairs_->At(p).first, std::move(value)));
  }
  const Pair& GetPair(std::ptrdiff_t position) const {
    CheckPairPosition(position);
    return pairs_->At(static_cast<std::size_t>(position));
  }
  void RemoveAt(std::ptrdiff_t position) {
    CheckPairPosition(position);
    pairs_->RemoveAt(static_cast<std::size_t>(position));
  }
  // Position 0..Count().
  void Insert(std::ptrdiff_t position, K key, V value) {
    if (position < 0) throw std::out_of_range(PositionText("the insert position ", position));
    pairs_->Insert(static_cast<std::size_t>(position), Pair(std::move(key), std::move(value)));
  }

  // ---- by key
  const V& Get(const K& key) const {
    const Pair* pair = pairs_->Find(key);
    if (pair == nullptr) throw std::out_of_range("OrderedPairList: the key " + KeyText(key) + " is not in the list");
    return pair->second;
  }
  // Replaces the key's pair in its place, or appends a new one.
  void Set(const K& key, V value) {
    Pair pair(key, std::move(value));
    const std::ptrdiff_t position = IndexOfKey(key);
    if (position == -1) {
      pairs_->Add(std::move(pair));
    } else {
      pairs_->SetItem(static_cast<std::size_t>(position), std::move(pair));
    }
  }
  // Appends; does nothing when the key is present (its value stays).
  void Add(K key, V value) {
    if (!pairs_->Contains(key)) pairs_->Add(Pair(std::move(key), std::move(value)));
  }
  bool ContainsKey(const K& key) const { return pairs_->Contains(key); }
  std::ptrdiff_t IndexOfKey(const K& key) const {
    const std::size_t position = pairs_->IndexOf(key);
    return position == PairCollection::npos ? -1 : static_cast<std::ptrdiff_t>(position);
  }
  bool Remove(const K& key) { return pairs_->Remove(key); }
  // False and the value type's default when absent.
  bool TryGetValue(const K& key, V& value) const {
    if (const Pair* pair = pairs_->Find(key)) {
      value = pair->second;
      return true;
    }
    value = V();
    return false;
  }
  bool ContainsValue(const V& value) const { return ContainsValue(value, std::equal_to<V>()); }
  template <class Equal>
  bool ContainsValue(const V& value, Equal equal) const {
    for (const V& v : Values()) {
      if (equal(v, value)) return true;
    }
    return false;
  }

  std::size_t Count() const { return pairs_->Count(); }
  void Clear() { pairs_->Clear(); }
  // Copies, taken at the time of the call.
  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i) out.push_back(pairs_->At(i).first);
    return out;
  }
  std::vector<V> Values() const {
    std::vector<V> out;
    out.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i) out.push_back(pairs_->At(i).second);
    return out;
  }

  PairEnumerator<K, V> GetEnumerator() const {
    return PairEnumerator<K, V>([this](std::size_t i) { return i < Count() ? &pairs_->At(i) : nullptr; });
  }

  // ---- sorting
  void SortKeys() { pairs_->SortByKeys(); }
  void SortKeys(const ComparisonComparer<K>& comparer) { pairs_->SortByKeys(comparer); }
  void SortKeys(const Comparison<K>& comparison) { pairs_->SortByKeys(comparison); }
  void SortValues() { SortValues(ComparisonComparer<V>::Default()); }
  void SortValues(const Comparison<V>& comparison) { SortValues(ComparisonComparer<V>(comparison)); }
  void SortValues(const ComparisonComparer<V>& comparer) {
    pairs_->Sort([&comparer](const Pair& x, const Pair& y) { return comparer.Compare(x.second, y.second); });
  }

  // ---- the collection of pairs
  void Add(const Pair& pair) { pairs_->Add(pair); }
  bool Contains(const Pair& pair) const {
    const Pair* stored = pairs_->Find(pair.first);
    return stored != nullptr && stored->second == pair.second;
  }
  bool Remove(const Pair& pair) { return Contains(pair) && pairs_->Remove(pair.first); }
  // Into array from index on; std::out_of_range when it does not fit.
  void CopyTo(std::vector<Pair>& array, std::size_t index) const {
    if (index > array.size() || array.size() - index < Count()) {
      throw std::out_of_range("OrderedPairList: the array is too small");
    }
    for (std::size_t i = 0; i < Count(); ++i) array[index + i] = pairs_->At(i);
  }
  bool IsReadOnly() const { return false; }
  bool IsFixedSize() const { return false; }
  bool IsSynchronized() const { return false; }
  const void* SyncRoot() const { return &*pairs_; }

  // ---- untyped forms: keys and values of any type, converted to K and V
  void AddAny(const std::any& key, const std::any& value) { Add(AsKey(key), AsValue(value)); }
  bool ContainsAny(const std::any& key) const { return ContainsKey(AsKey(key)); }
  void RemoveAny(const std::any& key) { Remove(AsKey(key)); }
  std::any GetAny(const std::any& key) const { return Get(AsKey(key)); }
  void SetAny(const std::any& key, const std::any& value) { Set(AsKey(key), AsValue(value)); }
  void InsertAny(std::ptrdiff_t position, const std::any& key, const std::any& value) {
    Insert(position, AsKey(key), AsValue(value));
  }
  std::any GetAtAny(std::ptrdiff_t position) const { return GetAt(position); }
  void SetAtAny(std::ptrdiff_t position, const std::any& value) { SetAt(position, AsValue(value)); }
  std::vector<std::any> KeysAny() const { return Untyped(Keys()); }
  std::vector<std::any> ValuesAny() const { return Untyped(Values()); }
  PairDictionaryEnumerator<K, V> GetDictionaryEnumerator() const {
    return PairDictionaryEnumerator<K, V>(GetEnumerator());
  }

 private:
  static K AsKey(const std::any& key) { return std::any_cast<K>(key); }
  static V AsValue(const std::any& value) { return std::any_cast<V>(value); }
  template <class T>
  static std::vector<std::any> Untyped(const std::vector<T>& items) {
    return std::vector<std::any>(items.begin(), items.end());
  }

  static std::string PositionText(const char* what, std::ptrdiff_t position) {
    return std::string("OrderedPairList: ") + what + std::to_string(position) + " is out of range";
  }
  void CheckItemPosition(std::ptrdiff_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= Count()) {
      throw std::out_of_range(PositionText("the item position ", position));
    }
  }
  void CheckPairPosition(std::ptrdiff_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= Count()) {
      throw std::out_of_range("OrderedPairList: there is no pair at position " + std::to_string(position));
    }
  }
  static std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
      return "'" + std::string(std::string_view(key)) + "'";
    } else if constexpr (std::is_arithmetic_v<K>) {
      return std::to_string(key);
    } else {
      return "(key)";
    }
  }

  std::optional<PairCollection> pairs_;
  std::optional<KeyComparerType> keyComparer_;
};

}  // namespace game
