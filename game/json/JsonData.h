#pragma once
// The values JsonCodec reads and writes: null, boolean, 64-bit integer, double,
// float, UTF-8 text, list and object (members in order of first insertion).
//
// The reader produces only null, Bool, Int, Double, String, List and Object.
// Float exists so a single-precision value keeps its shorter text form when
// written; UInt holds an unsigned 64-bit value above the signed range (smaller
// unsigned values are stored as Int).
//
// JsonObject keeps its members in one vector in insertion order. Small objects
// are searched linearly; from kIndexedFrom members on, a hash index of member
// positions is kept beside them, so building a large object from a reply stays
// linear. Assigning to a present key keeps its position; erase() keeps the
// order of the rest.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>  // std::monostate, std::bad_variant_access
#include <vector>

namespace game {

class JsonData;
class JsonMember;

using JsonList = std::vector<JsonData>;

class JsonObject {
 public:
  static constexpr std::size_t kIndexedFrom = 12;

  using iterator = JsonMember*;
  using const_iterator = const JsonMember*;

  JsonObject() noexcept;
  JsonObject(std::initializer_list<std::pair<std::string, JsonData>> members);
  JsonObject(const JsonObject& other);
  JsonObject& operator=(const JsonObject& other);
  JsonObject(JsonObject&& other) noexcept;
  JsonObject& operator=(JsonObject&& other) noexcept;
  ~JsonObject();

  std::size_t size() const noexcept;
  bool empty() const noexcept;
  void reserve(std::size_t count);
  void clear() noexcept;

  // The value for `key`, or nullptr.
  JsonData* find(std::string_view key) noexcept;
  const JsonData* find(std::string_view key) const noexcept;
  bool contains(std::string_view key) const noexcept { return find(key) != nullptr; }
  // Throws std::out_of_range when the key is missing.
  JsonData& at(std::string_view key);
  const JsonData& at(std::string_view key) const;

  // Appends, or assigns in place (the member keeps its position). The bool is
  // true when the key was new. The pointer stays valid until the next
  // insertion or removal.
  std::pair<JsonData*, bool> insert_or_assign(std::string key, JsonData value);
  // Appends a null member when the key is missing, else leaves it alone.
  std::pair<JsonData*, bool> try_emplace(std::string key);

  // Removes the member; the rest keep their order. False when missing.
  bool erase(std::string_view key);
  // Replaces the members with these, in their order; their keys must be
  // distinct (the reader, which checked them, builds objects this way).
  void AssignDistinct(std::vector<JsonMember>&& members);

  // The i-th member in insertion order; throws std::out_of_range past the end.
  JsonMember& member_at(std::size_t i);
  const JsonMember& member_at(std::size_t i) const;

  iterator begin() noexcept;
  iterator end() noexcept;
  const_iterator begin() const noexcept;
  const_iterator end() const noexcept;

  // Same members with equal values in the same order.
  friend bool operator==(const JsonObject& a, const JsonObject& b);

 private:
  struct Index;

  std::size_t Locate(std::string_view key) const noexcept;  // npos when missing
  void Append(std::string&& key, JsonData&& value);
  void RebuildIndex();

  std::vector<JsonMember> members_;
  std::unique_ptr<Index> index_;  // set while members_.size() >= kIndexedFrom
};

enum class JsonKind : std::uint8_t { Null, Bool, Int, UInt, Double, Float, String, List, Object };

template <class T>
concept JsonInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

template <class T>
concept JsonCharacter = std::same_as<T, char> || std::same_as<T, char16_t> || std::same_as<T, char32_t>;

class JsonData {
 public:
  JsonData() noexcept : uint_(0), kind_(JsonKind::Null) {}
  JsonData(std::nullptr_t) noexcept : uint_(0), kind_(JsonKind::Null) {}
  JsonData(bool value) noexcept : uint_(0), kind_(JsonKind::Bool) { bool_ = value; }
  // Every integer width; unsigned values above the signed 64-bit range stay
  // unsigned so they write their own digits.
  template <JsonInteger T>
  JsonData(T value) noexcept {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (value > static_cast<std::uint64_t>(INT64_MAX)) {
        kind_ = JsonKind::UInt;
        uint_ = static_cast<std::uint64_t>(value);
        return;
      }
    }
    kind_ = JsonKind::Int;
    int_ = static_cast<std::int64_t>(value);
  }
  JsonData(double value) noexcept : kind_(JsonKind::Double) { double_ = value; }
  JsonData(float value) noexcept : uint_(0), kind_(JsonKind::Float) { float_ = value; }
  JsonData(std::string value) noexcept : kind_(JsonKind::String) { ::new (&string_) std::string(std::move(value)); }
  JsonData(std::string_view value) : JsonData(std::string(value)) {}
  JsonData(const char* value) : JsonData(std::string(value)) {}
  // A single character is written as a one-character text. A char is one
  // byte: only ASCII is a character on its own; anything that is not a
  // character (a byte above 0x7F, a lone surrogate) becomes U+FFFD.
  template <JsonCharacter T>
  JsonData(T character) : JsonData(CharacterText(ToCodePoint(character))) {}
  JsonData(JsonList value) noexcept : kind_(JsonKind::List) { ::new (&list_) JsonList(std::move(value)); }
  JsonData(JsonObject value) noexcept : kind_(JsonKind::Object) { ::new (&object_) JsonObject(std::move(value)); }

  // Any other list-like collection (std::vector<int>, std::array, ...) is
  // written as a list of its elements.
  template <class R>
  requires std::ranges::random_access_range<const R> && std::ranges::sized_range<const R> &&
      (!std::convertible_to<const R&, std::string_view>)&&(!std::same_as<std::remove_cvref_t<R>, JsonList>)&&std::
          constructible_from<JsonData, std::ranges::range_reference_t<const R>> JsonData(const R& items)
      : JsonData(JsonList()) {
    list_.reserve(std::ranges::size(items));
    for (const auto& item : items) list_.emplace_back(item);
  }

  // Any other dictionary whose keys are texts or integers (std::map,
  // engine::OrderedMap, ...): members in the map's own order, integer keys as
  // their decimal text. Hash maps are refused: their order must not reach the
  // wire.
  template <class M>
  requires requires {
    typename M::key_type;
    typename M::mapped_type;
  } &&(!requires { typename M::hasher; }) && std::ranges::input_range<const M> &&
      (std::convertible_to<const typename M::key_type&, std::string_view> || JsonInteger<typename M::key_type>)&&std::
          constructible_from<JsonData, const typename M::mapped_type&> JsonData(const M& map)
      : JsonData(JsonObject()) {
    for (const auto& [key, value] : map) {
      if constexpr (JsonInteger<typename M::key_type>) {
        object_.insert_or_assign(std::to_string(key), JsonData(value));
      } else {
        object_.insert_or_assign(std::string(std::string_view(key)), JsonData(value));
      }
    }
  }

  JsonData(const JsonData& other) : uint_(0), kind_(JsonKind::Null) { CopyFrom(other); }
  // The source keeps its kind with a moved-from value, as a moved-from
  // std::variant does.
  JsonData(JsonData&& other) noexcept : kind_(other.kind_) {
    switch (kind_) {
      case JsonKind::String:
        ::new (&string_) std::string(std::move(other.string_));
        break;
      case JsonKind::List:
        ::new (&list_) JsonList(std::move(other.list_));
        break;
      case JsonKind::Object:
        ::new (&object_) JsonObject(std::move(other.object_));
        break;
      default:
        uint_ = other.uint_;  // every scalar: the whole word
        break;
    }
  }
  JsonData& operator=(const JsonData& other) {
    if (this != &other) {
      JsonData copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  JsonData& operator=(JsonData&& other) noexcept {
    if (this == &other) return *this;
    if (kind_ == other.kind_) {
      switch (kind_) {
        case JsonKind::String:
          string_ = std::move(other.string_);
          return *this;
        case JsonKind::List:
          list_ = std::move(other.list_);
          return *this;
        case JsonKind::Object:
          object_ = std::move(other.object_);
          return *this;
        default:
          uint_ = other.uint_;
          return *this;
      }
    }
    Release();
    ::new (static_cast<void*>(this)) JsonData(std::move(other));
    return *this;
  }
  ~JsonData() { Release(); }

  JsonKind kind() const noexcept { return kind_; }
  bool IsNull() const noexcept { return kind() == JsonKind::Null; }
  bool IsBool() const noexcept { return kind() == JsonKind::Bool; }
  bool IsInt() const noexcept { return kind() == JsonKind::Int; }
  bool IsDouble() const noexcept { return kind() == JsonKind::Double; }
  bool IsString() const noexcept { return kind() == JsonKind::String; }
  bool IsList() const noexcept { return kind() == JsonKind::List; }
  bool IsObject() const noexcept { return kind() == JsonKind::Object; }

  // The held value; std::bad_variant_access when it is of another kind.
  template <class T>
  T& Get() {
    if (T* value = If<T>()) return *value;
    throw std::bad_variant_access();
  }
  template <class T>
  const T& Get() const {
    if (const T* value = If<T>()) return *value;
    throw std::bad_variant_access();
  }
  // The held value, or nullptr when it is of another kind.
  template <class T>
  T* If() noexcept {
    return const_cast<T*>(std::as_const(*this).If<T>());
  }
  template <class T>
  const T* If() const noexcept {
    if constexpr (std::same_as<T, std::monostate>) {
      return kind_ == JsonKind::Null ? &kNull : nullptr;
    } else if constexpr (std::same_as<T, bool>) {
      return kind_ == JsonKind::Bool ? &bool_ : nullptr;
    } else if constexpr (std::same_as<T, std::int64_t>) {
      return kind_ == JsonKind::Int ? &int_ : nullptr;
    } else if constexpr (std::same_as<T, std::uint64_t>) {
      return kind_ == JsonKind::UInt ? &uint_ : nullptr;
    } else if constexpr (std::same_as<T, double>) {
      return kind_ == JsonKind::Double ? &double_ : nullptr;
    } else if constexpr (std::same_as<T, float>) {
      return kind_ == JsonKind::Float ? &float_ : nullptr;
    } else if constexpr (std::same_as<T, std::string>) {
      return kind_ == JsonKind::String ? &string_ : nullptr;
    } else if constexpr (std::same_as<T, JsonList>) {
      return kind_ == JsonKind::List ? &list_ : nullptr;
    } else {
      static_assert(std::same_as<T, JsonObject>, "not a kind JsonData holds");
      return kind_ == JsonKind::Object ? &object_ : nullptr;
    }
  }

  // Same kind and equal values (an Int never equals a Double).
  friend bool operator==(const JsonData& a, const JsonData& b);

 private:
  template <JsonCharacter T>
  static char32_t ToCodePoint(T character) {
    if constexpr (std::same_as<T, char>) {
      const auto byte = static_cast<unsigned char>(character);
      return byte < 0x80 ? byte : U'\uFFFD';
    } else {
      return static_cast<char32_t>(character);
    }
  }
  static std::string CharacterText(char32_t character);
  static constexpr std::monostate kNull{};

  // Scalars hold nothing to release.
  void Release() noexcept {
    if (kind_ >= JsonKind::String) ReleaseHeld();
  }
  void ReleaseHeld() noexcept;
  void CopyFrom(const JsonData& other);

  // Held by kind_; every scalar fits the 64-bit word uint_ spans.
  union {
    bool bool_;
    std::int64_t int_;
    std::uint64_t uint_;
    double double_;
    float float_;
    std::string string_;
    JsonList list_;
    JsonObject object_;
  };
  JsonKind kind_;
};

// A member of a JsonObject. The key cannot be changed in place (the object's
// index depends on it); structured bindings give (key, value).
class JsonMember {
 public:
  JsonMember(std::string key, JsonData value) noexcept : key_(std::move(key)), value(std::move(value)) {}
  // A null value, to be read in place.
  explicit JsonMember(std::string&& key) noexcept : key_(std::move(key)) {}
  // A null value under a copy of `key`, to be read in place.
  explicit JsonMember(std::string_view key) : key_(key) {}

  const std::string& key() const noexcept { return key_; }

  template <std::size_t I>
  decltype(auto) get() const noexcept {
    if constexpr (I == 0) {
      return (key_);
    } else {
      return (value);
    }
  }
  template <std::size_t I>
  decltype(auto) get() noexcept {
    if constexpr (I == 0) {
      return static_cast<const std::string&>(key_);
    } else {
      return (value);
    }
  }

  friend bool operator==(const JsonMember& a, const JsonMember& b) { return a.key_ == b.key_ && a.value == b.value; }

 private:
  std::string key_;

 public:
  JsonData value;
};

}  // namespace game

template <>
struct std::tuple_size<game::JsonMember> : std::integral_constant<std::size_t, 2> {};
template <>
struct std::tuple_element<0, game::JsonMember> {
  using type = const std::string;
};
template <>
struct std::tuple_element<1, game::JsonMember> {
  using type = game::JsonData;
};
