/*
 * Reads a lenient JSON dialect into a tree of shared nodes, edits and merges such trees, and
 * prints them back as text. Reading runs from FromText to Parse, which settles scalars itself and
 * hands containers to ScanContainer, which calls Parse again for each piece one level deeper. A
 * container keeps its children in items_ and an object keeps their names in names_, matched by
 * index, so an edit has to change both. Appending and merging store references rather than copies,
 * so one node can sit under several parents and a change to it shows in each.
 */
#include "game/json/JsonValue.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include "engine/math/Convert.h"
#include "engine/text/NumberText.h"
#include "game/core/DebugLog.h"

namespace game {
namespace {

bool IsWhite(char c) { return JsonValue::kWhitespace.find(c) != std::string_view::npos; }

// Narrows the view without copying, so the result points into the caller's text and lives no
// longer than it. A text of nothing but white space ends as an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// Folds only A to Z, by adding 32 ('T' is 84, 't' is 116), so the result does not depend on the
// locale and other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The invariant float grammar with group separators: a sign, digits (','
// allowed among the integer digits after the first), an optional point with
// digits, an optional exponent. Used to tell a number that does not fit a
// float (an error) from a text that is no number at all.
bool IsNumberText(std::string_view t) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && (IsDigit(t[i]) || (t[i] == ',' && digits > 0))) digits += IsDigit(t[i++]) ? 1 : 0;
  if (i < n && t[i] == '.') {
    for (++i; i < n && IsDigit(t[i]); ++i) ++digits;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, while a lone sign or
  // point stops here.
  if (digits == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    // An exponent mark needs a digit after it, so "1e" and "1e+" are no numbers.
    if (i >= n || !IsDigit(t[i])) return false;
    while (i < n && IsDigit(t[i])) ++i;
  }
  // Leftover characters, as in "12px", make the text no number.
  return i == n;
}

// NaN and the infinities are written with the same constants that Parse compares against, so they
// survive printing and reading back.
std::string NumberText(float number) {
  if (std::isnan(number)) return std::string(JsonValue::kNotANumber);
  if (std::isinf(number)) return std::string(number > 0 ? JsonValue::kPositiveInfinity : JsonValue::kNegativeInfinity);
  return engine::FloatToString(number);
}

}  // namespace

// ---------------------------------------------------------------- construction

JsonValue::JsonValue(JsonValueKind kind) : kind_(kind) {
  // Containers start with present but empty lists. ItemCount then gives 0 instead of -1, and
  // ScanContainer can dereference both lists without a check.
  if (kind == JsonValueKind::Object || kind == JsonValueKind::Array) items_.emplace();
  if (kind == JsonValueKind::Object) names_.emplace();
}

JsonValue::JsonValue(const engine::OrderedMap<std::string, std::string>& texts) : JsonValue(JsonValueKind::Object) {
  for (const auto& [name, text] : texts) AppendMember(name, CreateString(text));
}

JsonValue::JsonValue(const engine::OrderedMap<std::string, JsonValueRef>& values) : JsonValue(JsonValueKind::Object) {
  for (const auto& [name, value] : values) AppendMember(name, value);
}

JsonValue::JsonValue(const std::vector<JsonValueRef>& values) : JsonValue(JsonValueKind::Array) {
  // AppendItem drops null references, so later values move down: a, null, b becomes an array of
  // two with b at index 1.
  for (const JsonValueRef& value : values) AppendItem(value);
}

JsonValue::JsonValue(const JsonValueFiller& filler) {
  if (filler) filler(*this);
}

JsonValueRef JsonValue::CreateString(std::string text) {
  auto value = std::make_shared<JsonValue>();
  value->kind_ = JsonValueKind::String;
  value->text_ = std::move(text);
  return value;
}

JsonValueRef JsonValue::CreateNull() { return std::make_shared<JsonValue>(); }
JsonValueRef JsonValue::CreateObject() { return std::make_shared<JsonValue>(JsonValueKind::Object); }
JsonValueRef JsonValue::CreateArray() { return std::make_shared<JsonValue>(JsonValueKind::Array); }

// ---------------------------------------------------------------- parsing

JsonValueRef JsonValue::FromText(std::optional<std::string_view> text, bool strict) {
  // An absent text gives a null node, as an empty one does in Parse; the returned pointer itself
  // is not null.
  if (!text) return CreateNull();
  return Parse(*text, strict, 0);
}

JsonValueRef JsonValue::Parse(std::string_view text, bool strict, int level) {
  // Bounds the recursion between Parse and ScanContainer. Only the piece that lies too deep
  // becomes null; its siblings and parents are still read.
  if (level > kMaxDepth) {
    DebugLog::Warning("JsonValue: nested deeper than " + std::to_string(kMaxDepth) + " levels; read as null");
    return CreateNull();
  }
  const std::string_view t = Trim(text);
  if (t.empty()) return CreateNull();
  // Strictness concerns the outermost text only, since ScanContainer passes false for its pieces:
  // a strict "12" reads as null, a strict "[12]" as an array holding 12.
  if (strict && t.front() != '[' && t.front() != '{') {
    DebugLog::Warning("JsonValue: a strict text must be an object or an array");
    return CreateNull();
  }
  if (EqualsIgnoringCase(t, "true")) return std::make_shared<JsonValue>(true);
  if (EqualsIgnoringCase(t, "false")) return std::make_shared<JsonValue>(false);
  if (EqualsIgnoringCase(t, "null")) return CreateNull();
  if (t == kPositiveInfinity) return std::make_shared<JsonValue>(std::numeric_limits<float>::infinity());
  if (t == kNegativeInfinity) return std::make_shared<JsonValue>(-std::numeric_limits<float>::infinity());
  if (t == kNotANumber) return std::make_shared<JsonValue>(std::numeric_limits<float>::quiet_NaN());
  // A text quoted at both ends is kept as it stands between the quotes, with no escapes decoded. A
  // lone quote gives an empty string.
  if (t.front() == '"') return CreateString(std::string(t.size() < 2 ? std::string_view() : t.substr(1, t.size() - 2)));
  float number = 0;
  // Group separators matter only for a number standing alone. Within a container the comma has
  // already split the text, so "[1,234]" holds the two items 1 and 234.
  if (engine::TryParseFloat(t, number, engine::FloatParseOptions{.allowThousands = true})) {
    return std::make_shared<JsonValue>(number);
  }
  // Throws instead of reading the number as null. ScanContainer does not catch this, so one such
  // number deep inside a container abandons the whole read.
  if (IsNumberText(t)) throw std::out_of_range("JsonValue: the number " + std::string(t) + " does not fit a float");
  if (t.front() != '[' && t.front() != '{') {
    DebugLog::Warning("JsonValue: a text that is no value; read as null");
    return CreateNull();
  }
  // The kind has to be set before the scan, because ScanContainer asks IsObject whether to collect
  // names.
  auto node = std::make_shared<JsonValue>(t.front() == '[' ? JsonValueKind::Array : JsonValueKind::Object);
  node->ScanContainer(t, level);
  return node;
}

// Pieces end at a comma outside nested containers and at the container's
// own close (depth below 0); a backslash has no meaning, so a string ends at
// any double quote.
void JsonValue::ScanContainer(std::string_view t, int level) {
  const bool object = IsObject();
  int depth = 0;
  bool inQuote = false;
  bool afterColon = false;
  std::size_t pieceStart = 1;
  std::string name;
  // In {"a":1} the quotes at 1 and 3 give the name a, the colon at 4 moves pieceStart to 5, and
  // the brace at 6 takes depth to -1 and cuts the piece "1".
  for (std::size_t i = 1; i < t.size(); ++i) {
    const char c = t[i];
    // Skipping white space loses none of it inside strings, since names and pieces are cut from t
    // by index.
    if (IsWhite(c)) continue;
    if (c == '"') {
      inQuote = !inQuote;
      if (inQuote) {
        if (depth == 0 && object) pieceStart = i;
      } else if (depth == 0 && !afterColon && object) {
        name = std::string(t.substr(pieceStart + 1, i - pieceStart - 1));
      }
    }
    // Inside quotes, commas, colons and brackets are plain text and must not split pieces or
    // change depth.
    if (inQuote) continue;
    if (object && depth == 0 && c == ':') {
      pieceStart = i + 1;
      afterColon = true;
    }
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') --depth;
    // A nested container stays in one piece, as its commas are met at depth 1 or more: {"a":[1,2]}
    // hands "[1,2]" to Parse.
    if ((c == ',' && depth == 0) || depth < 0) {
      const std::string_view piece = Trim(t.substr(pieceStart, i - pieceStart));
      // Empty pieces add neither name nor item, which keeps the lists parallel and lets "[]" stay
      // empty; "[1,,2]" has two items.
      if (!piece.empty()) {
        if (object) names_->push_back(name);
        items_->push_back(Parse(piece, false, level + 1));
      }
      pieceStart = i + 1;
      afterColon = false;
    }
  }
}

// ---------------------------------------------------------------- queries and editing

int32_t JsonValue::ItemCount() const { return items_ ? static_cast<int32_t>(items_->size()) : -1; }

JsonValueRef JsonValue::Item(int32_t index) const {
  // Without an item list ItemCount is -1, so this test refuses every index before items_ is
  // dereferenced.
  if (index < 0 || index >= ItemCount()) return nullptr;
  return (*items_)[static_cast<std::size_t>(index)];
}

// Ignores an index out of range. Unlike AppendItem it stores a null value, so code that walks
// items_ has to allow for empty slots.
void JsonValue::SetItem(int32_t index, JsonValueRef value) {
  if (index < 0 || index >= ItemCount()) return;
  (*items_)[static_cast<std::size_t>(index)] = std::move(value);
}

std::vector<JsonValueRef>& JsonValue::EnsureItems() {
  if (!items_) items_.emplace();
  return *items_;
}

// Turns a node of another kind into an array; a null value changes nothing, not even the kind.
void JsonValue::AppendItem(JsonValueRef value) {
  if (!value) return;
  kind_ = JsonValueKind::Array;
  EnsureItems().push_back(std::move(value));
}

// Does not look for an existing member of that name: a repeated name is added again, and NameIndex
// keeps finding the first. ReplaceMember avoids this by removing the old entry beforehand.
void JsonValue::AppendMember(const std::string& name, JsonValueRef value) {
  if (!value) return;
  if (!IsObject()) {
    std::vector<std::string> names;
    // An array that becomes an object keeps its items under their indexes as names: adding k to
    // [x, y] gives the names 0, 1 and k.
    if (IsArray() && items_) {
      for (std::size_t i = 0; i < items_->size(); ++i) names.push_back(std::to_string(i));
    }
    names_ = std::move(names);
    kind_ = JsonValueKind::Object;
  }
  if (!names_) names_.emplace();
  EnsureItems().push_back(std::move(value));
  names_->push_back(name);
}

// A linear search in which the first of repeated names wins. A node that is not an object gives -1
// even if it still holds a name list.
std::ptrdiff_t JsonValue::NameIndex(std::string_view name) const {
  if (!IsObject() || !names_) return -1;
  for (std::size_t i = 0; i < names_->size(); ++i) {
    if ((*names_)[i] == name) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// The new value goes to the end, not to the old place: replacing a in {a, b} gives the order b, a.
// A name not yet present is simply appended.
void JsonValue::ReplaceMember(const std::string& name, JsonValueRef value) {
  const std::ptrdiff_t at = NameIndex(name);
  if (at >= 0 && items_) {
    // The first item that is the member's current value, then the name.
    const JsonValueRef current =
        static_cast<std::size_t>(at) < items_->size() ? (*items_)[static_cast<std::size_t>(at)] : nullptr;
    for (auto it = items_->begin(); it != items_->end(); ++it) {
      if (*it == current) {
        items_->erase(it);
        break;
      }
    }
    names_->erase(names_->begin() + at);
  }
  AppendMember(name, std::move(value));
}

// Throws when there is no name list at all, but an unknown name is silently ignored. Of repeated
// names only the first is removed.
void JsonValue::RemoveMember(const std::string& name) {
  if (!names_) throw std::logic_error("JsonValue::RemoveMember: the node has no member names");
  const std::ptrdiff_t at = NameIndex(name);
  if (at < 0) return;
  if (items_ && static_cast<std::size_t>(at) < items_->size()) items_->erase(items_->begin() + at);
  names_->erase(names_->begin() + at);
}

// Appends the other node's lists to this node's own but overwrites kind, text, number and flag.
// MergeFrom calls it on null nodes. Only references are copied, so both nodes share the children
// afterwards.
void JsonValue::TakeOver(const JsonValue& other) {
  if (other.items_) {
    // Copied first: other may be this node.
    const std::vector<JsonValueRef> items = *other.items_;
    auto& mine = EnsureItems();
    mine.insert(mine.end(), items.begin(), items.end());
  }
  if (other.names_) {
    const std::vector<std::string> names = *other.names_;
    if (!names_) names_.emplace();
    names_->insert(names_->end(), names.begin(), names.end());
  }
  kind_ = other.kind_;
  text_ = other.text_;
  number_ = other.number_;
  flag_ = other.flag_;
}

// Empties the lists but keeps them present, so a former container reports 0 items afterwards, not
// -1. The children are only released, not changed.
void JsonValue::Reset() {
  kind_ = JsonValueKind::Null;
  if (items_) items_->clear();
  if (names_) names_->clear();
  text_.clear();
  number_ = 0.0f;
  flag_ = false;
}

// ---------------------------------------------------------------- members

bool JsonValue::ContainsMember(std::string_view name) const { return NameIndex(name) >= 0; }

// An empty list of names gives true.
bool JsonValue::ContainsAllMembers(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    if (!ContainsMember(name)) return false;
  }
  return true;
}

// Returns the stored node itself, so edits made through it change this tree; MergeFrom relies on
// that.
JsonValueRef JsonValue::FindMember(std::string_view name) const {
  const std::ptrdiff_t at = NameIndex(name);
  if (at < 0 || !items_ || static_cast<std::size_t>(at) >= items_->size()) return nullptr;
  return (*items_)[static_cast<std::size_t>(at)];
}

void JsonValue::ReadMember(const std::string& name, const MemberFoundHandler& found,
                           const MemberNotFoundHandler& notFound) const {
  // A member whose slot is null counts as not found. A member found without a handler does
  // nothing, and notFound is not called for it.
  if (const JsonValueRef member = FindMember(name)) {
    if (found) found(member);
  } else if (notFound) {
    notFound(name);
  }
}

// Copies flag_ whatever the member's kind, without converting, so a member holding the text "true"
// is not read as a flag from its text. A missing member leaves destination as it was, which lets
// the caller preset a default; the overloads below do likewise.
void JsonValue::ReadMember(const std::string& name, bool& destination, const MemberNotFoundHandler& notFound) const {
  ReadMember(name, [&](const JsonValueRef& m) { destination = m->flag_; }, notFound);
}

void JsonValue::ReadMember(const std::string& name, float& destination, const MemberNotFoundHandler& notFound) const {
  ReadMember(name, [&](const JsonValueRef& m) { destination = m->number_; }, notFound);
}

void JsonValue::ReadMember(const std::string& name, int32_t& destination,
                           const MemberNotFoundHandler& notFound) const {
  ReadMember(name, [&](const JsonValueRef& m) { destination = engine::SaturateToInt32(m->number_); }, notFound);
}

void JsonValue::ReadMember(const std::string& name, uint32_t& destination,
                           const MemberNotFoundHandler& notFound) const {
  ReadMember(
      name,
      [&](const JsonValueRef& m) {
        const double v = m->number_;
        // The tests come before the cast because converting NaN or a value out of range to an
        // unsigned integer is undefined. So -3 gives 0, 2.9 gives 2 and 5e9 gives UINT32_MAX.
        destination = std::isnan(v) || v <= 0 ? 0u : (v >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(v));
      },
      notFound);
}

void JsonValue::ReadMember(const std::string& name, std::string& destination,
                           const MemberNotFoundHandler& notFound) const {
  ReadMember(name, [&](const JsonValueRef& m) { destination = m->text_; }, notFound);
}

// ---------------------------------------------------------------- output

std::string JsonValue::Format(bool pretty) const {
  std::string out;
  FormatInto(out, 0, pretty);
  return out;
}

void JsonValue::FormatInto(std::string& out, int depth, bool pretty) const {
  if (depth > kMaxDepth) {
    DebugLog::Warning("JsonValue: nested deeper than " + std::to_string(kMaxDepth) + " levels; not printed");
    return;
  }
  // Scalars are written and return from within the switch; only containers go on to the loop
  // below.
  switch (kind_) {
    case JsonValueKind::Null:
      out += "null";
      return;
    case JsonValueKind::Bool:
      out += flag_ ? "true" : "false";
      return;
    case JsonValueKind::String:
      out += '"';
      out += text_;
      out += '"';
      return;
    case JsonValueKind::Number:
      out += NumberText(number_);
      return;
    case JsonValueKind::Object:
    case JsonValueKind::Array:
      break;
  }
  const bool object = IsObject();
  out += object ? '{' : '[';
  bool written = false;
  const std::size_t count = items_ ? items_->size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const JsonValueRef& item = (*items_)[i];
    // Empty slots are left out, so a printed array can be shorter than ItemCount.
    if (!item) continue;
    if (pretty) out += '\n';
    if (pretty) {
      // Children are indented one step more than their container, hence <= here and < before the
      // closing bracket.
      for (int k = 0; k <= depth; ++k) out += kIndent;
    }
    if (object) {
      out += '"';
      if (names_ && i < names_->size()) out += (*names_)[i];
      out += "\":";
    }
    item->FormatInto(out, depth + 1, pretty);
    out += ',';
    written = true;
  }
  // Each item leaves a comma behind. The last is removed only if an item was written, as otherwise
  // pop_back would take the opening bracket; an empty container thus stays "[]" or "{}" even in
  // pretty form.
  if (written) {
    out.pop_back();  // the last comma
    if (pretty) {
      out += '\n';
      for (int k = 0; k < depth; ++k) out += kIndent;
    }
  }
  out += object ? '}' : ']';
}

// Printing and reading back builds new nodes throughout, so the result shares none with this tree.
// Reading is not strict because the node may be a scalar.
JsonValueRef JsonValue::Duplicate() const { return FromText(Format(false), false); }

void JsonValue::MergeFrom(const JsonValue& other) { MergeFrom(other, 0); }

// A null node takes over right, objects merge by name and arrays by index; another pairing of
// kinds leaves this node unchanged. Merging {"a":{"x":1},"b":2} with {"a":{"y":3},"b":4} gives a
// both x and y, and sets b to 4.
void JsonValue::MergeFrom(const JsonValue& right, int depth) {
  if (depth > kMaxDepth) {
    DebugLog::Warning("JsonValue: merge nested deeper than " + std::to_string(kMaxDepth) + " levels; stopped");
    return;
  }
  if (IsNull()) {
    TakeOver(right);
    return;
  }
  if (IsObject() && right.IsObject()) {
    // A copy: right may share nodes with this one.
    const std::vector<JsonValueRef> items = right.items_.value_or(std::vector<JsonValueRef>{});
    const std::vector<std::string> names = right.names_.value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < items.size() && i < names.size(); ++i) {
      const JsonValueRef& value = items[i];
      const std::string& name = names[i];
      if (!value) continue;
      // An existing member is merged into, not replaced: if it is a string and the incoming value
      // an object, the string stays. Scalars, in contrast, replace what is there.
      if (value->IsContainer() && ContainsMember(name)) {
        FindMember(name)->MergeFrom(*value, depth + 1);
      } else if (value->IsContainer()) {
        // The container is shared with right, so a later merge into this member changes right's
        // tree too.
        AppendMember(name, value);
      } else if (ContainsMember(name)) {
        ReplaceMember(name, value);
      } else {
        AppendMember(name, value);
      }
    }
    return;
  }
  if (IsArray() && right.IsArray()) {
    // A longer right array is refused before an item changes. A shorter one touches only the
    // leading items: [1,2,3] merged with [9] gives [9,2,3].
    if (right.ItemCount() > ItemCount()) {
      DebugLog::Warning("JsonValue: cannot merge a longer array into a shorter one");
      return;
    }
    for (int32_t i = 0; i < right.ItemCount(); ++i) {
      const JsonValueRef mine = Item(i);
      const JsonValueRef theirs = right.Item(i);
      // Items of different kinds are left alone, so a null item here is not filled from right,
      // unlike a null member of an object.
      if (!mine || !theirs || mine->kind_ != theirs->kind_) continue;
      if (mine->IsContainer()) {
        mine->MergeFrom(*theirs, depth + 1);
      } else {
        SetItem(i, theirs);
      }
    }
  }
}

// A node that is no object gives no map, which callers can tell from the empty map of an empty
// object.
std::optional<engine::OrderedMap<std::string, std::string>> JsonValue::ToTextMap() const {
  if (!IsObject()) {
    DebugLog::Warning("JsonValue: only an object converts to a text map");
    return std::nullopt;
  }
  engine::OrderedMap<std::string, std::string> map;
  const std::size_t count = items_ ? items_->size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const JsonValueRef& item = (*items_)[i];
    const std::string name = names_ && i < names_->size() ? (*names_)[i] : std::string();
    std::string text;
    if (item && item->IsString()) {
      text = item->text_;
    } else if (item && item->IsNumber()) {
      text = NumberText(item->number_);
    } else if (item && item->IsBool()) {
      // Capitalised here, unlike the lower case that FormatInto writes; Parse accepts both.
      text = item->flag_ ? "True" : "False";
    } else {
      DebugLog::Warning("JsonValue: the member '" + name + "' is no text, number or flag; left out of the text map");
      continue;
    }
    // Repeated names can come from a parsed text, since ScanContainer does not check for them.
    // Members left out above do not count as repeats.
    if (!map.try_emplace(name, std::move(text)).second) {
      throw std::invalid_argument("JsonValue: the member name '" + name + "' is repeated");
    }
  }
  return map;
}

// Fields of an array are named by index, and nested containers are sent as their JSON text. A
// scalar has no items and gives an empty form.
engine::WWWForm JsonValue::ToForm(const JsonValue& value) {
  engine::WWWForm form;
  const std::size_t count = value.items_ ? value.items_->size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const JsonValueRef& item = (*value.items_)[i];
    // Skipped slots still count in i, so the names keep the real positions: an array with an empty
    // middle slot gives the fields 0 and 2.
    if (!item) continue;
    const std::string name = value.IsObject() && value.names_ && i < value.names_->size() ? (*value.names_)[i]
                                                                                            : std::to_string(i);
    std::string text = item->Format();
    if (item->IsString()) std::erase(text, '"');
    form.AddField(name, text);
  }
  return form;
}

}  // namespace game
