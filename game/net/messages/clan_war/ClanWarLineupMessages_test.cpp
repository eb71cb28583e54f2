// The clan war's lineup, reward boost and reward claim commands end to end
// through the transport; the lineup values are read for the war's
// participants the message names.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/clan_war/ClanWarBoostPurchaseRequest.h"
#include "game/net/messages/clan_war/ClanWarBoostStatusRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupChangeRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupEntryRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupValuesRequest.h"
#include "game/net/messages/clan_war/ClanWarRewardClaimRequest.h"

namespace game {
namespace {

using ClanWarLineupTest = CatalogueTest;

// The participants the lineup values are read for.
const std::vector<std::string> kParticipants = {"me", "mate"};

// The cast is unchecked, so T must be the type that the case's maker builds.
template <class T>
T& As(ServerRequest& m) {
  return static_cast<T&>(m);
}

// Renders one lineup as a short text so that a single comparison covers the id and all four
// values. An absent value shows as a dash, which keeps it distinct from 0: only the first value
// set to 5 gives "mate:5,-,-,-,".
std::string Values(const ClanWarLineupValues& v) {
  std::string out = v.userId + ":";
  for (const std::optional<int32_t>& value : {v.lineupValue1, v.lineupValue2, v.lineupValue3, v.lineupValue4}) {
    out += (value ? std::to_string(*value) : std::string("-")) + ",";
  }
  return out;
}

// Joins the lineups in the order they were read, each closed by a semicolon, so a missing, extra
// or reordered lineup changes the text.
std::string Values(const ServerRequest& m) {
  std::string out;
  for (const ClanWarLineupValues& v : static_cast<const ClanWarLineupValuesRequest&>(m).lineups) out += Values(v) + ";";
  return out;
}

// Covers both shapes of the change request, the filtered lineup values and the entry message. A
// change request left at its defaults still sends its empty texts, and a list as its reply is
// refused.
TEST_F(ClanWarLineupTest, LineupsTravelThroughTheTransport) {
  // Only the first two elements should count. The stranger carries an unreadable "x" to prove it
  // is skipped before its values are read; the element without an id and the one that is no object
  // must be passed over without failing the list.
  const std::string values =
      R"([{"opponent_id":"me","lineup_value1":"1","lineup_value2":"2","lineup_value3":"3","lineup_value4":"4"},
        {"opponent_id":"mate","lineup_value1":"5"},{"opponent_id":"stranger","lineup_value1":"x"},
        {"lineup_value1":"7"},"skipped"])";
  // The ids have to be set before the reply is read, because they decide which elements are kept.
  const auto lineups = Make<ClanWarLineupValuesRequest>([](auto& m) { m.participantIds = kParticipants; });
  const RoundTrip cases[] = {
      {"unit change", Make<ClanWarLineupChangeRequest>([](auto& m) { m.targetUserId = "mate", m.itemId = "12"; }),
       R"({"opponent_id":"mate","units_used":{"12":1}})", 0,
       R"({"lineup_value1":"1","lineup_value2":"2","lineup_value3":"3","lineup_value4":"4","change_value_a":"5",
           "change_value_b":"6","change_result":"1","change_value_c":"7","entry_text":"e"})",
       true,
       [](ServerRequest& m) {
         const auto& c = As<ClanWarLineupChangeRequest>(m);
         // Joins digits instead of adding them, so 1 and 4 give "14" and swapped values would
         // show.
         EXPECT_EQ(std::to_string(c.lineupValue1) + std::to_string(c.lineupValue4), "14");
         EXPECT_EQ(c.changeValueB, 6);
         EXPECT_EQ(c.changeResult, 1);
         EXPECT_EQ(c.changeValueC, 7);
         EXPECT_EQ(c.entryText, "e");
       }},
      {"commander change", Make<ClanWarLineupChangeRequest>([](auto& m) {
         // With the commander flag set, the item id moves from a units_used key into the
         // commander_id list.
         m.targetUserId = "mate", m.isCommander = true, m.itemId = "31";
       }),
       R"({"opponent_id":"mate","commander_id":["31"]})", 0, R"({"change_result":"0"})", true,
       [](ServerRequest& m) { EXPECT_EQ(As<ClanWarLineupChangeRequest>(m).changeResult, 0); }},
      {"change list", Make<ClanWarLineupChangeRequest>(), R"({"opponent_id":"","units_used":{"":1}})", 0, "[]",
       false, nullptr},
      // A member who is no participant is passed over unread.
      {"values", lineups, "{}", 0, values.c_str(), true,
       [](ServerRequest& m) { EXPECT_EQ(Values(m), "me:1,2,3,4,;mate:5,-,-,-,;"); }},
      {"values bad", lineups, "{}", 0,
       R"([{"opponent_id":"mate","lineup_value1":"8"},{"opponent_id":"mate","lineup_value2":"x"}])", false,
       [](ServerRequest& m) { EXPECT_EQ(Values(m), "mate:8,-,-,-,;mate:-,-,-,-,;") << "what was read stays"; }},
      {"values object", lineups, "{}", 0, "{}", false, nullptr},
      {"entry", Make<ClanWarLineupEntryRequest>([](auto& m) { m.kind = 2; }), R"({"kind":2,"entry_text":"yes"})", 0,
       "null", true, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

// Covers the boost status, both offers and the reward claim. An unreadable premium fails the
// purchase reply, and null fails the claim, whereas a claim reply with only one of its keys is
// accepted.
TEST_F(ClanWarLineupTest, RewardBoostsAndClaimTravelThroughTheTransport) {
  const RoundTrip cases[] = {
      {"boost status", Make<ClanWarBoostStatusRequest>(), "{}", 0,
       R"({"boost_count":"1","second_boost_count":"2","reward_percent":"150"})", true,
       [](ServerRequest& m) {
         const auto& s = As<ClanWarBoostStatusRequest>(m);
         // Folds three fields into one number: 1 * 1000 + 2 * 100 + 150 = 1350.
         EXPECT_EQ(s.boostCount * 1000 + s.secondBoostCount * 100 + s.rewardPercent, 1350);
       }},
      {"boost status list", Make<ClanWarBoostStatusRequest>(), "{}", 0, "[]", false, nullptr},
      {"first offer", Make<ClanWarBoostPurchaseRequest>([](auto& m) {
         // Sets the flag that is sent as boost_flag 1. The second offer leaves it at false and
         // expects 2.
         m.offerFlag = true, m.kind = 1, m.offerValue = 30;
       }),
       R"({"kind":1,"boost_flag":1,"boost_value":30})", 0,
       R"({"result":"1","premium":"70","counter_points":"5","boost_count":"2","second_boost_count":"1"})", true,
       [](ServerRequest& m) {
         const auto& s = As<ClanWarBoostPurchaseRequest>(m);
         EXPECT_EQ(s.result, 1);
         EXPECT_EQ(s.premiumAmount, 70);
         EXPECT_EQ(s.counterPoints, 5);
         EXPECT_EQ(s.boostCount, 2);
         EXPECT_EQ(s.secondBoostCount, 1);
       }},
      {"second offer", Make<ClanWarBoostPurchaseRequest>([](auto& m) { m.kind = 3, m.offerValue = 10; }),
       R"({"kind":3,"boost_flag":2,"boost_value":10})", 0, R"({"premium":"lots"})", false, nullptr},
      {"claim", Make<ClanWarRewardClaimRequest>(), "{}", 0,
       R"({"res1":"1","res2":"2","res3":"3","premium":"4","counter_points":"5","reward_capped":"6"})", true,
       [](ServerRequest& m) {
         const auto& c = As<ClanWarRewardClaimRequest>(m);
         // Each reply value is a different digit, so the joined text shows at once if two keys
         // were read into each other's fields. The last digit comes from reward_capped.
         EXPECT_EQ(std::to_string(c.walletAmount1) + std::to_string(c.walletAmount2) + std::to_string(c.walletAmount3) +
                       std::to_string(c.premiumAmount) + std::to_string(c.counterPoints) + std::to_string(c.cappedPoints),
                   "123456");
       }},
      {"claim partial", Make<ClanWarRewardClaimRequest>(), "{}", 0, R"({"premium":"4"})", true,
       [](ServerRequest& m) { EXPECT_EQ(As<ClanWarRewardClaimRequest>(m).walletAmount1, 0); }},
      {"claim none", Make<ClanWarRewardClaimRequest>(), "{}", 0, "null", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

// Checks how a single member's reply is split into unit and commander entries, and which parts
// survive a failure. The failing cases also reveal the reading order: a bad unit level still
// leaves valuesRead set, so the lineup values come before the entries.
TEST_F(ClanWarLineupTest, AMembersLineupIsReadIntoItsEntries) {
  const auto mate = Make<ClanWarLineupRequest>([](auto& m) { m.targetUserId = "mate"; });
  const auto stranger = Make<ClanWarLineupRequest>([](auto& m) { m.targetUserId = "stranger"; });
  const char* mateParams = R"({"opponent_id":"mate"})";
  // Keeps commas between the values, so a 0 in the middle stays visible in its place.
  const auto lineup = [](const ClanWarLineupRequest& m) {
    return std::to_string(m.lineupValue1) + "," + std::to_string(m.lineupValue2) + "," +
           std::to_string(m.lineupValue3) + "," + std::to_string(m.lineupValue4);
  };
  const RoundTrip cases[] = {
      {"not a participant", stranger, R"({"opponent_id":"stranger"})", 0,
       R"({"lineup_value1":"7","units_used":{"12":"1"},"commander_ids":"4"})", true,
       [&](ServerRequest& m) {
         // For the stranger just the lineup values are taken. The units come as an object and the
         // commanders as a text, yet the read succeeds and both entry lists stay empty.
         EXPECT_EQ(As<ClanWarLineupRequest>(m).lineupValue1, 7);
         EXPECT_TRUE(As<ClanWarLineupRequest>(m).valuesRead);
         EXPECT_EQ(As<ClanWarLineupRequest>(m).lastCommanderId, 0);
         EXPECT_TRUE(As<ClanWarLineupRequest>(m).unitEntries.empty());
         EXPECT_TRUE(As<ClanWarLineupRequest>(m).commanderEntries.empty());
       }},
      {"whole", mate, mateParams, 0,
       R"({"lineup_value1":"1","lineup_value2":"2","lineup_value4":"4",
           "units_used":[{"entry_text":"u","id":"12","opponent_id":"mate","entry_value":"5","unit_level":"3"},"x",
                         {}],
           "commander_ids":[{"entry_text":"c","commander_id":"4","war_commander_levels":"17",
                             "commander_variant":"2","opponent_id":"mate",
                             "skill_levels":{"skill_level1":"3","skill_level3":"5"}},
                            {"commander_id":"6"},
                            {"entry_text":"none","opponent_id":"mate"}]})",
       true,
       [&](ServerRequest& m) {
         const ClanWarLineupRequest& s = As<ClanWarLineupRequest>(m);
         EXPECT_EQ(lineup(s), "1,2,0,4") << "a value the reply leaves out becomes 0";
         EXPECT_TRUE(s.valuesRead);
         // The list has three elements: the text "x" is skipped, while the empty object still
         // becomes an entry, though one without a unit id.
         ASSERT_EQ(s.unitEntries.size(), 2u);
         const ClanWarLineupEntry& unit = s.unitEntries[0];
         EXPECT_FALSE(unit.isCommander);
         ASSERT_TRUE(unit.unitId.has_value());
         EXPECT_EQ(*unit.unitId, 12);
         EXPECT_EQ(unit.entryText, "u");
         EXPECT_EQ(unit.ownerId, "mate");
         EXPECT_EQ(unit.entryValue, 5);
         EXPECT_EQ(unit.level, 3);
         EXPECT_FALSE(s.unitEntries[1].unitId.has_value());
         ASSERT_EQ(s.commanderEntries.size(), 3u);
         const ClanWarLineupEntry& commander = s.commanderEntries[0];
         EXPECT_TRUE(commander.isCommander);
         ASSERT_TRUE(commander.commander.has_value());
         EXPECT_EQ(commander.commander->commanderId, 4);
         EXPECT_EQ(commander.commander->level, 17);
         // The commander's level is held twice, on the entry and on its commander record, and both
         // must be 17.
         EXPECT_EQ(commander.level, 17);
         EXPECT_EQ(commander.commander->variant, 2);
         EXPECT_EQ(commander.ownerId, "mate");
         // Skill level 2 is missing from the object and reads as 0.
         EXPECT_EQ(commander.commander->skillLevels, (std::array<int32_t, 3>{3, 0, 5}));
         // With no skill_levels object at all, each skill starts at 1 instead, so an absent object
         // and an absent key inside it have different defaults.
         EXPECT_EQ(s.commanderEntries[1].commander->skillLevels, (std::array<int32_t, 3>{1, 1, 1}));
         // An element without a commander_id is kept as a commander entry with its text, but
         // carries no commander record.
         const ClanWarLineupEntry& bare = s.commanderEntries[2];
         EXPECT_TRUE(bare.isCommander);
         EXPECT_FALSE(bare.commander.has_value());
         EXPECT_EQ(bare.level, 0);
         EXPECT_EQ(bare.ownerId, "") << "without its commander the element's owner is not read";
         EXPECT_EQ(bare.entryText, "none");
         EXPECT_EQ(s.lastCommanderId, 6) << "the last commander read stays";
         EXPECT_TRUE(s.idList.empty());
       }},
      {"commander id not a number", mate, mateParams, 0,
       R"({"commander_ids":[{"commander_id":"4"},{"commander_id":"x"}]})", false,
       [](ServerRequest& m) { EXPECT_EQ(As<ClanWarLineupRequest>(m).lastCommanderId, 4); }},
      {"unit level a number", mate, mateParams, 0, R"({"units_used":[{"unit_level":3}]})", false,
       [](ServerRequest& m) { EXPECT_TRUE(As<ClanWarLineupRequest>(m).valuesRead); }},
      {"payload a list", mate, mateParams, 0, "[]", false,
       [](ServerRequest& m) {
         EXPECT_EQ(As<ClanWarLineupRequest>(m).lastCommanderId, 0) << "cleared before reading";
         // A list fails before any lineup value is read, unlike the bad unit level above, where
         // the flag was already set.
         EXPECT_FALSE(As<ClanWarLineupRequest>(m).valuesRead);
       }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
