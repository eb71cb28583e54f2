// The clan war's search, registration, option and sides commands end to end
// through the transport: what they send, how their replies read, and where
// the sides reply puts each participant on the war map.

#include <gtest/gtest.h>

#include <string>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/clan_war/ClanWarEntrySetRequest.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/net/messages/clan_war/ClanWarOptionRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchCancelRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"

namespace game {
namespace {

using ClanWarSidesTest = CatalogueTest;

// Builds the JSON of one own participant, with its numbers as quoted text. The bracket and quote
// that close each raw literal are no part of the JSON, so i = 0 gives member_id own0, member_name
// Own 0 and participant_number 0. withNote = false leaves the note key out, which lets a test see
// the default note.
std::string OwnParticipant(int i, bool withNote = true) {
  const std::string n = std::to_string(i);
  std::string e = R"({"member_id":"own)" + n + R"(","marker_number":"4","member_name":"Own )" + n +
                  R"(","avatar":"pic)" + n + R"(",)";
  if (withNote) e += R"("note":"hello",)";
  return e + R"("member_value_a":"11","member_value_b":"12","attacks_used":"1","participant_number":")" + n +
         R"(","attack1_text_a":"a","attack1_value_a":"1","attack1_value_b":"2","attack1_text_b":"b",
            "attack1_value_c":"3","attack2_text_a":"c","attack2_value_a":"4","attack2_value_b":"5",
            "attack2_text_b":"d","attack2_value_c":"6","defence_text_b":"e","stars_lost":"2",
            "defence_value":"7","defence_text_a":"f","war_value":"8"})";
}

// Builds one opponent; unlike an own participant it has no marker_number and no attack values, but
// four opponent values. The defence value 0099 has leading zeros so that a test can see whether it
// was kept as text or turned into 99.
std::string OpponentParticipant(int i) {
  const std::string n = std::to_string(i);
  return R"({"member_id":"opp)" + n + R"(","member_name":"Opp )" + n + R"(","avatar":"p","member_value_a":"21",
            "member_value_b":"22","attacks_used":"2","participant_number":")" + n +
         R"(","defence_text_a":"x","defence_text_b":"y","stars_lost":"3","defence_value":"0099",
            "opponent_value1":"1","opponent_value2":"2","opponent_value3":"3","opponent_value4":"4",
            "war_value":"9"})";
}

// Builds a whole sides reply with the given number of participants a side. A count of 0 still
// writes the list, as [], so the reader meets an empty list and not an absent one.
std::string Sides(int own, int opponents) {
  std::string o, q;
  for (int i = 0; i < own; ++i) o += (i ? "," : "") + OwnParticipant(i);
  for (int i = 0; i < opponents; ++i) q += (i ? "," : "") + OpponentParticipant(i);
  return R"({"result":"1","own_side":{"side_stars":"5","own_participants":[)" + o +
         R"(]},"opponent_side":{"clan_id":"88","clan_name":"Foes","emblem":"3","opponent_participants":[)" + q +
         "]}}";
}

// Lists the map places of one side in list order, each followed by a comma. A side that was not
// read gives an empty text, so a comparison fails without touching an unset optional. The cast is
// unchecked: m must be a ClanWarSidesRequest.
std::string Positions(const ServerRequest& m, bool own) {
  const auto& s = static_cast<const ClanWarSidesRequest&>(m);
  std::string out;
  if (own && s.ownParticipants) {
    for (const auto& p : *s.ownParticipants) out += std::to_string(p->mapPosition) + ",";
  }
  if (!own && s.opponentParticipants) {
    for (const auto& p : *s.opponentParticipants) out += std::to_string(p->mapPosition) + ",";
  }
  return out;
}

// Checks the step from slot to place apart from any reply. At 10 a side slot 3 goes to place 6, at
// 15 and 20 a side to place 4; the last slot, 20 at 10 a side or 30 at 15, goes to place 47. A
// slot outside 1 to twice the side size comes back unchanged, as 21 and 0 do at 10 a side, and so
// does every slot tried at 12 a side.
TEST(ClanWarMapSpot, SlotNumbersTakeTheirPlacesOnTheWarMap) {
  struct Case {
    size_t perSide;
    int32_t slots[8];
    int32_t places[8];
  } cases[] = {
      // Every four slots fill five places and leave one out.
      {20, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 4, 5, 6, 7, 9, 10}},
      {10, {1, 2, 3, 4, 19, 20, 21, 0}, {1, 2, 6, 7, 46, 47, 21, 0}},
      {15, {1, 2, 3, 4, 29, 30, 31, 32}, {1, 2, 4, 5, 46, 47, 31, 32}},
      {12, {1, 2, 3, 24, 61, 62, 7, 8}, {1, 2, 3, 24, 61, 62, 7, 8}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(ClanWarSidesRequest::MapSpot(c.slots[i], c.perSide), c.places[i])
          << c.perSide << " per side, slot " << c.slots[i];
    }
  }
}

TEST_F(ClanWarSidesTest, SearchRegistrationAndOptionsTravelThroughTheTransport) {
  // Each row names the request, the params it must send, the reply, whether reading must succeed
  // and, where given, a check of the fields. Search refuses a list and cancel refuses null, while
  // the registration change accepts either. With an unreadable war size the search fails, yet
  // searchState is 1 because the result was read before it. An option of 6.5 is refused, not cut
  // to 6.
  const RoundTrip cases[] = {
      {"search found", Make<ClanWarSearchRequest>([](auto& m) { m.warSize = 20, m.searchOption = 1; }),
       R"({"war_size":20,"search_option":1})", 0,
       R"({"result":"1","war_size":"20","lower_size":"0","clan_name":"Foes","emblem":"3","clan_id":"88"})", true,
       [](ServerRequest& m) {
         const auto& s = static_cast<ClanWarSearchRequest&>(m);
         EXPECT_EQ(s.searchState, 1);
         EXPECT_EQ(s.foundWarSize, 20);
         EXPECT_EQ(s.opponentClanName, "Foes");
         EXPECT_EQ(s.opponentEmblem, "3");
         EXPECT_EQ(s.opponentClanId, "88");
       }},
      {"search ended lower", Make<ClanWarSearchRequest>([](auto& m) { m.warSize = 15; }),
       R"({"war_size":15,"search_option":0})", 0, R"({"result":"-1","lower_size":"1"})", true,
       [](ServerRequest& m) {
         const auto& s = static_cast<ClanWarSearchRequest&>(m);
         EXPECT_EQ(s.searchState, -1);
         EXPECT_EQ(s.lowerSizeFlag, 1);
         // The size sent was 15, but the reply has none, so foundWarSize stays 0 and is not filled
         // from warSize.
         EXPECT_EQ(s.foundWarSize, 0);
       }},
      {"search bad size", Make<ClanWarSearchRequest>(), R"({"war_size":0,"search_option":0})", 0,
       R"({"result":"1","war_size":"big"})", false,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanWarSearchRequest&>(m).searchState, 1); }},
      {"search list", Make<ClanWarSearchRequest>(), R"({"war_size":0,"search_option":0})", 0, "[]", false, nullptr},
      {"cancel", Make<ClanWarSearchCancelRequest>(), "{}", 0, R"({"result":"2"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanWarSearchCancelRequest&>(m).result, 2); }},
      {"cancel none", Make<ClanWarSearchCancelRequest>(), "{}", 0, "null", false, nullptr},
      {"status registered", Make<ClanWarEntryStatusRequest>(), "{}", 0,
       R"({"registered_count":"14","registration":"1"})", true,
       [](ServerRequest& m) {
         // A registration of 1 means registered; the next row shows that 2 does not, so any
         // non-zero value will not do.
         EXPECT_TRUE(static_cast<ClanWarEntryStatusRequest&>(m).registered);
         EXPECT_EQ(static_cast<ClanWarEntryStatusRequest&>(m).entryCount, 14);
       }},
      {"status flag 2", Make<ClanWarEntryStatusRequest>(), "{}", 0, R"({"registration":"2"})", true,
       [](ServerRequest& m) { EXPECT_FALSE(static_cast<ClanWarEntryStatusRequest&>(m).registered); }},
      {"register", Make<ClanWarEntrySetRequest>([](auto& m) { m.entryState = 1; }), R"({"registration":1})", 0,
       "[]", true, nullptr},
      {"withdraw", Make<ClanWarEntrySetRequest>([](auto& m) { m.entryState = 2; }), R"({"registration":2})", 0,
       "null", true, nullptr},
      {"option", Make<ClanWarOptionRequest>([](auto& m) { m.option = 7; }), R"({"option_choice":7})", 0,
       R"({"selected_option":"7"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanWarOptionRequest&>(m).selectedOption, 7); }},
      {"option bad", Make<ClanWarOptionRequest>([](auto& m) { m.option = 6; }), R"({"option_choice":6})", 0,
       R"({"selected_option":6.5})", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

// Reads whole, partial and broken sides replies. The own participant at index i gets slot 2 * i +
// 2 and the opponent slot 2 * i + 1, so the clans alternate; the side's size then decides which
// place a slot becomes.
TEST_F(ClanWarSidesTest, SidesReplyReadsBothClansAndTheirPlaces) {
  // The rows below take c_str() of these strings, so they are named locals that outlive the table.
  const std::string war20 = Sides(20, 20);
  const std::string war12 = Sides(3, 3);
  // A side list longer than the model's 30 slot numbers.
  const std::string war31 = Sides(31, 0);
  const std::string full =
      R"({"result":"2","selected_option":"6","offered_options":["6","7","8"],"marked_options":["8"],
          "war_rewards":{"premium":"5","res1":"100","res2":"200","res3":"300","reward_capped":"7",
                         "counter_points":"9","reward_flag":"1"},
          "own_side":{"side_value_a":"1","side_value_b":"2","side_stars":"3","tie_break":"4",
                      "own_participants":[)" +
      OwnParticipant(0, false) + R"(]},
          "opponent_side":{"clan_id":"88","clan_name":"Foes","emblem":"3","side_stars":"6",
                           "opponent_participants":[)" +
      OpponentParticipant(0) + "]}}";
  // The second participant has member_id alone, so the reply fails; the row expects the first one
  // to stay in the list, with a size of 1.
  const std::string missingInSecond =
      R"({"own_side":{"own_participants":[)" + OwnParticipant(0) + R"(,{"member_id":"x"}]}})";
  // In rows that expect failure, values read earlier stay: with war_rewards as a list, warState is
  // still 1. A participant that is no object fails the whole reply here, whereas the progress
  // reply skips such an element among its member values.
  const RoundTrip cases[] = {
      {"whole reply", Make<ClanWarSidesRequest>(), "{}", 0, full.c_str(), true,
       [](ServerRequest& m) {
         const auto& s = static_cast<ClanWarSidesRequest&>(m);
         EXPECT_EQ(s.warState, 2);
         EXPECT_EQ(s.selectedOption, 6);
         EXPECT_EQ(*s.offeredOptions, (std::vector<int32_t>{6, 7, 8}));
         EXPECT_EQ(*s.markedOptions, (std::vector<int32_t>{8}));
         // ASSERT leaves this check at once when the optional is unset, so the lines after it can
         // dereference it.
         ASSERT_TRUE(s.rewards);
         EXPECT_EQ(s.rewards->premiumAmount, 5);
         EXPECT_EQ(s.rewards->walletAmount3, 300);
         EXPECT_EQ(s.rewards->cappedPoints, 7);
         EXPECT_EQ(s.rewards->counterPoints, 9);
         EXPECT_TRUE(s.rewards->rewardFlag);
         ASSERT_TRUE(s.ownSummary);
         EXPECT_EQ(s.ownSummary->sideValueA, 1);
         EXPECT_EQ(s.ownSummary->stars, 3);
         EXPECT_EQ(s.ownSummary->tieBreakValue, 4);
         const ClanWarOwnParticipant& own = *s.ownParticipants->at(0);
         EXPECT_EQ(own.userId, "own0");
         EXPECT_EQ(own.clanId, 0);  // the client gives the player's clan
         EXPECT_EQ(own.note, "yes");  // no note in the reply
         EXPECT_EQ(own.markerNumber, 4);
         EXPECT_EQ(own.attack2ValueC, 6);
         EXPECT_EQ(own.defenceValue, 7);
         // The reply has no key named for the marker's stars; the value equals stars_lost, 2 here
         // and 3 for the opponent below.
         EXPECT_EQ(own.markerStars, 2);
         EXPECT_EQ(own.warValue, 8);
         EXPECT_EQ(own.mapPosition, 2);  // one per side: the slot number
         ASSERT_TRUE(s.opponentSummary);
         EXPECT_EQ(s.opponentSummary->clanId, 88);
         EXPECT_EQ(s.opponentSummary->clanName, "Foes");
         EXPECT_EQ(s.opponentSummary->emblem, 3);
         const ClanWarOpponentParticipant& opp = *s.opponentParticipants->at(0);
         EXPECT_EQ(opp.clanId, 88);
         EXPECT_EQ(opp.defenceValueText, "0099");
         EXPECT_EQ(opp.opponentValue4, 4);
         EXPECT_EQ(opp.markerStars, 3);
         EXPECT_EQ(opp.markerNumber, 0);
         EXPECT_EQ(opp.mapPosition, 1);
       }},
      {"20 per side", Make<ClanWarSidesRequest>(), "{}", 0, war20.c_str(), true,
       [](ServerRequest& m) {
         // Indexes 0 to 2 have slots 2, 4 and 6, which become places 2, 5 and 7 at 20 a side; the
         // opponents' slots 1, 3 and 5 become 1, 4 and 6. Six characters hold three one-digit
         // places with their commas.
         EXPECT_EQ(Positions(m, true).substr(0, 6), "2,5,7,");
         EXPECT_EQ(Positions(m, false).substr(0, 6), "1,4,6,");
       }},
      {"12 per side", Make<ClanWarSidesRequest>(), "{}", 0, war12.c_str(), true,
       [](ServerRequest& m) {
         // This reply has three participants a side, a size whose slots are not spread, so the
         // places are the slots themselves.
         EXPECT_EQ(Positions(m, true), "2,4,6,");
         EXPECT_EQ(Positions(m, false), "1,3,5,");
       }},
      {"31 own participants", Make<ClanWarSidesRequest>(), "{}", 0, war31.c_str(), true,
       [](ServerRequest& m) {
         const auto& s = static_cast<ClanWarSidesRequest&>(m);
         ASSERT_EQ(s.ownParticipants->size(), 31u);
         // Index 29 has slot 2 * 29 + 2 = 60 and index 30 slot 62; both are used as places
         // unchanged.
         EXPECT_EQ(s.ownParticipants->at(29)->mapPosition, 60);
         EXPECT_EQ(s.ownParticipants->at(30)->mapPosition, 62);
         EXPECT_TRUE(s.opponentParticipants->empty());
       }},
      {"war over", Make<ClanWarSidesRequest>(), "{}", 0, R"({"result":"-1","selected_option":"7","own_side":[]})",
       true,
       [](ServerRequest& m) {
         const auto& s = static_cast<ClanWarSidesRequest&>(m);
         EXPECT_EQ(s.warState, -1);
         // With a state of -1 the rest of the reply is ignored: the option 7 is not taken, and
         // own_side may be a list without causing a failure.
         EXPECT_EQ(s.selectedOption, 0);
         EXPECT_FALSE(s.offeredOptions || s.rewards || s.ownSummary || s.ownParticipants || s.opponentSummary);
       }},
      {"no opponent side", Make<ClanWarSidesRequest>(), "{}", 0, R"({"own_side":{}})", true,
       [](ServerRequest& m) {
         const auto& s = static_cast<ClanWarSidesRequest&>(m);
         // An empty own_side still sets the summary and an empty participant list, while a missing
         // opponent_side leaves both of its optionals unset.
         EXPECT_TRUE(s.ownSummary && s.ownParticipants && s.ownParticipants->empty());
         EXPECT_FALSE(s.opponentSummary || s.opponentParticipants);
       }},
      {"participant without a required key", Make<ClanWarSidesRequest>(), "{}", 0, missingInSecond.c_str(), false,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanWarSidesRequest&>(m).ownParticipants->size(), 1u); }},
      {"participants not a list", Make<ClanWarSidesRequest>(), "{}", 0, R"({"own_side":{"own_participants":{}}})",
       false, nullptr},
      {"participant not an object", Make<ClanWarSidesRequest>(), "{}", 0,
       R"({"opponent_side":{"opponent_participants":[1]}})", false, nullptr},
      {"rewards not an object", Make<ClanWarSidesRequest>(), "{}", 0, R"({"result":"1","war_rewards":[]})", false,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ClanWarSidesRequest&>(m).warState, 1); }},
      {"bad option list", Make<ClanWarSidesRequest>(), "{}", 0, R"({"offered_options":["six"]})", false, nullptr},
      {"payload list", Make<ClanWarSidesRequest>(), "{}", 0, "[]", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
