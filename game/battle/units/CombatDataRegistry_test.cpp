// The combat data table read into the registry's entries: the rows that
// read, with their levels; the rows that do not are skipped and logged.
#include "game/battle/units/CombatDataRegistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/battle/core/Battle.h"
#include "game/core/ClientSession.h"
#include "game/data/ConfigData.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

class CombatDataTableTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    Battle::Restart();
  }
  void TearDown() override {
    DataTest::TearDown();
    Battle::Restart();
    ClientSession::Restart();
  }
  // id, name, description, second text, icon, kind, mode, side, key 1, key 2, amount mode, levels, duration
  static std::vector<std::string> CombatRow(const std::string& id, const std::string& kind, const std::string& levels) {
    return {id, "n" + id, "d", "s", "i", kind, "2", "0", "11", "3", "1", levels, "0"};
  }
};

TEST_F(CombatDataTableTest, OneBadRowIsSkippedAndLoggedTheRestLoad) {
  const std::string levels =
      R"([{"id":"1","level":"1","amount":"2.5","count":"2","radius":"3"},7,{"id":"2","level":" +5 ","int4":12}])";
  WriteTable(ConfigData::kTableName,
             {CombatRow("101", "1", levels),
              CombatRow("102", "2", R"([{"level":"1"}])"),       // required id missing
              CombatRow("103", "x", "[]"),                       // kind not a number
              CombatRow("104", "7", "[]"),                       // kind without a class: dropped quietly
              CombatRow("105", "3", "not json"),                 // no level list
              CombatRow("101", "1", "[]"),                       // the id again
              CombatRow("106", "2", R"([{"id":"1","level":"1","amount":1}])")});  // number not a string
  ConfigData& config = ConfigData::Instance();
  config.LoadFile();
  config.ParseRows();

  EXPECT_EQ(config.skippedRows(), 4u);
  EXPECT_TRUE(log().Contains("combat_data row 1 skipped"));
  const CombatDataRegistry& registry = CombatDataRegistry::Instance();
  EXPECT_EQ(CombatDataRegistry::Instance().GetEntries().size(), 2u);
  const CombatDataEntry* entry = registry.Find(101);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->StatKey, 11);
  EXPECT_EQ(entry->TargetMode, 2);
  ASSERT_TRUE(entry->Levels.has_value());
  ASSERT_EQ(entry->Levels->size(), 2u) << "a non-object element is skipped";
  const CombatDataLevel& first = (*entry->Levels)[0];
  EXPECT_EQ(first.Amount.Raw(), 5120);
  EXPECT_EQ(first.Radius.Raw(), 3 * 2048);
  EXPECT_EQ(first.Param3.Raw(), 2048) << "default 1.0";
  EXPECT_EQ(entry->ComputeAmount({}, {}, 1).Raw(), 2560);
  EXPECT_EQ((*entry->Levels)[1].Level, 5);
  EXPECT_EQ((*entry->Levels)[1].IntParam4, 12);
  EXPECT_EQ(registry.GetMaxLevel(101), 1);
  ASSERT_NE(registry.Find(105), nullptr);
  EXPECT_FALSE(registry.Find(105)->Levels.has_value());
  EXPECT_EQ(registry.Find(104), nullptr);
}

TEST_F(CombatDataTableTest, DurationsFromTheColumnOrTheLevelAndTheLargestIntWithoutEither) {
  std::vector<std::string> fixed = CombatRow("201", "3", R"([{"id":"1","level":"1","int3":"40"}])");
  fixed[12] = "90";
  WriteTable(ConfigData::kTableName,
             {fixed, CombatRow("202", "3", R"([{"id":"1","level":"1","int3":"40"}])"), CombatRow("203", "3", "x")});
  ConfigData::Instance().LoadFile();
  ConfigData::Instance().ParseRows();
  const struct {
    int32_t id;
    int32_t level;
    int32_t seconds;
  } cases[] = {
      {201, 1, 90}, {201, 7, 90},  // the column whatever the level
      {202, 1, 40},                // the level's own
      {202, 2, INT32_MAX},         // no such level
      {203, 1, INT32_MAX},         // no level list
      {999, 1, INT32_MAX},         // no entry
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CombatDataRegistry::Instance().GetDurationSeconds(c.id, c.level), c.seconds) << c.id << " level " << c.level;
  }
}

// A battle's end resets the built entries: the next battle builds them again
// from the table that was read, with none of the last battle's changes.
TEST_F(CombatDataTableTest, AResetBuildsTheEntriesAgainFromTheTableRead) {
  WriteTable(ConfigData::kTableName, {CombatRow("301", "2", R"([{"id":"1","level":"1","amount":"4"}])")});
  ConfigData::Instance().LoadFile();
  ConfigData::Instance().ParseRows();
  CombatDataRegistry& registry = CombatDataRegistry::Instance();
  ASSERT_NE(registry.Find(301), nullptr);
  registry.GetEntries().erase(301);
  registry.GetEntries()[302] = CombatDataEntry::Create(CombatDataKind::Kind2, 302);
  registry.ResetEntries();
  ASSERT_NE(registry.Find(301), nullptr) << "built again";
  EXPECT_EQ((*registry.Find(301)->Levels)[0].Amount.Raw(), 4 * 2048);
  EXPECT_EQ(registry.Find(302), nullptr) << "the battle's own entry went with the reset";
  CombatDataRegistry::ResetForTesting();
  EXPECT_NE(CombatDataRegistry::Instance().Find(301), nullptr) << "and after the model's reset";
}

}  // namespace
}  // namespace game
