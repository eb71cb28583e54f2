#pragma once
// A dictionary that enumerates in insertion order, for every place where the
// order of a dictionary reaches output (JSON objects, models, battle tables).
//
// Entries live in a vector in insertion order, each on the heap, so a pointer
// returned by find() or a reference from at() / operator[] stays valid until
// that entry is erased or the map is cleared or destroyed; iterators are
// invalidated by any insertion or removal. A hash index maps each key to its
// position: lookup is O(1) on average, insertion amortised O(1). erase() shifts
// the later entries down and renumbers their index slots, O(n): maps here are
// small and removal is rare, and this keeps entry_at() O(1) with no tombstones.
//
// Requires std::hash<K> and operator== on K, or a hash and an equality given
// as template arguments (and, when they hold state, to the constructor). Keys
// are stored twice (entry and index). insert_at(), erase_at() and
// stable_sort() renumber the index, O(n).

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;

 private:
  using Slots = std::vector<std::unique_ptr<value_type>>;

  template <bool Const>
  class Iter {
    using Base = std::conditional_t<Const, typename Slots::const_iterator, typename Slots::iterator>;

   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = OrderedMap::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;

    Iter() = default;
    explicit Iter(Base base) : base_(base) {}
    // A mutable iterator converts to a const one. (A template, so it never
    // takes the place of the copy constructor.)
    template <bool OtherConst>
    requires(Const && !OtherConst) Iter(const Iter<OtherConst>& other) : base_(other.base_) {}

    reference operator*() const { return **base_; }
    pointer operator->() const { return base_->get(); }
    Iter& operator++() {
      ++base_;
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++base_;
      return old;
    }
    Iter& operator--() {
      --base_;
      return *this;
    }
    Iter operator--(int) {
      Iter old = *this;
      --base_;
      return old;
    }
    friend bool operator==(const Iter& a, const Iter& b) { return a.base_ == b.base_; }

   private:
    template <bool>
    friend class Iter;
    friend class OrderedMap;
    Base base_{};
  };

 public:
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  OrderedMap() = default;
  OrderedMap(const Hash& hash, const KeyEqual& equal) : index_(0, hash, equal) {}
  OrderedMap(std::initializer_list<std::pair<K, V>> items) {
    for (const auto& item : items) insert_or_assign(item.first, item.second);
  }
  OrderedMap(const OrderedMap& other) : index_(other.index_) {
    entries_.reserve(other.entries_.size());
    for (const auto& entry : other.entries_) entries_.push_back(std::make_unique<value_type>(*entry));
  }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      OrderedMap copy(other);
      swap(copy);
    }
    return *this;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;
  ~OrderedMap() = default;

  void swap(OrderedMap& other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
  }

  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(const K& key) const { return index_.find(key) != index_.end(); }

  // The value for `key`, or nullptr.
  V* find(const K& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second]->second;
  }
  const V* find(const K& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second]->second;
  }

  V& at(const K& key) {
    if (V* value = find(key)) return *value;
    throw std::out_of_range("OrderedMap::at: key not found");
  }
  const V& at(const K& key) const {
    if (const V* value = find(key)) return *value;
    throw std::out_of_range("OrderedMap::at: key not found");
  }

  // Inserts a default value at the end when the key is missing.
  V& operator[](const K& key) { return try_emplace(key).first->second; }
  V& operator[](K&& key) { return try_emplace(std::move(key)).first->second; }

  // Inserts at the end, or assigns in place (the entry keeps its position).
  // The bool is true when inserted.
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    return InsertOrAssign(key, std::forward<M>(value));
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(K&& key, M&& value) {
    return InsertOrAssign(std::move(key), std::forward<M>(value));
  }

  // Inserts V(args...) at the end when the key is missing; otherwise leaves the
  // entry alone (and the arguments unused). The bool is true when inserted.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    return TryEmplace(key, std::forward<Args>(args)...);
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
    return TryEmplace(std::move(key), std::forward<Args>(args)...);
  }

  // Removes the entry; the rest keep their order. False when the key is missing.
  bool erase(const K& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_type position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    Renumber(position);
    return true;
  }

  void clear() {
    entries_.clear();
    index_.clear();
  }

  static constexpr size_type npos = static_cast<size_type>(-1);

  // The position of the key's entry, or npos.
  size_type index_of(const K& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? npos : it->second;
  }

  // Inserts at a position (0..size(), where size() appends). False, and
  // nothing changed, when the key is present; std::out_of_range past size().
  template <class M>
  bool insert_at(size_type position, const K& key, M&& value) {
    if (position > entries_.size()) throw std::out_of_range("OrderedMap::insert_at: position out of range");
    if (contains(key)) return false;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position),
                    std::make_unique<value_type>(key, std::forward<M>(value)));
    try {
      index_.emplace(key, position);
    } catch (...) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
      throw;
    }
    Renumber(position + 1);
    return true;
  }

  // Removes the entry at a position; the rest keep their order.
  void erase_at(size_type position) {
    if (position >= entries_.size()) throw std::out_of_range("OrderedMap::erase_at: position out of range");
    erase(entries_[position]->first);
  }

  // Reorders the entries by less(a, b) over value_type; equal entries keep
  // their order. A comparison that throws leaves the map as it was.
  template <class Less>
  void stable_sort(Less less) {
    std::vector<size_type> order(entries_.size());
    for (size_type i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_type a, size_type b) {
      return less(static_cast<const value_type&>(*entries_[a]), static_cast<const value_type&>(*entries_[b]));
    });
    Slots sorted;
    sorted.reserve(entries_.size());
    for (const size_type i : order) sorted.push_back(std::move(entries_[i]));
    entries_.swap(sorted);
    Renumber(0);
  }

  // The keys in insertion order, copied.
  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry->first);
    return out;
  }

  // The i-th entry in insertion order; throws std::out_of_range past the end.
  value_type& entry_at(size_type i) { return *entries_.at(i); }
  const value_type& entry_at(size_type i) const { return *entries_.at(i); }

  iterator begin() { return iterator(entries_.begin()); }
  iterator end() { return iterator(entries_.end()); }
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

 private:
  void Renumber(size_type from) {
    for (size_type i = from; i < entries_.size(); ++i) index_.find(entries_[i]->first)->second = i;
  }

  iterator At(size_type position) {
    return iterator(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  }

  template <class Key, class... Args>
  std::pair<iterator, bool> TryEmplace(Key&& key, Args&&... args) {
    if (const auto it = index_.find(key); it != index_.end()) return {At(it->second), false};
    auto entry = std::make_unique<value_type>(std::piecewise_construct, std::forward_as_tuple(key),
                                              std::forward_as_tuple(std::forward<Args>(args)...));
    return {Append(std::move(entry), std::forward<Key>(key)), true};
  }

  template <class Key, class M>
  std::pair<iterator, bool> InsertOrAssign(Key&& key, M&& value) {
    if (const auto it = index_.find(key); it != index_.end()) {
      entries_[it->second]->second = std::forward<M>(value);
      return {At(it->second), false};
    }
    auto entry = std::make_unique<value_type>(key, std::forward<M>(value));
    return {Append(std::move(entry), std::forward<Key>(key)), true};
  }

  // Adds a built entry at the end; on failure nothing is left behind.
  template <class Key>
  iterator Append(std::unique_ptr<value_type> entry, Key&& key) {
    entries_.push_back(std::move(entry));
    try {
      index_.emplace(std::forward<Key>(key), entries_.size() - 1);
    } catch (...) {
      entries_.pop_back();
      throw;
    }
    return At(entries_.size() - 1);
  }

  Slots entries_;
  std::unordered_map<K, size_type, Hash, KeyEqual> index_;
};

}  // namespace engine
