#include "game/platform/AccountWebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Application.h"
#include "engine/media/GUI.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/runtime/WallClock.h"
#include "game/json/JsonCodec.h"
#include "game/api/NetTestFixture_test.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/native/NativeBridge.h"
#include "game/core/BuildConfig.h"
#include "game/ui/windows/PopupManager.h"
#include "testing/LoopbackHttpServer.h"

#include "testing/CutAfterReplyProxy.h"
namespace game {
namespace {

using engine::LoopbackHttpServer;

constexpr int64_t kNow = 1'900'000'000;  // seconds, UTC

class AccountWebClientTest : public NetTest {
 protected:
  void SetUp() override {
    extraTexts_ = {2242, 2246, 2253, 2255, 2256, 2269};
    NetTest::SetUp();
    // Each link report asks for the keyed lists again.
    server_->SetReply(KeyedListRequest::kCommand,
                      [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonData(JsonList())); });
    engine::WallClock::SetFixedUtcMillis(kNow * 1000);
    identityAddress_ = AccountWebClient::identityServiceAddress;
    accountAddress_ = AccountWebClient::accountServiceAddress;
    AccountWebClient::identityServiceAddress = web_.Url("/id");
    AccountWebClient::accountServiceAddress = web_.Url("/acct");
    engine::GameObject* holder = engine::GameObject::Create(native::kBridgeObject);
    bridge_ = holder->AddComponent<NativeBridgeClient>();
    session_ = holder->AddComponent<AccountWebService>();
    client_ = holder->AddComponent<AccountWebClient>();
    Frame();
    DebugLog::SetEnabled(true);
  }
  void TearDown() override {
    AccountWebClient::identityServiceAddress = identityAddress_;
    AccountWebClient::accountServiceAddress = accountAddress_;
    AccountWebClient::requestTimeoutSeconds = AccountWebClient::kRequestTimeoutSeconds;
    BuildConfig::DevelopmentAids = false;
    NetTest::TearDown();
  }

  void Reply(const std::string& method, const std::string& path, std::string body, int status = 200) {
    auto handler = [body, status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    };
    if (method == "GET") {
      web_.Get(path, handler);
    } else {
      web_.Post(path, handler);
    }
  }
  // Until every request started so far (and what its reply started) is done.
  bool Idle() {
    return PumpUntil([this] { return client_->requestsInFlight == 0; });
  }
  // The 340007 link reports sent to the game server, as "first,second".
  std::vector<std::string> LinkReports() {
    Advance(1.0f);
    EXPECT_TRUE(Flush()) << net().GetState() << " " << net().commands().size() << " " << net().genericRequests().size();
    std::vector<std::string> out;
    for (const auto& command : server_->CommandsOf(340007)) {
      const JsonObject& params = command.params.Get<JsonObject>();
      out.push_back(std::string(params.at(ProtocolKeys::kAccountFlag1).Get<bool>() ? "true" : "false") + "," +
                    (params.at(ProtocolKeys::kAccountFlag2).Get<bool>() ? "true" : "false"));
    }
    return out;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const auto& r : web_.requests()) out.push_back(r.method + " " + r.path);
    return out;
  }
  void ExpectNotLogged(const std::vector<std::string>& secrets) {
    for (const auto& line : log().lines()) {
      for (const auto& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
  }

  LoopbackHttpServer web_;
  NativeBridgeClient* bridge_ = nullptr;
  AccountWebService* session_ = nullptr;
  AccountWebClient* client_ = nullptr;
  std::string identityAddress_;
  std::string accountAddress_;
};

TEST(AccountWebClientRawValueTest, ExtractRawValueGivesExactlyThatMembersValue) {
  struct Case {
    const char* reply;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"user_id": 98765432109876543210, "x":1})", "user_id", "98765432109876543210"},
      {R"({"a":1,"user_id":42})", "user_id", "42"},  // the last member: no closing brace
      {R"({ "user_id" :  "u-7" })", "user_id", "u-7"},
      {R"({"other_user_id":5,"user_id":7})", "user_id", "7"},
      {R"({"n":{"user_id":9},"user_id":3})", "user_id", "3"},
      {R"({"x":"user_id","user_id":8})", "user_id", "8"},
      {R"({"user_id":true})", "user_id", "true"},
      {R"({"a":1})", "user_id", ""},
      {R"({"user_id":)", "user_id", ""},
      {"not json", "user_id", ""},
      {"", "user_id", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AccountWebClient::ExtractRawValue(c.reply, c.key), c.expected) << c.reply;
}

TEST_F(AccountWebClientTest, TheSessionKeepsItsRecordsAndResetsWhole) {
  EXPECT_EQ(AccountWebService::Instance(), session_);
  session_->SetOwnAccountId("a1");
  WebServiceRecord* own = session_->GetLinkedIdentity(AccountWebService::kOwnAccountKey);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->displayName, "");
  EXPECT_TRUE(own->flag);
  session_->StoreLinkedIdentity(AccountWebService::kOwnAccountKey, "a2", "Ayla", false);
  EXPECT_EQ(session_->GetLinkedIdentity(AccountWebService::kOwnAccountKey), own) << "the record stays";
  EXPECT_EQ(session_->GetOwnAccountId(), "a2");
  EXPECT_EQ(own->displayName, "Ayla");
  EXPECT_FALSE(own->flag);

  // A second session object gives way to the first.
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->AddComponent<AccountWebService>();
  Frame();
  EXPECT_EQ(AccountWebService::Instance(), session_);

  session_->SetUserId("u");
  session_->SetServiceToken("t");
  session_->ResetSession();
  EXPECT_EQ(session_->GetUserId(), "");
  EXPECT_EQ(session_->serviceToken(), "");
  EXPECT_EQ(session_->GetOwnAccountId(), "");
  EXPECT_TRUE(session_->linkedIdentities().empty());
}

TEST_F(AccountWebClientTest, TokenChecksReSignInOnlyOnceAnExpiryHasPassed) {
  Reply("POST", "/acct/v1/gamecenter/signin", R"({"user_id":5,"access_token":"svc-2"})");
  Reply("POST", "/id/v1/token", "{}");
  Reply("POST", "/acct/v1/users/5/accounts/a1/link", "{}");
  session_->SetKeptProofSignInAddress(web_.Url("/acct/v1/gamecenter/signin"));
  session_->SetKeptProofSignInBody("{}");
  session_->SetKeptPasswordSignInAddress(web_.Url("/id/v1/token"));
  session_->SetKeptPasswordSignInBody("{}");
  struct Case {
    const char* name;
    int64_t serviceExpiry;
    int64_t identityExpiry;
    int64_t secondExpiry;
    bool service;  // which check runs
    std::vector<std::string> requests;
  };
  const Case cases[] = {
      {"service token expiring now", kNow, 0, 0, true, {}},
      {"service token one second past", kNow - 1, 0, 0, true, {"POST /acct/v1/gamecenter/signin"}},
      {"identity tokens both valid", kNow + 100, kNow, kNow + 5, false, {}},
      {"first identity token past", kNow + 100, kNow - 1, kNow + 5, false, {"POST /id/v1/token"}},
      {"second identity token past", kNow + 100, kNow + 5, kNow - 1, false, {"POST /id/v1/token"}},
  };
  for (const Case& c : cases) {
    const size_t before = web_.requestCount();
    session_->SetServiceTokenExpiry(c.serviceExpiry);
    session_->SetIdentityTokenExpiry(c.identityExpiry);
    session_->SetSecondIdentityTokenExpiry(c.secondExpiry);
    if (c.service) {
      session_->CheckServiceToken();
    } else {
      session_->CheckIdentityTokens();
    }
    ASSERT_TRUE(Idle()) << c.name;
    std::vector<std::string> paths = Paths();
    paths.erase(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(before));
    // The password re-sign-in links again (a request of its own).
    if (!c.service && !paths.empty()) {
      ASSERT_EQ(paths.size(), 2u) << c.name;
      paths.pop_back();
    }
    EXPECT_EQ(paths, c.requests) << c.name << ": the proof re-sign-in sends no list request";
  }
  EXPECT_EQ(session_->serviceToken(), "svc-2");
}

TEST_F(AccountWebClientTest, TheGameCenterSignInSignsInListsAndReportsTheLink) {
  engine::Application::SetIdentifier("com.example.game");
  engine::SocialPlatform::ScriptSignedIn({"Ayla", "G:1", false});
  engine::SocialPlatform::ScriptNextSignature({"https://keys.example/k", {1, 2, 3}, {4, 5}, 1700000000123});
  Reply("POST", "/acct/v1/gamecenter/signin",
        R"({"user_id":98765432109876543210,"access_token":"svc-token-1","expires_at":"2000000000"})");
  Reply("GET", "/acct/v1/users/98765432109876543210/identities",
        R"({"user_id":98765432109876543210,"identities":[)"
        R"({"provider":"vesker","account_id":"a1","new_nickname":"Ayla","verified":true},)"
        R"({"provider":"google","account_id":"g1","new_nickname":"Ay","verified":"true"},"not an entry"]})");

  client_->RequestIdentityProof();
  ASSERT_TRUE(PumpUntil([&] { return web_.requestCount() >= 2; }));
  ASSERT_TRUE(Idle());

  const auto requests = web_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST /acct/v1/gamecenter/signin");
  const std::string proofBody =
      R"({"auth":{"public_key_url":"https://keys.example/k","signature":"AQID","salt":"BAU=",)"
      R"("timestamp":1700000000123,"player_id":"G:1","bundle_id":"com.example.game"}})";
  EXPECT_EQ(requests[0].body, proofBody);
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(requests[0].Header("Content-Length"), std::to_string(proofBody.size()));
  EXPECT_EQ(requests[0].Header(AccountWebClient::kClientHeader), "true");
  EXPECT_EQ(requests[1].method + " " + requests[1].path, "GET /acct/v1/users/98765432109876543210/identities");
  EXPECT_EQ(requests[1].Header("Authorization"), "Bearer svc-token-1");

  EXPECT_TRUE(client_->proofReceived);
  EXPECT_EQ(session_->GetKeptProofSignInBody(), proofBody);
  EXPECT_EQ(session_->GetUserId(), "98765432109876543210");
  EXPECT_EQ(session_->serviceToken(), "svc-token-1");
  EXPECT_EQ(session_->GetServiceTokenExpiry(), 2000000000);
  EXPECT_EQ(AccountSession::Instance().reportedWebUserIds, std::vector<std::string>{"98765432109876543210"});
  const WebServiceRecord* own = session_->GetLinkedIdentity(AccountWebService::kOwnAccountKey);
  const WebServiceRecord* google = session_->GetLinkedIdentity("google");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(google, nullptr);
  EXPECT_EQ(own->accountId, "a1");
  EXPECT_EQ(own->displayName, "Ayla");
  EXPECT_FALSE(own->flag) << "a boolean true is not the text \"true\"";
  EXPECT_TRUE(google->flag);
  EXPECT_EQ(LinkReports(), std::vector<std::string>{"true,false"});

  // The debug texts hold statuses and sizes, and the panel shows only with
  // the development switch.
  for (const std::string* text : {&client_->lastReplyText, &client_->lastErrorText, &client_->statusText}) {
    EXPECT_EQ(text->find("svc-token-1"), std::string::npos) << *text;
  }
  client_->panelShown = true;
  Frame();
  EXPECT_TRUE(engine::GUI::LastFrameCalls().empty());
  BuildConfig::DevelopmentAids = true;
  Frame();
  EXPECT_FALSE(engine::GUI::LastFrameCalls().empty());
  for (const auto& call : engine::GUI::LastFrameCalls()) {
    EXPECT_EQ(call.text.find("svc-token-1"), std::string::npos) << call.text;
    EXPECT_EQ(call.text.find("98765432109876543210"), std::string::npos) << call.text;
  }
  ExpectNotLogged({"svc-token-1", "AQID", "BAU="});
}

// A sign-in whose reply is lost on a kept-alive connection after the
// service took it: it reaches the service once (no request of the account
// web service is retried) and fails as a transport error.
TEST_F(AccountWebClientTest, ASignInWhoseReplyIsLostReachesTheServiceOnce) {
  engine::CutAfterReplyProxy proxy(web_.port());
  client_->accountServiceBase = proxy.Url("/acct");
  engine::SocialPlatform::ScriptSignedIn({"Ayla", "G:1", false});
  Reply("POST", "/acct/v1/gamecenter/signin", R"({"user_id":7,"access_token":"t","expires_at":"2000000000"})");
  Reply("GET", "/acct/v1/users/7/identities", R"({"user_id":7,"identities":[]})");
  const auto signIns = [this] {
    size_t n = 0;
    for (const auto& r : web_.requests()) n += r.path == "/acct/v1/gamecenter/signin" ? 1 : 0;
    return n;
  };
  for (int round = 0; round < 2; ++round) {
    if (round == 1) proxy.CutAfterReply("/acct/v1/gamecenter/signin");
    engine::SocialPlatform::ScriptNextSignature({"https://keys.example/k", {1, 2, 3}, {4, 5}, 1700000000123});
    client_->RequestIdentityProof();
    ASSERT_TRUE(PumpUntil([&] { return signIns() > static_cast<size_t>(round) && client_->requestsInFlight == 0; }));
    ASSERT_TRUE(Idle());
  }
  EXPECT_EQ(proxy.cutsOnReusedConnections(), 1u) << "the cut met a fresh connection";
  EXPECT_EQ(signIns(), 2u);
  EXPECT_NE(client_->lastErrorText, "");
}

TEST_F(AccountWebClientTest, AProofSignInReplyWithoutAUserChangesAndSendsNothing) {
  struct Case {
    const char* reply;
    int status;
    std::string userId;  // the session's afterwards
    size_t requests;     // the sign-in and, once signed in, the list
  };
  const Case cases[] = {
      {R"({"access_token":"svc-x","expires_at":1})", 200, "", 1},
      {R"({"user_id":0,"access_token":"svc-x"})", 200, "", 1},
      {R"({"user_id":"","access_token":"svc-x"})", 200, "", 1},
      {R"(["user_id",5])", 200, "", 1},
      {R"({"user_id":"u-7","expires_at":1900000100})", 200, "u-7", 2},
      {R"({"user_id":5,"access_token":"svc-x"})", 500, "", 1},  // an error status, with a body
  };
  for (const Case& c : cases) {
    RestartSession();
    web_.Post("/acct/v1/gamecenter/signin", [c](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.reply, "application/json");
    });
    session_->ResetSession();
    const size_t before = web_.requestCount();
    client_->SignInWithIdentityProof("https://keys.example/k", "c2ln", "c2FsdA==", 1);
    ASSERT_TRUE(Idle()) << c.reply;
    EXPECT_EQ(web_.requestCount() - before, c.requests) << c.reply << ::testing::PrintToString(Paths());
    EXPECT_EQ(session_->GetUserId(), c.userId) << c.reply;
    EXPECT_EQ(session_->serviceToken(), "") << c.reply;
    EXPECT_EQ(AccountSession::Instance().reportedWebUserIds.size(), c.userId.empty() ? 0u : 1u) << c.reply;
  }
  EXPECT_EQ(client_->lastErrorText, "500 Internal Server Error");
}

TEST_F(AccountWebClientTest, AProviderLinksThroughTheInjectedRedirect) {
  session_->SetUserId("77");
  session_->SetServiceToken("svc-3");
  session_->SetServiceTokenExpiry(kNow + 100);
  NativeBridge::sharedInstance();  // made by the first native request
  const std::string redirect = std::string(NativeBridge::kUrlScheme) + std::string(NativeBridge::kRedirectPath);

  // A redirect of another state shows the box and sends nothing.
  client_->StartProviderLink("google");
  const std::string state = client_->pendingLinkState;
  ASSERT_EQ(state.size(), 36u);
  ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(engine::Application::OpenedUrls()[0], client_->lastOpenedAddress);
  EXPECT_NE(client_->lastOpenedAddress.find("/acct/v1/providers/google/authorize?state=" + state),
            std::string::npos);
  engine::Application::PostOpenURL(redirect + "?state=error&code=C0DE");
  Frame();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "#2269");
  EXPECT_EQ(boxes()[0].text, "#2246");
  EXPECT_EQ(client_->pendingLinkState, state) << "the link still waits";

  struct Case {
    const char* name;
    const char* reply;
    std::string identityToken;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"another user's reply", R"({"user_id":78,"access_token":"id-x","expires_at":1,"id_token":"id-y",)"
                               R"("id_token_expires_at":2,"identities":[{"provider":"google","account_id":"g9"}]})",
       "", {}},
      {"this user's reply", R"({"user_id":77,"access_token":"id-1","expires_at":1,"id_token":"id-2",)"
                            R"("id_token_expires_at":2,"identities":[{"provider":"google","account_id":"g1"}]})",
       "id-1", {"false,false"}},
  };
  for (const Case& c : cases) {
    Reply("POST", "/acct/v1/users/77/google/identities", c.reply);
    if (client_->pendingLinkState.empty()) client_->StartProviderLink("google");
    const size_t before = web_.requestCount();
    engine::Application::PostOpenURL(redirect + "?code=C0DE%2F1&state=" + client_->pendingLinkState);
    ASSERT_TRUE(PumpUntil([&] { return web_.requestCount() > before; })) << c.name;
    ASSERT_TRUE(Idle()) << c.name;
    EXPECT_TRUE(client_->pendingLinkState.empty()) << c.name;
    const auto request = web_.requests().back();
    EXPECT_EQ(request.body, R"({"code":"C0DE/1"})") << c.name;
    EXPECT_EQ(request.Header("Authorization"), "Bearer svc-3") << c.name;
    EXPECT_EQ(session_->GetIdentityToken(), c.identityToken) << c.name;
    EXPECT_EQ(session_->GetLinkedIdentity("google") != nullptr, !c.identityToken.empty()) << c.name;
    EXPECT_EQ(LinkReports(), c.reports) << c.name;
  }
  EXPECT_EQ(session_->GetLinkedIdentity("google")->accountId, "g1");
  EXPECT_EQ(session_->GetSecondIdentityToken(), "id-2");
  ExpectNotLogged({"C0DE", state, "svc-3", "id-1", "id-2"});
}

TEST_F(AccountWebClientTest, APasswordSignInKeepsItsBodyInMemoryAndLinksTheOwnAccount) {
  session_->SetUserId("77");
  Reply("POST", "/id/v1/token",
        R"({"auth":{"access_token":"id-1","id_token":"id-2","expires_at":10,"id_token_expires_at":"20"},)"
        R"("account_id":123456789012345678901})");
  Reply("POST", "/acct/v1/users/77/accounts/123456789012345678901/link",
        R"({"user_id":"77","access_token":"id-3","expires_at":30})");
  client_->SignInWithPassword("ayla@example.com", "pa55-word");
  ASSERT_TRUE(PumpUntil([&] { return web_.requestCount() >= 2; }));
  ASSERT_TRUE(Idle());
  const auto requests = web_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].body, R"({"grant_type":"password","email":"ayla@example.com","password":"pa55-word"})");
  EXPECT_EQ(session_->GetKeptPasswordSignInBody(), requests[0].body);
  EXPECT_EQ(requests[1].Header(AccountWebClient::kMethodOverrideHeader), "PUT");
  EXPECT_EQ(requests[1].body, R"({"access_token":"id-1","id_token":"id-2"})");
  EXPECT_EQ(session_->GetOwnAccountId(), "123456789012345678901");
  EXPECT_EQ(session_->GetIdentityToken(), "id-3");
  EXPECT_EQ(session_->GetIdentityTokenExpiry(), 30);
  EXPECT_EQ(session_->GetSecondIdentityTokenExpiry(), 20);
  EXPECT_EQ(LinkReports(), std::vector<std::string>{"true,false"});
  ExpectNotLogged({"pa55-word", "id-1", "id-2", "id-3"});
  client_->panelShown = true;
  BuildConfig::DevelopmentAids = true;
  Frame();
  for (const auto& call : engine::GUI::LastFrameCalls()) EXPECT_EQ(call.text.find("pa55"), std::string::npos);
}

TEST_F(AccountWebClientTest, ASignUpSendsItsOptionOnlyWhenSetAndKeepsAnEqualOwnAccount) {
  session_->SetUserId("77");
  Reply("POST", "/id/v1/signup", R"({"account_id":555})");
  struct Case {
    bool option;
    const char* storedId;  // the own account before; null: none
    const char* name;      // its display name after
    const char* bodyEnd;
  };
  const Case cases[] = {
      {false, nullptr, "Ayla", R"("region":"DE"})"},
      {true, "555", "Old", R"("region":"DE","consents":{"newsletter":{}}})"},
      {false, "444", "Ayla", R"("region":"DE"})"},
  };
  for (const Case& c : cases) {
    session_->ResetSession();
    session_->SetUserId("77");
    if (c.storedId != nullptr) session_->StoreLinkedIdentity(AccountWebService::kOwnAccountKey, c.storedId, "Old", true);
    const size_t before = web_.requestCount();
    client_->SignUp("a@example.com", "Ayla", "pw-1", "A", "B", std::chrono::year{2001} / 2 / 3, "DE", c.option);
    ASSERT_TRUE(Idle());
    const auto requests = web_.requests();
    ASSERT_EQ(requests.size(), before + 2) << "the sign-up, then the link";
    const std::string& body = requests[before].body;
    EXPECT_EQ(body.rfind(R"({"kind":"player","email":"a@example.com","nickname":"Ayla","password":"pw-1",)"
                         R"("first_name":"A","last_name":"B","birth_date":"2001-02-03",)", 0), 0u) << body;
    EXPECT_EQ(body.substr(body.size() - std::string(c.bodyEnd).size()), c.bodyEnd);
    EXPECT_EQ(requests[before + 1].path, "/acct/v1/users/77/accounts/555/link");
    EXPECT_EQ(session_->GetOwnAccountId(), "555");
    EXPECT_EQ(session_->GetLinkedIdentity(AccountWebService::kOwnAccountKey)->displayName, c.name);
  }
}

// The services carry passwords and tokens: a plain-http address is taken
// only for the loopback (the local server); any other is refused before a
// byte leaves.
TEST_F(AccountWebClientTest, APlainHttpServiceAddressOffTheLoopbackIsRefused) {
  session_->SetUserId("77");
  const size_t before = web_.requestCount();
  for (const char* base : {"http://id.vesker.example", "http://127.0.0.1.vesker.example", "HTTP://id.vesker.example"}) {
    SCOPED_TRACE(base);
    client_->identityServiceBase = base;
    client_->lastErrorText.clear();
    client_->SignInWithPassword("ayla@example.com", "pa55-word");
    ASSERT_TRUE(Idle());
    EXPECT_NE(client_->lastErrorText.find("refused"), std::string::npos) << client_->lastErrorText;
    EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown());
  }
  EXPECT_EQ(web_.requestCount(), before);
  ExpectNotLogged({"pa55-word"});
}

TEST(AccountWebClientAddressTest, OnlyHttpsOrTheLoopbackIsTaken) {
  const struct {
    const char* address;
    bool allowed;
  } cases[] = {
      {"https://id.vesker.example/v1/token", true},
      {"HTTPS://id.vesker.example", true},
      {"http://127.0.0.1:8080/id", true},
      {"http://localhost/acct", true},
      {"http://LOCALHOST:9/acct", true},
      {"http://[::1]:9/acct", true},
      {"http://id.vesker.example/v1/token", false},
      {"http://127.0.0.1.vesker.example/", false},
      {"http://localhost.vesker.example/", false},
      {"http://127.0.0.1@vesker.example/", false},
      {"http://127.0.0.2/", false},
      {"ftp://127.0.0.1/", false},
      {"id.vesker.example", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountWebClient::IsAllowedAddress(c.address), c.allowed) << c.address;
}

// A service that does not answer in time: the request ends with the
// time-out's error text and the wait indicator goes; nothing is applied.
TEST_F(AccountWebClientTest, ARequestThatOutlastsItsTimeOutEndsWithTheTimeOutError) {
  session_->SetUserId("77");
  AccountWebClient::requestTimeoutSeconds = 0.3f;
  web_.Post("/id/v1/token", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content(R"({"auth":{"access_token":"late"}})", "application/json");
  });
  client_->SignInWithPassword("ayla@example.com", "pa55-word");
  EXPECT_TRUE(PopupManager::Instance().IsWaitIndicatorShown());
  ASSERT_TRUE(Idle());
  AccountWebClient::requestTimeoutSeconds = AccountWebClient::kRequestTimeoutSeconds;
  EXPECT_EQ(client_->lastErrorText, engine::WebRequest::kTimeoutError);
  EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown());
  EXPECT_EQ(session_->GetIdentityToken(), "");
  EXPECT_EQ(web_.requestCount(), 1u);
}

}  // namespace
}  // namespace game
