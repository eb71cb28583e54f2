// Golden tests of the building and item commands: the request each writes and
// how each reads its reply.

#include <gtest/gtest.h>

#include "game/core/ClientSession.h"
#include "game/net/messages/base/BuildingFinishNowRequest.h"
#include "game/net/messages/base/BuildingGroupMoveRequest.h"
#include "game/net/messages/base/BuildingInstantUpgradeRequest.h"
#include "game/net/messages/base/BuildingMoveRequest.h"
#include "game/net/messages/base/BuildingRemoveRequest.h"
#include "game/net/messages/base/BuildingWorkCancelRequest.h"
#include "game/net/messages/base/BuildingWorkDoneRequest.h"
#include "game/net/messages/base/BuildingWorkStartRequest.h"
#include "game/net/messages/base/CatalogueObjectPlaceRequest.h"
#include "game/net/messages/base/CommanderSlotAssignRequest.h"
#include "game/net/messages/base/GroupUpgradePremiumRequest.h"
#include "game/net/messages/base/GroupUpgradeRequest.h"
#include "game/net/messages/base/IdValueListRequest.h"
#include "game/net/messages/base/IdValuePairsRequest.h"
#include "game/net/messages/base/KeyValueListRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/base/ResourceCollectRequest.h"
#include "game/net/messages/base/SlotValueAssignRequest.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

TEST(BuildingMessagesTest, RequestsWriteTheirParametersInOrder) {
  // Each row holds a label, a factory that builds and fills the message, the command number and
  // the parameters expected as JSON text.
  const RequestCase cases[] = {
      {"start new", Make<BuildingWorkStartRequest>([](auto& m) {
         // isNew selects kind 1. The next row leaves it false and gets kind 2, with the unset grid
         // cells still written as 0.
         m.typeId = 12, m.buildingId = 40, m.gridX = 3, m.gridY = 9, m.isNew = true;
       }),
       140006, R"({"kind":1,"building_id":40,"type_id":12,"grid_x":3,"grid_y":9})"},
      {"start upgrade", Make<BuildingWorkStartRequest>([](auto& m) { m.typeId = 12, m.buildingId = 40; }), 140006,
       R"({"kind":2,"building_id":40,"type_id":12,"grid_x":0,"grid_y":0})"},
      {"finish now",
       Make<BuildingFinishNowRequest>([](auto& m) { m.buildingId = 7, m.premiumAmount = 55, m.extraValue = -2; }),
       140007, R"({"building_id":7,"premium":55,"extra_value":-2})"},
      {"done", Make<BuildingWorkDoneRequest>([](auto& m) { m.buildingId = 8; }), 140008, R"({"building_id":8})"},
      {"cancel construction", Make<BuildingWorkCancelRequest>([](auto& m) { m.buildingId = 8, m.buildingLevel = 0; }),
       140009, R"({"kind":1,"building_id":8})"},
      {"cancel upgrade", Make<BuildingWorkCancelRequest>([](auto& m) { m.buildingId = 8, m.buildingLevel = 3; }),
       140009, R"({"kind":2,"building_id":8})"},
      {"collect", Make<ResourceCollectRequest>([](auto& m) {
         // Both times lie beyond 32 bits, so narrowing either field to int32_t would change the
         // numbers in the expected text.
         m.buildingId = 5, m.amount1 = 1, m.amount2 = 2, m.amount3 = 3;
         m.lastCollectTime = 1700000000123, m.collectTime = 4102444800000, m.timerValue = 60, m.rowValue = 9;
       }),
       140010,
       R"({"building_id":5,"res1":1,"res2":2,"res3":3,"last_collect_time":1700000000123,
           "collect_time":4102444800000,"timer_value":60,"row_value":9})"},
      {"move", Make<BuildingMoveRequest>([](auto& m) { m.buildingId = 4, m.gridX = 10, m.gridY = 11; }), 140011,
       R"({"building_id":4,"grid_x":10,"grid_y":11})"},
      {"remove", Make<BuildingRemoveRequest>([](auto& m) { m.buildingId = 4; }), 140012, R"({"building_id":4})"},
      {"group move", Make<BuildingGroupMoveRequest>([](auto& m) {
         // Each inner brace fills a BuildingMove by member order: id, then x, then y. Reordering
         // that struct would change what is sent here. The next row shows that an empty list is
         // still written as [] and not left out.
         m.moves = {{4, 1, 2}, {6, 3, 4}};
       }),
       140019, R"({"moves":[{"building_id":4,"grid_x":1,"grid_y":2},{"building_id":6,"grid_x":3,"grid_y":4}]})"},
      {"group move, none", Make<BuildingGroupMoveRequest>(), 140019, R"({"moves":[]})"},
      // The parameter entry is the list itself.
      {"group upgrade", Make<GroupUpgradeRequest>([](auto& m) {
         // The ids are deliberately out of order: they must be sent as listed, not sorted.
         m.buildingIds = {3, 1, 2};
       }),
       140020, "[3,1,2]"},
      {"instant upgrade", Make<BuildingInstantUpgradeRequest>([](auto& m) { m.buildingId = 2, m.premiumAmount = 90; }),
       140022, R"({"building_id":2,"premium":90})"},
      {"commander slot", [] { return std::make_shared<CommanderSlotAssignRequest>(3, 1021, nullptr); }, 140025,
       R"({"slot_id":3,"commander_id":1021})"},
      {"place with flag", Make<CatalogueObjectPlaceRequest>([](auto& m) {
         // 755 lies in 751 to 800, so SetTypeId gives kind 3 and index 755 - 750 = 5. The next row
         // uses 20, which is outside the split ranges and gives kind 0 with index 20; its unset
         // flag is left out altogether, not written as 0.
         m.buildingId = 31, m.SetTypeId(755), m.gridX = 5, m.gridY = 6, m.placeFlag = true;
       }),
       140028, R"({"building_id":31,"type_id":755,"kind":3,"index":5,"grid_x":5,"grid_y":6,"flag":1})"},
      {"place without flag", Make<CatalogueObjectPlaceRequest>([](auto& m) { m.buildingId = 31, m.SetTypeId(20); }),
       140028, R"({"building_id":31,"type_id":20,"kind":0,"index":20,"grid_x":0,"grid_y":0})"},
      {"group upgrade premium", Make<GroupUpgradePremiumRequest>([](auto& m) {
         // Unlike command 140020, whose whole parameter entry is the list, the ids sit under their
         // own key here because the premium amount travels beside them.
         m.buildingIds = {9, 8}, m.premiumAmount = 120;
       }),
       140029, R"({"building_ids":[9,8],"premium":120})"},
      {"slot swap, one slot", Make<SlotValueAssignRequest>([](auto& m) { m.slotA = 2, m.valueB = 17, m.valueA = 30; }),
       140002, R"({"slot_a":"2","value_b":"17","value_a":"30"})"},
      {"slot swap, two slots",
       Make<SlotValueAssignRequest>([](auto& m) { m.slotA = 2, m.valueB = 17, m.valueA = 30, m.slotB = 5; }), 140002,
       R"({"slot_a":"2","value_b":"17","value_a":"30","slot_b":"5"})"},
      {"id/value pairs", Make<IdValuePairsRequest>(), 140002, "{}"},
      {"key/value list", Make<KeyValueListRequest>(), 140002, "{}"},
      {"id/value list", Make<IdValueListRequest>(), 140004, "{}"},
  };
  // Three message types in the table share command 140002, so that number alone does not tell
  // which reply format applies. The slot swap writes its numbers as texts and adds slot_b only
  // when slotB was set.
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(BuildingMessagesTest, PlacementTypeSplitsIntoKindAndIndex) {
  struct Case {
    int32_t typeId, kind, index;
  };
  // The rows sit on both sides of each range edge (700/701, 750/751, 800/801, 999/1000), so moving
  // a bound by one fails here. The negative id shows that anything outside the ranges passes
  // through as its own index.
  const Case cases[] = {{700, 0, 700}, {701, 2, 1},   {750, 2, 50},    {751, 3, 1}, {800, 3, 50},
                        {801, 1, 1},   {999, 1, 199}, {1000, 0, 1000}, {-4, 0, -4}};
  for (const Case& c : cases) {
    // Only the split is checked and nothing is sent, so the message needs no callback.
    CatalogueObjectPlaceRequest m(nullptr);
    m.SetTypeId(c.typeId);
    EXPECT_EQ(m.typeId, c.typeId);
    EXPECT_EQ(m.placeKind, c.kind) << c.typeId;
    EXPECT_EQ(m.placeIndex, c.index) << c.typeId;
  }
}

// Every wallet command reads the six-text wallet reply of its base.
TEST(BuildingMessagesTest, WalletCommandsReadTheWalletReply) {
  // The premium row sends null and expects no value, while the other rows send texts that must
  // arrive unchanged.
  const std::vector<ReplyKey> keys = {
      {"res1", true, R"("100")", "'100'", "100"},   {"res2", true, R"("200")", "'200'", "[]"},
      {"res3", false, R"("300")", "'300'", "{}"},   {"premium", true, "null", "none", "7"},
      {"counter_points", false, R"("12")", "'12'"}, {"capped_points", false, R"("3")", "'3'"},
  };
  // Takes the message as its wallet base, so one field reader serves all the commands below. The
  // fields follow the order of the keys above: replyWallet4 stands against premium and the two
  // extras against the point values. Keep both lists in step.
  auto fields = Fields<WalletCheckRequest>([](WalletCheckRequest& m) {
    return std::vector<std::string>{Str(m.replyWallet1), Str(m.replyWallet2), Str(m.replyWallet3),
                                    Str(m.replyWallet4), Str(m.replyExtra1),  Str(m.replyExtra2)};
  });
  // A message listed here must derive from WalletCheckRequest, because the field reader above
  // works on that type. The command number is given as text since it only labels the case.
  const std::pair<const char*, MessageFactory> wallets[] = {
      {"140006", Make<BuildingWorkStartRequest>()},      {"140007", Make<BuildingFinishNowRequest>()},
      {"140009", Make<BuildingWorkCancelRequest>()},     {"140010", Make<ResourceCollectRequest>()},
      {"140012", Make<BuildingRemoveRequest>()},         {"140020", Make<GroupUpgradeRequest>()},
      {"140022", Make<BuildingInstantUpgradeRequest>()}, {"140028", Make<CatalogueObjectPlaceRequest>()},
      {"140029", Make<GroupUpgradePremiumRequest>()},
  };
  for (const auto& [name, make] : wallets) {
    const FlatReplyCase c{name, make, fields, keys};
    CheckFlatReply(c);
    CheckRefusesNonObject(c);
  }
}

// These messages declare no ReadReply of their own, so null, a list and an object with an unknown
// key must all count as answered.
TEST(BuildingMessagesTest, CommandsWithoutReaderAcceptAnyReply) {
  const MessageFactory makes[] = {Make<BuildingWorkDoneRequest>(), Make<BuildingMoveRequest>(),
                                  Make<BuildingGroupMoveRequest>()};
  for (const MessageFactory& make : makes) {
    for (const char* payload : {"null", "[]", R"({"x":"y"})"}) {
      // A fresh message for each payload, so that a flag set by one answer cannot make the next
      // one pass.
      auto m = make();
      Answer(*m, OrderedJson::parse(payload));
      EXPECT_TRUE(m->answered) << m->command << " " << payload;
    }
  }
}

TEST(BuildingMessagesTest, CommanderSlotReplyResult) {
  struct Case {
    const char* payload;
    bool answered;
    int32_t result;
  };
  // Null and a list are not objects and {} lacks the key, so these three are accepted and result
  // keeps its initial 0. The text "-1" reads as a number. The text "x" is no number and 4294967296
  // is 2^32, too large for int32_t, so both refuse the reply.
  const Case cases[] = {
      {"null", true, 0},
      {"[1]", true, 0},
      {"{}", true, 0},
      {R"({"result":4})", true, 4},
      {R"({"result":"-1"})", true, -1},
      {R"({"result":"x"})", false, 0},
      {R"({"result":4294967296})", false, 0},
  };
  for (const Case& c : cases) {
    CommanderSlotAssignRequest m(1, 2, nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered) << c.payload;
    // Checked on refused replies too: a failed read must leave result at 0, not at a truncated
    // value.
    EXPECT_EQ(m.result, c.result) << c.payload;
  }
}

class SlotSwapTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each TEST_F, so each slot swap test runs with its
  // own session alive from before its body until after it.
  ClientSession session_;
};

TEST_F(SlotSwapTest, ReplyMustEchoTheSentAssignment) {
  struct Case {
    const char* name;
    int32_t slotB;
    const char* payload;
    bool answered;
    int32_t echoSlotB;
  };
  // A slotB of -1 means that no second slot was sent. The reply then must not carry slot_b, and
  // with slotB 5 it must. The values have to come back as texts equal to the sent ones: 18 for 17
  // is refused, and so is 17 as a bare number.
  const Case cases[] = {
      {"one slot echoed", -1, R"({"slot_a":"2","value_b":"17","value_a":"30"})", true, -1},
      {"two slots echoed", 5, R"({"slot_a":"2","value_b":"17","value_a":"30","slot_b":"5"})", true, 5},
      {"second slot not echoed", 5, R"({"slot_a":"2","value_b":"17","value_a":"30"})", false, -1},
      {"second slot unasked", -1, R"({"slot_a":"2","value_b":"17","value_a":"30","slot_b":"5"})", false, 5},
      {"other value", -1, R"({"slot_a":"2","value_b":"18","value_a":"30"})", false, -1},
      {"value missing", -1, R"({"slot_a":"2","value_b":"17"})", false, -1},
      {"value as number", -1, R"({"slot_a":"2","value_b":17,"value_a":"30"})", false, -1},
      {"no object", -1, "[]", false, -1},
  };
  for (const Case& c : cases) {
    SlotValueAssignRequest m(nullptr);
    m.slotA = 2, m.valueB = 17, m.valueA = 30, m.slotB = c.slotB;
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered) << c.name;
    // The echo field is checked even when the reply is refused. In the unasked row it holds the 5
    // that was read, so the value is stored although the comparison with the sent slot fails.
    EXPECT_EQ(m.echoSlotB, c.echoSlotB) << c.name;
  }
}

TEST_F(SlotSwapTest, EchoSwitchTakesTheSentValuesUnread) {
  BuildConfig::EchoSlotSwapReply = true;
  SlotValueAssignRequest m(nullptr);
  m.slotA = 2, m.valueB = 17, m.valueA = 30, m.slotB = 5;
  // The null payload carries none of the values, so with the switch on the echo fields can only
  // come from what was sent: 2, 17, 30 and 5.
  Answer(m, nullptr);
  EXPECT_TRUE(m.answered);
  EXPECT_EQ(std::vector<int32_t>({m.echoSlotA, m.echoValueB, m.echoValueA, m.echoSlotB}),
            std::vector<int32_t>({2, 17, 30, 5}));
}

TEST(BuildingMessagesTest, IdValuePairsSkipUnreadableElements) {
  struct Case {
    const char* payload;
    bool answered;
    std::vector<std::pair<int32_t, int32_t>> pairs;
  };
  // A bad element costs only itself. In the third row the id 1 is a number instead of a text, the
  // next object has no id, and 7 and "s" are not objects, which leaves just the pair 3 and -3. An
  // empty list is a good reply, but a payload that is not a list is refused.
  const Case cases[] = {
      {R"([{"id":"1","value":"10"},{"id":"2","value":"20"}])", true, {{1, 10}, {2, 20}}},
      {R"([{"id":"1","value":"x"},{"id":"2","value":"20"}])", true, {{2, 20}}},  // value not decimal
      {R"([{"id":1,"value":"10"},{"value":"5"},7,"s",{"id":"3","value":"-3"}])", true, {{3, -3}}},
      {"[]", true, {}},
      {R"({"id":"1","value":"10"})", false, {}},
      {"null", false, {}},
  };
  for (const Case& c : cases) {
    IdValuePairsRequest m(nullptr);
    m.pairs = {{99, 99}};  // left from an earlier send: never kept
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered) << c.payload;
    // Copied into std::pair, which brings its own equality, so the result compares directly with
    // the expected vector.
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const IdValuePair& p : m.pairs) got.emplace_back(p.id, p.value);
    // Refused payloads must leave the list empty as well, so clearing the old pairs cannot depend
    // on the payload being a list.
    EXPECT_EQ(got, c.pairs) << c.payload;
  }
}

TEST(BuildingMessagesTest, KeyValueListsTakeEveryMemberInOrder) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* payload;
    bool answered;
    Pairs entries;
  };
  // The first row puts "5" before "2" to show that members keep the order of the reply and are not
  // sorted by key. A null value becomes an empty text. A number as value refuses the whole reply,
  // unlike the bad elements of the id/value pairs, but the entry read before it stays in the list.
  const Case cases[] = {
      {R"([{"5":"60","2":"30"},{"9":"1"}])", true, {{"5", "60"}, {"2", "30"}, {"9", "1"}}},
      {R"([{"5":"60"},3,"x",[],{"6":null}])", true, {{"5", "60"}, {"6", ""}}},  // non-objects skipped
      {R"([{"5":"60"},{"6":7}])", false, {{"5", "60"}}},                        // a number is not a text
      {R"({"5":"60"})", false, {}},
      {"null", false, {}},
  };
  // Both types must read alike, since the same cases run against each of them.
  const MessageFactory makes[] = {Make<KeyValueListRequest>(), Make<IdValueListRequest>()};
  for (const MessageFactory& make : makes) {
    for (const Case& c : cases) {
      auto m = make();
      // The cast is unchecked, so a type added to the factories above must derive from
      // KeyValueListRequest.
      auto& list = static_cast<KeyValueListRequest&>(*m);
      // An entry from an earlier reply, which must be gone afterwards whether the new reply is
      // accepted or refused.
      list.entries = {{"old", "1"}};
      Answer(*m, OrderedJson::parse(c.payload));
      EXPECT_EQ(m->answered, c.answered) << m->command << " " << c.payload;
      EXPECT_EQ(list.entries, c.entries) << m->command << " " << c.payload;
    }
  }
}

}  // namespace
}  // namespace game
