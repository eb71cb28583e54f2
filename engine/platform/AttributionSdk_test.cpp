/*
 * Checks that tracking counts as dropped until a developer key is set, and is recorded from then
 * on.
 */
#include "engine/platform/AttributionSdk.h"

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

using AttributionSdkTest = RuntimeTest;

TEST_F(AttributionSdkTest, TracksLaunchesAndEventsOnlyWithADeveloperKey) {
  LogCapture log;
  AttributionSdk::TrackAppLaunch();
  AttributionSdk::TrackAppLaunch();
  EXPECT_EQ(AttributionSdk::launches(), 0);
  EXPECT_EQ(AttributionSdk::dropped(), 2);
  EXPECT_EQ(log.Count(LogType::Warning), 1u);  // warned once

  AttributionSdk::SetDeveloperKey("dev-key");
  AttributionSdk::SetAppId("123456");
  // Only this launch counts: the two dropped ones are not made up for once the key arrives, so
  // launches() is 1 and not 3.
  AttributionSdk::TrackAppLaunch();
  OrderedMap<std::string, std::string> values;
  values.insert_or_assign("product", "gems.small");
  values.insert_or_assign("user", "u1");
  AttributionSdk::TrackEvent("purchase", values);
  EXPECT_EQ(AttributionSdk::launches(), 1);
  ASSERT_EQ(AttributionSdk::events().size(), 1u);
  // The keys must come back in the order they were inserted.
  EXPECT_EQ(AttributionSdk::events()[0].values.keys(), (std::vector<std::string>{"product", "user"}));
}

}  // namespace
}  // namespace engine
