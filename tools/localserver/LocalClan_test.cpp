// The local server's clans on the demo file: founding, searching, joining,
// applying and leaving, kept for the run, and the leader's actions refused
// to anyone else.

#include "tools/localserver/LocalClan.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/clan/ClanNamedNoteRequest.h"
#include "game/net/messages/clan/ClanPendingAnswerRequest.h"
#include "game/net/messages/clan/ClanPendingEntryRequest.h"
#include "game/net/messages/clan/ClanPendingListRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryAnswerRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryDropRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryListRequest.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;

// The player belongs to no demo clan at the start. In the demo file's order clan 101 is clans()[0]
// and clan 102 is clans()[1], which the tests rely on when they index.
constexpr const char* kPlayer = "player-1";
constexpr int32_t kOpenClan = 101;         // join mode 1
constexpr int32_t kApplicationClan = 102;  // join mode 2

// Gives the payload as JSON text, so a test can compare a whole reply at once, including whether a
// value is a number or a string. An element without a payload gives "?", which matches no expected
// text.
std::string Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}

// The id goes out as a string, as in the client's parameters: 101 becomes {"clan_id":"101"}.
game::JsonData ClanParam(int32_t id) { return JsonCodec::Deserialize(R"({"clan_id":")" + std::to_string(id) + "\"}"); }

// An unknown clan counts as 0 members, so a test expecting members fails on a clan that has gone.
size_t MembersOf(const LocalClan& clans, int32_t id) {
  for (const auto& clan : clans.clans()) {
    if (clan.id == id) return clan.members.size();
  }
  return 0;
}

TEST(LocalClanTest, FoundsSearchesJoinsAndLeavesForTheRun) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  ASSERT_EQ(clans.clans().size(), 2u);
  // Being in no clan is an answer of its own, an empty id, and not an error.
  EXPECT_EQ(Payload(clans.OwnClan(kPlayer)), R"({"clan_id":""})") << "the player starts in no clan";

  // Founding: the player leads the new clan, alone; a second founding is refused.
  const std::string founded =
      Payload(clans.Found(JsonCodec::Deserialize(R"({"name":"Wolves","emblem":"4","join_mode":"2","option1":"3",
          "option2":"100","description":"d"})"), kPlayer));
  // The new id follows the highest of the demo's, 101 and 102.
  EXPECT_EQ(founded, R"({"clan_id":"103","status":"-"})");
  EXPECT_EQ(clans.ClanOf(kPlayer), 103);
  const std::string own = Payload(clans.OwnClan(kPlayer));
  EXPECT_NE(own.find(R"("member5":"1")"), std::string::npos) << own;
  EXPECT_NE(own.find(R"("option1":"3")"), std::string::npos);
  // The player leads clan 103 by now. The refusal gives a status and no clan id.
  EXPECT_EQ(Payload(clans.Found(JsonCodec::Deserialize(R"({"name":"Again"})"), kPlayer)), R"({"status":"pending"})");

  // A search finds names holding the text; an empty one lists all.
  const std::string hawks = Payload(clans.Search(JsonCodec::Deserialize(R"({"search":"Hawk"})")));
  EXPECT_NE(hawks.find("Stone Hawks"), std::string::npos);
  EXPECT_EQ(hawks.find("Wolves"), std::string::npos);
  EXPECT_NE(Payload(clans.Search(JsonCodec::Deserialize(R"({"search":""})"))).find("Stone Hawks"), std::string::npos);

  // The leader of a clan of one leaves by closing it.
  EXPECT_EQ(Payload(clans.LeaveAsLast(kPlayer)), R"({"status":"1"})");
  EXPECT_EQ(clans.ClanOf(kPlayer), 0);
  EXPECT_EQ(clans.clans().size(), 2u);

  // Join mode 1 takes the player at once; mode 2 only holds an application.
  EXPECT_EQ(Payload(clans.Join(ClanParam(kApplicationClan), kPlayer)), R"({"status":"3"})");
  clans.Apply(JsonCodec::Deserialize(R"({"clan_id":"102","nickname":"Me"})"), kPlayer);
  EXPECT_EQ(clans.ClanOf(kPlayer), 0);
  // New applications are added at the end, behind the one from the demo file.
  ASSERT_EQ(clans.clans()[1].applicants.size(), 2u) << "the demo's applicant, then the player";
  EXPECT_EQ(clans.clans()[1].applicants[1].userId, kPlayer);
  // The application to clan 102 doesn't stand in the way of joining another clan.
  EXPECT_EQ(Payload(clans.Join(ClanParam(kOpenClan), kPlayer)), R"({"status":"1"})");
  EXPECT_EQ(clans.ClanOf(kPlayer), kOpenClan);
  EXPECT_EQ(MembersOf(clans, kOpenClan), 3u);
  clans.Leave(kPlayer);
  EXPECT_EQ(clans.ClanOf(kPlayer), 0);
  // The clan is back to its two members from the demo file, and the player may join again.
  EXPECT_EQ(MembersOf(clans, kOpenClan), 2u);
}

TEST(LocalClanTest, AClanIsLookedUpByItsIdByAPlayerOrAsTheAskingPlayers) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  // The join gives the player a clan, so the rows that ask for the player's own expect 101.
  clans.Join(ClanParam(kOpenClan), kPlayer);
  // Cuts the clan id out of the reply's text. The text searched for is 11 characters long, so the
  // id starts 11 places after the match and ends at the next quote. In {"clan_id":"102"} the match
  // is at 1, the id runs from 12 to 14 and the quote is at 15, which gives 15 - 1 - 11 = 3
  // characters. "?" means the field is absent, and an empty text that no clan was found.
  const auto idOf = [](const game::JsonData& reply) {
    const std::string payload = Payload(reply);
    const size_t at = payload.find(R"("clan_id":")");
    return at == std::string::npos ? std::string("?") : payload.substr(at + 11, payload.find('"', at + 11) - at - 11);
  };
  struct Case {
    const char* params;
    std::string clan;
  };
  // Mode 2 looks up the clan id and mode 1 the clan of the user id. Without a mode the asking
  // player decides. A failed lookup must give an empty id and must not fall back to the player's
  // own clan.
  const Case cases[] = {
      {R"({"mode":"2","clan_id":"102","second_value":"2"})", "102"},  // another clan, by its id
      {R"({"mode":"2","clan_id":"999"})", ""},                        // no such clan
      {R"({"mode":"1","user_id":"clan-102-a"})", "102"},            // another player's clan
      {R"({"mode":"1","user_id":"nobody"})", ""},                   // a player in no clan
      {R"({"mode":"1","user_id":"player-1"})", "101"},              // the player's own, by its id
      {R"({})", "101"},                                                // the asking player's
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idOf(clans.ClanInfo(JsonCodec::Deserialize(c.params), kPlayer)), c.clan) << c.params;
  }
  // A clan found by its id carries its members.
  EXPECT_NE(Payload(clans.ClanInfo(JsonCodec::Deserialize(R"({"mode":"2","clan_id":"102"})"), kPlayer)).find("members"),
            std::string::npos);
}

TEST(LocalClanTest, RefusesALeadersActionsToAMemberAndALeaderWhoIsNotAlone) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  ASSERT_EQ(Payload(clans.Join(ClanParam(kOpenClan), kPlayer)), R"({"status":"1"})");
  // Sends a leader's command against a member in the name of any user, so the same command can be
  // tried with different ranks.
  const auto action = [&](int32_t command, const char* who, const char* target) {
    return Payload(clans.MemberAction(command, JsonCodec::Deserialize(std::string(R"({"user_id":")") + target + "\"}"), who));
  };
  // The same command, 220012, is refused here and accepted at the end of the test. In between, the
  // player's rank is what changed.
  EXPECT_EQ(action(220012, kPlayer, "clan-101-b"), R"({"status":"not_allowed"})");
  // Two refusals are told apart: -5 for someone who doesn't lead the clan, and -4 for a leader who
  // still has members.
  EXPECT_EQ(Payload(clans.LeaveAsLast(kPlayer)), R"({"status":"-5"})") << "a member closes no clan";
  EXPECT_EQ(MembersOf(clans, kOpenClan), 3u);

  EXPECT_EQ(Payload(clans.LeaveAsLast("clan-101-a")), R"({"status":"-4"})") << "the leader is not alone";
  EXPECT_EQ(action(220013, "clan-101-a", kPlayer), R"({"status":"-"})");
  // After this command the player leads the clan. The old leader is now a member like the others
  // and can be removed.
  EXPECT_EQ(action(220015, "clan-101-a", kPlayer), R"({"status":"-"})");
  EXPECT_EQ(action(220012, kPlayer, "clan-101-a"), R"({"status":"-"})") << "the new leader removes the old one";
  // Three members less the old leader. The refused requests above took no one out.
  EXPECT_EQ(MembersOf(clans, kOpenClan), 2u);
}

TEST(LocalClanTest, ListsTheOtherMembersSquadsAndRequestsAndBooksDonationsWithinTheirRoom) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  EXPECT_EQ(Payload(clans.Squads(kPlayer)), "[]") << "outside a clan";
  ASSERT_EQ(Payload(clans.Join(ClanParam(kOpenClan), kPlayer)), R"({"status":"1"})");
  const std::string squads = Payload(clans.Squads(kPlayer));
  EXPECT_NE(squads.find(R"("user_id":"clan-101-a")"), std::string::npos) << squads;
  EXPECT_NE(squads.find(R"("user_id":"clan-101-b")"), std::string::npos);
  const std::string requests = Payload(clans.MemberRequests(kPlayer));
  // The field names say little about their content: text2 holds the resource and kind the amount,
  // here 500 of resource 1, and text3 the asking member's name. The payment test settles this same
  // request.
  EXPECT_NE(requests.find(R"("user_id_text":"clan-101-a","text2":"1","kind":"500","text3":"Greyfang")"), std::string::npos)
      << requests;

  const auto donate = [&](const char* params) { return Payload(clans.Donate(JsonCodec::Deserialize(params), kPlayer)); };
  // The rows fill one squad step by step. 4 units fit; 7 more would make 11 and are turned down
  // with result 2, without taking up any room; 6 more make exactly 10, which is allowed. A
  // commander takes no place, so it still fits the full squad and the count stays at 10. The
  // second commander gets result 3.
  const struct {
    const char* params;
    const char* expect;
  } cases[] = {
      // Member b's squad takes 10 units and one commander.
      {R"({"user_id":"clan-101-b","members":{"3":4}})", R"("result_kind":"1","squad_extra1":"4")"},
      {R"({"user_id":"clan-101-b","members":{"3":7}})", R"("result_kind":"2")"},
      {R"({"user_id":"clan-101-b","members":{"3":6}})", R"("squad_value1":"10")"},
      {R"({"user_id":"clan-101-b","commander_id":["4"]})", R"("result_kind":"1","squad_extra1":"10")"},
      {R"({"user_id":"clan-101-b","commander_id":["5"]})", R"("result_kind":"3")"},
  };
  for (const auto& c : cases) {
    // Part of the text is compared. Where a row names two fields, they must stand next to each
    // other in the reply.
    const std::string reply = donate(c.params);
    EXPECT_NE(reply.find(c.expect), std::string::npos) << c.params << " -> " << reply;
  }
  // The receiver's clan is checked through the reply's code, so the whole element is searched and
  // not just its payload.
  const game::JsonData stranger = clans.Donate(JsonCodec::Deserialize(R"({"user_id":"clan-102-a","members":{"3":1}})"), kPlayer);
  EXPECT_NE(JsonCodec::Serialize(stranger).find("1008001"), std::string::npos) << "not a member of the player's clan";
}

TEST(LocalClanTest, DonatedUnitsLeaveTheDonorsArmyAndTakeTheirArmySpace) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  // The donor's army by unit type and count. It belongs to the test, and the clans reach it
  // through the two functions below.
  std::map<int32_t, int32_t> army{{1, 3}, {2, 1}};  // type 2 takes two places
  // The first function takes units from the army. It checks the count before it subtracts, so when
  // it says false nothing has been taken. The second gives the places one unit needs. The clans
  // need both: what the donor has, and how much of the squad it fills.
  clans.SetArmy({[&army](int32_t type, int32_t count) {
                   if (army[type] < count) return false;
                   army[type] -= count;
                   return true;
                 },
                 [](int32_t type) { return type == 2 ? 2 : 1; }});
  ASSERT_EQ(Payload(clans.Join(ClanParam(kOpenClan), kPlayer)), R"({"status":"1"})");
  const auto donate = [&](const char* units) {
    return Payload(clans.Donate(JsonCodec::Deserialize(std::string(R"({"user_id":"clan-101-b","members":)") + units + "}"),
                                kPlayer));
  };
  // Member b's squad has 10 places.
  const std::string booked = donate(R"({"2":1})");
  EXPECT_NE(booked.find(R"("squad_value1":"2")"), std::string::npos) << booked;
  EXPECT_NE(booked.find(R"("result_kind":"1")"), std::string::npos) << booked;
  EXPECT_EQ(army[2], 0);
  // The army has no unit of type 2 left, so taking one fails. The reply carries an error code, and
  // the squad must not grow.
  EXPECT_NE(JsonCodec::Serialize(clans.Donate(JsonCodec::Deserialize(R"({"user_id":"clan-101-b","members":{"2":1}})"),
                                              kPlayer))
                .find("1008002"),
            std::string::npos)
      << "a unit the donor no longer holds";
  // Three units of one place each, added to the 2 places filled before, make 5. The refused
  // donation isn't in the sum.
  EXPECT_NE(donate(R"({"1":3})").find(R"("squad_value1":"5")"), std::string::npos);
  EXPECT_EQ(army[1], 0);
  // The stored clan agrees with the reply. Member b stands at index 1 of the first clan.
  EXPECT_EQ(clans.clans()[0].members[1].squadSpace, 5);
}

TEST(LocalClanTest, AGiftIsClaimedFreeBeforeItsDeadlineBoughtAfterItAndDiscardedForNothing) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  LocalClan::Amounts wallet{100, 100, 100, 50};
  game::FakeGameServer server;
  // Connects the gifts to the wallet. As in the war's tests, the function gets the difference and
  // returns the new amounts. The claims below are made on the clans directly.
  clans.ServeGifts(server, [&wallet](const LocalClan::Amounts& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  });
  ASSERT_EQ(clans.gifts().size(), 2u);
  EXPECT_NE(Payload(clans.Gifts()).find(R"("nickname":"Greyfang")"), std::string::npos);
  // claim_a is the gift's id, claim_b the cost the player agrees to, and claim_c is 1 to discard
  // the gift.
  const auto claim = [&](const char* params) { return Payload(clans.ClaimGift(JsonCodec::Deserialize(params))); };
  // Gift 2 expired: free it is refused, for its cost it is bought.
  EXPECT_EQ(claim(R"({"claim_a":2,"claim_b":0,"claim_c":0})"), R"({"status":-1})");
  // Buying takes the 30 premium and adds the gift's 1000 in one step: 100 + 1000 = 1100 and 50 -
  // 30 = 20.
  EXPECT_NE(claim(R"({"claim_a":2,"claim_b":30,"claim_c":0})").find(R"("res1":"1100")"), std::string::npos);
  EXPECT_EQ(wallet, (LocalClan::Amounts{1100, 100, 100, 20}));
  // Gift 1 discarded: gone, nothing gained; a second answer is refused.
  EXPECT_NE(claim(R"({"claim_a":1,"claim_b":0,"claim_c":1})").find(R"("status":0)"), std::string::npos);
  EXPECT_EQ(wallet, (LocalClan::Amounts{1100, 100, 100, 20}));
  EXPECT_EQ(claim(R"({"claim_a":1,"claim_b":0,"claim_c":0})"), R"({"status":-1})");
  // Both gifts are gone, one bought and one discarded, while the refused claims removed none.
  EXPECT_TRUE(clans.gifts().empty());
}

TEST(LocalClanTest, APaymentTakesTheRequestWithItsBonusFromTheWalletOnce) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  // 549 is one short of the 550 that the payment costs. The 5 premium are there to show that
  // premium doesn't fill the gap.
  LocalClan::Amounts wallet{549, 0, 0, 5};
  game::FakeGameServer server;
  clans.ServeGifts(server, [&wallet](const LocalClan::Amounts& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  });
  const auto pay = [&](const char* params) { return Payload(clans.PayRequest(JsonCodec::Deserialize(params), kPlayer)); };
  // The same request that is paid further down, but made before joining: the payer has to be in
  // the clan of the member who asks.
  EXPECT_EQ(pay(R"({"kind":"1","user_id":"clan-101-a"})"), R"({"status":"-5"})") << "outside the clan";
  ASSERT_EQ(Payload(clans.Join(ClanParam(kOpenClan), kPlayer)), R"({"status":"1"})");
  // Greyfang asks 500 of resource 1: with the bonus of 10 % that is 550.
  const struct {
    const char* name;
    const char* params;
    int64_t resource1;
    const char* reply;
  } cases[] = {
      {"the wrong kind", R"({"kind":"2","user_id":"clan-101-a"})", 549, R"({"status":"-5"})"},
      {"a member without a request", R"({"kind":"1","user_id":"clan-101-b"})", 549, R"({"status":"-5"})"},
      {"one short of the total", R"({"kind":"1","user_id":"clan-101-a"})", 549, R"({"status":"-2"})"},
      {"paid", R"({"kind":"1","user_id":"clan-101-a"})", 600, R"({"status":1,"res1":"50","res2":"0","res3":"0"})"},
      {"paid already", R"({"kind":"1","user_id":"clan-101-a"})", 600, R"({"status":"-5"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row sets resource 1 anew. The last row has 600 again, so its refusal comes from the
    // request being settled and not from a lack of resources. Paying leaves 600 - 550 = 50.
    wallet[0] = c.resource1;
    // Status -5 means there is nothing here to pay and -2 that the wallet is short. Neither uses
    // up the request, since it can still be paid after three refusals.
    EXPECT_EQ(pay(c.params), c.reply);
  }
  EXPECT_EQ(wallet[3], 5) << "premium untouched";
  // A paid request disappears from the list, so the other members no longer see it.
  EXPECT_EQ(Payload(clans.MemberRequests(kPlayer)).find("clan-101-a"), std::string::npos);
}

TEST(LocalClanTest, OnlyTheLeaderRenamesTheClanToAFreeNameOfUpToSixteenCodePoints) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  ASSERT_EQ(Payload(clans.Join(ClanParam(kOpenClan), kPlayer)), R"({"status":"1"})");
  // The new name travels in post_text. The clan id is the same in all rows, so the rows differ in
  // the name and in who asks.
  const auto rename = [&](const std::string& name, const char* who) {
    return Payload(clans.Rename(JsonCodec::Deserialize(R"({"post_text":")" + name + R"(","clan_id":"101"})"), who));
  };
  const struct {
    const char* name;
    std::string newName;
    const char* who;
    const char* reply;
  } cases[] = {
      {"a member", "Wolfpack", kPlayer, R"({"status":"-3"})"},
      {"empty", "", "clan-101-a", R"({"status":"-3"})"},
      {"seventeen", "abcdefghijklmnopq", "clan-101-a", R"({"status":"-3"})"},
      {"another clan's", "Stone Hawks", "clan-101-a", R"({"status":"-2"})"},
      {"sixteen code points", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
       "clan-101-a", R"({"status":"1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rename(c.newName, c.who), c.reply);
  }
  EXPECT_EQ(clans.clans()[0].name.size(), 32u) << "sixteen two-byte code points";
}

TEST(LocalClanTest, OnlyTheLeaderChangesTheSettings) {
  LocalClan clans(LOCALSERVER_TEST_CONTENT_DIR);
  ASSERT_EQ(Payload(clans.Join(ClanParam(kOpenClan), kPlayer)), R"({"status":"1"})");
  // option1 becomes the lowest level and option2 the lowest score. Most values are strings and the
  // emblem is a number; both forms have to be read.
  const game::JsonData params = JsonCodec::Deserialize(
      R"({"clan_id":"101","join_mode":"2","option1":"5","option2":"300","description":"Apply first.","emblem":9})");
  // The member sends valid settings, so the rank alone is what refuses them. The unchanged join
  // mode shows that nothing was stored first.
  EXPECT_EQ(Payload(clans.Settings(params, kPlayer)), R"({"status":"refused"})");
  EXPECT_EQ(clans.clans()[0].joinMode, 1);
  EXPECT_EQ(Payload(clans.Settings(params, "clan-101-a")), R"({"status":"-"})");
  const LocalClan::Clan clan = clans.clans()[0];
  EXPECT_EQ(clan.joinMode, 2);
  EXPECT_EQ(clan.minLevel, 5);
  EXPECT_EQ(clan.minScore, 300);
  EXPECT_EQ(clan.emblem, 9);
  EXPECT_EQ(clan.description, "Apply first.");
}

// Applications and invitations through the client's own messages: the
// parameters they write, the replies they read.
class LocalClanEntriesTest : public ::testing::Test {
 protected:
  using Serve = std::function<game::JsonData(const game::JsonData& params)>;
  // The reply's code; a reply of code 0 must read.
  template <class M>
  int64_t Exchange(M& message, const Serve& serve) {
    // The message writes its parameters as it would for the real server, and the function passed
    // in answers in the server's place. A message without parameters sends an empty value.
    const game::JsonData element = serve(message.GetParams().value_or(game::JsonData()));
    const game::JsonObject& object = element.Get<game::JsonObject>();
    const game::JsonData* code = object.find(game::ProtocolKeys::kCode);
    const int64_t result = code != nullptr && code->If<int64_t>() != nullptr ? *code->If<int64_t>() : -1;
    // A refused message isn't read and keeps the fields it had. That's why callers check the code
    // before they look at a status.
    if (result == 0) {
      EXPECT_TRUE(message.ReadReply(object.find(game::ProtocolKeys::kData))) << message.command;
    }
    return result;
  }
  std::vector<game::ClanPlayerEntry> ApplicationsSeenBy(const std::string& userId) {
    game::ClanPlayerEntryListRequest list(nullptr);
    // The list itself must succeed for whoever asks. A user without the rank gets an empty list
    // and not an error.
    EXPECT_EQ(Exchange(list, [&](const game::JsonData&) { return clans_.Applications(userId); }), 0);
    return list.entries;
  }
  // Two results come back: the code says whether the user may answer at all, and status what
  // became of the application. On a refusal status is just the value the message started with.
  int64_t Answer(int32_t entryId, const std::string& userId, int32_t& status) {
    game::ClanPlayerEntryAnswerRequest accept(nullptr);
    accept.id = entryId;
    const int64_t code = Exchange(accept, [&](const game::JsonData& p) { return clans_.AcceptApplication(p, userId); });
    status = accept.status;
    return code;
  }
  std::vector<game::ClanPendingEntry> InvitationsOf(const std::string& userId) {
    game::ClanPendingListRequest list(nullptr);
    EXPECT_EQ(Exchange(list, [&](const game::JsonData&) { return clans_.Invitations(userId); }), 0);
    return list.entries;
  }
  int32_t Invite(const std::string& from, int32_t clanId, const std::string& invited) {
    game::ClanNamedNoteRequest invite(nullptr);
    invite.id = clanId;
    invite.text = invited;
    invite.nickname = "Greyfang";
    // Expects success, so this helper serves users who may invite. A test of a refusal has to go
    // through Exchange itself.
    EXPECT_EQ(Exchange(invite, [&](const game::JsonData& p) { return clans_.Invite(p, from); }), 0);
    return invite.status;
  }

  // Each test starts with the clans loaded anew from the demo file, so applications and
  // invitations don't carry over.
  LocalClan clans_{LOCALSERVER_TEST_CONTENT_DIR};
};

TEST_F(LocalClanEntriesTest, ALeaderOrOfficerAnswersApplicationsAndAMemberIsRefused) {
  constexpr const char* kLeader = "clan-102-a";
  constexpr const char* kOfficer = "clan-102-b";
  constexpr const char* kMember = "clan-102-c";
  // The demo's applicant to clan 102, and the player's application.
  clans_.Apply(ClanParam(kApplicationClan), kPlayer);
  // The entry ids in this list are the server's. The answers below use them even after an
  // application has gone.
  const std::vector<game::ClanPlayerEntry> seen = ApplicationsSeenBy(kOfficer);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].displayText, "Bramble");
  EXPECT_EQ(seen[0].values[0], 6) << "the level";
  EXPECT_EQ(seen[1].userId, kPlayer);
  EXPECT_TRUE(ApplicationsSeenBy(kMember).empty()) << "a plain member sees none";

  int32_t status = 0;
  // Reading and answering differ for a plain member: the list is merely empty, but an answer is
  // refused with a code.
  EXPECT_EQ(Answer(seen[1].entryId, kMember, status), LocalClan::kNotAllowedCode);
  game::ClanPlayerEntryDropRequest reject(nullptr);
  reject.id = seen[0].entryId;
  // The message is kept and sent again by the leader below, so the same rejection is tried with
  // both ranks.
  EXPECT_EQ(Exchange(reject, [&](const game::JsonData& p) { return clans_.RejectApplication(p, kMember); }),
            LocalClan::kNotAllowedCode);
  EXPECT_EQ(ApplicationsSeenBy(kLeader).size(), 2u) << "the refusals changed nothing";

  // The leader turns Bramble down and takes the player in; the answer is
  // then gone.
  EXPECT_EQ(Exchange(reject, [&](const game::JsonData& p) { return clans_.RejectApplication(p, kLeader); }), 0);
  // This acceptance comes from the rank 2 member, so accepting isn't left to the leader alone.
  ASSERT_EQ(Answer(seen[1].entryId, kOfficer, status), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(clans_.ClanOf(kPlayer), kApplicationClan);
  EXPECT_TRUE(ApplicationsSeenBy(kLeader).empty());
  // The application was removed when it was accepted. A second answer to it still has code 0, with
  // status 3 in place of 1.
  ASSERT_EQ(Answer(seen[1].entryId, kLeader, status), 0);
  EXPECT_EQ(status, 3) << "no such application any more";
}

TEST_F(LocalClanEntriesTest, AnApplicantWhoJoinedElsewhereOrAFullClanIsNotTakenIn) {
  clans_.Apply(ClanParam(kApplicationClan), kPlayer);
  // The newest application is the last in the list. Its id is kept here because the application
  // itself is dropped by the join that follows.
  const int32_t entryId = ApplicationsSeenBy("clan-102-a").back().entryId;
  ASSERT_EQ(Payload(clans_.Join(ClanParam(kOpenClan), kPlayer)), R"({"status":"1"})");
  EXPECT_TRUE(ApplicationsSeenBy("clan-102-a").size() == 1u) << "joining clan 101 dropped the application to 102";

  // Clan 102 filled by accepted applications: its applicant waits.
  const int32_t bramble = ApplicationsSeenBy("clan-102-a").front().entryId;
  int32_t status = 0;
  // Clan 102 starts with three members, so counting from 3 up to the capacity fills it exactly.
  // Each filler's application is the last in the list when it is accepted, and Bramble's stays
  // untouched in front.
  for (int i = 3; i < LocalClan::kMemberCapacity; ++i) {
    clans_.Apply(ClanParam(kApplicationClan), "filler-" + std::to_string(i));
    ASSERT_EQ(Answer(ApplicationsSeenBy("clan-102-a").back().entryId, "clan-102-a", status), 0);
    ASSERT_EQ(status, 1);
  }
  // Bramble's application still exists, so the status is 4 for the full clan and not 3.
  ASSERT_EQ(Answer(bramble, "clan-102-a", status), 0);
  EXPECT_EQ(status, 4);
  // The clan is full here as well, but the answer is 3: a missing application is noticed before
  // the lack of room.
  ASSERT_EQ(Answer(entryId, "clan-102-a", status), 0);
  EXPECT_EQ(status, 3);
}

TEST_F(LocalClanEntriesTest, AnInvitedPlayerSeesTheInvitationAndAcceptsOrDeclinesIt) {
  // Greyfang of clan 101 invites the player twice (held once), and a
  // member of another clan (refused with 3); a stranger invites no one.
  EXPECT_EQ(Invite("clan-101-a", kOpenClan, kPlayer), 1);
  EXPECT_EQ(Invite("clan-101-a", kOpenClan, kPlayer), 1);
  EXPECT_EQ(Invite("clan-101-a", kOpenClan, "clan-102-c"), 3);
  // This user leads clan 102 but asks in the name of clan 101. Leading a clan gives no right to
  // invite into another.
  game::ClanNamedNoteRequest stranger(nullptr);
  stranger.id = kOpenClan;
  stranger.text = kPlayer;
  EXPECT_EQ(Exchange(stranger, [&](const game::JsonData& p) { return clans_.Invite(p, "clan-102-a"); }),
            LocalClan::kNotAllowedCode);
  EXPECT_EQ(Invite("clan-102-a", kApplicationClan, kPlayer), 1);

  std::vector<game::ClanPendingEntry> invitations = InvitationsOf(kPlayer);
  ASSERT_EQ(invitations.size(), 2u);
  EXPECT_EQ(invitations[0].clanName, "Iron Wolves");
  EXPECT_EQ(invitations[0].nickname, "Greyfang");
  EXPECT_EQ(invitations[0].userId, "clan-101-a");
  EXPECT_TRUE(InvitationsOf("clan-101-b").empty());

  // Declined: gone. Accepted: the player joins and the other goes too.
  game::ClanPendingEntryRequest decline(nullptr);
  // Index 1 is the invitation to clan 102, the later one. The one to clan 101 has to survive the
  // refusal.
  decline.entryId = invitations[1].entryId;
  ASSERT_EQ(Exchange(decline, [&](const game::JsonData& p) { return clans_.DeclineInvitation(p, kPlayer); }), 0);
  // The reply repeats the entry's id, so the client can tell which invitation was dealt with.
  EXPECT_EQ(decline.replyEntryId, invitations[1].entryId);
  ASSERT_EQ(InvitationsOf(kPlayer).size(), 1u);
  game::ClanPendingAnswerRequest accept(nullptr);
  accept.entryId = invitations[0].entryId;
  accept.nickname = invitations[0].nickname;
  ASSERT_EQ(Exchange(accept, [&](const game::JsonData& p) { return clans_.AnswerInvitation(p, kPlayer); }), 0);
  EXPECT_EQ(accept.status, 1);
  EXPECT_EQ(accept.replyEntryId, invitations[0].entryId);
  EXPECT_EQ(clans_.ClanOf(kPlayer), kOpenClan);
  // A new member is added at the end of the list with the plain rank, whatever the rank of the one
  // who invited.
  EXPECT_EQ(clans_.clans()[0].members.back().rank, LocalClan::kMember);
  EXPECT_TRUE(InvitationsOf(kPlayer).empty());
  // The same message goes out again. The invitation is gone, so the code is 0 and the status 3, as
  // with an application answered twice.
  ASSERT_EQ(Exchange(accept, [&](const game::JsonData& p) { return clans_.AnswerInvitation(p, kPlayer); }), 0);
  EXPECT_EQ(accept.status, 3) << "an invitation answered already";
}

}  // namespace
}  // namespace localserver
