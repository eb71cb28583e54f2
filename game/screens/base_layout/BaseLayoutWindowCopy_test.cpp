// The base layout window against the layout copy's reply from the fake game
// server (140044): a completed copy is confirmed by the window's notice.

#include <gtest/gtest.h>

#include "game/api/AccountCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/BuildingKind.h"
#include "game/net/keys/BaseKeys.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/models/ModeSlotModel.h"

namespace game {
namespace {

// The window open and layout slot 1 holding one entry, slot 2 empty.
class BaseLayoutCopyTest : public AccountCallTest {
 protected:
  void SetUp() override {
    AccountCallTest::SetUp();
    OpenTestWindow<BaseLayoutWindow>("UI/Test/BaseLayoutCopy", 90);
    LayoutSlotEntry entry;
    entry.buildingId = 11;
    entry.cell = {4, 7};
    entry.kind = BuildingKind::Obstacle;  // kept whatever the base holds
    ModeSlotModel::Instance().GetSlot(1)->insert_or_assign(11, entry);
  }
};

// A refusal shows its box and copies nothing.
TEST_F(BaseLayoutCopyTest, ARefusedLayoutCopyShowsItsBoxAndCopiesNothing) {
  ModeSlotModel& model = ModeSlotModel::Instance();
  Reply(140044, JsonObject{{K(ProtocolKeys::kResult), -3}});
  ServerApi::CopyBaseLayout(1, 2, nullptr);
  Exchange();
  EXPECT_EQ(BoxText(), Text(3652));
  EXPECT_TRUE(model.IsSlotEmpty(2));
  EXPECT_EQ(Params(140044), R"({"mode":"1","layout_slot":"2"})");
}

// A reply without a result completes the copy, as one with 0 does, and
// confirms it with a notice.
TEST_F(BaseLayoutCopyTest, ALayoutCopyWithoutAResultCompletesAndIsConfirmed) {
  ModeSlotModel& model = ModeSlotModel::Instance();
  Reply(140044, JsonObject{});
  ServerApi::CopyBaseLayout(1, 2, nullptr);
  Exchange();
  EXPECT_FALSE(model.IsSlotEmpty(2));
  // The copy is confirmed by the notice.
  EXPECT_EQ(NoticeText(), Text(BaseLayoutWindow::kCopyDoneText));
}

}  // namespace
}  // namespace game
