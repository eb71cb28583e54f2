// The board sync command end to end through the transport: its three views
// of the entry board, the short error form, and the values a reply may not
// carry (a side letter outside "a" to "f" among them).

#include <gtest/gtest.h>

#include <string>

#include "game/data/GameDataRegistry.h"
#include "game/net/messages/board/BoardSyncRequest.h"
#include "game/net/messages/BoardTestSupport_test.h"

namespace game {
namespace {

// Unchecked cast: m must come from Make<BoardSyncRequest>, as Mode builds it.
BoardSyncRequest& Sync(ServerRequest& m) { return static_cast<BoardSyncRequest&>(m); }

// Builds a request whose mode is the given number; the cases pair mode n with the text {"kind":n}.
// The number is captured by value because the returned factory outlives this call.
MessageFactory Mode(int32_t mode) {
  return Make<BoardSyncRequest>([mode](auto& m) { m.mode = static_cast<BoardSyncMode>(mode); });
}

// Joins each pair as "key:value,", so one EXPECT_EQ compares contents and order; an empty list
// gives an empty text.
std::string Pairs(const std::vector<std::array<int32_t, 2>>& pairs) {
  std::string out;
  for (const auto& p : pairs) out += std::to_string(p[0]) + ":" + std::to_string(p[1]) + ",";
  return out;
}

// The two keys that open the long payloads, without braces: each payload puts "{" before them and
// continues with a comma.
constexpr const char* kHead = R"("board_value":"1","time":"30")";

// One test drives the three modes: stage data for mode 1, entry ids per side for mode 2, full
// entries with posts and timers for mode 3. Failing cases spoil a single thing, such as a missing
// time, a side letter "g", "A" or "", or remaining seconds of 1e300, which is past the largest
// finite float.
TEST_F(BoardTest, BoardSyncReadsItsThreeViews) {
  // Kept in named strings so that the pointers from c_str() stay valid until the loop has run. The
  // stage object mixes its named keys with "12":"13", which is expected back as a plain pair.
  const std::string stage = std::string("{") + kHead +
                            R"(,"side_a_score":"5","side_c_name":"Cee","side_b_text":"bee",
        "first_entry":"3","second_entry":4,
        "stage":{"id":"4","entry":"2","board_row":"9","triples":{"7":{"entry":"1","triple_second":"2"}},"12":"13"},
        "stage_values":{"1":"2"}})";
  // Side a mixes text and number ids, c is an empty list, and the other sides are absent.
  const std::string sides = std::string("{") + kHead + R"(,"side_entry_ids":{"a":["1",2],"c":[]}})";
  // Side a has one full entry, one whose guest has no user, and one whose guest is a list. Side b
  // is not a list, and c to f are absent. The posts come in two groups, and the timers include one
  // value that is not an object.
  const std::string entries = std::string("{") + kHead + R"(,
        "side_entries":{
          "a":[{"user":"u1","entry":"10","name":"Ann","remaining_seconds":"3.5","remaining_seconds2":7.25,
                "elapsed_seconds":"1.5","active":"1",
                "commanders":[{"commander_id":"5","growth1":"1","growth2":"2","growth3":"3","growth4":"4"}],
                "guest":{"user":"42","commander_id":"6","growth1":"7","growth3":"9","name":"Gus",
                         "guest_time":"4102444800"}},
               {"user":"u2","entry":"11","name":"Bo","remaining_seconds2":"-1","active":"0",
                "guest":{"name":"Nobody here","guest_time":"5"}},
               {"user":"u3","entry":"12","name":"Cy","remaining_seconds2":"2","active":2,"guest":[]}],
          "b":"not a list"},
        "posts1":{"5":{"amount":"8","post_owner":"u1","post_name":null,"letter":"c","post_value":"4",
                       "pairs_b":{"1":"2"},"growth1":{"3":"4"}}},
        "posts2":{"6":{"post_owner":"nobody","post_name":"N","letter":"b","post_value":"3","pairs_b":{}},
                  "7":{"post_owner":"u9","letter":"f","pairs_b":{"8":"9"}}},
        "side_timers":{"a":{"11":{"timer_elapsed":"5","remaining_seconds":"6"},"12":"skipped"}}})";
  // side_entries is present but a list, to show that the posts are read regardless.
  const std::string noSides = std::string("{") + kHead + R"(,"side_entries":[],"posts1":{"5":{"amount":"1"}}})";

  const RoundTrip cases[] = {
      {"short reply", Mode(1), R"({"kind":1})", 0, R"({"status":"-3","board_value":"x"})", true,
       [](ServerRequest& m) {
         // The board_value "x" is no number, yet the reply must succeed: with status -3 the rest
         // is not expected to be read.
         EXPECT_EQ(Sync(m).status, -3);
         EXPECT_FALSE(Sync(m).sideScores);
       }},
      {"stage", Mode(1), R"({"kind":1})", 0, stage.c_str(), true,
       [](ServerRequest& m) {
         const BoardSyncRequest& s = Sync(m);
         EXPECT_EQ(s.boardValue, 1);
         EXPECT_EQ(s.timeSeconds, 30);
         // Only side_a_score was sent, so the other five scores must be 0.
         EXPECT_EQ(*s.sideScores, (std::array<int32_t, 6>{5, 0, 0, 0, 0, 0}));
         EXPECT_EQ((*s.sideNames)[2], "Cee");
         EXPECT_EQ((*s.sideNames)[0], "Nameless");
         EXPECT_EQ((*s.sideTexts)[1], "bee");
         EXPECT_EQ((*s.sideTexts)[0], "");
         EXPECT_EQ(s.currentEntryId, 3);
         EXPECT_EQ(s.secondEntryId, 4);
         EXPECT_EQ(s.stageId, 4);
         EXPECT_EQ(s.stageKind, 2);
         EXPECT_EQ(s.boardRowId, 9);
         // Asserted, not expected, because the next lines index element 0.
         ASSERT_EQ(s.stageTriples.size(), 1u);
         EXPECT_EQ(s.stageTriples[0].key, 7);
         EXPECT_EQ(s.stageTriples[0].second, 2);
         EXPECT_EQ(Pairs(*s.stagePairs), "12:13,");
         EXPECT_EQ(s.stageValues.at(1), 2);
       }},
      {"stage without second entry", Mode(1), R"({"kind":1})", 0,
       R"({"board_value":"1","time":"30","first_entry":"3","stage":{}})", false,
       [](ServerRequest& m) { EXPECT_EQ(Sync(m).currentEntryId, 3); }},
      {"stage not an object", Mode(1), R"({"kind":1})", 0,
       R"({"board_value":"1","time":"30","first_entry":"3","second_entry":"4","stage":[]})", false, nullptr},
      {"no time", Mode(2), R"({"kind":2})", 0, R"({"board_value":"1"})", false, nullptr},
      {"side entry ids", Mode(2), R"({"kind":2})", 0, sides.c_str(), true,
       [](ServerRequest& m) {
         const auto& ids = *Sync(m).sideEntryIds;
         EXPECT_EQ(ids[0], (std::vector<int32_t>{1, 2}));
         EXPECT_TRUE(ids[1].empty());  // absent: an empty list, not none
         EXPECT_TRUE(ids[2].empty());
       }},
      {"side ids not a list", Mode(2), R"({"kind":2})", 0,
       R"({"board_value":"1","time":"30","side_entry_ids":{"a":"1"}})", false, nullptr},
      {"entries", Mode(3), R"({"kind":3})", 0, entries.c_str(), true,
       [](ServerRequest& m) {
         const BoardSyncRequest& s = Sync(m);
         const auto& bySide = *s.sideEntries;
         ASSERT_TRUE(bySide[0]);
         ASSERT_EQ(bySide[0]->size(), 3u);
         const BoardEntry& a = *bySide[0]->at(0);
         EXPECT_EQ(a.ownerUserId, "u1");
         EXPECT_EQ(a.entryId, 10);
         EXPECT_FLOAT_EQ(a.remainingSeconds, 7.25f);  // the larger of the two
         EXPECT_FLOAT_EQ(a.elapsedSeconds, 1.5f);
         EXPECT_TRUE(a.active);
         EXPECT_EQ(a.ownerSlot, 0);
         ASSERT_EQ(a.commanders.size(), 1u);
         // The id, then growths 1 to 4; the sixth slot is expected to be 0.
         EXPECT_EQ(a.commanders[0], (std::array<int32_t, 6>{5, 1, 2, 3, 4, 0}));
         ASSERT_TRUE(a.guest);
         // User 42, commander 6, then growths 7, 0, 9, 0: growths 2 and 4 were not sent and must
         // read as 0.
         EXPECT_EQ(*a.guest, (std::array<int32_t, 6>{42, 6, 7, 0, 9, 0}));
         EXPECT_EQ(a.guestName, "Gus");
         EXPECT_EQ(a.guestTime, 4102444800);  // past 2038
         const BoardEntry& b = *bySide[0]->at(1);
         // Only remaining_seconds2 was sent, as -1, and the result must not go below 0.
         EXPECT_FLOAT_EQ(b.remainingSeconds, 0.0f);
         // A guest without a user gives no guest record, yet its name and time are kept.
         EXPECT_FALSE(b.guest);
         EXPECT_EQ(b.guestName, "Nobody here");
         EXPECT_EQ(b.guestTime, 5);
         const BoardEntry& c = *bySide[0]->at(2);
         EXPECT_FLOAT_EQ(c.remainingSeconds, 2.0f);
         // The number 2 counts as true.
         EXPECT_TRUE(c.active);
         EXPECT_FALSE(c.guest);
         EXPECT_FALSE(bySide[1]) << "a side value that is no list";
         ASSERT_TRUE(bySide[2]);
         EXPECT_TRUE(bySide[2]->empty()) << "an absent side";
         ASSERT_EQ(s.posts.size(), 3u);
         const BoardPostRecord& p5 = *s.posts[0];
         EXPECT_EQ(p5.postId, 5);
         EXPECT_EQ(p5.amount, 8);
         // A null post_name must become "?".
         EXPECT_EQ(p5.name, "?");
         EXPECT_EQ(p5.side, 2);
         EXPECT_EQ(p5.value, 4);
         EXPECT_EQ(Pairs(p5.pairsB), "1:2,");
         EXPECT_EQ(Pairs(p5.pairsA), "3:4,");
         EXPECT_FALSE(p5.fromSecondList);
         const BoardPostRecord& p6 = *s.posts[1];
         EXPECT_EQ(p6.side, -1) << "no player: no side, no name";
         EXPECT_EQ(p6.name, "");
         EXPECT_EQ(p6.value, 3);
         // Coming from posts2 is not enough: post 6 has an empty pairs_b and expects false, while
         // post 7, with 8:9, expects true.
         EXPECT_FALSE(p6.fromSecondList) << "an empty pairs B";
         EXPECT_EQ(s.posts[2]->side, 5);
         EXPECT_TRUE(s.posts[2]->fromSecondList);
         // All six sides must have an entry although only a was sent.
         EXPECT_EQ(s.sideTimers.size(), 6u);
         // The text value under "12" is dropped without failing the reply, leaving timer 11 alone.
         ASSERT_EQ(s.sideTimers.at(0).size(), 1u);
         EXPECT_EQ(s.sideTimers.at(0)[0].groupId, 11);
         EXPECT_EQ(s.sideTimers.at(0)[0].accruedSeconds, 5);
         EXPECT_EQ(s.sideTimers.at(0)[0].remainingSeconds, 6);
         EXPECT_TRUE(s.sideTimers.at(5).empty());
       }},
      {"entries not a dictionary", Mode(3), R"({"kind":3})", 0, noSides.c_str(), true,
       [](ServerRequest& m) {
         // A side_entries of the wrong type leaves every side unset, unlike an absent side in a
         // proper object, which gets an empty list.
         for (const auto& side : *Sync(m).sideEntries) EXPECT_FALSE(side);
         ASSERT_EQ(Sync(m).posts.size(), 1u);
         EXPECT_EQ(Sync(m).posts[0]->amount, 1);
       }},
      {"no entries key", Mode(3), R"({"kind":3})", 0, R"({"board_value":"1","time":"30"})", false, nullptr},
      {"entry without a name", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{"a":[{"user":"u","entry":"1","active":"1"}]}})", false,
       nullptr},
      {"guest growth without a user", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{"a":[{"user":"u","entry":"1","name":"n","active":"1",
           "guest":{"growth2":"3"}}]}})",
       false, nullptr},
      {"remaining seconds past the float range", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{"a":[{"user":"u","entry":"1","name":"n","active":"1",
           "remaining_seconds":1e300}]}})",
       false, nullptr},
      {"remaining seconds text past the float range", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{"a":[{"user":"u","entry":"1","name":"n","active":"1",
           "remaining_seconds":"1e300"}]}})",
       false, nullptr},
      {"commander without growth 4", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{"a":[{"user":"u","entry":"1","name":"n","active":"1",
           "commanders":[{"commander_id":"5","growth1":"1","growth2":"2","growth3":"3"}]}]}})",
       false, nullptr},
      {"post side letter past f", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{},"posts1":{"5":{"post_owner":"u","letter":"g"}}})", false,
       nullptr},
      {"post side letter before a", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{},"posts1":{"5":{"post_owner":"u","letter":"A"}}})", false,
       nullptr},
      {"post empty side letter", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{},"posts1":{"5":{"post_owner":"u","letter":""}}})", false,
       nullptr},
      {"timer side not an object", Mode(3), R"({"kind":3})", 0,
       R"({"board_value":"1","time":"30","side_entries":{},"side_timers":{"b":[]}})", false, nullptr},
      {"payload list", Mode(3), R"({"kind":3})", 0, "[]", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
