/*
 * Checks that a component on a game object drives the account session: a request begun between
 * frames takes effect when the next frame steps it.
 */
#include "game/models/AccountWatcher.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/platform/AccountSession.h"
#include "game/platform/native/KeychainTestFixture_test.h"

namespace game {
namespace {

class AccountWatcherTest : public KeychainTest {
 protected:
  // The session is a shared instance, so it is reset before and after each test to keep state from
  // leaking between them.
  void SetUp() override {
    KeychainTest::SetUp();
    AccountSession::ResetForTesting();
  }
  void TearDown() override {
    AccountSession::ResetForTesting();
    KeychainTest::TearDown();
  }
};

TEST_F(AccountWatcherTest, EachFrameStepsTheAccountSession) {
  AccountSession& session = AccountSession::Instance();
  session.Init();
  engine::GameObject::Create("Watcher")->AddComponent<AccountWatcher>();
  std::vector<std::string> results;
  ASSERT_TRUE(session.BeginGetTransferCode([&](const std::string& r) { results.push_back(r); }));
  EXPECT_EQ(session.GetCurrentState(), AccountSession::kIdle);
  Step();
  EXPECT_EQ(session.GetCurrentState(), AccountSession::kTransferCodeState) << "entered in the next frame";
  session.Abort("stopped");
  Step();
  // Exactly one entry: the abort reaches the callback once.
  EXPECT_EQ(results, std::vector<std::string>{"stopped"});
}

}  // namespace
}  // namespace game
