/*
 * Tests the item model against small item and commander tables written for each test. Items are
 * built in memory and go in through the model's setters or straight into SumStats, and the results
 * are compared as ids, raw fixed-point values or panel lines. The model is a singleton, so the
 * fixture restarts the client session around each test; the checks for the state before the first
 * reply depend on that.
 */
#include "game/core/ClientSession.h"
#include "game/models/ItemCollectionModel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/core/EnumCode.h"
#include "game/data/CatalogTestFixture_test.h"
#include "game/models/ProgressRecord.h"
#include "game/models/Squad.h"

namespace game {
namespace {

using Raw = std::vector<std::pair<int32_t, int64_t>>;

// Item rows: id, reserved commander, granted skill, grade, minimum value,
// highlight count, name key, icon, -, -, column 10.
std::vector<std::string> Row(int32_t id, int32_t skill, int32_t reserved = 0, int32_t grade = 1, int32_t minimum = 100) {
  // By default a row is open to every commander, has grade 1 and a minimum value of 100, which
  // leaves GetMinimumItemValue at its upper limit. The highlight count stays 0.
  return {std::to_string(id), std::to_string(reserved), std::to_string(skill), std::to_string(grade),
          std::to_string(minimum), "0", "name", "icon", "", "", "0"};
}

// The type selects the item row, while the uid only names the item. The slot matters just to tests
// that go through SetEquippedItems.
OwnedItem Item(int32_t uid, int32_t type, std::string text, int32_t slot = 0) {
  OwnedItem item;
  item.itemId = uid;
  item.typeValue = type;
  item.text = std::move(text);
  item.slotValue = slot;
  item.state = OwnedItem::kStateEquipped;
  return item;
}

// Keeps the map's order, so comparing the result also checks the order in which the types were
// first added.
Raw RawOf(const ItemCollectionModel::StatValues& values) {
  Raw out;
  for (const auto& [type, value] : values) out.emplace_back(Code(type), value.Raw());
  return out;
}

// Expected values take the same conversion as the model's, so the comparison is exact and needs no
// tolerance.
int64_t F(float x) { return Fixed::FromFloat(x).Raw(); }

class ItemCollectionModelTest : public DataTest {
 protected:
  void SetUp() override {
    // Comes first so that no model state from an earlier test is left when the tables are written.
    ClientSession::Restart();
    DataTest::SetUp();
    // Type 100 grants nothing; 201 to 204 grant skills 501 to 504.
    // 301 to 304: grades 2, 3, 2, 3; 302 reserved for commander 9, 304 for 3.
    // 305, reserved for commander 3, grants skill 505.
    // Commander 3 has 101 health and 200 display attack at level 1.
    WriteTables({TablePacker::Pack(std::string(ResourceNames::kItemTable),
                                   {Row(100, 0), Row(201, 501), Row(202, 502), Row(203, 503), Row(204, 504),
                                    Row(301, 0, 0, 2, 70), Row(302, 0, 9, 3), Row(303, 0, 0, 2), Row(304, 0, 3, 3),
                                    Row(305, 505, 3)}),
                 TablePacker::Pack(std::string(ResourceNames::kCommanderTable),
                                   {Cells(44, 300, {{0, "3"}, {29, "levels_c3"}})}),
                 TablePacker::Pack("levels_c3", {Cells(9, 0, {{0, "1"}, {1, "200"}, {3, "101"}})})});
  }
  void TearDown() override {
    // Drops the session's state while the base fixture is still set up.
    ClientSession::Restart();
    DataTest::TearDown();
  }
};

TEST_F(ItemCollectionModelTest, StatTextsSumByType) {
  // errors is the number of entries the case should log as unreadable; cases that leave it out
  // expect none.
  struct Case {
    const char* name;
    std::vector<OwnedItem> items;
    Raw expected;
    size_t errors = 0;
  };
  const Case cases[] = {
      {"a percentage and a plain value", {Item(1, 100, "1:0.15:0:1,3:12:0:0")}, {{1, F(0.15f)}, {3, F(12.0f)}}},
      // Summed as whole thousandths: 300 thousandths is 0.3 (raw 614), where
      // three times the value 0.1 (raw 204 each) would give 612.
      // 155 + 155 thousandths: 0.31, raw 634.
      {"the same percentage twice", {Item(1, 100, "1:0.155:0:1"), Item(2, 100, "1:0.155:0:1")}, {{1, 634}}},
      {"percentages add in thousandths",
       {Item(1, 100, "2:0.1:0:1"), Item(2, 100, "2:0.1:0:1"), Item(3, 100, "2:0.1:0:1")},
       {{2, F(0.3f)}}},
      {"a plain value replaces the earlier", {Item(1, 100, "3:12:0:0"), Item(2, 100, "3:7:9:2")}, {{3, F(7.0f)}}},
      {"granted skills fill 7, 8 and 9; a fourth is dropped",
       {Item(1, 201, ""), Item(2, 202, ""), Item(3, 203, "4:2:0:0"), Item(4, 204, "")},
       {{7, F(501.0f)}, {8, F(502.0f)}, {9, F(503.0f)}, {4, F(2.0f)}}},
      {"an item without a row counts its stats only", {Item(1, 999, "5:0.25:0:1")}, {{5, F(0.25f)}}},
      {"entries that do not read are skipped", {Item(1, 100, "1:0.5:0,x:1:0:0,2:3:0:0,6:y:0:1")}, {{2, F(3.0f)}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Errors are counted as a difference, since the count may already include those of earlier
    // cases. In the last case "1:0.5:0" lacks a field, "x" is no type and "y" is no value: three
    // errors, and only type 2 remains.
    const size_t before = log().Count(engine::LogType::Error);
    EXPECT_EQ(RawOf(ItemCollectionModel::SumStats(&c.items)), c.expected);
    EXPECT_EQ(log().Count(engine::LogType::Error) - before, c.errors);
  }
  // Null is what GetEquippedItems returns for a commander without items, so it has to give an
  // empty result.
  EXPECT_TRUE(ItemCollectionModel::SumStats(nullptr).empty());
}

TEST_F(ItemCollectionModelTest, EquippedItemsAreKeptByCommanderInSlotOrder) {
  ItemCollectionModel& model = ItemCollectionModel::Instance();
  EXPECT_EQ(model.GetEquippedItems(3), nullptr) << "nothing before the first reply";
  EXPECT_FALSE(model.ownedItems.has_value());

  // Id 1 comes twice: the list keeps all three items, while the index holds one entry for it.
  model.SetOwnedItems({Item(1, 100, "a"), Item(2, 201, "b"), Item(1, 100, "c")});
  ASSERT_TRUE(model.ownedItems && model.itemsByUid);
  EXPECT_EQ(model.ownedItems->size(), 3u);
  EXPECT_EQ(model.itemsByUid->find(1)->text, "c") << "a repeated id: the later item";

  // The slots are 3, 1, 1, so the sort has to move item 7 last and leave 8 ahead of 9.
  model.SetEquippedItems({{3, {Item(7, 100, "1:0.1:0:1", 3), Item(8, 201, "", 1), Item(9, 100, "1:0.2:0:1", 1)}},
                          {4, {Item(10, 100, "", 2)}}});
  const std::vector<OwnedItem>* items = model.GetEquippedItems(3);
  ASSERT_NE(items, nullptr);
  std::vector<int32_t> uids;
  for (const OwnedItem& item : *items) uids.push_back(item.itemId);
  EXPECT_EQ(uids, (std::vector<int32_t>{8, 9, 7})) << "slots ascending, a tie in the reply's order";
  // Item 8 comes first and grants skill 501, so type 7 leads. Items 9 and 7 then add 200 and 100
  // thousandths, which gives 0.3 for type 1.
  EXPECT_EQ(RawOf(model.GetEquippedStats(3)), (Raw{{7, F(501.0f)}, {1, F(0.3f)}}));
  EXPECT_EQ(model.GetEquippedItems(5), nullptr);
  EXPECT_TRUE(model.GetEquippedStats(5).empty());

  // An empty reply still counts as a reply: the map exists but holds no commander.
  model.SetEquippedItems({});
  EXPECT_EQ(model.GetEquippedItems(3), nullptr) << "the map is replaced whole";
}

TEST_F(ItemCollectionModelTest, ItemsOfAGradeListTheUsableFirstInOwnedOrder) {
  ItemCollectionModel& model = ItemCollectionModel::Instance();
  EXPECT_TRUE(model.GetItemsOfGrade(3, 1).empty()) << "nothing before the first reply";
  EXPECT_FALSE(model.HasReservedItem(3, 1));
  // Without an owned list the upper limit itself is returned.
  EXPECT_EQ(model.GetMinimumItemValue(), 100);

  // Item 5 has a type without a row, so it must appear in no grade and leave the minimum alone.
  model.SetOwnedItems({Item(1, 302, ""), Item(2, 301, ""), Item(3, 304, ""), Item(4, 303, ""), Item(5, 999, "")});
  struct Case {
    int32_t commanderId;
    int32_t gradeIndex;
    std::vector<int32_t> uids;
  };
  const Case cases[] = {
      {3, 1, {2, 4}},  // equal grades keep the owned order
      {3, 2, {3, 1}},  // the one reserved for another commander comes last
      {9, 2, {1, 3}},
      {3, 5, {}},
  };
  for (const Case& c : cases) {
    // Joins both inputs into one number for the trace: commander 3 with index 2 shows as 32.
    SCOPED_TRACE(c.commanderId * 10 + c.gradeIndex);
    std::vector<int32_t> uids;
    for (const OwnedItem& item : model.GetItemsOfGrade(c.commanderId, c.gradeIndex)) uids.push_back(item.itemId);
    EXPECT_EQ(uids, c.uids);
  }
  // Called for the marks it leaves. The case for commander 9 marked item 1 usable, and the last
  // case matched no item, so the grade 3 items must be marked again for commander 3.
  model.GetItemsOfGrade(3, 2);
  EXPECT_FALSE(model.ownedItems->at(0).usable) << "reserved for commander 9, asked for 3";
  EXPECT_TRUE(model.ownedItems->at(2).usable);
  // Item 3 is the one reserved for commander 3, and its grade is 3: a minimum of 3 accepts it and
  // 4 does not.
  EXPECT_TRUE(model.HasReservedItem(3, 3));
  EXPECT_FALSE(model.HasReservedItem(3, 4));
  // Comes from item 2, whose row has 70; the other rows have 100.
  EXPECT_EQ(model.GetMinimumItemValue(), 70);
  model.RemoveItem(2);
  EXPECT_EQ(model.ownedItems->size(), 4u);
  EXPECT_NE(model.itemsByUid->find(2), nullptr) << "the index keeps it until the next reply";
}

TEST_F(ItemCollectionModelTest, StatLinesRoundTheHealthBonusUp) {
  ItemCollectionModel& model = ItemCollectionModel::Instance();
  // The owned list stays empty on purpose: stat lines depend on the equipped items alone.
  model.SetOwnedItems({});
  // One item gives 15% health and 50% attack, the other only grants skill 501.
  model.SetEquippedItems({{3, {Item(7, 100, "1:0.15:0:1,2:0.5:0:1", 1), Item(8, 201, "", 2)}}});
  ProgressRecord record(3);
  const auto lines = model.GetStatLines(record);
  ASSERT_NE(lines.find(ItemStatType::Health), nullptr);
  EXPECT_FLOAT_EQ(lines.find(ItemStatType::Health)->baseValue, 101.0f);
  EXPECT_FLOAT_EQ(lines.find(ItemStatType::Health)->bonusValue, 16.0f) << "the ceiling of 15.15";
  EXPECT_FLOAT_EQ(lines.find(ItemStatType::Health)->reference, 0.0f) << "no level 40 row";
  ASSERT_NE(lines.find(ItemStatType::Attack), nullptr);
  // Half of the display attack of 200.
  EXPECT_FLOAT_EQ(lines.find(ItemStatType::Attack)->bonusValue, 100.0f);
  ASSERT_NE(lines.find(ItemStatType::Skill1), nullptr);
  EXPECT_EQ(lines.find(ItemStatType::Skill1)->skillName, "") << "no combat data for the skill";
  // The lines follow the order of the summed stats: the item in slot 1 adds health and attack
  // before the one in slot 2 adds its skill.
  EXPECT_EQ(lines.keys(), (std::vector<ItemStatType>{ItemStatType::Health, ItemStatType::Attack, ItemStatType::Skill1}));
  const auto basic = model.GetBasicStatLines(record);
  // The same equipped items, but the granted skill gets no line here.
  EXPECT_EQ(basic.keys(), (std::vector<ItemStatType>{ItemStatType::Health, ItemStatType::Attack}));
  // Both panels take the health bonus from HealthLine, so they must agree.
  EXPECT_FLOAT_EQ(basic.find(ItemStatType::Health)->bonusValue, 16.0f);
}


// A squad member wears the items its donor equipped: its lines and its
// skill boost come from those, never from what the player equipped on the
// same commander; a record that carries nothing itself has neither.
TEST_F(ItemCollectionModelTest, ASquadMembersLinesAndBoostComeFromTheItemsItCarries) {
  ItemCollectionModel& model = ItemCollectionModel::Instance();
  model.SetOwnedItems({});
  // The player's item gives only attack and the member's items give none, so a mix-up of the two
  // sources would show in the line keys.
  model.SetEquippedItems({{3, {Item(1, 100, "2:0.5:0:1", 1)}}});
  SquadCommander member(3);
  // Item 8 is of type 305, which is reserved for commander 3 and grants skill 505. Both conditions
  // are needed for the boost test to pass.
  member.items = {Item(7, 100, "1:0.15:0:1", 1), Item(8, 305, "", 2)};
  const auto lines = ItemCollectionModel::GetCarriedStatLines(member);
  EXPECT_EQ(lines.keys(), (std::vector<ItemStatType>{ItemStatType::Health, ItemStatType::Skill1}))
      << "no attack line: the player's item is not the member's";
  ASSERT_NE(lines.find(ItemStatType::Health), nullptr);
  EXPECT_FLOAT_EQ(lines.find(ItemStatType::Health)->bonusValue, 16.0f) << "the ceiling of 15.15";
  EXPECT_TRUE(ItemCollectionModel::HasSkillBoostInItems(member, 505));
  // Neither carried item grants 501, so holding a reserved item is not enough.
  EXPECT_FALSE(ItemCollectionModel::HasSkillBoostInItems(member, 501));
  EXPECT_FALSE(model.HasEquippedSkill(3, 505)) << "the player's own commander 3 wears no such item";

  // A member whose item list was never filled must give no lines and no boost.
  SquadCommander bare(3);
  EXPECT_TRUE(ItemCollectionModel::GetCarriedStatLines(bare).empty());
  EXPECT_FALSE(ItemCollectionModel::HasSkillBoostInItems(bare, 505));
  // A plain record for the same commander: the player's equipped item must not turn up through the
  // carried path.
  const ProgressRecord own(3);
  EXPECT_TRUE(ItemCollectionModel::GetCarriedStatLines(own).empty()) << "an own commander carries nothing itself";
  EXPECT_FALSE(ItemCollectionModel::HasSkillBoostInItems(own, 505));
}

}  // namespace
}  // namespace game
