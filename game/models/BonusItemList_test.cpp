/*
 * Checks the bonus sum, the access to an item's row and the loader's reply against a three-row
 * table written for each test. The list lives in the client session, so the session is restarted
 * before and after each test to keep items from carrying over.
 */
#include "game/core/ClientSession.h"
#include "game/models/BonusItemList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/BuildConfig.h"
#include "game/data/DataTestFixture_test.h"
#include "game/net/messages/base/IdValuePairsRequest.h"

namespace game {
namespace {

// Items 1 and 2 of kind 300 (percent 10, base 5), item 3 of kind 100 (percent
// 50, base -5); no row for 77.
class BonusItemListTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    // The columns used here are id, kind, name key, description key, percent and base.
    WriteTable(std::string(ResourceNames::kBonusItemTable), {{"1", "300", "n1", "d1", "10", "5", "-"},
                                                             {"2", "300", "n2", "d2", "10", "5", "-"},
                                                             {"3", "100", "n3", "d3", "50", "-5", "-"}});
  }
  void TearDown() override {
    ClientSession::Restart();
    DataTest::TearDown();
  }
  // Clears first, so each case sees just its own items. An id without a row, such as 77, still
  // becomes an item.
  static void Fill(std::initializer_list<int32_t> ids) {
    BonusItemList::Instance().Clear();
    for (int32_t id : ids) BonusItemList::Instance().Add(BonusItem(id));
  }
};

TEST_F(BonusItemListTest, EachItemOfTheKindAddsItsTruncatedShare) {
  struct Case {
    const char* name;
    std::initializer_list<int32_t> items;
    int32_t amount;
    int32_t kind;
    int32_t sum;
  };
  // Items 1 and 2 each give 5 + 99 x 0.1 = 14.9. Item 3 gives -5 + 5 x 0.5 = -2.5, where rounding
  // down would give -3.
  const Case cases[] = {
      {"each truncated before the sum: 14 + 14, not trunc(29.8)", {1, 2}, 99, 300, 28},
      {"a negative share truncates toward zero: trunc(-2.5)", {3}, 5, 100, -2},
      {"no items", {}, 99, 300, 0},
      {"no item of the kind", {1, 3}, 99, 500, 0},
      {"an item without a row adds nothing", {1, 77, 2}, 99, 300, 28},
  };
  for (const Case& c : cases) {
    Fill(c.items);
    EXPECT_EQ(BonusItemList::Instance().SumForKind(c.amount, c.kind), c.sum) << c.name;
  }
}

TEST_F(BonusItemListTest, AnItemKeepsItsRowAndValue) {
  BonusItem item(3);
  EXPECT_EQ(item.GetId(), 3);
  EXPECT_EQ(item.GetValue(), 0);
  item.SetValue(9);
  EXPECT_EQ(item.GetValue(), 9);
  EXPECT_EQ(item.GetKind(), 100);
  EXPECT_FLOAT_EQ(item.GetPercent(), 50.0f);
  EXPECT_FLOAT_EQ(item.GetBase(), -5.0f);

  // Building an item without a row does not throw; reading a row value does.
  const BonusItem rowless(77);
  EXPECT_FALSE(rowless.HasRow());
  EXPECT_THROW(rowless.GetKind(), engine::MissingReference);
}

// The loader's bonus-list reply replaces the list: one item per pair, in
// reply order, valued as the server says. The test switch adds nothing on a
// base without listed buildings.
TEST_F(BonusItemListTest, TheBonusListReplyReplacesTheItems) {
  // The old item 2 is absent from the reply, so a loader that appended would leave four items
  // instead of three.
  Fill({2});
  IdValuePairsRequest reply(nullptr);
  // Id 77 has no row but must still keep its place and its value.
  reply.pairs = {{3, 40}, {77, 5}, {1, 0}};
  BuildConfig::TestBonusSwitch = true;
  PlayerDataLoader::OnBonusList(reply);
  // The switch is static, so it is turned off again before the checks.
  BuildConfig::TestBonusSwitch = false;
  const std::vector<BonusItem>& items = BonusItemList::Instance().GetItems();
  ASSERT_EQ(BonusItemList::Instance().GetCount(), 3);
  EXPECT_EQ(items[0].GetId(), 3);
  EXPECT_EQ(items[0].GetValue(), 40);
  EXPECT_EQ(items[1].GetId(), 77);
  EXPECT_EQ(items[1].GetValue(), 5);
  EXPECT_EQ(items[2].GetId(), 1);
  EXPECT_EQ(PlayerDataLoader::Instance().GetPendingMask() & PlayerDataLoader::kBonusListBit, 0);
}

}  // namespace
}  // namespace game
