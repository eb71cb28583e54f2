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
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "3x"},
      {"--fps", "0"},
      {"--seconds", "nan"},
      {"--data-dir", ""},
      {"--content-dir"},
      {"--bogus"},
      {"--server"},
      {"--server", "ftp://x"},
      {"--server", "https://a b"},
      {"--server", "https://x", "--local-server"},
  };
  for (const auto& args : bad) EXPECT_FALSE(ParseClientOptions(args).options) << args[0];
}

TEST(ClientOptionsTest, TheLocalServerIsTheDefaultUnlessAServerIsNamed) {
  auto local = ParseClientOptions({"--no-battle"});
  ASSERT_TRUE(local.options);
  EXPECT_TRUE(local.options->serverUrl.empty());
  EXPECT_TRUE(local.options->noBattle);
  EXPECT_TRUE(ParseClientOptions({"--local-server"}).options->serverUrl.empty());
  auto remote = ParseClientOptions({"--server", "https://boot.example:8443/"});
  ASSERT_TRUE(remote.options);
  EXPECT_EQ(remote.options->serverUrl, "https://boot.example:8443/");
  const ParseResult refused = ParseClientOptions({"--server", "ftp://boot.example"});
  EXPECT_NE(refused.error.find("\"ftp://boot.example\""), std::string::npos) << refused.error;
}

}  // namespace
}  // namespace app
