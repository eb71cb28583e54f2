/*
 * Prints the account of a run as it goes and keeps the little its ending needs: the steps that
 * finished and the first failure. A non-empty failed step name is the failed state itself, and the
 * summary line and exit status are both worked out from it and the finished steps. Each printed
 * line is flushed at once, so it is out even if the process dies in the next step.
 */
#include "app/JobSummary.h"

#include "engine/text/OutsideText.h"

namespace app {
namespace {

std::string Joined(const std::vector<std::string>& steps) {
  std::string out;
  for (const std::string& s : steps) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// One line stays one line, whatever a reason quoted, and nothing in it is
// a byte the terminal acts on.
std::string OneLine(std::string text) {
  // Each break character becomes one space, so "\r\n" leaves two.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return engine::TerminalSafe(text);
}

// Lines kept as lines (a window dump shows texts a server sent).
std::string SafeLines(const std::string& text) {
  std::string out;
  size_t start = 0;
  // Only the text between newlines is escaped, and the newlines are put back by hand. For "a\nb"
  // that gives "a", a newline, then "b" with none added. After a last piece without a newline,
  // start passes the end and the loop stops.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    out += engine::TerminalSafe(std::string_view(text).substr(start, end - start));
    if (!last) out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace

void JobSummary::Progress(const std::string& text) {
  std::fprintf(out_, "client:   %s\n", OneLine(text).c_str());
  std::fflush(out_);
}

void JobSummary::Print(const std::string& text) {
  std::fputs(SafeLines(text).c_str(), out_);
  std::fflush(out_);
}

void JobSummary::Ok(const std::string& step, const std::string& detail) {
  done_.push_back(step);
  std::fprintf(out_, "client: %s: %s\n", OneLine(step).c_str(), OneLine(detail).c_str());
  std::fflush(out_);
}

bool JobSummary::Fail(const std::string& step, const std::string& reason) {
  // The first failure is the one the summary names, and later ones are only printed. The step
  // needs a name, since an empty one would count as no failure.
  if (failedStep_.empty()) {
    failedStep_ = step;
    reason_ = OneLine(reason);
  }
  std::fprintf(out_, "client: %s FAILED: %s\n", step.c_str(), OneLine(reason).c_str());
  std::fflush(out_);
  return false;
}

bool JobSummary::FailMeasured(const std::string& step, const std::string& reason) {
  // Nothing clears this flag again, which is what makes Retry leave the failure standing.
  measured_ = true;
  return Fail(step, reason);
}

void JobSummary::Retry(const std::string& why) {
  // Without this return, a call with no failure standing would print a line with no step name. The
  // finished steps are kept through a retry.
  if (failedStep_.empty() || measured_) return;
  std::fprintf(out_, "client: %s again: %s\n", failedStep_.c_str(), OneLine(why).c_str());
  std::fflush(out_);
  failedStep_.clear();
  reason_.clear();
}

std::string JobSummary::SummaryLine() const {
  const std::string exit = "; exit " + std::to_string(ExitCode());
  if (failed()) {
    return "client: summary: FAILED at " + failedStep_ + " (" + reason_ + ")" +
           (done_.empty() ? "" : " after " + Joined(done_) + " ok") + exit;
  }
  if (done_.empty()) return "client: summary: nothing ran" + exit;
  return "client: summary: " + Joined(done_) + " ok" + exit;
}

int JobSummary::Finish() {
  std::fprintf(out_, "%s\n", SummaryLine().c_str());
  std::fflush(out_);
  return ExitCode();
}

}  // namespace app
