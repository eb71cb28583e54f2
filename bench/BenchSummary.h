#pragma once
// What the benchmark programs that end with a summary share: the run set-up
// (five repetitions unless the command line names a count) and a console
// reporter that keeps each benchmark's iteration times, so the summary can
// take the median of the repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace game {

class BenchSummary : public benchmark::ConsoleReporter {
 public:
  // With cutArguments a benchmark's times are kept under its name up to the
  // first '/' (the arguments and options left off).
  explicit BenchSummary(bool cutArguments = false) : cutArguments_(cutArguments) {}

  // The library initialised from the command line, with
  // --benchmark_repetitions=5 added unless it names repetitions itself;
  // false when an argument was not understood (and reported).
  static bool Initialize(int argc, char** argv) {
    static std::vector<char*> args;
    static char repetitions[] = "--benchmark_repetitions=5";
    args.assign(argv, argv + argc);
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::strstr(a, "benchmark_repetitions") != nullptr; })) {
      args.push_back(repetitions);
    }
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&argc, args.data());
    return !benchmark::ReportUnrecognizedArguments(argc, args.data());
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      if (const auto slash = name.find('/'); cutArguments_ && slash != std::string::npos) name.resize(slash);
      times_[name].push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
      cpuTimes_[name].push_back(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median of a benchmark's repetitions in seconds; 0 when it did not run.
  double MedianSeconds(const std::string& name) const { return Median(times_, name); }
  // The same of the main thread's processor time: on a loaded machine the
  // wall time also counts the waits for a core.
  double MedianCpuSeconds(const std::string& name) const { return Median(cpuTimes_, name); }

 private:
  static double Median(const std::map<std::string, std::vector<double>>& all, const std::string& name) {
    const auto it = all.find(name);
    if (it == all.end() || it->second.empty()) return 0;
    std::vector<double> times = it->second;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }

  bool cutArguments_;
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, std::vector<double>> cpuTimes_;
};

// A benchmark program's main: the library initialised as above, every
// benchmark run through a Reporter (a BenchSummary with PrintSummary), then
// its summary.
template <class Reporter>
int RunWithSummary(int argc, char** argv) {
  if (!BenchSummary::Initialize(argc, argv)) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}

}  // namespace game
