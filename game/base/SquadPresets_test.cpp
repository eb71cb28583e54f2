// The own base's garrisons: filled from the server, edited in the garrison
// window (space checks, units leaving and rejoining the army), the range and
// health they give their building, and the save.

#include "game/base/BuildingCalls.h"
#include "game/base/SquadPresets.h"

#include <gtest/gtest.h>

#include "game/api/ServerApiCalls.h"
#include "game/base/GarrisonTestFixture_test.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/base/SquadPresetSaveRequest.h"
#include "game/net/messages/base/SquadPresetsRequest.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::GarrisonTest;

// The numbers in these tests rest on the fixture's rows: type 2 takes 5 spaces, type 4 takes 2 and
// type 7 takes 1; a level 1 garrison holds 10, level 3 has no garrison row and type 99 has no
// troop row.
class SquadPresetsTest : public GarrisonTest {
 protected:
  static SquadPresets& Presets() { return SquadPresets::Instance(); }
};

TEST_F(SquadPresetsTest, TheServersGarrisonsFillTheModel) {
  EXPECT_EQ(Presets().PopNextBuildingId(), -1) << "a fresh model queues nothing";
  ArmedStructure* structure = AddGarrison(5, 1);
  // Two records for the same building come in one reply, to show that the second replaces the
  // first composition yet still queues the id again.
  ScriptReply(SquadPresetsRequest::kCommand,
              JsonCodec::Deserialize(R"([{"preset_id":5,"units":[{"unit_id":7,"unit_count":1}]},)"
                                     R"({"preset_id":5,"units":[{"unit_id":4,"unit_count":3},)"
                                     R"({"unit_id":2,"unit_count":0}]}])"));
  // Differs from the default, so the -1 expected below can only come from a reset.
  Presets().selectedBuildingId = 9;
  ServerApi::RequestSquadPresets();
  EXPECT_EQ(Presets().selectedBuildingId, -1) << "reset before the request";
  EXPECT_FALSE(Presets().loaded);
  Exchange();
  EXPECT_EQ(Params(SquadPresetsRequest::kCommand), R"({"owner_id":"user-1","kind":0})");
  EXPECT_TRUE(Presets().loaded);
  ASSERT_NE(Presets().GetComposition(5), nullptr);
  // The reply's unit_count lands in the third field, while the second is 1 in the live entries and
  // 0 in the copies checked next.
  EXPECT_EQ(Presets().GetComposition(5)->units, (std::vector<UnitEntry>{{TroopType{4}, 1, 3}, {TroopType{2}, 1, 0}}))
      << "the later reply replaces the earlier";
  EXPECT_EQ(*Presets().unitListCopies.find(5), (std::vector<UnitEntry>{{TroopType{4}, 0, 3}, {TroopType{2}, 0, 0}}));
  EXPECT_EQ(Presets().GetGarrisonEntity(5), structure);
  // Entries are counted, not the third field: one entry of 2 spaces and one of 5 make 7, although
  // type 4 came with a count of 3.
  EXPECT_EQ(Presets().GetUsedSpace(5), 2 + 5);
  EXPECT_EQ(Presets().GetUsedSpace(6), 0);
  EXPECT_EQ(Presets().PopNextBuildingId(), 5);
  EXPECT_EQ(Presets().PopNextBuildingId(), 5) << "queued once per record";
  EXPECT_EQ(Presets().PopNextBuildingId(), -1);
}

TEST_F(SquadPresetsTest, AGarrisonSetsItsBuildingsRangeAndHealth) {
  // In the first case three type-2 units add 60 to the level's 1000, and the bonus of 2 is added
  // once, to the longest range of 6.5. The health of 5 in the last case is what the structure had
  // before: without a garrison row RefreshGarrisonHealth returns before setting it.
  const struct {
    const char* name;
    int32_t level;
    std::vector<UnitEntry> units;
    float range;
    int32_t health;
    int32_t maxHealth;
  } cases[] = {
      {"the longest range plus the level's bonus", 1, {{TroopType{2}, 1, 0}, {TroopType{4}, 1, 0}, {TroopType{2}, 1, 0}, {TroopType{2}, 1, 0}}, 6.5f + 2.0f,
       1000 + 60, 5},
      {"troops without range get no bonus", 1, {{TroopType{7}, 1, 0}}, 0.0f, 1000, 5},
      {"a share of 0", 2, {{TroopType{2}, 1, 0}, {TroopType{4}, 1, 0}}, 6.5f + 2.0f, 2000, 5},
      {"no row: the range only", 3, {{TroopType{2}, 1, 0}}, 3.0f, 5, 5},
  };
  int32_t id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The structure has to exist before SetComposition, which pushes range and health into it. A
    // new id per case keeps the cases apart.
    ArmedStructure* structure = AddGarrison(id, c.level);
    Presets().SetComposition(id, Composition(c.units));
    EXPECT_FLOAT_EQ(structure->GetRange().ToFloat(), c.range);
    EXPECT_EQ(Whole(structure->GetHealth()), c.health);
    EXPECT_EQ(Whole(structure->GetMaxHealth()), c.maxHealth) << "the maximum is not changed";
    ++id;
  }
  EXPECT_EQ(Presets().GetGarrisonEntity(40), nullptr);
}

TEST_F(SquadPresetsTest, EditingChecksTheSpaceAndMovesUnitsOutOfAndIntoTheArmy) {
  EXPECT_EQ(SquadPresets::GetCapacity(1), 10);
  EXPECT_EQ(SquadPresets::GetMaxUnits(1), 3);
  EXPECT_EQ(SquadPresets::GetCapacity(3), -1);
  EXPECT_EQ(SquadPresets::GetMaxUnits(3), -1);

  AddGarrison(2, 1);
  Presets().SetComposition(2, Composition({{TroopType{4}, 1, 0}, {TroopType{4}, 1, 0}}));
  Presets().SelectBuilding(2);
  ASSERT_EQ(Presets().GetCurrentComposition(), Presets().GetComposition(2)) << "edited in place";
  EXPECT_EQ(Presets().RecountSpace(), 4);
  // The cases run in order on one usedSpace that starts at the recounted 4: 4 + 5 = 9, then 9 + 2
  // = 11 is over 10, type 99 adds nothing, the level without a row refuses with its capacity of
  // -1, and 9 + 1 = 10 fills the garrison exactly.
  const struct {
    const char* name;
    int32_t troop;
    int32_t level;
    bool fits;
    int32_t used;
  } cases[] = {
      {"type 2 fits 4 + 5", 2, 1, true, 9},
      {"one space over the capacity", 4, 1, false, 9},
      {"a type without a row", 99, 1, true, 9},
      {"a level without a row", 7, 3, false, 9},
      {"the last space", 7, 1, true, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Presets().TryReserveSpace(TroopTypeOf(c.troop), c.level), c.fits) << c.name;
    EXPECT_EQ(Presets().usedSpace, c.used) << c.name;
  }

  UnitStatsModel& army = UnitStatsModel::Instance();
  army.LoadCounts([] {
    engine::OrderedMap<TroopType, int32_t> counts;
    counts.insert_or_assign(TroopType{2}, 3);
    return counts;
  }());
  // Three type-2 units at 5 spaces make 15, so taking one out leaves 10.
  army.SetArmySize(15);
  army.SetArmyCapacity(20);
  Presets().AddUnit(TroopType{2});
  EXPECT_EQ(army.FindEntry(TroopType{2})->count, 2);
  EXPECT_EQ(army.GetArmySize(), 10);
  EXPECT_EQ(Presets().GetCurrentComposition()->units.back(), (UnitEntry{TroopType{2}, 1, 0}));
  // The stored composition grew from 2 entries to 3 because the current one is the same object.
  EXPECT_EQ(Presets().GetComposition(2)->units.size(), 3u);

  EXPECT_TRUE(SquadPresets::CanReturnToArmy(TroopType{2})) << "10 + 5 fits 20";
  // One less than the 10 + 5 the returning unit needs.
  army.SetArmyCapacity(14);
  EXPECT_FALSE(SquadPresets::CanReturnToArmy(TroopType{2}));
  EXPECT_TRUE(SquadPresets::CanReturnToArmy(TroopType{99})) << "a type without a row";
  // The entries are of types 4, 4 and 2 at this point; what is left shows that the others keep
  // their order.
  Presets().RemoveUnit(TroopType{4});
  EXPECT_EQ(Presets().GetCurrentComposition()->units, (std::vector<UnitEntry>{{TroopType{4}, 1, 0}, {TroopType{2}, 1, 0}}))
      << "the first entry of the type leaves";
  ASSERT_NE(army.FindEntry(TroopType{4}), nullptr);
  EXPECT_EQ(army.FindEntry(TroopType{4})->count, 1);
  EXPECT_EQ(army.GetArmySize(), 2 * 5 + 2) << "counted again";
  Presets().RemoveUnit(TroopType{7});
  EXPECT_EQ(Presets().GetCurrentComposition()->units.size(), 2u) << "a type not stationed removes nothing";

  Presets().SelectBuilding(8);
  EXPECT_EQ(Presets().selectedBuildingId, 8);
  EXPECT_EQ(Presets().GetCurrentComposition(), Presets().GetComposition(2)) << "no stored one: kept";
}

TEST_F(SquadPresetsTest, ASavedGarrisonReloadsOnlyOnSuccess) {
  AddGarrison(3, 1);
  Presets().SetComposition(3, Composition({{TroopType{4}, 1, 0}, {TroopType{2}, 1, 2}}));
  Presets().SelectBuilding(3);
  ScriptReply(SquadPresetsRequest::kCommand, JsonCodec::Deserialize("[]"));
  // The failing result has to come first: the successful pass reloads from the empty list scripted
  // above, after which building 3 has no composition left.
  for (const char* result : {"0", "1"}) {
    SCOPED_TRACE(result);
    ScriptReply(SquadPresetSaveRequest::kCommand, JsonObject{{"result", result}});
    const size_t reloads = server_->CommandsOf(SquadPresetsRequest::kCommand).size();
    Presets().SaveSelected();
    Advance(0.5f);
    ASSERT_TRUE(Settle());  // a reload the reply asks for is queued behind it
    // Only the unit ids are sent, as strings; the 2 in the third field of the second entry does
    // not travel.
    EXPECT_EQ(Params(SquadPresetSaveRequest::kCommand),
              R"({"user_id":"user-1","preset_id":3,"units":[{"unit_id":"4"},{"unit_id":"2"}]})");
    Exchange();
    const bool saved = std::string(result) == "1";
    EXPECT_EQ(server_->CommandsOf(SquadPresetsRequest::kCommand).size(), reloads + (saved ? 1u : 0u));
    EXPECT_EQ(Presets().GetComposition(3) != nullptr, !saved) << "a failed save keeps the local edits";
  }
  EXPECT_EQ(SquadPresets::GetTroopIcon(TroopType{99}), nullptr);
}

}  // namespace
}  // namespace game
