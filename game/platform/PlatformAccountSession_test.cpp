#include "game/platform/PlatformAccountSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/PlatformQueue.h"
#include "engine/platform/SocialPlatform.h"
#include "game/core/DebugLog.h"
#include "game/core/NativeBridgeClient.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/native/NativeBridge.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::SocialPlatform;

class PlatformAccountSessionTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    SocialPlatform::ResetForTesting();
    engine::PlatformQueue::ResetForTesting();
    AccountSession::ResetForTesting();
    AccountWebService::ResetForTesting();
    NativeBridge::ResetForTesting();
    DebugLog::ResetForTesting();
  }
  static PlatformAccountSession& Session() { return dynamic_cast<PlatformAccountSession&>(AccountSession::Instance()); }
};

TEST_F(PlatformAccountSessionTest, SignInCasesWriteTheSessionAsThePlatformAnswers) {
  const std::string placeholder(AccountSession::kPlaceholder);
  const std::string failed(PlatformAccountSession::kSignInFailedText);
  struct Case {
    const char* name;
    std::function<void()> script;
    bool runningWhileWaiting;
    int32_t authenticateCalls;
    std::string alias;
    std::string platformId;
    std::string linkedUserId;
    std::string sessionText;
    int32_t requestState;  // -1: left as it was
    int32_t signInCode;    // 7: left as it was
    int32_t webSessionRequests;
  };
  const Case cases[] = {
      {"signed in already: applied at once", [] { SocialPlatform::ScriptSignedIn({"Ayla", "G:42"}); }, false, 0,
       "Ayla", "42", "", placeholder, -1, 7, 1},
      {"authenticated", [] { SocialPlatform::ScriptNextAuthenticate(true, {"Bo", "G:7"}); }, true, 1, "Bo", "7", "",
       placeholder, 1, 0, 1},
      {"linked with this platform id", [] {
         SocialPlatform::ScriptNextAuthenticate(true, {"Bo", "G:7"});
         AccountSession::Instance().SetLinkedPlatformId("7");
       },
       true, 1, "Bo", "7", "user-9", placeholder, 1, 0, 1},
      {"linked with another platform id", [] {
         SocialPlatform::ScriptNextAuthenticate(true, {"Bo", "G:7"});
         AccountSession::Instance().SetLinkedPlatformId("8");
       },
       true, 1, "Bo", "7", "", placeholder, 1, 0, 1},
      {"an id without the prefix is kept", [] { SocialPlatform::ScriptNextAuthenticate(true, {"Cy", "P:5"}); }, true,
       1, "Cy", "P:5", "", placeholder, 1, 0, 1},
      {"every prefix goes", [] { SocialPlatform::ScriptNextAuthenticate(true, {"Cy", "G:1G:2"}); }, true, 1, "Cy",
       "12", "", placeholder, 1, 0, 1},
      {"refused", [] { SocialPlatform::ScriptNextAuthenticate(false, {}, "denied"); }, true, 1, placeholder,
       placeholder, "", failed, 1, 7, 0},
      {"no platform", [] { SocialPlatform::ScriptActive(false); }, false, 0, placeholder, placeholder, "stale", "",
       -1, 7, 0},
  };
  for (const Case& c : cases) {
    Reset();
    AccountSession& session = Session();
    session.SetUserId("user-9");
    session.SetLinkedUserId("stale");
    session.signInCode = 7;
    session.requestState = -1;
    c.script();
    session.StartPlatformSignIn(false);
    EXPECT_EQ(AccountSession::platformSignInRunning, c.runningWhileWaiting) << c.name;
    Steps(2);
    EXPECT_FALSE(AccountSession::platformSignInRunning) << c.name;
    EXPECT_EQ(SocialPlatform::authenticateCalls(), c.authenticateCalls) << c.name;
    EXPECT_EQ(session.GetPlatformAlias(), c.alias) << c.name;
    EXPECT_EQ(session.GetPlatformUserId(), c.platformId) << c.name;
    EXPECT_EQ(session.GetLinkedUserId(), c.linkedUserId) << c.name;
    EXPECT_EQ(session.GetSessionText(), c.sessionText) << c.name;
    EXPECT_EQ(session.requestState, c.requestState) << c.name;
    EXPECT_EQ(session.signInCode, c.signInCode) << c.name;
    EXPECT_EQ(session.webSessionRequests, c.webSessionRequests) << c.name;
  }
}

TEST_F(PlatformAccountSessionTest, SigningOutKeepsTheSessionTextUnlikeAFailedSignIn) {
  SocialPlatform::ScriptSignedIn({"Ayla", "G:42"});
  PlatformAccountSession& session = Session();
  session.StartPlatformSignIn(false);
  session.SetLinkedUserId("u");
  session.SignOutPlatform();
  EXPECT_EQ(session.GetPlatformAlias(), AccountSession::kPlaceholder);
  EXPECT_EQ(session.GetPlatformUserId(), AccountSession::kPlaceholder);
  EXPECT_EQ(session.GetLinkedUserId(), "");
  EXPECT_EQ(session.GetSessionText(), AccountSession::kPlaceholder);
  // The platform itself stays signed in: the identity query still answers.
  std::string alias;
  std::string id;
  session.GetPlatformIdentity(alias, id);
  EXPECT_EQ(alias, "Ayla");
  EXPECT_EQ(id, "42");

  session.ClearPlatformIdentity();
  EXPECT_EQ(session.GetSessionText(), PlatformAccountSession::kSignInFailedText);
}

TEST_F(PlatformAccountSessionTest, ASignInAsksForTheIdentityProofWhileTheAccountServiceHasNoUserId) {
  SocialPlatform::ScriptSignedIn({"Ayla", "G:42"});
  // The web client sends nothing here: no service address.
  const std::string accountAddress = AccountWebClient::accountServiceAddress;
  AccountWebClient::accountServiceAddress.clear();
  engine::GameObject* holder = engine::GameObject::Create(native::kBridgeObject);
  holder->AddComponent<NativeBridgeClient>();
  AccountWebService* web = holder->AddComponent<AccountWebService>();
  holder->AddComponent<AccountWebClient>();
  Step();
  PlatformAccountSession& session = Session();
  session.webSessionReady = true;
  session.StartPlatformSignIn(false);
  Steps(3);
  EXPECT_EQ(SocialPlatform::signatureCalls(), 1);
  EXPECT_EQ(session.GetPlatformUserId(), "42");
  // An account service that knows the user needs no proof.
  web->SetUserId("w1");
  session.StartPlatformSignIn(false);
  Steps(3);
  EXPECT_EQ(SocialPlatform::signatureCalls(), 1);
  EXPECT_EQ(session.webSessionRequests, 2) << "a new sign-in asks for the web session again";
  AccountWebClient::accountServiceAddress = accountAddress;
}

}  // namespace
}  // namespace game
