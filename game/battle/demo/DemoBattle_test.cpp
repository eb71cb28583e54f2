// The headless demo battle: run to its end from recorded deployments, its
// report read back and replayed through the same states; and the content
// loader keeping the good rows of a faulty content folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <sstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/DemoBattleGenerator.h"
#include "game/battle/demo/DemoBattlePins_test.h"
#include "game/battle/demo/DemoContentFixture_test.h"
#include "game/battle/demo/TargetDummy.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/abilities/CasterBuffAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/DecoySummonAbility.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/FighterSummonAbility.h"
#include "game/battle/abilities/RevealAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/abilities/UnitSummonAbility.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/LayoutTestFixture_test.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/data/DemoTables_test.h"
#include "game/data/TablePacker.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "engine/io/SourceTree.h"
#include "engine/runtime/Runtime.h"

namespace game {
namespace {

class DemoBattleDeterminismTest : public LayoutTest {
 public:
  // The state after the last tick of the recorded demo battle. Any change
  // to the simulation that alters the battle changes it; the Debug build
  // with sanitizers and the release build must both reach it.
  static constexpr uint64_t kFinalStateHash = DemoBattlePins::kDemoFinalHash;

 protected:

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
      std::vector<const CombatEntity*> dead;
      run.result = battle.Run([&](uint64_t hash) {
        run.hashes.push_back(hash);
        for (BattleEntity* e : BattleEntity::AllEntities()) {
          auto* c = dynamic_cast<CombatEntity*>(e);
          if (c == nullptr || c->GetState() != CombatEntity::kStateDead) continue;
          // Defences and attackers; a repair worker released with its
          // station is no death.
          const bool attacker = std::any_of(battle.attackers().begin(), battle.attackers().end(),
                                            [c](const engine::Ref<BattleUnit>& u) { return u.Get() == c; });
          if (c->category != kCategoryArmedStructure && !attacker) continue;
          if (std::find(dead.begin(), dead.end(), c) != dead.end()) continue;
          dead.push_back(c);
          run.deaths.emplace_back(battle.frames() - 1, c->category, c->GetId());
        }
      });
      BattleCommandLog& log = BattleCommandLog::Instance();
      if (replayOf == nullptr) {
        run.records = *log.Records;
        run.deltas = *log.RecordedDeltas;
        run.report = log.BuildReport();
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

TEST_F(DemoBattleDeterminismTest, TheRecordedDemoBattleRunsToItsEndWithItsPinnedResult) {
  const Run run = RunBattle();
  const DemoScenario scenario = DemoBattle::DemoAttack(content());
  // The attack takes the base well before the 210 seconds are up: the
  // battle ends on the frame its last defence falls.
  EXPECT_TRUE(run.result.attackersWon);
  EXPECT_EQ(run.result.defencesLeft, 0);
  EXPECT_GT(run.result.attackersLeft, 0);
  EXPECT_LT(run.result.frames, 6000);
  ASSERT_FALSE(run.deaths.empty());
  EXPECT_EQ(std::get<0>(run.deaths.back()), run.result.frames - 1);
  EXPECT_EQ(std::get<1>(run.deaths.back()), 2);
  ASSERT_EQ(run.hashes.size(), static_cast<size_t>(run.result.frames));
  EXPECT_EQ(run.hashes.back(), run.result.finalHash);
  // Every deployment and every death is on the record.
  EXPECT_EQ(CountCode(run.records, CommandCode::Deploy), scenario.plan.size());
  EXPECT_EQ(CountCode(run.records, CommandCode::KillEntity) + CountCode(run.records, CommandCode::KillStructure),
            run.deaths.size());
  EXPECT_FALSE(run.deaths.empty());
  EXPECT_EQ(run.deltas.size(), static_cast<size_t>(run.result.frames));
  EXPECT_EQ(run.result.finalHash, kFinalStateHash) << "0x" << std::hex << run.result.finalHash << std::dec
                                                   << " after " << run.result.frames << " frames, "
                                                   << run.result.defencesLeft << " defences and "
                                                   << run.result.attackersLeft << " attackers left";
}

TEST_F(DemoBattleDeterminismTest, ItsReportReadsBackAndReplaysTheSameBattle) {
  const Run recorded = RunBattle();
  const std::optional<BattleReport> report = BattleReport::Parse(recorded.report);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->seed, DemoBattle::kSeed);
  EXPECT_EQ(report->deltas, recorded.deltas);
  EXPECT_EQ(report->records, recorded.records);

  // The replay goes through the same states on every tick: the same
  // deployments, hits and deaths on the same ticks, to the same end.
  const Run replayed = RunBattle(&recorded.report);
  ASSERT_EQ(replayed.hashes.size(), recorded.hashes.size());
  for (size_t i = 0; i < recorded.hashes.size(); ++i) ASSERT_EQ(replayed.hashes[i], recorded.hashes[i]) << "tick " << i;
  EXPECT_EQ(replayed.deaths, recorded.deaths);
  EXPECT_EQ(replayed.result, recorded.result);
}

// The touch deploy of the unit model on the demo base: the demo's troop rows
// as the client's troop table, the units from the effect bundle, and the
// replay building them again from their deploy records the way the client
// does (the unit prefab, then the set-up).
class UnitModelDeployTest : public DemoBattleDeterminismTest {
 protected:
  static constexpr int32_t kFrames = 600;
  static constexpr size_t kDeploys = 6;
  // The state after the last frame; the Debug build with sanitizers and the
  // release build must both reach it.
  static constexpr uint64_t kFinalHash = 0x8d24f1fe54e7bb27u;

  void SetUp() override {
    DemoBattleDeterminismTest::SetUp();
    WriteDataBundle({});
  }
  // The demo's troop rows as the client's troop table, with further tables;
  // the first row again under each type of `copiesOfFirst`.
  static void WriteDataBundle(std::vector<PackedTable> tables, const std::vector<int32_t>& copiesOfFirst = {}) {
    std::vector<std::vector<std::string>> troops;
    std::ifstream in(engine::SourceTreePath("content/battle/troops.csv"));
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells;
      std::stringstream cellText(line);
      for (std::string cell; std::getline(cellText, cell, ',');) cells.push_back(cell);
      cells.resize(35);  // the troop table's columns
      troops.push_back(cells);
    }
    ASSERT_FALSE(troops.empty());
    for (int32_t type : copiesOfFirst) {
      troops.push_back(troops.front());
      troops.back()[0] = std::to_string(type);
    }
    if (!copiesOfFirst.empty()) {
      // With the three level columns some types read (one level each).
      for (auto& row : troops) {
        row.resize(38);
        if (TroopRow::HasLevelColumns(std::stoi(row[0]))) row[35] = row[36] = "1";
      }
    }
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kTroopTable), troops));
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    GameDataRegistry::ResetForTesting();
  }
  void TearDown() override {
    GameDataRegistry::ResetForTesting();
    DemoBattleDeterminismTest::TearDown();
  }

  // Recording: the army of the plan's first deploys in the unit model;
  // replaying: the report, its troops built by the unit model from the
  // client's troop table (in place of the demo content's own spawns).
  static void Begin(DemoBattle& battle, const DemoScenario& scenario, const std::string* replayOf) {
    if (replayOf == nullptr) {
      battle.StartRecording({});
      for (size_t i = 0; i < kDeploys; ++i) UnitStatsModel::Instance().AddCount(scenario.plan[i].troopType, 1);
    } else {
      EXPECT_TRUE(battle.StartReplay(*replayOf, {}));
      BattleReplay::Instance().hasTroopRow = {};
      BattleReplay::Instance().deployTroop = {};
    }
  }

  std::pair<std::vector<uint64_t>, std::string> Play(const std::string* replayOf) {
    Restart();
    UnitLevelIndex::Instance().InitLevels();
    const DemoScenario scenario = DemoBattle::DemoAttack(content());
    std::vector<uint64_t> hashes;
    std::string report;
    {
      DemoBattle battle(content());
      battle.Setup(scenario);
      UnitStatsModel& model = UnitStatsModel::Instance();
      Begin(battle, scenario, replayOf);
      size_t next = 0;
      for (int32_t frame = 0; frame < kFrames; ++frame) {
        engine::Runtime::Current().Step(DemoBattle::kFrameSeconds);
        while (replayOf == nullptr && next < kDeploys && scenario.plan[next].frame <= frame) {
          const DemoDeploy& d = scenario.plan[next++];
          EXPECT_NE(model.DeployUnit(d.troopType, d.point.x.ToFloat(), d.point.y.ToFloat()), nullptr);
        }
        BattleStep::Run();
        hashes.push_back(BattleStep::StateHash());
      }
      BattleCommandLog& log = BattleCommandLog::Instance();
      if (replayOf == nullptr) {
        EXPECT_EQ(CountCode(*log.Records, CommandCode::Deploy), kDeploys);
        EXPECT_EQ(model.DeployUnit(scenario.plan[0].troopType, 1.0f, 1.0f), nullptr) << "every unit is deployed";
        report = log.BuildReport();
      }
      log.Reset();
    }
    ClearBattleObjects();
    return {hashes, report};
  }
};

TEST_F(UnitModelDeployTest, UnitsDeployedThroughTheUnitModelReplayWithTheSameStateOnEveryTick) {
  const auto [recorded, report] = Play(nullptr);
  const auto [replayed, unused] = Play(&report);
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "tick " << i;
  EXPECT_NE(recorded.front(), recorded.back()) << "the units fought";
  EXPECT_EQ(recorded.back(), kFinalHash) << "0x" << std::hex << recorded.back();
}

// Commanders on the demo base: units deployed through the unit model, the
// demo's commander deployed through the roster and its point skill cast,
// all recorded (codes 0, 1, 2, 5 and 3) and replayed through the same
// set-up and skill aiming.
class CommanderDeployTest : public UnitModelDeployTest {
 protected:
  static constexpr int32_t kCommanderFrame = 12;
  static constexpr int32_t kSkillFrame = 40;
  static constexpr int32_t kSecondCommanderFrame = 90;
  // The state after the last frame; the Debug build with sanitizers and the
  // release build must both reach it.
  static constexpr uint64_t kFinalHash = 0xdead4551c45b3e26u;

  void SetUp() override {
    DemoBattleDeterminismTest::SetUp();
    WriteCommanderBundle();
  }
  // The commanders' tables with the troop table (see WriteDataBundle).
  static void WriteCommanderBundle(const std::vector<int32_t>& copiesOfFirstTroop = {}) {
    std::vector<PackedTable> tables;
    for (const char* name : {"commanders", "cmdr_levels_vera", "cmdr_levels_oskar", "commander_variants",
                             "game_constants", "combat_data", "battle_settings", "tutorial_actions"}) {
      tables.push_back(TablePacker::Pack(name, DemoTable(name)));
    }
    WriteDataBundle(std::move(tables), copiesOfFirstTroop);
  }
  void TearDown() override {
    ProgressRecordManager::Instance().Reset();
    UnitModelDeployTest::TearDown();
  }

  // The steering the touch input gives a commander: a move order, then a
  // go-for order on the first live armed structure (commands 6 and 7).
  static constexpr int32_t kMoveFrame = 25;
  static constexpr int32_t kAttackFrame = 60;
  static constexpr uint64_t kOrdersFinalHash = 0x1ae939f6e7cf9673u;
  bool withOrders_ = false;
  // Run on every frame before its battle step, in the recording and in the
  // replay alike (replaying is set in the second).
  std::function<void(int32_t frame, bool replaying)> perFrame_;

  static void GiveOrder(int32_t frame) {
    BattleUnit* commander = ProgressRecordManager::Instance().FindEntityByCommander(1);
    ASSERT_NE(commander, nullptr);
    if (frame == kMoveFrame) {
      commander->OrderMove(FixedVector::FromFloats(22.0f, 36.0f));
      return;
    }
    for (BattleEntity* e : BattleEntity::AllEntities()) {
      auto* target = dynamic_cast<CombatEntity*>(e);
      if (target != nullptr && BattleEntity::Present(target) && target->GetCategory() == kCategoryArmedStructure &&
          target->GetState() != CombatEntity::kStateDead) {
        commander->OrderAttack(target, true);
        return;
      }
    }
    ADD_FAILURE() << "no armed structure to go for";
  }

  struct Played {
    std::vector<uint64_t> hashes;
    std::string report;
    std::vector<CommandRecord> records;
  };

  Played PlayWithCommanders(const std::string* replayOf) {
    Restart();
    // The battle state reset takes the combat data with it: read it again.
    GameDataRegistry::ResetForTesting();
    GameDataRegistry::Instance().PreloadBattleTables();
    UnitLevelIndex::Instance().InitLevels();
    ProgressRecordManager& roster = ProgressRecordManager::Instance();
    roster.Reset();
    for (int32_t id : {1, 2}) {
      roster.EnsureAvailable(id);
      ProgressRecord& record = **roster.records.find(id);
      record.variant = 1;
      record.ready = true;
    }
    const DemoScenario scenario = DemoBattle::DemoAttack(content());
    Played played;
    {
      DemoBattle battle(content());
      battle.Setup(scenario);
      UnitStatsModel& model = UnitStatsModel::Instance();
      Begin(battle, scenario, replayOf);
      size_t next = 0;
      int32_t commanderId = 0;
      for (int32_t frame = 0; frame < kFrames; ++frame) {
        engine::Runtime::Current().Step(DemoBattle::kFrameSeconds);
        if (replayOf == nullptr) {
          while (next < kDeploys && scenario.plan[next].frame <= frame) {
            const DemoDeploy& d = scenario.plan[next++];
            EXPECT_NE(model.DeployUnit(d.troopType, d.point.x.ToFloat(), d.point.y.ToFloat()), nullptr);
          }
          if (frame == kCommanderFrame) {
            engine::GameObject* go = roster.Deploy(1, true, 17.0f, 41.0f);
            EXPECT_NE(go, nullptr);
            if (go != nullptr) commanderId = go->GetComponent<BattleUnit>()->GetId();
            EXPECT_EQ(roster.Deploy(1, true, 18.0f, 41.0f), nullptr) << "commander 1 is in the battle already";
          }
          if (frame == kSkillFrame) {
            roster.SelectSkill(commanderId, 1, false);
            EXPECT_EQ(roster.GetTargetingState(), 2) << "the strike waits for a point";
            roster.TargetPoint(20.0f, 36.0f);
          }
          if (frame == kSecondCommanderFrame) {
            EXPECT_NE(roster.Deploy(2, true, 40.0f, 16.0f), nullptr);
          }
          if (withOrders_ && (frame == kMoveFrame || frame == kAttackFrame)) GiveOrder(frame);
        }
        if (perFrame_) perFrame_(frame, replayOf != nullptr);
        BattleStep::Run();
        played.hashes.push_back(BattleStep::StateHash());
        if (frame == kSkillFrame) {
          // Live or replayed, the strike was handed to the commander at the point.
          auto* commander = dynamic_cast<CommanderUnit*>(roster.FindEntityByCommander(1));
          EXPECT_NE(commander, nullptr);
          if (commander != nullptr) {
            EXPECT_EQ(commander->activeSkillId, 2);
            EXPECT_EQ(commander->GetSkillPoint(), FixedVector::FromFloats(20.0f, 36.0f));
          }
        }
      }
      BattleCommandLog& log = BattleCommandLog::Instance();
      if (replayOf == nullptr) {
        played.records = *log.Records;
        played.report = log.BuildReport();
      } else {
        // The replay built both commanders again under their ids.
        EXPECT_NE(roster.FindEntityByCommander(1), nullptr);
        EXPECT_NE(roster.FindEntityByCommander(2), nullptr);
      }
      log.Reset();
    }
    ClearBattleObjects();
    return played;
  }
};

TEST_F(CommanderDeployTest, ACommanderAndItsSkillReplayWithTheSameStateOnEveryTick) {
  const Played recorded = PlayWithCommanders(nullptr);
  EXPECT_EQ(CountCode(recorded.records, CommandCode::Deploy), kDeploys);
  EXPECT_EQ(CountCode(recorded.records, CommandCode::DeployCommander), 2u);
  EXPECT_EQ(CountCode(recorded.records, CommandCode::SkillSelect), 1u);
  EXPECT_EQ(CountCode(recorded.records, CommandCode::SkillTargetPoint), 1u);
  EXPECT_EQ(CountCode(recorded.records, CommandCode::SkillCancel), 1u);
  for (const CommandRecord& r : recorded.records) {
    if (r[1] == static_cast<int64_t>(CommandCode::DeployCommander)) {
      // Tick, code, id, commander, level, variant, x, y, three flags, six item values.
      EXPECT_EQ(r.size(), 17u);
    }
  }
  const Played replayed = PlayWithCommanders(&recorded.report);
  ASSERT_EQ(replayed.hashes.size(), recorded.hashes.size());
  for (size_t i = 0; i < recorded.hashes.size(); ++i) {
    ASSERT_EQ(replayed.hashes[i], recorded.hashes[i]) << "tick " << i;
  }
  EXPECT_EQ(recorded.hashes.back(), kFinalHash) << "0x" << std::hex << recorded.hashes.back();
}

TEST_F(CommanderDeployTest, CommanderOrdersReplayWithTheSameStateOnEveryTick) {
  withOrders_ = true;
  const Played recorded = PlayWithCommanders(nullptr);
  EXPECT_EQ(CountCode(recorded.records, CommandCode::CommanderMove), 1u);
  EXPECT_EQ(CountCode(recorded.records, CommandCode::CommanderAttack), 1u);
  const Played replayed = PlayWithCommanders(&recorded.report);
  ASSERT_EQ(replayed.hashes.size(), recorded.hashes.size());
  for (size_t i = 0; i < recorded.hashes.size(); ++i) {
    ASSERT_EQ(replayed.hashes[i], recorded.hashes[i]) << "tick " << i;
  }
  EXPECT_NE(recorded.hashes.back(), kFinalHash) << "the orders changed the battle";
  EXPECT_EQ(recorded.hashes.back(), kOrdersFinalHash) << "0x" << std::hex << recorded.hashes.back();
}

// The abilities aimed by taps, cast on the demo battle at a point or by the
// deployed commander, and a wave-defence enemy of the battle's script: each
// cast is recorded as command 8 and each spawn as command 0, and the replay
// casts and builds them again from the records, through the same states on
// every tick, every summon and the enemy under its recorded id, side and
// level.
TEST_F(CommanderDeployTest, AbilitiesAimedByTapsReplayWithTheSameStateOnEveryTick) {
  struct Cast {
    int32_t frame;
    int32_t type;
    bool byCommander;
    float x, z;
    // The row's amount, radius and duration.
    float amount, radius, duration;
  };
  const Cast casts[] = {
      {45, EmpoweredAttackAbility::kTypeId, true, 0, 0, 40, 0, 2},
      {50, CasterBuffAbility::kTypeId, true, 0, 0, 0, 0, 3},
      {55, RevealAbility::kTypeId, false, 25, 30, 0, 6, 4},
      {60, TurretAbility::kTypeId, false, 22, 34, 15, 0, 6},
      {65, FighterSummonAbility::kTypeId, false, 20, 36, 2, 0, 2},
      {70, DecoySummonAbility::kTypeId, false, 21, 36, 0, 0, 2},
      {75, UnitSummonAbility::kTypeId, false, 22, 36, 0, 0, 0},
      {110, ChainLightningAbility::kTypeId, true, 0, 0, 25, 4, 3},
  };
  // The summoned types stand on the demo's first troop.
  const int32_t summoned[] = {FighterSummonAbility::kUnitType, DecoySummonAbility::kUnitType,
                              UnitSummonAbility::kUnitType};
  // The enemy: on side 1 and at level 6, where the high-level flag comes on.
  constexpr int32_t kWaveEnemyType = 320;
  constexpr int32_t kWaveEnemyFrame = 80;
  constexpr int32_t kWaveEnemyLevel = 6;
  WriteCommanderBundle(
      {FighterSummonAbility::kUnitType, DecoySummonAbility::kUnitType, UnitSummonAbility::kUnitType, kWaveEnemyType});
  // Each summoned type seen in the world, recording (0) and replaying (1).
  std::set<std::pair<int32_t, bool>> seen;
  // What each summon and the enemy were built with, by id (the level shows
  // in the statistics and the high-level flag), recording and replaying.
  using Built = std::tuple<int32_t, bool, uint8_t, int64_t, int64_t, uint8_t>;
  std::map<int32_t, Built> built[2];
  constexpr const char* kTurretName = "demo_turret";
  perFrame_ = [&](int32_t frame, bool replaying) {
    for (BattleEntity* e : BattleEntity::AllEntities()) {
      auto* unit = dynamic_cast<BattleUnit*>(e);
      if (unit == nullptr || !BattleEntity::Present(unit)) continue;
      for (int32_t type : summoned) {
        if (unit->GetTypeId() == type) seen.emplace(type, replaying);
      }
      if (std::find(std::begin(summoned), std::end(summoned), unit->GetTypeId()) != std::end(summoned) ||
          unit->GetTypeId() == kWaveEnemyType) {
        built[replaying ? 1 : 0].try_emplace(unit->GetId(), unit->GetTypeId(), unit->seeker, unit->markFlag,
                                             unit->GetMaxHealth().Raw(), unit->GetAttackDamage().Raw(),
                                             unit->highLevelFlag);
      }
    }
    if (frame == 0) {
      TapAimedAbility::RegisterPrefabs();
      // The turret's prefab names its structure.
      RegisterTestTurret(kTurretName);
      for (const Cast& c : casts) {
        auto entry = CombatDataEntry::Create(6, c.type);
        entry->SetSingleLevel(1, 1, Fixed::FromFloat(c.amount), Fixed::FromFloat(c.radius), Fixed(), Fixed(),
                              Fixed::FromFloat(c.duration));
        // The turret's health and range.
        (*entry->Levels)[0].Param1 = Fixed::FromFloat(300.0f);
        (*entry->Levels)[0].Param2 = Fixed::FromFloat(6.0f);
        CombatDataRegistry::Instance().GetEntries()[c.type] = entry;
      }
    }
    if (replaying) return;
    if (frame == kWaveEnemyFrame) {
      EXPECT_NE(
          UnitStatsModel::Instance().SpawnScriptedUnit(kWaveEnemyType, 7, kWaveEnemyLevel, 1, 0, false, 23.0f, 37.0f),
          nullptr);
    }
    for (const Cast& c : casts) {
      if (c.frame != frame) continue;
      CombatEntity* caster = c.byCommander ? ProgressRecordManager::Instance().FindEntityByCommander(1) : nullptr;
      EXPECT_TRUE(!c.byCommander || caster != nullptr) << c.type;
      AbilityRegistry::Instance().Activate(c.type, 1, FixedVector::FromFloats(c.x, c.z), caster);
    }
  };
  const Played recorded = PlayWithCommanders(nullptr);
  EXPECT_EQ(CountCode(recorded.records, CommandCode::Ability), std::size(casts));
  for (const CommandRecord& r : recorded.records) {
    if (r[1] != static_cast<int64_t>(CommandCode::Ability)) continue;
    const auto* cast = std::find_if(std::begin(casts), std::end(casts), [&](const Cast& c) { return c.type == r[2]; });
    ASSERT_NE(cast, std::end(casts));
    EXPECT_EQ(r[6] != -1, cast->byCommander) << "the caster's id, or -1, for type " << r[2];
  }
  const Played replayed = PlayWithCommanders(&recorded.report);
  ASSERT_EQ(replayed.hashes.size(), recorded.hashes.size());
  for (size_t i = 0; i < recorded.hashes.size(); ++i) {
    ASSERT_EQ(replayed.hashes[i], recorded.hashes[i]) << "tick " << i;
  }
  EXPECT_NE(recorded.hashes.back(), kFinalHash) << "the abilities changed the battle";
  for (int32_t type : summoned) {
    EXPECT_TRUE(seen.contains({type, false})) << "summoned live: " << type;
    EXPECT_TRUE(seen.contains({type, true})) << "summoned in the replay: " << type;
  }
  EXPECT_EQ(built[1], built[0]);
  const auto count = [&](int32_t type, bool side, uint8_t highLevel) {
    return std::count_if(built[0].begin(), built[0].end(), [&](const auto& b) {
      return std::get<0>(b.second) == type && std::get<1>(b.second) == side && std::get<5>(b.second) == highLevel;
    });
  };
  EXPECT_EQ(count(DecoySummonAbility::kUnitType, true, 0), 1) << "the decoy fights on side 1";
  EXPECT_GE(count(FighterSummonAbility::kUnitType, false, 0), 1);
  EXPECT_EQ(count(kWaveEnemyType, true, 1), 1);
}

// ---- the content loader ----

class DemoBattleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshFolderName("demo-content-");
    ASSERT_TRUE(engine::FileIO::CreateDirectories(dir_ + "/scripts"));
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(dir_ + "/" + name, text));
  }
  static std::string Troop(const std::string& id, const std::string& prefab, const std::string& health) {
    return id + ",,k,i,p," + prefab + ",t,1,0,0,0,0,0,0,20,1,1,10," + health +
           ",0,1.0,12,0.8,2.5,0,0,0,0,100,0,2.0,0,0.5,1.0,-,,,\n";
  }

  engine::LogCapture log_;
  std::string dir_;
};

TEST_F(DemoBattleContentTest, ABadRowOrScriptIsSkippedAndLoggedTheRestLoad) {
  Write("scripts/good.script", "5;act=30,t=0.4\n");
  Write("scripts/bad.script", "x;act=30\n");
  Write("troops.csv", "# header\n" + Troop("21", "good", "120") + Troop("22", "bad", "lots") + "23,too,few\n" +
                          Troop("21", "again", "1"));
  Write("unit_prefabs.csv",
        "good,0,3,0,0,scripts/good.script\n"
        "bad,0,3,0,0,scripts/bad.script\n"
        "lost,0,3,0,0,scripts/missing.script\n"
        "away,0,3,0,0,../outside.script\n"
        "plain,5,3,0,0,\n");
  Write("prefabs.csv",
        "tower,armed,400,scripts/good.script\n"
        "broken,armed,400,scripts/bad.script\n"
        "odd,castle,100,\n"
        "wall,wall,150,\n"
        "bolt,projectile,0,\n"
        "plain,figure,0,\n"
        "walker,figure,0,\n");
  Write("defences.csv",
        "tower,16,16,2,2,400,40,6,0,2,3,\n"
        "castle,1,1,2,2,400,40,6,0,2,3,\n"
        "bolt,1,1,1,1,1,0,0,0,0,0,\n"
        "wall,14,14,0,1,150,0,0,0,0,0,\n"
        "wall,14,x,1,1,150,0,0,0,0,0,\n"
        "wall,15,14,1,1,150,0,0,0,0,0,\n"
        "walker,1,1,1,1,1,0,0,0,0,0,\n");
  DemoBattleContent content;
  ASSERT_TRUE(content.Load(dir_));

  ASSERT_EQ(content.troops().size(), 1u);
  EXPECT_EQ(content.troops()[0].column18, 120);
  ASSERT_EQ(content.unitPrefabs().size(), 2u);
  EXPECT_EQ(content.unitPrefabs()[0].script, "5;act=30,t=0.4");
  EXPECT_EQ(content.unitPrefabs()[1].name, "plain");
  ASSERT_EQ(content.prefabs().size(), 4u);
  EXPECT_EQ(content.FindPrefab("broken"), nullptr);
  ASSERT_NE(content.FindPrefab("walker"), nullptr);
  EXPECT_EQ(content.FindPrefab("walker")->kind, DemoPrefabClass::Figure);
  ASSERT_EQ(content.defences().size(), 2u);
  EXPECT_EQ(content.defences()[1].cellX, 15);
  EXPECT_EQ(content.skippedRows(), 3u + 3u + 3u + 5u);
  for (const char* line : {"troops.csv line 3 skipped: cell 19 \"lots\" is not a number",
                           "troops.csv line 4 skipped: 3 cells where 38 belong",
                           "troops.csv line 5 skipped: troop 21 given twice", "unit_prefabs.csv line 2 skipped: script",
                           "unit_prefabs.csv line 3 skipped: no script scripts/missing.script",
                           "unit_prefabs.csv line 4 skipped: script path", "prefabs.csv line 2 skipped",
                           "prefabs.csv line 3 skipped: unknown class \"castle\"",
                           "prefabs.csv line 6 skipped: figure \"plain\" named as a unit",
                           "defences.csv line 7 skipped: \"walker\" is no structure or wall prefab",
                           "defences.csv line 2 skipped: \"castle\" is no structure or wall prefab",
                           "defences.csv line 3 skipped", "defences.csv line 4 skipped: footprint 0 x 1",
                           "defences.csv line 5 skipped: cell 3"}) {
    EXPECT_TRUE(log_.Contains(line)) << line;
  }

  // A folder without one of its tables is refused as a whole.
  std::filesystem::remove(dir_ + "/defences.csv");
  EXPECT_FALSE(content.Load(dir_));
  EXPECT_TRUE(log_.Contains("without defences.csv"));
}

// ---- one process, several battles ----

using DemoPlayTest = DemoContentTest;

TEST_F(DemoPlayTest, TheHomeBaseFiguresSpawnFromTheEffectBundleAsUnitsWithAModel) {
  engine::Runtime runtime;
  for (const char* name : {"Grenadier", "Sniper", "Engineer", "base_visitor_1", "base_visitor_2", "base_visitor_3",
                           "base_walker", "base_builder"}) {
    SCOPED_TRACE(name);
    engine::GameObject* figure = PrefabSpawner::SpawnEffectWithValue(name, 0);
    ASSERT_NE(figure, nullptr);
    auto* unit = figure->GetComponent<BattleUnit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(unit->GetModel(), nullptr);
  }
  PrefabSpawner::ResetForTesting();
  AssetBundleManager::ResetForTesting();
}

TEST_F(DemoPlayTest, DeterminismOfABattleAfterTwoOthersInOneProcess) {
  const DemoScenario demo = DemoBattle::DemoAttack(content_);
  const DemoScenario other = DemoBattle::LargeScenario(40, 5, 20, 60);
  const DemoPlay first = DemoBattle::Play(content_, demo);
  const DemoPlay second = DemoBattle::Play(content_, other, nullptr, 977);
  const DemoPlay replayed = DemoBattle::Play(content_, other, &second.report);
  const DemoPlay again = DemoBattle::Play(content_, demo);
  ASSERT_FALSE(first.hashes.empty());
  EXPECT_EQ(first.result.finalHash, DemoBattleDeterminismTest::kFinalStateHash) << std::hex << first.result.finalHash;
  EXPECT_NE(second.result.finalHash, first.result.finalHash);
  EXPECT_FALSE(replayed.refused);
  EXPECT_EQ(replayed.hashes, second.hashes);
  EXPECT_EQ(again.hashes, first.hashes);
  EXPECT_EQ(again.result, first.result);
  EXPECT_EQ(again.report, first.report);
}


// ---- determinism at scale ----

// Generated battles, each played live, its report read back and replayed in
// a fresh world with every tick's state hash compared. Both builds run the
// same seeds (the sanitizer build takes about half a minute for the 100; the
// first 20 are the least it may cut them to) and pin the same final hashes:
// a digest of the first 20 and of all 100. Any change to the simulation that
// alters a battle changes them.
class GeneratedBattleTest : public DemoPlayTest {
 protected:
  static constexpr uint32_t kSeeds = 100;
  static constexpr uint64_t kDigestOf20 = DemoBattlePins::kGeneratedDigestOf20;
  static constexpr uint64_t kDigestOf100 = DemoBattlePins::kGeneratedDigestOf100;

  static uint64_t Fold(uint64_t digest, uint64_t hash) { return DemoBattlePins::Fold(digest, hash); }
};

TEST_F(GeneratedBattleTest, DeterminismOfGeneratedBattlesLiveAndReplayed) {
  uint64_t digest = 14695981039346656037u;
  int32_t frames = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const DemoBattleCheck check = DemoBattleGenerator::Check(content_, seed);
    EXPECT_TRUE(check.reportRead) << "seed " << seed;
    EXPECT_TRUE(check.matched) << "seed " << seed << ": tick " << check.ticksMatched + 1 << " of " << check.frames
                               << " differs";
    EXPECT_GT(check.frames, 0) << "seed " << seed;
    frames += check.frames;
    digest = Fold(digest, check.finalHash);
    if (seed == 20) {
      EXPECT_EQ(digest, kDigestOf20) << "0x" << std::hex << digest;
    }
    if (seed == 100) {
      EXPECT_EQ(digest, kDigestOf100) << "0x" << std::hex << digest;
    }
  }
  std::cout << kSeeds << " battles, " << frames << " frames\n";
}

TEST_F(DemoPlayTest, GeneratedBattlesKeepTheDemoBaseRulesAndFollowTheirSeed) {
  using G = DemoBattleGenerator;
  std::set<std::string> kinds;
  for (const DemoDefence& d : content_.defences()) kinds.insert(d.prefab);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    const DemoScenario s = G::Generate(content_, seed);
    ASSERT_EQ(s.mapSide, G::kMapSide);
    std::vector<int> taken(static_cast<size_t>(G::kMapSide * G::kMapSide), 0);
    size_t structures = 0;
    for (const DemoDefence& d : s.base) {
      EXPECT_TRUE(kinds.count(d.prefab)) << "seed " << seed << ": " << d.prefab;
      EXPECT_GE(d.cellX, G::kBaseLow);
      EXPECT_GE(d.cellY, G::kBaseLow);
      EXPECT_LE(d.cellX + d.width, G::kBaseHigh);
      EXPECT_LE(d.cellY + d.height, G::kBaseHigh);
      structures += d.width > 1 ? 1 : 0;
      for (int32_t y = d.cellY; y < d.cellY + d.height; ++y) {
        for (int32_t x = d.cellX; x < d.cellX + d.width; ++x) {
          EXPECT_EQ(taken[static_cast<size_t>(y * G::kMapSide + x)]++, 0) << "seed " << seed << ": cell " << x << ", " << y;
        }
      }
    }
    EXPECT_GE(structures, 2u) << "seed " << seed;
    ASSERT_GE(s.plan.size(), 4u);
    for (size_t i = 0; i < s.plan.size(); ++i) {
      const DemoDeploy& d = s.plan[i];
      if (i > 0) {
        EXPECT_LE(s.plan[i - 1].frame, d.frame) << "seed " << seed;
      }
      EXPECT_LT(d.frame, G::kDeployFrames);
      EXPECT_NE(content_.FindTroop(d.troopType), nullptr);
      const float x = d.point.x.ToFloat();
      const float y = d.point.y.ToFloat();
      EXPECT_TRUE(x > 0 && y > 0 && x < G::kMapSide && y < G::kMapSide) << "seed " << seed;
      const bool insideBase = x >= G::kBaseLow && x <= G::kBaseHigh && y >= G::kBaseLow && y <= G::kBaseHigh;
      EXPECT_FALSE(insideBase) << "seed " << seed << ": deployed at " << x << ", " << y;
    }
  }
  // The seed alone decides the battle.
  const DemoScenario a = G::Generate(content_, 7);
  const DemoScenario b = G::Generate(content_, 7);
  const DemoScenario c = G::Generate(content_, 8);
  auto same = [](const DemoScenario& x, const DemoScenario& y) {
    if (x.base.size() != y.base.size() || x.plan.size() != y.plan.size()) return false;
    for (size_t i = 0; i < x.base.size(); ++i) {
      if (x.base[i].prefab != y.base[i].prefab || x.base[i].cellX != y.base[i].cellX || x.base[i].cellY != y.base[i].cellY) {
        return false;
      }
    }
    for (size_t i = 0; i < x.plan.size(); ++i) {
      if (x.plan[i].frame != y.plan[i].frame || x.plan[i].troopType != y.plan[i].troopType ||
          x.plan[i].point.x.Raw() != y.plan[i].point.x.Raw() || x.plan[i].point.y.Raw() != y.plan[i].point.y.Raw()) {
        return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(same(a, b));
  EXPECT_FALSE(same(a, c));
}

}  // namespace
}  // namespace game
