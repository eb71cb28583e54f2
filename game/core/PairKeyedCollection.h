#pragma once
// An ordered list of items with an index from key to item, the key of an item
// computed by its key function. Items keep their positions; a key occurs at
// most once, and adding or inserting an item whose key is present is refused
// (std::invalid_argument). The index is engine::OrderedMap's: key to
// position, renumbered when items move.
//
// Sorting is stable: items that compare equal keep their order.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ComparisonComparer.h"

namespace game {

template <class K, class Item, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class PairKeyedCollection {
 public:
  using KeySelectorFunction = std::function<K(const Item&)>;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // A missing key function is a missing-argument error.
  explicit PairKeyedCollection(KeySelectorFunction keySelector, const Hash& hash = Hash(),
                               const KeyEqual& equal = KeyEqual())
      : keySelector_(std::move(keySelector)), items_(hash, equal) {
    if (!keySelector_) throw std::invalid_argument("PairKeyedCollection: keySelector is missing");
  }

  const KeySelectorFunction& KeySelector() const { return keySelector_; }
  K GetKeyForItem(const Item& item) const { return keySelector_(item); }

  std::size_t Count() const { return items_.size(); }

  void Add(Item item) { Insert(items_.size(), std::move(item)); }
  // Position 0..Count(); std::out_of_range beyond.
  void Insert(std::size_t position, Item item) {
    if (position > items_.size()) throw std::out_of_range("PairKeyedCollection: insert position out of range");
    const K key = GetKeyForItem(item);
    if (!items_.insert_at(position, key, std::move(item))) {
      throw std::invalid_argument("PairKeyedCollection: an item with the same key is already present");
    }
  }

  // By position; std::out_of_range beyond Count().
  const Item& At(std::size_t position) const { return items_.entry_at(position).second; }
  // Replaces the item at a position; a changed key must not be another
  // item's (std::invalid_argument).
  void SetItem(std::size_t position, Item item) {
    const K key = GetKeyForItem(item);
    auto& entry = items_.entry_at(position);
    if (items_.index_of(key) == position) {
      entry.second = std::move(item);
      return;
    }
    if (items_.contains(key)) {
      throw std::invalid_argument("PairKeyedCollection: an item with the same key is already present");
    }
    items_.erase_at(position);
    items_.insert_at(position, key, std::move(item));
  }
  void RemoveAt(std::size_t position) { items_.erase_at(position); }

  // By key: nullptr when absent.
  const Item* Find(const K& key) const { return items_.find(key); }
  bool Contains(const K& key) const { return items_.contains(key); }
  std::size_t IndexOf(const K& key) const { return items_.index_of(key); }
  bool Remove(const K& key) { return items_.erase(key); }

  void Clear() { items_.clear(); }

  // The underlying item list, copied.
  std::vector<Item> Items() const {
    std::vector<Item> out;
    out.reserve(items_.size());
    for (const auto& entry : items_) out.push_back(entry.second);
    return out;
  }

  // By key: the key type's default order, a comparer or a comparison.
  void SortByKeys() { SortByKeys(ComparisonComparer<K>::Default()); }
  void SortByKeys(const Comparison<K>& comparison) { SortByKeys(ComparisonComparer<K>(comparison)); }
  void SortByKeys(const ComparisonComparer<K>& comparer) {
    Sort(ComparisonComparer<Item>([this, &comparer](const Item& x, const Item& y) {
      return comparer.Compare(GetKeyForItem(x), GetKeyForItem(y));
    }));
  }

  // The items themselves: their default order, a comparison or a comparer.
  void Sort() { Sort(ComparisonComparer<Item>::Default()); }
  void Sort(const Comparison<Item>& comparison) { Sort(ComparisonComparer<Item>(comparison)); }
  void Sort(const ComparisonComparer<Item>& comparer) {
    items_.stable_sort([&comparer](const auto& x, const auto& y) { return comparer.Compare(x.second, y.second) < 0; });
  }

 private:
  KeySelectorFunction keySelector_;
  engine::OrderedMap<K, Item, Hash, KeyEqual> items_;
};

}  // namespace game
