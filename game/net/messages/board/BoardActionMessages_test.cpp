// The entry board's action commands end to end through the transport: what
// each sends, how its reply reads, and the values a reply may not carry.

#include <gtest/gtest.h>

#include "game/net/messages/board/BoardBattleEndRequest.h"
#include "game/net/messages/board/BoardBattleReportRequest.h"
#include "game/net/messages/board/BoardEntryListsRequest.h"
#include "game/net/messages/board/BoardFlagRequest.h"
#include "game/net/messages/board/BoardIdListRequest.h"
#include "game/net/messages/board/BoardMemberListRequest.h"
#include "game/net/messages/board/BoardOptionsRequest.h"
#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/board/ChallengeCommanderRequest.h"
#include "game/net/messages/board/CommanderGrowthRequest.h"
#include "game/net/messages/board/EntryAssignRequest.h"
#include "game/net/messages/board/EntryChallengeRequest.h"

namespace game {
namespace {

// The cast is not checked at run time, so T must be the request type that the same case was made
// with.
template <class T>
T& As(ServerRequest& m) {
  return static_cast<T&>(m);
}

// Builds the check for cases where the status is the one value of interest. The expected status is
// captured by value, because the returned function runs after this call has ended.
template <class T>
std::function<void(ServerRequest&)> StatusIs(int32_t status) {
  return [status](ServerRequest& m) { EXPECT_EQ(As<T>(m).status, status); };
}

// Flattens a list into one text so that a single comparison covers each field and the order of the
// entries. An entry reads kind, entry id, amount, texts A to D, value and the list it came from; a
// second-list entry with only kind 2 and texts C and D gives "2,0,0,,,C,D,0,2;".
std::string ListText(const std::vector<BoardListEntry>& list) {
  std::string out;
  for (const BoardListEntry& e : list) {
    out += std::to_string(e.kind) + "," + std::to_string(e.entryId) + "," + std::to_string(e.amount) + "," + e.textA +
           "," + e.textB + "," + e.textC + "," + e.textD + "," + std::to_string(e.value) + "," +
           (e.fromSecondList ? "2" : "1") + ";";
  }
  return out;
}

// Runs the action commands from one table. A row holds a name, the request, the parameters it must
// send, the reply text, whether that reply is accepted, and a check of the fields read, or nullptr
// where the verdict is enough. Refusals sit next to the accepted form of the same command, so a
// change in how strictly a key is read shows up in the neighbouring row.
TEST_F(CatalogueTest, BoardActionsTravelThroughTheTransport) {
  // The four numbers differ from each other, so two parameters written under each other's keys
  // would show.
  const auto report = Make<BoardBattleReportRequest>([](auto& m) {
    m.entryId = 4, m.fullMarks = 1, m.conditionCode = 2, m.phase = 3;
    // The expected parameters list 7 before 12; sorting the ids as texts would put "12" first.
    m.battleCounts.insert_or_assign(7, 2);
    m.battleCounts.insert_or_assign(12, 1);
    m.battleIds = {5, 6};
  });
  // The caller's phase, 3, travels under the key "status", the same name the reply uses for its
  // own status.
  const char* reportParams = R"({"entry":4,"full_marks":1,"condition":2,"status":3,"counts":{"7":2,"12":1},"ids":[5,6]})";
  // The 99 is a leftover that a reply must remove: the case without a list expects no ids at all,
  // and the one with a list expects exactly 3 and 4.
  const auto idList = Make<BoardIdListRequest>([](auto& m) { m.ids = {99}; });
  // Two leftover entries are planted so that the cases can tell a cleared list from one that was
  // never filled. Without the clearing, the case with a missing kind would count three entries
  // where it expects one.
  const auto lists = Make<BoardEntryListsRequest>([](auto& m) { m.firstList.resize(2); });
  const auto growth = Make<CommanderGrowthRequest>([](auto& m) { m.entryId = 4; });
  const RoundTrip cases[] = {
      {"report", report, reportParams, 0,
       R"({"status":2,"res1":"10","res2":"20","res3":"30","amount4":"40","commander_value":"5"})", true,
       [](ServerRequest& m) {
         const auto& r = As<BoardBattleReportRequest>(m);
         // The status comes as a bare number and the amounts as quoted texts. The next row sends
         // res1 as a bare 10 and expects a refusal.
         EXPECT_EQ(r.status, 2);
         EXPECT_EQ(r.amount1, 10);
         EXPECT_EQ(r.amount3, 30);
         EXPECT_EQ(r.amount4, 40);
         EXPECT_EQ(r.commanderValue, 5);
       }},
      {"report amount as a number", report, reportParams, 0, R"({"res1":10})", false, nullptr},
      {"report without payload", report, reportParams, 0, "null", true, nullptr},
      {"report of an empty battle", Make<BoardBattleReportRequest>(),
       R"({"entry":0,"full_marks":0,"condition":0,"status":0,"counts":{},"ids":[]})", 0, "{}", true, nullptr},
      {"assign", Make<EntryAssignRequest>([](auto& m) { m.commanderIds = {1, 2}, m.entryId = 4; }),
       R"({"commander_ids":[1,2],"entry":4})", 0, R"({"status":"-2"})", true, StatusIs<EntryAssignRequest>(-2)},
      {"assign status null", Make<EntryAssignRequest>(), R"({"commander_ids":[],"entry":0})", 0, R"({"status":null})",
       false, nullptr},
      {"assign without payload", Make<EntryAssignRequest>(), R"({"commander_ids":[],"entry":0})", 0, "null", false,
       nullptr},
      {"id list", idList, "{}", 0, R"({"status":"1","id_list":["3",4]})", true,
       [](ServerRequest& m) { EXPECT_EQ(As<BoardIdListRequest>(m).ids, (std::vector<int32_t>{3, 4})); }},
      {"id list absent", idList, "{}", 0, "{}", true,
       [](ServerRequest& m) { EXPECT_TRUE(As<BoardIdListRequest>(m).ids.empty()); }},
      {"id list null", idList, "{}", 0, R"({"id_list":null})", false, nullptr},
      {"id list element null", idList, "{}", 0, R"({"id_list":[1,null]})", false, nullptr},
      {"entry lists", lists, "{}", 0,
       R"({"first_list":[{"kind":"1","entry":"2","amount":"3","list_text_a":"A","list_text_b":"B",
                          "list_text_c":"not read","list_value":"4"}],
           "second_list":[{"kind":2,"list_text_c":"C","list_text_d":"D"}]})",
       true,
       [](ServerRequest& m) {
         // The element does carry a list_text_c, yet the two places after B stay empty, because
         // those texts are read from the second list only. The last 1 names the first list.
         EXPECT_EQ(ListText(As<BoardEntryListsRequest>(m).firstList), "1,2,3,A,B,,,4,1;");
         // Entry, amount, texts A and B and the value are missing here and show their defaults.
         // The kind is a bare 2, whereas the first list quotes it; both forms are read.
         EXPECT_EQ(ListText(As<BoardEntryListsRequest>(m).secondList), "2,0,0,,,C,D,0,2;");
       }},
      {"entry lists kind missing", lists, "{}", 0, R"({"first_list":[{"kind":"1"},{"entry":"2"}]})", false,
       [](ServerRequest& m) { EXPECT_EQ(As<BoardEntryListsRequest>(m).firstList.size(), 1u); }},
      {"entry lists not a list", lists, "{}", 0, R"({"second_list":{}})", false, nullptr},
      {"entry lists without payload", lists, "{}", 0, "null", false,
       [](ServerRequest& m) {
         // A refused reply must still drop the two planted entries, so the clearing has to come
         // before the payload check.
         EXPECT_TRUE(As<BoardEntryListsRequest>(m).firstList.empty());
         EXPECT_TRUE(As<BoardEntryListsRequest>(m).secondList.empty());
       }},
      {"flag", Make<BoardFlagRequest>([](auto& m) { m.flag = 1; }), R"({"registration":1})", 0, R"({"status":"3"})",
       true, StatusIs<BoardFlagRequest>(3)},
      {"growth", growth, R"({"entry":4})", 0,
       R"({"status":"1","commanders":[{"commander_id":"5","growth1":"1","growth2":2}]})", true,
       [](ServerRequest& m) {
         // ASSERT ends the check here if the size is wrong, so the next line does not index an
         // empty list.
         ASSERT_EQ(As<CommanderGrowthRequest>(m).growth.size(), 1u);
         // The triple is commander id, growth 1, growth 2. The first two arrive quoted and the
         // last as a bare number.
         EXPECT_EQ(As<CommanderGrowthRequest>(m).growth[0], (std::array<int32_t, 3>{5, 1, 2}));
       }},
      {"growth without commanders", growth, R"({"entry":4})", 0, R"({"status":"1"})", true,
       [](ServerRequest& m) { EXPECT_TRUE(As<CommanderGrowthRequest>(m).growth.empty()); }},
      {"growth element without growth 2", growth, R"({"entry":4})", 0,
       R"({"commanders":[{"commander_id":"5","growth1":"1"}]})", false, nullptr},
      {"growth commanders null", growth, R"({"entry":4})", 0, R"({"commanders":null})", false, nullptr},
      {"battle end", Make<BoardBattleEndRequest>([](auto& m) { m.entryId = 4; }), R"({"entry":4})", 0, "[]", true,
       nullptr},
      {"challenge", Make<EntryChallengeRequest>([](auto& m) { m.entryId = 4; }), R"({"entry":4})", 0,
       R"({"status":"1","challenge_value":"9"})", true,
       [](ServerRequest& m) { EXPECT_EQ(As<EntryChallengeRequest>(m).challengeValue, 9); }},
      {"challenge value not a number", Make<EntryChallengeRequest>(), R"({"entry":0})", 0,
       R"({"challenge_value":"many"})", false, nullptr},
      {"challenge commander", Make<ChallengeCommanderRequest>([](auto& m) { m.entryId = 4, m.commanderId = 8; }),
       R"({"entry":4,"commander_id":8})", 0, R"({"status":"-1"})", true, StatusIs<ChallengeCommanderRequest>(-1)},
      {"options", Make<BoardOptionsRequest>(), "{}", 0, R"({"option_a":"1","option_b":2})", true,
       [](ServerRequest& m) {
         // One option arrives as text and the other as a number, and both are taken.
         EXPECT_EQ(As<BoardOptionsRequest>(m).optionA, 1);
         EXPECT_EQ(As<BoardOptionsRequest>(m).optionB, 2);
       }},
      {"options null", Make<BoardOptionsRequest>(), "{}", 0, R"({"option_a":null})", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

// Checks one full member and one with only a name, then the replies that must be refused. In the
// case with letters "a" and "z" the count of 1 shows that members read before the bad one stay in
// the list.
TEST_F(CatalogueTest, BoardMemberListReadsEachMembersSide) {
  // The view kind is set although the expected parameters are empty: it must not be sent, and the
  // first case checks that it outlives the reply.
  const auto list = Make<BoardMemberListRequest>([](auto& m) { m.viewKind = 1; });
  const RoundTrip cases[] = {
      {"members", list, "{}", 0,
       R"({"status":"2","member_list":[
            {"user":"41","name":"Ann","avatar":"p1","member_level":"7","extra_text1":"x","extra_text2":"y",
             "post_value":"3","second_value":"4","member_details":{"detail1":"5","premium":"6","counter_points":"7"},
             "letter":"b"},
            {"name":"Bo"}]})",
       true,
       [](ServerRequest& m) {
         const auto& r = As<BoardMemberListRequest>(m);
         EXPECT_EQ(r.status, 2);
         EXPECT_EQ(r.viewKind, 1);
         // Both members are indexed below, so a wrong count has to end the check here.
         ASSERT_EQ(r.members.size(), 2u);
         const BoardMemberRecord& a = r.members[0];
         EXPECT_EQ(a.userId, 41);
         EXPECT_EQ(a.avatar, "p1");
         EXPECT_EQ(a.level, 7);
         EXPECT_EQ(a.extraText2, "y");
         EXPECT_EQ(a.value, 3);
         EXPECT_EQ(a.secondValue, 4);
         // Packs the three nested values into one number: 5 * 100 + 6 * 10 + 7 = 567. The digits
         // differ, so values stored in each other's fields would change the sum.
         EXPECT_EQ(a.nested1 * 100 + a.nested2 * 10 + a.nested3, 567);
         // Sides count from 0 at "a", so "b" gives 1.
         EXPECT_EQ(a.side, 1);
         // Without a letter the side keeps its default 0, the same index that "a" stands for.
         EXPECT_EQ(r.members[1].side, 0) << "no letter";
       }},
      {"side letter past f", list, "{}", 0, R"({"member_list":[{"letter":"a"},{"letter":"z"}]})", false,
       [](ServerRequest& m) { EXPECT_EQ(As<BoardMemberListRequest>(m).members.size(), 1u); }},
      {"empty side letter", list, "{}", 0, R"({"member_list":[{"letter":""}]})", false, nullptr},
      {"details not an object", list, "{}", 0, R"({"member_list":[{"member_details":[1]}]})", false, nullptr},
      {"member not an object", list, "{}", 0, R"({"member_list":["Ann"]})", false, nullptr},
      {"payload list", list, "{}", 0, "[]", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
