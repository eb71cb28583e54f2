#include "app/ClientOptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ClientOptionsTest, ParsesOptionsAndRefusesBadOnes) {
  auto ok = ParseClientOptions({"--data-dir", "/tmp/x", "--frames", "12", "--fps", "60"});
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->dataDir, "/tmp/x");
  EXPECT_EQ(ok.options->FrameBudget(), 12);

  auto both = ParseClientOptions({"--seconds", "0.5", "--frames", "100"});
  ASSERT_TRUE(both.options);
  EXPECT_EQ(both.options->FrameBudget(), 15);  // the smaller limit, at 30 fps

  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "-1"}, {"--frames", "3x"}, {"--fps", "0"}, {"--seconds", "nan"},
      {"--data-dir", ""}, {"--content-dir"}, {"--bogus"},
  };
  for (const auto& args : bad) EXPECT_FALSE(ParseClientOptions(args).options) << args[0];
}

}  // namespace
}  // namespace app
