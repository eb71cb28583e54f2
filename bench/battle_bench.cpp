// The battle's hot paths, on the demo content (content/battle) through the
// demo battle module. World ticks of a base of 80 structures and 300 walls
// with 150 standing target dummies, each registered with its sensor; then
// the same base with 1,500 and 3,000 entities in all, so that the growth with
// the entity count shows. A whole recorded battle of 150, 300 and 600 demo
// units against the 80 structures, run to its end, in ticks per second. A
// tick is one battle frame: the engine frame, then the battle's step
// (BattleStep::Run). Next to them, the battle report of a 210-second battle
// (7,000 frame deltas, a few hundred records) written and read back whole.
// The summary at the end gives each whole battle as a multiple of real time
// (by wall time and by the processor time of the one thread it runs on)
// and the growth of the cost of a tick from one unit count to the next, for
// the whole battles, for their first 1,800 ticks (about 60 s of battle),
// which every unit count outlasts, and for whole battles that end the same
// way (the army takes the base).

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/BenchSummary.h"

#include "engine/assets/Resources.h"
#include "engine/io/Application.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/TargetDummy.h"
#include "game/battle/units/PathRequestManager.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/TroopRow.h"

namespace {

using game::Fixed;

void ResetBattle() {
  game::ResetBattleState();
  // Loaded bundles and resources hold templates of the runtime just gone.
  game::AssetBundleManager::ResetToStart();
  game::ResourceLoader::ResetToStart();
  engine::Resources::ResetToStart();
}

// The demo content, loaded and registered once, with the effect bundle in a
// data folder of the process's own.
const game::DemoBattleContent& Content() {
  static const std::string dataRoot =
      (std::filesystem::temp_directory_path() / ("battle-bench-" + std::to_string(::getpid()))).string();
  static struct Remove {
    ~Remove() {
      std::error_code ec;
      std::filesystem::remove_all(dataRoot, ec);
    }
  } remove;
  static const game::DemoBattleContent content = [] {
    std::filesystem::create_directories(dataRoot);
    engine::Application::SetDataRoot(dataRoot);
    game::DemoBattleContent c;
    c.Load(game::DemoBattleContent::SourceDirectory());
    c.RegisterPrefabs();
    return c;
  }();
  return content;
}

// A demo battle in a runtime of its own.
class Battle {
 public:
  explicit Battle(const game::DemoScenario& scenario) {
    const game::DemoBattleContent& content = Content();
    ResetBattle();
    runtime_ = std::make_unique<engine::Runtime>();
    runtime_->Step(game::DemoBattle::kFrameSeconds);
    battle_ = std::make_unique<game::DemoBattle>(content);
    battle_->Setup(scenario);
    battle_->StartRecording(scenario.plan);
  }
  ~Battle() {
    battle_.reset();
    runtime_.reset();
    ResetBattle();
  }
  game::DemoBattle& operator*() { return *battle_; }
  game::DemoBattle* operator->() { return battle_.get(); }
  bool ok() const { return Content().skippedRows() == 0 && !Content().troops().empty(); }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::DemoBattle> battle_;
};

constexpr int kStructures = 80;
constexpr int kWalls = 300;

void BM_WorldTick(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  Battle battle(game::DemoBattle::LargeScenario(0, entities - kStructures - kWalls, kStructures, kWalls));
  if (!battle.ok()) state.SkipWithError("the demo content did not load");
  // The load stays the same however long it runs.
  for (game::BattleEntity* e : game::BattleEntity::AllEntities()) {
    if (auto* dummy = dynamic_cast<game::TargetDummy*>(e)) dummy->SetMaxHealth(Fixed::FromFloat(1000000.0f));
  }
  for (int i = 0; i < 30; ++i) battle->Frame();  // every entity started and searching
  for (auto _ : state) battle->Frame();
  state.SetItemsProcessed(state.iterations());
  state.counters["entities"] = static_cast<double>(entities);
  // With the shots in flight and the repair workers.
  state.counters["live_entities"] = static_cast<double>(game::BattleEntity::AllEntities().size());
}
BENCHMARK(BM_WorldTick)->Arg(kStructures + kWalls + 150)->Arg(1500)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The battle time, frames and final state hash of the last whole battle of
// each unit count.
struct BattleLength {
  double seconds = 0;
  int32_t frames = 0;
  uint64_t finalHash = 0;
  int32_t defencesLeft = 0;
};
std::map<int32_t, BattleLength>& BattleLengths() {
  static std::map<int32_t, BattleLength> lengths;
  return lengths;
}

// Battles of the units (the benchmark's argument) against the 80 structures,
// each to its end or to maxFrames, timed without their set-up and
// tear-down; the last one's length goes to `lengths`.
struct TimedBattles {
  game::DemoBattleResult result;  // of the last
  int64_t ticks = 0;
  int64_t searches = 0;  // path searches of the last
};
TimedBattles RunBattles(benchmark::State& state, int32_t maxFrames, std::map<int32_t, BattleLength>& lengths,
                        game::DemoScenario (*makeScenario)(int32_t units) = [](int32_t units) {
                          return game::DemoBattle::LargeScenario(units);
                        }) {
  const int units = static_cast<int>(state.range(0));
  const game::DemoScenario scenario = makeScenario(units);
  TimedBattles runs;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Battle battle(scenario);
      if (!battle.ok()) state.SkipWithError("the demo content did not load");
      state.ResumeTiming();
      runs.result = battle->Run({}, maxFrames);
      runs.ticks += runs.result.frames;
      lengths[units] = {battle->battleTime().ToFloat(), runs.result.frames, runs.result.finalHash,
                        runs.result.defencesLeft};
      runs.searches = game::PathRequestManager::Instance().GetSearchCount();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  return runs;
}

// A whole battle, to its end (DemoBattle::Run's own bound, far past any).
constexpr int32_t kWholeBattle = 100000;
void BM_FullBattle(benchmark::State& state) {
  const TimedBattles runs = RunBattles(state, kWholeBattle, BattleLengths());
  const game::DemoBattleResult& result = runs.result;
  state.counters["ticks_per_second"] =
      benchmark::Counter(static_cast<double>(runs.ticks), benchmark::Counter::kIsRate);
  state.counters["frames"] = static_cast<double>(result.frames);
  state.counters["defences_left"] = static_cast<double>(result.defencesLeft);
  state.counters["attackers_left"] = static_cast<double>(result.attackersLeft);
  // Path searches of one battle (the routes the requests reused not counted).
  state.counters["path_searches"] = static_cast<double>(runs.searches);
}
constexpr int32_t kBattleUnits[] = {150, 300, 600, 1200};
void UnitCounts(benchmark::internal::Benchmark* b) {
  for (const int32_t units : kBattleUnits) b->Arg(units);
}
BENCHMARK(BM_FullBattle)->Apply(UnitCounts)->Unit(benchmark::kMillisecond);

// The first ticks of each of those battles: the larger ones end sooner
// (1,200 units in about 64 s) and a whole battle's cost per tick mixes the
// stages it went through, so the growth from one unit count to the next is
// compared over the same span of battle time, which every count outlasts.
constexpr int32_t kSpanFrames = 1800;
std::map<int32_t, BattleLength>& SpanLengths() {
  static std::map<int32_t, BattleLength> lengths;
  return lengths;
}

void BM_BattleSpan(benchmark::State& state) {
  if (RunBattles(state, kSpanFrames, SpanLengths()).result.frames != kSpanFrames) {
    state.SkipWithError("the battle ended within the span");
  }
}
BENCHMARK(BM_BattleSpan)->Apply(UnitCounts)->Unit(benchmark::kMillisecond);

// The whole battles of the larger armies again, with a marksman in place of
// every medic, so that each army takes the base and its battle ends when the
// last defence falls. In the battles above the 600-unit army does not: its
// 120 medics outlive its last fighter, and for its last 3,300 ticks (half
// the battle) they are all that is left, with five defences they cannot
// harm and nobody to heal, at about 30 us a tick. The 1,200-unit army takes the base at tick
// 1,917. A tick's cost grows with the units alive and fighting, so its
// growth from one army to the next is read between battles that end alike.
constexpr int32_t kTakingUnits[] = {600, 1200};
std::map<int32_t, BattleLength>& TakingLengths() {
  static std::map<int32_t, BattleLength> lengths;
  return lengths;
}
game::DemoScenario TakingScenario(int32_t units) {
  game::DemoScenario scenario = game::DemoBattle::LargeScenario(units);
  const auto typeNamed = [](const std::string& name) {
    for (const game::TroopRow& row : Content().troops()) {
      if (row.plainName == name) return static_cast<int32_t>(row.id);
    }
    return -1;
  };
  const int32_t medic = typeNamed("medic");
  const int32_t marksman = typeNamed("marksman");
  for (game::DemoDeploy& deploy : scenario.plan) {
    if (deploy.troopType == medic) deploy.troopType = marksman;
  }
  return scenario;
}
void BM_TakingBattle(benchmark::State& state) {
  if (RunBattles(state, kWholeBattle, TakingLengths(), TakingScenario).result.defencesLeft != 0) {
    state.SkipWithError("the army did not take the base");
  }
}
BENCHMARK(BM_TakingBattle)->Arg(kTakingUnits[0])->Arg(kTakingUnits[1])->Unit(benchmark::kMillisecond);

// Instructions per tick, counted by callgrind (bench/count-instructions runs
// it: arguments 0 for the whole battle or 1 for the taking one, then the
// units). Each battle frame is collected and nothing else; every
// kCountedBucket ticks callgrind writes out the count since the last such
// dump, named with the bucket's first tick, its ticks, the attackers
// standing after each of them summed and the path searches the bucket ran,
// so the script can find the busiest span, its cost per standing attacker
// and what its searches cost. Outside callgrind it skips itself.
constexpr int32_t kCountedBucket = 25;
void BM_CountedBattle(benchmark::State& state) {
  if (!RUNNING_ON_VALGRIND) {
    state.SkipWithError("counts instructions under callgrind only: see bench/count-instructions");
    return;
  }
  const int32_t units = static_cast<int32_t>(state.range(1));
  const game::DemoScenario scenario =
      state.range(0) == 1 ? TakingScenario(units) : game::DemoBattle::LargeScenario(units);
  for (auto _ : state) {
    Battle battle(scenario);
    if (!battle.ok()) state.SkipWithError("the demo content did not load");
    CALLGRIND_ZERO_STATS;
    int32_t first = 0;
    int32_t ticks = 0;
    int64_t standing = 0;
    int64_t searchesBefore = game::PathRequestManager::Instance().GetSearchCount();
    const auto dump = [&] {
      const int64_t searches = game::PathRequestManager::Instance().GetSearchCount();
      const std::string name = "bucket " + std::to_string(first) + " ticks " + std::to_string(ticks) +
                               " standing " + std::to_string(standing) + " searches " +
                               std::to_string(searches - searchesBefore);
      CALLGRIND_DUMP_STATS_AT(name.c_str());
      first += ticks;
      ticks = 0;
      standing = 0;
      searchesBefore = searches;
    };
    while (!battle->IsOver() && battle->frames() < kWholeBattle) {
      CALLGRIND_TOGGLE_COLLECT;
      battle->Frame();
      CALLGRIND_TOGGLE_COLLECT;
      standing += battle->AttackersLeft();
      if (++ticks == kCountedBucket) dump();
    }
    if (ticks > 0) dump();
    state.counters["frames"] = static_cast<double>(battle->frames());
    state.counters["defences_left"] = static_cast<double>(battle->DefencesLeft());
  }
}
BENCHMARK(BM_CountedBattle)
    ->ArgsProduct({{0, 1}, {150, 600, 1200}})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// A 210-second battle at about 33 frames per second: the deltas of a real
// frame clock, the camera turned now and then, 150 deployments and as many
// kills.
game::BattleCommandLog& RecordedLog() {
  ResetBattle();
  game::BattleCommandLog& log = game::BattleCommandLog::Instance();
  log.RecordedDeltas.emplace();
  log.RecordedCameraFlags.emplace();
  log.Records.emplace();
  for (int f = 0; f < 7000; ++f) {
    log.RecordedDeltas->push_back(static_cast<int16_t>(58 + f % 7));
    log.RecordedCameraFlags->push_back((f / 900) % 2 == 0 ? 1 : 0);
  }
  for (int64_t n = 0; n < 150; ++n) {
    log.Records->push_back({n * 40, 0, 100 + n, 1 + n % 6, 40960 + n * 37, 81920 - n * 29, 3, 0, 1, 0, 0, 0, 0});
    log.Records->push_back({n * 40 + 25, 42, 100 + n});
  }
  log.Seed = 4464;
  return log;
}

void BM_ReportBuild(benchmark::State& state) {
  game::BattleCommandLog& log = RecordedLog();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = log.BuildReport().Serialize();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  ResetBattle();
}
BENCHMARK(BM_ReportBuild)->Unit(benchmark::kMicrosecond);

void BM_ReportRead(benchmark::State& state) {
  const std::string text = RecordedLog().BuildReport().Serialize();
  ResetBattle();
  game::BattleCommandLog& log = game::BattleCommandLog::Instance();
  for (auto _ : state) {
    const bool ok = log.LoadReport(text);
    benchmark::DoNotOptimize(ok);
  }
  if (!log.ReplayDeltas || log.ReplayDeltas->size() != 7000) state.SkipWithError("the report did not read back");
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
  ResetBattle();
}
BENCHMARK(BM_ReportRead)->Unit(benchmark::kMicrosecond);

// Console output as usual, then the whole battles as multiples of real time
// (battle time over the median wall time of the repetitions), with their
// final state hashes so that a change of result shows, and the growth
// of the cost of one tick from each unit count to the next, with the growth
// n log n would give beside it.
class SummaryReporter : public game::BenchSummary {
 public:
  void PrintSummary() const {
    std::printf("\nWhole battles (median of the repetitions)\n");
    PrintBattles("BM_FullBattle/", BattleLengths());
    std::printf("\nThe first %d ticks of each (median of the repetitions; hash after the span)\n", kSpanFrames);
    PrintBattles("BM_BattleSpan/", SpanLengths());
    std::printf("\nWhole battles in which the army takes the base (a marksman for every medic; median)\n");
    PrintBattles("BM_TakingBattle/", TakingLengths(), kTakingUnits);
  }

 private:
  void PrintBattles(const std::string& benchmark, const std::map<int32_t, BattleLength>& lengths,
                    std::span<const int32_t> unitCounts = kBattleUnits) const {
    double lastTick = 0;
    double lastCpuTick = 0;
    int32_t lastUnits = 0;
    for (const int32_t units : unitCounts) {
      const double wall = MedianSeconds(benchmark + std::to_string(units));
      const double cpu = MedianCpuSeconds(benchmark + std::to_string(units));
      const auto it = lengths.find(units);
      if (wall <= 0 || it == lengths.end() || it->second.frames <= 0) continue;
      const double tick = wall / it->second.frames;
      std::printf(
          "%4d units: %6.1f s of battle in %8.1f ms, %7.0fx real time (processor: %7.1f ms, %7.0fx), %7.1f us a tick "
          "(%d defences left, final hash %016llx)",
          units, it->second.seconds, wall * 1000, it->second.seconds / wall, cpu * 1000,
          cpu > 0 ? it->second.seconds / cpu : 0.0, tick * 1e6, it->second.defencesLeft,
          static_cast<unsigned long long>(it->second.finalHash));
      const double cpuTick = cpu / it->second.frames;
      if (lastTick > 0) {
        const double n = units, m = lastUnits;
        const double growth = tick / lastTick;
        std::printf("; x%.2f from %d (exponent %.2f", growth, lastUnits, std::log(growth) / std::log(n / m));
        if (cpuTick > 0 && lastCpuTick > 0) {
          std::printf(", processor %.2f", std::log(cpuTick / lastCpuTick) / std::log(n / m));
        }
        std::printf("; n log n: x%.2f)", n * std::log(n) / (m * std::log(m)));
      }
      std::printf("\n");
      lastTick = tick;
      lastCpuTick = cpuTick;
      lastUnits = units;
    }
  }
};

}  // namespace

int main(int argc, char** argv) { return game::RunWithSummary<SummaryReporter>(argc, argv); }
