// The battle half of the commander roster: the skill cost in single
// precision, the battle kind codes, the set-up of a commander unit from its
// row, record and item values, and a skill aimed at a point, fired from the
// hub and paid for.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/SkillEntryFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/core/EnumCode.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CommanderRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/NetworkManager.h"
#include "game/models/PlayerData.h"
#include "game/models/DeployBarLink.h"
#include "game/models/DeployBarModel.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The battle screen's deployment bar as the roster sees it: the capped
// points shown at each redraw of its bars.
class RecordingDeployBar final : public DeployBarLink {
 public:
  void SetTabsEnabled(bool, bool, bool) override {}
  void SetUnitCount(int32_t, int32_t) override {}
  void RefreshSquadRows() override {}
  void ShowFirstTutorialHint() override {}
  void SetOptionalButtons(bool, bool, bool, bool) override {}
  void OnCommanderDeployed(int32_t, int32_t, bool) override {}
  void OnCommanderDied(int32_t) override {}
  void SelectCommanderByEntity(int32_t) override {}
  void EndSkillAim(int32_t) override {}
  void RefreshResourceBars() override { pointsAtRedraw.push_back(PlayerData::GetCappedPoints()); }

  std::vector<int32_t> pointsAtRedraw;

 protected:
  bool IsBarOpen() const override { return true; }
  bool IsBarMade() const override { return true; }
};

class CommanderBattleTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    engine::WallClock::SetFixedUtcMillis(1'700'000'000'000);
    ResetBattleState();
  }
  void TearDown() override {
    DeployBarLink::Leave(&bar_);
    ClientSession::Restart();
    BattleCommandLog::Instance().Reset();
    ResetBattleState();
    engine::WallClock::Reset();
    DataTest::TearDown();
  }

  // The demo commanders with the cost factor and exponent given.
  void LoadTables(const std::string& factor, const std::string& exponent) {
    ClientSession::ReloadContent();
    TableGrid constants = DemoTable(GameConstants::kTableName);
    for (std::vector<std::string>& row : constants) {
      if (row[0] == "cost_scale") row[1] = factor;
      if (row[0] == "cost_exponent") row[1] = exponent;
    }
    WriteTables({TablePacker::Pack("commanders", DemoTable("commanders")),
                 TablePacker::Pack("cmdr_levels_vera", DemoTable("cmdr_levels_vera")),
                 TablePacker::Pack(GameConstants::kTableName, constants)});
    GameDataRegistry::Instance().PreloadBattleTables();
    const GameConstants* read = GameDataRegistry::Instance().GetGameConstants();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->CostScale, std::stof(factor));
    ASSERT_EQ(read->CostExponent, std::stof(exponent));
  }

  // A skill of the target mode whose level 1 costs `cost`, cast within 40.
  static void AddSkill(int32_t id, int32_t targetMode, int32_t cost) {
    testing::AddSkillEntry(id, targetMode, 40.0f, cost);
  }

  static CommanderUnit* MakeCommander(int32_t battleId) {
    engine::GameObject* go = engine::GameObject::Create("commander");
    auto* unit = go->AddComponent<CommanderUnit>();
    unit->SetId(battleId);
    unit->skillSlots[0] = {1, 20};
    unit->skillSlots[1] = {2, 21};
    unit->skillSlots[2] = {3, 22};
    return unit;
  }

  static ProgressRecordManager& roster() { return ProgressRecordManager::Instance(); }

  RecordingDeployBar bar_;
};

// Skill 2 costing `cost` at level 1, its cost after `uses` uses.
struct CostCase {
  int32_t cost;
  int32_t uses;
  bool tutorial;
  int32_t expected;
};

TEST_F(CommanderBattleTest, SkillCostIsTheCeilingOfASinglePrecisionProduct) {
  LoadTables("1.0", "1.5");
  const CostCase cases[] = {
      {8, 1, false, 8}, {8, 2, false, 23}, {8, 3, false, 42}, {0, 3, false, 0},
      {8, 3, true, 12},  // the first tutorial battle
  };
  for (const CostCase& c : cases) {
    AddSkill(2, 3, c.cost);
    GameFlowController::Instance().SkillReportFlagsForTesting().firstTutorialBattle = c.tutorial;
    EXPECT_EQ(ProgressRecordManager::GetSkillCost(2, 1, c.uses), c.expected) << c.cost << " x " << c.uses;
  }
  GameFlowController::Instance().SkillReportFlagsForTesting().firstTutorialBattle = false;
  // Missing data costs nothing; a missing level is logged.
  EXPECT_EQ(ProgressRecordManager::GetSkillCost(99, 1, 1), 0);
  EXPECT_EQ(ProgressRecordManager::GetSkillCost(2, 7, 1), 0);
  EXPECT_TRUE(log().Contains("Skill 2 has no level 7"));
}

TEST_F(CommanderBattleTest, SkillCostStaysInSinglePrecision) {
  // 10 x 0.3 is 3 in single precision (3.0000001 in double, which would
  // round up to 4).
  LoadTables("0.3", "2");
  const CostCase cases[] = {{10, 1, false, 3}, {10, 2, false, 12}, {10, 3, false, 27}};
  for (const CostCase& c : cases) {
    AddSkill(2, 3, c.cost);
    EXPECT_EQ(ProgressRecordManager::GetSkillCost(2, 1, c.uses), c.expected) << c.cost << " x " << c.uses;
  }
}

TEST_F(CommanderBattleTest, LobbySkillLevelsFollowTheCommanderLevelNeverAboveTheSkillBefore) {
  LoadTables("1.0", "1.5");
  // Commander 1 holds skills 1, 2 and 3; level ids by required level.
  auto add = [](int32_t id, std::vector<std::pair<int32_t, int32_t>> levels) {
    auto entry = std::make_shared<CombatDataEntry>();
    entry->Id = id;
    std::vector<CombatDataLevel> list;
    for (const auto& [levelId, required] : levels) {
      CombatDataLevel l;
      l.Id = levelId;
      l.Level = required;
      list.push_back(l);
    }
    entry->Levels = list;
    CombatDataRegistry::Instance().GetEntries()[id] = entry;
  };
  add(1, {{1, 1}, {14, 5}});
  add(2, {{1, 1}, {2, 3}, {3, 6}, {4, 9}});
  const struct {
    int32_t skill;
    int32_t commanderLevel;
    int32_t expected;
  } cases[] = {
      {1, 5, 12},   // level id 14, at most 12
      {2, 9, 4},    // its own level 4, below 12
      {2, 1, 1},
      {3, 5, 0},    // no data for skill 3
      {99, 5, 0},   // not the commander's
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CombatDataRegistry::Instance().GetLobbySkillLevel(c.skill, 1, c.commanderLevel), c.expected)
        << c.skill << " at " << c.commanderLevel;
  }
  add(1, {{1, 1}, {2, 9}});
  EXPECT_EQ(CombatDataRegistry::Instance().GetLobbySkillLevel(2, 1, 9), 2) << "lowered to skill 1's level";
}

TEST_F(CommanderBattleTest, SkillUsesAreReportedWithTheBattleKindOfModeAndRecord) {
  struct Case {
    bool foreign;
    GameMode mode;
    int32_t code;
  };
  using M = GameMode;
  const Case cases[] = {{false, M::Campaign, 1}, {false, M::Attack, 2}, {false, M::ClanWar, 5},
                        {false, M::Lobby, 7},    {false, M::Board, 1},  {false, M::Replay, 0},
                        {true, M::Campaign, 3},  {true, M::Attack, 4},  {true, M::ClanWar, 6},
                        {true, M::Lobby, 0},     {true, M::Board, 1},   {true, M::UnitScreen, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressRecordManager::GetBattleKindCode(c.foreign, c.mode), c.code)
        << c.foreign << " mode " << Code(c.mode);
  }
}

TEST_F(CommanderBattleTest, TheSetUpTakesRowRecordAndItemValues) {
  LoadTables("1.0", "1.5");
  const auto row = GameDataRegistry::Instance().GetCommanderRow(1);
  ASSERT_TRUE(row);
  ProgressRecord record(1);
  record.level = 1;
  record.variant = 2;
  CommanderUnit* plain = MakeCommander(1);
  ProgressRecordManager::SetupBattleEntity(*plain, *row, record, FixedVector::FromFloats(4.5f, 6.0f), false, nullptr);
  // Level 1 of commander 1: attack 10, health 5, move speed 0.5; the row's
  // range 3, area 2, hit rating 100, critical 5 and attack interval 1.
  EXPECT_EQ(plain->position, FixedVector::FromFloats(4.5f, 6.0f));
  EXPECT_EQ(plain->GetMaxHealth(), Fixed::FromFloat(5.0f));
  EXPECT_EQ(plain->attackDamage, Fixed::FromFloat(10.0f));
  EXPECT_EQ(plain->moveSpeed, Fixed::FromFloat(0.5f));
  EXPECT_EQ(plain->attackRange, Fixed::FromFloat(3.0f));
  EXPECT_EQ(plain->areaRadius, Fixed::FromFloat(2.0f));
  EXPECT_EQ(plain->hitRating, Fixed::FromFloat(100.0f));
  EXPECT_EQ(plain->GetSpeed(), Fixed::FromFloat(1.0f));
  EXPECT_EQ(plain->GetLevel(), 1);
  EXPECT_EQ(plain->commanderId, 1);
  EXPECT_EQ(plain->commanderVariant, 2);
  EXPECT_EQ(plain->movementLayer, 0);

  ProgressRecordManager::ItemValues items;
  items.insert_or_assign(ItemStatType::Health, Fixed::FromFloat(0.5f));
  items.insert_or_assign(ItemStatType::Attack, Fixed::FromFloat(0.25f));
  items.insert_or_assign(ItemStatType::Stat3, Fixed::FromFloat(1.5f));
  items.insert_or_assign(ItemStatType::Skill2, Fixed::FromFloat(2.0f));
  items.insert_or_assign(ItemStatType{12}, Fixed::FromFloat(9.0f));  // no such type: ignored
  CommanderUnit* equipped = MakeCommander(2);
  ProgressRecordManager::SetupBattleEntity(*equipped, *row, record, FixedVector::Zero, false, &items);
  const Fixed damage = plain->GetAttackDamage();
  EXPECT_EQ(equipped->GetMaxHealth(), Fixed::FromFloat(7.5f));
  EXPECT_EQ(equipped->attackDamage, Fixed::Add(damage, Fixed::Multiply(damage, Fixed::FromFloat(0.25f))));
  EXPECT_EQ(equipped->itemValue3, Fixed::FromFloat(1.5f));
  EXPECT_EQ(equipped->boostedSkillB, 2);
  EXPECT_TRUE(equipped->IsBoostedSkill(2));
  EXPECT_FALSE(equipped->IsBoostedSkill(0));
}

TEST_F(CommanderBattleTest, APointSkillIsAimedRecordedFiredAndPaidFor) {
  LoadTables("1.0", "1.5");
  AddSkill(2, 3, 8);
  BattleWorld::Instance().SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(32, 32));
  auto record = std::make_shared<ProgressRecord>(1);
  record->skillLevels = {1, 1, 1};
  CommanderUnit* unit = MakeCommander(7);
  unit->SetPosition(FixedVector::FromFloats(5.0f, 5.0f));
  unit->ChangeState(7);
  roster().AttachEntity(*unit, record);
  RecordingDeployBar& bar = bar_;
  DeployBarLink::Register(&bar);
  DeployBarModel::Instance().selectedCommanderSlot = 0;  // the bar's chosen commander row
  PlayerData::SetCappedPoints(40);
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();

  // Skill 2 (index 1) waits for a ground point.
  roster().SelectSkill(7, 1, false);
  EXPECT_EQ(roster().GetTargetingState(), AimingStep::AwaitPoint);
  roster().TargetPoint(9.0f, 6.0f);
  EXPECT_EQ(roster().GetTargetingState(), AimingStep::None);
  EXPECT_EQ(unit->activeSkillId, 2);
  EXPECT_EQ(unit->GetSkillPoint(), FixedVector::FromFloats(9.0f, 6.0f));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 32);
  unit->ChangeState(7);  // the skill's state has played
  // The second use of that button's skill costs 8 x 2^1.5, rounded up.
  roster().SelectSkill(7, 1, false);
  roster().TargetPoint(9.0f, 6.0f);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 9);
  EXPECT_EQ(GameFlowController::Instance().GetSkillUseCounts()[1], 2);
  EXPECT_EQ(record->skillLockEndMs, 1'700'000'000'000 + record->skillLockLengthMs);
  EXPECT_EQ(bar.pointsAtRedraw, (std::vector<int32_t>{32, 9})) << "the bars redrawn after each charge";

  // Select (2), point (5) and end (3) of each cast, in that order.
  ASSERT_TRUE(log.Records.has_value());
  std::vector<int64_t> codes;
  for (const CommandRecord& r : *log.Records) codes.push_back(r[1]);
  EXPECT_EQ(codes, (std::vector<int64_t>{2, 5, 3, 2, 5, 3}));
  // No frame has run: tick -1.
  EXPECT_EQ((*log.Records)[0], (CommandRecord{-1, 2, 2, 1, 7, 0}));
  EXPECT_EQ((*log.Records)[1], (CommandRecord{-1, 5, Fixed::FromFloat(9.0f).Raw(), Fixed::FromFloat(6.0f).Raw()}));
  // Both uses went to the server (command 180007).
  size_t reports = 0;
  for (const auto& m : NetworkManager::Instance().commands()) reports += m->command == 180007 ? 1 : 0;
  EXPECT_EQ(reports, 2u);

  // Without the hub nothing is charged; the use is not even counted.
  DeployBarLink::Leave(&bar);
  roster().SelectSkill(7, 1, false);
  roster().TargetPoint(9.0f, 6.0f);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 9);
  EXPECT_EQ(GameFlowController::Instance().GetSkillUseCounts()[1], 2);
  log.Reset();
}

}  // namespace
}  // namespace game
