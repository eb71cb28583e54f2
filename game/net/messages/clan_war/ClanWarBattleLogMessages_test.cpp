// The clan war's attack result and battle log end to end through the
// transport: both carry battle entry records, the result in the strict
// decimal-text form of the player battle replies, the log in its lenient
// form with its own level lists.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/clan_war/ClanWarAttackResultRequest.h"
#include "game/net/messages/clan_war/ClanWarBattleLogRequest.h"

namespace game {
namespace {

// The checks receive the base class, and this cast is not verified at run time, so use it only in
// cases whose maker builds this request type.
ClanWarAttackResultRequest& Result(ServerRequest& m) { return static_cast<ClanWarAttackResultRequest&>(m); }
ClanWarBattleLogRequest& Log(ServerRequest& m) { return static_cast<ClanWarBattleLogRequest&>(m); }

// Each case pairs a request with the params it must produce, a reply, whether reading it should
// succeed, and an optional check of the fields afterwards. The failing cases also show that a
// wrong shape is an error where an absent key is not.
TEST_F(CatalogueTest, ClanWarAttackResultTravelsThroughTheTransport) {
  const auto make = Make<ClanWarAttackResultRequest>([](auto& m) {
    // Larger than a 32-bit integer can hold (2147483647), so the id must stay 64-bit all the way
    // into the params.
    m.battleId = 9000000001;
    m.targetUserId = "foe";
    m.phase = 3;
    m.stars = 2;
    m.resultPercent = 64;
    m.result.lootTaken = {1, 2, 3};
    // Integer map keys become texts in the JSON object: 5 to 6 here is expected as {"5":6}, and
    // the producer loot 7 to 9 as {"7":9}.
    m.result.squadUnits.insert_or_assign(5, 6);
    m.result.squadCommanders = {8};
    m.result.unitsUsed.insert_or_assign(12, 4);
    m.result.commandersUsed = {1, 2};
    m.result.destroyedIds = {3};
    m.result.producerLoot.insert_or_assign(7, 9);
    m.battleMillis = 12345;
    m.clientVersion = 20100;
    m.phaseCount = 5;
  });
  // Shared by all the cases, since only the reply varies. The phase, 3, is expected under
  // "result", and the three loot amounts are spread over separate tally keys.
  const char* params =
      R"({"battle_id":9000000001,"opponent_id":"foe","stars":2,"percent":64,"phase_client_version":20100,
          "units_used":{"12":4},"ids_e":[1,2],"tally_a1":1,"tally_a2":2,"tally_a3":3,"counts_by_id":{"5":6},
          "squad_ids":[8],"ids_f":[3],"values_by_id":{"7":9},"battle_ms":12345,"result":3,"phase_count":5})";
  const RoundTrip cases[] = {
      {"whole", make, params, 0,
       R"({"res1":"10","res2":"20","res3":"30","capped_points":"7","premium":"4","result":"3",
           "battle_entry":{"battle_id":"55","note":"hi","stars":"2","commander_ids":["4"],"squad_ids":["8"],
                           "units_used":{"12":"4"}},
           "loot_block":{"res1":"1","res2":"2","res3":"3"}})",
       true,
       [](ServerRequest& m) {
         const ClanWarAttackResultRequest& s = Result(m);
         EXPECT_EQ(s.wallet1, 10);
         EXPECT_EQ(s.wallet3, 30);
         EXPECT_EQ(s.cappedPoints, 7);
         EXPECT_EQ(s.walletPremium, 4);
         EXPECT_EQ(s.resultStatus, 3);
         ASSERT_NE(s.battleEntry, nullptr);
         const PlayerBattleData& e = *s.battleEntry;
         EXPECT_EQ(e.battleId, 55);
         // The reply gives no entry kind, state or client version, so the checks for 1, 6 and
         // 20100 pin what an entry holds without them.
         EXPECT_EQ(e.entryKind, 1);
         EXPECT_EQ(e.note, "") << "the attack result reads no note";
         EXPECT_EQ(e.commanderIds, std::vector<int32_t>{4});
         // Commander 4, squad 8 and unit 12 are all in the reply, but no level lists are, so the
         // level maps must stay empty and not gain default levels.
         EXPECT_TRUE(e.commanderLevels.empty());
         EXPECT_TRUE(e.squadLevels.empty());
         EXPECT_TRUE(e.unitLevels.empty());
         EXPECT_EQ(e.state, 6);
         // Equal to the request's clientVersion but not copied from it: ReadReply never passes
         // that field to the entry reader.
         EXPECT_EQ(e.clientVersion, 20100) << "the client's battle report version";
         EXPECT_EQ(s.lootAmount1, 1);
         EXPECT_EQ(s.lootAmount3, 3);
       }},
      {"without battle entry the loot still counts", make, params, 0, R"({"loot_block":{"res2":"8"}})", true,
       [](ServerRequest& m) {
         // A missing entry is no failure; callers have to test the pointer before using it.
         EXPECT_EQ(Result(m).battleEntry, nullptr);
         EXPECT_EQ(Result(m).lootAmount2, 8);
       }},
      {"stars absent stay 0", make, params, 0, R"({"battle_entry":{}})", true,
       [](ServerRequest& m) { EXPECT_EQ(Result(m).battleEntry->stars, 0); }},
      {"battle id as a number", make, params, 0, R"({"battle_entry":{"battle_id":55}})", false, nullptr},
      {"battle entry not an object", make, params, 0, R"({"battle_entry":[]})", false, nullptr},
      {"loot block not an object", make, params, 0, R"({"res1":"10","loot_block":"1"})", false,
       [](ServerRequest& m) { EXPECT_EQ(Result(m).wallet1, 10) << "what was read before stays"; }},
      {"payload a list", make, params, 0, "[]", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

// Numbers and decimal texts are mixed within one reply on purpose, since the log accepts both
// where the attack result refuses a battle id sent as a number.
TEST_F(CatalogueTest, ClanWarBattleLogTravelsThroughTheTransport) {
  // Keeps the default kind, 1, so the expected params also pin that default; the other maker asks
  // for side 2.
  const auto own = Make<ClanWarBattleLogRequest>();
  const auto opposing = Make<ClanWarBattleLogRequest>([](auto& m) { m.kind = 2; });
  // The payload's kind is settled first: an object or null succeeds with an empty log, while
  // inside a list one bad element fails the whole read. Entries before that element remain,
  // because each is appended as soon as it is complete.
  const RoundTrip cases[] = {
      {"numbers or texts", own, R"({"kind":1})", 0,
       R"([{"attacker_value":"9","attacker_id":"mate","battle_id":9000000001,"phase_client_version":"20100",
            "entry_kind":"3","user_id":"foe","name":"Foe","level":14,"extra_value2":77,"clan_badge":5,"clan_name":"Foes",
            "won":"yes","stars":2,"value_list":[{"id":"12","value_a":3,"unit_level":"4"}],
            "commander_ids":[4,"6"],"war_commander_levels":[{"commander_level_key":4,"commander_level_value":"20"}],
            "squad_ids":["8"],"squad_levels":[{"squad_level_key":"8","squad_level_value":2}],
            "record_text":"r1"},
           {"battle_id":"2","phase_client_version":""}])",
       true,
       [](ServerRequest& m) {
         const ClanWarBattleLogRequest& s = Log(m);
         ASSERT_EQ(s.entries.size(), 2u);
         const ClanWarBattleLogEntry& e = s.entries[0];
         EXPECT_EQ(e.attackerValue, 9);
         EXPECT_EQ(e.attackerUserId, "mate");
         EXPECT_EQ(e.battleId, 9000000001);
         EXPECT_EQ(e.clientVersion, 20100);
         EXPECT_EQ(e.entryKind, 3);
         EXPECT_EQ(e.userId, "foe");
         EXPECT_EQ(e.level, 14);
         EXPECT_EQ(e.extraValue2, 77);
         // A badge sent as the number 5 is turned into text, yet a numeric user_id fails in a
         // later case, so the leniency differs from field to field.
         EXPECT_EQ(e.clanBadge, "5");
         EXPECT_TRUE(e.won);
         EXPECT_EQ(e.stars, 2);
         // One value_list element feeds two maps under the same id: 12 gives 3 in valuesA and 4 in
         // unitLevels. An element lacking unit_level fails the read, as a later case shows.
         EXPECT_EQ(e.valuesA.at(12), 3);
         EXPECT_EQ(e.unitLevels.at(12), 4);
         // The list holds the number 4 and the text "6", and both end up as integers. Sending the
         // same id in both forms, "4" and 4, counts as a duplicate and is refused.
         EXPECT_EQ(e.commanderIds, (std::vector<int32_t>{4, 6}));
         EXPECT_EQ(e.commanderLevels.at(4), 20);
         EXPECT_EQ(e.squadLevels.at(8), 2);
         EXPECT_EQ(e.entryText, "r1");
         EXPECT_EQ(e.state, 6);
         EXPECT_EQ(e.attacker, nullptr);
         const ClanWarBattleLogEntry& bare = s.entries[1];
         EXPECT_EQ(bare.clientVersion, 0) << "an empty client version text leaves it";
         // Absent stars give -1 in the log but 0 in the attack result, so the two reading modes
         // cannot share one default.
         EXPECT_EQ(bare.stars, -1);
         EXPECT_EQ(bare.entryKind, 1);
         EXPECT_EQ(bare.entryText, "");
       }},
      {"levels need their ids", opposing, R"({"kind":2})", 0,
       R"([{"war_commander_levels":[{"commander_level_key":4,"commander_level_value":1}],
            "squad_ids":["8"],"squad_levels":[]}])",
       true,
       [](ServerRequest& m) {
         // Levels for commander 4 without a commander_ids list are dropped and not treated as an
         // error, and an empty squad_levels list beside squad 8 gives no level. The entry itself
         // is still kept.
         ASSERT_EQ(Log(m).entries.size(), 1u);
         EXPECT_TRUE(Log(m).entries[0].commanderLevels.empty());
         EXPECT_TRUE(Log(m).entries[0].squadLevels.empty());
       }},
      {"payload an object", own, R"({"kind":1})", 0, R"({"battle_id":"1"})", true,
       [](ServerRequest& m) { EXPECT_TRUE(Log(m).entries.empty()); }},
      {"payload null", own, R"({"kind":1})", 0, "null", true, nullptr},
      {"value list element without unit level", own, R"({"kind":1})", 0,
       R"([{"battle_id":"1"},{"value_list":[{"id":"12","value_a":"3"}]}])", false,
       [](ServerRequest& m) { EXPECT_EQ(Log(m).entries.size(), 1u) << "entries read before stay"; }},
      {"squad level without key", own, R"({"kind":1})", 0,
       R"([{"squad_ids":["8"],"squad_levels":[{"squad_level_value":2}]}])", false, nullptr},
      {"element not an object", own, R"({"kind":1})", 0, R"(["x"])", false, nullptr},
      {"a commander id twice", own, R"({"kind":1})", 0, R"([{"commander_ids":["4",4]}])", false, nullptr},
      {"user id not a text", own, R"({"kind":1})", 0, R"([{"user_id":12}])", false, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
