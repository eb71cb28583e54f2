// The battle's hot paths. World ticks of a base of 80 armed structures and
// 300 walls with 150 moving targets, each registered with its sensor; then
// the same base with 1,500 and 3,000 entities in all, so that the growth with
// the entity count shows. A tick here is one battle frame: the engine frame,
// the command log's step and the world's tick. Next to it, the battle report
// of a 210-second battle (7,000 frame deltas, a few hundred records) written
// and read back whole.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleServices.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/StateScriptParser.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"

namespace {

using game::Fixed;
using game::FixedVector;

Fixed F(float v) { return Fixed::FromFloat(v); }

// Searches while it waits and, with a target in range, fires every 0.4 s: a
// hit and a critical roll, the damage as a message.
class BenchTurret : public game::ArmedStructure {
 public:
  static constexpr const char* kScript =
      "0;act=25,t=0,idx=7|"
      "7;act=20,t=0;act=1,t=0,idx=0|"
      "5;act=17,t=0.4;act=25,t=0,idx=7";

  bool OnScriptAction(const game::ScriptAction& action) override {
    const int16_t code = action.GetInt16(game::ScriptKeys::Action);
    if (code == 20) {
      seekerSensor->Search();
      if (seekerSensor->GetState() == game::TargetSensor::kStateInRange) ChangeState(5);
    } else if (code == 17) {
      game::CombatEntity* target = GetTarget();
      if (!game::BattleEntity::Present(target) || !seekerSensor->TargetInRange()) return false;
      if (game::BattleRandom::RangeFixed(Fixed::Zero, game::BattleSettings::HitRollRange) >= GetAccuracy()) {
        return false;
      }
      Fixed damage = GetAttackDamage();
      if (game::BattleRandom::RangeFixed(Fixed::Zero, game::BattleSettings::CriticalRollRange) < GetCriticalChance()) {
        damage = Fixed::Multiply(damage, game::BattleSettings::CriticalDamageFactor);
      }
      target->TakeDamage(game::DamageMessage(damage, "", 0, damageKind));
    }
    return false;
  }
};

// Walks in half-unit steps after short random waits toward a waypoint, and
// draws the next waypoint on arrival.
class BenchWalker : public game::BattleUnit {
 public:
  static constexpr const char* kScript = "0;act=21,t=0,rnd=0.1:0.3;act=30,t=0;act=1,t=0,idx=0";
  FixedVector waypoint;

  bool OnScriptAction(const game::ScriptAction& action) override {
    if (action.GetInt16(game::ScriptKeys::Action) != 30) return false;
    const FixedVector toward = FixedVector::Subtract(waypoint, position);
    if (toward.Magnitude() < F(1.0f)) {
      waypoint = RandomPoint();
    } else {
      SetPosition(FixedVector::Add(position, FixedVector::Scale(toward.Normalized(), F(0.5f))));
    }
    return false;
  }
  static FixedVector RandomPoint() {
    return {Fixed::FromRaw(game::BattleRandom::RangeInt(4 * 2048, 96 * 2048)),
            Fixed::FromRaw(game::BattleRandom::RangeInt(4 * 2048, 96 * 2048))};
  }
};

void ResetBattle() {
  game::BattleEntity::ResetForTesting();
  game::BattleWorld::ResetForTesting();
  game::WallGrid::ResetForTesting();
  game::BattleClock::ResetForTesting();
  game::BattleRandom::ResetForTesting();
  game::BattleSettings::ResetForTesting();
  game::NotifierRegistry::ResetForTesting();
  game::StateScriptParser::ClearCacheForTesting();
  game::BattleCommandLog::ResetForTesting();
  game::BattleServices::ResetForTesting();
}

template <class T, class Setup>
T* Spawn(const char* name, Setup setup) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  T* e = go->AddComponent<T>();
  setup(*e);
  go->SetActive(true);
  return e;
}

constexpr int kStructures = 80;
constexpr int kWalls = 300;

// A recorded battle on a 100 x 100 map: turrets in a 10 x 8 block, walls in
// rows between them, walkers everywhere else.
class Battle {
 public:
  explicit Battle(int entities) {
    ResetBattle();
    runtime_ = std::make_unique<engine::Runtime>();
    game::BattleWorld& world = game::BattleWorld::Instance();
    world.SetGrid(std::make_shared<game::BattleWorld::OccupancyGrid>(100, 100));
    world.SetNavigationGrids(std::make_shared<game::BattleWorld::NavigationGrid>(200, 200, uint8_t{10}));
    runtime_->Step(kFrame);
    game::BattleCommandLog::Instance().StartRecording();

    int32_t id = 1;
    for (int i = 0; i < kStructures; ++i) {
      const int x = 10 + 8 * (i % 10);
      const int y = 10 + 8 * (i / 10);
      auto* t = Spawn<BenchTurret>("turret", [&](BenchTurret& a) {
        a.scriptText = BenchTurret::kScript;
        a.kind = i % 3;
        a.range = F(6);
        a.outerRange = F(6);
        a.hitValue = F(70);
        a.criticalChance = F(20);
        a.SetAttackDamage(F(20));
      });
      world.PlaceFootprint(t, id++, x, y, 2, 2);
      t->SetPosition(F(static_cast<float>(x + 1)), F(static_cast<float>(y + 1)));
      t->seekerSensor = world.RegisterSeeker(t, 0, t->kind, t->range, t->outerRange);
    }
    for (int w = 0; w < kWalls; ++w) {
      auto* wall = Spawn<game::Wall>("wall", [](game::Wall&) {});
      world.PlaceFootprint(wall, id++, 10 + w % 38, 14 + 8 * (w / 38), 1, 1);
    }
    for (int n = kStructures + kWalls; n < entities; ++n) {
      auto* walker = Spawn<BenchWalker>("walker", [](BenchWalker& u) { u.scriptText = BenchWalker::kScript; });
      walker->SetId(id++);
      walker->SetMaxHealth(F(1000000.0f));  // the load stays the same however long it runs
      walker->SetPosition(BenchWalker::RandomPoint());
      walker->waypoint = BenchWalker::RandomPoint();
      walker->primarySensor = world.RegisterTarget(walker, 0, 0, F(1), F(1));
    }
  }
  ~Battle() {
    runtime_.reset();
    ResetBattle();
  }

  void Tick() {
    runtime_->Step(kFrame);
    game::BattleCommandLog::Instance().Step();
    game::BattleWorld::Instance().Tick();
  }

 private:
  static constexpr float kFrame = 1.0f / 30.0f;
  std::unique_ptr<engine::Runtime> runtime_;
};

void BM_WorldTick(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) battle.Tick();  // every entity started and searching
  for (auto _ : state) battle.Tick();
  state.SetItemsProcessed(state.iterations());
  state.counters["entities"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_WorldTick)->Arg(kStructures + kWalls + 150)->Arg(1500)->Arg(3000)->Unit(benchmark::kMicrosecond);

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
    std::string text = log.BuildReport();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  ResetBattle();
}
BENCHMARK(BM_ReportBuild)->Unit(benchmark::kMicrosecond);

void BM_ReportRead(benchmark::State& state) {
  const std::string text = RecordedLog().BuildReport();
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

}  // namespace

BENCHMARK_MAIN();
