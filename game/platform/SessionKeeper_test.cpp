#include "game/platform/SessionKeeper.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AccountTestFixture_test.h"

namespace game {
namespace {

using SessionKeeperTest = AccountTest;

// The first keeper initialises the session and keeps its object; a keeper
// of a reloaded scene initialises nothing again, so the session's machine,
// mid-operation, goes on as it was.
TEST_F(SessionKeeperTest, OnlyTheFirstKeeperOfTheProcessInitialisesTheSession) {
  auto* first = engine::GameObject::Create("keeper")->AddComponent<SessionKeeper>();
  Step();
  AccountSession& session = AccountSession::Instance();
  EXPECT_TRUE(session.GetInitialised());
  EXPECT_TRUE(first->gameObject()->keptAcrossLoads());
  ASSERT_TRUE(session.IsIdle());
  ASSERT_TRUE(session.BeginSocialFriends(nullptr));
  session.Update();
  const int32_t busyState = session.GetCurrentState();
  ASSERT_FALSE(session.IsIdle());

  auto* second = engine::GameObject::Create("keeper again")->AddComponent<SessionKeeper>();
  Step();
  EXPECT_FALSE(second->gameObject()->keptAcrossLoads());
  EXPECT_EQ(session.GetCurrentState(), busyState) << "no second machine";
}

}  // namespace
}  // namespace game
