/*
 * Checks the bootstrap service in two ways. The first fixture builds reply texts with small JSON
 * helpers and passes them straight to the reply handlers, then looks at the status and at what was
 * written to ServerConfig, the signing suffixes and the tables. The second sends real requests to
 * a fake server and runs frames until the status is no longer busy. Much of the state is static or
 * global, so both fixtures restart the client session and clear the suffixes before and after each
 * test, and set their own signing text after the restart.
 */
#include "game/core/ClientSession.h"
#include "game/scene/BootstrapService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "game/models/CategoryTrackModel.h"
#include "game/core/DebugLog.h"
#include "game/net/ServerCallParams.h"
#include "game/data/ResourceNames.h"
#include "game/json/JsonCodec.h"
#include "game/models/FriendListService.h"
#include "game/net/GenericServerRequest.h"
#include "game/api/NetTestFixture_test.h"
#include "game/core/ServerConfig.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BootstrapKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/platform/AccountSession.h"
#include "game/platform/PlatformServices.h"
#include "game/core/BuildConfig.h"
#include "game/models/ChatModel.h"

namespace game {
namespace {

namespace K = ProtocolKeys;
using List = ServerConfig::UrlList;

// Longer than kShortSigningText, so ResolveSigningText leaves it alone and the tests can compare
// it with what the services receive.
constexpr const char* kBootSecret = "bootstrap-signing-text-0123";

std::string S(std::string_view text) { return std::string(text); }

// {"data": value}
std::string Reply(JsonData value) {
  JsonObject root;
  root.insert_or_assign(S(K::kData), std::move(value));
  return JsonCodec::Serialize(JsonData(std::move(root)));
}

// An empty host or address leaves the member out altogether, so the handler meets a missing member
// and not an empty string.
JsonData Entry(std::string_view type, std::string host, std::string address) {
  JsonObject entry;
  entry.insert_or_assign(S(K::kBootType), JsonData(S(type)));
  if (!host.empty()) entry.insert_or_assign(S(K::kBootHost), JsonData(std::move(host)));
  if (!address.empty()) entry.insert_or_assign(S(K::kBootAddress), JsonData(std::move(address)));
  return JsonData(std::move(entry));
}

// The type text of an endpoint: the texts run account, game, chat, download,
// service, friends, achievement, spare, session, configuration.
std::string_view Type(Endpoint endpoint) {
  // Has to follow the order of kEndpointTypes, since the position found here picks the text there.
  constexpr Endpoint kOrder[] = {Endpoint::Account, Endpoint::Game,        Endpoint::Chat,  Endpoint::Download,
                                 Endpoint::Service, Endpoint::Friends,     Endpoint::Achievement,
                                 Endpoint::Spare,   Endpoint::Session,     Endpoint::Config};
  for (size_t i = 0; i < std::size(kOrder); ++i) {
    if (kOrder[i] == endpoint) return BootstrapService::kEndpointTypes[i];
  }
  return {};
}

// As in Entry, an empty version or size means the member is left out. The name is always written,
// even when it is empty.
JsonData Version(std::string name, std::string version, std::string size = "") {
  JsonObject entry;
  entry.insert_or_assign(S(K::kName), JsonData(std::move(name)));
  if (!version.empty()) entry.insert_or_assign(S(K::kBootVersion), JsonData(std::move(version)));
  if (!size.empty()) entry.insert_or_assign(S(K::kBootSize), JsonData(std::move(size)));
  return JsonData(std::move(entry));
}

// The signing texts the endpoints reply hands out, back to their defaults.
void ResetSigningTexts() {
  // These are static members, so a text handed on in one test would still be there in the next.
  ChatModel::SigningSuffix.clear();
  FriendListService::SigningSuffix.clear();
  CategoryTrackModel::SigningSuffix.clear();
  ServerCallParams::SigningSuffix.clear();
}

class BootstrapServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ResetSigningTexts();
    // Set after the restart, because ResetToStart, which is registered with the session, puts the
    // default text back.
    BootstrapService::SigningText = kBootSecret;
  }
  void TearDown() override {
    ResetSigningTexts();
    ClientSession::Restart();
  }

  // Fetched anew on each use, since a restart destroys the instance and a kept reference would
  // dangle.
  static BootstrapService& boot() { return BootstrapService::Instance(); }
  // Feeds a reply text to a handler as if its request had come back.
  static void Deliver(void (BootstrapService::*handler)(GenericServerRequest&), const std::string& text) {
    // This request is never sent; it only carries the reply text that the handler reads.
    GenericServerRequest request(0, {}, std::nullopt, "", nullptr, false);
    request.SetReplyText(text);
    (boot().*handler)(request);
  }
  static void Endpoints(JsonList entries) {
    // Sets the in-flight bit as Queue would, so an idle status afterwards shows that the handler
    // cleared it.
    boot().flags |= BootstrapService::kFlagEndpoints;
    Deliver(&BootstrapService::OnEndpointsReply, Reply(JsonData(std::move(entries))));
  }
  static void Versions(JsonList entries) {
    boot().flags |= BootstrapService::kFlagVersions;
    Deliver(&BootstrapService::OnVersionsReply, Reply(JsonData(std::move(entries))));
  }
};

TEST_F(BootstrapServiceTest, StatusReportsAFailureOrMismatchOnceThenClears) {
  using B = BootstrapService;
  // Each case writes the bits directly and names the results of two calls in a row, since the
  // first call may clear what the second one sees.
  const struct {
    int32_t flags;
    int32_t first, second;
  } cases[] = {
      {B::kFlagFailed | B::kFlagPlatformMismatch, B::kStatusFailed, B::kStatusIdle},  // the failure wins
      {B::kFlagPlatformMismatch, B::kStatusMismatch, B::kStatusIdle},
      {B::kFlagFailed | B::kFlagLinks, B::kStatusFailed, B::kStatusIdle},  // a failed reply leaves its bit
      {B::kFlagEndpoints, B::kStatusBusy, B::kStatusBusy},
      {B::kFlagVersions | B::kFlagLinks, B::kStatusBusy, B::kStatusBusy},
      {0, B::kStatusIdle, B::kStatusIdle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    boot().flags = c.flags;
    EXPECT_EQ(boot().GetStatus(), c.first);
    // Busy has to repeat, because polling must not clear a request still in flight; a failure or a
    // mismatch has to be gone.
    EXPECT_EQ(boot().GetStatus(), c.second);
  }
}

TEST_F(BootstrapServiceTest, HostAndPortTextsOnly) {
  // "host:65535" and "host:65536" sit on either side of the port limit, and "host:" has a colon
  // but no digits. "[::1]:80" fails because its host is cut at the first colon, leaving "[". The
  // texts with '/', '@' or '?' would otherwise change the meaning of the URL built from them.
  const std::pair<const char*, bool> cases[] = {
      {"game.vesker.example", true}, {"127.0.0.1:8443", true}, {"localhost", true}, {"a-b.c:1", true},
      {"host:65535", true},          {"host:0", false},        {"host:65536", false}, {"host:", false},
      {"host:80a", false},           {"", false},              {"a..b", false},       {".a", false},
      {"a.", false},                 {"evil.example/x", false}, {"user@host", false}, {"h?q", false},
      {"a b", false},                {"[::1]:80", false},      {"http://h", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(BootstrapService::IsHostAndPort(text), ok) << text;
}

TEST_F(BootstrapServiceTest, EndpointsFillTheAddressPairsAndHandOnTheSigningText) {
  // The account entry is the third: only the entries after it hand on the
  // bootstrap's signing text (before it the services' copy is still empty).
  Endpoints({Entry(Type(Endpoint::Chat), "chat.example", ""),
             Entry(Type(Endpoint::Session), "", "10.0.0.9:81"),
             Entry(Type(Endpoint::Account), "acc.example", "10.0.0.1"),
             Entry(Type(Endpoint::Friends), "friends.example", ""),
             Entry(Type(Endpoint::Game), "h.example", "10.0.0.2:8080"),
             Entry(Type(Endpoint::Download), "cdn.example", ""),
             Entry(Type(Endpoint::Spare), "spare.example", ""),
             Entry("unknown", "x.example", "")});
  // Idle also shows that the entry of unknown type was passed over without failing the reply.
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusIdle);

  // Only one of the two addresses is known here, so the list has one element; the account list
  // below has both, the host before the numeric address.
  EXPECT_EQ(*ServerConfig::GetChatUrls(), List{"https://chat.example/"});
  EXPECT_EQ(*ServerConfig::GetSessionUrls(), List{"https://10.0.0.9:81/"});
  EXPECT_EQ(*ServerConfig::GetAccountUrls(), (List{"https://acc.example/", "https://10.0.0.1/"}));
  // The game and download endpoints take their own suffixes.
  EXPECT_EQ(*ServerConfig::GetGameUrls(), (List{"https://h.example/game", "https://10.0.0.2:8080/game"}));
  EXPECT_EQ(*ServerConfig::GetDownloadUrls(), List{"https://cdn.example/cdn/"});

  // Chat and session stood before the account entry, when there was no text to hand on yet.
  EXPECT_EQ(ChatModel::SigningSuffix, "");
  EXPECT_EQ(ServerCallParams::SigningSuffix, "");
  EXPECT_EQ(PlatformServices::GetSigningSuffix(), kBootSecret);
  EXPECT_EQ(AccountSession::Instance().GetRequestSigningSuffix(), kBootSecret);
  EXPECT_EQ(FriendListService::SigningSuffix, kBootSecret);
  // The game entry's text goes to the batch signing, and the spare entry's to the category track.
  EXPECT_EQ(ServerConfig::batchSigningSuffix(), kBootSecret);
  EXPECT_EQ(CategoryTrackModel::SigningSuffix, kBootSecret);

  // A second game entry without an address keeps the stored one.
  Endpoints({Entry(Type(Endpoint::Game), "h2.example", "")});
  EXPECT_EQ(*ServerConfig::GetGameUrls(), (List{"https://h2.example/game", "https://10.0.0.2:8080/game"}));
}

TEST_F(BootstrapServiceTest, EndpointEntriesOutsideHostAndPortAreSkippedAndLogged) {
  // Logging has to be on, or the check that the refused text is absent would pass on an empty log.
  DebugLog::SetEnabled(true);
  engine::LogCapture capture;
  // The first entry carries a path and a query. The second has a good host but a user name in its
  // address, which is enough to drop the whole entry.
  Endpoints({Entry(Type(Endpoint::Chat), "evil.example/steal?x=", ""),
             Entry(Type(Endpoint::Account), "acc.example", "user@10.0.0.1"),
             Entry(Type(Endpoint::Friends), "friends.example", "")});
  // Skipped entries do not fail the reply; the friends entry after them is still applied.
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusIdle);
  EXPECT_EQ(ServerConfig::GetChatUrls(), nullptr);
  EXPECT_EQ(ServerConfig::GetAccountUrls(), nullptr);
  EXPECT_EQ(PlatformServices::GetSigningSuffix(), "") << "the skipped account entry hands nothing on";
  EXPECT_EQ(*ServerConfig::GetFriendsUrls(), List{"https://friends.example/"});
  EXPECT_TRUE(capture.Contains("entry 0 skipped"));
  EXPECT_TRUE(capture.Contains("entry 1 skipped"));
  EXPECT_FALSE(capture.Contains("evil.example")) << "the refused text is not logged";
}

TEST_F(BootstrapServiceTest, EndpointsPlatformMismatchAndBrokenReplies) {
  JsonData other = Entry(Type(Endpoint::Chat), "chat.example", "");
  // The test relies on this build's platform text being a different one.
  other.Get<JsonObject>().insert_or_assign(S(K::kBootPlatform), JsonData(S("android")));
  JsonData same = Entry(Type(Endpoint::Friends), "friends.example", "");
  same.Get<JsonObject>().insert_or_assign(S(K::kBootPlatform), JsonData(BuildConfig::platformText));

  // The matching entry comes second, which shows that it does not take back the mismatch raised by
  // the first.
  Endpoints({other, same});
  EXPECT_EQ(*ServerConfig::GetChatUrls(), List{"https://chat.example/"}) << "the walk goes on";
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusMismatch);
  BuildConfig::switches[10] = true;  // accepts another platform
  // The same entry as before, so only the switch can account for the idle status.
  Endpoints({other});
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusIdle);

  // An element that is not an object stops the walk.
  Endpoints({Entry(Type(Endpoint::Session), "s1.example", ""), JsonData(S("x")),
             Entry(Type(Endpoint::Spare), "s2.example", "")});
  // The session entry stood before the broken element and keeps its address, while the spare entry
  // after it was never reached, so its list is still missing.
  EXPECT_EQ(*ServerConfig::GetSessionUrls(), List{"https://s1.example/"});
  EXPECT_EQ(ServerConfig::GetSpareUrls(), nullptr);
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusFailed);

  // Every reply that is not {"data": <its shape>} fails.
  using Handler = void (BootstrapService::*)(GenericServerRequest&);
  const Handler handlers[] = {&BootstrapService::OnEndpointsReply, &BootstrapService::OnLinksReply,
                              &BootstrapService::OnVersionsReply};
  for (Handler handler : handlers) {
    // The first four texts have no data member to read. The last has one, but the number 7 is
    // neither the list nor the object that the handlers want.
    for (const char* text : {"", "not json", "[1]", "{\"other\":[]}", "{\"data\":7}"}) {
      SCOPED_TRACE(text);
      Deliver(handler, text);
      EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusFailed);
      // The second call also leaves the flags empty for the next text, so each failure is that
      // text's own.
      EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusIdle);
    }
  }
}

TEST_F(BootstrapServiceTest, LinksFillTheSevenLinksTheSettingAndTheMasks) {
  JsonObject links;
  const std::pair<std::string_view, const char*> values[] = {
      {K::kBootLinkA, "a"}, {K::kBootLinkB, "b"}, {K::kBootLinkC, "c.example/c"}, {K::kBootLinkD, "d.example"},
      {K::kBootLinkE, "e.example"}, {K::kBootLinkF, "f.example"}, {K::kBootLinkG, "g.example"}};
  for (const auto& [key, value] : values) links.insert_or_assign(S(key), JsonData(S(value)));
  links.insert_or_assign(S(K::kBootCompressionMask), JsonData(S("288")));
  // Sent as a JSON number where the mask above is a string, to cover both forms TextAt accepts.
  links.insert_or_assign(S(K::kBootCompressionSwitch), JsonData(int64_t{1}));
  // Assigned, not added, so the links bit is the only one the handler has to clear for an idle
  // status.
  boot().flags = BootstrapService::kFlagLinks;
  Deliver(&BootstrapService::OnLinksReply, Reply(JsonData(links)));

  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusIdle);
  EXPECT_EQ(boot().linksSetting, 0) << "without the setting it is 0, not 120";
  const std::string link = S(ServerConfig::kLinkPrefix);
  // Listed by slot and not by key: C to F fill 0 to 3, A and B with their own prefix fill 4 and 5,
  // and G fills 6.
  const std::vector<std::string> expected = {"https://c.example/c", "https://d.example", "https://e.example",
                                             "https://f.example",   link + "a",          link + "b",
                                             "https://g.example"};
  // The vector is indexed without a bounds check, so it has to hold kLinkCount elements.
  for (int i = 0; i < ServerConfig::kLinkCount; ++i) EXPECT_EQ(ServerConfig::GetLink(i), expected[i]) << i;
  EXPECT_EQ(ServerConfig::replyCompressionMask(), 288);
  EXPECT_EQ(ServerConfig::requestCompressionMask(), 1);

  // The setting when given; missing masks become 0; a missing link stays empty.
  JsonObject second;
  second.insert_or_assign(S(K::kBootSetting), JsonData(S("45")));
  // Delivered over the first reply without a reset in between, so the zeros and the empty link
  // below show that old values are overwritten and not kept.
  Deliver(&BootstrapService::OnLinksReply, Reply(JsonData(second)));
  EXPECT_EQ(boot().linksSetting, 45);
  EXPECT_EQ(ServerConfig::replyCompressionMask(), 0);
  EXPECT_EQ(ServerConfig::requestCompressionMask(), 0);
  EXPECT_EQ(ServerConfig::GetLink(0), "");
  // Follows the valid 45, which shows that an unreadable setting becomes 0 and does not leave the
  // earlier value standing.
  second.insert_or_assign(S(K::kBootSetting), JsonData(S("soon")));
  Deliver(&BootstrapService::OnLinksReply, Reply(JsonData(second)));
  EXPECT_EQ(boot().linksSetting, 0);
}

TEST_F(BootstrapServiceTest, VersionsFillTheTablesAndTheMinimum) {
  const std::string a = S(ResourceNames::kBundleFileNames[0]);
  const std::string b = S(ResourceNames::kBundleFileNames[1]);
  // One reply with every tolerated oddity: a version that is not a number, a repeated name, an
  // element that is not an object, and an empty name, which counts as a name because the member is
  // present.
  Versions({Version(S(K::kBootClientVersionName), "10203"), Version(a, "4", "1200"), Version(b, "v5", "300"),
            Version(a, "9", "99"), JsonData(S("skipped")), Version("", "1")});
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusIdle);
  EXPECT_EQ(boot().minimumClientVersion, 10203);
  // b's version is not decimal: left out, its size still taken; a's second entry is ignored.
  EXPECT_EQ(boot().bundleVersions, (std::map<std::string, int32_t, std::less<>>{{a, 4}, {"", 1}}));
  EXPECT_EQ(boot().bundleSizes, (std::map<std::string, int32_t, std::less<>>{{a, 1200}, {b, 300}}));

  // A minimum or a size that is not decimal fails the reply and writes nothing.
  boot().Reset();
  // The good bundle entry comes before the broken minimum, so the empty table below proves that
  // values read before the failure are not applied.
  Versions({Version(a, "7", "12"), Version(S(K::kBootClientVersionName), "1.2")});
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusFailed);
  Versions({Version(a, "7", "1kB")});
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusFailed);
  // The empty text leaves the version member out, so this covers a minimum entry without any
  // version.
  Versions({Version(S(K::kBootClientVersionName), "")});
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusFailed);
  EXPECT_TRUE(boot().bundleVersions.empty());
  EXPECT_TRUE(boot().bundleSizes.empty());
  // Still the value from the first reply: neither Reset nor a failed reply touches the minimum.
  EXPECT_EQ(boot().minimumClientVersion, 10203);

  // Switch 40: every one of the 23 bundles at version 1, and no sizes.
  BuildConfig::IgnoreServerBundleVersions = true;
  // The minimum is still taken from the reply, but the version 4, both sizes and the name "extra"
  // must leave no trace.
  Versions({Version(S(K::kBootClientVersionName), "20000"), Version(a, "4", "1200"), Version("extra", "3", "5")});
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusIdle);
  EXPECT_EQ(boot().minimumClientVersion, 20000);
  // Asserted first, because the loop below would also pass on an empty table.
  ASSERT_EQ(boot().bundleVersions.size(), 23u);
  for (const auto& [name, version] : boot().bundleVersions) EXPECT_EQ(version, 1) << name;
  EXPECT_TRUE(boot().bundleSizes.empty());
}

TEST_F(BootstrapServiceTest, TimeSkipCostOfNoTimeIsZeroAndAShortSigningTextIsReplaced) {
  for (int32_t seconds : {0, -1, -86400}) EXPECT_EQ(boot().GetTimeSkipCost(seconds), 0) << seconds;

  // With no bootstrap list the request fails at once instead of waiting forever.
  BuildConfig::serverEnvironment = 9;
  // Five characters, so below the limit and due to be replaced.
  BootstrapService::SigningText = "short";
  // The signing text is resolved before Queue looks for an address list, so the replacement can be
  // checked although no request goes out.
  boot().SendEndpointsRequest();
  // 16 is the shortest length ResolveSigningText leaves alone; the digest itself has 32
  // characters.
  EXPECT_GE(BootstrapService::SigningText.size(), 16u);
  EXPECT_NE(BootstrapService::SigningText, "short");
  EXPECT_EQ(boot().GetStatus(), BootstrapService::kStatusFailed);
}

// ---- end to end: the real transport against the fake server ----

class BootstrapEndToEndTest : public NetTest {
 protected:
  void SetUp() override {
    knowsEndpoints_ = false;  // no endpoint known before the bootstrap
    ClientSession::Restart();
    NetTest::SetUp();
    ResetSigningTexts();
    // Addresses taken from the replies get this prefix, so it has to suit the fake server for the
    // later requests to reach it.
    ServerConfig::SetAddressPrefix("http://");
    // The server belongs to the base fixture, so its URL can be taken only after NetTest::SetUp.
    ServerConfig::SetBootstrapUrls(List{server_->Url("/")});
    BootstrapService::SigningText = kBootSecret;
  }
  void TearDown() override {
    ResetSigningTexts();
    ClientSession::Restart();
    NetTest::TearDown();
  }
  // Sends one request and runs frames until its status is no longer busy.
  int32_t Run(void (BootstrapService::*send)()) {
    // One reference serves the whole run, since nothing in here restarts the session.
    BootstrapService& boot = BootstrapService::Instance();
    (boot.*send)();
    int32_t status = BootstrapService::kStatusBusy;
    // The status is kept inside the condition, because GetStatus clears a failure or a mismatch as
    // it reports it. Asking again after the loop would give idle and hide the error.
    PumpUntil([&] { return (status = boot.GetStatus()) != BootstrapService::kStatusBusy; });
    return status;
  }
  static std::string Param(const FakeGameServer::Signed& request, std::string_view key) {
    for (const auto& [k, v] : request.params) {
      if (k == key) return v;
    }
    // A text no parameter is expected to hold, so an absent key shows up plainly in the failed
    // comparison.
    return "<missing>";
  }
};

TEST_F(BootstrapEndToEndTest, TheThreePostsFillServerConfigInTurn) {
  const std::string port = std::to_string(server_->port());
  // Two spellings of the same server, which lets the test tell the host address from the numeric
  // one.
  const std::string local = "localhost:" + port;
  const std::string numeric = "127.0.0.1:" + port;
  server_->ServeSigned("/" + S(ServerConfig::kBootstrapEndpointsPath), kBootSecret, [&](const FakeGameServer::Signed&) {
    // The account entry is first so that the game entry after it has a signing text to hand on.
    // The configuration entry gives the next two requests their address.
    return Reply(JsonData(JsonList{Entry(Type(Endpoint::Account), local, numeric),
                                   Entry(Type(Endpoint::Config), local, numeric),
                                   Entry(Type(Endpoint::Game), local, numeric)}));
  });
  server_->ServeSigned("/" + S(ServerConfig::kBootstrapLinksPath), kBootSecret, [](const FakeGameServer::Signed&) {
    JsonObject links;
    links.insert_or_assign(S(K::kBootSetting), JsonData(S("60")));
    links.insert_or_assign(S(K::kBootLinkC), JsonData(S("help.example")));
    return Reply(JsonData(std::move(links)));
  });
  const std::string bundle = S(ResourceNames::kBundleFileNames[2]);
  server_->ServeSigned("/" + S(ServerConfig::kBootstrapVersionsPath), kBootSecret,
                       [&](const FakeGameServer::Signed&) {
                         return Reply(JsonData(JsonList{Version(S(K::kBootClientVersionName), "10100"),
                                                        Version(bundle, "3", "4096")}));
                       });
  // Turned on before the first request, so the last check of the test covers the log of all three
  // rounds.
  DebugLog::SetEnabled(true);
  engine::LogCapture capture;

  BootstrapService& boot = BootstrapService::Instance();
  boot.Reset();
  // An assertion and not an expectation, because the later requests have no address to go to if
  // this round fails.
  ASSERT_EQ(Run(&BootstrapService::Start), BootstrapService::kStatusIdle);
  // Nothing but the endpoints post reached the server before its reply.
  ASSERT_EQ(server_->arrivals(), std::vector<std::string>{"signed:/boot/endpoints"});
  // A copy, so it does not depend on the server's list, which grows with the next requests.
  const FakeGameServer::Signed endpoints = server_->signedRequests().back();
  EXPECT_TRUE(endpoints.signatureOk);
  EXPECT_EQ(Param(endpoints, K::kBootPlatform), BuildConfig::platformText);
  EXPECT_EQ(Param(endpoints, K::kBootVersion), std::to_string(BuildConfig::GetVersionNumber()));
  EXPECT_EQ(Param(endpoints, K::kBootOs), BuildConfig::platformText);
  EXPECT_EQ(Param(endpoints, K::kDeviceId), AccountSession::Instance().GetDeviceIdentity());
  EXPECT_EQ(*ServerConfig::GetGameUrls(), (List{"http://" + local + "/game", "http://" + numeric + "/game"}));
  EXPECT_EQ(AccountSession::Instance().GetRequestSigningSuffix(), kBootSecret);

  ASSERT_EQ(Run(&BootstrapService::SendLinksRequest), BootstrapService::kStatusIdle);
  ASSERT_EQ(Run(&BootstrapService::SendVersionsRequest), BootstrapService::kStatusIdle);
  EXPECT_EQ(server_->arrivals(),
            (std::vector<std::string>{"signed:/boot/endpoints", "signed:/boot/links", "signed:/boot/versions"}));
  // The later two went to the configuration endpoint the first reply named.
  for (size_t i = 1; i < 3; ++i) {
    // Request 0 is the endpoints post, so the loop starts at 1. The host spelling shows that the
    // host address was used and not the numeric one.
    EXPECT_EQ(server_->signedRequests()[i].host, local);
    EXPECT_TRUE(server_->signedRequests()[i].signatureOk);
  }
  EXPECT_EQ(Param(server_->signedRequests()[2], K::kBootOsName), BuildConfig::platformText);
  EXPECT_EQ(boot.linksSetting, 60);
  EXPECT_EQ(ServerConfig::GetLink(0), "http://help.example");
  EXPECT_EQ(boot.minimumClientVersion, 10100);
  EXPECT_EQ(boot.bundleVersions.at(bundle), 3);
  EXPECT_EQ(boot.bundleSizes.at(bundle), 4096);
  // The text has signed three requests and been handed to other services by now, and must not have
  // appeared in any captured line.
  EXPECT_FALSE(capture.Contains(kBootSecret));
}

}  // namespace
}  // namespace game
