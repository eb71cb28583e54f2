// Campaign commands: the requests they write, how their replies read, and a
// round trip through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/campaign/CampaignBattlePhaseRequest.h"
#include "game/net/messages/campaign/CampaignNotifyRequest.h"
#include "game/net/messages/campaign/CampaignProgressRequest.h"
#include "game/net/messages/campaign/CampaignStageDropsRequest.h"
#include "game/net/messages/campaign/CampaignStageRecordsRequest.h"
#include "game/net/messages/CatalogueTestSupport_test.h"

namespace game {
namespace {

// Puts a comma after each id, so {4, 5} gives "4,5," and an empty list gives an empty text, which
// stays distinct from the "none" used for an unset list.
std::string Ids(const std::vector<int32_t>& ids) {
  std::string out;
  for (int32_t id : ids) out += std::to_string(id) + ",";
  return out;
}

// The first two values have a fraction left after scaling: 12345.6 must drop to 12345 and 0.9 to
// 0, where rounding would give 12346 and 1. The third has none and must come out unchanged.
TEST(CampaignMessagesTest, BattleTimeIsTruncatedSinglePrecisionMilliseconds) {
  EXPECT_EQ(CampaignBattlePhaseRequest::MillisOf(12.3456f), 12345);
  EXPECT_EQ(CampaignBattlePhaseRequest::MillisOf(0.0009f), 0);
  EXPECT_EQ(CampaignBattlePhaseRequest::MillisOf(90.0f), 90000);
}

// Each case pairs a prepared request with its command number and the parameters it should write.
// The progress and notify requests do not override GetParams, and the empty object is expected for
// them.
TEST(CampaignMessagesTest, RequestsWriteTheirParameters) {
  const RequestCase cases[] = {
      {"progress", Make<CampaignProgressRequest>(), 170001, "{}"},
      {"phase", Make<CampaignBattlePhaseRequest>([](auto& m) {
         // The loot values 1 to 3 and the picked-up values 4 to 7 all differ, so a swap within or
         // between the two blocks would show in the tally entries. The phase is expected under
         // "status".
         m.locationId = 2, m.missionId = 5, m.phase = 3, m.stars = 2, m.lootTaken = {1, 2, 3};
         m.unitsUsed = {{4, 10}, {1, 2}}, m.commanderIds = {7}, m.squadCounts = {{1, 3}}, m.squadIds = {9, 8};
         m.pickedUp = {4, 5, 6, 7};
         // A record of no known kind travels with a null kind.
         m.kindTexts = {{KindTextOf(2), 1, 2, 3}, {KindTextOf(5), 4, 5, 6}};
         // Set directly in milliseconds; MillisOf plays no part in writing the request, so a
         // caller has to convert seconds before filling this field.
         m.battleMillis = 12345;
       }),
       170002,
       R"({"location_id":2,"mission_id":5,"status":3,"stars":2,"tally_a1":1,"tally_a2":2,"tally_a3":3,
           "units_used":{"4":10,"1":2},"commander_ids":[7],"squad_counts":{"1":3},"squad_ids":[9,8],
           "tally_b1":4,"tally_b2":5,"tally_b3":6,"tally_b4":7,
           "kind_texts":[{"record_kind":"kind2","value1":"1","value2":"2","value3":"3"},
                         {"record_kind":null,"value1":"4","value2":"5","value3":"6"}],
           "battle_ms":12345})"},
      {"drops", Make<CampaignStageDropsRequest>([](auto& m) { m.locationId = 2, m.missionId = 5; }), 170003,
       R"({"location_id":2,"mission_id":5})"},
      {"records", Make<CampaignStageRecordsRequest>([](auto& m) { m.locationId = 2, m.missionId = 5, m.recordKind = 1; }),
       170005, R"({"location_id":2,"mission_id":5,"records_status":1})"},
      {"notify", Make<CampaignNotifyRequest>(), 170006, "{}"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

// Each lambda flattens the fields of one request type into a short text that a case can state as
// its expectation. Failing replies have such a text too, which records what a refused reply leaves
// behind in the request.
TEST(CampaignMessagesTest, RepliesReadAsTheirCommandsSay) {
  // Writes a location as id(value): followed by its missions as id*stars=amounts, and ends it with
  // a semicolon. Location 2 with value 4 and one mission gives "2(4):1*3=10/20/30,;".
  const auto progress = [](ServerRequest& m) {
    auto& p = static_cast<CampaignProgressRequest&>(m);
    // An unset list means the reply had no location entry at all; an empty text means that the
    // list was started but holds no location.
    if (!p.locations) return std::string("none");
    std::string out;
    for (const locationData& l : *p.locations) {
      out += std::to_string(l.locationId) + "(" + std::to_string(l.locationValue) + "):";
      for (const missionData& d : l.missions) {
        out += std::to_string(d.missionId) + "*" + std::to_string(d.stars) + "=" + std::to_string(d.missionAmount1) +
               "/" + std::to_string(d.missionAmount2) + "/" + std::to_string(d.missionAmount3) + ",";
      }
      out += ";";
    }
    return out;
  };
  // The parts are status and fourth wallet, number of kind results, result ids, extra amounts,
  // then the first and sixth reward values. The other wallets, the three result values and the
  // middle reward values do not appear, so a change to those needs its own check.
  const auto phase = [](ServerRequest& m) {
    auto& p = static_cast<CampaignBattlePhaseRequest&>(m);
    return std::to_string(p.resultStatus) + "," + std::to_string(p.serverWallet4) + "|" +
           (p.kindResults ? std::to_string(p.kindResults->size()) : "none") + "|" +
           (p.resultIds ? Ids(*p.resultIds) : "none") + "|" + std::to_string(p.extraAmount1) + "/" +
           std::to_string(p.extraAmount2) + "/" + std::to_string(p.extraAmount3) + "|" + std::to_string(p.rewardValue1) +
           "," + std::to_string(p.rewardValue6);
  };
  // Starts from 7s because the default 0s could not tell amounts that were left alone from amounts
  // that were reset.
  const auto presetExtras = Make<CampaignBattlePhaseRequest>([](auto& m) {
    m.extraAmount1 = 7, m.extraAmount2 = 7, m.extraAmount3 = 7;
  });
  // Gives the number of kind records and then the four id lists in order. In "1|1,||3,|4,5," there
  // is one record and the second id list is empty.
  const auto drops = [](ServerRequest& m) {
    auto& d = static_cast<CampaignStageDropsRequest&>(m);
    return std::to_string(d.kindRecords.size()) + "|" + Ids(d.idsKind1) + "|" + Ids(d.idsKind2) + "|" +
           Ids(d.idsKind3) + "|" + Ids(d.idsKind4);
  };
  // Gives the status, the three lists as nickname@time, and the own record as time#position. With
  // empty lists the bars remain, so status 2 with an own time of 7 at position 1 reads "2||||7#1".
  const auto records = [](ServerRequest& m) {
    auto& s = static_cast<CampaignStageRecordsRequest&>(m);
    std::string out = std::to_string(s.recordsStatus) + "|";
    for (const auto* list : {&s.recordsA, &s.recordsB, &s.recordsC}) {
      for (const StageRecordEntry& e : *list) out += e.nickname + "@" + std::to_string(e.battleMillis) + ",";
      out += "|";
    }
    return out + std::to_string(s.ownMillis) + "#" + std::to_string(s.ownPosition);
  };
  const char* mission = R"({"id":"1","stars":"3","extra_amounts":{"res1":"10","res2":"20","res3":"30"}})";
  // The bare 7 between the two locations is no object and must be skipped, so locations 2 and 3
  // are both expected. Location 3 also shows that an empty mission list is accepted.
  const std::string progressOk = std::string(R"({"locations":[{"location_value":"4","id":"2","missions":[)") + mission +
                                 R"(]},7,{"location_value":"0","id":"3","missions":[]}]})";
  // The time of 5000000000 ms does not fit in 32 bits, so this row fails to come through intact if
  // the time is ever read as an int32_t.
  const std::string row = R"({"entry_value":"1","nickname":"ann","avatar":"a","stars":"3","battle_ms":"5000000000"})";
  // The second list is null and the third is empty; both must end up as lists without entries
  // while the reply still succeeds.
  const std::string recordsOk = R"({"records_status":"1","records_a":[)" + row +
                                R"(],"records_b":null,"records_c":[],"own_record":{"battle_ms":"900","position":"4"}})";
  // Some failing cases pin how far reading got. The numeric id in "phase bad id" leaves an engaged
  // but empty list, hence an empty part and not "none". Without the fourth id list the drops reply
  // is refused, yet the first list already holds its 1. A mission that fails keeps its whole
  // location out of the result.
  const ReplyCase cases[] = {
      {"progress", Make<CampaignProgressRequest>(), progressOk.c_str(), true, progress,
       "2(4):1*3=10/20/30,;3(0):;"},
      {"progress empty", Make<CampaignProgressRequest>(), R"({"locations":[]})", true, progress, ""},
      {"progress without list", Make<CampaignProgressRequest>(), "{}", false, progress, "none"},
      {"progress mission not an object", Make<CampaignProgressRequest>(),
       R"({"locations":[{"location_value":"4","id":"2","missions":[5]}]})", false, progress, ""},
      {"progress mission without amounts", Make<CampaignProgressRequest>(),
       R"({"locations":[{"location_value":"4","id":"2","missions":[{"id":"1","stars":"0"}]}]})", false, progress, ""},
      {"progress location without missions", Make<CampaignProgressRequest>(),
       R"({"locations":[{"location_value":"4","id":"2"}]})", false, progress, ""},
      {"phase only status", Make<CampaignBattlePhaseRequest>(), R"({"status":"2"})", true, phase,
       "2,0|none|none|0/0/0|0,0"},
      {"phase full", Make<CampaignBattlePhaseRequest>(),
       R"({"status":"3","premium":"9","kind_texts":[],"kind_extras":[],"result_ids":["4","5"],
           "extra_amounts":{"res1":"1","res3":"3"},"reward":{"gain_res1":"6","reward_value6":"8"}})",
       true, phase, "3,9|0|4,5,|1/0/3|6,8"},
      // Kind-result lists of unequal length leave the list empty and reading goes on.
      {"phase uneven results", Make<CampaignBattlePhaseRequest>(),
       R"({"kind_texts":[],"kind_extras":[{"id":"1"}],"result_ids":["4"]})", true, phase,
       "0,0|0|4,|0/0/0|0,0"},
      {"phase without extras keeps them", presetExtras, R"({"status":"3"})", true, phase, "3,0|none|none|7/7/7|0,0"},
      {"phase extras not an object", Make<CampaignBattlePhaseRequest>(), R"({"extra_amounts":[1]})", false, phase,
       "0,0|none|none|0/0/0|0,0"},
      {"phase bad id", Make<CampaignBattlePhaseRequest>(), R"({"result_ids":[4]})", false, phase,
       "0,0|none||0/0/0|0,0"},
      {"drops", Make<CampaignStageDropsRequest>(),
       R"({"kind_records":[{"record_kind":"kind1","value1":"1","value2":"2","value3":"3"}],"ids_a":["1"],"ids_b":[],"ids_c":["3"],"ids_d":["4","5"]})",
       true, drops, "1|1,||3,|4,5,"},
      {"drops without kind-4 ids", Make<CampaignStageDropsRequest>(),
       R"({"kind_records":[],"ids_a":["1"],"ids_b":[],"ids_c":[]})", false, drops, "0|1,|||"},
      {"drops without records", Make<CampaignStageDropsRequest>(), R"({"ids_a":[]})", false, drops, "0||||"},
      {"records", Make<CampaignStageRecordsRequest>(), recordsOk.c_str(), true, records,
       "1|ann@5000000000,|||900#4"},
      // Status 2 reads no lists but still the own record.
      {"records status 2", Make<CampaignStageRecordsRequest>(),
       R"({"records_status":"2","records_a":[5],"own_record":{"battle_ms":"7","position":"1"}})", true, records,
       "2||||7#1"},
      {"records own record null", Make<CampaignStageRecordsRequest>(), R"({"records_status":"2","own_record":null})",
       true, records, "2||||0#0"},
      {"records without own record", Make<CampaignStageRecordsRequest>(), R"({"records_status":"2"})", false, records,
       "2||||0#0"},
      {"records without list", Make<CampaignStageRecordsRequest>(),
       R"({"records_status":"1","records_a":[],"own_record":null})", false, records, "1||||0#0"},
  };
  CheckReplies(cases);
}

// Here the requests go through the fixture's transport instead of being called directly. The cases
// cover accepted replies, one that is refused, and one whose payload is null.
TEST_F(CatalogueTest, CampaignCommandsTravelThroughTheTransport) {
  // The drops reply is an empty object, so its first required list is missing and the request must
  // fail. The phase case sets nothing but the phase, which shows that untouched fields are sent as
  // 0, {} or []. The notify request accepts a null reply because it has no ReadReply of its own.
  const RoundTrip cases[] = {
      {"progress", Make<CampaignProgressRequest>(), "{}", 0, R"({"locations":[]})", true, nullptr},
      {"drops refused", Make<CampaignStageDropsRequest>([](auto& m) { m.locationId = 1, m.missionId = 2; }),
       R"({"location_id":1,"mission_id":2})", 0, "{}", false, nullptr},
      {"phase", Make<CampaignBattlePhaseRequest>([](auto& m) { m.phase = 1; }),
       R"({"location_id":0,"mission_id":0,"status":1,"stars":0,"tally_a1":0,"tally_a2":0,"tally_a3":0,"units_used":{},
           "commander_ids":[],"squad_counts":{},"squad_ids":[],"tally_b1":0,"tally_b2":0,"tally_b3":0,"tally_b4":0,
           "kind_texts":[],"battle_ms":0})",
       0, R"({"status":"1"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<CampaignBattlePhaseRequest&>(m).resultStatus, 1); }},
      {"notify", Make<CampaignNotifyRequest>(), "{}", 0, "null", true, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
