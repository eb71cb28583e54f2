// The level-up popup, opened through the window manager: the player's level
// in its labels with the sound, and its life of more than 5 s from each
// opening.

#include "game/screens/rewards/LevelUpPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"
#include "game/models/PlayerData.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

class LevelUpPopupTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LevelUpPopup::RegisterWindow();
  }
};

TEST_F(LevelUpPopupTest, ShowsTheLevelWithItsSoundAndStaysAtFiveSecondsClosingPastThem) {
  LevelUpPopup* popup = OpenWindow<LevelUpPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(SceneRefs::soundPlayer->played(), (std::vector<int32_t>{LevelUpPopup::kSound}));
  for (const auto& label : popup->levelLabels) {
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), std::to_string(PlayerData::GetLevel()));
  }
  Steps(20, 0.25f);
  EXPECT_EQ(popup->timer(), 5.0f);
  EXPECT_TRUE(popup->IsOpen()) << "5.0 s exactly keeps it";
  Step(0.25f);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(WindowManager::Instance().Get<LevelUpPopup>(), popup) << "kept for the next level";

  Step(1.0f);
  popup->Open();  // a new level restarts the timer
  Steps(16, 0.25f);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(SceneRefs::soundPlayer->played().size(), 2u);
}

// Its stacked looks read as one number on its badge: the shine and fill
// make the figure, the shadow and outline only edge it.
TEST_F(LevelUpPopupTest, TheStackedLevelReadsOnItsBadge) {
  LevelUpPopup* popup = OpenWindow<LevelUpPopup>();
  ASSERT_NE(popup, nullptr);
  Steps(4, 0.25f);  // popped in
  ASSERT_TRUE(popup->IsOpen());
  ASSERT_FALSE(testing::DrawnTexts(*popup->transform()).empty());
  const std::vector<std::string> faint = testing::FaintTexts(*popup->transform());
  EXPECT_TRUE(faint.empty()) << faint.front();
}

}  // namespace
}  // namespace game
