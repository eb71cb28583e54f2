// The bonus value calls against the fake game server: the own and the
// opponent's sources through the real transport into InventoryCounts, the
// reader's refusals, and the unit set-up that reads the sums.

#include <gtest/gtest.h>


#include "game/api/ApiTestFixture_test.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/TroopRow.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/InventoryCounts.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/exchange/InventoryCountsRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/models/SceneFlags.h"
#include "game/base/Building.h"

namespace game {
namespace {

using testing::ApiTest;

// Follows bonus values from a reply to their use: each source's effects are mapped from effect
// type to group, summed per group, and copied into the battle's count tables, where the own and
// the opponent's sums stay apart. Later tests skip the server and hand records straight to the
// model to check who reads which group. The model, the battle settings and the layout flag are
// shared, so they are reset on both sides of each test.
class InventoryCountsCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Reset();
    // Effect types 1 and 2 count towards group 4, type 3 towards group 21.
    WriteDataTables(
        {TablePacker::Pack(std::string(ResourceNames::kEffectTypeTable), {{"1", "4"}, {"2", "4"}, {"3", "21"}})});
  }
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  static void Reset() {
    // Past the tutorial, whose early steps scale the units' damage.
    TutorialManager::Instance().SetDone(true);
    game::ResetBattleState();
    // The unit set-up cases switch this flag, and it decides which side's table a unit reads.
    SceneFlags::IsBattleLayout = false;
  }
  void Reply(int32_t command, const char* payload) {
    // The text is copied because the server keeps the function and calls it later, when the
    // caller's pointer may no longer be valid.
    const std::string text = payload;
    server_->SetReply(command, [text](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonCodec::Deserialize(text));
    });
  }
  static InventoryCounts& counts() { return InventoryCounts::Instance(); }
};

// Two effects of group 4 in one source, one more in another list, an effect
// type without a row (group 0) and one source without an effect list.
constexpr const char* kOwnReply = R"({
  "equipment": [{"entry_id": "5", "entry_value": "1",
                 "effects": [{"effect_type": "1", "value": "10"}, {"effect_type": "2", "value": "5"}]}],
  "relics": [{"entry_id": "6", "entry_value": "0"}],
  "charms": [{"entry_id": "7", "entry_value": "2",
              "effects": [{"effect_type": "1", "value": "20"}, {"effect_type": "99", "value": "3"},
                          {"effect_type": "3", "value": "12"}]}]})";

TEST_F(InventoryCountsCallTest, TheOwnSourcesAreSummedByGroupAndReachTheBattleTable) {
  Reply(370004, kOwnReply);
  EXPECT_EQ(counts().GetValue4(), 0);  // before the first reply
  counts().ResetAndRequest();
  Advance(1.0f);  // not urgent: the batch interval passes first
  ASSERT_TRUE(PumpUntil([] { return counts().ownTable().has_value(); }));
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(370004).at(0).params), "{}");
  // Types 1 and 2 share group 4, so 10 + 5 from the first list and 20 from the third make 35.
  EXPECT_EQ(counts().GetValue4(), 35);
  // Effect type 99 has no row, so its 3 is kept under group 0 instead of being lost.
  EXPECT_EQ(counts().GetOwnValue(0), 3);
  EXPECT_EQ(counts().GetOwnValue(5), 0);
  // Passing false asks for the opponent's table, which the own reply must not touch.
  EXPECT_EQ(counts().GetValue(false, 4), 0);
  // The second list holds the source sent without effects, which reads as an empty list and not as
  // an error.
  const auto& list2 = counts().ownSource()->lists[1];
  ASSERT_TRUE(list2.has_value());
  EXPECT_TRUE(list2->at(0).effects.empty());
  ASSERT_TRUE(BattleSettings::FirstCountTable.has_value());
  // Copied into a vector so that the order is compared too. Groups 1 to 5 and 11 to 15 come first,
  // even at zero; others follow as they turn up, so 0 (from type 99) stands before 21 (from type
  // 3).
  std::vector<std::pair<int32_t, int32_t>> battle(BattleSettings::FirstCountTable->begin(),
                                                  BattleSettings::FirstCountTable->end());
  EXPECT_EQ(battle, (std::vector<std::pair<int32_t, int32_t>>{
                        {1, 0}, {2, 0}, {3, 0}, {4, 35}, {5, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0},
                        {0, 3}, {21, 12}}));
}

TEST_F(InventoryCountsCallTest, TheOpponentCallSendsThePlayerIdAndListsEntryIdsSecondListFirst) {
  Reply(370005, kOwnReply);
  counts().RequestOpponent("p-42");
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([] { return counts().opponentTable().has_value(); }));
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(370005).at(0).params), R"({"user_id":"p-42"})");
  EXPECT_EQ(counts().GetValue(false, 4), 35);
  EXPECT_EQ(counts().GetValue4(), 0);
  // The ids run second list, first list, third list: relic 6, then equipment 5, then charm 7.
  EXPECT_EQ(counts().opponentEntryIds(), (std::vector<int32_t>{6, 5, 7}));
  ASSERT_TRUE(BattleSettings::SecondCountTable.has_value());
  // Ten groups that are always present, plus 0 and 21 from this reply.
  EXPECT_EQ(BattleSettings::SecondCountTable->size(), 12u);
}

TEST_F(InventoryCountsCallTest, TheReaderRefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    int lists;  // lists kept when read
  };
  // A missing list is fine, but a source needs both its id and its value, and an effect needs its
  // value. A list is kept only when all of it reads: the bad relics are not stored, while the
  // equipment list read before them stays, hence one list in a refused reply.
  const Case cases[] = {
      {"no list at all", R"({})", true, 0},
      {"one list only", R"({"relics": []})", true, 1},
      {"source id missing", R"({"equipment": [{"entry_value": "1"}]})", false, 0},
      {"second value missing", R"({"equipment": [{"entry_id": "1"}]})", false, 0},
      {"effect value missing", R"({"equipment": [{"entry_id": "1", "entry_value": "0",
                                   "effects": [{"effect_type": "1"}]}]})", false, 0},
      {"id not a number", R"({"equipment": [{"entry_id": "x", "entry_value": "0"}]})", false, 0},
      {"source not an object", R"({"equipment": [7]})", false, 0},
      {"later list bad, earlier kept", R"({"equipment": [], "relics": [{"entry_id": "1"}]})", false, 1},
      {"payload not an object", R"([])", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reply is handed directly to a request without a callback, so this tests the reader
    // alone, with no server or queue.
    InventoryCountsRequest message(nullptr);
    Answer(message, OrderedJson::parse(c.payload));
    EXPECT_EQ(message.answered, c.answered);
    int kept = 0;
    // An empty list counts as kept, which is why "one list only" expects 1.
    for (const auto& list : message.record.lists) kept += list.has_value() ? 1 : 0;
    EXPECT_EQ(kept, c.lists);
  }
}

TEST_F(InventoryCountsCallTest, AnUnreadableReplyIsDroppedAndTheTableStaysNone) {
  Reply(370004, R"({"equipment": [{"entry_id": "1"}]})");
  counts().ResetAndRequest();
  // Held so that the drop and its code can be checked after the error box.
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 401);
  EXPECT_FALSE(counts().ownTable().has_value());
  // With no table at all the getter must answer 0, as it does before the first reply.
  EXPECT_EQ(counts().GetValue4(), 0);
}

TEST_F(InventoryCountsCallTest, ProductionBonusFollowsTheBuildingType) {
  // The effects already carry their group as the second number and the amount as the third, so the
  // effect type table plays no part: {0, 21, 7} is 7 for group 21.
  counts().ApplyOwn(BonusSourceRecord{{std::vector<BonusSourceEntry>{
      {1, 0, {{0, 21, 7}, {0, 22, 8}, {0, 23, 9}, {0, 0, 2}}}}}});
  // No building means no bonus, even though group 0 holds 2 here.
  EXPECT_EQ(counts().GetProductionBonus(nullptr), 0);
  struct Case {
    int32_t type;
    int32_t bonus;
  };
  // Types 9, 10 and 60 read groups 21, 22 and 23; type 11 has no group of its own here and gets
  // the 2 of group 0.
  for (const Case& c : {Case{9, 7}, Case{10, 8}, Case{60, 9}, Case{11, 2}}) {
    EXPECT_EQ(counts().GetProductionBonus(AddBuilding(100 + c.type, c.type, 1)), c.bonus) << c.type;
  }
}

TEST_F(InventoryCountsCallTest, TheUnitSetUpTakesTheBonusesOfItsSide) {
  // Own: health +50 %, attack group 1 +100 %, interval -25 %. Opponent: health +10 %.
  counts().ApplyOwn(BonusSourceRecord{{std::vector<BonusSourceEntry>{{1, 0, {{0, 4, 50}, {0, 1, 100}, {0, 5, 25}}}}}});
  counts().ApplyOpponent(BonusSourceRecord{{std::vector<BonusSourceEntry>{{1, 0, {{0, 4, 10}}}}}});
  TroopRow row;
  // Base values are health 100, damage 8 and interval 2. The own table makes them 100 * 1.5 = 150,
  // 8 * 2 = 16 and 2 * 0.75 = 1.5; the opponent's makes health 110 and leaves damage at 8, having
  // no group 1.
  row.column18 = 100;
  row.baseSecondaryStat = 8.0f;
  row.column32 = 2.0f;
  struct Case {
    const char* name;
    bool battleLayout;
    bool seeker;
    bool fixedDamage;
    float health;
    float damage;
  };
  // The own table applies to health and damage only when the layout flag is set and the unit is on
  // side 0; the second and third cases each break one of these conditions.
  const Case cases[] = {
      {"attacker in a battle layout: own table", true, false, false, 150.0f, 16.0f},
      {"defender in a battle layout: opponent table", true, true, false, 110.0f, 8.0f},
      {"side 0 outside a battle layout: opponent table", false, false, false, 110.0f, 8.0f},
      {"fixed damage keeps health and damage", true, false, true, 100.0f, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag and the two unit fields below must be set before the set-up call, which works out
    // the stats from them.
    SceneFlags::IsBattleLayout = c.battleLayout;
    engine::GameObject* object = engine::GameObject::Create("unit", nullptr);
    BattleUnit& unit = *object->AddComponent<BattleUnit>();
    unit.seeker = c.seeker;
    unit.fixedDamage = c.fixedDamage;
    UnitStatsModel::Instance().SetupBattleUnit(unit, row, TroopTypeOf(1), FixedVector{}, 1, unit.seeker ? 1 : 0, 0, 0, false, true);
    EXPECT_EQ(unit.GetMaxHealth(), Fixed::FromFloat(c.health));
    EXPECT_EQ(unit.attackDamage, Fixed::FromFloat(c.damage));
    EXPECT_EQ(unit.GetSpeed(), Fixed::FromFloat(1.5f));  // bonus 5 of the own table either way
  }
}

}  // namespace
}  // namespace game
