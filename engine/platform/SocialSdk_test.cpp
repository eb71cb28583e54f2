/*
 * Runs the library through login, logout, graph queries and dialogs with scripted and unscripted
 * outcomes. The fixture completes initialisation before each test, so failures seen here come from
 * the scripts or the defaults. Step delivers the pending answers, and the recorded calls show what
 * was asked.
 */
#include "engine/platform/SocialSdk.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformTestFixture_test.h"

namespace engine {
namespace {

class SocialSdkTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The library counts as initialised only once this answer has been delivered, hence the Step
    // before any test body.
    SocialSdk::Init({});
    Step();
  }
};

TEST_F(SocialSdkTest, LoginGivesTheTokenWithTheAskedPermissionsAndLogoutTakesItAway) {
  // The permissions are left empty on purpose: the token must end up with the two asked for in the
  // login below.
  SocialSdk::ScriptNextLoginSuccess({"token-text", "user-7", {}, 0});
  std::optional<LoginResult> result;
  SocialSdk::LogInWithReadPermissions({"public_profile", "email"}, [&](const LoginResult& r) { result = r; });
  EXPECT_FALSE(SocialSdk::isLoggedIn());
  Step();
  ASSERT_TRUE(result && result->accessToken);
  EXPECT_EQ(result->accessToken->userId, "user-7");
  ASSERT_TRUE(SocialSdk::currentAccessToken());
  EXPECT_EQ(SocialSdk::currentAccessToken()->tokenString, "token-text");
  EXPECT_EQ(SocialSdk::currentAccessToken()->permissions, (std::vector<std::string>{"public_profile", "email"}));

  // Logout needs no Step; the token is gone as soon as the call returns.
  SocialSdk::LogOut();
  EXPECT_FALSE(SocialSdk::isLoggedIn());
  EXPECT_FALSE(SocialSdk::currentAccessToken());

  // Unscripted: the person closes the dialog; still logged out.
  SocialSdk::LogInWithPublishPermissions({"publish_actions"}, [&](const LoginResult& r) { result = r; });
  Step();
  EXPECT_TRUE(result->cancelled);
  EXPECT_FALSE(SocialSdk::isLoggedIn());
  EXPECT_EQ(SocialSdk::calls().publishLogins.size(), 1u);
}

TEST_F(SocialSdkTest, GraphRepliesAreChosenByQueryAndDialogsRecordTheirRequests) {
  SocialSdk::ScriptNextLoginSuccess({"t", "u", {}, 0});
  // Graph calls and dialogs need a token. The empty callback does not keep it from being stored.
  SocialSdk::LogInWithReadPermissions({}, {});
  Step();
  SocialSdk::ScriptGraphReply("/me/friends?fields=id,installed", R"({"data":[{"id":"9","installed":true}]})");
  std::vector<GraphResult> results;
  SocialSdk::API("/me/friends?fields=id,installed", HttpMethod::Get,
                 [&](const GraphResult& r) { results.push_back(r); });
  // Nothing is scripted for this query, so it must come back with an error while its neighbour
  // succeeds.
  SocialSdk::API("/me/photos", HttpMethod::Get, [&](const GraphResult& r) { results.push_back(r); });
  Step();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].rawResult, R"({"data":[{"id":"9","installed":true}]})");
  EXPECT_FALSE(results[1].error.empty());

  AppRequestOptions invite;
  invite.message = "Join me";
  invite.excludeIds = {"1", "2"};
  invite.maxRecipients = 5;
  SocialSdk::ScriptNextAppRequest({"", false, R"({"request":"r1"})"});
  std::optional<DialogResult> dialog;
  SocialSdk::AppRequest(invite, [&](const DialogResult& r) { dialog = r; });
  // No share is scripted, so this one ends cancelled, yet its request must still appear in the
  // calls.
  SocialSdk::FeedShare({"", "https://example.invalid/game", "Game", "Game", "Play it", "", ""});  // no callback
  Step();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->rawResult, R"({"request":"r1"})");
  ASSERT_EQ(SocialSdk::calls().appRequests.size(), 1u);
  EXPECT_EQ(SocialSdk::calls().appRequests[0].maxRecipients, 5);
  EXPECT_EQ(SocialSdk::calls().shares[0].linkDescription, "Play it");
}

}  // namespace
}  // namespace engine
