#include "game/platform/LocalAccountSession.h"

#include <gtest/gtest.h>

#include "engine/platform/Keychain.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class LocalAccountSessionTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Keychain::ResetForTesting();
  }
  void TearDown() override {
    engine::Keychain::ResetForTesting();
    RuntimeTest::TearDown();
  }
};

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
  session.Update();  // entered: signed in
  EXPECT_TRUE(session.localSignedIn);
  EXPECT_EQ(session.GetPlatformAlias(), LocalAccountSession::kDisplayName);
  EXPECT_FALSE(session.HasPlatformUser()) << "no platform id to link";
  session.Update();  // idle: the callback
  EXPECT_EQ(results, std::vector<std::string>{AccountSession::AcceptedTextA});
  session.GetPlatformIdentity(alias, id);
  EXPECT_EQ(alias, LocalAccountSession::kDisplayName);

  session.SignOutOfPlatform();
  EXPECT_FALSE(session.localSignedIn);
  EXPECT_EQ(session.GetPlatformAlias(), AccountSession::kPlaceholder);
}

}  // namespace
}  // namespace game
