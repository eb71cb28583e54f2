/*
 * Checks when the logging facade lets lines through to the engine log and how it masks them. A
 * helper fires each entry once, and the capture collects what reaches the engine log, so the tests
 * can count lines and read their text. The output flag, the category switches and the registered
 * secrets are static state that the entries consult on each call, so a test has to set them before
 * it logs.
 */
#include "game/core/DebugLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/Debug.h"
#include "game/core/TutorialProgress.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

class DebugLogTest : public ::testing::Test {
 protected:
  ClientSession session_;

  static void CallEveryEntry() {
    DebugLog::Log("log");
    DebugLog::Debug("debug");
    DebugLog::Detail("detail");
    DebugLog::Info("info");
    DebugLog::Warning("warning");
    DebugLog::Error("error");
    DebugLog::Exception(std::runtime_error("exception"));
    DebugLog::Assert(false, "assert");
    DebugLog::Trace("trace");
    DebugLog::TutorialStep("tutorial");
    DebugLog::LogTiming("timing");
    DebugLog::LogColoured("coloured", 1.0f, 0.5f, 0.0f);
  }

  engine::LogCapture capture_;
};

TEST_F(DebugLogTest, ShippedConfigurationWritesNothing) {
  CallEveryEntry();
  // Category switches alone do not open the output either.
  BuildConfig::TraceLogSwitch = BuildConfig::TutorialLogSwitch = true;
  BuildConfig::TimingLogSwitch = BuildConfig::ColourLogSwitch = true;
  CallEveryEntry();
  EXPECT_TRUE(capture_.lines().empty());
  EXPECT_FALSE(DebugLog::IsBreakEnabled());
}

TEST_F(DebugLogTest, DevelopmentOutputWritesPlainEntriesAndSwitchedCategories) {
  DebugLog::SetEnabled(true);
  CallEveryEntry();
  // Seven plain entries and the failed assertion; categories are off.
  EXPECT_EQ(capture_.lines().size(), 8u);
  EXPECT_FALSE(capture_.Contains("trace"));
  DebugLog::Assert(true, "holds");
  EXPECT_FALSE(capture_.Contains("holds"));

  // Drops the eight earlier lines, so that the count below covers the four category entries alone.
  capture_.Clear();
  BuildConfig::TraceLogSwitch = BuildConfig::TutorialLogSwitch = true;
  BuildConfig::TimingLogSwitch = BuildConfig::ColourLogSwitch = true;
  TutorialProgress::step = 12;  // where the tutorial keeps its position
  TutorialProgress::state = 3;
  DebugLog::Trace("trace");
  DebugLog::TutorialStep("tutorial");
  DebugLog::LogTiming("timing");
  DebugLog::LogColoured("coloured", 1.0f, 0.5f, 0.0f);
  ASSERT_EQ(capture_.lines().size(), 4u);
  EXPECT_EQ(capture_.Count(engine::LogType::Error), 2u);  // trace and tutorial go out as errors
  EXPECT_TRUE(capture_.Contains("step=12 state=3"));
  // Both are static and would otherwise keep 12 and 3 after this test.
  TutorialProgress::step = TutorialProgress::state = 0;
  // The components times 255 are 255, 127.5 and 0; the expected 127 shows that the fraction is
  // cut, not rounded.
  EXPECT_TRUE(capture_.Contains("[255,127,0] coloured"));
}

TEST_F(DebugLogTest, SecretsAreMaskedInEveryLine) {
  DebugLog::SetEnabled(true);
  DebugLog::AddSecret("s3cret-suffix");
  DebugLog::AddSecret("tok");
  // An empty text matches at every position of a line, so the exact texts expected below also
  // prove that it is ignored.
  DebugLog::AddSecret("");
  DebugLog::Info("sig=s3cret-suffix&session=tok&x=tok");
  DebugLog::Exception(std::runtime_error("bad session tok"));
  ASSERT_EQ(capture_.lines().size(), 2u);
  EXPECT_EQ(capture_.lines()[0].text, "sig=[redacted]&session=[redacted]&x=[redacted]");
  EXPECT_EQ(capture_.lines()[1].text, "bad session [redacted]");
  DebugLog::RemoveSecret("tok");
  EXPECT_EQ(DebugLog::Mask("tok"), "tok");
}

}  // namespace
}  // namespace game
