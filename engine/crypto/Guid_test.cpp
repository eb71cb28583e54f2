/*
 * Checks the shape of two generated GUIDs and that they differ, since random output has no exact
 * text to compare with.
 */
#include "engine/crypto/Guid.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GuidTest, RandomVersion4TextsDiffer) {
  const std::string a = NewGuid();
  const std::string b = NewGuid();
  ASSERT_EQ(a.size(), 36u);
  EXPECT_NE(a, b);
  for (size_t i = 0; i < a.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(a[i], '-') << a;
    } else {
      EXPECT_NE(std::string("0123456789abcdef").find(a[i]), std::string::npos) << a;
    }
  }
  EXPECT_EQ(a[14], '4') << a;
  // The variant fixes the top two bits to 10, leaving 8, 9, a or b.
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos) << a;
}

}  // namespace
}  // namespace engine
