/*
 * Checks the account session by what can be observed from outside: its stored values, the
 * callbacks it runs and the signed requests a fake account service receives. The first two tests
 * only set fields on the singleton and read back masked text and status codes. The others run on
 * the AccountTest fixture, where NewSession prepares a session, a call begins an operation, and
 * repeated ticks carry requests and replies until a recording callback fills a vector. Replies and
 * platform or social logins are scripted beforehand. The session is shared state, so tables that
 * need a clean start restart it for each case.
 */
#include "game/core/ClientSession.h"
#include "game/platform/AccountSession.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/io/SystemInfo.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/platform/AccountTestFixture_test.h"
#include "engine/object/GameObject.h"
#include "engine/platform/SocialPlatform.h"
#include "game/platform/NativeBridgeClient.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/native/KeychainIdentityStore.h"
#include "game/models/FriendListService.h"
#include "game/platform/FacebookGameBridge.h"

namespace game {
namespace {

// Restarts the client session on both sides of a test, because AccountSession is a singleton and a
// token or user id left by one test would otherwise be read by the next.
class AccountSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
  }
};

TEST_F(AccountSessionTest, TheSessionTokenIsMaskedInLogLinesFromTheMomentItIsSet) {
  AccountSession& session = AccountSession::Instance();
  EXPECT_EQ(session.GetSessionToken(), "");
  session.SetSessionToken("0f1e2d3c4b5a6978");
  EXPECT_EQ(session.GetSessionToken(), "0f1e2d3c4b5a6978");
  // Only the token itself is replaced, so the key before it and the parameter after it stay
  // readable in the log line.
  EXPECT_EQ(DebugLog::Mask("session=0f1e2d3c4b5a6978&x=1"), "session=[redacted]&x=1");

  // A new token is masked too, and the one it replaced stays masked.
  session.SetSessionToken("a1b2c3d4e5f60718");
  EXPECT_EQ(session.GetSessionToken(), "a1b2c3d4e5f60718");
  EXPECT_EQ(DebugLog::Mask("a1b2c3d4e5f60718 0f1e2d3c4b5a6978"), "[redacted] [redacted]");
}

// Runs three status queries over one table. The account is fixed at u1, so a row bound to u1 is
// bound to this account and a row bound to u9 belongs to another one.
TEST_F(AccountSessionTest, StatusQueriesReadTheLinkAndTheBinding) {
  // As a platform user id the placeholder means that no platform player is present; as a linked id
  // it gives the same answers as an account with no link.
  const std::string blank = AccountSession::kPlaceholder;
  struct Case {
    const char* name;
    std::string platformUserId;
    std::optional<std::string> linkedPlatformId;
    std::string boundUserId;
    std::string linkFlag;
    int32_t platformLinkState;
    int32_t linkStatus;
    int32_t conflictStatus;
  };
  const Case cases[] = {
      {"no platform player", blank, std::nullopt, "", "", 0, 1, 3},
      {"no platform player, bound elsewhere", blank, std::nullopt, "u9", "", 0, 1, 3},
      {"free player, account not linked", "42", std::nullopt, "", "", 1, 0, 3},
      {"free player, account linked with another player", "42", "77", "", "", 1, 0, 2},
      {"linked with this player", "42", "42", "u1", "", 2, 1, 3},
      {"bound to this account", "42", blank, "u1", "", 1, 2, 3},
      {"bound elsewhere, account linked", "42", "77", "u9", "", 1, 2, 0},
      {"bound elsewhere, account unlinked", "42", blank, "u9", "", 1, 2, 0},
      {"bound elsewhere, unlinked, flagged", "42", std::nullopt, "u9", AccountSession::AcceptedTextB, 1, 2, 1},
  };
  for (const Case& c : cases) {
    // Each row starts from a restarted session, so that only the fields set below decide its three
    // answers.
    ClientSession::Restart();
    AccountSession& session = AccountSession::Instance();
    session.SetUserId("u1");
    session.SetPlatformUserId(c.platformUserId);
    session.SetLinkedPlatformId(c.linkedPlatformId);
    session.SetBoundUserId(c.boundUserId);
    session.SetLinkFlag(c.linkFlag);
    // The link state is 0 without a platform player, 2 when the linked id equals the player's id,
    // and 1 otherwise. Player 42 with link 77 therefore gives 1, and with link 42 gives 2.
    EXPECT_EQ(session.GetPlatformLinkState(), c.platformLinkState) << c.name;
    // A missing player or a matching link gives 1, and the matching link wins even if a binding is
    // set. Otherwise an empty binding gives 0 and a filled one gives 2, whether it names u1 or u9.
    EXPECT_EQ(session.GetLinkStatus(), c.linkStatus) << c.name;
    // 3 means no conflict. A free player whose account is linked with another player gives 2; a
    // player bound to another account gives 0, or 1 in the row that also carries the link flag.
    // Without a platform player the binding to u9 is ignored and the answer stays 3.
    EXPECT_EQ(session.GetConflictStatus(), c.conflictStatus) << c.name;
  }
}

// ---- the request machine against the fake account service ----

class AccountMachineTest : public AccountTest {};

// Follows one login from the call to its effects: the callback, the stored profile, the request
// the server saw, and the token and user id that the command queue then uses.
TEST_F(AccountMachineTest, TheLoginSendsSevenSignedParametersAndTheNextBatchCarriesItsToken) {
  AccountSession& session = NewSession();
  accounts_->AddAccount(session.GetStoredIdentity(), {"u7", "Ayla", "", "av3", "tok-9c1e", "", "0", "0"});
  std::vector<std::string> first;
  std::vector<std::string> second;
  EXPECT_TRUE(session.BeginLogin(Record(first)));
  // A second operation in the same frame does not begin.
  EXPECT_FALSE(session.BeginLinkPlatform(Record(second)));
  // The refused operation hears of its failure through its own callback before the call returns,
  // with no tick between. The login already begun must not be disturbed by it, so its vector is
  // still empty.
  EXPECT_EQ(second, std::vector<std::string>{AccountSession::FailureText});
  EXPECT_TRUE(first.empty());

  // The callback is the sign that the reply has been handled, so the values below are read only
  // after it has run.
  ASSERT_TRUE(TickUntil([&] { return !first.empty(); }));
  EXPECT_EQ(first, std::vector<std::string>{AccountSession::AcceptedTextA});
  EXPECT_EQ(session.GetUserId(), "u7");
  EXPECT_EQ(session.GetSessionToken(), "tok-9c1e");
  EXPECT_EQ(session.GetNickname(), "Ayla");
  EXPECT_EQ(session.GetAvatarId(), "av3");
  EXPECT_EQ(session.GetCurrentState(), AccountSession::kIdle);

  const auto logins = RequestsTo(ServerConfig::kLoginPath);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_TRUE(logins[0].signatureOk) << "signed with the session's suffix";
  const auto params = Params(logins[0]);
  // Comparing the whole map makes an extra parameter fail the test as surely as a missing one. No
  // identity was kept in the keychain here, so the stored identity sent equals the device
  // identity.
  EXPECT_EQ(params, (std::map<std::string, std::string>{
                        {std::string(ProtocolKeys::kPlatformCode), AccountSession::AcceptedTextB},
                        {std::string(ProtocolKeys::kDeviceIdentity), DeviceUtil::GetDeviceId()},
                        {std::string(ProtocolKeys::kStoredIdentity), DeviceUtil::GetDeviceId()},
                        {std::string(ProtocolKeys::kLinkedPlatformId), AccountSession::kPlaceholder},
                        {std::string(ProtocolKeys::kNickname), ""},
                        {std::string(ProtocolKeys::kSpareText), AccountSession::AcceptedTextA},
                        {std::string(ProtocolKeys::kOperatingSystem), engine::SystemInfo::operatingSystem()}}));

  // The command queue sends the new token with the next batch.
  net().Enqueue(Command(130001), true);
  ASSERT_TRUE(Flush());
  ASSERT_FALSE(server_->batches().empty());
  EXPECT_EQ(server_->batches().back().session, "tok-9c1e");
  EXPECT_EQ(server_->batches().back().userId, "u7");
}

// A reply that cannot be read in full must end the login with the failure text and leave the
// session as it was, with no part of the profile taken over.
TEST_F(AccountMachineTest, ABadLoginReplyFailsAtOnceAndWritesNothing) {
  // The head leaves three braces open, which each row closes after adding its own fields. It
  // already holds a valid account id and token, so a handler that stored values before checking
  // the later fields would be caught.
  const std::string profileHead = R"({"result":{"account_id":"u8","profile":{"session_token":"t-8",)";
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"not JSON", "<html>garbage"},
      {"a list", "[1,2]"},
      {"no profile", R"({"result":{"account_id":"u8"}})"},
      {"wait not decimal", profileHead + R"("wait_seconds":"5s","chat_ban_seconds":"0"}}})"},
      {"chat ban not decimal", profileHead + R"("wait_seconds":"0","chat_ban_seconds":"1.5"}}})"},
      {"chat ban missing", profileHead + R"("wait_seconds":"0"}}})"},
      {"wait reason not decimal", profileHead + R"("wait_seconds":"0","chat_ban_seconds":"0","wait_reason":"x"}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();  // the error box of the case before goes
    AccountSession& session = NewSession();
    // Gives the session a token beforehand, so that the check below can tell an untouched token
    // from one that was overwritten or cleared.
    session.SetSessionToken("old-token");
    accounts_->SetLoginReply(c.body);
    std::vector<std::string> results;
    ASSERT_TRUE(session.BeginLogin(Record(results)));
    // Ends on the reply, long before the operation's 10 s.
    ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{AccountSession::FailureText});
    EXPECT_EQ(session.GetUserId(), "");
    EXPECT_EQ(session.GetSessionToken(), "old-token");
    EXPECT_FALSE(KeychainIdentityStore::Read().has_value()) << "nothing stored";
  }
}

// Pins the exact frame on which an operation times out: the remaining time is tested first and
// reduced afterwards, so reaching zero takes effect one step later.
TEST_F(AccountMachineTest, TheTimeoutIsTestedBeforeTheSubtraction) {
  // No account endpoint: the login sends nothing and can only time out.
  ServerConfig::SetEndpointAddresses(Endpoint::Account, "", "");
  ServerConfig::ApplyNormalOrder();
  AccountSession& session = NewSession();
  std::vector<std::string> results;
  ASSERT_TRUE(session.BeginLogin(Record(results)));
  Tick(0.25f);  // entered: 10 s left
  // Forty steps of 0.25 s take exactly 10 s, since 0.25 has an exact binary form and no rounding
  // error builds up. The last step leaves 0, and only the following Tick finds it and fires.
  for (int i = 0; i < 40; ++i) Tick(0.25f);  // 10 s used up, a quarter second at a time
  EXPECT_TRUE(results.empty()) << "the step that reaches 0 does not fire yet";
  Tick(0.25f);
  EXPECT_EQ(results, std::vector<std::string>{AccountSession::TimeoutText});
  EXPECT_TRUE(session.IsIdle());
}

// A timed-out request can still be answered. Its values are taken over, but its callback has been
// used up and the operation now running must not be ended by it.
TEST_F(AccountMachineTest, AReplyAfterTheTimeoutStoresItsValuesAndCallsNothing) {
  AccountSession& session = NewSession();
  // The flag is atomic because the server's handler polls it while the test's own thread sets it.
  std::atomic<bool> release{false};
  // A slow server: the login's reply comes only when the test lets it.
  server_->ServeSigned("/" + std::string(ServerConfig::kLoginPath), kAccountSuffix,
                       [&release](const FakeGameServer::Signed&) {
                         // The wait is limited to 20000 sleeps of 1 ms, so the handler returns
                         // after roughly 20 s even if the flag is never set.
                         for (int i = 0; i < 20000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                         return std::string(R"({"result":{"account_id":"u5","profile":{"session_token":"t-late",)"
                                            R"("wait_seconds":"0","chat_ban_seconds":"10","nickname":"Late"}}})");
                       });
  std::vector<std::string> results;
  ASSERT_TRUE(session.BeginLogin(Record(results)));
  // The request must have reached the server before time is moved on; otherwise the login could
  // time out without any late reply to follow.
  ASSERT_TRUE(TickUntil([&] { return server_->requestCount() >= 1; }));
  // This is 44 frames of 0.25 s, enough to pass the 10 s limit and the one further step on which
  // the timeout fires.
  TickFor(11.0f);
  EXPECT_EQ(results, std::vector<std::string>{AccountSession::TimeoutText});

  // Another operation is in flight when the late reply comes: it stays so.
  ServerConfig::SetEndpointAddresses(Endpoint::Account, server_->HostUrl("/"), server_->Url("/"));
  std::vector<std::string> other;
  ASSERT_TRUE(session.BeginGetTransferCode(Record(other)));
  // One frame lets the second operation enter its state before the late reply is let go.
  Tick();
  release = true;
  // No callback marks the late reply's arrival, so the test watches for the user id it stores.
  ASSERT_TRUE(TickUntil([&] { return session.GetUserId() == "u5"; }));
  Tick();
  EXPECT_EQ(session.GetSessionToken(), "t-late");
  EXPECT_EQ(session.GetNickname(), "Late");
  EXPECT_EQ(KeychainIdentityStore::Read(), session.GetDeviceIdentity()) << "the identity is stored";
  EXPECT_EQ(results.size(), 1u) << "the timed-out callback is not called again";
  EXPECT_TRUE(other.empty()) << "the late reply does not end the operation in flight";
  EXPECT_EQ(session.GetCurrentState(), AccountSession::kTransferCodeState);
}

// The remaining ban counts down with frame time and is reported in whole seconds.
TEST_F(AccountMachineTest, AChatBanOfTenLeavesSevenSecondsAfterTwoPointSix) {
  AccountSession& session = NewSession();
  accounts_->AddAccount(session.GetStoredIdentity(), {"u3", "", "", "", "t", "", "0", "10"});
  std::vector<std::string> results;
  session.BeginLogin(Record(results));
  ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
  EXPECT_EQ(session.GetChatBanSeconds(), 10);
  EXPECT_EQ(session.GetRemainingSeconds(), 10);
  // Frames of 0.2 s show that fractions of a second add up from frame to frame. 10 less 2.6 leaves
  // 7.4, which is reported as 7, where rounding up would give 8.
  TickFor(2.6f, 0.2f);
  EXPECT_EQ(session.GetRemainingSeconds(), 7);
}

// Covers where the stored identity comes from and how a login replaces it. An empty text in the
// keychain counts as nothing kept, so the device identity is used in its place.
TEST_F(AccountMachineTest, TheStoredIdentityComesFromTheKeychainOrIsTheDeviceIdentity) {
  struct Case {
    const char* name;
    std::optional<std::string> kept;
    bool deviceIdentity;
  };
  for (const Case& c : {Case{"empty store", std::nullopt, true}, Case{"empty text kept", "", true},
                        Case{"an identity kept", "kept-identity-1", false}}) {
    SCOPED_TRACE(c.name);
    RestartSession();
    // Written before NewSession, so that the session already finds the kept identity when it is
    // initialised.
    if (c.kept) KeychainIdentityStore::Write(*c.kept);
    AccountSession& session = NewSession();
    EXPECT_EQ(session.GetDeviceIdentity(), DeviceUtil::GetDeviceId());
    // The kept value is dereferenced only in the case that has one to compare with, so the row
    // with an empty optional never reaches it.
    EXPECT_EQ(session.GetStoredIdentity(), c.deviceIdentity ? session.GetDeviceIdentity() : *c.kept);

    // A login logs in with the kept identity and keeps the device's from then on.
    std::vector<std::string> results;
    session.BeginLogin(Record(results));
    ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
    // The identity used for the login is read from the request the server received, because the
    // session's own copy has been replaced by the device identity by the time the callback runs.
    EXPECT_EQ(Params(RequestsTo(ServerConfig::kLoginPath).back())[std::string(ProtocolKeys::kStoredIdentity)],
              c.deviceIdentity ? session.GetDeviceIdentity() : *c.kept);
    EXPECT_EQ(session.GetStoredIdentity(), session.GetDeviceIdentity());
    engine::Keychain::ReloadForTesting();
    EXPECT_EQ(KeychainIdentityStore::Read(), session.GetDeviceIdentity());
  }
}

// A player who is signed in already must not be asked again, while the other one is prompted once.
// Both ways end with the same platform id and alias and one request for the web user id.
TEST_F(AccountMachineTest, ThePlatformSignInPromptsOnlyAPlayerNotSignedInYet) {
  struct Case {
    const char* name;
    bool signedInAlready;
    int32_t prompts;
  };
  for (const Case& c : {Case{"signed in already", true, 0}, Case{"signs in now", false, 1}}) {
    SCOPED_TRACE(c.name);
    RestartSession();
    server_->ServeSigned("/" + std::string(ServerConfig::kWebUserIdPath), kAccountSuffix,
                         [](const FakeGameServer::Signed&) { return std::string(R"({"result":"web-1"})"); });
    if (c.signedInAlready) {
      engine::SocialPlatform::ScriptSignedIn({"Ayla", "G:42"});
    } else {
      engine::SocialPlatform::ScriptNextAuthenticate(true, {"Ayla", "G:42"});
    }
    AccountSession& session = NewSession();
    session.SetUserId("u1");
    const size_t before = RequestsTo(ServerConfig::kWebUserIdPath).size();
    std::vector<std::string> results;
    ASSERT_TRUE(session.BeginPlatformSignIn(Record(results)));
    // Waits for the callback and for the web user id, because the prompted sign-in reports the
    // accepted text rather than the web id, so its callback alone does not show that the id has
    // come.
    ASSERT_TRUE(TickUntil([&] { return !results.empty() && session.GetWebUserIdReceived(); }));
    EXPECT_EQ(engine::SocialPlatform::authenticateCalls(), c.prompts);
    // The platform reports the player as G:42 and the session keeps only 42, the part after the
    // prefix.
    EXPECT_EQ(session.GetPlatformUserId(), "42");
    EXPECT_EQ(session.GetPlatformAlias(), "Ayla");
    EXPECT_EQ(RequestsTo(ServerConfig::kWebUserIdPath).size(), before + 1);
    EXPECT_TRUE(session.GetWebUserIdReceived());
    // The web user id's reply text is the operation's result.
    EXPECT_EQ(results, std::vector<std::string>{c.signedInAlready ? "web-1" : AccountSession::AcceptedTextA});
  }
}

// A platform sign-in after an earlier one asks for the identity proof at
// once (the account service holds no user), and again when its web user id
// comes, whether or not the first proof's sign-in has answered meanwhile:
// the order of the two replies decides nothing.
TEST_F(AccountMachineTest, TheWebUserIdsReplyAsksForTheProofWhicheverReplyCameFirst) {
  // The address is static and cleared inside the loop, so it is kept here and put back after the
  // last case.
  const std::string accountAddress = AccountWebClient::accountServiceAddress;
  for (const bool proofAnsweredFirst : {false, true}) {
    SCOPED_TRACE(proofAnsweredFirst ? "the proof's sign-in answered first" : "the web user id came first");
    RestartSession();
    server_->ServeSigned("/" + std::string(ServerConfig::kWebUserIdPath), kAccountSuffix,
                         [](const FakeGameServer::Signed&) { return std::string(R"({"result":"web-1"})"); });
    engine::SocialPlatform::ScriptSignedIn({"Ayla", "G:42"});
    // The web client itself sends nothing here: no service address.
    AccountWebClient::accountServiceAddress.clear();
    // The proof request goes through the native bridge object, so the bridge client and both web
    // components must sit on it before the sign-in begins.
    engine::GameObject* holder = engine::GameObject::Create(native::kBridgeObject);
    holder->AddComponent<NativeBridgeClient>();
    AccountWebService* web = holder->AddComponent<AccountWebService>();
    holder->AddComponent<AccountWebClient>();
    Tick();
    AccountSession& session = NewSession();
    session.SetUserId("u1");
    // Marks a web user id as received already, which makes this the later sign-in that asks for a
    // proof at once.
    session.SetWebUserIdReceived(true);
    const int32_t before = engine::SocialPlatform::signatureCalls();
    std::vector<std::string> results;
    ASSERT_TRUE(session.BeginPlatformSignIn(Record(results)));
    ASSERT_TRUE(TickUntil([&] { return engine::SocialPlatform::signatureCalls() > before; }));
    EXPECT_EQ(RequestsTo(ServerConfig::kWebUserIdPath).size(), 0u) << "the web user id not asked yet";
    // Stands in for the answer to the first proof by giving the web service a user directly,
    // before the web user id's reply has been handled.
    if (proofAnsweredFirst) web->SetUserId("w1");
    ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
    // One signature is asked for at the start and one when the web user id comes, so both orders
    // must add exactly two.
    EXPECT_EQ(engine::SocialPlatform::signatureCalls(), before + 2);
  }
  AccountWebClient::accountServiceAddress = accountAddress;
}

// A side reply (the web user id, or the report of the account service's
// id) ends the platform sign-in it was sent for, and nothing else: an
// operation of another state runs on.
TEST_F(AccountMachineTest, ASideReplyEndsOnlyThePlatformSignIn) {
  for (const bool report : {false, true}) {
    SCOPED_TRACE(report ? "the report" : "the web user id");
    RestartSession();
    for (std::string_view path : {ServerConfig::kWebUserIdPath, ServerConfig::kWebUserIdReportPath}) {
      server_->ServeSigned("/" + std::string(path), kAccountSuffix,
                           [](const FakeGameServer::Signed&) { return std::string(R"({"result":"web-1"})"); });
    }
    AccountSession& session = NewSession();
    session.SetUserId("u1");
    session.SetPlatformUserId("");
    // Without a platform id the link sends nothing and waits for its time-out.
    std::vector<std::string> results;
    ASSERT_TRUE(session.BeginLinkPlatform(Record(results)));
    // The link has to be in its own state before the side request goes out, or the test would not
    // show that a running operation survives the reply.
    ASSERT_TRUE(TickUntil([&] { return session.GetCurrentState() == AccountSession::kLinkPlatform; }));
    const std::string_view path = report ? ServerConfig::kWebUserIdReportPath : ServerConfig::kWebUserIdPath;
    const size_t before = RequestsTo(path).size();
    if (report) {
      session.ReportWebUserId("web-1");
    } else {
      session.RequestWebUserId();
    }
    // Makes sure the side request really reached the server; without that, an operation that runs
    // on would prove nothing.
    ASSERT_TRUE(TickUntil([&] { return RequestsTo(path).size() > before; }));
    // Time for the reply to come back and be handled: it must end nothing.
    EXPECT_FALSE(TickUntil([&] { return !results.empty(); }, 300));
    EXPECT_EQ(session.GetCurrentState(), AccountSession::kLinkPlatform);
  }
}

// Follows the friends operation from the social network's friend list, through the account
// service's reply, to the invitations that are left pending.
TEST_F(AccountMachineTest, TheFriendsReplyInvitesThoseWhoAreNotFriendsYetThenSuggests) {
  server_->ServeSigned("/" + std::string(ServerConfig::kSocialFriendsPath), kAccountSuffix,
                       [](const FakeGameServer::Signed&) {
                         // The reply mixes usable lists with a number and a bare string. Only the
                         // texts inside the lists become candidates, here u1, u2 and u3, and the
                         // other entries are passed over without failing the reply.
                         return std::string(R"({"result":[{"a":["u1","u2"]},{"b":["u3"],"n":1},"x"]})");
                       });
  engine::SocialSdk::Init({});
  engine::SocialSdk::ScriptNextLoginSuccess({"fb-token-51", "fb-7", {}, 0});
  engine::SocialSdk::ScriptGraphReply(std::string(FacebookGameBridge::kFriendsQuery),
                                      R"({"data":[{"id":"f1","name":"A","installed":true},{"id":"f2","name":"B","installed":true}]})");
  Tick();
  engine::SocialSdk::LogInWithReadPermissions({"user_friends"}, [](const engine::LoginResult&) {});
  Tick();
  ASSERT_TRUE(FacebookGameBridge::IsLoggedIn());
  PlayerSummary friendU2;
  friendU2.userId = "u2";
  // With u2 already in the friend list, the reply holds one user who must be left out of the
  // invitations.
  FriendListService::Instance().friends.push_back(friendU2);

  AccountSession& session = NewSession();
  session.SetUserId("u1");
  std::vector<std::string> results;
  std::vector<int32_t> states;
  ASSERT_TRUE(session.BeginSocialFriends(Record(results)));
  ASSERT_TRUE(TickUntil([&] {
    // TickUntil runs this test before each frame, so a state is noted when it differs from the
    // last one seen. The first sample is taken before any frame has run.
    if (states.empty() || states.back() != session.GetCurrentState()) states.push_back(session.GetCurrentState());
    return !results.empty();
  }));
  // The operation passes through 10, 11 and 12 in that order, starting from 1 because beginning it
  // does not yet change the state, and returning to 1 when the callback has run.
  EXPECT_EQ(states, (std::vector<int32_t>{1, 10, 11, 12, 1}));
  std::vector<std::string> invited;
  for (const PlayerSummary& entry : FacebookGameBridge::PendingInvites()) invited.push_back(entry.userId);
  // u2 drops out as a friend already, which leaves u1 and u3 in the order of the reply.
  EXPECT_EQ(invited, (std::vector<std::string>{"u1", "u3"}));
  const auto sent = RequestsTo(ServerConfig::kSocialFriendsPath);
  ASSERT_EQ(sent.size(), 1u);
  // The ids that the social network returned are sent as one JSON array in a single parameter.
  EXPECT_EQ(Params(sent[0])[std::string(ProtocolKeys::kFriendIds)], R"(["f1","f2"])");
}

TEST_F(AccountMachineTest, TheSocialLinkSendsTheAccessTokenAndNoLogLineShowsIt) {
  // Logging is switched on because the last check, that the token is in no log line, would pass
  // trivially with nothing logged.
  DebugLog::SetEnabled(true);
  server_->ServeSigned("/" + std::string(ServerConfig::kSocialLinkPath), kAccountSuffix,
                       [](const FakeGameServer::Signed&) { return std::string(R"({"result":"ok"})"); });
  AccountSession& session = NewSession();
  session.SetUserId("u1");
  std::vector<std::string> results;
  // Not logged in to the social network: the bridge readies its library
  // first and the link waits; nothing is sent.
  ASSERT_TRUE(session.BeginSocialLink(Record(results)));
  Tick();
  Tick();
  EXPECT_TRUE(RequestsTo(ServerConfig::kSocialLinkPath).empty());

  engine::SocialSdk::ScriptNextLoginSuccess({"fb-token-51", "fb-7", {}, 0});
  engine::SocialSdk::LogInWithReadPermissions({"public_profile"}, [](const engine::LoginResult&) {});
  // The link needs both the library ready and a user logged in, so the test waits for the two
  // together before trying again.
  ASSERT_TRUE(TickUntil([] { return FacebookGameBridge::IsInitialized() && FacebookGameBridge::IsLoggedIn(); }));
  session.Abort(AccountSession::AcceptedTextA);  // the waiting link gives up
  // Empties the vector after the abort, so that the wait below can only be ended by the second
  // link's result.
  results.clear();
  ASSERT_TRUE(session.BeginSocialLink(Record(results)));
  ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<std::string>{AccountSession::AcceptedTextA});
  const auto sent = RequestsTo(ServerConfig::kSocialLinkPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Params(sent[0])[std::string(ProtocolKeys::kSocialUserId)], "fb-7");
  EXPECT_EQ(Params(sent[0])[std::string(ProtocolKeys::kSocialAccessToken)], "fb-token-51");
  EXPECT_FALSE(log().Contains("fb-token-51"));
}

// The nickname changes only on an accepted reply. A refusal hands the server's own text to the
// callback, an unreadable reply gives the failure text, and an empty nickname is dropped without a
// request or a callback.
TEST_F(AccountMachineTest, ANicknameChangeTakesTheNicknameOnlyWhenTheServerAccepts) {
  const struct {
    const char* name;
    std::string nickname;
    std::string reply;
    std::string result;  // empty: the callback is not called
    std::string kept;
  } cases[] = {
      {"accepted", "Bo", R"({"result":"ok"})", AccountSession::AcceptedTextA, "Bo"},
      {"refused with a text", "Bo", R"({"result":"taken"})", "taken", "Ayla"},
      {"not an object", "Bo", "oops", AccountSession::FailureText, "Ayla"},
      {"an empty nickname", "", R"({"result":"ok"})", "", "Ayla"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    server_->ServeSigned("/" + std::string(ServerConfig::kNicknameChangePath), kAccountSuffix,
                         [reply = c.reply](const FakeGameServer::Signed&) { return reply; });
    AccountSession& session = NewSession();
    session.SetUserId("u1");
    session.SetNickname("Ayla");
    const size_t before = RequestsTo(ServerConfig::kNicknameChangePath).size();
    std::vector<std::string> results;
    session.ChangeNickname(c.nickname, Record(results));
    if (c.result.empty()) {
      // Lets 60 frames pass, so that a request or callback that should not happen would have time
      // to show up.
      Idle();
      EXPECT_TRUE(results.empty());
      EXPECT_EQ(RequestsTo(ServerConfig::kNicknameChangePath).size(), before) << "nothing sent";
    } else {
      ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
      EXPECT_EQ(results, std::vector<std::string>{c.result});
      EXPECT_EQ(Params(RequestsTo(ServerConfig::kNicknameChangePath).back())[std::string(ProtocolKeys::kNewNickname)],
                c.nickname);
    }
    EXPECT_EQ(session.GetNickname(), c.kept);
  }
}

// With the aids off the call returns false and changes nothing; with them on it replaces both the
// device and the stored identity and causes one client restart.
TEST_F(AccountMachineTest, TheTypedIdentityIsADevelopmentAidOnly) {
  for (bool aids : {false, true}) {
    SCOPED_TRACE(aids ? "aids on" : "aids off");
    BuildConfig::DevelopmentAids = aids;
    AccountSession& session = NewSession();
    const std::string device = session.GetDeviceIdentity();
    const int restartsBefore = restarts_;
    EXPECT_EQ(session.ApplyTypedIdentity("typed-1"), aids);
    EXPECT_EQ(session.GetDeviceIdentity(), aids ? "typed-1" : device);
    EXPECT_EQ(session.GetStoredIdentity(), aids ? "typed-1" : device);
    Tick();
    // Counted after a Tick, which gives the restart a frame to take place, and compared with the
    // earlier count because the counter runs on across both cases.
    EXPECT_EQ(restarts_, restartsBefore + (aids ? 1 : 0));
  }
}

}  // namespace
}  // namespace game
