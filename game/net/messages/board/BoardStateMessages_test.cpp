// The board state and sides commands end to end through the transport: the
// state machine's states and sub-states, and the sides overview with the
// board name table's names for what the server leaves unnamed.

#include <gtest/gtest.h>

#include <string>

#include "game/net/messages/board/BoardSidesRequest.h"
#include "game/net/messages/board/BoardStateRequest.h"
#include "game/net/messages/BoardTestSupport_test.h"

namespace game {
namespace {

// The cast is unchecked, so m must come from a case built with Make<BoardStateRequest>.
BoardStateRequest& State(ServerRequest& m) { return static_cast<BoardStateRequest&>(m); }
BoardSidesRequest& Sides(ServerRequest& m) { return static_cast<BoardSidesRequest&>(m); }

// The state fields as one text: state, sub-state, the six countdowns, the
// switches with their value and origin, own side, side value, bonuses,
// override and notice.
std::string StateText(ServerRequest& m) {
  // For example "1/0 t60,0,0,0,0 s1101,9,0 o-1,0 b2,3 v141" is state 1, sub-state 0, 60 seconds
  // for state 1, switches 1, 2 and 4 on with value 9, not from state five, no own side and side
  // value 0, bonuses 2 and 3, override on with value 4, and the notice set. Fields that no reply
  // touched show their defaults, hence the frequent tail "v010": override off, value 1, no notice.
  const BoardStateRequest& s = State(m);
  auto b = [](bool v) { return v ? "1" : "0"; };
  return std::to_string(Code(s.state)) + "/" + std::to_string(Code(s.subState)) + " t" +
         std::to_string(s.secondsState1) + "," + std::to_string(s.secondsState2) + "," + std::to_string(s.secondsState3) + "," +
         std::to_string(s.secondsState4) + "," + std::to_string(s.secondsState6) + " s" + b(s.switch1) + b(s.switch2) +
         b(s.switch3) + b(s.switch4) + "," + std::to_string(s.switchValue) + "," + b(s.fromStateFive) + " o" +
         std::to_string(s.ownSide) + "," + std::to_string(s.sideValue) + " b" + std::to_string(s.bonusA) + "," +
         std::to_string(s.bonusB) + " v" + b(s.overrideOn) + std::to_string(s.overrideValue) + b(s.noticeFlag);
}

// Each case compares the whole StateText, so it also shows what must stay untouched. In state 8
// the bonus 3 is ignored because the reader returns before the shared keys; sub-state 6 reads
// bonus_b but not the time; state 12 succeeds with time "x" because nothing reads it. Refused
// replies list what was read before the failure: without switch 4, state 1 still has its 60
// seconds and switch 1, and a letter "g" leaves the 40 seconds but own side -1.
TEST_F(BoardTest, StateReadsWhatEachStateCarries) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    const char* fields;
  } cases[] = {
      {"no status", R"({"time":"5"})", true, "0/0 t0,0,0,0,0 s0000,0,0 o-1,0 b0,0 v010"},
      {"state 8 with bonuses", R"({"status":"8","bonus_a":"3","time":"5"})", true,
       "8/0 t0,0,0,0,0 s0000,0,0 o-1,0 b0,0 v010"},
      {"state -99", R"({"status":-99,"notice":"1"})", true, "-99/0 t0,0,0,0,0 s0000,0,0 o-1,0 b0,0 v010"},
      {"state 1", R"({"status":"1","time":"60","switch1":"1","registration":"1","switch3":"0","switch4":"1",
                      "switch_value":"9","bonus_a":"2","bonus_b":"3","override_on":"1","override_value":"4",
                      "notice":"1"})",
       true, "1/0 t60,0,0,0,0 s1101,9,0 o-1,0 b2,3 v141"},
      {"state 1 without switch 4", R"({"status":"1","time":"60","switch1":"1","registration":"0","switch3":"0"})",
       false, "1/0 t60,0,0,0,0 s1000,0,0 o-1,0 b0,0 v010"},
      {"state 2", R"({"status":"2","time":"20"})", true, "2/0 t0,20,0,0,0 s0000,0,0 o-1,0 b0,0 v010"},
      {"state 3 without side data", R"({"status":"3","time":"30","letter":"c","side_value":"7"})", true,
       "3/0 t0,0,30,0,0 s0000,0,0 o2,7 b0,0 v010"},
      {"state 3 without side value", R"({"status":"3","time":"30","letter":"c"})", false,
       "3/0 t0,0,30,0,0 s0000,0,0 o2,0 b0,0 v010"},
      {"state 4 side letter past f", R"({"status":"4","time":"40","letter":"g","side_value":"7"})", false,
       "4/0 t0,0,0,40,0 s0000,0,0 o-1,0 b0,0 v010"},
      {"state 4 empty side letter", R"({"status":"4","time":"40","letter":"","side_value":"7"})", false,
       "4/0 t0,0,0,40,0 s0000,0,0 o-1,0 b0,0 v010"},
      {"state 5", R"({"status":"5","time":"50","switch1":"0","registration":"1","switch3":"1","letter":"f",
                      "switch4":"0","switch_value":"2"})",
       true, "5/0 t50,0,0,0,0 s0110,2,1 o5,0 b0,0 v010"},
      {"state 6", R"({"status":"6","time":"66"})", true, "6/0 t0,0,0,0,66 s0000,0,0 o-1,0 b0,0 v010"},
      {"state 6 without time", R"({"status":"6"})", false, "6/0 t0,0,0,0,0 s0000,0,0 o-1,0 b0,0 v010"},
      {"sub-state 2", R"({"status":"7","sub_state":"2","time":"12"})", true,
       "7/2 t0,12,0,0,12 s0000,0,0 o-1,0 b0,0 v010"},
      {"sub-state 4", R"({"status":"7","sub_state":"4","time":"44","letter":"a","side_value":"1"})", true,
       "7/4 t0,0,0,44,0 s0000,0,0 o0,1 b0,0 v010"},
      {"sub-state 6", R"({"status":"7","sub_state":"6","time":"12","bonus_b":"5"})", true,
       "7/6 t0,0,0,0,0 s0000,0,0 o-1,0 b0,5 v010"},
      {"state 7 without sub-state", R"({"status":"7","time":"12"})", false,
       "7/0 t0,0,0,0,0 s0000,0,0 o-1,0 b0,0 v010"},
      {"other state", R"({"status":"12","time":"x"})", true, "12/0 t0,0,0,0,0 s0000,0,0 o-1,0 b0,0 v010"},
  };
  for (const Case& c : cases) {
    // Copied into a string that the lambda holds by value, so the check does not depend on the
    // loop's c.
    const std::string fields = c.fields;
    Run({c.name, Make<BoardStateRequest>(), "{}", 0, c.payload, c.answered,
         [fields](ServerRequest& m) { EXPECT_EQ(StateText(m), fields); }});
  }
}

// Side data is optional within states 3 and 4. As an object it sets names, texts and scores for
// all six sides, with defaults where a key is absent; as a list it leaves the three optionals
// unset and the reply still succeeds.
TEST_F(BoardTest, StateReadsTheSidesOfTheSideDataStates) {
  const RoundTrip cases[] = {
      {"side data", Make<BoardStateRequest>(), "{}", 0,
       R"({"status":"3","time":"30","letter":"b","side_value":"7",
           "side_data":{"side_a_name":"Ayes","side_a_text":"first","side_a_score":"4","side_f_score":9}})",
       true,
       [](ServerRequest& m) {
         const BoardStateRequest& s = State(m);
         EXPECT_EQ((*s.sideNames)[0], "Ayes");
         EXPECT_EQ((*s.sideNames)[1], "Nameless");
         EXPECT_EQ((*s.sideTexts)[0], "first");
         EXPECT_EQ((*s.sideTexts)[3], "");
         // The score of a arrives as the text "4" and that of f as the number 9; both are
         // accepted, and the sides between stay 0.
         EXPECT_EQ(*s.sideScores, (std::array<int32_t, 6>{4, 0, 0, 0, 0, 9}));
       }},
      {"side data not an object", Make<BoardStateRequest>(), "{}", 0,
       R"({"status":"4","time":"30","letter":"b","side_value":"7","side_data":[]})", true,
       [](ServerRequest& m) { EXPECT_FALSE(State(m).sideNames || State(m).sideTexts || State(m).sideScores); }},
      {"payload list", Make<BoardStateRequest>(), "{}", 0, "[]", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

std::string Members(ServerRequest& m, int32_t side) {
  std::string out;
  // The lookup needs an entry for the side, which ReadMembers creates even for a side without
  // members. One record reads as "u1:5:Ann,".
  for (const SideMemberRecord& r : Sides(m).sideMembers.at(side)) {
    out += r.userId + ":" + std::to_string(r.value) + ":" + r.name + ",";
  }
  return out;
}

std::string PairList(ServerRequest& m, int32_t side) {
  std::string out;
  for (const SidePairRecord& r : Sides(m).sidePairs.at(side)) out += std::to_string(r.id) + ":" + std::to_string(r.value) + ",";
  return out;
}

// The first case mixes sent, defaulted and copied data in one reply. The failing ones break a
// single rule each, such as pairs that start at b with no side before it, or a member without a
// name key.
TEST_F(BoardTest, SidesReadScoresMembersAndPairs) {
  const auto sides = Make<BoardSidesRequest>([](auto& m) { m.viewKind = 1; });
  const RoundTrip cases[] = {
      // Sides b and d are unnamed: only d, the last of them, gets the table's members.
      {"sides", sides, "{}", 0,
       R"({"side_values":{"side_a_name":"A","side_c_name":"C","side_e_name":"E","side_f_name":"F",
                          "side_a_score":"3","side_a_score2":"4","side_b_text":"bee"},
           "members":{"a":[{"user":"u1","post_value":"5","name":"Ann"},{"user":"u2","post_value":6,"name":""}],
                      "d":[{"user":"u4","post_value":"1","name":"Dee"}]},
           "pairs":{"a":{"10":"1","total":"99","11":"2"},"c":{"12":"3"}}})",
       true,
       [](ServerRequest& m) {
         const BoardSidesRequest& s = Sides(m);
         EXPECT_EQ(s.viewKind, 1);
         EXPECT_EQ(s.sideScores[0], 3);
         EXPECT_EQ(s.sideSecondScores[0], 4);
         EXPECT_EQ(*s.sideNames[1], "Nameless");
         EXPECT_EQ(*s.sideTexts[1], "bee");
         EXPECT_EQ(*s.sideTexts[2], "");
         // The second member sent an empty name, which becomes "?"; leaving out the name key would
         // fail the reply.
         EXPECT_EQ(Members(m, 0), "u1:5:Ann,u2:6:?,");
         // Side b has no name either, but d comes later and takes the default members.
         EXPECT_EQ(Members(m, 1), "");
         EXPECT_EQ(Members(m, 3), "u4:1:Dee,nobody:0:Scout,nobody:0:Guard,");
         EXPECT_EQ(Members(m, 5), "");
         // "total" is skipped as the reserved member, so its 99 appears nowhere.
         EXPECT_EQ(PairList(m, 0), "10:1,11:2,");
         EXPECT_EQ(PairList(m, 1), "10:0,11:0,") << "side b copies side a's ids";
         EXPECT_EQ(PairList(m, 2), "12:3,");
         // The copying chains: d takes id 12 from c, e from d and f from e, each with value 0.
         EXPECT_EQ(PairList(m, 5), "12:0,");
       }},
      {"nothing", sides, "{}", 0, "{}", true,
       [](ServerRequest& m) {
         // An empty object succeeds: with no side values the names are never set, not even to the
         // default.
         EXPECT_FALSE(Sides(m).sideNames[0]);
         EXPECT_TRUE(Sides(m).sideMembers.empty());
       }},
      {"pairs without side a", sides, "{}", 0, R"({"pairs":{"b":{"1":"2"}}})", false, nullptr},
      {"pair value not a number", sides, "{}", 0, R"({"pairs":{"a":{"1":"two"}}})", false, nullptr},
      {"member without a name", sides, "{}", 0, R"({"members":{"a":[{"user":"u1","post_value":"5"}]}})", false,
       nullptr},
      {"members of a side not a list", sides, "{}", 0, R"({"members":{"c":{}}})", false, nullptr},
      {"payload none", sides, "{}", 0, "null", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
