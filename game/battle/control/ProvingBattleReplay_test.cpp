// The proving pool's battles with the client's battle host: the battle's own
// spawns (a drop-in's payload, a converted grunt) are built by the client's
// unit model from its troop table, and the replay of the report passes
// through the same state on every tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "engine/runtime/Runtime.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleGenerator.h"
#include "game/battle/demo/DemoContentFixture_test.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/TroopRow.h"
#include "game/data/rows/TroopType.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/json/JsonData.h"

namespace game {
namespace {

class ProvingClientHostTest : public DemoContentTest {
 protected:
  std::string ContentDirectory() const override { return DemoBattleContent::ProvingDirectory(); }

  void SetUp() override {
    DemoContentTest::SetUp();
    ResetFlowBattleModels();
    // The proving troops as the client's troop table: the unit model reads
    // its rows for the spawns it builds.
    std::vector<std::vector<std::string>> troops;
    std::ifstream in(engine::SourceTreePath("content/battle/proving/troops.csv"));
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells;
      std::stringstream cellText(line);
      for (std::string cell; std::getline(cellText, cell, ',');) cells.push_back(cell);
      cells.resize(38);
      // The drop-in's payload at level 1: one of each payload type.
      if (TroopRow::HasLevelColumns(TroopTypeOf(std::stoi(cells[0])))) {
        cells[35] = cells[36] = "1";
        cells[37] = "400:1,401:1,402:1";
      }
      troops.push_back(cells);
    }
    ASSERT_FALSE(troops.empty());
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(
        path, TablePacker::BuildDataBundle({TablePacker::Pack(std::string(ResourceNames::kTroopTable), troops)}, 1)));
    // Read from this bundle, not from what an earlier test's loader kept.
    ClientSession::ReloadContent();
  }
  void TearDown() override {
    ResetFlowBattleModels();
    DemoContentTest::TearDown();
  }

  struct Played {
    std::vector<uint64_t> hashes;
    std::string report;
    std::set<int32_t> ownSpawns;  // types of units the battle spawned of its own
    bool converted = false;       // a defender took an attacker over
  };

  // One generated battle, recorded or replayed, with the flow's host.
  Played Play(uint32_t seed, const std::string* replayOf) {
    Played played;
    const DemoScenario scenario = DemoBattleGenerator::Generate(content_, seed, DemoPool::Proving);
    std::set<int32_t> planned;
    for (const DemoDeploy& d : scenario.plan) planned.insert(d.troopType);
    const FlowHostScope host;
    ResetFlowBattleModels();
    Battle::Restart();
    {
      engine::Runtime runtime;
      DemoBattle battle(content_);
      battle.Setup(scenario);
      if (replayOf == nullptr) {
        battle.StartRecording(scenario.plan, DemoBattleGenerator::BattleSeed(seed));
      } else {
        EXPECT_TRUE(battle.StartReplay(*replayOf, scenario.plan));
      }
      battle.Run([&](uint64_t hash) {
        played.hashes.push_back(hash);
        played.converted = played.converted || !Battle::Current().convertedUnitIds().empty();
        for (BattleEntity* e : BattleEntity::AllEntities()) {
          auto* u = dynamic_cast<BattleUnit*>(e);
          if (u != nullptr && !planned.contains(u->GetTypeId())) played.ownSpawns.insert(u->GetTypeId());
        }
      });
      if (replayOf == nullptr) played.report = BattleCommandLog::Instance().BuildReport().Serialize();
      BattleCommandLog::Instance().Reset();
      ProjectileFactory::Instance().Clear();
    }
    Battle::Restart();
    ClientSession::ReloadContent();
    return played;
  }
};

TEST_F(ProvingClientHostTest, TheBattlesOwnSpawnsReplayWithTheSameStateOnEveryTick) {
  std::set<int32_t> spawned;
  bool converted = false;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    const Played live = Play(seed, nullptr);
    const Played replay = Play(seed, &live.report);
    ASSERT_EQ(replay.hashes.size(), live.hashes.size()) << "seed " << seed;
    for (size_t i = 0; i < live.hashes.size(); ++i) {
      ASSERT_EQ(replay.hashes[i], live.hashes[i]) << "seed " << seed << ", tick " << i;
    }
    EXPECT_EQ(replay.ownSpawns, live.ownSpawns) << "seed " << seed;
    spawned.insert(live.ownSpawns.begin(), live.ownSpawns.end());
    converted = converted || live.converted;
  }
  for (TroopType t : {TroopType::Converted, TroopType::Type401, TroopType::Type402}) {
    EXPECT_TRUE(spawned.contains(TroopIndex(t))) << TroopIndex(t);
  }
  EXPECT_TRUE(converted);
}

}  // namespace
}  // namespace game
