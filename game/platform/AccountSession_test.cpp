#include "game/platform/AccountSession.h"

#include <gtest/gtest.h>

#include "game/core/DebugLog.h"

namespace game {
namespace {

class AccountSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugLog::ResetForTesting();
    AccountSession::ResetForTesting();
  }
  void TearDown() override {
    AccountSession::ResetForTesting();
    DebugLog::ResetForTesting();
  }
};

TEST_F(AccountSessionTest, TheSessionTokenIsMaskedInLogLinesFromTheMomentItIsSet) {
  AccountSession& session = AccountSession::Instance();
  EXPECT_EQ(session.GetSessionToken(), "");
  session.SetSessionToken("0f1e2d3c4b5a6978");
  EXPECT_EQ(session.GetSessionToken(), "0f1e2d3c4b5a6978");
  EXPECT_EQ(DebugLog::Mask("session=0f1e2d3c4b5a6978&x=1"), "session=[redacted]&x=1");

  // A new token is masked too, and the one it replaced stays masked.
  session.SetSessionToken("a1b2c3d4e5f60718");
  EXPECT_EQ(session.GetSessionToken(), "a1b2c3d4e5f60718");
  EXPECT_EQ(DebugLog::Mask("a1b2c3d4e5f60718 0f1e2d3c4b5a6978"), "[redacted] [redacted]");
}

}  // namespace
}  // namespace game
