#include "game/models/UnitStatsModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/media/Texture2D.h"
#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

class OwnedUnitsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    UnitStatsModel::ResetForTesting();
  }
  void TearDown() override {
    UnitStatsModel::ResetForTesting();
    DataTest::TearDown();
  }
};

TEST_F(OwnedUnitsTest, CountsAddUpPerTypeInTheOrderTheTypesCameIn) {
  UnitStatsModel& units = UnitStatsModel::Instance();
  units.AddCount(7, 2);
  units.AddCount(3, 5);
  units.AddCount(7, -1);
  EXPECT_EQ(units.FindEntry(5), nullptr);
  ASSERT_NE(units.FindEntry(7), nullptr);
  EXPECT_EQ(*units.FindEntry(7), (UnitCountEntry{7, 1}));
  std::vector<int32_t> order;
  for (const auto& [type, entry] : units.GetEntries()) order.push_back(type);
  EXPECT_EQ(order, (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(units.GetArmySize(), 0) << "the army size is the callers' to recompute";
}

TEST_F(OwnedUnitsTest, AnEntrysIconIsNamedByItsTroopRow) {
  WriteTable(std::string(ResourceNames::kTroopTable), {Cells(38, 3, {{3, "archer"}, {20, "1.25"}, {34, "-"}})});
  engine::Texture2D texture(1, 1);
  engine::AssetBundleWriter icons;
  icons.AddTexture("archer", texture.EncodeToPNG());
  icons.AddTextAsset("1|icons", "");
  icons.SetMainAsset("1|icons");
  WriteBundle(2, icons);

  const std::shared_ptr<engine::Texture> icon = UnitCountEntry{3, 0}.LoadIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->name(), "archer");
  EXPECT_EQ((UnitCountEntry{9, 4}.LoadIcon()), nullptr) << "no troop row";
}

}  // namespace
}  // namespace game
