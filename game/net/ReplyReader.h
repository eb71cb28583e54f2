#pragma once
// The reply-reading toolkit of the command messages. A message's ReadReply
// makes one ReplyReader and reads its keys in the order its command lists
// them, stopping at the first false:
//
//   bool ReadReply(const JsonData* payload) override {
//     const JsonObject* p = ReplyReader::AsObject(payload);
//     if (p == nullptr) return false;
//     ReplyReader r;
//     return r.IntText(*p, "level", level) &&
//            r.Text(*p, "name", name, KeyUse::Optional) &&
//            r.Flag(*p, "done", done, KeyUse::Optional);
//   }
//
// Each read returns false, leaving its output alone, when
//   - a Required key is missing (the reader returns false: a read failure), or
//   - the value cannot be read (a decoding failure: a value of another kind, a
//     text that does not parse, a null where a number is needed, an Untested
//     key that is missing). failed() then tells it apart and failure() says
//     which key and why (never the value: replies may hold private data).
// After the first false every further read returns false and changes nothing,
// so a reader stops where the reply went wrong and what it read before stays.
// An Optional key that is missing returns true and leaves the output alone
// (List and Object, which hand out a view, give nullptr then).
//
// Conversions:
//   Text       a text, or null (an empty text; nullopt for the optional form)
//   IntText    a text holding a signed 32-bit decimal integer
//   LongText   a text holding a signed 64-bit decimal integer
//   Int        a JSON integer within 32 bits, or a text as IntText
//   Long       a JSON integer within 64 bits, or a text as LongText
//   FloatText  a text holding a decimal number (invariant form, '.' point)
//   Flag       an integer read as Int, true when it equals 1
//   TextForm   a text as it is, or a number in its decimal form (null: a
//              decoding failure)
//   FloatForm  a JSON number, or a text holding a decimal number
//   List       a list; any other kind is taken as no list (nullptr), which is
//              not a failure: the command decides what a missing list means
//   Object     a nested object; any other kind is a decoding failure

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/json/JsonData.h"

namespace game {

enum class KeyUse {
  Required,  // missing: false (read failure)
  Optional,  // missing: true, output unchanged
  Untested,  // read without a test: missing is a decoding failure
};

class ReplyReader {
 public:
  // The payload test: the payload as an object or a list, or nullptr when it
  // is missing or of another kind.
  static const JsonObject* AsObject(const JsonData* payload);
  static const JsonList* AsList(const JsonData* payload);
  // The payload as an object for the commands where only a missing payload
  // is a plain false: nullptr for none, and nullptr with a decoding failure
  // for a payload of another kind.
  const JsonObject* RequireObject(const JsonData* payload);

  bool Text(const JsonObject& from, std::string_view key, std::string& out, KeyUse use = KeyUse::Required);
  bool Text(const JsonObject& from, std::string_view key, std::optional<std::string>& out,
            KeyUse use = KeyUse::Required);
  bool IntText(const JsonObject& from, std::string_view key, int32_t& out, KeyUse use = KeyUse::Required);
  // A decimal text that holds a code of an enum class, kept as Int keeps it.
  template <class E>
    requires std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int32_t>
  bool IntText(const JsonObject& from, std::string_view key, E& out, KeyUse use = KeyUse::Required) {
    int32_t code = static_cast<int32_t>(out);
    const bool read = IntText(from, key, code, use);
    out = static_cast<E>(code);
    return read;
  }
  bool LongText(const JsonObject& from, std::string_view key, int64_t& out, KeyUse use = KeyUse::Required);
  bool Int(const JsonObject& from, std::string_view key, int32_t& out, KeyUse use = KeyUse::Required);
  // An int that holds a code of an enum class; a code no enumerator names
  // is kept as it is, and the field changes exactly as an int field would.
  template <class E>
    requires std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int32_t>
  bool Int(const JsonObject& from, std::string_view key, E& out, KeyUse use = KeyUse::Required) {
    int32_t code = static_cast<int32_t>(out);
    const bool read = Int(from, key, code, use);
    out = static_cast<E>(code);
    return read;
  }
  bool Long(const JsonObject& from, std::string_view key, int64_t& out, KeyUse use = KeyUse::Required);
  bool FloatText(const JsonObject& from, std::string_view key, float& out, KeyUse use = KeyUse::Required);
  bool Flag(const JsonObject& from, std::string_view key, bool& out, KeyUse use = KeyUse::Required);
  bool TextForm(const JsonObject& from, std::string_view key, std::string& out, KeyUse use = KeyUse::Required);
  bool FloatForm(const JsonObject& from, std::string_view key, float& out, KeyUse use = KeyUse::Required);
  bool List(const JsonObject& from, std::string_view key, const JsonList*& out, KeyUse use = KeyUse::Required);
  bool Object(const JsonObject& from, std::string_view key, const JsonObject*& out,
              KeyUse use = KeyUse::Required);
  // A list where the key, when it is there, must hold one (null or another
  // kind is a decoding failure); nullptr and true when the key is missing.
  bool ListIfPresent(const JsonObject& from, std::string_view key, const JsonList*& out);

  // The conversions on a value already in hand (a list element).
  bool IntValue(const JsonData& value, int32_t& out, std::string_view what = "element");
  bool TextValue(const JsonData& value, std::string& out, std::string_view what = "element");
  bool TextFormValue(const JsonData& value, std::string& out, std::string_view what = "element");
  // Any value's text form: a text as it is, null as the empty text, any
  // other value as its JSON text. Never a failure.
  static std::string TextForm(const JsonData& value);

  // Each element of a list, which must be an object, in order; a decoding
  // failure at the first element that is not one. readOne answers whether
  // the reading goes on.
  template <class ReadOne>
  bool ForEachObject(const JsonList& list, std::string_view what, ReadOne&& readOne) {
    for (const JsonData& element : list) {
      const JsonObject* object = element.If<JsonObject>();
      if (object == nullptr) {
        Fail(what, "element is not an object");
        return false;
      }
      if (!readOne(*object)) return false;
    }
    return true;
  }

  // Adds an entry to a table that takes each id once: an id already there is
  // a decoding failure (what, reason) and the table keeps what it had. The
  // table is a map, or a list of (id, value) pairs kept in reply order. The
  // id is taken by value so that it may name a field of the moved value.
  template <class Table, class Id, class Value>
  bool AddOnce(Table& table, Id id, Value&& value, std::string_view what,
               std::string_view reason = "an id occurs twice") {
    bool added = false;
    if constexpr (requires { table.try_emplace(id, std::forward<Value>(value)); }) {
      added = table.try_emplace(std::move(id), std::forward<Value>(value)).second;
    } else {
      added = std::none_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == id; });
      if (added) table.emplace_back(std::move(id), std::forward<Value>(value));
    }
    if (!added) Fail(what, reason);
    return added;
  }

  // A list of objects keyed by id, read in order into a table that takes each
  // id once (AddOnce); elements of another kind are skipped. readOne(object,
  // id, value) reads one element and answers whether the reading goes on.
  template <class Table, class ReadOne>
  bool ReadKeyedObjects(const JsonList& list, Table& table, std::string_view what, std::string_view reason,
                        ReadOne&& readOne) {
    for (const JsonData& element : list) {
      const JsonObject* object = element.If<JsonObject>();
      if (object == nullptr) continue;
      typename Table::key_type id{};
      typename Table::mapped_type value{};
      if (!readOne(*object, id, value) || !AddOnce(table, id, std::move(value), what, reason)) return false;
    }
    return true;
  }

  // Marks a decoding failure found by the message's own code.
  void Fail(std::string_view what, std::string_view reason);

  bool ok() const { return !stopped_; }
  bool failed() const { return failed_; }
  bool missing() const { return stopped_ && !failed_; }
  const std::string& failure() const { return failure_; }

 private:
  // The value under the key, or nullptr with the outcome set in *proceed:
  // true for an Optional key that is missing (nothing to read), false when
  // the reading stops.
  const JsonData* Find(const JsonObject& from, std::string_view key, KeyUse use, bool* proceed);
  bool Decode(std::string_view key, const char* reason);

  bool stopped_ = false;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace game
