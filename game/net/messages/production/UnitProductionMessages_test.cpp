// Unit production and unit level commands: the requests they write, how
// their replies read, and a round trip of each family through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/production/CountUpPanelPaymentRequest.h"
#include "game/net/messages/production/OwnedUnitsRequest.h"
#include "game/net/messages/production/ProductionCountsRequest.h"
#include "game/net/messages/production/ProductionOrderRequest.h"
#include "game/net/messages/production/ProductionPremiumRequest.h"
#include "game/net/messages/production/ProductionQueuesRequest.h"
#include "game/net/messages/production/UnitLevelDoneRequest.h"
#include "game/net/messages/production/UnitLevelFinishNowRequest.h"
#include "game/net/messages/production/UnitLevelInstantRequest.h"
#include "game/net/messages/production/UnitLevelLanesRequest.h"
#include "game/net/messages/production/UnitLevelStartRequest.h"
#include "game/net/messages/production/UnitLevelsRequest.h"
#include "game/net/messages/production/UnitProductionFinishNowRequest.h"
#include "game/net/messages/production/UnitProductionRequest.h"

namespace game {
namespace {

// Flattens a map into one string so that a case can compare ids, counts and order at once: 1 with
// 5 and 2 with 7 give "1=5,2=7,". Each pair ends in a comma, and an empty map gives an empty
// string.
std::string MapText(const IntMap& map) {
  std::string out;
  for (const auto& [id, count] : map) out += std::to_string(id) + "=" + std::to_string(count) + ",";
  return out;
}

TEST(UnitProductionMessagesTest, QueueSecondsAreWholeSecondsOfTheQueueTime) {
  // 1999 and 999 show that the rest is cut off and not rounded. The last case is 5000000000
  // seconds, above the 32-bit limit of 2147483647, so the limit itself is expected.
  const std::pair<int64_t, int32_t> cases[] = {{1999, 1}, {999, 0}, {2000, 2}, {0, 0}, {5000000000000, INT32_MAX}};
  for (const auto& [millis, seconds] : cases) EXPECT_EQ(UnitProductionRequest::QueueSecondsOf(millis), seconds) << millis;
}

TEST(UnitProductionMessagesTest, RequestsWriteTheirParameters) {
  // Each case gives a label, a filled request, its command number and its parameters as JSON. The
  // quotes are part of what is tested: "12" and 12 are different on the wire, and the commands
  // differ in which form they use. Requests without parameters are expected to write an empty
  // object.
  const RequestCase cases[] = {
      // A list holding one object; counts as texts keyed by unit id.
      {"production", Make<UnitProductionRequest>([](auto& m) {
         // The seconds are set directly, so this case does not depend on QueueSecondsOf.
         m.buildingId = 7, m.extraValue2 = 1, m.queueSeconds = 90, m.unitCounts = {{3, 2}, {17, 1}};
       }),
       150001, R"([{"building_id":7,"extra_value":1,"queue_seconds":90,"unit_counts":{"3":"2","17":"1"}}])"},
      {"queues", Make<ProductionQueuesRequest>(), 150002, "{}"},
      {"owned", Make<OwnedUnitsRequest>(), 150003, "{}"},
      {"finish now", Make<UnitProductionFinishNowRequest>([](auto& m) {
         // The counts have the same form as in the production case, but here the object stands
         // alone without a list around it.
         m.buildingId = 7, m.premiumAmount = 12, m.unitCounts = {{3, 2}};
       }),
       150004, R"({"building_id":7,"premium":12,"unit_counts":{"3":"2"}})"},
      // The orders in the order they were placed.
      {"orders", Make<ProductionOrderRequest>([](auto& m) {
         // The three costs are expected as texts, while the unit type and count inside each order
         // are numbers.
         m.cost1 = 10, m.cost2 = 20, m.cost3 = 30, m.orders = {{4, 2}, {12, 1}};
       }),
       150009,
       R"({"cost1":"10","cost2":"20","cost3":"30","orders":[{"unit_type":4,"unit_count":2},{"unit_type":12,"unit_count":1}]})"},
      {"premium", Make<ProductionPremiumRequest>(), 150012, "{}"},
      {"counts", Make<ProductionCountsRequest>([](auto& m) { m.countValue = 2, m.counts = {{5, 3}, {1, 9}}; }), 150013,
       R"({"value":2,"unit_counts":[{"5":3},{"1":9}]})"},
      {"count-up", Make<CountUpPanelPaymentRequest>([](auto& m) { m.amount = 40; }), 150014, R"({"premium":40})"},
      {"levels", Make<UnitLevelsRequest>(), 160001, "{}"},
      {"level start", Make<UnitLevelStartRequest>([](auto& m) { m.unitType = 12, m.lane = 3; }), 160002,
       R"({"unit_type":"12","lane":"3"})"},
      {"level done", Make<UnitLevelDoneRequest>([](auto& m) { m.unitType = 18, m.lane = 2; }), 160003,
       R"({"unit_type":"18","lane":"2"})"},
      {"level finish", Make<UnitLevelFinishNowRequest>([](auto& m) { m.unitType = 2, m.lane = 1, m.premiumAmount = 5; }),
       160004,
       R"({"unit_type":"2","lane":"1","premium":5})"},
      {"lanes", Make<UnitLevelLanesRequest>(), 160005, "{}"},
      {"level instant", Make<UnitLevelInstantRequest>([](auto& m) { m.unitType = 7, m.premiumAmount = 50; }), 160006,
       R"({"unit_type":"7","premium":50})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(UnitProductionMessagesTest, FlatRepliesReadTheirKeysInOrder) {
  const FlatReplyCase cases[] = {
      {"orders", Make<ProductionOrderRequest>(),
       Fields<ProductionOrderRequest>([](auto& m) {
         // The values are listed in the order of the keys below, with premium read into
         // replyAmount4. Keep both lists aligned when a field is added.
         return std::vector<std::string>{Str(m.replyAmount1), Str(m.replyAmount2), Str(m.replyAmount3),
                                         Str(m.replyAmount4)};
       }),
       {{"res1", false, R"("1")", "1", "1"},
        {"res2", false, R"("2")", "2", "null"},
        {"res3", false, R"("3")", "3"},
        {"premium", false, R"("4")", "4", R"("4.5")"}}},
      {"count-up", Make<CountUpPanelPaymentRequest>(),
       Fields<CountUpPanelPaymentRequest>([](auto& m) { return std::vector<std::string>{Str(m.result)}; }),
       {{"result", true, "1", "1", R"("x")"}}},
      {"counts", Make<ProductionCountsRequest>(),
       Fields<ProductionCountsRequest>([](auto& m) { return std::vector<std::string>{Str(m.result)}; }),
       {{"result", true, R"("2")", "2", "[]"}}},
  };
  // Both checks run on every case, so each of these replies must also refuse a payload that is not
  // an object.
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    CheckRefusesNonObject(c);
  }
}

// Each case gives a label, a request, a reply, the expected result of reading it, a function that
// turns the fields into text and the text expected from it. The text is given for refused replies
// too, which fixes what a failed read leaves behind.
TEST(UnitProductionMessagesTest, ListRepliesReadAsTheirCommandsSay) {
  // Writes each queue as building@elapsed:units; so that a single string covers the whole list.
  // The casts in these helpers are unchecked, so each helper may be paired only with its own
  // request type.
  const auto queues = [](ServerRequest& m) {
    std::string out;
    for (const ProductionQueueRecord& q : static_cast<ProductionQueuesRequest&>(m).queues) {
      out += std::to_string(q.buildingId) + "@" + std::to_string(q.elapsedSeconds) + ":" + MapText(q.units) + ";";
    }
    return out;
  };
  const auto owned = [](ServerRequest& m) { return MapText(static_cast<OwnedUnitsRequest&>(m).ownedCounts); };
  // The second number shows whether the further value was read; it is 0 when it was not.
  const auto premium = [](ServerRequest& m) {
    auto& p = static_cast<ProductionPremiumRequest&>(m);
    return std::to_string(p.result) + "," + std::to_string(p.resultValue);
  };
  const auto levels = [](ServerRequest& m) {
    std::string out;
    for (const UnitLevelRecord& l : static_cast<UnitLevelsRequest&>(m).levels) {
      out += std::to_string(l.unitType) + "=" + std::to_string(l.level) + ",";
    }
    return out;
  };
  // All three lanes are written even when untouched, so a value stored in the wrong lane shows up,
  // and a lane left alone reads 0@0.
  const auto lanes = [](ServerRequest& m) {
    auto& l = static_cast<UnitLevelLanesRequest&>(m);
    return std::to_string(l.lane1Unit) + "@" + std::to_string(l.lane1Start) + "," + std::to_string(l.lane2Unit) + "@" +
           std::to_string(l.lane2Start) + "," + std::to_string(l.lane3Unit) + "@" + std::to_string(l.lane3Start);
  };
  // In the first reply the 7 is skipped, and the element with null elapsed and a list for its
  // counts still gives an empty queue, 0@0:;. The keys "3" and "03" name the same unit, so that
  // reply is refused. For the owned units, the repeated id 1 fails in the second object, after 1=5
  // was stored. For the lanes, lane 1 is complete as 2@5 and lane 2 fails for want of a start, yet
  // its unit 7 is already in place.
  const ReplyCase cases[] = {
      {"queues", Make<ProductionQueuesRequest>(),
       R"([{"building_id":"4","elapsed":"30","unit_counts":{"3":"2","5":"1"}},7,{"elapsed":null,"unit_counts":[]}])",
       true, queues, "4@30:3=2,5=1,;0@0:;"},
      {"queue unit twice", Make<ProductionQueuesRequest>(), R"([{"unit_counts":{"3":"2","03":"1"}}])", false, queues,
       ""},
      {"queue count as number", Make<ProductionQueuesRequest>(), R"([{"unit_counts":{"3":2}}])", false, queues, ""},
      {"queues not a list", Make<ProductionQueuesRequest>(), "{}", false, queues, ""},
      {"owned", Make<OwnedUnitsRequest>(), R"([{"1":"5"},"x",{"2":"7","3":"0"}])", true, owned, "1=5,2=7,3=0,"},
      {"owned twice", Make<OwnedUnitsRequest>(), R"([{"1":"5"},{"1":"6"}])", false, owned, "1=5,"},
      {"owned not a list", Make<OwnedUnitsRequest>(), R"({"1":"5"})", false, owned, ""},
      {"premium with value", Make<ProductionPremiumRequest>(), R"({"result":1,"second_value":"8"})", true, premium,
       "1,8"},
      // Without result 1 the further value is not looked at, even when unreadable.
      {"premium result 0", Make<ProductionPremiumRequest>(), R"({"result":"0","second_value":"x"})", true, premium,
       "0,0"},
      {"premium without result", Make<ProductionPremiumRequest>(), "{}", false, premium, "0,0"},
      {"levels", Make<UnitLevelsRequest>(), R"([{"unit_type":"3","level":"4"},{"unit_type":"5","level":null},{"unit_type":"6"},2])",
       true, levels, "3=4,5=0,6=0,"},
      {"level as number", Make<UnitLevelsRequest>(), R"([{"unit_type":"3","level":4}])", false, levels, ""},
      {"levels not a list", Make<UnitLevelsRequest>(), "{}", false, levels, ""},
      {"only lane 2", Make<UnitLevelLanesRequest>(), R"({"lane2":{"unit_type":"7","start":"1700000000"}})", true,
       lanes, "0@0,7@1700000000,0@0"},
      // Second counts past 2038 keep their value.
      {"lane past 2038", Make<UnitLevelLanesRequest>(), R"({"lane3":{"unit_type":"12","start":"4102444800"}})", true,
       lanes, "0@0,0@0,12@4102444800"},
      {"lane without start", Make<UnitLevelLanesRequest>(),
       R"({"lane1":{"unit_type":"2","start":"5"},"lane2":{"unit_type":"7"}})", false, lanes, "2@5,7@0,0@0"},
      {"lane of another kind", Make<UnitLevelLanesRequest>(), R"({"lane1":"x","lane3":{"unit_type":"1","start":"2"}})",
       true, lanes, "0@0,0@0,1@2"},
      {"lanes not an object", Make<UnitLevelLanesRequest>(), "[]", true, lanes, "0@0,0@0,0@0"},
  };
  CheckReplies(cases);
}

TEST_F(CatalogueTest, UnitProductionAndLevelCommandsTravelThroughTheTransport) {
  // Here the requests go through the fixture's transport, with the parameters, the reply and the
  // expected outcome given for each. The production reply is accepted without res3, while the
  // level start reply with only res1 is refused. Level done accepts an empty list. Cases with
  // nullptr compare no fields after the reply.
  const RoundTrip cases[] = {
      {"production", Make<UnitProductionRequest>([](auto& m) { m.buildingId = 2, m.unitCounts = {{1, 1}}; }),
       R"([{"building_id":2,"extra_value":0,"queue_seconds":0,"unit_counts":{"1":"1"}}])", 0,
       R"({"res1":"1","res2":"2","premium":"4"})", true,
       [](ServerRequest& m) { EXPECT_EQ(Str(static_cast<UnitProductionRequest&>(m).replyWallet4), "'4'"); }},
      {"owned", Make<OwnedUnitsRequest>(), "{}", 0, R"([{"4":"2"}])", true,
       [](ServerRequest& m) { EXPECT_EQ(MapText(static_cast<OwnedUnitsRequest&>(m).ownedCounts), "4=2,"); }},
      {"level start wallet missing", Make<UnitLevelStartRequest>([](auto& m) { m.unitType = 17, m.lane = 1; }),
       R"({"unit_type":"17","lane":"1"})", 0, R"({"res1":"1"})", false, nullptr},
      {"level done", Make<UnitLevelDoneRequest>([](auto& m) { m.unitType = 9, m.lane = 2; }),
       R"({"unit_type":"9","lane":"2"})",
       0, "[]", true, nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
