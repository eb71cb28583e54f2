// The account a model's kept state belongs to: a change is told once, only
// when another user id signs in, never for the gap between sign-ins.

#include "game/models/AccountScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/SessionCredentials.h"

namespace game {
namespace {

struct SignIns {
  const char* name;
  // The signed-in user id at each ask ("" between sign-ins), and what the
  // scope answers then.
  std::vector<std::string> userIds;
  std::vector<bool> changed;
};

class AccountScopeTest : public ::testing::TestWithParam<SignIns> {
 protected:
  void TearDown() override { SessionCredentials::Clear(); }
};

TEST_P(AccountScopeTest, TellsAChangeOnceWhenAnotherUserSignsIn) {
  const SignIns& run = GetParam();
  AccountScope scope;
  for (size_t i = 0; i < run.userIds.size(); ++i) {
    SessionCredentials::SetUserId(run.userIds[i]);
    EXPECT_EQ(scope.UserChanged(), run.changed[i]) << "ask " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AccountScopeTest,
    ::testing::Values(
        // The first sign-in owns the state: nothing to drop.
        SignIns{"FirstSignIn", {"", "a", "a"}, {false, false, false}},
        SignIns{"AnotherUserOnce", {"a", "b", "b"}, {false, true, false}},
        // Signing out and the same user back keeps the state.
        SignIns{"SameUserBack", {"a", "", "a"}, {false, false, false}},
        SignIns{"AnotherUserAfterAGap", {"a", "", "b", "c"}, {false, false, true, true}}),
    [](const ::testing::TestParamInfo<SignIns>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
