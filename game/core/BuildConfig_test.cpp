/*
 * Tests version parsing, its cache and the switch references. Each test's fixture holds a
 * ClientSession, whose constructor and destructor restart the registered parts, so a version text,
 * cached number or switch changed by one test does not reach the next.
 */
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

class BuildConfigTest : public ::testing::Test {
 protected:
  ClientSession session_;
};

TEST_F(BuildConfigTest, ParsesDottedVersions) {
  const std::pair<const char*, int32_t> cases[] = {
      {"1.2.3", 10203}, {"2.10", 210}, {"1.2.3.4", 1020304}, {"1.100", 200}, {"7", 7}, {"0.0.1", 1},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(BuildConfig::ParseVersion(text), number) << text;
  EXPECT_THROW(BuildConfig::ParseVersion("1.x"), std::invalid_argument);
  EXPECT_THROW(BuildConfig::ParseVersion("1..2"), std::invalid_argument);
}

TEST_F(BuildConfigTest, VersionNumberIsComputedOnceAndNamedSwitchesAliasTheBlock) {
  EXPECT_EQ(BuildConfig::GetVersionNumber(), 10000);
  BuildConfig::versionText = "2.0.0";
  EXPECT_EQ(BuildConfig::GetVersionNumber(), 10000);  // cached

  EXPECT_FALSE(BuildConfig::TraceLogSwitch);
  EXPECT_TRUE(BuildConfig::PushEnabled);
  BuildConfig::switches[41] = true;
  EXPECT_TRUE(BuildConfig::TraceLogSwitch);
  // Clears the cache and restores the text together: with the cache alone cleared, the last check
  // would read 20000 from "2.0.0".
  BuildConfig::ResetToStart();
  EXPECT_FALSE(BuildConfig::switches[41]);
  EXPECT_EQ(BuildConfig::GetVersionNumber(), 10000);
}

}  // namespace
}  // namespace game
