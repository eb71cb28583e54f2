#include "engine/io/Paths.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PathsTest, IsSafePathComponent) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view name;
    bool safe;
  } cases[] = {
      {"", false},          {".", false},         {"..", false},       {"a/b", false},
      {"a\\b", false},      {"a..b", false},      {"x\0y"sv, false},   {"/", false},
      {"../etc", false},    {"user_123", true},   {"bundle.lzma", true}, {".hidden", true},
      {"h\xC3\xA9", true},
      // Control characters would make names no one can type or list cleanly.
      {"\n", false},       {"a\tb", false},      {"\x1F", false},     {"x\x7F", false},
      {" a ", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSafePathComponent(c.name), c.safe) << '"' << c.name << '"';
  }
}

TEST(PathsTest, PathCombinePutsOneSeparatorAndKeepsBBelowA) {
  const struct {
    std::string_view a, b, joined;
  } cases[] = {
      {"root", "file", "root/file"}, {"root/", "file", "root/file"}, {"", "file", "file"},
      {"root", "", "root"},          {"root", "/etc", "root/etc"},   {"/", "x", "/x"},
      {"a", "b/c", "a/b/c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathCombine(c.a, c.b), c.joined) << c.a << " + " << c.b;
  }
}

}  // namespace
}  // namespace engine
