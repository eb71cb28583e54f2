// The effect offers of tab 5: the duration texts and index values of both
// groups, their locks, and what buying a boost does to its end and lock.

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/WallClock.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/models/RankModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using testing::ApiTest;

// Runs the offer builders and the confirmation handlers directly on a hub window made from test
// prefabs, with two small packed tables as data. The fixture registers the prefabs and writes the
// tables before it opens the window, and the tests set tab5FirstCount between the two builders
// themselves. For purchases the server's reply is scripted first; what is expected before Exchange
// is the handler's immediate local effect, and what is expected after it also has to hold once the
// exchange has run.
constexpr int32_t kHubRow = 981;
constexpr const char* kCellPath = "Test/OfferCell";
constexpr const char* kHubPath = "Test/HubOffers";

engine::GameObject* BuildCell(engine::Transform* parent) {
  PrefabBuilder b("Cell", parent);
  auto* cell = b.root()->AddComponent<ItemCell2D>();
  b.Into(cell);
  // The filler addresses parts up to 38, so the cell needs 39 elements. All are labels, which lets
  // the filler's text and icon lookups succeed on any of them.
  for (int32_t i = 0; i < 39; ++i) cell->elements.emplace_back(b.Label("E" + std::to_string(i), {0, 0}, {40, 20}).get());
  b.Out();
  return b.root();
}

class HubOffersTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    engine::Prefabs::Register(kCellPath, &BuildCell);
    engine::Prefabs::Register(kHubPath, [](engine::Transform* parent) {
      PrefabBuilder b("Hub", parent);
      auto* hub = b.Window<HubScreen>();
      auto list = b.Element<ListView2D>("List", {-200, 200});
      list->viewSize = {400, 400};
      list->cellSize = {400, 80};
      // The list starts empty, so the cell positions the tests read come only from the builders.
      list->initialCount = 0;
      list->templates.emplace_back(engine::Prefabs::GetTemplate(kCellPath));
      list.Bind(hub->itemList);
      return b.root();
    });
    WindowManager::Instance().AddRow<HubScreen>(kHubRow, kHubPath);
    // First group: id, name, text, icon, effect days, price, lock days.
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kTimedEffectTable),
                                       {{"1", "boost", "", "i1", "0.5", "30", "1.5"},
                                        {"8", "shield", "", "i8", "1", "40", "1.5"},
                                        {"9", "shield2", "", "i9", "1", "40", "0.5"}}),
                     TablePacker::Pack(std::string(ResourceNames::kTimedPackTable),
                                       {{"1", "week", "", "p1", "7", "70", "7"}, {"2", "month", "", "p2", "30", "200", "30"}})});
    hub_ = OpenWindow<HubScreen>();
    ASSERT_NE(hub_, nullptr);
    // Enough rank points to keep the second group open; the lock test shows that 5 suffice and 4
    // do not.
    RankModel::Instance().Points = 10;
  }
  void TearDown() override {
    // The rank model is a shared instance that outlives the fixture, so the points must not leak
    // into other tests.
    RankModel::Instance().Points = 0;
    ApiTest::TearDown();
  }
  ItemCell2D* Cell(int32_t i) { return dynamic_cast<ItemCell2D*>(hub_->itemList->GetItem(i)); }
  std::string TextOf(int32_t i, int32_t part) {
    ItemCell2D* cell = Cell(i);
    auto* label = cell != nullptr ? cell->GetElementAs<Label2D>(part) : nullptr;
    // A missing cell or label reads as "?", so the test fails on a text mismatch and not on a null
    // pointer.
    return label != nullptr ? label->GetText() : "?";
  }
  // The server's reply: the wallet's premium after the purchase and the
  // boost's end.
  void ReplyWallet(int32_t command, int32_t premium, int64_t end) {
    JsonObject reply;
    // The three resources are zero because the purchase tests start with a wallet that holds
    // premium alone.
    for (const char* key : {"res1", "res2", "res3"}) reply.insert_or_assign(key, JsonData(std::string("0")));
    reply.insert_or_assign("premium", JsonData(std::to_string(premium)));
    reply.insert_or_assign("end_time", JsonData(std::to_string(end)));
    ScriptReply(command, JsonData(std::move(reply)));
  }
  HubScreen* hub_ = nullptr;
};

TEST_F(HubOffersTest, BothGroupsShowTheirLockDurationsAndFollowEachOther) {
  const std::string prefix = LocalizedStringTable::Instance().GetText(HubScreen::kDurationText) + " ";
  const std::string days = LocalizedStringTable::Instance().GetText(4466);
  const std::string hours = LocalizedStringTable::Instance().GetText(4467);
  // Both orders are built, since each group has to number its cells correctly whether it comes
  // first or second.
  for (bool rankedFirst : {false, true}) {
    SCOPED_TRACE(rankedFirst);
    hub_->itemList->Clear();
    hub_->tab5FirstCount = 0;
    if (rankedFirst) {
      hub_->BuildEffectOfferListB();
      // The offset equals the row count of the group already in the list: 2 for the second group
      // here, 3 for the first group in the other branch.
      hub_->tab5FirstCount = 2;
      hub_->BuildEffectOfferListA();
    } else {
      hub_->BuildEffectOfferListA();
      hub_->tab5FirstCount = 3;
      hub_->BuildEffectOfferListB();
    }
    // Position of each group's first cell in the combined list of five.
    const int32_t a = rankedFirst ? 2 : 0;
    const int32_t b = rankedFirst ? 0 : 3;
    ASSERT_EQ(hub_->itemList->GetItemCount(), 5);
    EXPECT_EQ(TextOf(a, 23), prefix + "1.5" + days);
    // 1.5 days times 24 is 36; the neighbouring rows, with other ids, stay in days.
    EXPECT_EQ(TextOf(a + 1, 23), prefix + "36" + hours) << "id 8 counts hours";
    EXPECT_EQ(TextOf(a + 2, 23), prefix + "0.5" + days);
    EXPECT_EQ(TextOf(b + 1, 23), prefix + "30" + days);
    EXPECT_EQ(TextOf(a, 13), "30");
    // The indices must run from 0 to 4 across the group boundary.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Cell(i)->GetElement(16)->index, i);
  }
  // The hours row at half a day.
  ClientSession::ReloadContent();
  // The hours row is now alone and first in its table, which shows that the id selects the unit
  // and not the position; 0.5 times 24 is 12.
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kTimedEffectTable),
                                     {{"8", "shield", "", "i8", "1", "40", "0.5"}})});
  hub_->itemList->Clear();
  hub_->tab5FirstCount = 0;
  hub_->BuildEffectOfferListA();
  EXPECT_EQ(TextOf(0, 23), prefix + "12" + hours);
}

TEST_F(HubOffersTest, EachGroupLocksAsAWhole) {
  const int64_t now = GameClock::NowSeconds();
  const struct Case {
    const char* name;
    int64_t lockA;
    int64_t lockB;
    int32_t rankPoints;
    bool lockedA;
    bool lockedB;
  } cases[] = {
      {"nothing locked", 0, 0, 5, false, false},
      {"the first group's lock runs", now + 60, 0, 5, true, false},
      {"the second group's lock runs", 0, now + 60, 5, false, true},
      {"four rank points lock the second group", 0, 0, 4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case sets both locks and the points, so nothing carries over from the case before.
    PlayerData::effectOfferLockUntil = c.lockA;
    PlayerData::rankedEffectOfferLockUntil = c.lockB;
    RankModel::Instance().Points = c.rankPoints;
    hub_->itemList->Clear();
    hub_->tab5FirstCount = 0;
    hub_->BuildEffectOfferListA();
    hub_->tab5FirstCount = 3;
    hub_->BuildEffectOfferListB();
    for (int32_t i = 0; i < 5; ++i) {
      // The first three cells belong to the first group and the last two to the second.
      const bool locked = i < 3 ? c.lockedA : c.lockedB;
      // The lock has two visible effects that must agree: the cell is disabled and its lock part,
      // 27, is shown.
      EXPECT_EQ(Cell(i)->IsEnabled(), !locked) << i;
      EXPECT_EQ(Cell(i)->GetElement(27)->IsVisible(), locked) << i;
    }
  }
}

TEST_F(HubOffersTest, ABoostGrowsFromItsEndWhileItRunsAndFromNowAfter) {
  // The clock stands still: a second ticking over mid-case moves "now".
  engine::WallClock::SetFixedUtcMillis(engine::WallClock::UtcNowMillis());
  const int64_t now = GameClock::NowSeconds();
  const struct Case {
    const char* name;
    int64_t end;
    // Half a day is 43200 seconds. A running boost gets them on top of its old end, while one that
    // ended 10 seconds ago starts again from now and does not lose those 10.
    int64_t endAfter;
  } cases[] = {
      {"running", now + 1000, now + 1000 + 43200},
      {"ran out", now - 10, now + 43200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(0, 0, 0, 100);
    ReplyWallet(210013, 70, c.endAfter);
    PlayerData::BoostEndTime = c.end;
    hub_->purchase = {.offerId = 1, .boostKey = 1, .boostPrice = 30};
    hub_->OnBoostAConfirmed(UiEvent(UiEventKind::Click, nullptr));
    // Checked before Exchange, so the new end must come from the handler alone.
    EXPECT_EQ(PlayerData::BoostEndTime - c.endAfter, 0) << "0.5 days, at once";
    Exchange();
    // The lock uses the row's last column, not the effect days: 1.5 times 86400 is 129600.
    EXPECT_GE(PlayerData::effectOfferLockUntil, now + 129600) << "1.5 days of lock";
    EXPECT_EQ(Wallet()[3], 70);
    EXPECT_EQ(Sounds().back(), HubScreen::kBoostSound);
  }
  // Each of the two cases must have sent exactly one command.
  EXPECT_EQ(server_->CommandsOf(210013).size(), 2u);

  SetWallet(0, 0, 0, 100);
  ReplyWallet(300003, 30, now + 7 * 86400);
  PlayerData::SetTimedPassEnd(0);
  // Only the key is given, so the 70 premium charged must come from the table row: 100 minus 70
  // leaves 30.
  hub_->purchase = {.boostKey = 1};
  hub_->OnBoostBConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_EQ(Wallet()[3], 30) << "the row's price";
  // The pass end was set to 0, so the seven days count from now and not from the old end.
  EXPECT_GE(PlayerData::GetTimedPassEnd(), now + 7 * 86400) << "at once";
  Exchange();
  EXPECT_GE(PlayerData::rankedEffectOfferLockUntil, now + 7 * 86400);
  EXPECT_EQ(server_->CommandsOf(300003).size(), 1u);
}

}  // namespace
}  // namespace game
