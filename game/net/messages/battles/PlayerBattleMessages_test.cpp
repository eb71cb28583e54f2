// The reports of a battle against another player: the requests they write,
// how their replies and battle entry records read, and a round trip through
// the transport.

#include <gtest/gtest.h>

#include "game/net/messages/battles/BattleReportRequest.h"
#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/battles/MarkedBattleResultRequest.h"
#include "game/net/messages/battles/PlayerBattlePhaseRequest.h"

namespace game {
namespace {

// Each pair ends with a comma, so {4: 3, 9: 1} gives "4=3,9=1," and an empty map gives an empty
// text. Where a further comma separates fields, two commas in a row appear in the expected texts.
std::string MapText(const IntMap& map) {
  std::string out;
  for (const auto& [id, v] : map) out += std::to_string(id) + "=" + std::to_string(v) + ",";
  return out;
}

// A missing entry reads "none", which keeps it apart from an entry that was created but hardly
// filled, such as "0,2,,,0,...". Of the commander and squad ids just the number is shown, not the
// ids.
std::string EntryText(const PlayerBattleData* e) {
  if (e == nullptr) return "none";
  return std::to_string(e->battleId) + "," + std::to_string(e->entryKind) + "," + e->userId + "," + e->name + "," +
         std::to_string(e->extraValue2) + ",'" + e->clanName + "'," + Str(e->won) + "," +
         std::to_string(e->resultPercent) + "," + std::to_string(e->battleTime) + "|" + MapText(e->unitsUsed) + "|" +
         MapText(e->unitLevels) + "|" + MapText(e->countsById) + "|" + MapText(e->valuesA) + "|" +
         MapText(e->valuesB) + "|" + std::to_string(e->commanderIds.size()) + "," +
         std::to_string(e->squadIds.size()) + "|" + std::to_string(e->state) + "," +
         std::to_string(e->clientVersion) + "," + std::to_string(e->subValue2);
}

TEST(PlayerBattleMessagesTest, RequestsWriteTheirParameters) {
  // Builds the same report for both phase rows, so that they differ in destroyedCount alone. The
  // loot, buildingsDestroyed and pickedUp values run from 1 to 8, so a swap among the tally keys
  // would show.
  const auto phase = [](int32_t destroyed) {
    return Make<PlayerBattlePhaseRequest>([destroyed](auto& m) {
      m.battleId = 5000000000, m.opponentUserId = "o1", m.battleKind = 2, m.relatedBattleId = 9, m.phase = 3;
      m.stars = 2, m.resultPercent = 75, m.result.lootTaken = {1, 2, 3}, m.buildingsDestroyed = 4;
      m.result.squadUnits = {{7, 1}}, m.result.squadCommanders = {3}, m.flowCounter = 5;
      m.result.unitsUsed = {{2, 10}}, m.result.commandersUsed = {8};
      m.result.destroyedIds = {}, m.result.producerLoot = {{1, 6}}, m.result.pickedUp = {5, 6, 7, 8};
      m.phaseCount = 4, m.kindTexts = {{KindTextOf(1), 1, 2, 3}}, m.battleMillis = 61500, m.destroyedCount = destroyed;
      m.placements = {{1, 2, 3, 4}}, m.clientVersion = 20100;
    });
  };
  // The expected text is split at the place where destroyed_count belongs, between phase_count and
  // kind_texts, so both rows share the two halves.
  const char* head =
      R"("battle_id":5000000000,"opponent_id":"o1","battle_kind":2,"related_battle_id":9,"status":3,"stars":2,
         "percent":75,"tally_a1":1,"tally_a2":2,"tally_a3":3,"tally_a4":4,"counts_by_id":{"7":1},"squad_ids":[3],
         "flow_counter":5,"units_used":{"2":10},"ids_e":[8],"ids_f":[],"values_by_id":{"1":6},"tally_b1":5,
         "tally_b2":6,"tally_b3":7,"tally_b4":8,"phase_count":4,)";
  const char* tail =
      R"("kind_texts":[{"record_kind":"kind1","value1":"1","value2":"2","value3":"3"}],"battle_ms":61500,
         "unit_placements":[[1,2,3,4]],"phase_client_version":20100)";
  // Kept in named strings because the cases are given pointers into them, which must stay valid
  // until the last check has run.
  const std::string without = std::string("{") + head + tail + "}";
  const std::string with = std::string("{") + head + R"("destroyed_count":2,)" + tail + "}";
  // The battle id 5000000000 does not fit into 32 bits. The phase request writes it as a number,
  // whereas the report request writes both its battle id and its client version as texts. In the
  // marked row the ids 2 and 1 must keep their order.
  const RequestCase cases[] = {
      // No destroyed buildings: the entry is left out altogether.
      {"phase", phase(0), 210004, without.c_str()},
      {"phase with destroyed", phase(2), 210004, with.c_str()},
      {"marked", Make<MarkedBattleResultRequest>([](auto& m) {
         m.battleId = 4, m.opponentUserId = "o2", m.stars = 1, m.resultPercent = 50, m.markedValue = 3;
         m.unitsUsed = {{5, 1}}, m.idListE = {2, 1};
       }),
       210019,
       R"({"battle_id":4,"opponent_id":"o2","stars":1,"percent":50,"marked_value":3,"units_used":{"5":1},"ids_e":[2,1]})"},
      {"report", Make<BattleReportRequest>([](auto& m) { m.clientVersion = 20100, m.battleId = 5000000000, m.reportText = "r"; }),
       210011, R"({"client_version":"20100","battle_id":"5000000000","report":"r"})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

// The levels of the phase reply's battle entry are the client's to add (see
// the game flow's attack reports).
TEST(PlayerBattleMessagesTest, RepliesReadAsTheirCommandsSay) {
  struct Case {
    const char* name;
    MessageFactory make;
    const char* payload;
    bool answered;
    // Turns the fields of the answered message into one text. It casts to a fixed message type, so
    // each row has to pair it with a factory of that same type.
    std::function<std::string(ServerRequest&)> read;
    const char* expected;
    int32_t bonus;  // the phase reply's result bonus
  };
  const auto phase = [](ServerRequest& m) {
    auto& p = static_cast<PlayerBattlePhaseRequest&>(m);
    // The optional parts read "none" when they were never created and an empty text or 0 when they
    // exist without elements. That difference is what the row with commander values that are not a
    // list checks.
    return std::to_string(p.resultStatus) + "," + std::to_string(p.cappedPoints) + "," + std::to_string(p.subValue1) +
           "|" + (p.kindResults ? std::to_string(p.kindResults->size()) : "none") + "|" +
           EntryText(p.battleEntry.get()) + "|" + std::to_string(p.amountsA2) + "," +
           (p.valuesByCommander ? MapText(*p.valuesByCommander) : "none") + "," + std::to_string(p.groupValue1) + "," +
           (p.valuesByIdB ? MapText(*p.valuesByIdB) : "none") + "," + std::to_string(p.groupValue6) + "," +
           std::to_string(p.amountsC3) + "," + std::to_string(p.singleValue);
  };
  const auto marked = [](ServerRequest& m) {
    return EntryText(static_cast<MarkedBattleResultRequest&>(m).battleEntry.get());
  };
  // Covers the lenient side of entry reading: null for a number or a text gives 0 or an empty
  // text, and a text in place of squad_ids gives no squads. The elements of value_list are split
  // by key, so value_a of id 1 lands in valuesA and value_b of id 2 in valuesB. The entry's
  // subValue2 comes from reward_value6.
  const char* entry =
      R"({"battle_id":"5000000000","user_id":"u1","name":"ann","extra_value2":null,"clan_name":null,"won":"yes",
          "percent":"80","battle_time":"4102444800","units_used":{"4":"3","9":"1"},"counts_by_id":{"2":"5"},
          "value_list":[{"id":"1","value_a":"10"},{"id":"2","value_b":"20"}],"commander_ids":["3"],
          "squad_ids":"none","sub_values":{"sub_value1":"1","reward_value6":"2"}})";
  // Of the three commander values just the first counts: {"id":"4"} has no value and 5 is no
  // object, so the map is "3=9,". The keys res2 and res3 inside the groups must come out as
  // amountsA2 = 7 and amountsC3 = 8.
  const std::string phaseFull =
      std::string(R"({"status":"3","capped_points":"12","sub_values":{"sub_value1":"4"},"battle_entry":)") + entry +
      R"(,"group_a":{"res2":"7"},"commander_values":[{"id":"3","value":"9"},{"id":"4"},5],
          "group_b":{"group_value1":"1","group_values":[{"group_value_id":"6","value":"2"}],"group_value6":"6"},
          "group_c":{"res3":"8"},"single_value":"5","result_bonus":"15"})";
  // An entry read to its end has state 6, and a refused one still has 0. Entries of the phase
  // reply are kind 1 and get the client version 20100, neither of which is in the payload. The
  // refused rows pin what stays: a status of 1 survives a bad battle entry, and for an id given
  // twice the first value is kept. Kind lists of unequal length give an empty result list and no
  // failure.
  const Case cases[] = {
      {"phase full", Make<PlayerBattlePhaseRequest>(), phaseFull.c_str(), true, phase,
       "3,12,4|none|5000000000,1,u1,ann,0,'',true,80,4102444800|4=3,9=1,||2=5,|1=10,|2=20,|1,0|6,20100,2|"
       "7,3=9,,1,6=2,,6,8,5",
       15},
      // Without the capped points and the bonus: both fall back (the bonus to 0).
      {"phase bare", Make<PlayerBattlePhaseRequest>(), "{}", true, phase, "0,0,0|none|none|0,none,0,none,0,0,0", 0},
      {"phase uneven kind results", Make<PlayerBattlePhaseRequest>(), R"({"kind_texts":[],"kind_extras":[{"id":"1"}]})",
       true, phase, "0,0,0|0|none|0,none,0,none,0,0,0", 0},
      {"phase entry not an object", Make<PlayerBattlePhaseRequest>(), R"({"status":"1","battle_entry":[]})", false,
       phase, "1,0,0|none|none|0,none,0,none,0,0,0", 0},
      {"phase commander values not a list", Make<PlayerBattlePhaseRequest>(), R"({"commander_values":{}})", false,
       phase, "0,0,0|none|none|0,,0,none,0,0,0", 0},
      {"phase group not an object", Make<PlayerBattlePhaseRequest>(), R"({"group_c":5})", false, phase,
       "0,0,0|none|none|0,none,0,none,0,0,0", 0},
      {"phase not an object", Make<PlayerBattlePhaseRequest>(), "[]", false, phase, "0,0,0|none|none|0,none,0,none,0,0,0",
       0},
      {"phase bonus that is no number", Make<PlayerBattlePhaseRequest>(), R"({"result_bonus":"x"})", false, phase,
       "0,0,0|none|none|0,none,0,none,0,0,0", 0},
      // Through 210019 a kind-less entry is kind 2, a won text other than the two known ones leaves it false.
      {"marked", Make<MarkedBattleResultRequest>(), R"({"won":"maybe","units_used":{"4":"3"},"commander_ids":"x"})",
       true, marked, "0,2,,,0,'',false,0,0|4=3,|||||0,0|6,0,0", 0},
      {"marked value id twice", Make<MarkedBattleResultRequest>(),
       R"({"value_list":[{"id":"1","value_a":"1"},{"id":"1","value_a":"2"}]})", false, marked,
       "0,2,,,0,'',false,0,0||||1=1,||0,0|0,0,0", 0},
      {"marked value list element without id", Make<MarkedBattleResultRequest>(), R"({"value_list":[{"value_a":"1"}]})",
       false, marked, "0,2,,,0,'',false,0,0||||||0,0|0,0,0", 0},
      {"marked number level", Make<MarkedBattleResultRequest>(), R"({"name":"b","level":3})", false, marked,
       "0,2,,b,0,'',false,0,0||||||0,0|0,0,0", 0},
      {"marked not an object", Make<MarkedBattleResultRequest>(), "null", false, marked, "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new message for each row, so nothing read in one case can show up in the next.
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered);
    // Compared whether or not the reply was accepted, because the client also uses fields of a
    // reply refused part-way.
    EXPECT_EQ(c.read(*m), c.expected);
    // The cast gives null for the marked messages, so the bonus column counts for the phase rows
    // alone and is a filler in the others.
    if (const auto* p = dynamic_cast<const PlayerBattlePhaseRequest*>(m.get())) {
      EXPECT_EQ(p->resultBonus, c.bonus);
    }
  }
}

// The report completes on a null payload, while the marked result needs an object and refuses a
// list. The check of the first row goes through battleEntry, so it also relies on the entry having
// been created. Rows without fields to look at pass no check.
TEST_F(CatalogueTest, PlayerBattleCommandsTravelThroughTheTransport) {
  const RoundTrip cases[] = {
      {"marked", Make<MarkedBattleResultRequest>([](auto& m) { m.battleId = 1; }),
       R"({"battle_id":1,"opponent_id":"","stars":0,"percent":0,"marked_value":0,"units_used":{},"ids_e":[]})", 0,
       R"({"battle_id":"1","won":"no"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<MarkedBattleResultRequest&>(m).battleEntry->battleId, 1); }},
      {"marked refused", Make<MarkedBattleResultRequest>(),
       R"({"battle_id":0,"opponent_id":"","stars":0,"percent":0,"marked_value":0,"units_used":{},"ids_e":[]})", 0,
       "[]", false, nullptr},
      {"report", Make<BattleReportRequest>([](auto& m) { m.battleId = 3; }),
       R"({"client_version":"0","battle_id":"3","report":""})", 0, "null", true, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
