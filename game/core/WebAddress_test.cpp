// Only http and https addresses with something after the scheme count.

#include "game/core/WebAddress.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesPass) {
  struct Case {
    const char* address;
    bool web;
  } cases[] = {
      {"https://example.org/a.png", true}, {"HTTP://example.org", true}, {"http://", false},
      {"ftp://example.org/x", false},      {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
      {"", false},                         {"example.org", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsWebAddress(c.address), c.web);
  }
}

}  // namespace
}  // namespace game
