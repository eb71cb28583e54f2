#pragma once
// Test support only: the demo battle played from a fresh start, recorded or
// as the replay of a report, with its state hash after every tick, its
// deaths, records, frame deltas and report.

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattlePins_test.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/UnitTestFixture_test.h"

namespace game {

// The demo units' battle (see UnitTest) on the demo layout, played whole.
class DemoBattleDeterminismTest : public BattleTest, protected ProjectilePart, protected DemoUnitsPart {
 public:
  // The state after the last tick of the recorded demo battle. Any change
  // to the simulation that alters the battle changes it; the Debug build
  // with sanitizers and the release build must both reach it.
  static constexpr uint64_t kFinalStateHash = DemoBattlePins::kDemoFinalHash;

 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartProjectiles(*this);
    StartDemoUnits();
  }
  void TearDown() override {
    StopDemoUnits();
    BattleTest::TearDown();
    StopProjectiles();
  }
  // A fresh battle within one test.
  void Restart() {
    ResetBattle();
    RestartDemo();
  }

  // A death: frame (from 0), world category and battle id.
  using Death = std::tuple<int32_t, int32_t, int32_t>;

  struct Run {
    DemoBattleResult result;
    std::vector<uint64_t> hashes;
    std::vector<Death> deaths;
    std::vector<CommandRecord> records;
    std::vector<int16_t> deltas;
    std::string report;
  };

  // One battle of the demo scenario from a fresh start: recorded, or the
  // replay of a report.
  Run RunBattle(const std::string* replayOf = nullptr) {
    Restart();
    Run run;
    const DemoScenario scenario = DemoBattle::DemoAttack(content());
    {
      DemoBattle battle(content());
      battle.Setup(scenario);
      if (replayOf == nullptr) {
        battle.StartRecording(scenario.plan);
      } else {
        EXPECT_TRUE(battle.StartReplay(*replayOf, scenario.plan));
      }
      // By category and id: a fallen unit's object is gone by the tick's end.
      std::vector<std::pair<int32_t, int32_t>> dead;
      auto fell = [&](int32_t category, int32_t id) {
        if (std::find(dead.begin(), dead.end(), std::pair{category, id}) != dead.end()) return;
        dead.emplace_back(category, id);
        run.deaths.emplace_back(battle.frames() - 1, category, id);
      };
      // Each attacker as last seen alive: its category and id.
      std::vector<std::pair<int32_t, int32_t>> attackers;
      run.result = battle.Run([&](uint64_t hash) {
        run.hashes.push_back(hash);
        // Defences and attackers; a repair worker released with its
        // station is no death.
        for (BattleEntity* e : BattleEntity::AllEntities()) {
          auto* c = dynamic_cast<CombatEntity*>(e);
          if (c == nullptr || c->GetState() != CombatEntity::kStateDead) continue;
          if (c->category == kCategoryArmedStructure) fell(c->category, c->GetId());
        }
        attackers.resize(battle.attackers().size(), {0, -1});
        for (size_t i = 0; i < attackers.size(); ++i) {
          const BattleUnit* u = battle.attackers()[i].Get();
          if (u != nullptr) attackers[i] = {u->category, u->GetId()};
          if ((u == nullptr || u->GetState() == CombatEntity::kStateDead) && attackers[i].second >= 0) {
            fell(attackers[i].first, attackers[i].second);
          }
        }
      });
      BattleCommandLog& log = BattleCommandLog::Instance();
      if (replayOf == nullptr) {
        run.records = *log.Records;
        run.deltas = *log.RecordedDeltas;
        run.report = log.BuildReport().Serialize();
      }
      log.Reset();
    }
    ClearBattleObjects();
    return run;
  }

  // Leaves nothing of a run for the next one.
  static void ClearBattleObjects() {
    ProjectileFactory::Instance().Clear();
    std::vector<engine::GameObject*> objects;
    for (BattleEntity* e : BattleEntity::AllEntities()) objects.push_back(e->gameObject());
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
  }

  static size_t CountCode(const std::vector<CommandRecord>& records, CommandCode code) {
    size_t n = 0;
    for (const CommandRecord& r : records) n += r[1] == static_cast<int64_t>(code) ? 1 : 0;
    return n;
  }
};

}  // namespace game
