// The reward grid against the claimed lobby rewards' reply from the fake
// game server (410008): it opens with the rewards, its close runs the
// callback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/api/ServerApiLobby.h"
#include "game/screens/LobbyWindowsFixture_test.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using RewardGridLobbyCallTest = LobbyWindowsTest;

TEST_F(RewardGridLobbyCallTest, ClaimedLobbyRewardsOpenTheRewardGridWhoseCloseRunsItsCallback) {
  Script(410008, R"([{"id":"res1","detail_text":"100","kind":1},{"id":"9999","detail_text":"2","kind":0}])");
  ServerApi::ClaimLobbyReward(12);
  Exchange();
  EXPECT_EQ(Params(410008), R"({"extra1":"12"})");
  EXPECT_FALSE(WaitShown());
  RewardGridWindow* grid = Shown<RewardGridWindow>();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->IsOpen());
  // Two rewards take the cells either side of the middle one.
  std::vector<std::string> texts;
  for (engine::GameObject* cell : grid->CellsFor(2)) {
    ASSERT_TRUE(cell->activeSelf());
    engine::Transform* text = cell->transform()->Find(std::string(RewardGridWindow::kTextChildName));
    texts.push_back(text->GetComponent<Label2D>()->GetText());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"100", "2"}));
  EXPECT_FALSE(grid->firstRow[2]->activeSelf());
  int closed = 0;
  grid->SetClosedCallback([&] { ++closed; });
  Frame(0.0f);
  grid->closeButton->Raise(UiEventKind::Click);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(grid->IsOpen());
}

}  // namespace
}  // namespace game
