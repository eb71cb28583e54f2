#include "game/models/AccountWatcher.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/platform/Keychain.h"
#include "game/platform/AccountSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class AccountWatcherTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Keychain::ResetForTesting();
    AccountSession::ResetForTesting();
  }
  void TearDown() override {
    AccountSession::ResetForTesting();
    engine::Keychain::ResetForTesting();
    RuntimeTest::TearDown();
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
  EXPECT_EQ(results, std::vector<std::string>{"stopped"});
}

}  // namespace
}  // namespace game
