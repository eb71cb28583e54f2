/*
 * Implements a key-value object that remembers insertion order, plus the out-of-line parts of the
 * tagged value type stored in it. Every lookup ends in Index::Find, which scans members_ while
 * there is no index and probes hash slots once there is one. Inserting searches first, then
 * appends through Index::Add, which also creates or grows the index. The index stores positions
 * rather than keys, so code that shifts, replaces or clears members has to rebuild or drop it in
 * the same operation. For JsonData, kind_ selects which union member is destroyed, copied or
 * compared.
 */
#include "game/json/JsonData.h"

#include <cstring>
#include <stdexcept>

#include "engine/text/Utf16.h"

namespace game {
namespace {

// The largest size_t, which can't be the position of a member.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Takes the key eight bytes at a time, so an 11-byte key gives one full chunk and a 3-byte tail.
// The length is part of the seed because the tail is padded with zeros: without it "a" and "a"
// followed by a zero byte would hash alike.
std::uint64_t HashKey(std::string_view key) noexcept {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  const char* p = key.data();
  std::size_t n = key.size();
  const auto mix = [&h](std::uint64_t chunk) {
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  };
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    mix(chunk);
  }
  if (n > 0) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, n);
    mix(chunk);
  }
  h *= 0x94D049BB133111EBull;
  // Folds the high half into the low bits, since those choose the slot while the top bits become
  // the tag.
  return h ^ (h >> 32);
}

}  // namespace

// Open addressing over member positions: a slot holds position + 1 in its
// low bits (0 is empty) and, while positions leave room, eight bits of the
// key's hash above them, so a probe compares a member's key only when those
// agree (in a large object the members lie far apart, and each key compared
// is a cache miss). At most half the slots are used.
struct JsonObject::Index {
  static constexpr std::uint32_t kTagged = 24;  // position bits while tagged

  std::vector<std::uint32_t> slots;
  std::size_t mask = 0;
  std::uint32_t positionMask = 0;

  // Empties the table and sizes it for this many members; the caller must Put them all again.
  // Capacity is a power of two so that `hash & mask` can stand in for a modulo: 100 members need
  // 202 slots and get 256.
  void Reset(std::size_t members) {
    std::size_t capacity = 32;
    while (capacity < members * 2 + 2) capacity *= 2;
    slots.assign(capacity, 0);
    mask = capacity - 1;
    // Until the next rebuild a position stays below capacity / 2.
    positionMask = capacity / 2 <= (std::size_t{1} << kTagged) ? (std::uint32_t{1} << kTagged) - 1 : 0xFFFFFFFFu;
  }
  // While tagged, this keeps hash bits 56 to 63 in the entry's top byte. With positionMask all
  // ones it returns 0, so each occupied slot on the probe path has its key compared.
  std::uint32_t Tag(std::uint64_t hash) const noexcept {
    return static_cast<std::uint32_t>(hash >> 32) & ~positionMask;
  }
  // Linear probing without a duplicate check: the key must not be indexed yet, and a free slot
  // must exist or the loop would not end.
  void Put(std::uint64_t hash, std::size_t position) {
    std::size_t slot = hash & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = Tag(hash) | static_cast<std::uint32_t>(position + 1);
  }

  // The hash a lookup in `object` takes: only an indexed object uses it.
  static std::uint64_t HashFor(const JsonObject& object, std::string_view key) noexcept {
    // The 0 for an unindexed object is never stored: Find scans without it, and if Add then
    // creates the index, RebuildIndex hashes each key afresh.
    return object.index_ ? HashKey(key) : 0;
  }
  // The key's position, or kNotFound; `hash` from HashFor.
  static std::size_t Find(const JsonObject& object, std::string_view key, std::uint64_t hash) noexcept;
  // Appends a null member for the new key and indexes it under `hash`
  // (from HashFor).
  static void Add(JsonObject& object, std::string&& key, std::uint64_t hash);
};

JsonObject::JsonObject() noexcept = default;

JsonObject::JsonObject(std::initializer_list<std::pair<std::string, JsonData>> members) {
  members_.reserve(members.size());
  // A repeated key keeps its first position and takes its last value: a=1, b=2, a=3 gives a=3,
  // b=2.
  for (const auto& [key, value] : members) insert_or_assign(key, value);
}

// The copied index is valid as it stands, because members keep their positions in the copy.
JsonObject::JsonObject(const JsonObject& other)
    : members_(other.members_), index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}

JsonObject& JsonObject::operator=(const JsonObject& other) {
  if (this != &other) {
    // Copying into a temporary first leaves this object untouched if an allocation throws.
    JsonObject copy(other);
    *this = std::move(copy);
  }
  return *this;
}

JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
// Defaulted here rather than in the header because unique_ptr needs the complete Index type to
// delete it.
JsonObject::~JsonObject() = default;

std::size_t JsonObject::size() const noexcept { return members_.size(); }
bool JsonObject::empty() const noexcept { return members_.empty(); }
void JsonObject::reserve(std::size_t count) { members_.reserve(count); }
void JsonObject::clear() noexcept {
  members_.clear();
  // A surviving index would point at positions that no longer exist.
  index_.reset();
}

std::size_t JsonObject::Index::Find(const JsonObject& object, std::string_view key, std::uint64_t hash) noexcept {
  const std::vector<JsonMember>& members = object.members_;
  if (const Index* index = object.index_.get()) {
    const std::uint32_t tag = index->Tag(hash);
    const std::uint32_t positions = index->positionMask;
    std::size_t slot = hash & index->mask;
    // Ends at the first empty slot, which is there because less than half the slots are filled.
    for (;;) {
      const std::uint32_t entry = index->slots[slot];
      if (entry == 0) return kNotFound;
      if ((entry & ~positions) == tag) {
        const std::size_t position = (entry & positions) - 1;
        if (members[position].key() == key) return position;
      }
      slot = (slot + 1) & index->mask;
    }
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].key() == key) return i;
  }
  return kNotFound;
}

void JsonObject::Index::Add(JsonObject& object, std::string&& key, std::uint64_t hash) {
  object.members_.emplace_back(std::move(key));
  const std::size_t count = object.members_.size();
  if (Index* index = object.index_.get()) {
    // Keeps the same bound as Reset: with 32 slots the 15th member still fits, while the 16th
    // would need 34 and moves the table to 64.
    if (count * 2 + 2 > index->slots.size()) {
      object.RebuildIndex();
    } else {
      index->Put(hash, count - 1);
    }
  } else if (count >= kIndexedFrom) {
    object.RebuildIndex();
  }
}

std::size_t JsonObject::Locate(std::string_view key) const noexcept {
  return Index::Find(*this, key, Index::HashFor(*this, key));
}

JsonData* JsonObject::find(std::string_view key) noexcept {
  const std::size_t i = Locate(key);
  return i == kNotFound ? nullptr : &members_[i].value;
}

const JsonData* JsonObject::find(std::string_view key) const noexcept {
  const std::size_t i = Locate(key);
  return i == kNotFound ? nullptr : &members_[i].value;
}

JsonData& JsonObject::at(std::string_view key) {
  if (JsonData* value = find(key)) return *value;
  throw std::out_of_range("JsonObject::at: key not found");
}

const JsonData& JsonObject::at(std::string_view key) const {
  if (const JsonData* value = find(key)) return *value;
  throw std::out_of_range("JsonObject::at: key not found");
}

// Requires that the key is absent, since nothing here checks. The member is added as null and
// receives its value afterwards.
void JsonObject::Append(std::string&& key, JsonData&& value) {
  const std::uint64_t hash = Index::HashFor(*this, key);
  Index::Add(*this, std::move(key), hash);
  members_.back().value = std::move(value);
}

// Brings the index in line with members_ from scratch, in linear time, and drops it below
// kIndexedFrom.
void JsonObject::RebuildIndex() {
  if (members_.size() < kIndexedFrom) {
    index_.reset();
    return;
  }
  if (!index_) index_ = std::make_unique<Index>();
  index_->Reset(members_.size());
  for (std::size_t i = 0; i < members_.size(); ++i) index_->Put(HashKey(members_[i].key()), i);
}

std::pair<JsonData*, bool> JsonObject::insert_or_assign(std::string key, JsonData value) {
  const std::uint64_t hash = Index::HashFor(*this, key);
  if (const std::size_t i = Index::Find(*this, key, hash); i != kNotFound) {
    members_[i].value = std::move(value);
    return {&members_[i].value, false};
  }
  Append(std::move(key), std::move(value));
  return {&members_.back().value, true};
}

// One hash serves both the search and the insertion; the returned pointer lets the caller fill the
// new null value in place.
std::pair<JsonData*, bool> JsonObject::try_emplace(std::string key) {
  const std::uint64_t hash = Index::HashFor(*this, key);
  if (const std::size_t i = Index::Find(*this, key, hash); i != kNotFound) return {&members_[i].value, false};
  Index::Add(*this, std::move(key), hash);
  return {&members_.back().value, true};
}

bool JsonObject::erase(std::string_view key) {
  const std::size_t i = Locate(key);
  if (i == kNotFound) return false;
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
  // Members behind the erased one moved down by one, so their stored positions are stale. This
  // makes erasing from an indexed object linear; going from 12 members to 11 drops the index.
  if (index_) RebuildIndex();
  return true;
}

void JsonObject::AssignDistinct(std::vector<JsonMember>&& members) {
  members_ = std::move(members);
  // Also replaces or removes an index left from the previous members.
  RebuildIndex();
}

JsonMember& JsonObject::member_at(std::size_t i) { return members_.at(i); }
const JsonMember& JsonObject::member_at(std::size_t i) const { return members_.at(i); }

// Iterators are plain pointers into the vector, so an insertion that reallocates invalidates them.
JsonObject::iterator JsonObject::begin() noexcept { return members_.data(); }
JsonObject::iterator JsonObject::end() noexcept { return members_.data() + members_.size(); }
JsonObject::const_iterator JsonObject::begin() const noexcept { return members_.data(); }
JsonObject::const_iterator JsonObject::end() const noexcept { return members_.data() + members_.size(); }

// The index is left out, being derived from the members.
bool operator==(const JsonObject& a, const JsonObject& b) { return a.members_ == b.members_; }

// Leaves kind_ as it was, so the caller must end the value's lifetime or construct a new value
// over it, or the member would be destroyed twice.
void JsonData::ReleaseHeld() noexcept {
  switch (kind_) {
    case JsonKind::String:
      string_.~basic_string();
      break;
    case JsonKind::List:
      list_.~JsonList();
      break;
    case JsonKind::Object:
      object_.~JsonObject();
      break;
    default:
      break;
  }
}

// Into a null value.
void JsonData::CopyFrom(const JsonData& other) {
  switch (other.kind_) {
    case JsonKind::String:
      ::new (&string_) std::string(other.string_);
      break;
    case JsonKind::List:
      ::new (&list_) JsonList(other.list_);
      break;
    case JsonKind::Object:
      ::new (&object_) JsonObject(other.object_);
      break;
    default:
      uint_ = other.uint_;
      break;
  }
  // Set last, so that kind_ still says Null if copying a string, list or object throws.
  kind_ = other.kind_;
}

// Lists and objects compare recursively. Floating-point kinds use the built-in ==, so a value
// holding NaN differs even from itself.
bool operator==(const JsonData& a, const JsonData& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case JsonKind::Null:
      return true;
    case JsonKind::Bool:
      return a.bool_ == b.bool_;
    case JsonKind::Int:
      return a.int_ == b.int_;
    case JsonKind::UInt:
      return a.uint_ == b.uint_;
    case JsonKind::Double:
      return a.double_ == b.double_;
    case JsonKind::Float:
      return a.float_ == b.float_;
    case JsonKind::String:
      return a.string_ == b.string_;
    case JsonKind::List:
      return a.list_ == b.list_;
    case JsonKind::Object:
      return a.object_ == b.object_;
  }
  return false;
}

// ToCodePoint has already replaced char bytes from 0x80 up, but passes char16_t and char32_t
// values through unchanged, surrogates included.
std::string JsonData::CharacterText(char32_t character) {
  std::string text;
  engine::AppendUtf8(text, character);
  return text;
}

}  // namespace game
