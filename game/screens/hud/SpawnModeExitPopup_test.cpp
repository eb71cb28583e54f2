// The spawn mode's exit popup, as the close-up of a building model asks for
// it: made once and opened.

#include "game/screens/hud/SpawnModeExitPopup.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/WindowTestFixture_test.h"

#include "game/base/SpawnManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using SpawnModeExitPopupTest = testing::WindowTest;

TEST_F(SpawnModeExitPopupTest, TheCloseUpsExitStepMakesThePopupAndOpensIt) {
  SpawnModeExitPopup::RegisterWindow();
  EXPECT_EQ(WindowManager::Instance().Get<SpawnModeExitPopup>(), nullptr);
  ASSERT_NE(SpawnManager::openCloseUpExitStep, nullptr);
  SpawnManager::openCloseUpExitStep();
  auto* popup = WindowManager::Instance().Get<SpawnModeExitPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsOpen());
  popup->Close();
}

}  // namespace
}  // namespace game
