/*
 * Tests the bridge, the text cache, the invite sender and the debug menu against a scripted social
 * library. A test scripts the library's next answer, makes the call, lets Step() deliver the
 * result and then compares the bridge's state with the calls the library recorded. The second
 * fixture runs the invite list through a fake game server, where Flush() takes the place of
 * Step().
 */
#include "game/core/ClientSession.h"
#include "game/platform/FacebookGameBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/media/GUI.h"
#include "engine/object/GameObject.h"
#include "engine/platform/SocialSdk.h"
#include "game/api/NetTestFixture_test.h"
#include "game/core/BuildConfig.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/player/PublicProfilesRequest.h"
#include "game/platform/FacebookInviteSender.h"
#include "game/platform/FacebookTextCache.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// The bridge keeps its state in a static object, so each test restarts the session on both sides.
// Both restarts lie inside the base fixture's set-up and tear-down.
class SocialBridgeTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  static const engine::SocialSdk::Calls& Sdk() { return engine::SocialSdk::calls(); }
  // The library is initialised and stepped first, because a Login before that would only start the
  // initialisation. The success has to be scripted before Login, which uses it up. The assertion
  // at the end leaves only this helper, not the calling test.
  void LogIn() {
    FacebookGameBridge::InitSdk();
    Step();
    engine::AccessToken token;
    token.tokenString = "secret-token";
    token.userId = "fb1";
    engine::SocialSdk::ScriptNextLoginSuccess(token);
    FacebookGameBridge::Login({});
    Step();
    ASSERT_TRUE(FacebookGameBridge::IsLoggedIn());
  }
  static std::vector<std::string> FriendIds() {
    std::vector<std::string> ids;
    // Gives an empty result both when no query has ended and when one found nobody, so it cannot
    // tell these two apart.
    if (const auto& friends = FacebookGameBridge::GetFriends()) {
      for (const SocialFriend& f : *friends) ids.push_back(f.userId);
    }
    return ids;
  }
};

TEST_F(SocialBridgeTest, InviteListKeepsTheFirstFiftyAndShowsOnlyOnceMerged) {
  std::vector<std::string> ids;
  for (int i = 0; i < 60; ++i) ids.push_back("id" + std::to_string(i));
  FacebookGameBridge::SetInviteList(ids);
  EXPECT_EQ(FacebookGameBridge::GetInviteList(), nullptr) << "not ready before the server's reply";

  std::vector<PlayerSummary> reply(2);
  reply[0].userId = "id3";
  reply[0].nickname = "Three";
  reply[1].userId = "id49";
  reply[1].nickname = "Forty-nine";
  // Only id3 and id49 get a nickname, so the other 48 of the 50 entries are dropped. The entry of
  // id49 also shows that the limit keeps position 49.
  FacebookGameBridge::ApplyFriendGameData(&reply);
  const std::vector<PlayerSummary>* list = FacebookGameBridge::GetInviteList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u) << "the server knew only these two of the first 50";
  EXPECT_EQ((*list)[0].nickname, "Three");
  EXPECT_EQ((*list)[1].userId, "id49");

  // Starts again with 50 fresh entries, as the merge above had cut the list to two. The reply now
  // names all 60 players, but id50 to id59 have no entry to complete, and a reply never adds one.
  FacebookGameBridge::SetInviteList(ids);
  std::vector<PlayerSummary> all(60);
  for (size_t i = 0; i < all.size(); ++i) {
    all[i].nickname = "n" + std::to_string(i);
    all[i].userId = ids[i];
  }
  FacebookGameBridge::ApplyFriendGameData(&all);
  ASSERT_EQ(FacebookGameBridge::GetInviteList()->size(), 50u);
  EXPECT_EQ(FacebookGameBridge::GetInviteList()->back().userId, "id49") << "in order";
}

TEST_F(SocialBridgeTest, FriendGameDataCompletesPlayersAndDropsTheRest) {
  FacebookGameBridge::SetInviteList({"1", "2", "3"});
  std::vector<PlayerSummary> reply(3);
  reply[0].userId = "1";
  reply[0].nickname = "Ann";
  reply[0].avatar = "pic_a";
  reply[0].level = 12;
  reply[1].userId = "3";
  reply[1].nickname = "Cy";
  reply[1].clanId = 0;  // outside any clan
  // The same id a second time: the merge stops at the first match, so "Ann" must win over this
  // nickname.
  reply[2].userId = "1";
  reply[2].nickname = "Later duplicate";
  FacebookGameBridge::ApplyFriendGameData(&reply);
  const std::vector<PlayerSummary>* list = FacebookGameBridge::GetInviteList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u) << "friend 2 does not play";
  EXPECT_EQ((*list)[0].nickname, "Ann") << "the first reply entry of the id";
  EXPECT_EQ((*list)[0].avatar, "pic_a");
  EXPECT_EQ((*list)[0].level, 12);
  EXPECT_FALSE((*list)[1].inClan);

  // A clan id of 0 leaves what the friend had; another id sets the clan.
  std::vector<PlayerSummary> second(2);
  second[0].userId = "1";
  second[0].nickname = "Ann";
  second[0].clanId = 44;
  second[0].clanName = "Owls";
  second[1].userId = "3";
  second[1].nickname = "Cy";
  // Players 1 and 3 are still in the list from the first merge, and this reply completes those
  // same entries again. Player 1 gains clan 44, while player 3 keeps its clan fields, because its
  // clan id is 0.
  FacebookGameBridge::ApplyFriendGameData(&second);
  list = FacebookGameBridge::GetInviteList();
  EXPECT_TRUE((*list)[0].inClan);
  EXPECT_EQ((*list)[0].clanId, 44);
  EXPECT_EQ((*list)[0].clanName, "Owls");
  // With a clan id of 0 the name is not read either, so "Other" must not replace "Owls".
  second[0].clanId = 0;
  second[0].clanName = "Other";
  FacebookGameBridge::ApplyFriendGameData(&second);
  EXPECT_EQ(FacebookGameBridge::GetInviteList()->at(0).clanName, "Owls");
}

// The first Login finds the library not ready, so it leads to one initialisation, no login request
// and no callback. The second finds it ready and asks for the three permissions. No success was
// scripted, so that login ends as cancelled, yet its callback still runs, which makes the count 1.
TEST_F(SocialBridgeTest, LoginBeforeInitOnlyInitialises) {
  int called = 0;
  FacebookGameBridge::Login([&] { ++called; });
  Step();
  EXPECT_EQ(Sdk().init, 1);
  EXPECT_TRUE(Sdk().readLogins.empty());
  EXPECT_EQ(called, 0);
  FacebookGameBridge::Login([&] { ++called; });
  Step();
  EXPECT_EQ(Sdk().init, 1) << "once per process";
  ASSERT_EQ(Sdk().readLogins.size(), 1u);
  EXPECT_EQ(Sdk().readLogins[0], (std::vector<std::string>{"public_profile", "email", "user_friends"}));
  EXPECT_EQ(called, 1) << "after the (cancelled) login result";

  // Logged out already: a log-out changes nothing, not even the lists.
  FacebookGameBridge::SetInviteList({"a"});
  FacebookGameBridge::Logout();
  EXPECT_EQ(Sdk().logouts, 0);
  // With no reply entry "a" never gets a nickname and is dropped. The list is ready all the same,
  // so the pointer is set although the list is empty.
  FacebookGameBridge::ApplyFriendGameData(nullptr);
  EXPECT_NE(FacebookGameBridge::GetInviteList(), nullptr);
}

TEST_F(SocialBridgeTest, FriendsWhoPlayAndTheBusyFlag) {
  LogIn();
  EXPECT_EQ(FacebookGameBridge::GetAccessToken(), "secret-token");
  EXPECT_EQ(FacebookGameBridge::GetUserId(), "fb1");
  struct Case {
    const char* name;
    std::string reply;
    std::vector<std::string> ids;
  };
  // In the first reply only "a" and "d" have a text id and a true flag. The others fail one check
  // each: the flag is false, the id is missing, the flag is a text, the id is a number, or the
  // element is no object. The other three replies hold no readable list and must give no friends
  // instead of an error.
  const Case cases[] = {
      {"players only",
       R"({"data":[{"id":"a","installed":true},{"id":"b","installed":false},{"installed":true},)"
       R"({"id":"c","installed":"true"},{"id":5,"installed":true},7,{"id":"d","installed":true}]})",
       {"a", "d"}},
      {"no data list", R"({"data":{"id":"a"}})", {}},
      {"not json", "{", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    engine::SocialSdk::ScriptGraphReply(std::string(FacebookGameBridge::kFriendsQuery), c.reply);
    int called = 0;
    FacebookGameBridge::LoadFriends([&] { ++called; });
    EXPECT_TRUE(FacebookGameBridge::friendsBusy()) << c.name;
    // Adding 10 instead of 1 shows which callback ran: 1 would mean the first, 11 both, and the
    // expected 10 only the second.
    FacebookGameBridge::LoadFriends([&] { called += 10; });  // replaces the callback only
    Step();
    EXPECT_EQ(called, 10) << c.name;
    EXPECT_EQ(FriendIds(), c.ids) << c.name;
    EXPECT_FALSE(FacebookGameBridge::friendsBusy()) << c.name << ": the finished query clears it";
  }
  // Eight LoadFriends calls were made, two per case, but the second of each pair joined the
  // running query.
  EXPECT_EQ(Sdk().graph.size(), 4u) << "each finished query lets the next one ask";
  EXPECT_FALSE(log().Contains("secret-token"));
}

TEST_F(SocialBridgeTest, OfflineSimulatesALogin) {
  BuildConfig::SocialOffline = true;
  FacebookGameBridge::Init();
  EXPECT_TRUE(FacebookGameBridge::IsInitialized());
  FacebookGameBridge::Login({});
  EXPECT_TRUE(FacebookGameBridge::IsLoggedIn());
  FacebookGameBridge::Reset();
  EXPECT_TRUE(FacebookGameBridge::IsLoggedIn()) << "a reset keeps the login and the initialisation";
  EXPECT_TRUE(FacebookGameBridge::IsInitialized());
  FacebookGameBridge::Logout();
  EXPECT_FALSE(FacebookGameBridge::IsLoggedIn());
  // Offline the user id does not depend on the login, so it is still the configured one after the
  // logout.
  EXPECT_EQ(FacebookGameBridge::GetUserId(), BuildConfig::testSocialUserId);
  FacebookGameBridge::ShareLink("n", "d");
  FacebookGameBridge::LoadFriends({});
  Step();
  // Initialising, sharing and loading friends all ran above, and none of them may have reached the
  // library.
  EXPECT_EQ(Sdk().init, 0);
  EXPECT_TRUE(Sdk().shares.empty());
  EXPECT_TRUE(Sdk().graph.empty());
}

TEST_F(SocialBridgeTest, TextCacheIsUtf16LittleEndianWithAMark) {
  // The accented letter takes two bytes in UTF-8 but is the single unit E9 00 here: two bytes of
  // mark, two for "h" and two for the letter make 6. The length is passed because the text holds
  // zero bytes, at which a plain C string would end.
  EXPECT_EQ(FacebookTextCache::Encode("h\xC3\xA9"), std::string("\xFF\xFE" "h\0\xE9\0", 6));
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> text;
  };
  // Without a mark the bytes are read as little-endian. Three bytes cannot be split into two-byte
  // units, so the result is no value rather than a shortened text. The literals are split after
  // the mark because an "a" directly behind it would be read as another hex digit.
  const Case cases[] = {
      {"little-endian mark", std::string("\xFF\xFE" "a\0", 4), "a"},
      {"no mark", std::string("a\0b\0", 4), "ab"},
      {"big-endian mark", std::string("\xFE\xFF\0a", 4), "a"},
      {"UTF-8 mark", "\xEF\xBB\xBFok", "ok"},
      {"odd length", std::string("a\0b", 3), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FacebookTextCache::Decode(c.bytes), c.text) << c.name;

  FacebookTextCache& cache = FacebookTextCache::Instance();
  EXPECT_FALSE(cache.Exists());
  cache.SetText("kept");
  cache.Save();
  // The client starts again over the file it saved.
  ClientSession::Restart();
  FacebookTextCache::Instance().Load();
  EXPECT_EQ(FacebookTextCache::Instance().text(), "kept");
  // The file now has an odd length and cannot be decoded, so Load must leave the text it read just
  // before.
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(FacebookTextCache::FilePath(), std::string("a\0b", 3)));
  FacebookTextCache::Instance().Load();
  EXPECT_EQ(FacebookTextCache::Instance().text(), "kept") << "a bad file keeps the text";
}

TEST_F(SocialBridgeTest, InviteSenderRequestAndResults) {
  LogIn();
  auto* sender = engine::GameObject::Create("Invite")->AddComponent<FacebookInviteSender>();
  // The empty field between the two commas is kept as an empty id, as the expected list of four
  // shows.
  sender->exclusions = "a,b,,c";
  sender->maxRecipients = "12";
  // Each element of this JSON list becomes one filter text: a string is taken without its quotes,
  // an object as its JSON text.
  sender->filters = R"(["app_users",{"name":"x"}])";
  engine::SocialSdk::ScriptNextAppRequest({"", false, R"({"request":"1"})"});
  sender->SendInvite();
  ASSERT_EQ(Sdk().appRequests.size(), 1u);
  const engine::AppRequestOptions& request = Sdk().appRequests[0];
  EXPECT_EQ(request.excludeIds, (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(request.maxRecipients, 12);
  EXPECT_EQ(request.filters, (std::vector<std::string>{"app_users", R"({"name":"x"})"}));
  EXPECT_EQ(request.data, FacebookInviteSender::kDefaultData);
  Step();
  EXPECT_EQ(sender->status, FacebookInviteSender::kSuccessStatus);
  EXPECT_EQ(sender->lastResponse, R"(Result: {"request":"1"})");

  struct Case {
    engine::DialogResult result;
    std::string status;
    std::string response;
  };
  // An error text decides first and is shown as the response. A cancelled dialog still shows the
  // text it returned. A result with no error, no cancel mark and no text counts as cancelled too.
  for (const Case& c : {Case{{"boom", false, ""}, "Error", "Result: boom"},
                        Case{{"", true, "{}"}, "Cancelled", "Result: {}"},
                        Case{{"", false, ""}, "Cancelled", "Empty response"}}) {
    sender->HandleResult(c.result);
    EXPECT_EQ(sender->status, c.status) << c.response;
    EXPECT_EQ(sender->lastResponse, c.response);
  }

  sender->maxRecipients = "many";
  // An unfinished JSON list cannot be read, so no second request may go out and the status has to
  // change to the error one.
  sender->filters = "[";
  sender->SendInvite();
  EXPECT_EQ(Sdk().appRequests.size(), 1u) << "a bad filter text stops";
  EXPECT_EQ(sender->status, FacebookInviteSender::kErrorStatus);
}

TEST_F(SocialBridgeTest, DebugMenuOnlyWithDevelopmentAids) {
  engine::GameObject::Create("Menu")->AddComponent<SocialDebugMenu>();
  Step();
  EXPECT_TRUE(engine::GUI::LastFrameCalls().empty());

  BuildConfig::DevelopmentAids = true;
  // The press is set up before the frame that draws the menu, and the following Step() lets the
  // button answer it.
  engine::GUI::PressButtonForTesting(std::string(SocialDebugMenu::kInitButton));
  Step();
  EXPECT_EQ(Sdk().init, 1);
  // Further frames let the initialisation finish and the menu draw itself again. The buttons read
  // below are those of the last frame, where "Initialise" is disabled because the library is ready
  // and "Log out" because nobody is logged in.
  Step();
  Step();
  std::vector<std::pair<std::string, bool>> buttons;
  for (const engine::GUICall& call : engine::GUI::LastFrameCalls()) {
    if (call.kind == engine::GUICallKind::Button) buttons.emplace_back(call.text, call.enabled);
    EXPECT_GE(call.rect.height, SocialDebugMenu::kButtonHeight);
  }
  EXPECT_EQ(buttons, (std::vector<std::pair<std::string, bool>>{
                         {"Initialise", false}, {"Log in for publishing", true}, {"Log out", false}}));
}

// The invite flow against the game server: the candidates it knows stay.
class InviteCandidatesTest : public NetTest {
 protected:
};

TEST_F(InviteCandidatesTest, TheServersPlayersAreMergedIntoTheInviteList) {
  server_->SetReply(PublicProfilesRequest::kCommand, [](const FakeGameServer::Command&) {
    JsonList players;
    // The server answers in the order u3, u1 and leaves out u2. The merged list must follow the
    // invite order instead, so u1 comes first and u2 is gone.
    for (const char* id : {"u3", "u1"}) {
      players.emplace_back(JsonObject{{std::string(ProtocolKeys::kPlayerId), JsonData(id)},
                                      {std::string(ProtocolKeys::kNickname), JsonData(std::string("N") + id)}});
    }
    return FakeGameServer::Element(0, JsonData(std::move(players)));
  });
  FacebookGameBridge::SetInviteList({"u1", "u2", "u3"});
  FacebookGameBridge::SendInviteList();
  ASSERT_TRUE(Flush());
  const auto sent = server_->CommandsOf(PublicProfilesRequest::kCommand);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"user_ids":["u1","u2","u3"]})");
  const std::vector<PlayerSummary>* list = FacebookGameBridge::GetInviteList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].userId, "u1");
  EXPECT_EQ((*list)[0].nickname, "Nu1");
  EXPECT_EQ((*list)[1].userId, "u3");

  // No candidates: nothing is sent and the (empty) list is ready at once.
  FacebookGameBridge::Reset();
  FacebookGameBridge::SendInviteList();
  ASSERT_NE(FacebookGameBridge::GetInviteList(), nullptr);
  EXPECT_TRUE(FacebookGameBridge::GetInviteList()->empty());
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->CommandsOf(PublicProfilesRequest::kCommand).size(), 1u);
}

}  // namespace
}  // namespace game
