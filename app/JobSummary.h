#pragma once
// The main job's account of itself: one line per step on standard output as
// it ends ("client: <step>: <what it did>"), a failed step's one-line reason
// ("client: <step> FAILED: <reason>"), and the summary line at the end that
// a caller (or a test) reads:
//
//   client: summary: boot, battle, report, home, replay ok; exit 0
//   client: summary: FAILED at report (<reason>) after boot, battle ok; exit 1
//
// The exit status is 0 only when at least one step ran and none failed.

#include <cstdio>
#include <string>
#include <vector>

namespace app {

class JobSummary {
 public:
  explicit JobSummary(std::FILE* out = stdout) : out_(out) {}

  // A line of progress inside a step (no verdict), indented.
  void Progress(const std::string& text);
  // Text as it is (the start-up's bar values, window dumps).
  void Print(const std::string& text);
  void Ok(const std::string& step, const std::string& detail);
  // Returns false, so a step can end with `return summary.Fail(...)`.
  bool Fail(const std::string& step, const std::string& reason);
  // A failure of what the step measured once it ran through: a restart of
  // the game during the step does not run it again, and no Retry takes it
  // back.
  bool FailMeasured(const std::string& step, const std::string& reason);
  bool measuredFailure() const { return measured_; }

  // The failure just reported is taken back: the step runs again (after
  // the game restarted itself under it), and `why` says so on a line.
  void Retry(const std::string& why);

  bool failed() const { return !failedStep_.empty(); }
  int ExitCode() const { return failed() || done_.empty() ? 1 : 0; }
  std::string SummaryLine() const;
  // Prints the summary line and returns the exit status.
  int Finish();

 private:
  std::FILE* out_;
  std::vector<std::string> done_;
  std::string failedStep_;
  std::string reason_;
  bool measured_ = false;
};

}  // namespace app
