/*
 * Checks Md5Hex against known digests and Md5 against the raw bytes of one of them, which tells a
 * wrong digest from a wrong hex conversion.
 */
#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Md5Test, MatchesRfc1321Vectors) {
  struct Case {
    // A std::string, not a const char*, so that the last case can carry a NUL inside its input.
    std::string input;
    const char* hex;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},  // bytes, not a C string
  };
  for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.input), c.hex) << c.input;
}

TEST(Md5Test, RawDigestIsTheSixteenBytesOfTheHex) {
  const Md5Digest digest = Md5("abc");
  // The digest of the "abc" case above, one byte for two digits: 90, 01, 50, 98 and so on.
  const Md5Digest expected = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                              0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
  EXPECT_EQ(digest, expected);
}

}  // namespace
}  // namespace engine
