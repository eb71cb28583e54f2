/*
 * Checks the decoder against a table of fixed cases, then against the output of WWWForm::Escape.
 */
#include "engine/net/FormDecode.h"

#include <gtest/gtest.h>

#include "engine/net/WWWForm.h"

namespace engine {
namespace {

TEST(FormDecodeTest, DecodesWhatTheFormEncodesAndKeepsBrokenEscapes) {
  struct Case {
    const char* text;
    const char* decoded;
  };
  const Case cases[] = {{"a+b", "a b"}, {"%41%2f%2F", "A//"}, {"100%", "100%"}, {"%4", "%4"},
                        {"%zz1", "%zz1"}, {"%41", "A"},       {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(FormDecode(c.text), c.decoded) << c.text;
  // The second text mixes a non-ASCII letter with '+' and '%' themselves, which must survive the
  // round trip.
  for (const char* plain : {"a b&c=d", "ü/+%"}) EXPECT_EQ(FormDecode(WWWForm::Escape(plain)), plain) << plain;
}

}  // namespace
}  // namespace engine
