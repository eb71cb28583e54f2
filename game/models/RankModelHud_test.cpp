// The rank model's first status reply counts as shown only once the HUD was
// open to show its badge.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/models/RankModel.h"
#include "game/net/messages/RankStatusRequest.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class RankModelHudTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    RankModel::ResetForTesting();
  }
  void TearDown() override {
    RankModel::ResetForTesting();
    ApiTest::TearDown();
  }
  static const RankStatusRequest& Record(int32_t points, int32_t shown) {
    static RankStatusRequest record(nullptr);
    record.points = points;
    record.shownPoints = shown;
    return record;
  }
};

TEST_F(RankModelHudTest, TheFirstReplyEndsOnlyWithTheHudOpen) {
  RankModel& model = RankModel::Instance();
  model.ApplyServerRecord(Record(300, 120));
  EXPECT_TRUE(model.FirstUpdate) << "the HUD was closed";

  Register<MainHudWindow>(9301);
  MainHudWindow* hud = OpenWindow<MainHudWindow>();
  ASSERT_NE(hud, nullptr);
  model.ApplyServerRecord(Record(300, 150));
  EXPECT_FALSE(model.FirstUpdate);
  EXPECT_EQ(model.ShownPoints, 150) << "the first shown reply still takes the record's shown points";

  model.ApplyServerRecord(Record(400, 999));
  EXPECT_EQ(model.ShownPoints, 400) << "later replies show the points themselves";
}

}  // namespace
}  // namespace game
