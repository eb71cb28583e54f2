#include "game/json/ReceiptJsonCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>

namespace game {
namespace {

// A read's outcome: the value, or the kind of error it failed with.
using Outcome = std::variant<JsonData, JsonReadError::Kind>;

template <class Read>
Outcome Capture(Read read) {
  try {
    return read();
  } catch (const JsonReadError& error) {
    return error.kind();
  }
}

Outcome Receipt(std::optional<std::string_view> text) {
  return Capture([&] { return ReceiptJsonCodec::Deserialize(text); });
}

std::string Describe(const Outcome& outcome) {
  if (const auto* value = std::get_if<JsonData>(&outcome)) return JsonCodec::Serialize(*value);
  return std::get<JsonReadError::Kind>(outcome) == JsonReadError::Kind::EndOfText ? "<end of text>" : "<format>";
}

JsonData List(JsonList items) { return JsonData(std::move(items)); }
JsonData Int(std::int64_t v) { return JsonData(v); }

// On texts of JSON tokens and ASCII white space the receipt reader is the
// client's reader: same values, same errors.
TEST(ReceiptJsonCodec, AgreesWithTheClientReaderOnAsciiTexts) {
  const char* const pieces[] = {"{",     "}",    "[",        "]",    ",",     ":",      "\"a\"", "\"b\\u00e9\"",
                                "\"\xC3\xA9\"", "1", "-2.5", "1e3", "123456789012345678901", "true", "false", "null",
                                "True",  " ",    "\t",       "\n",   "\r",    "\"\\u12", "x",     "\"\\q\"",
                                "\"\\uzzzz\""};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(1, 14);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    const Outcome client = Capture([&] { return JsonCodec::Deserialize(text); });
    const Outcome receipt = Receipt(text);
    ASSERT_EQ(Describe(client), Describe(receipt)) << "text: " << text;
  }
}

TEST(ReceiptJsonCodec, NullEmptyAndUnicodeWhiteSpace) {
  const std::string nbsp = "\xC2\xA0", lineSeparator = "\xE2\x80\xA8", nel = "\xC2\x85", ideographic = "\xE3\x80\x80";
  struct Case {
    std::optional<std::string> text;
    Outcome expected;
  };
  const Case cases[] = {
      {std::nullopt, JsonData()},
      {"", JsonReadError::Kind::EndOfText},
      {" ", JsonData()},
      {nbsp, JsonData()},
      {nbsp + "[1," + lineSeparator + "2]", List({Int(1), Int(2)})},
      {"[1" + nbsp + "]", List({Int(1)})},  // the number ends before the no-break space
      {"[true" + lineSeparator + "," + nel + "null" + ideographic + "]", List({JsonData(true), JsonData()})},
      {"{\"a\":" + nbsp + "-1.5" + nbsp + "}", JsonData(JsonObject{{"a", JsonData(-1.5)}})},
      {"\v\f[1e3]", List({JsonData(1000.0)})},
      {"[\"a" + nbsp + "b\"]", List({JsonData("a" + nbsp + "b")})},  // inside a string it is text
      {"[1" + nbsp, JsonData()},  // white space at the end: the list is cut short, not truncated
      {"[1", JsonReadError::Kind::EndOfText},
      {"{\"a\":", JsonReadError::Kind::EndOfText},
      {"9223372036854775808", JsonData(9223372036854775808.0)},
      {std::string(600, '[') + std::string(600, ']'), JsonData()},  // deeper than the limit
  };
  for (const Case& c : cases) {
    const Outcome read = c.text ? Receipt(*c.text) : Receipt(std::nullopt);
    EXPECT_EQ(Describe(read), Describe(c.expected)) << "text: " << c.text.value_or("<none>");
  }
  // The client's reader keeps its own rules: the empty text is null, and a
  // no-break space is part of a word.
  EXPECT_EQ(JsonCodec::Deserialize(""), JsonData());
  EXPECT_EQ(JsonCodec::Deserialize("[1" + nbsp + "]"), List({Int(0)}));
}

}  // namespace
}  // namespace game
