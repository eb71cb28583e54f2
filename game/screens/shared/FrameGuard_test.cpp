#include "game/screens/shared/FrameGuard.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class FrameGuardTest : public engine::RuntimeTest {};

// Engaged by a handler during a frame, the guard holds for the rest of that
// frame only; engaging it again while busy does not stretch it.
TEST_F(FrameGuardTest, HoldsForTheRestOfTheFrameItWasEngagedIn) {
  auto* guard = engine::GameObject::Create("guard")->AddComponent<FrameGuard>();
  Step();
  guard->Engage();
  EXPECT_TRUE(guard->IsBusy());
  Step();
  EXPECT_FALSE(guard->IsBusy());

  guard->Engage();
  Step();
  guard->Engage();  // a new frame: engages anew
  EXPECT_TRUE(guard->IsBusy());
  Step();
  EXPECT_FALSE(guard->IsBusy());
}

}  // namespace
}  // namespace game
