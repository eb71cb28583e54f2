// The client's main job in its phases, on the local server, in the order and
// with the options of scripts/run: boot to the home base, the campaign battle
// through the game flow (to the return home) and its replay driven by the
// replay bar, the proving stage and its replay, the wave-defence mode, the
// abilities step, the building, training and tour steps, then the boost,
// the board standings and the account sign-in. The job runs once
// per process (its models are the process's), so each phase is one timed
// run; each reports the game time it simulated per second of wall time
// ("sim_per_wall"; for the battles and replays, battle time), beside its wall
// time. A phase that failed after simulating its time keeps its figures,
// labelled. Then the whole job twice in a client process of its own
// (build/<preset>/app/client), without and with pictures (--screenshot), in
// wall and processor time. The summary gives each phase's share of the
// phases' wall time and the job with pictures over the job without.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ClientOptions.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/runtime/Runtime.h"

extern char** environ;

namespace {

// The options of scripts/run; the data folder is the caller's.
std::vector<std::string> JobArguments(const std::string& dataDir) {
  const std::string touches = std::string(VESKER_TOUCHES_DIR) + "/proving.txt";
  return {"--data-dir", dataDir, "--wave-defence", "--abilities", "all", "--build",
          "--train",    "--tour",  "--then-play",   "5",           "--then-touches", touches};
}

std::string ScratchDir(const std::string& what) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mainjob-bench-" + std::to_string(::getpid()) + "-" + what);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Set once a whole-job run failed: the program's exit status says so.
bool wholeJobFailed = false;
// Set once the phases' job exists.
bool phasesStarted = false;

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
    phasesStarted = true;
    s.dir = ScratchDir("phases");
    auto parsed = app::ParseClientOptions(JobArguments(s.dir));
    s.options = *parsed.options;
    // The job's lines go to standard error, the figures to standard output.
    s.summary = std::make_unique<app::JobSummary>(stderr);
    s.job = std::make_unique<app::MainJob>(s.options, *s.summary);
    return s;
  }();
  return shared;
}

// The whole job in a client process of its own; argument 1 with pictures.
struct WholeJob {
  double wall = 0;
  double cpu = 0;
};
WholeJob& WholeJobs(bool pictures) {
  static WholeJob jobs[2];
  return jobs[pictures ? 1 : 0];
}

void BM_WholeJob(benchmark::State& state) {
  const bool pictures = state.range(0) != 0;
  const std::filesystem::path client =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "client";
  if (!std::filesystem::exists(client)) {
    state.SkipWithError(("no client at " + client.string() + " (build its target)").c_str());
    return;
  }
  for (auto _ : state) {
    const std::string dir = ScratchDir(pictures ? "pictures" : "plain");
    std::vector<std::string> args = JobArguments(dir);
    args.insert(args.begin(), client.string());
    if (pictures) {
      args.push_back("--screenshot");
      args.push_back(dir + "/pictures");
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The job's lines go to a log in its folder, so the figures stay readable.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir + "/job.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, client.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    rusage usage{};
    const bool waited = spawned == 0 && ::wait4(child, &status, 0, &usage) == child;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    std::error_code ec;
    if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("the job failed; its lines are in " + dir + "/job.log").c_str());
      wholeJobFailed = true;
      break;
    }
    std::filesystem::remove_all(dir, ec);
    WholeJobs(pictures) = {wall, cpu};
    state.counters["wall_s"] = wall;
    state.counters["cpu_s"] = cpu;
  }
}
BENCHMARK(BM_WholeJob)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each phase's wall time, in the order they ran, for the summary.
std::vector<std::pair<std::string, double>>& PhaseWalls() {
  static std::vector<std::pair<std::string, double>> walls;
  return walls;
}

// Runs one phase once: wall time, and the simulated time `simulated` gives.
template <class Phase, class Simulated>
void RunPhase(benchmark::State& state, const char* name, Phase phase, Simulated simulated) {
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
    PhaseWalls().emplace_back(name, wall);
    state.counters["sim_s"] = sim;
    state.counters["wall_s"] = wall;
    state.counters["sim_per_wall"] = wall > 0.0 ? sim / wall : 0.0;
    // A phase that simulated its time but failed its check (a replay that
    // did not match) still timed that work: its figures stand, marked, and
    // the program's exit status says it failed.
    if (!s.ok) state.SetLabel("FAILED: " + s.summary->SummaryLine());
  }
}

double GameSeconds() { return State().job->gameSeconds(); }
double PlayedSeconds() { return State().job->played() ? State().job->played()->battleSeconds : 0.0; }
double ReplayedSeconds() { return State().job->replayed() ? State().job->replayed()->battleSeconds : 0.0; }

#define VESKER_PHASE(Name, call, simulated)                                                            \
  void BM_##Name(benchmark::State& state) {                                                            \
    RunPhase(state, #Name, [](app::MainJob& job) { return call; }, simulated);                       \
  }                                                                                                    \
  BENCHMARK(BM_##Name)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime()

// The steps as the job runs them (MainJob::Run): each through a restart
// the network error box may cause, the unlocked commander presented and
// closed after the second battle, the home steps after the tour, so every
// touch meets the screen the job's own touch meets.
bool Ride(app::MainJob& job, bool (app::MainJob::*step)()) {
  return job.RideThroughRestart([&job, step] { return (job.*step)(); });
}

VESKER_PHASE(BootToHome, job.Start() && job.BootToHome() && job.PlayTutorialStart(), GameSeconds);
VESKER_PHASE(Battle, Ride(job, &app::MainJob::PlayStage), PlayedSeconds);
VESKER_PHASE(Replay, job.RideThroughRestart([&job] { return job.ReplayLast(true); }), ReplayedSeconds);
VESKER_PHASE(SecondBattle,
             Ride(job, &app::MainJob::PlayThenStage) && Ride(job, &app::MainJob::SeeUnlockedCommander),
             PlayedSeconds);
VESKER_PHASE(SecondReplay, job.RideThroughRestart([&job] { return job.ReplayLast(); }), ReplayedSeconds);
VESKER_PHASE(WaveDefence, Ride(job, &app::MainJob::PlayWaveDefence), GameSeconds);
VESKER_PHASE(Abilities, Ride(job, &app::MainJob::PlayAbilities), GameSeconds);
VESKER_PHASE(Build, Ride(job, &app::MainJob::PlayBuild), GameSeconds);
VESKER_PHASE(Train, Ride(job, &app::MainJob::PlayTrain), GameSeconds);
VESKER_PHASE(Tour, Ride(job, &app::MainJob::PlayTour), GameSeconds);
VESKER_PHASE(Boost, Ride(job, &app::MainJob::PlayBoost), GameSeconds);
VESKER_PHASE(Standings, Ride(job, &app::MainJob::PlayBoardStandings), GameSeconds);
VESKER_PHASE(AccountSignIn, Ride(job, &app::MainJob::PlayAccountSignIn), GameSeconds);
VESKER_PHASE(NewPlayer, Ride(job, &app::MainJob::PlayNewPlayerVisit), GameSeconds);

// A hundred frames of the home base with its HUD, stepped as the job's own
// frames step the runtime, for bench/count-instructions (which runs it after
// the boot alone and counts StepHomeFrames only): what the home costs a
// frame while the player looks at it, once a long session's frames (1,200
// of them first, 40 s) filled whatever the frames keep. Last, so that the
// other phases meet the screens they always met.
[[gnu::noinline]] void StepHomeFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Current().Step(1.0f / 30.0f);
}
[[gnu::noinline]] void StepLongSession(int frames) {
  // Its own body, so that the linker folds it into no other function.
  for (int i = 0; i < frames; ++i) {
    engine::Runtime::Current().Step(1.0f / 30.0f);
    benchmark::ClobberMemory();
  }
}
VESKER_PHASE(HomeFrames, ((void)job, StepLongSession(1200), StepHomeFrames(100), true), GameSeconds);

void PrintSummary() {
  double total = 0;
  for (const auto& [name, wall] : PhaseWalls()) total += wall;
  if (total > 0) {
    std::printf("\nThe phases (wall time, share of the phases' %.2f s)\n", total);
    for (const auto& [name, wall] : PhaseWalls()) {
      std::printf("  %-13s %8.2f s %6.1f %%\n", name.c_str(), wall, 100.0 * wall / total);
    }
  }
  const WholeJob& plain = WholeJobs(false);
  const WholeJob& pictures = WholeJobs(true);
  if (plain.wall > 0) std::printf("\nThe whole job:               %8.2f s wall, %6.2f s processor\n", plain.wall, plain.cpu);
  if (pictures.wall > 0) {
    std::printf("The whole job with pictures: %8.2f s wall, %6.2f s processor\n", pictures.wall, pictures.cpu);
  }
  if (plain.wall > 0 && pictures.wall > 0) {
    std::printf("With pictures over without:  x%.2f wall, x%.2f processor\n", pictures.wall / plain.wall,
                plain.cpu > 0 ? pictures.cpu / plain.cpu : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  bool ok = !wholeJobFailed;
  if (phasesStarted) {
    Shared& s = State();
    ok = ok && s.ok;
    s.job.reset();
    std::error_code ec;
    std::filesystem::remove_all(s.dir, ec);
  }
  return ok ? 0 : 1;
}
