/*
 * Runs the summary against a temporary stream and compares what it wrote, byte for byte where the
 * whole output matters. Each summary lives in an inner block and does not close the stream, so the
 * test reads it back afterwards and closes it itself.
 */
#include "app/JobSummary.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace app {
namespace {

// What the summary printed, read back from a temporary stream.
std::string Printed(std::FILE* f) {
  // Going back to the start also makes the switch from writing to reading valid, as C asks for a
  // repositioning call between the two.
  std::rewind(f);
  std::string out;
  char buffer[512];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  return out;
}

TEST(JobSummaryTest, ExitsZeroOnlyWhenStepsRanAndNoneFailed) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    JobSummary s(f);
    EXPECT_EQ(s.ExitCode(), 1);  // nothing ran
    s.Ok("boot", "home base after 12 frames");
    s.Progress("10.0 s: 3 units");
    s.Ok("replay", "matched");
    EXPECT_EQ(s.Finish(), 0);
  }
  // The progress line is printed but is no step, so the summary names only boot and replay.
  EXPECT_EQ(Printed(f),
            "client: boot: home base after 12 frames\n"
            "client:   10.0 s: 3 units\n"
            "client: replay: matched\n"
            "client: summary: boot, replay ok; exit 0\n");
  std::fclose(f);

  f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    JobSummary s(f);
    s.Ok("boot", "ok");
    // The newline in the reason must come out as a space, both in the failure line and in the
    // summary.
    EXPECT_FALSE(s.Fail("report", "the server closed\nthe connection"));
    // This failure is printed too, but the summary below must still name report.
    s.Fail("home", "a later failure does not replace the first");
    EXPECT_EQ(s.Finish(), 1);
  }
  const std::string out = Printed(f);
  EXPECT_NE(out.find("client: report FAILED: the server closed the connection\n"), std::string::npos) << out;
  EXPECT_NE(out.find("client: summary: FAILED at report (the server closed the connection) after boot ok; exit 1\n"),
            std::string::npos)
      << out;
  std::fclose(f);
}

// No byte a terminal acts on is printed, whatever a reason or a window
// dump quotes; a dump keeps its lines.
TEST(JobSummaryTest, NoByteATerminalActsOnIsPrinted) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    JobSummary s(f);
    s.Print("screen \x1b]0;title\x07\nname \xff\n");
    // The reason quotes what looks like a summary line of its own. Its "\r\n" turns into two
    // spaces, so the text stays inside the failure line and cannot be read as the run's result.
    s.Fail("boot", "reply \x1b[2J\x07\r\nclient: summary: boot ok; exit 0");
    s.Finish();
  }
  const std::string out = Printed(f);
  // No step finished, so the summary has no "after ... ok" part before its exit status.
  EXPECT_EQ(out,
            "screen \\x1b]0;title\\x07\nname \\xff\n"
            "client: boot FAILED: reply \\x1b[2J\\x07  client: summary: boot ok; exit 0\n"
            "client: summary: FAILED at boot (reply \\x1b[2J\\x07  client: summary: boot ok; exit 0); exit 1\n");
  std::fclose(f);
}

}  // namespace
}  // namespace app
