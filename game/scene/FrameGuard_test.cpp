#include "game/scene/FrameGuard.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class FrameGuardTest : public engine::RuntimeTest {};

// Engaged twice in a frame, the guard runs one release, which clears it in
// the next frame; engaged again later, it holds anew.
TEST_F(FrameGuardTest, OneReleasePerEngagementClearsItInTheNextFrame) {
  auto* guard = engine::GameObject::Create("guard")->AddComponent<FrameGuard>();
  Step();
  const size_t before = runtime().coroutineCount();
  guard->Engage();
  guard->Engage();
  EXPECT_TRUE(guard->IsBusy());
  EXPECT_EQ(runtime().coroutineCount(), before + 1);
  Step();
  EXPECT_FALSE(guard->IsBusy());

  guard->Engage();
  EXPECT_TRUE(guard->IsBusy());
  Step();
  EXPECT_FALSE(guard->IsBusy());
}

}  // namespace
}  // namespace game
