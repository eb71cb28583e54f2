// The home base's depot, booted through the real transport against the
// local server in this process on the packed demo content: the base scene
// makes it a storage, whose level row adds its capacity to the wallet's.

#include <gtest/gtest.h>

#include "engine/object/Ref.h"
#include "game/base/BaseView.h"
#include "game/base/StorageBuilding.h"
#include "game/models/PlayerData.h"
#include "tools/localserver/LocalRunFixture_test.h"

namespace localserver {
namespace {

using StorageRunTest = LocalRunTest;

TEST_F(StorageRunTest, TheDepotStoresResourceOneBesideTheHeadquarters) {
  ASSERT_TRUE(BootToHome());
  StepFor(1.0f, kFrame);
  const game::StorageBuilding* depot = nullptr;
  for (const engine::Ref<game::Building>& ref : game::BaseView::Instance().GetBuildings()) {
    if (auto* storage = dynamic_cast<game::StorageBuilding*>(ref.Get())) depot = storage;
  }
  ASSERT_NE(depot, nullptr) << "no storage on the home base";
  EXPECT_EQ(depot->GetTypeId(), 11);
  EXPECT_EQ(depot->resourceKind(), 1);
  // The headquarters (level 6) holds 30000 of each of the first two; the
  // depot's first level 1500 more of the first.
  EXPECT_EQ(game::PlayerData::GetCapacity1(), 30000 + 1500);
  EXPECT_EQ(game::PlayerData::GetCapacity2(), 30000);
}

}  // namespace
}  // namespace localserver
