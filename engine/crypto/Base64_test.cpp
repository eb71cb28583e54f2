#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Test, Rfc4648VectorsBothWays) {
  struct Case {
    const char* bytes;
    const char* text;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), std::optional<std::string>(c.bytes)) << c.text;
  }
}

TEST(Base64Test, AllByteValuesAndLongInputsRoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const std::string text = Base64Encode(all);
  EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
  EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");  // 0xFC..0xFF: both '+' and '/'
  EXPECT_EQ(Base64Decode(text), all);

  // Longer than one piece handed to libcrypto.
  std::string big(3 * (1u << 20) + 7, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) >> 3);
  const std::string bigText = Base64Encode(big);
  EXPECT_EQ(bigText.size(), (big.size() + 2) / 3 * 4);
  EXPECT_EQ(Base64Decode(bigText), big);
}

TEST(Base64Test, BadTextIsAnErrorNotGarbage) {
  const char* cases[] = {
      "Zm9",    // length not a multiple of 4
      "Zm9v!",  // bad character and bad length
      "Zm9!",   // bad character
      "Z===",   // three padding characters
      "====",
      "Zg=a",  // padding before data
      "=Zm9",
      "Zg==Zg==",  // padding in the middle
      "Zm9v====",
      "Zm 9",  // white space is not skipped
      "Zm9v\n",
      "Zm9v\r\nZm9v",
      "-_-_",  // URL-safe alphabet is not accepted
      "\xC3\xA9"
      "AA",
  };
  for (const char* text : cases) EXPECT_EQ(Base64Decode(text), std::nullopt) << testing::PrintToString(text);
}

}  // namespace
}  // namespace engine
