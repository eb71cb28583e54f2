// The client's main job in its phases, on the local server: boot to the
// home base, the campaign battle through the game flow (to the return
// home), the replay of its report, the wave-defence mode, the building and
// training steps and the tour of every window. The job runs once per process (its
// models are the process's), so each phase is one timed run; each reports
// the game time it simulated per second of wall time ("sim_per_wall"; for
// the battle and the replay, battle time), beside its wall time. A phase
// that failed after simulating its time keeps its figures, labelled.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/ClientOptions.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"

namespace {

struct Shared {
  std::string dir;
  app::ClientOptions options;
  std::unique_ptr<app::JobSummary> summary;
  std::unique_ptr<app::MainJob> job;
  bool ok = true;
};

Shared& State() {
  static Shared shared = [] {
    Shared s;
    s.dir = (std::filesystem::temp_directory_path() / ("mainjob-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(s.dir);
    auto parsed = app::ParseClientOptions(
        {"--data-dir", s.dir, "--wave-defence", "--build", "--train", "--tour"});
    s.options = *parsed.options;
    // The job's lines go to standard error, the figures to standard output.
    s.summary = std::make_unique<app::JobSummary>(stderr);
    s.job = std::make_unique<app::MainJob>(s.options, *s.summary);
    return s;
  }();
  return shared;
}

// Runs one phase once: wall time, and the simulated time `simulated` gives.
template <class Phase, class Simulated>
void RunPhase(benchmark::State& state, Phase phase, Simulated simulated) {
  Shared& s = State();
  for (auto _ : state) {
    if (!s.ok) {
      state.SkipWithError("an earlier phase failed");
      break;
    }
    const double before = simulated();
    const auto start = std::chrono::steady_clock::now();
    s.ok = phase(*s.job);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double sim = simulated() - before;
    if (!s.ok && sim <= 0.0) {
      state.SkipWithError(s.summary->SummaryLine().c_str());
      break;
    }
    state.counters["sim_s"] = sim;
    state.counters["wall_s"] = wall;
    state.counters["sim_per_wall"] = wall > 0.0 ? sim / wall : 0.0;
    // A phase that simulated its time but failed its check (a replay that
    // did not match) still timed that work: its figures stand, marked, and
    // the program's exit status says it failed.
    if (!s.ok) state.SetLabel("FAILED: " + s.summary->SummaryLine());
  }
}

double GameSeconds();

void BM_BootToHome(benchmark::State& state) {
  RunPhase(state, [](app::MainJob& job) { return job.Start() && job.BootToHome(); }, GameSeconds);
}
BENCHMARK(BM_BootToHome)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Battle(benchmark::State& state) {
  RunPhase(state, [](app::MainJob& job) { return job.PlayStage(); },
           [] { return State().job->played() ? State().job->played()->battleSeconds : 0.0; });
}
BENCHMARK(BM_Battle)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Replay(benchmark::State& state) {
  RunPhase(state, [](app::MainJob& job) { return job.ReplayLast(); },
           [] { return State().job->replayed() ? State().job->replayed()->battleSeconds : 0.0; });
}
BENCHMARK(BM_Replay)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double GameSeconds() { return State().job->gameSeconds(); }

void BM_WaveDefence(benchmark::State& state) {
  RunPhase(state, [](app::MainJob& job) { return job.PlayWaveDefence(); }, GameSeconds);
}
BENCHMARK(BM_WaveDefence)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Build(benchmark::State& state) {
  RunPhase(state, [](app::MainJob& job) { return job.PlayBuild(); }, GameSeconds);
}
BENCHMARK(BM_Build)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Train(benchmark::State& state) {
  RunPhase(state, [](app::MainJob& job) { return job.PlayTrain(); }, GameSeconds);
}
BENCHMARK(BM_Train)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tour(benchmark::State& state) {
  RunPhase(state, [](app::MainJob& job) { return job.PlayTour(); }, GameSeconds);
}
BENCHMARK(BM_Tour)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Shared& s = State();
  s.job.reset();
  std::error_code ec;
  std::filesystem::remove_all(s.dir, ec);
  return s.ok ? 0 : 1;
}
