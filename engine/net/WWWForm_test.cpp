/*
 * Pins the exact bytes of the encoding, first text by text, then for a whole form along with its
 * raw fields and header.
 */
#include "engine/net/WWWForm.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WWWFormTest, EscapeFollowsTheHtmlFormRule) {
  struct Case {
    // A string_view carries its length, which the case holding a single NUL byte needs.
    std::string_view in;
    std::string_view out;
  };
  const Case cases[] = {
      {"AZaz09", "AZaz09"},
      {"-_.*", "-_.*"},
      {"a b", "a+b"},
      {"~", "%7E"},
      {"&", "%26"},
      {"=", "%3D"},
      {"+", "%2B"},
      {"%", "%25"},
      {"/?#:@!'()", "%2F%3F%23%3A%40%21%27%28%29"},
      {"\n\t", "%0A%09"},
      {std::string_view("\0", 1), "%00"},
      {"\xC3\xA9", "%C3%A9"},              // é
      {"\xE2\x82\xAC", "%E2%82%AC"},       // €
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},  // an emoji, four bytes
      {"\xFF", "%FF"},                     // not UTF-8 at all: still one byte each
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WWWForm::Escape(c.in), c.out) << c.in;
}

TEST(WWWFormTest, FieldsKeepTheirOrderAndEncodeNamesAndValues) {
  WWWForm form;
  EXPECT_EQ(form.data(), "");
  form.AddField("zeta", "1 2");
  // The smallest int32_t, built this way because the literal 2147483648 does not fit a 32-bit int.
  form.AddField("a&b", -2147483647 - 1);
  form.AddField("empty", "");
  // These characters have a meaning in the encoded body, so inside a value they must come out
  // escaped.
  form.AddField("sig", "x=y+z%");
  EXPECT_EQ(form.data(), "zeta=1+2&a%26b=-2147483648&empty=&sig=x%3Dy%2Bz%25");
  // Stops the test on a wrong count, before the indexing below could go out of range.
  ASSERT_EQ(form.fields().size(), 4u);
  EXPECT_EQ(form.fields()[1].first, "a&b");
  EXPECT_EQ(form.fields()[1].second, "-2147483648");
  const WebHeaders expected{{"Content-Type", "application/x-www-form-urlencoded"}};
  EXPECT_EQ(form.headers(), expected);
}

}  // namespace
}  // namespace engine
