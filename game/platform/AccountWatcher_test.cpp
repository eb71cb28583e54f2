#include "game/core/ClientSession.h"
#include "game/platform/AccountWatcher.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/platform/AccountSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// The runtime fixture empties the engine keychain the session reads.
class AccountWatcherTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    RuntimeTest::SetUp();
  }
  void TearDown() override {
    ClientSession::Restart();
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

TEST_F(AccountWatcherTest, AChangeStartsTheAccountCheckOnceAndOnlyWithAGameUser) {
  AccountSession& session = AccountSession::Instance();
  auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<AccountWatcher>();
  session.SetPlatformUserId("G:1");
  session.SetUserId("");
  watcher->ResetStoredId();
  watcher->CheckAccountChange(true, nullptr);
  EXPECT_EQ(session.reloginStarts, 0) << "no game user: only the time is noted";
  EXPECT_EQ(watcher->storedPlatformId(), AccountWatcher::kInitialStoredId);

  session.SetUserId("u1");
  watcher->CheckAccountChange(false, nullptr);
  EXPECT_EQ(session.reloginStarts, 0) << "within 4 s of the last check";
  watcher->CheckAccountChange(true, nullptr);
  EXPECT_EQ(session.reloginStarts, 1);
  EXPECT_EQ(watcher->storedPlatformId(), "G:1");
  watcher->CheckAccountChange(true, nullptr);
  EXPECT_EQ(session.reloginStarts, 1) << "the same platform user is no change";
}

}  // namespace
}  // namespace game
