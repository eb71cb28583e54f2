#pragma once
// A self-contained, mutable JSON value: one node of a JSON tree with its own
// simple parser and printer, editing operations, typed member readers, a
// merge, and conversions to a text map and to a web form. It is independent
// of JsonCodec and reads and writes by simpler rules: no escape handling
// (a string's text is kept and printed as it stands between its quotes),
// single-precision numbers, and an object's members in two parallel lists
// (names may repeat; lookups take the first).
//
// Nodes are shared: items are references, and a node may hang in several
// trees. Parsing and printing stop at kMaxDepth levels (a deeper part reads
// as Null and prints as nothing, with a warning), so neither runs out of
// stack, also on a tree that contains itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <concepts>

#include "engine/net/WWWForm.h"
#include "engine/text/OrderedMap.h"

namespace game {

enum class JsonValueKind : int32_t { Null = 0, String = 1, Number = 2, Object = 3, Array = 4, Bool = 5 };

class JsonValue;
using JsonValueRef = std::shared_ptr<JsonValue>;
using JsonValueFiller = std::function<void(JsonValue&)>;
using MemberNotFoundHandler = std::function<void(const std::string&)>;
using MemberFoundHandler = std::function<void(const JsonValueRef&)>;

class JsonValue {
 public:
  static constexpr int kMaxDepth = 1000;
  // The whitespace set: trimmed around texts and skipped between pieces.
  static constexpr std::string_view kWhitespace = " \t\n\r";
  static constexpr std::string_view kPositiveInfinity = "Infinity";
  static constexpr std::string_view kNegativeInfinity = "-Infinity";
  static constexpr std::string_view kNotANumber = "NaN";
  static constexpr std::string_view kIndent = "  ";

  // ---- construction
  JsonValue() = default;  // Null
  // Object and Array get empty items, Object also empty names.
  explicit JsonValue(JsonValueKind kind);
  template <std::same_as<bool> B>
  explicit JsonValue(B flag) : kind_(JsonValueKind::Bool), flag_(flag) {}
  explicit JsonValue(float number) : kind_(JsonValueKind::Number), number_(number) {}
  // An Object of String members, in the map's order.
  explicit JsonValue(const engine::OrderedMap<std::string, std::string>& texts);
  // An Object holding the values, in the map's order.
  explicit JsonValue(const engine::OrderedMap<std::string, JsonValueRef>& values);
  // An Array holding the values.
  explicit JsonValue(const std::vector<JsonValueRef>& values);
  // A Null node handed to the filler, which fills it.
  explicit JsonValue(const JsonValueFiller& filler);

  static JsonValueRef CreateString(std::string text);
  static JsonValueRef CreateNull();
  static JsonValueRef CreateObject();
  static JsonValueRef CreateArray();

  // Never fails on structure: malformed texts give Null nodes or partial
  // trees. A number that parses but is out of range for a float throws
  // std::out_of_range.
  static JsonValueRef FromText(std::optional<std::string_view> text, bool strict = false);

  // ---- queries
  JsonValueKind kind() const { return kind_; }
  bool IsNull() const { return kind_ == JsonValueKind::Null; }
  bool IsString() const { return kind_ == JsonValueKind::String; }
  bool IsNumber() const { return kind_ == JsonValueKind::Number; }
  bool IsObject() const { return kind_ == JsonValueKind::Object; }
  bool IsArray() const { return kind_ == JsonValueKind::Array; }
  bool IsBool() const { return kind_ == JsonValueKind::Bool; }
  bool IsContainer() const { return IsObject() || IsArray(); }
  // -1 when the node has no item list.
  int32_t ItemCount() const;
  float Number() const { return number_; }
  const std::string& Text() const { return text_; }
  bool Flag() const { return flag_; }
  const std::vector<std::string>* Names() const { return names_ ? &*names_ : nullptr; }
  // nullptr when the index is not below the count.
  JsonValueRef Item(int32_t index) const;
  // Ignored when the index is not below the count.
  void SetItem(int32_t index, JsonValueRef value);

  // ---- editing
  // A null value is ignored; a node that is not an Array becomes one.
  void AppendItem(JsonValueRef value);
  template <std::same_as<bool> B>
  void AppendItem(B flag) {
    AppendItem(std::make_shared<JsonValue>(flag));
  }
  void AppendItem(float number) { AppendItem(std::make_shared<JsonValue>(number)); }
  void AppendItem(int32_t number) { AppendItem(static_cast<float>(number)); }
  void AppendItem(std::string text) { AppendItem(CreateString(std::move(text))); }
  void AppendItem(const char* text) { AppendItem(std::string(text)); }
  void AppendItem(const JsonValueFiller& filler) { AppendItem(std::make_shared<JsonValue>(filler)); }

  // A null value is ignored; a node that is not an Object becomes one (an
  // Array's items are named by their index). A present name is added again.
  void AppendMember(const std::string& name, JsonValueRef value);
  template <std::same_as<bool> B>
  void AppendMember(const std::string& name, B flag) {
    AppendMember(name, std::make_shared<JsonValue>(flag));
  }
  void AppendMember(const std::string& name, float number) { AppendMember(name, std::make_shared<JsonValue>(number)); }
  void AppendMember(const std::string& name, int32_t number) { AppendMember(name, static_cast<float>(number)); }
  void AppendMember(const std::string& name, std::string text) { AppendMember(name, CreateString(std::move(text))); }
  void AppendMember(const std::string& name, const char* text) { AppendMember(name, std::string(text)); }
  void AppendMember(const std::string& name, const JsonValueFiller& filler) {
    AppendMember(name, std::make_shared<JsonValue>(filler));
  }

  // Removes the first member of that name, then appends (the member moves to
  // the end).
  void ReplaceMember(const std::string& name, JsonValueRef value);
  template <std::same_as<bool> B>
  void ReplaceMember(const std::string& name, B flag) {
    ReplaceMember(name, std::make_shared<JsonValue>(flag));
  }
  void ReplaceMember(const std::string& name, float number) { ReplaceMember(name, std::make_shared<JsonValue>(number)); }
  void ReplaceMember(const std::string& name, int32_t number) { ReplaceMember(name, static_cast<float>(number)); }

  // std::logic_error on a node without names.
  void RemoveMember(const std::string& name);
  // Appends the other's items and names and takes its kind and scalars.
  void TakeOver(const JsonValue& other);
  void Reset();

  // ---- members (Objects only; exact names, the first match)
  bool ContainsMember(std::string_view name) const;
  bool ContainsAllMembers(const std::vector<std::string>& names) const;
  JsonValueRef FindMember(std::string_view name) const;
  JsonValueRef operator[](std::string_view name) const { return FindMember(name); }

  // Stores the member's flag, number (as float, as an integer truncated
  // toward zero and saturated, or as an unsigned one) or text, whatever the
  // member's kind; otherwise calls notFound with the name when given.
  void ReadMember(const std::string& name, bool& destination, const MemberNotFoundHandler& notFound = {}) const;
  void ReadMember(const std::string& name, float& destination, const MemberNotFoundHandler& notFound = {}) const;
  void ReadMember(const std::string& name, int32_t& destination, const MemberNotFoundHandler& notFound = {}) const;
  void ReadMember(const std::string& name, uint32_t& destination, const MemberNotFoundHandler& notFound = {}) const;
  void ReadMember(const std::string& name, std::string& destination, const MemberNotFoundHandler& notFound = {}) const;
  void ReadMember(const std::string& name, const MemberFoundHandler& found,
                  const MemberNotFoundHandler& notFound = {}) const;

  // ---- output and conversion
  std::string Format(bool pretty = false) const;
  std::string ToString() const { return Format(); }
  JsonValueRef Duplicate() const;
  void MergeFrom(const JsonValue& other);
  // Objects only (otherwise a warning and nothing): String, Number and Bool
  // members as texts; other members left out with a warning. A repeated name
  // throws std::invalid_argument.
  std::optional<engine::OrderedMap<std::string, std::string>> ToTextMap() const;
  // One field per item, named by its member name (Object) or its index, its
  // value the item's Format() text (a String without its double quotes).
  static engine::WWWForm ToForm(const JsonValue& value);

 private:
  static JsonValueRef Parse(std::string_view text, bool strict, int level);
  void ScanContainer(std::string_view text, int level);
  void FormatInto(std::string& out, int depth, bool pretty) const;
  void MergeFrom(const JsonValue& other, int depth);
  std::vector<JsonValueRef>& EnsureItems();
  std::ptrdiff_t NameIndex(std::string_view name) const;  // -1 when absent

  JsonValueKind kind_ = JsonValueKind::Null;
  std::optional<std::vector<JsonValueRef>> items_;
  std::optional<std::vector<std::string>> names_;
  std::string text_;
  float number_ = 0.0f;
  bool flag_ = false;
};

}  // namespace game
