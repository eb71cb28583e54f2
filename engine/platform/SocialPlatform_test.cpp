/*
 * Checks the platform's scripted answers through their visible effects. Each test queues outcomes,
 * makes requests with callbacks that write into locals, and calls Step to let the answers arrive.
 * Checks placed before Step show what must not have changed yet, and those after it show the
 * result.
 */
#include "engine/platform/SocialPlatform.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformTestFixture_test.h"

namespace engine {
namespace {

class SocialPlatformTest : public PlatformTest {};

TEST_F(SocialPlatformTest, TheLocalPlayerIsKnownOnlyAfterTheSignInWasAnswered) {
  SocialPlatform::ScriptNextAuthenticate(true, {"Ayla", "P:42", true});
  // The callback is empty here; the sign-in must still take effect when it is answered.
  SocialPlatform::Authenticate({});
  EXPECT_FALSE(SocialPlatform::authenticated());
  EXPECT_TRUE(SocialPlatform::id().empty());
  Step();
  EXPECT_TRUE(SocialPlatform::authenticated());
  EXPECT_EQ(SocialPlatform::userName(), "Ayla");
  EXPECT_EQ(SocialPlatform::id(), "P:42");
  EXPECT_TRUE(SocialPlatform::underage());

  // Signed in: no script is used up.
  SocialPlatform::ScriptNextAuthenticate(false, {}, "would fail");
  // A value no answer would give, so the later empty text proves that the callback ran and
  // reported no error.
  std::string error = "unset";
  SocialPlatform::Authenticate([&](bool, const std::string& e) { error = e; });
  Step();
  EXPECT_EQ(error, "");
  EXPECT_EQ(SocialPlatform::authenticateCalls(), 2);

  // The failure queued above is still waiting, and now that nobody is signed in the next call
  // takes it.
  SocialPlatform::ScriptSignedOut();
  bool ok = true;
  SocialPlatform::Authenticate([&](bool success, const std::string& e) {
    ok = success;
    error = e;
  });
  Step();
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "would fail");
  EXPECT_FALSE(SocialPlatform::authenticated());
}

TEST_F(SocialPlatformTest, SignaturesAndReportsAreAnsweredAsScripted) {
  SocialPlatform::ScriptSignedIn({"Ayla", "P:42", false});
  IdentitySignature scripted{"https://keys.invalid/k.cer", {1, 2, 3}, {9, 8}, 1234567890123u};
  SocialPlatform::ScriptNextSignature(scripted);
  std::vector<IdentitySignature> got;
  SocialPlatform::GenerateIdentityVerificationSignature(
      [&](const IdentitySignature& s, const std::string&) { got.push_back(s); });
  SocialPlatform::GenerateIdentityVerificationSignature(
      [&](const IdentitySignature& s, const std::string&) { got.push_back(s); });
  // One scripted failure for two reports: a1 takes it, and a2 finds the queue empty and succeeds
  // because a player is signed in.
  SocialPlatform::ScriptNextReportResult(false);
  SocialPlatform::ReportProgress("a1", 50.0);
  SocialPlatform::ReportProgress("a2", 100.0);
  Step();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].publicKeyUrl, scripted.publicKeyUrl);
  EXPECT_EQ(got[0].signature, scripted.signature);
  EXPECT_EQ(got[0].salt, scripted.salt);
  EXPECT_EQ(got[0].timestamp, scripted.timestamp);
  EXPECT_FALSE(got[1].signature.empty());  // an unscripted one is made up
  // Default signatures take their time from WallClock, so this holds only while that clock reads
  // kNowMillis.
  EXPECT_EQ(got[1].timestamp, static_cast<uint64_t>(kNowMillis));
  ASSERT_EQ(SocialPlatform::reports().size(), 2u);
  EXPECT_EQ(SocialPlatform::reports()[0].achievementId, "a1");
  EXPECT_FALSE(SocialPlatform::reports()[0].succeeded);
  EXPECT_DOUBLE_EQ(SocialPlatform::reports()[1].percent, 100.0);
  EXPECT_TRUE(SocialPlatform::reports()[1].succeeded);
}

}  // namespace
}  // namespace engine
