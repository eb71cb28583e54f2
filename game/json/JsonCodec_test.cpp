#include "game/json/JsonCodec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/text/NumberText.h"
#include "engine/text/OrderedMap.h"

namespace game {

// Test output shows values as their JSON text, numbers with their kind.
void PrintTo(const JsonData& v, std::ostream* os) {
  if (v.kind() == JsonKind::Double) {
    *os << "double " << engine::FormatRoundTrip(v.Get<double>());
  } else if (v.kind() == JsonKind::Int) {
    *os << "int " << v.Get<std::int64_t>();
  } else {
    *os << JsonCodec::Serialize(v);
  }
}

namespace {

// ------------------------------------------------------------------------
// A strict RFC 8259 recogniser, independent of the codec: a JSON text is one
// value with optional white space around it.
class StrictJson {
 public:
  static bool Accepts(std::string_view text) {
    StrictJson parser(text);
    parser.Space();
    if (!parser.Value(0)) return false;
    parser.Space();
    return parser.i_ == text.size();
  }

 private:
  explicit StrictJson(std::string_view text) : s_(text) {}

  bool More() const { return i_ < s_.size(); }
  char At() const { return s_[i_]; }
  bool Eat(char c) {
    if (More() && At() == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Digit() const { return More() && At() >= '0' && At() <= '9'; }
  void Space() {
    while (More() && (At() == ' ' || At() == '\t' || At() == '\n' || At() == '\r')) ++i_;
  }
  bool Literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  bool Value(int depth) {
    if (depth > 1000 || !More()) return false;
    switch (At()) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"':
        return String();
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        return Number();
    }
  }
  bool Object(int depth) {
    ++i_;
    Space();
    if (Eat('}')) return true;
    for (;;) {
      Space();
      if (!More() || At() != '"' || !String()) return false;
      Space();
      if (!Eat(':')) return false;
      Space();
      if (!Value(depth + 1)) return false;
      Space();
      if (Eat('}')) return true;
      if (!Eat(',')) return false;
    }
  }
  bool Array(int depth) {
    ++i_;
    Space();
    if (Eat(']')) return true;
    for (;;) {
      Space();
      if (!Value(depth + 1)) return false;
      Space();
      if (Eat(']')) return true;
      if (!Eat(',')) return false;
    }
  }
  bool String() {
    ++i_;
    while (More()) {
      const auto c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (!More()) return false;
      const char e = s_[i_++];
      if (e == 'u') {
        for (int k = 0; k < 4; ++k) {
          if (!More() || !std::isxdigit(static_cast<unsigned char>(At()))) return false;
          ++i_;
        }
      } else if (std::strchr("\"\\/bfnrt", e) == nullptr || e == '\0') {
        return false;
      }
    }
    return false;
  }
  bool Number() {
    Eat('-');
    if (Eat('0')) {
    } else if (Digit()) {
      while (Digit()) ++i_;
    } else {
      return false;
    }
    if (Eat('.')) {
      if (!Digit()) return false;
      while (Digit()) ++i_;
    }
    if (More() && (At() == 'e' || At() == 'E')) {
      ++i_;
      if (!Eat('+')) Eat('-');
      if (!Digit()) return false;
      while (Digit()) ++i_;
    }
    return true;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// Compact ASCII: no byte outside U+0021..U+007E except inside strings' escapes
// (which are ASCII too); white space never appears outside strings, and the
// writer never puts a raw space inside one except the space character itself.
bool IsCompactAscii(std::string_view text) {
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c > 0x7E) return false;
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == ' ') {
      return false;
    }
  }
  return true;
}

JsonData L(std::initializer_list<JsonData> items) { return JsonData(JsonList(items)); }
JsonData O(std::initializer_list<std::pair<std::string, JsonData>> members) { return JsonData(JsonObject(members)); }
JsonData I(std::int64_t v) { return JsonData(v); }

// Writes, checks the text is strict compact JSON, and that it reads back as
// `back`.
void ExpectWritesAndReadsBack(const JsonData& value, const JsonData& back) {
  const std::string text = JsonCodec::Serialize(value);
  EXPECT_TRUE(StrictJson::Accepts(text)) << text;
  EXPECT_TRUE(IsCompactAscii(text)) << text;
  const JsonData read = JsonCodec::Deserialize(text);
  EXPECT_EQ(read, back) << text;
}

std::string Nested(int depth, const std::string& open, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += "1";
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// ------------------------------------------------------------------------ reading

TEST(JsonCodecRead, ValuesAndLeniencies) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  const double kTwoTo63 = 9223372036854775808.0;
  struct Case {
    std::string text;
    JsonData expected;
  };
  const Case cases[] = {
      {"", JsonData()},
      {" \t\r\n ", JsonData()},
      {"null", JsonData()},
      {"true", JsonData(true)},
      {" false ", JsonData(false)},
      {"True", JsonData()},
      {"nul", JsonData()},
      // Numbers: no '.' and in range is an Int; anything else well formed a
      // Double; malformed is 0 of the kind the '.' decides.
      {"12", I(12)},
      {"-0", I(0)},
      {"007", I(7)},
      {"9223372036854775807", I(INT64_MAX)},
      {"-9223372036854775808", I(INT64_MIN)},
      {"9223372036854775808", JsonData(kTwoTo63)},
      {"-99999999999999999999", JsonData(-1e20)},
      {"1.5", JsonData(1.5)},
      {"-.5", JsonData(-0.5)},
      {"5.", JsonData(5.0)},
      {"1.0e3", JsonData(1000.0)},
      {"1e3", JsonData(1000.0)},
      {"2E-2", JsonData(0.02)},
      {"-1.5E+3", JsonData(-1500.0)},
      {"12abc", I(0)},
      {"1e", I(0)},
      {"-", I(0)},
      {"1.2.3", JsonData(0.0)},
      {"1.5x", JsonData(0.0)},
      {"1e400", JsonData(0.0)},
      {"[1,2]", L({I(1), I(2)})},
      // Separators may be missing, doubled, leading or trailing.
      {"[1,2,]", L({I(1), I(2)})},
      {"[,1,2]", L({I(1), I(2)})},
      {"[1,,2]", L({I(1), I(2)})},
      {"[1 2]", L({I(1), I(2)})},
      {"[]", L({})},
      {"[1,}]", L({I(1), JsonData()})},
      {"[1,null,\"a\",[true]]", L({I(1), JsonData(), JsonData("a"), L({JsonData(true)})})},
      {"[True]", JsonData()},
      {"[1:2]", JsonData()},
      {"[1,{\"a\" 1},2]", L({I(1), JsonData(), I(1), JsonData(), I(2)})},
      {"{}", O({})},
      {"{\"a\":1,,\"b\":[],}", O({{"a", I(1)}, {"b", L({})}})},
      {"{\"a\" 1}", JsonData()},
      {"{\"a\":abc}", O({{"a", JsonData()}})},
      {"{abc}", JsonData()},
      {"[1] trailing", L({I(1)})},
      {"1 2", I(1)},
      {"[1 ", JsonData()},
      {"{\"a\":1 ", JsonData()},
      // Strings and escapes.
      {"\"a\\qb\"", JsonData("ab")},
      {"\"\\u00e9\\u00C9\"", JsonData("\xC3\xA9\xC3\x89")},
      {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", JsonData("\"\\/\b\f\n\r\t")},
      {"\"\xE6\x97\xA5\xE6\x9C\xAC\"", JsonData("\xE6\x97\xA5\xE6\x9C\xAC")},
      {"\"abc", JsonData("abc")},
      {"\"ab\\", JsonData("ab")},
      {"\"\\u0000\"", JsonData(std::string(1, '\0'))},
      {"\"\\ud83d\\ude00\"", JsonData("\xF0\x9F\x98\x80")},
      {"\"\\ud83d\\q\\ude00\"", JsonData("\xF0\x9F\x98\x80")},
      {"\"\\ud83d\"", JsonData(kReplacement)},
      {"\"\\ud83dx\"", JsonData(kReplacement + "x")},
      {"\"\\ude00x\"", JsonData(kReplacement + "x")},
      {"\"\\ud83d\\ud83d\\ude00\"", JsonData(kReplacement + "\xF0\x9F\x98\x80")},
      {"\"\\ud83d\\n\"", JsonData(kReplacement + "\n")},
  };
  for (const Case& c : cases) {
    const JsonData read = JsonCodec::Deserialize(c.text);
    EXPECT_EQ(read, c.expected) << "text: " << c.text;
  }
}

// Every fraction reads as the correctly rounded double, bit for bit (strtod
// rounds correctly), on both sides of where exact integer and power-of-ten
// arithmetic stops being enough: 2^53 in the digits, 10^22 in the scale,
// nineteen digits, and values that need the last bit decided.
TEST(JsonCodecRead, FractionsAreCorrectlyRounded) {
  const char* const texts[] = {
      "0.1",   "0.2",   "0.3",    "1.25",  "-0.0",   "0.000", "-0.5e0", "684.006805", "9.875", "2.5e+3",
      "1e22",  "1e23",  "1.0e22", "1e-22", "1e-23",  "3e-22", "4.9e-324", "2.2250738585072014e-308",
      "9007199254740992.0",       "9007199254740993.0",       "9007199254740994.5",
      "900719925474099.3e1",      "0.9007199254740993",       "1.7976931348623157e308",
      "1234567890123456789.5",    "0.1234567890123456789",    "12345678901234567890.0",
      "1.00000000000000011102230246251565404236316680908203125",
      "1.000000000000000111022302462515654042363166809082031251",
      "7.2057594037927933e16",    "123.456e-7",               "5e-1",  "99999999999999999e-17",
  };
  for (const char* text : texts) {
    const JsonData read = JsonCodec::Deserialize(text);
    ASSERT_TRUE(read.IsDouble()) << text;
    const double expected = std::strtod(text, nullptr);
    std::uint64_t readBits = 0, expectedBits = 0;
    std::memcpy(&readBits, &read.Get<double>(), sizeof readBits);
    std::memcpy(&expectedBits, &expected, sizeof expectedBits);
    EXPECT_EQ(readBits, expectedBits) << text;
  }
}

TEST(JsonCodecRead, ObjectKeepsFirstAppearanceOrderAndLastValue) {
  const JsonData read = JsonCodec::Deserialize(R"({"b":1,"a":2,"b":3,"c":{"z":1,"y":2}})");
  const JsonObject& object = read.Get<JsonObject>();
  ASSERT_EQ(object.size(), 3u);
  EXPECT_EQ(object.member_at(0).key(), "b");
  EXPECT_EQ(object.member_at(0).value, I(3));
  EXPECT_EQ(object.member_at(1).key(), "a");
  EXPECT_EQ(object.member_at(2).key(), "c");
  EXPECT_EQ(JsonCodec::Serialize(read), R"({"b":3,"a":2,"c":{"z":1,"y":2}})");

  // The same in an object read into the room its sibling left, short keys
  // and long ones.
  const std::string longKey(40, 'q');
  const JsonData siblings = JsonCodec::Deserialize(R"([{"a":1,"b":2,"c":3,"d":4},{"b":1,"a":5,"b":[2],")" + longKey +
                                                   R"(":6,")" + longKey + R"(":7}])");
  EXPECT_EQ(siblings, L({O({{"a", I(1)}, {"b", I(2)}, {"c", I(3)}, {"d", I(4)}}),
                         O({{"b", L({I(2)})}, {"a", I(5)}, {longKey, I(7)}})}));

  // Large objects (hash-indexed) behave the same.
  std::string text = "{";
  for (int i = 0; i < 100; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"k7\":\"again\",\"k50\":null}";
  const JsonData bigValue = JsonCodec::Deserialize(text);
  const JsonObject& big = bigValue.Get<JsonObject>();
  ASSERT_EQ(big.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(big.member_at(static_cast<std::size_t>(i)).key(), "k" + std::to_string(i));
  EXPECT_EQ(big.at("k7"), JsonData("again"));
  EXPECT_EQ(big.at("k50"), JsonData());
  EXPECT_EQ(big.at("k99"), I(99));
  EXPECT_EQ(big.find("k100"), nullptr);
}

// Lists and objects of every size around the lengths where the reader moves
// a container off its scratch space, nested in each other: the same values,
// the same order, repeated keys in their first place with their last value,
// a broken container null and the top-level count bound where it was.
TEST(JsonCodecRead, ContainersOfEverySizeReadTheSame) {
  for (const int n : {1, 2, 15, 16, 17, 31, 32, 33, 64, 65}) {
    std::string listText = "[";
    std::string objectText = "{";
    JsonList list;
    JsonObject object;
    for (int i = 0; i < n; ++i) {
      const std::string inner = "[" + std::to_string(i) + ",{\"x\":\"" + std::to_string(i) + "\"}]";
      listText += inner + ",";
      objectText += "\"k" + std::to_string(i) + "\":" + inner + ",";
      JsonData value = JsonList{I(i), JsonObject{{"x", std::to_string(i)}}};
      list.push_back(value);
      object.insert_or_assign("k" + std::to_string(i), value);
    }
    // A repeated first key, and the last one again, with values that differ.
    objectText += "\"k0\":{\"again\":[1]},\"k" + std::to_string(n - 1) + "\":7}";
    object.insert_or_assign("k0", JsonObject{{"again", JsonList{I(1)}}});
    object.insert_or_assign("k" + std::to_string(n - 1), I(7));
    listText.back() = ']';
    EXPECT_EQ(JsonCodec::Deserialize(listText), JsonData(list)) << n;
    EXPECT_EQ(JsonCodec::Deserialize("[" + listText + "," + objectText + "]"),
              JsonData(JsonList{JsonData(list), JsonData(object)}))
        << n;
    const JsonData read = JsonCodec::Deserialize(objectText);
    ASSERT_EQ(read, JsonData(object)) << n;
    EXPECT_EQ(read.Get<JsonObject>().member_at(0).key(), "k0") << n;
    // Broken after its last element: the container is null, its parent not
    // (a bare word ends the list, whose bracket then closes the parent).
    EXPECT_EQ(JsonCodec::Deserialize("[" + listText.substr(0, listText.size() - 1) + ",nope],5]"),
              JsonData(JsonList{JsonData()}))
        << n;
    EXPECT_EQ(JsonCodec::Deserialize("[" + objectText.substr(0, objectText.size() - 1) + ",\"z\"],5]"),
              JsonData(JsonList{JsonData(), I(5)}))
        << n;
    const std::size_t members = static_cast<std::size_t>(n);
    EXPECT_NO_THROW(JsonCodec::Deserialize(objectText, {.maxRootElements = members})) << n;
    EXPECT_THROW(JsonCodec::Deserialize(objectText, {.maxRootElements = members - 1}), JsonReadError) << n;
    EXPECT_NO_THROW(JsonCodec::Deserialize(listText, {.maxRootElements = members})) << n;
    EXPECT_THROW(JsonCodec::Deserialize(listText, {.maxRootElements = members - 1}), JsonReadError) << n;
  }
}

// Sibling objects whose sizes repeat, grow, shrink, break and repeat a key,
// each holding objects one level down that change size too, and lists the
// same way: the reader guesses a container's size from the last one at its
// depth, and every guess, right or wrong, reads the same values in the same
// order.
TEST(JsonCodecRead, SiblingContainersOfChangingSizesReadTheSame) {
  const int sizes[] = {3, 3, 3, 5, 2, 0, 2, 17, 3, 1, 1, 4};
  std::string text = "[";
  JsonList expected;
  for (const int n : sizes) {
    JsonObject object;
    std::string objectText = "{";
    for (int i = 0; i < n; ++i) {
      JsonObject inner;
      std::string innerText = "{";
      for (int j = 0; j <= (n + i) % 4; ++j) {
        inner.insert_or_assign("i" + std::to_string(j), I(j));
        innerText += "\"i" + std::to_string(j) + "\":" + std::to_string(j) + ",";
      }
      innerText.back() = '}';
      object.insert_or_assign("k" + std::to_string(i), inner);
      objectText += "\"k" + std::to_string(i) + "\":" + innerText + ",";
    }
    if (n == 3) {
      // A repeated key keeps its place and takes the last value.
      object.insert_or_assign("k1", "again");
      objectText += "\"k1\":\"again\",";
    }
    if (objectText.size() > 1) objectText.pop_back();
    objectText += "}";
    text += objectText + ",";
    expected.emplace_back(object);
  }
  // A key without its mark after a guess: that object is null, and the
  // list reads on from the bare value and the stray bracket.
  const std::string broken = text + "{\"a\":1,\"b\" 2}]";
  JsonList afterBroken = expected;
  afterBroken.insert(afterBroken.end(), {JsonData(), I(2), JsonData()});
  text.back() = ']';
  EXPECT_EQ(JsonCodec::Deserialize(text), JsonData(expected));
  EXPECT_EQ(JsonCodec::Deserialize("[" + text + "," + text + "]"), JsonData(JsonList{expected, expected}));
  EXPECT_EQ(JsonCodec::Deserialize(broken), JsonData(afterBroken));

  // Lists the same way, with lists one level down.
  std::string listsText = "[";
  JsonList lists;
  for (const int n : {2, 2, 5, 1, 0, 3, 33, 2, 2}) {
    JsonList list;
    std::string listText = "[";
    for (int i = 0; i < n; ++i) {
      const JsonList inner(static_cast<std::size_t>((n + i) % 3), I(i));
      list.emplace_back(inner);
      listText += JsonCodec::Serialize(JsonData(inner)) + ",";
    }
    if (listText.size() > 1) listText.pop_back();
    listsText += listText + "],";
    lists.emplace_back(list);
  }
  listsText.back() = ']';
  EXPECT_EQ(JsonCodec::Deserialize(listsText), JsonData(lists));
}

TEST(JsonCodecRead, FailuresAtTheEndOfTheTextAndBadEscapes) {
  using Kind = JsonReadError::Kind;
  struct Case {
    std::string text;
    Kind kind;
  };
  const Case cases[] = {
      {"[", Kind::EndOfText},
      {"[1", Kind::EndOfText},
      {"[1,", Kind::EndOfText},
      {"{", Kind::EndOfText},
      {"{\"a\"", Kind::EndOfText},
      {"{\"a\":", Kind::EndOfText},
      {"{\"a\":1", Kind::EndOfText},
      {"{\"a\":[1,2", Kind::EndOfText},
      {"{\"unterminated", Kind::EndOfText},
      {"\"\\u12", Kind::EndOfText},
      {"\"\\u", Kind::EndOfText},
      {"\"\\u00\xC3\xA9", Kind::EndOfText},  // three UTF-16 units left
      {"\"\\u12zz\"", Kind::Format},
      {"\"\\uzzzz", Kind::Format},
      {"\"\\u+123\"", Kind::Format},
      {"[\"\\u00g0\"]", Kind::Format},
  };
  for (const Case& c : cases) {
    try {
      JsonCodec::Deserialize(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const JsonReadError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.text;
    }
  }
}

// Escapes and raw bytes: whatever the text holds, every string that comes
// out is valid UTF-8.
TEST(JsonCodecRead, StringsComeOutAsValidUtf8) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      // An unknown escape drops the whole character after the backslash.
      {"\"\\\xF0\x9F\x98\x80\"", ""},
      {"\"a\\\xC3\xA9z\"", "az"},
      {"\"a\\\xE2\x82\xACz\"", "az"},
      {"\"a\\qz\"", "az"},
      // A backslash before a stray or cut byte drops that byte; the rest is read as text.
      {"\"a\\\x80\x80z\"", "a" + kReplacement + "z"},
      {"\"\\\xF0\x9F\"", ""},
      // Raw bytes that are not UTF-8 become U+FFFD, one per bad sequence.
      {"\"a\xFFz\"", "a" + kReplacement + "z"},
      {"\"\xC3\"", kReplacement},
      {"\"\xED\xA0\x80\"", kReplacement + kReplacement + kReplacement},
      {"\"ok \xC3\xA9 \xF0\x9F\x98\x80\"", "ok \xC3\xA9 \xF0\x9F\x98\x80"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(JsonCodec::Deserialize(text), JsonData(expected)) << text;
  }
  // Keys too.
  const JsonData object = JsonCodec::Deserialize("{\"k\xFF\\\xC3\xA9\":1}");
  ASSERT_TRUE(object.IsObject());
  EXPECT_NE(object.Get<JsonObject>().find("k" + kReplacement), nullptr);
}

// The reader copies plain text by words up to the first stop: every stop
// (raw UTF-8, an escape, a lone high surrogate before plain text, the end)
// at every place of a long text reads the same.
TEST(JsonCodecRead, StopsAtEveryPositionOfALongText) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  const std::string plain = "abcdefghijklmnopqrstuvw";
  const std::pair<std::string, std::string> stops[] = {
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xFF", kReplacement},
      {"\\n", "\n"},
      {"\\\"", "\""},
      {"\\ud83d", kReplacement},
      {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},
      {"\\ude00", kReplacement},
  };
  for (const auto& [text, read] : stops) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      const std::string json = "[\"" + plain.substr(0, at) + text + plain.substr(at) + "\"]";
      const JsonData value = JsonCodec::Deserialize(json);
      ASSERT_TRUE(value.IsList()) << json;
      EXPECT_EQ(value.Get<JsonList>().at(0), JsonData(plain.substr(0, at) + read + plain.substr(at))) << json;
    }
  }
}

TEST(JsonCodecRead, ABudgetStopsTheTextThatGoesPastIt) {
  using Kind = JsonReadError::Kind;
  struct Case {
    std::string text;
    JsonReadOptions budget;
    bool fits;
  };
  const Case cases[] = {
      {"[0,0,0]", {.maxValues = 4}, true},  // the list and its three elements
      {"[0,0,0]", {.maxValues = 3}, false},
      {"{\"a\":[1],\"b\":2}", {.maxValues = 4}, true},
      {"{\"a\":[1],\"b\":2}", {.maxValues = 3}, false},
      {"7", {.maxValues = 0}, false},
      {"[1,2]", {.maxBytes = 5}, true},
      {"[1,2] ", {.maxBytes = 5}, false},
      {"", {.maxValues = 0, .maxBytes = 0}, true},
      // The top level's element count; nested elements are not counted.
      {"[1,[2,3,4],3]", {.maxRootElements = 3}, true},
      {"[1,2,3,4]", {.maxRootElements = 3}, false},
      {"{\"a\":1,\"a\":2,\"b\":3}", {.maxRootElements = 2}, true},  // a repeated key keeps its place
      {"{\"a\":1,\"b\":2,\"c\":3}", {.maxRootElements = 2}, false},
      {"7", {.maxRootElements = 0}, true},
  };
  for (const Case& c : cases) {
    try {
      const JsonData value = JsonCodec::Deserialize(c.text, c.budget);
      EXPECT_TRUE(c.fits) << c.text;
      EXPECT_EQ(value, JsonCodec::Deserialize(c.text)) << c.text;
    } catch (const JsonReadError& error) {
      EXPECT_FALSE(c.fits) << c.text;
      EXPECT_EQ(error.kind(), Kind::Budget) << c.text;
    }
  }
}

TEST(JsonCodecRead, NestingBeyondTheLimitReadsAsNull) {
  const int limit = JsonCodec::kMaxDepth;
  EXPECT_EQ(JsonCodec::Serialize(JsonCodec::Deserialize(Nested(limit, "[", "]"))), Nested(limit, "[", "]"));
  EXPECT_EQ(JsonCodec::Serialize(JsonCodec::Deserialize(Nested(limit, "{\"a\":", "}"))), Nested(limit, "{\"a\":", "}"));
  EXPECT_EQ(JsonCodec::Deserialize(Nested(limit + 1, "[", "]")), JsonData());
  EXPECT_EQ(JsonCodec::Deserialize(Nested(600, "[", "]")), JsonData());
  EXPECT_EQ(JsonCodec::Deserialize(Nested(600, "{\"a\":", "}")), JsonData());
  EXPECT_EQ(JsonCodec::Deserialize("[1,2," + Nested(600, "[", "]") + "]"), JsonData());
  // Deep and cut short: still refused, no read past the end.
  EXPECT_EQ(JsonCodec::Deserialize(std::string(100000, '[')), JsonData());
}

// ------------------------------------------------------------------------ writing

TEST(JsonCodecWrite, ScalarsStringsAndNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    JsonData value;
    std::string text;
    // What the text reads back as when that differs from the value; nullopt
    // for the special numbers, which are not JSON.
    std::optional<JsonData> back;
  };
  const Case cases[] = {
      {JsonData(), "null", JsonData()},
      {JsonData(true), "true", JsonData(true)},
      {JsonData(false), "false", JsonData(false)},
      {I(12), "12", I(12)},
      {I(INT64_MIN), "-9223372036854775808", I(INT64_MIN)},
      {JsonData(std::uint8_t{200}), "200", I(200)},
      {JsonData(std::int16_t{-5}), "-5", I(-5)},
      {JsonData(std::uint64_t{18446744073709551615u}), "18446744073709551615", JsonData(18446744073709551615.0)},
      {JsonData("plain /text/ ~"), "\"plain /text/ ~\"", JsonData("plain /text/ ~")},
      {JsonData("\xC3\xA9\t\x0b/"), "\"\\u00e9\\t\\u000b/\"", JsonData("\xC3\xA9\t\x0b/")},
      {JsonData("\"\\\b\f\n\r"), "\"\\\"\\\\\\b\\f\\n\\r\"", JsonData("\"\\\b\f\n\r")},
      {JsonData("\x01\x1f\x7f"), "\"\\u0001\\u001f\\u007f\"", JsonData("\x01\x1f\x7f")},
      {JsonData(std::string("a\0b", 3)), "\"a\\u0000b\"", JsonData(std::string("a\0b", 3))},
      {JsonData("\xE6\x97\xA5\xEF\xBF\xBF"), "\"\\u65e5\\uffff\"", JsonData("\xE6\x97\xA5\xEF\xBF\xBF")},
      {JsonData("\xF0\x9F\x98\x80"), "\"\\ud83d\\ude00\"", JsonData("\xF0\x9F\x98\x80")},
      {JsonData("bad\xFF"), "\"bad\\ufffd\"", JsonData("bad\xEF\xBF\xBD")},
      {JsonData('q'), "\"q\"", JsonData("q")},
      {JsonData(u'\u00e9'), "\"\\u00e9\"", JsonData("\xC3\xA9")},
      {JsonData(0.1), "0.1", JsonData(0.1)},
      {JsonData(1.0), "1", I(1)},
      {JsonData(-2.5), "-2.5", JsonData(-2.5)},
      {JsonData(-0.0), "0", I(0)},
      {JsonData(123456.789), "123456.789", JsonData(123456.789)},
      {JsonData(0.0001), "0.0001", JsonData(0.0001)},
      {JsonData(1e15), "1E+15", JsonData(1e15)},
      {JsonData(1e-5), "1E-05", JsonData(1e-5)},
      {JsonData(123456789012345678.0), "1.23456789012346E+17", JsonData(1.23456789012346E+17)},
      {JsonData(0.1 + 0.2), "0.3", JsonData(0.3)},
      {JsonData(1.0 / 3.0), "0.333333333333333", JsonData(0.333333333333333)},
      // An exact tie at the 16th digit rounds away from zero.
      {JsonData(1000000000000005.0), "1.00000000000001E+15", JsonData(1.00000000000001E+15)},
      {JsonData(-1000000000000005.0), "-1.00000000000001E+15", JsonData(-1.00000000000001E+15)},
      {JsonData(999999999999999.9), "1E+15", JsonData(1e15)},
      {JsonData(0.1f), "0.1", JsonData(0.1)},
      {JsonData(3.14159265f), "3.141593", JsonData(3.141593)},
      {JsonData(16777215.0f), "1.677722E+07", JsonData(1.677722E+07)},
      {JsonData(12345675.0f), "1.234568E+07", JsonData(1.234568E+07)},
      {JsonData(nan), "NaN", std::nullopt},
      {JsonData(inf), "Infinity", std::nullopt},
      {JsonData(-inf), "-Infinity", std::nullopt},
      {L({I(1), JsonData(2.5), JsonData("a"), JsonData(true), JsonData()}), "[1,2.5,\"a\",true,null]",
       L({I(1), JsonData(2.5), JsonData("a"), JsonData(true), JsonData()})},
      {JsonData(std::vector<int>{3, -4}), "[3,-4]", L({I(3), I(-4)})},
      {JsonData(std::map<int, std::string>{{12, "x"}, {-3, "y"}}), "{\"-3\":\"y\",\"12\":\"x\"}",
       O({{"-3", JsonData("y")}, {"12", JsonData("x")}})},
  };
  for (const Case& c : cases) {
    const std::string text = JsonCodec::Serialize(c.value);
    EXPECT_EQ(text, c.text);
    if (c.back) {
      ExpectWritesAndReadsBack(c.value, *c.back);
    } else {
      EXPECT_FALSE(StrictJson::Accepts(text)) << text;
    }
  }
}

// Plain runs are copied several characters at a time: an escape must be found
// wherever it sits in a longer text.
TEST(JsonCodecWrite, EscapesAtEveryPositionOfALongText) {
  const std::string plain = "abcdefghijklmnopqrstuvw";
  const std::pair<std::string, std::string> specials[] = {
      {"\"", "\\\""},      {"\\", "\\\\"},          {"\x01", "\\u0001"},
      {"\x1f", "\\u001f"}, {"\x7f", "\\u007f"},     {" ", " "},
      {"~", "~"},          {"\xC3\xA9", "\\u00e9"}, {"\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
  };
  for (const auto& [raw, escaped] : specials) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      const std::string text = plain.substr(0, at) + raw + plain.substr(at);
      EXPECT_EQ(JsonCodec::Serialize(text), "\"" + plain.substr(0, at) + escaped + plain.substr(at) + "\"");
      EXPECT_EQ(JsonCodec::Deserialize(JsonCodec::Serialize(text)), JsonData(text));
    }
  }
}

TEST(JsonCodecWrite, ObjectsInInsertionOrder) {
  JsonObject object;
  object.insert_or_assign("zeta", 1);
  object.insert_or_assign("alpha", JsonData(L({JsonData("x"), O({})})));
  object.insert_or_assign("mid", JsonData());
  object.insert_or_assign("zeta", 2);  // keeps its place
  EXPECT_EQ(JsonCodec::Serialize(object), R"({"zeta":2,"alpha":["x",{}],"mid":null})");
  ExpectWritesAndReadsBack(object, object);

  object.erase("alpha");
  EXPECT_EQ(JsonCodec::Serialize(object), R"({"zeta":2,"mid":null})");

  engine::OrderedMap<std::string, std::int32_t> ordered;
  ordered.insert_or_assign("b", 1);
  ordered.insert_or_assign("a", 2);
  EXPECT_EQ(JsonCodec::Serialize(JsonData(ordered)), R"({"b":1,"a":2})");
}

// The writer's number forms are exactly those of DoubleToString and
// FloatToString, also for values the short cuts in the writer do not see in
// the tables above.
TEST(JsonCodecWrite, NumbersMatchTheInvariantFormatter) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t bits = random();
    double fromBits;
    std::memcpy(&fromBits, &bits, sizeof fromBits);
    const double decimal = static_cast<double>(static_cast<std::int64_t>(random() % 2000000) - 1000000) /
                           std::pow(10.0, static_cast<double>(random() % 12));
    const double wide = static_cast<double>(random() % 100000000000000000ull);
    // 16 digits ending in 5, exact in a double: a tie at the 15th digit.
    const double tie = static_cast<double>((random() % 900719925474099ull) * 10 + 5);
    const double nearPower =
        std::nextafter(std::pow(10.0, static_cast<double>(i % 40) - 10.0), i % 2 == 0 ? 0.0 : 1e300);
    for (const double d : {fromBits, decimal, wide, tie, -tie, nearPower}) {
      ASSERT_EQ(JsonCodec::Serialize(JsonData(d)), engine::DoubleToString(d)) << engine::FormatRoundTrip(d);
    }
    const auto floatBits = static_cast<std::uint32_t>(bits >> 32);
    float f;
    std::memcpy(&f, &floatBits, sizeof f);
    const auto floatTie = static_cast<float>((random() % 1677721) * 10 + 5);
    for (const float v : {f, static_cast<float>(decimal), static_cast<float>(random() % 100000000), floatTie,
                          static_cast<float>(nearPower)}) {
      ASSERT_EQ(JsonCodec::Serialize(JsonData(v)), engine::FloatToString(v)) << engine::FormatRoundTrip(v);
    }
  }
}

// The 15-digit form of the largest doubles rounds above the largest double;
// those are written with the digits that read back to the same value, so
// nothing the writer writes reads back as 0 or loses its sign.
TEST(JsonCodecWrite, LargestDoublesReadBackFiniteWithTheirSign) {
  const double max = std::numeric_limits<double>::max();
  const double belowMax = std::nextafter(max, 0.0);
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {max, "1.7976931348623157E+308"},
      {-max, "-1.7976931348623157E+308"},
      {belowMax, "1.7976931348623155E+308"},
      {std::nextafter(belowMax, 0.0), "1.7976931348623153E+308"},
      // Below the band the 15-digit form stays.
      {1.797693134862315e308, "1.79769313486231E+308"},
      {-1e308, "-1E+308"},
  };
  for (const auto& c : cases) {
    const std::string text = JsonCodec::Serialize(JsonData(c.value));
    EXPECT_EQ(text, c.text);
    const JsonData back = JsonCodec::Deserialize(text);
    ASSERT_TRUE(back.IsDouble()) << text;
    EXPECT_TRUE(std::isfinite(back.Get<double>())) << text;
    EXPECT_EQ(std::signbit(back.Get<double>()), std::signbit(c.value)) << text;
  }
  EXPECT_EQ(JsonCodec::Deserialize(JsonCodec::Serialize(JsonData(max))).Get<double>(), max);
  EXPECT_EQ(JsonCodec::Serialize(JsonData(std::numeric_limits<float>::max())), "3.402823E+38");
}


// A nested, player-data-like value goes through writer and reader unchanged,
// and the text is strict JSON.
TEST(JsonCodecWrite, NestedValueRoundTrips) {
  JsonObject units;
  for (int i = 0; i < 40; ++i) {
    units.insert_or_assign(std::to_string(1000 + i),
                           O({{"level", I(i % 30)},
                              {"exp", I(INT64_C(1) << (i % 62))},
                              {"rate", JsonData((i + 0.5) / 8.0)},
                              {"name", JsonData("Unit \"" + std::to_string(i) + "\"\n\xC3\xA9\xF0\x9F\x98\x80\\")},
                              {"tags", L({JsonData("a/b"), JsonData(i % 2 == 0), JsonData()})}}));
  }
  const JsonData root = O({{"uid", I(-77)}, {"units", JsonData(units)}, {"empty", L({})}, {"none", O({})}});
  ExpectWritesAndReadsBack(root, root);
}

}  // namespace
}  // namespace game
