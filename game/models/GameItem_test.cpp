// Game items: their use rules on buildings and without one, their status,
// and the use and bundle requests they send (340002, 340004) against the
// fake game server.

#include "game/models/GameItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/io/FileIO.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerProfile.h"
#include "game/base/TimerRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneStateController.h"
#include "game/net/messages/items/ItemUseRequest.h"
#include "game/net/messages/items/SceneStateRequest.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerWallet.h"
#include "game/api/ServerApi.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"

namespace game {
namespace {

using testing::ApiTest;

// SetUp fixes the wall clock at this second and test timers start at it, so a timer's remaining
// time equals its full duration.
constexpr int64_t kNow = 1700000000;  // server seconds
constexpr int32_t kTargetType = 7;

// key, type, requirement group, name, description, icon, building type,
// flag P, target types, amount, -, reward category, value Q, flag R
std::vector<std::string> ItemRow(const std::string& key, int type, const std::string& targets = "",
                                 int amount = 0, int category = 0, const std::string& group = "") {
  // The parameters fill only the columns the tests vary. The zeros between and after them keep
  // every later value in its column, since rows are read by position.
  return {key, std::to_string(type), group, "name", "desc", "icon", "0", "0", targets, std::to_string(amount),
          "0", std::to_string(category), "0", "0", "0", "0", "0", "0", "0"};
}

// A type-20 item that adds a building of the target type.
std::vector<std::string> SlotItemRow() {
  std::vector<std::string> row = ItemRow("slot", 20);
  // Index 6 is the building type column, which ItemRow leaves at 0.
  row[6] = std::to_string(kTargetType);
  return row;
}

// A building type row allowing `limit` buildings at every main level.
std::vector<std::string> TypeRow(int32_t id, int32_t limit) {
  std::vector<std::string> row(25, "0");
  row[0] = std::to_string(id);
  row[6] = "1,1";
  row[9] = "1";
  // Columns 11 to 23 carry the same limit thirteen times, so the slot test gets a limit of 2
  // whichever level column is read.
  for (size_t i = 0; i < 13; ++i) row[11 + i] = std::to_string(limit);
  return row;
}

// Every test starts with the same clock, item tables, wallet and scripted use reply. Buildings and
// timers are added by the test itself.
class GameItemTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // The clock takes milliseconds while kNow is in seconds. The product needs 64 bits, which is
    // why the constant is an int64_t.
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    Reset();
    const std::string targets = std::to_string(kTargetType);
    // All tables go in one call because WriteTables writes one whole bundle file at a fixed path.
    // The bundle item leads through its group "box" to set 5, whose two entries give 1000000 gems
    // and 100 gold.
    WriteTables({
        TablePacker::Pack(std::string(ResourceNames::kDataItemTable),
                          {ItemRow("timer", 1, targets, 600), ItemRow("timer4", 4, targets, 600),
                           ItemRow("timer8", 8, targets, 600), ItemRow("build", 9, "", 3600),
                           ItemRow("bundle", 19, "", 0, 0, "box"), ItemRow("gold", 13), ItemRow("gems", 12),
                           ItemRow("cat6", 12, "", 0, 6), ItemRow("cat7", 12, "", 0, 7), SlotItemRow()}),
        TablePacker::Pack("building_types", {TypeRow(kTargetType, 2)}),
        TablePacker::Pack(std::string(ResourceNames::kCostSetTable), {{"box", "-", "5"}}),
        // group, -, item key, -, -, amount
        TablePacker::Pack(std::string(ResourceNames::kCostEntryTable),
                          {{"5", "-", "gems", "-", "0", "1000000"}, {"5", "-", "gold", "-", "0", "100"}}),
    });
    PlayerData::SetCapacity1(1000);
    // With a capacity of 1000, the 900 held leaves the bundle's 100 gold just short of fitting.
    // The 50 is the premium that the bundle test subtracts from the reply's total.
    SetWallet(900, 0, 0, 50);
    // Use requests get this one reply in every test, also when another item such as "build" was
    // used.
    ScriptReply(ItemUseRequest::kCommand, JsonObject{{"item_key", "timer"}});
  }
  // Undoes SetUp in reverse: the profile and clock go back before the base fixture is taken down.
  void TearDown() override {
    Reset();
    engine::WallClock::Reset();
    ApiTest::TearDown();
  }
  static void Reset() {
    PlayerProfile::Instance().Reset();
  }
  // A fatal assertion ends only this helper. SetUp then runs on to its end, and GoogleTest skips
  // the test body.
  static void WriteTables(const std::vector<PackedTable>& tables) {
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
  }
  // Builds the item from its table row and hands the caller sole ownership. Each call makes a
  // separate object, so clearing `usable` on one item leaves the others alone. The null check is
  // an EXPECT because ASSERT cannot be used in a function that returns a value.
  static std::unique_ptr<GameItem> Item(const std::string& key) {
    std::unique_ptr<DataItem> made = DataItem::Create(key);
    EXPECT_NE(made, nullptr) << key;
    return std::unique_ptr<GameItem>(dynamic_cast<GameItem*>(made.release()));
  }
  // A building under work whose own step (which would finish the work and
  // report it) stays off: the test moves its work by hand.
  static Building* Working(Building* building) {
    building->record()->state = Building::kStateWorking;
    building->SetEnabled(false);
    return building;
  }
  // An idle building of the target type with a timer of `left` seconds.
  static Building* TimedBuilding(int32_t id, int32_t left, int32_t typeId = kTargetType) {
    Building* building = AddBuilding(id, typeId, 1);
    // A `left` of 0 adds no timer at all, which differs from a timer that has run out.
    if (left > 0) TimerRegistry::Instance().Add(BuildingTimer(id, static_cast<int32_t>(kNow), left));
    return building;
  }
  // The exchange runs first so that waiting requests reach the fake server and their replies are
  // handled. The count covers the whole test so far, not just the time since the last call.
  size_t Sent(int32_t command) {
    Exchange();
    return server_->CommandsOf(command).size();
  }
};

TEST_F(GameItemTest, RewardCategoriesMapToRewardKinds) {
  EXPECT_EQ(Item("cat6")->GetRewardKind(), ItemType::RewardPremium);
  EXPECT_EQ(Item("cat7")->GetRewardKind(), ItemType{});
  EXPECT_EQ(Item("timer")->GetRewardKind(), ItemType{}) << "no category";
  // Gold has no category either, so counting as a reward does not depend on having one.
  EXPECT_TRUE(Item("gold")->IsRewardKind());
  EXPECT_FALSE(Item("bundle")->IsRewardKind());
}

TEST_F(GameItemTest, ATimerItemTakesIdleTargetsWithLessLeftThanItGives) {
  struct Case {
    const char* name;
    int32_t left;
    int32_t typeId;
    int32_t state;
    bool usable;
    int32_t useState;
  };
  // The two answers part at exactly 600 s left: CanUseOnBuilding already refuses because nothing
  // would be gained, while GetUseState still gives 4 and turns to 5 only in the 900 s case.
  const Case cases[] = {
      {"300 s left of 600", 300, kTargetType, Building::kStateIdle, true, 4},
      {"900 s left of 600", 900, kTargetType, Building::kStateIdle, false, 5},
      {"600 s left: covered exactly", 600, kTargetType, Building::kStateIdle, false, 4},
      {"no timer", 0, kTargetType, Building::kStateIdle, true, 0},
      {"another type", 300, kTargetType + 1, Building::kStateIdle, false, 2},
      {"under work", 300, kTargetType, Building::kStateWorking, false, 2},
  };
  int32_t id = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own building, ids 41 to 46, so the timers of earlier cases cannot count
    // towards later ones.
    Building* building = TimedBuilding(++id, c.left, c.typeId);
    // The timer is already in place here, so the refusal comes from the state alone: 300 s left
    // would otherwise be usable.
    if (c.state == Building::kStateWorking) Working(building);
    const auto item = Item("timer");
    EXPECT_EQ(item->CanUseOnBuilding(building), c.usable);
    EXPECT_EQ(item->GetUseState(building), c.useState);
  }
  const auto item = Item("timer");
  EXPECT_FALSE(item->CanUseOnBuilding(nullptr));
  EXPECT_EQ(item->GetUseState(nullptr), 0);
  // An item that is not usable is refused even for 300 s left of 600, the case that passed above.
  item->usable = false;
  EXPECT_FALSE(item->CanUseOnBuilding(TimedBuilding(90, 300)));
}

TEST_F(GameItemTest, TypesFourAndEightPassTheCheckButUseNothing) {
  for (const char* key : {"timer4", "timer8"}) {
    SCOPED_TRACE(key);
    // The sixth character of the key tells the two items apart and gives them buildings 44 and 48.
    Building* building = TimedBuilding(key[5] == '4' ? 44 : 48, 300);
    const auto item = Item(key);
    EXPECT_TRUE(item->CanUseOnBuilding(building));
    EXPECT_EQ(item->GetUseState(building), 0);
    EXPECT_FALSE(item->UseOnBuilding(building));
    // The one timer is the one TimedBuilding added; the refused use adds none.
    EXPECT_EQ(TimerRegistry::Instance().GetTimersOfBuilding(building->GetDataId()).size(), 1u);
  }
  EXPECT_EQ(Sent(ItemUseRequest::kCommand), 0u);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(GameItemTest, AConstructionItemMovesTheWorkEndEarlierByWhatIsLeftAtMost) {
  struct Case {
    int32_t left;
    int64_t moved;  // ms
  };
  // The item gives 3600 s. With 1000 s left only those 1000 s are moved, 1000000 ms; with 5000 s
  // left the full 3600 s are, 3600000 ms.
  for (const Case c : {Case{1000, 1000000}, Case{5000, 3600000}}) {
    SCOPED_TRACE(c.left);
    // The remainders 6 and 2 give the buildings ids 56 and 52. Type 3 is accepted although the
    // item lists no target types.
    Building* building = Working(AddBuilding(50 + c.left % 7, 3, 1));
    // The start lies 10 s before now, so the check below shows that the move is counted from the
    // old start and not from the clock.
    building->SetTimerStart(kNow * 1000 - 10000);
    building->SetRemainingWorkSeconds(c.left);
    const auto item = Item("build");
    ASSERT_TRUE(item->CanUseOnBuilding(building));
    EXPECT_EQ(item->GetUseState(building), 0);
    ASSERT_TRUE(item->UseOnBuilding(building));
    EXPECT_EQ(building->GetTimerStart(), kNow * 1000 - 10000 - c.moved);
  }
  Building* idle = AddBuilding(60, 3, 1);
  EXPECT_FALSE(Item("build")->CanUseOnBuilding(idle));
  EXPECT_EQ(Item("build")->GetUseState(idle), 2);
  // One request for each building in the loop; asking about the idle building sends nothing.
  EXPECT_EQ(Sent(ItemUseRequest::kCommand), 2u);
}

TEST_F(GameItemTest, ABundleFitsWhileEveryRewardStaysBelowItsLimit) {
  // 900 + 100 reaches the capacity of 1000 exactly: no room.
  const auto bundle = Item("bundle");
  EXPECT_FALSE(bundle->RewardsFit());
  // A usable item reports status 0 whatever else holds, so the flag must be off for the 12 to
  // show.
  bundle->usable = false;
  EXPECT_EQ(bundle->GetStatus(), 12);
  // 899 + 100 = 999 stays below the capacity of 1000, so one unit less in the wallet makes the
  // bundle fit.
  SetWallet(899, 0, 0, 50);
  EXPECT_TRUE(bundle->RewardsFit()) << "premium always fits";
  EXPECT_EQ(bundle->GetStatus(), 0);
  EXPECT_TRUE(Item("timer")->RewardsFit()) << "no groups";
}

TEST_F(GameItemTest, ABuildingSlotItemIsRefusedOnceItsTypeReachesTheLevelLimit) {
  const auto item = Item("slot");
  item->usable = false;
  GameDataRegistry::Instance().PreloadBattleTables();  // the building types; the other tables are absent
  PlayerProfile::Instance().SetValue(1, 3);
  EXPECT_EQ(item->GetStatus(), 0) << "none of two allowed";
  // No timer is needed here, as the building only has to be counted against the limit of 2.
  TimedBuilding(51, 0);
  EXPECT_EQ(item->GetStatus(), 0) << "one of two";
  TimedBuilding(52, 0);
  EXPECT_EQ(item->GetStatus(), 13) << "the limit reached exactly";
}

// The buildings add up over the steps, so each status is the answer for all the targets placed so
// far.
TEST_F(GameItemTest, TheStatusOfATimerItemTellsWhatItsTargetsWouldGain) {
  const auto item = Item("timer");
  EXPECT_EQ(item->GetStatus(), 0) << "a usable item shows no status";
  item->usable = false;
  EXPECT_EQ(item->GetStatus(), 1) << "no building of the target types";
  TimedBuilding(41, 0);
  EXPECT_EQ(item->GetStatus(), 0) << "an idle target";
  TimedBuilding(42, 300);
  EXPECT_EQ(item->GetStatus(), 4) << "one has less left than it gives";
  // Building 42 would still gain, yet the status moves from 4 to 3: one covered target outweighs
  // it.
  TimedBuilding(43, 900);
  EXPECT_EQ(item->GetStatus(), 3) << "one is covered";
}

TEST_F(GameItemTest, UsedOnABuildingItSendsTheUseAndAddsItsTimer) {
  Building* building = TimedBuilding(41, 300);
  const auto item = Item("timer");
  ASSERT_TRUE(item->UseOnBuilding(building));
  const std::vector<BuildingTimer> timers = TimerRegistry::Instance().GetTimersOfBuilding(41);
  // The item adds a second timer beside the old one and does not lengthen it. The two run side by
  // side, so the time remaining is the longer one, 600 s, and not 300 + 600.
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_EQ(timers[1].GetStart(), kNow);
  EXPECT_EQ(timers[1].GetDuration(), 600);
  EXPECT_EQ(building->GetRemainingTimerSeconds(), 600);
  EXPECT_EQ(Sounds(), std::vector<int32_t>{GameItem::kTimerUseSound});

  ASSERT_EQ(Sent(ItemUseRequest::kCommand), 1u);
  // The use_count field carries the building's id, here 41, and not a number of uses.
  EXPECT_EQ(Params(ItemUseRequest::kCommand), R"({"user_id":")" + userId_ + R"(","item_key":"timer","use_count":41})");

  // An item shown without being owned sends its target types along.
  item->usable = false;
  // The -1 stands for no building, so use_count is left out of the request.
  ServerApi::ReportItemUse(*item, -1);
  ASSERT_EQ(Sent(ItemUseRequest::kCommand), 2u);
  EXPECT_EQ(Params(ItemUseRequest::kCommand), R"({"user_id":")" + userId_ + R"(","item_key":"timer","use_extra":"7"})");
}

TEST_F(GameItemTest, WithoutABuildingATimerItemServesEveryTargetThatGains) {
  TimedBuilding(41, 300);
  TimedBuilding(42, 900);
  // With 100 s left this building would gain from the item, so only its state can keep it out.
  Working(TimedBuilding(43, 100));
  ASSERT_TRUE(Item("timer")->Use());
  EXPECT_EQ(TimerRegistry::Instance().GetRemainingSeconds(41), 600);
  EXPECT_EQ(TimerRegistry::Instance().GetRemainingSeconds(42), 900);
  EXPECT_EQ(TimerRegistry::Instance().GetRemainingSeconds(43), 100) << "under work: left out";
  EXPECT_TRUE(Sounds().empty());
  // Use sends a single request for the item as a whole. It names no building, so use_count is
  // absent.
  EXPECT_EQ(Sent(ItemUseRequest::kCommand), 1u);
  EXPECT_EQ(Params(ItemUseRequest::kCommand), R"({"user_id":")" + userId_ + R"(","item_key":"timer"})");

  // Clears the base, so that timer4 finds no building to serve.
  BaseView::Instance().Reset();
  EXPECT_FALSE(Item("timer4")->Use()) << "no target building at all";
  EXPECT_FALSE(Item("gold")->Use());
  // The count is still the one from the first use: a Use that returns false sends nothing.
  EXPECT_EQ(Sent(ItemUseRequest::kCommand), 1u);
}

TEST_F(GameItemTest, ABundleOpensUnderTheWaitIndicatorAndShowsItsRewards) {
  ScriptReply(SceneStateRequest::kCommand,
              JsonObject{{"res1", "10"}, {"premium", "80"}, {"scene_value1", "3"}, {"scene_value10", "9"}});
  ASSERT_TRUE(Item("bundle")->Use());
  EXPECT_TRUE(WaitShown());
  // Sent also delivers the scripted reply, which is what closes the indicator and shows the
  // rewards. The check for the open indicator must therefore come before it.
  ASSERT_EQ(Sent(SceneStateRequest::kCommand), 1u);
  EXPECT_EQ(Params(SceneStateRequest::kCommand), R"({"item_key":"bundle","user_id":")" + userId_ + R"("})");
  EXPECT_FALSE(WaitShown());
  const SceneStateController& shown = SceneStateController::Instance();
  EXPECT_EQ(shown.shown, 1);
  EXPECT_EQ(shown.amounts.premium, (RewardGain{30, 80})) << "the total less the 50 held";
  // This gain is scene_value1 as sent. It is not worked out from the wallet, where a total of 10
  // against 900 held could not give 3.
  EXPECT_EQ(shown.amounts.resource1.gain, 3);
  EXPECT_EQ(shown.amounts.eighth.total, 9);
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 50) << "the wallet is left alone";
}

TEST_F(GameItemTest, WithItemReportsSuppressedTheClientEffectsStandAlone) {
  BuildConfig::SuppressItemReports = true;
  Building* building = TimedBuilding(41, 300);
  ASSERT_TRUE(Item("timer")->UseOnBuilding(building));
  EXPECT_EQ(building->GetRemainingTimerSeconds(), 600);
  ASSERT_TRUE(Item("bundle")->Use());
  // No request goes out, so no reply can close the indicator as in the test above.
  EXPECT_TRUE(WaitShown()) << "the indicator closes itself later";
  EXPECT_EQ(Sent(ItemUseRequest::kCommand), 0u);
  // The Sent call before this has already run the exchange, so the server's list can be read
  // directly.
  EXPECT_TRUE(server_->CommandsOf(SceneStateRequest::kCommand).empty());
}

}  // namespace
}  // namespace game
