// The client's unit model and commander roster deploying on the demo base:
// touch deploys, commanders, their skills and orders, the abilities aimed by
// taps and a wave-defence enemy, all recorded and replayed through the same
// states on every tick, the replay building them again the way the client
// does (through the flow's battle host).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/abilities/CasterBuffAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/DecoySummonAbility.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/FighterSummonAbility.h"
#include "game/battle/abilities/RevealAbility.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/abilities/UnitSummonAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleTestFixture_test.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/core/ClientSession.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/TroopRow.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

// The unit model deploying on the demo base, as a part beside the demo
// battle's fixture: the flow's host for as long as the test runs, the demo's
// troop rows as the client's troop table, and the plan's first deploys as
// the army, or the replay building them again from their deploy records the
// way the client does (the unit prefab, then the set-up).
class UnitModelDeployPart {
 protected:
  static constexpr int32_t kFrames = 600;
  static constexpr size_t kDeploys = 6;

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
        if (TroopRow::HasLevelColumns(TroopTypeOf(std::stoi(row[0])))) row[35] = row[36] = "1";
      }
    }
    tables.push_back(TablePacker::Pack(std::string(ResourceNames::kTroopTable), troops));
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    ClientSession::ReloadContent();
  }

  // Recording: the army of the plan's first deploys in the unit model;
  // replaying: the report, its troops built by the unit model from the
  // client's troop table (in place of the demo content's own spawns).
  static void Begin(DemoBattle& battle, const DemoScenario& scenario, const std::string* replayOf) {
    if (replayOf == nullptr) {
      battle.StartRecording({});
      for (size_t i = 0; i < kDeploys; ++i) UnitStatsModel::Instance().AddCount(TroopTypeOf(scenario.plan[i].troopType), 1);
    } else {
      EXPECT_TRUE(battle.StartReplay(*replayOf, {}));
      BattleReplay::Instance().hasTroopRow = {};
      BattleReplay::Instance().deployTroop = {};
    }
  }

 private:
  FlowHostScope flowHost_;
};

// The touch deploy of the unit model on the demo base, the units from the
// effect bundle.
class UnitModelDeployTest : public DemoBattleDeterminismTest, protected UnitModelDeployPart {
 protected:
  // A fresh battle, and the client's models with it.
  void Restart() {
    DemoBattleDeterminismTest::Restart();
    ResetFlowBattleModels();
  }

  // The state after the last frame; the Debug build with sanitizers and the
  // release build must both reach it.
  static constexpr uint64_t kFinalHash = 0xf7dc7c9ec5227c5au;

  void SetUp() override {
    DemoBattleDeterminismTest::SetUp();
    ResetFlowBattleModels();
    WriteDataBundle({});
  }
  void TearDown() override {
    DemoBattleDeterminismTest::TearDown();
    ResetFlowBattleModels();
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
          EXPECT_NE(model.DeployUnit(TroopTypeOf(d.troopType), d.point.x.ToFloat(), d.point.y.ToFloat()), nullptr);
        }
        BattleStep::Run();
        hashes.push_back(BattleStep::StateHash());
      }
      BattleCommandLog& log = BattleCommandLog::Instance();
      if (replayOf == nullptr) {
        EXPECT_EQ(CountCode(*log.Records, CommandCode::Deploy), kDeploys);
        EXPECT_EQ(model.DeployUnit(TroopTypeOf(scenario.plan[0].troopType), 1.0f, 1.0f), nullptr) << "every unit is deployed";
        report = log.BuildReport().Serialize();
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
class CommanderDeployTest : public DemoBattleDeterminismTest, protected UnitModelDeployPart {
 protected:
  // A fresh battle, and the client's models with it.
  void Restart() {
    DemoBattleDeterminismTest::Restart();
    ResetFlowBattleModels();
  }

  static constexpr int32_t kCommanderFrame = 12;
  static constexpr int32_t kSkillFrame = 40;
  static constexpr int32_t kSecondCommanderFrame = 90;
  // The state after the last frame; the Debug build with sanitizers and the
  // release build must both reach it.
  static constexpr uint64_t kFinalHash = 0xb3bc2357621fc74eu;

  void SetUp() override {
    DemoBattleDeterminismTest::SetUp();
    ResetFlowBattleModels();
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
    DemoBattleDeterminismTest::TearDown();
    ResetFlowBattleModels();
  }

  // The steering the touch input gives a commander: a move order, then a
  // go-for order on the first live armed structure (commands 6 and 7).
  static constexpr int32_t kMoveFrame = 25;
  static constexpr int32_t kAttackFrame = 60;
  static constexpr uint64_t kOrdersFinalHash = 0x9be24d183dcc8971u;
  bool withOrders_ = false;
  // Run on every frame before its battle step, in the recording and in the
  // replay alike (replaying is set in the second).
  std::function<void(int32_t frame, bool replaying)> perFrame_;

  static void GiveOrder(int32_t frame) {
    auto* commander = dynamic_cast<CommanderUnit*>(ProgressRecordManager::Instance().FindEntityByCommander(1));
    ASSERT_NE(commander, nullptr);
    if (frame == kMoveFrame) {
      commander->OrderMove(Fixed::FromFloat(22.0f), Fixed::FromFloat(36.0f));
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
    ClientSession::ReloadContent();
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
            EXPECT_NE(model.DeployUnit(TroopTypeOf(d.troopType), d.point.x.ToFloat(), d.point.y.ToFloat()), nullptr);
          }
          if (frame == kCommanderFrame) {
            engine::GameObject* go = roster.Deploy(1, true, 17.0f, 41.0f);
            EXPECT_NE(go, nullptr);
            if (go != nullptr) commanderId = go->GetComponent<BattleUnit>()->GetId();
            EXPECT_EQ(roster.Deploy(1, true, 18.0f, 41.0f), nullptr) << "commander 1 is in the battle already";
          }
          if (frame == kSkillFrame) {
            roster.SelectSkill(commanderId, 1, false);
            EXPECT_EQ(roster.GetTargetingState(), AimingStep::AwaitPoint) << "the strike waits for a point";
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
        played.report = log.BuildReport().Serialize();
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
  const int32_t summoned[] = {TroopIndex(FighterSummonAbility::kUnitType), TroopIndex(DecoySummonAbility::kUnitType),
                              TroopIndex(UnitSummonAbility::kUnitType)};
  // The enemy: on side 1 and at level 6, where the high-level flag comes on.
  constexpr int32_t kWaveEnemyType = 320;
  constexpr int32_t kWaveEnemyFrame = 80;
  constexpr int32_t kWaveEnemyLevel = 6;
  WriteCommanderBundle({summoned[0], summoned[1], summoned[2], kWaveEnemyType});
  // Each summoned type seen in the world, recording (0) and replaying (1).
  std::set<std::pair<int32_t, bool>> seen;
  // What each summon and the enemy were built with, by id (the level shows
  // in the statistics and the high-level flag), recording and replaying.
  using Built = std::tuple<int32_t, bool, uint8_t, int64_t, int64_t, uint8_t, int32_t>;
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
                                             unit->highLevelFlag, unit->GetLevel());
      }
    }
    if (frame == 0) {
      RegisterAbilityPrefabTable();
      // The turret's prefab names its structure.
      RegisterTestTurret(kTurretName);
      for (const Cast& c : casts) {
        auto entry = CombatDataEntry::Create(CombatDataKind::Untargeted, c.type);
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
      EXPECT_NE(UnitStatsModel::Instance().SpawnScriptedUnit(TroopTypeOf(kWaveEnemyType), 7, kWaveEnemyLevel, 1, 0,
                                                             false, 23.0f, 37.0f),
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
  EXPECT_EQ(count(TroopIndex(DecoySummonAbility::kUnitType), true, 0), 1) << "the decoy fights on side 1";
  EXPECT_GE(count(TroopIndex(FighterSummonAbility::kUnitType), false, 0), 1);
  for (const auto& [id, b] : built[0]) {
    // The fighter stands at its row's power, live as in the replay.
    if (std::get<0>(b) == TroopIndex(FighterSummonAbility::kUnitType)) {
      EXPECT_EQ(std::get<6>(b), 2) << "fighter " << id;
    }
  }
  EXPECT_EQ(count(kWaveEnemyType, true, 1), 1);
}

}  // namespace
}  // namespace game
