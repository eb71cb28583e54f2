// The level-up popup, opened through the window manager: the player's level
// in its labels with the sound, and its life of more than 5 s from each
// opening.

#include "game/screens/rewards/LevelUpPopup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"
#include "game/models/PlayerData.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "engine/media/SoftwareRaster.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowBackdrop.h"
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

// Modal as the other popups: dimmed, and a button of the HUD beside its
// badge takes no touch while it stands, again once it has closed.
TEST_F(LevelUpPopupTest, ItDimsAndHoldsTheTouchesMeantForTheHudUntilItCloses) {
  engine::GameObject* holder = engine::GameObject::Create("Hud", VeskerUI::Find()->transform());
  holder->SetActive(false);
  PrefabBuilder hud("Screen", holder->transform());
  Button2D* button = hud.Button("Shop", {380, 260}, {120, 60}).Text("Shop");
  holder->SetActive(true);
  int pressed = 0;
  button->AddListener(UiEventKind::Click, [&pressed](const UiEvent&) { ++pressed; });
  Step();
  Tap(380, 260);
  ASSERT_EQ(pressed, 1) << "the button takes a touch with no popup";

  LevelUpPopup* popup = OpenWindow<LevelUpPopup>();
  ASSERT_NE(popup, nullptr);
  Steps(4, 0.25f);
  EXPECT_TRUE(WindowBackdrop::PopsIn(*popup->screen)) << "dimmed as a popup";
  Tap(380, 260);
  EXPECT_EQ(pressed, 1) << "the popup holds the touch";
  Steps(20, 0.25f);
  ASSERT_FALSE(popup->IsOpen());
  Tap(380, 260);
  EXPECT_EQ(pressed, 2) << "closed, it leaves the HUD its touches";
}

// Over a screen of the HUD's buttons its badge reads as the top: a light
// rim all round it is drawn over the button it half covers.
TEST_F(LevelUpPopupTest, ItsBadgesRimIsDrawnOverTheHudsButtonItCovers) {
  engine::GameObject* holder = engine::GameObject::Create("Hud", VeskerUI::Find()->transform());
  holder->SetActive(false);
  PrefabBuilder hud("Screen", holder->transform());
  hud.Button("Track", {568, 320}, {1100, 600}).Text("Track");
  holder->SetActive(true);
  LevelUpPopup* popup = OpenWindow<LevelUpPopup>();
  ASSERT_NE(popup, nullptr);
  Steps(4, 0.25f);
  engine::RasterImage picture;
  engine::SoftwareRaster::DrawScreen(picture);
  const engine::RasterDrawn* badge = nullptr;
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    const engine::Transform* t = d.renderer ? d.renderer->transform() : nullptr;
    if (t != nullptr && t->parent() != nullptr && t->parent()->gameObject()->name() == "Badge" &&
        t->gameObject()->name() == "Image") {
      badge = &d;
    }
  }
  ASSERT_NE(badge, nullptr);
  const int cx = (badge->x0 + badge->x1) / 2, cy = (badge->y0 + badge->y1) / 2;
  // Just outside each edge: above, below, left, right.
  for (const auto& [x, y] : {std::pair{cx, badge->y0 - 2}, std::pair{cx, badge->y1 + 1}, std::pair{badge->x0 - 2, cy},
                             std::pair{badge->x1 + 1, cy}}) {
    const engine::Color32 at = picture.At(x, y);
    EXPECT_EQ((std::array<int, 3>{at.r, at.g, at.b}),
              (std::array<int, 3>{ButtonLook::kLight.r, ButtonLook::kLight.g, ButtonLook::kLight.b}))
        << "at " << x << "," << y;
  }
}

}  // namespace
}  // namespace game
