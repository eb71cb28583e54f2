/*
 * Shows that a capture takes over the sink only while in scope, with an outer sink as witness.
 */
#include "engine/log/Debug.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DebugTest, CaptureCollectsLinesAndRestoresPreviousSink) {
  std::vector<std::string> outer;
  auto previous = Debug::SetSink([&](LogType, std::string_view t) { outer.emplace_back(t); });
  {
    LogCapture capture;
    Debug::LogError("bad thing");
    Debug::LogException("Player.Update", "index out of range");
    EXPECT_TRUE(capture.Contains("bad thing"));
    EXPECT_TRUE(capture.Contains("Player.Update: index out of range"));
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    EXPECT_EQ(capture.Count(LogType::Exception), 1u);
  }
  Debug::Log("after");
  // The sink refers to outer, so it is removed before that vector is destroyed.
  Debug::SetSink(std::move(previous));
  // The two lines logged inside the block never reached outer.
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(outer[0], "after");
}

}  // namespace
}  // namespace engine
