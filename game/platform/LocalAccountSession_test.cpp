/*
 * Drives the simulated sign-in through the base session's update steps and checks the name, the
 * result text and the sign-out.
 */
#include "game/platform/LocalAccountSession.h"

#include <gtest/gtest.h>

#include "game/platform/native/KeychainTestFixture_test.h"

namespace game {
namespace {

using LocalAccountSessionTest = KeychainTest;

TEST_F(LocalAccountSessionTest, TheSimulatedSignInEndsAtOnceWithTheFixedName) {
  LocalAccountSession session;
  session.Init();
  session.SetUserId("u1");
  std::string alias;
  std::string id;
  session.GetPlatformIdentity(alias, id);
  EXPECT_EQ(alias, AccountSession::kPlaceholder);

  std::vector<std::string> results;
  ASSERT_TRUE(session.BeginPlatformSignIn([&](const std::string& r) { results.push_back(r); }));
  // This step runs the sign-in and ends the operation, but the caller's callback waits for the
  // next Update. That is why the results are compared only after the second one.
  session.Update();  // entered: signed in
  EXPECT_TRUE(session.localSignedIn);
  EXPECT_EQ(session.GetPlatformAlias(), LocalAccountSession::kDisplayName);
  EXPECT_FALSE(session.HasPlatformUser()) << "no platform id to link";
  session.Update();  // idle: the callback
  EXPECT_EQ(results, std::vector<std::string>{AccountSession::AcceptedTextA});
  // The alias still holds the placeholder from the first query, so this call has to overwrite it
  // for the check to pass.
  session.GetPlatformIdentity(alias, id);
  EXPECT_EQ(alias, LocalAccountSession::kDisplayName);

  session.SignOutOfPlatform();
  EXPECT_FALSE(session.localSignedIn);
  EXPECT_EQ(session.GetPlatformAlias(), AccountSession::kPlaceholder);
}

}  // namespace
}  // namespace game
