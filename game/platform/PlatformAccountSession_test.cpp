/*
 * Checks what a platform sign-in writes into the account session, using scripted platform answers.
 * The parameterised test sends each case through the request machine, from BeginPlatformSignIn
 * over Update to the answer some frames later. The other tests call PlatformSignIn directly with a
 * player who is signed in already, so the session is written at once; they cover signing out and
 * the request for the identity proof.
 */
#include "game/platform/PlatformAccountSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "engine/platform/SocialPlatform.h"
#include "game/core/DebugLog.h"
#include "game/platform/NativeBridgeClient.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/native/NativeBridge.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

using engine::SocialPlatform;

// Each test scripts the platform afresh: the runtime's start restarts the
// engine's services.
class PlatformAccountSessionTest : public engine::RuntimeTest, public ::testing::WithParamInterface<size_t> {
 public:
  // The case table is local to the test body, but the instantiation at namespace scope needs its
  // size, so the number stands here, public. A static_assert keeps both in step: a new case must
  // raise it.
  static constexpr size_t kSignInCaseCount = 8;

 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    // The session restarts before the base teardown, while the runtime is still up.
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  // Fetched afresh on each call, since the instance can be replaced. The reference cast throws if
  // the current session is of another type.
  static PlatformAccountSession& Session() { return dynamic_cast<PlatformAccountSession&>(AccountSession::Instance()); }
};

// Each case on a session and a platform of its own.
using PlatformSignInTest = PlatformAccountSessionTest;

TEST_P(PlatformSignInTest, SignInCasesWriteTheSessionAsThePlatformAnswers) {
  const std::string placeholder(AccountSession::kPlaceholder);
  const std::string failed(PlatformAccountSession::kSignInFailedText);
  const std::string accepted(AccountSession::AcceptedTextA);
  struct Case {
    const char* name;
    // Building the table runs no script; only the chosen case calls its own, once the session is
    // prepared.
    std::function<void()> script;
    // True where the platform has to be asked: the flag is raised before Authenticate and falls
    // when the answer comes.
    bool runningWhileWaiting;
    int32_t authenticateCalls;
    std::string alias;
    std::string platformId;
    std::string boundUserId;
    std::string resultText;
    int32_t pendingState;  // 1: the sign-in ended the operation
  };
  // Ids lose each "G:" wherever it stands: "G:1G:2" becomes "1G:2" and then "12", while "P:5"
  // stays whole. A pending state of 0 is expected where PlatformSignIn returns without ending the
  // operation, which are the cases with no authenticate call.
  const Case cases[] = {
      // Signed in already: applied at once; the web user id's reply ends it.
      {"signed in already", [] { SocialPlatform::ScriptSignedIn({"Ayla", "G:42"}); }, false, 0, "Ayla", "42", "",
       accepted, 0},
      {"authenticated", [] { SocialPlatform::ScriptNextAuthenticate(true, {"Bo", "G:7"}); }, true, 1, "Bo", "7", "",
       accepted, 1},
      {"linked with this platform id", [] {
         SocialPlatform::ScriptNextAuthenticate(true, {"Bo", "G:7"});
         // The link is compared with the stripped id, so "7" matches "G:7" and the bound id
         // becomes the session's own user id, user-9.
         AccountSession::Instance().SetLinkedPlatformId("7");
       },
       true, 1, "Bo", "7", "user-9", accepted, 1},
      {"linked with another platform id", [] {
         SocialPlatform::ScriptNextAuthenticate(true, {"Bo", "G:7"});
         // "8" differs from "7", so the bound id ends empty: the sign-in clears the old value
         // before it compares.
         AccountSession::Instance().SetLinkedPlatformId("8");
       },
       true, 1, "Bo", "7", "", accepted, 1},
      {"an id without the prefix is kept", [] { SocialPlatform::ScriptNextAuthenticate(true, {"Cy", "P:5"}); }, true,
       1, "Cy", "P:5", "", accepted, 1},
      {"every prefix goes", [] { SocialPlatform::ScriptNextAuthenticate(true, {"Cy", "G:1G:2"}); }, true, 1, "Cy",
       "12", "", accepted, 1},
      {"refused", [] { SocialPlatform::ScriptNextAuthenticate(false, {}, "denied"); }, true, 1, placeholder,
       placeholder, "", failed, 1},
      {"no platform", [] { SocialPlatform::ScriptActive(false); }, false, 0, placeholder, placeholder, "stale",
       "before", 0},
  };
  static_assert(std::size(cases) == kSignInCaseCount);
  const Case& c = cases[GetParam()];
  AccountSession& session = Session();
  session.Init();
  // These values tell a written field from an untouched one. Without a platform the sign-in
  // returns before it writes anything, so "stale" and "before" must survive.
  session.SetUserId("user-9");
  session.SetBoundUserId("stale");
  session.SetResultText("before");
  c.script();
  ASSERT_TRUE(session.BeginPlatformSignIn(nullptr)) << c.name;
  session.Update();  // enters the sign-in
  // Read between entering the sign-in and the platform's answer; after the next frames the flag
  // would be down in every case.
  EXPECT_EQ(AccountSession::platformSignInRunning, c.runningWhileWaiting) << c.name;
  Steps(2);
  EXPECT_FALSE(AccountSession::platformSignInRunning) << c.name;
  EXPECT_EQ(SocialPlatform::authenticateCalls(), c.authenticateCalls) << c.name;
  EXPECT_EQ(session.GetPlatformAlias(), c.alias) << c.name;
  EXPECT_EQ(session.GetPlatformUserId(), c.platformId) << c.name;
  EXPECT_EQ(session.GetBoundUserId(), c.boundUserId) << c.name;
  EXPECT_EQ(session.GetResultText(), c.resultText) << c.name;
  EXPECT_EQ(session.GetPendingState(), c.pendingState) << c.name;
}

// The range excludes its end, so the indexes run from 0 to 7.
INSTANTIATE_TEST_SUITE_P(Cases, PlatformSignInTest,
                         ::testing::Range(size_t{0}, PlatformAccountSessionTest::kSignInCaseCount));

TEST_F(PlatformAccountSessionTest, SigningOutKeepsTheSessionTextUnlikeAFailedSignIn) {
  SocialPlatform::ScriptSignedIn({"Ayla", "G:42"});
  PlatformAccountSession& session = Session();
  session.PlatformSignIn();
  // Without a linked platform id the sign-in leaves the bound id empty, so it is set by hand to
  // show that signing out clears it.
  session.SetBoundUserId("u");
  session.SignOutOfPlatform();
  EXPECT_EQ(session.GetPlatformAlias(), AccountSession::kPlaceholder);
  EXPECT_EQ(session.GetPlatformUserId(), AccountSession::kPlaceholder);
  EXPECT_EQ(session.GetBoundUserId(), "");
  EXPECT_EQ(session.GetResultText(), AccountSession::AcceptedTextA);
  // The platform itself stays signed in: the identity query still answers.
  std::string alias;
  std::string id;
  session.GetPlatformIdentity(alias, id);
  EXPECT_EQ(alias, "Ayla");
  EXPECT_EQ(id, "42");

  // A failed sign-in resets the same identity fields but also replaces the result text.
  session.ClearPlatformIdentity();
  EXPECT_EQ(session.GetResultText(), PlatformAccountSession::kSignInFailedText);
}

TEST_F(PlatformAccountSessionTest, ASignInAsksForTheIdentityProofWhileTheAccountServiceHasNoUserId) {
  SocialPlatform::ScriptSignedIn({"Ayla", "G:42"});
  // The web client sends nothing here: no service address.
  const std::string accountAddress = AccountWebClient::accountServiceAddress;
  // The address is static and outlives this test, so it is saved above and put back at the end.
  // The checks between are EXPECTs, which do not leave early.
  AccountWebClient::accountServiceAddress.clear();
  engine::GameObject* holder = engine::GameObject::Create(native::kBridgeObject);
  holder->AddComponent<NativeBridgeClient>();
  AccountWebService* web = holder->AddComponent<AccountWebService>();
  holder->AddComponent<AccountWebClient>();
  Step();
  PlatformAccountSession& session = Session();
  // The proof is asked for at once only when the web user id is already in and the account service
  // exists with an empty user id.
  session.SetWebUserIdReceived(true);
  session.PlatformSignIn();
  Steps(3);
  EXPECT_EQ(SocialPlatform::signatureCalls(), 1);
  EXPECT_EQ(session.GetPlatformUserId(), "42");
  // An account service that knows the user needs no proof.
  web->SetUserId("w1");
  session.PlatformSignIn();
  Steps(3);
  // The count runs on over both sign-ins, so 1 means that the second asked for nothing.
  EXPECT_EQ(SocialPlatform::signatureCalls(), 1);
  AccountWebClient::accountServiceAddress = accountAddress;
}

}  // namespace
}  // namespace game
