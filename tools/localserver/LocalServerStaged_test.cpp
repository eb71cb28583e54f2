// The staged states of the set-up path over HTTP: what each operation
// stages is what the game's own reply (or the state that answers it) then
// carries, the state before comes back to put it back with, and a
// malformed staging is refused and changes nothing.
#include "tools/localserver/LocalServer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/LocalServerSetupKeys.h"
#include "tools/localserver/LocalSetupPost_test.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/player/HudNoticeRequest.h"
#include "game/net/messages/player/TutorialProgressRequest.h"
#include "game/net/messages/store/TimedListRequest.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonList;
using game::JsonObject;
using Keys = game::LocalServerSetupKeys;

const std::string kContentDir = LOCALSERVER_TEST_CONTENT_DIR;


std::string TextField(const JsonData& data, std::string_view key) {
  const JsonData* v = SetupField(data, key);
  const std::string* s = v != nullptr ? v->If<std::string>() : nullptr;
  return s != nullptr ? *s : std::string("(none)");
}

// A reply element's data read as the client's request reads it.
void ReadInto(game::ServerRequest& request, const JsonData& element) {
  EXPECT_TRUE(request.ReadReply(SetupField(element, game::ProtocolKeys::kData)));
}

TEST(LocalServerStagedTest, AStagedDefenceReportIsWhatTheRecordsReplyCarriesAndPutsBack) {
  LocalServer server(kContentDir);
  const JsonData demo = server.inboxForSetup().Reply(210014, JsonData());
  const JsonData staged = PostSetup(server.port(), R"({"op":"defence_report","value":[1,1200,340,0,-12,150,80,0]})");
  // The record the client reads: the count and amounts on top, the rewards in its detail.
  const JsonData record = server.inboxForSetup().Reply(210014, JsonData());
  namespace K = game::ProtocolKeys;
  EXPECT_EQ(TextField(record, K::kCounter1), "1");
  EXPECT_EQ(TextField(record, K::kCounter2), "1200");
  EXPECT_EQ(TextField(record, K::kCounter3), "340");
  EXPECT_EQ(TextField(record, K::kCounter5), "-12");
  ASSERT_NE(SetupField(record, K::kDetail), nullptr);
  EXPECT_EQ(TextField(*SetupField(record, K::kDetail), K::kCounter6), "150");
  EXPECT_EQ(TextField(*SetupField(record, K::kDetail), K::kCounter8), "0");

  // The record before comes back, and staging it again restores the demo's reply.
  const JsonData* before = SetupField(staged, Keys::kBefore);
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(before->IsList());
  PostSetup(server.port(), game::JsonCodec::Serialize(JsonData(
                          JsonObject{{std::string(Keys::kOp), JsonData(std::string(Keys::kDefenceReport))},
                                     {std::string(Keys::kValue), *before}})));
  EXPECT_EQ(server.inboxForSetup().Reply(210014, JsonData()), demo);
}

TEST(LocalServerStagedTest, AnotherPlayersChatMessageArrivesInItsRoomAfterTheNewest) {
  LocalServer server(kContentDir);
  const std::vector<LocalChat::Message> before = server.chat().Messages(LocalChat::Channel::Room, "en");
  ASSERT_FALSE(before.empty());
  const JsonData added = PostSetup(
      server.port(), R"({"op":"chat_message","user":"demo-rival-1","name":"Iron Warden","level":7,)"
                     R"("text":"Who wants a rematch?","room":"en"})");
  const JsonData* id = SetupField(added, Keys::kValue);
  ASSERT_NE(id, nullptr);
  const std::vector<LocalChat::Message> room = server.chat().Messages(LocalChat::Channel::Room, "en");
  ASSERT_EQ(room.size(), before.size() + 1);
  const LocalChat::Message& message = room.back();
  EXPECT_EQ(*id, JsonData(message.id));
  EXPECT_GT(message.id, before.back().id);  // a newer fetch from the last one seen brings it
  EXPECT_EQ(message.userId, "demo-rival-1");
  EXPECT_EQ(message.nickname, "Iron Warden");
  EXPECT_EQ(message.level, 7);
  EXPECT_EQ(message.text, "Who wants a rematch?");
  EXPECT_EQ(server.chat().Messages(LocalChat::Channel::Room, "fr").size(), 1u);
}

// The player data's shop currency, as its reply element carries it ("(none)").
std::string ShopCurrencyOf(LocalServer& server) {
  const JsonData element = server.Reply(130001, 1, JsonData());
  const JsonData* data = SetupField(element, game::ProtocolKeys::kData);
  return data != nullptr ? TextField(*data, game::ProtocolKeys::kKind22Amount) : std::string("(no data)");
}

TEST(LocalServerStagedTest, AStagedShopCurrencyIsInThePlayerDataUntilUnstaged) {
  LocalServer server(kContentDir);
  EXPECT_EQ(ShopCurrencyOf(server), "(none)");
  ASSERT_EQ(SetupField(PostSetup(server.port(), R"({"op":"shop_currency","value":500})"), Keys::kError), nullptr);
  EXPECT_EQ(ShopCurrencyOf(server), "500");
  PostSetup(server.port(), R"({"op":"shop_currency"})");
  EXPECT_EQ(ShopCurrencyOf(server), "(none)");
}

// The staged announcement is what the HUD's notice poll answers, as the
// client reads it; unstaged, the poll says none is up again.
TEST(LocalServerStagedTest, AStagedAnnouncementIsWhatTheNoticePollAnswersUntilUnstaged) {
  LocalServer server(kContentDir);
  // The poll's result and text, as the client reads them.
  const auto read = [&server] {
    game::HudNoticeRequest notice(nullptr);
    ReadInto(notice, server.NoticeReply());
    return std::make_pair(notice.result, notice.noticeText);
  };
  EXPECT_NE(read().first, game::HudNoticeRequest::kNoticeUp);
  ASSERT_EQ(SetupField(PostSetup(server.port(), R"({"op":"announcement","text":"Double rewards"})"), Keys::kError),
            nullptr);
  EXPECT_EQ(read(), std::make_pair(game::HudNoticeRequest::kNoticeUp, std::string("Double rewards")));
  PostSetup(server.port(), R"({"op":"announcement"})");
  EXPECT_NE(read().first, game::HudNoticeRequest::kNoticeUp);
}

// The kept tutorial step is what the step reply (120008) gives the
// client's sign-ins, as the client reads it; a new player's keeps none
// still, a refused staging changes nothing, and 0 gives the file's again.
TEST(LocalServerStagedTest, AKeptTutorialStepIsWhatTheSignInsResumeFromUntilPutBack) {
  LocalServer server(kContentDir);
  const auto step = [&server] {
    game::TutorialProgressRequest reply(nullptr);
    ReadInto(reply, server.TutorialStepReply());
    return reply.step;
  };
  const int32_t demo = step();
  ASSERT_NE(demo, 40);
  ASSERT_EQ(SetupField(PostSetup(server.port(), R"({"op":"tutorial_step","value":40})"), Keys::kError), nullptr);
  EXPECT_EQ(step(), 40);
  for (const char* body : {R"({"op":"tutorial_step","value":-1})", R"({"op":"tutorial_step","value":"forty"})",
                           R"({"op":"tutorial_step"})"}) {
    SCOPED_TRACE(body);
    EXPECT_NE(SetupField(PostSetup(server.port(), body), Keys::kError), nullptr);
    EXPECT_EQ(step(), 40);
  }
  PostSetup(server.port(), R"({"op":"new_player","value":true})");
  EXPECT_EQ(step(), 0) << "a new player's sign-in keeps no step";
  PostSetup(server.port(), R"({"op":"new_player","value":false})");
  EXPECT_EQ(step(), 40);
  PostSetup(server.port(), R"({"op":"tutorial_step","value":0})");
  EXPECT_EQ(step(), demo);
}

// The timed pass as the player data's reply element carries it: its value
// and its seconds left.
std::array<std::string, 2> PassOf(LocalServer& server) {
  const JsonData element = server.Reply(130001, 1, JsonData());
  const JsonData* data = SetupField(element, game::ProtocolKeys::kData);
  if (data == nullptr) return {"(no data)", "(no data)"};
  return {TextField(*data, game::ProtocolKeys::kPlayerCounter1), TextField(*data, game::ProtocolKeys::kPlayerCounter2)};
}

// The player's data carries the pass as it runs on the server: staged to
// run an hour, then ended.
TEST(LocalServerStagedTest, ThePlayerDataCarriesThePassUntilAStagingEndsIt) {
  LocalServer server(kContentDir);
  EXPECT_EQ(PassOf(server), (std::array<std::string, 2>{"0", "0"}));
  ASSERT_EQ(SetupField(PostSetup(server.port(), R"({"op":"pass_seconds","value":3600})"), Keys::kError), nullptr);
  const std::array<std::string, 2> running = PassOf(server);
  EXPECT_EQ(running[0], std::to_string(server.shop().pass().value));
  const int64_t left = std::stoll(running[1]);
  EXPECT_GT(left, 3600 - 60);
  EXPECT_LE(left, 3600);
  const JsonData ended = PostSetup(server.port(), R"({"op":"pass_seconds","value":0})");
  ASSERT_EQ(SetupField(ended, Keys::kError), nullptr);
  const JsonData* before = SetupField(ended, Keys::kBefore);
  ASSERT_NE(before, nullptr);
  ASSERT_NE(before->If<int64_t>(), nullptr);
  EXPECT_GT(*before->If<int64_t>(), 3600 - 60) << "the seconds it had left";
  EXPECT_EQ(PassOf(server), (std::array<std::string, 2>{"0", "0"}));
}

std::string StageOffer(LocalServer& server, std::string_view state) {
  const JsonData reply =
      PostSetup(server.port(), R"({"op":"timed_offer","value":")" + std::string(state) + R"("})");
  EXPECT_EQ(SetupField(reply, Keys::kError), nullptr) << state;
  return TextField(reply, Keys::kBefore);
}

// Each staging of the timed offer answers the state it replaced, so the job
// puts the offer back as it stood.
TEST(LocalServerStagedTest, TheTimedOfferIsStagedEndedOrSoldAndPutBack) {
  LocalServer server(kContentDir);
  using State = LocalShop::OfferState;
  ASSERT_EQ(server.shop().offerState(), State::OnSale);
  EXPECT_EQ(StageOffer(server, Keys::kOfferEnded), Keys::kOfferOnSale);
  EXPECT_EQ(server.shop().offerState(), State::Ended);
  EXPECT_EQ(StageOffer(server, Keys::kOfferSold), Keys::kOfferEnded);
  EXPECT_EQ(server.shop().offerState(), State::Sold);
  EXPECT_EQ(StageOffer(server, Keys::kOfferOnSale), Keys::kOfferSold);
  EXPECT_EQ(server.shop().offerState(), State::OnSale);
}

// The staged timed store entries are what 250009 answers, as the client
// reads them: each package on sale; the ids before come back, and an empty
// staging gives the demo's empty list again.
TEST(LocalServerStagedTest, TheTimedStoreEntriesAreTheStagedPackagesUntilPutBack) {
  LocalServer server(kContentDir);
  const auto read = [&server] {
    game::TimedListRequest entries(nullptr);
    ReadInto(entries, server.TimedEntriesReply());
    std::vector<std::array<int32_t, 3>> seen;
    for (const game::TimedListEntry& e : entries.entries) seen.push_back({e.id, e.firstNumber, e.secondNumber});
    return seen;
  };
  // The ids before, as the set-up answers them.
  const auto stage = [&server](const char* body) {
    const JsonData reply = PostSetup(server.port(), body);
    const JsonData* before = SetupField(reply, Keys::kBefore);
    return before != nullptr ? *before : JsonData(std::string("(none)"));
  };
  EXPECT_TRUE(read().empty());
  EXPECT_EQ(stage(R"({"op":"timed_entries","value":[20,22]})"), JsonData(JsonList{}));
  EXPECT_EQ(read(), (std::vector<std::array<int32_t, 3>>{{20, 1, 0}, {22, 1, 0}}));
  EXPECT_EQ(stage(R"({"op":"timed_entries","value":[]})"),
            JsonData(JsonList{JsonData(int64_t{20}), JsonData(int64_t{22})}));
  EXPECT_TRUE(read().empty());
}

// Premium given to the run's wallet stands in it (and so in the player's
// data); taken back, the wallet stands as before, and never below 0.
TEST(LocalServerStagedTest, PremiumGivenToTheWalletIsThePlayersAndTakenBack) {
  LocalServer server(kContentDir);
  const int64_t start = server.wallet()[3];
  const auto give = [&server](int64_t amount) {
    const JsonData reply = PostSetup(server.port(), R"({"op":"premium","value":)" + std::to_string(amount) + "}");
    const JsonData* after = SetupField(reply, Keys::kValue);
    return after != nullptr && after->If<int64_t>() != nullptr ? *after->If<int64_t>() : int64_t{-1};
  };
  EXPECT_EQ(give(90), start + 90);
  EXPECT_EQ(server.wallet()[3], start + 90);
  EXPECT_EQ(give(-90), start);
  EXPECT_EQ(give(-(start + 1000)), 0);
  EXPECT_EQ(give(start), start);
}

size_t ApplicationsOf(const LocalServer& server, int32_t clanId, const std::string& userId) {
  size_t count = 0;
  for (const LocalClan::Clan& clan : server.clans().clans()) {
    for (const LocalClan::Member& applicant : clan.applicants) count += clan.id == clanId && applicant.userId == userId;
  }
  return count;
}

TEST(LocalServerStagedTest, AnotherPlayersApplicationReachesTheClanAndIsWithdrawnWhole) {
  LocalServer server(kContentDir);
  const JsonData applied =
      PostSetup(server.port(), R"({"op":"clan_apply","user":"demo-rival-1","name":"Iron Warden","id":101})");
  ASSERT_EQ(SetupField(applied, Keys::kError), nullptr);
  ASSERT_EQ(ApplicationsOf(server, 101, "demo-rival-1"), 1u);
  // Applying twice holds one application; a second clan holds its own.
  PostSetup(server.port(), R"({"op":"clan_apply","user":"demo-rival-1","name":"Iron Warden","id":101})");
  PostSetup(server.port(), R"({"op":"clan_apply","user":"demo-rival-1","name":"Iron Warden","id":102})");
  EXPECT_EQ(ApplicationsOf(server, 101, "demo-rival-1"), 1u);
  EXPECT_EQ(ApplicationsOf(server, 102, "demo-rival-1"), 1u);
  for (const auto& c : server.clans().clans()) {
    for (const LocalClan::Member& a : c.applicants) {
      if (a.userId == "demo-rival-1") {
        EXPECT_EQ(a.nickname, "Iron Warden");
      }
    }
  }
  const JsonData withdrawn = PostSetup(server.port(), R"({"op":"clan_apply","user":"demo-rival-1","value":false})");
  ASSERT_NE(SetupField(withdrawn, Keys::kValue), nullptr);
  EXPECT_EQ(*SetupField(withdrawn, Keys::kValue), JsonData(int64_t{2}));
  EXPECT_EQ(ApplicationsOf(server, 101, "demo-rival-1") + ApplicationsOf(server, 102, "demo-rival-1"), 0u);
}

TEST(LocalServerStagedTest, ALeadersInvitationIsTheInvitedPlayersToAnswer) {
  LocalServer server(kContentDir);
  const auto invitationsOf = [&server](const std::string& userId) {
    size_t held = 0;
    for (const LocalClan::Invitation& i : server.clans().invitations()) {
      if (i.userId == userId && i.clanId == 101) {
        EXPECT_EQ(i.inviterId, "clan-101-a");  // the clan's leader
        ++held;
      }
    }
    return held;
  };
  const JsonData invited = PostSetup(server.port(), R"({"op":"clan_invite","user":"demo-rival-1","id":101})");
  ASSERT_NE(SetupField(invited, Keys::kValue), nullptr);
  EXPECT_EQ(*SetupField(invited, Keys::kValue), JsonData(int64_t{1}));
  // Invited twice, the player holds one invitation.
  PostSetup(server.port(), R"({"op":"clan_invite","user":"demo-rival-1","id":101})");
  EXPECT_EQ(invitationsOf("demo-rival-1"), 1u);
  // A clan that is not there invites nobody.
  EXPECT_EQ(*SetupField(PostSetup(server.port(), R"({"op":"clan_invite","user":"demo-rival-2","id":999})"),
                        Keys::kValue),
            JsonData(int64_t{0}));
  EXPECT_EQ(invitationsOf("demo-rival-2"), 0u);
}

TEST(LocalServerStagedTest, AMalformedStagingIsRefusedAndChangesNothing) {
  LocalServer server(kContentDir);
  const JsonData record = server.inboxForSetup().Reply(210014, JsonData());
  const size_t messages = server.chat().Messages(LocalChat::Channel::Room, "en").size();
  const auto wallet = server.wallet();
  for (const std::string body : {
           R"({"op":"defence_report","value":[1,2,3]})",
           R"({"op":"defence_report","value":"1,2,3,4,5,6,7,8"})",
           R"({"op":"defence_report"})",
           R"({"op":"chat_message","name":"Nobody","text":"hello","room":"en"})",
           R"({"op":"chat_message","user":"demo-rival-1","text":"","room":"en"})",
           R"({"op":"clan_apply","name":"Nobody","id":101})",
           R"({"op":"clan_apply","user":"demo-rival-1","id":0})",
           R"({"op":"clan_invite","id":101})",
           R"({"op":"clan_invite","user":"demo-rival-1"})",
           R"({"op":"request_compression","value":"yes"})",
           R"({"op":"shop_currency","value":"lots"})",
           R"({"op":"pass_seconds","value":-1})",
           R"({"op":"pass_seconds","value":"a week"})",
           R"({"op":"timed_offer","value":"gone"})",
           R"({"op":"timed_offer"})",
           R"({"op":"timed_entries","value":[20,0]})",
           R"({"op":"timed_entries","value":"20"})",
           R"({"op":"timed_entries"})",
           R"({"op":"premium","value":"lots"})",
           R"({"op":"premium"})",
           R"({"op":"war_search_hold","seconds":-1})",
           R"({"op":"war_search_hold","seconds":31})",
           R"({"op":"wallet_change","value":[1,2,3]})",
           R"({"op":"wallet_change","value":"5"})",
           R"({"op":"batch_fault","name":"drop_element"})",
           R"({"op":"batch_fault","name":"lose_everything","command":210014})",
           R"({"op":"batch_fault","name":"refuse","command":210014})",
           R"({"op":"batch_fault","name":"cut_connection","command":210014,"count":0})",
       }) {
    SCOPED_TRACE(body);
    const JsonData reply = PostSetup(server.port(), body);
    ASSERT_NE(SetupField(reply, Keys::kError), nullptr);
  }
  EXPECT_EQ(server.inboxForSetup().Reply(210014, JsonData()), record);
  EXPECT_EQ(server.chat().Messages(LocalChat::Channel::Room, "en").size(), messages);
  EXPECT_EQ(ApplicationsOf(server, 101, "demo-rival-1"), 0u);
  EXPECT_EQ(server.shop().offerState(), LocalShop::OfferState::OnSale);
  EXPECT_EQ(server.wallet(), wallet);
  game::TimedListRequest entries(nullptr);
  ReadInto(entries, server.TimedEntriesReply());
  EXPECT_TRUE(entries.entries.empty());
}

}  // namespace
}  // namespace localserver
