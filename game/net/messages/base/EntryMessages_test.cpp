// Golden tests of the garrison commands: what each sends and what its reply
// reads.

#include <gtest/gtest.h>

#include "game/net/messages/base/EntryChangeRequest.h"
#include "game/net/messages/base/EntryListModeRequest.h"
#include "game/net/messages/base/EntryListRequest.h"
#include "game/net/messages/base/EntryListSaveRequest.h"
#include "game/net/messages/base/EntryValueRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {
namespace {

// "building:used/capacity[unit x count @level ...]" per garrison, in order.
std::vector<std::string> Garrisons(const engine::OrderedMap<int32_t, GarrisonRecord>& entries) {
  // One text per garrison, so a comparison covers the order of the map as well as its contents.
  std::vector<std::string> out;
  for (const auto& [id, e] : entries) {
    // The id printed is the map key, not the record's own buildingId.
    std::string text = std::to_string(id) + ":" + std::to_string(e.usedSpace) + "/" + std::to_string(e.capacity) + "[";
    for (const UnitCountRecord& u : e.units) {
      // Count comes before level, as in the record's initializers: {11, 2, 3} would print as
      // 11x2@3.
      text += " " + std::to_string(u.unitId) + "x" + std::to_string(u.count) + "@" + std::to_string(u.level);
    }
    out.push_back(text + " ]");
  }
  return out;
}

// Pins which values travel as numbers and which as texts: entry_id is 40 in the change but "40" in
// the value command. Both list commands share number 140037 and differ in kind, fixed at 0 or
// taken from mode.
TEST(EntryMessagesTest, RequestsWriteTheirParametersInOrder) {
  const RequestCase cases[] = {
      {"list", Make<EntryListRequest>([](auto& m) { m.userId = "u-17"; }), 140037, R"({"kind":0,"user_id":"u-17"})"},
      {"list by mode", Make<EntryListModeRequest>([](auto& m) { m.mode = 1, m.userId = "417"; }), 140037,
       R"({"kind":1,"user_id":"417"})"},
      {"change", Make<EntryChangeRequest>([](auto& m) {
         m.userId = "u-17", m.entryId = 40, m.currentEntryKey = 3, m.armyCapacity = 220;
         // The third value of each record is its level; 5, 0 and 1 are set so that the expected
         // lists show them left out.
         m.raisedCounts = {{11, 2, 5}, {12, 1, 0}};
         m.loweredCounts = {{13, 4, 1}};
       }),
       140038,
       R"({"user_id":"u-17","entry_id":40,"entry_key":3,"army_capacity":220,
           "raised":[{"unit_id":"11","unit_count":"2"},{"unit_id":"12","unit_count":"1"}],
           "lowered":[{"unit_id":"13","unit_count":"4"}]})"},
      {"change, nothing moved", Make<EntryChangeRequest>([](auto& m) { m.userId = "u"; }), 140038,
       R"({"user_id":"u","entry_id":0,"entry_key":0,"army_capacity":0,"raised":[],"lowered":[]})"},
      {"value",
       Make<EntryValueRequest>([](auto& m) { m.userId = "u-17", m.entryId = 40, m.value1 = -1, m.value2 = 9; }), 140040,
       R"({"user_id":"u-17","entry_id":"40","value1":"-1","value2":"9"})"},
      {"save, no garrisons", Make<EntryListSaveRequest>([](auto& m) { m.ownerText = "88"; }), 140039,
       R"({"user_id":"88","entries":[]})"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(EntryMessagesTest, SaveSendsItsGarrisonsInTheirOrder) {
  EntryListSaveRequest m(nullptr);
  m.ownerText = "88";
  // In the order the server listed them, not by id; space and capacity stay home.
  m.garrisons = {{30, 6, 20, {{11, 2, 3}, {14, 1, 1}}}, {7, 0, 10, {}}};
  // Only the params part is compared here. Garrison 30 stays ahead of 7, and units 11 and 14 lose
  // their levels 3 and 1.
  EXPECT_EQ(WrittenRequest(m).at("params"), OrderedJson::parse(R"({"user_id":"88","entries":[
      {"entry_id":"30","units":[{"unit_id":"11","unit_count":"2"},{"unit_id":"14","unit_count":"1"}]},
      {"entry_id":"7","units":[]}]})"));
}

// The garrisons are read whole or not at all.
TEST(EntryMessagesTest, ListReplyReadsTheGarrisonsOnlyWhole) {
  const std::vector<std::string> none;
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    std::vector<std::string> garrisons;
  };
  // A units value of {} still answers, with no units, whereas a missing units key fails the reply.
  // In the rows with a bad second garrison, the good first one must vanish too. Numbers are
  // accepted as 20 or as "20", but "4x" is refused.
  const Case cases[] = {
      {"two garrisons in reply order",
       R"([{"entry_id":"30","used_space":"6","capacity":20,"units":[{"unit_id":"11","unit_level":"3","unit_count":"2"},
                                                                     {"unit_id":14,"unit_level":1,"unit_count":"1"}]},
           {"entry_id":7,"used_space":0,"capacity":"10","units":[]}])",
       true,
       {"30:6/20[ 11x2@3 14x1@1 ]", "7:0/10[ ]"}},
      {"unit list not a list", R"([{"entry_id":"4","used_space":"0","capacity":"8","units":{}}])", true, {"4:0/8[ ]"}},
      {"empty list", "[]", true, {}},
      {"unit list missing", R"([{"entry_id":"4","used_space":"0","capacity":"8"}])", false, none},
      {"capacity missing", R"([{"entry_id":"4","used_space":"0","units":[]}])", false, none},
      {"unit count missing",
       R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[{"unit_id":"1","unit_level":"1"}]}])", false,
       none},
      {"unit not an object", R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[5]}])", false, none},
      {"text that does not parse", R"([{"entry_id":"4x","used_space":"0","capacity":"8","units":[]}])", false, none},
      {"garrison not an object", R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[]},"x"])", false, none},
      {"building listed twice",
       R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[]},{"entry_id":"4","used_space":"1","capacity":"8","units":[]}])",
       false, none},
      {"not a list", R"({"entry_id":"4"})", false, none},
      {"none", "null", false, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntryListRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    // Tells an empty list, which answers with an empty map, from a failure, which leaves no map;
    // the text comparison sees both as an empty vector.
    EXPECT_EQ(m.entries.has_value(), c.answered);
    EXPECT_EQ(m.entries ? Garrisons(*m.entries) : std::vector<std::string>{}, c.garrisons);
  }
}

// ReadReply fills a new map per reply and then replaces the member, so garrison 30 in the second
// reply does not clash with the one from the first.
TEST(EntryMessagesTest, ListReadTwiceHoldsEachGarrisonOnce) {
  const char* payload =
      R"([{"entry_id":"30","used_space":"6","capacity":"20","units":[{"unit_id":"11","unit_level":"3","unit_count":"2"}]}])";
  EntryListRequest m(nullptr);
  Answer(m, OrderedJson::parse(payload));
  Answer(m, OrderedJson::parse(payload));
  // ASSERT ends the test here if no map was set, before the dereference below.
  ASSERT_TRUE(m.entries.has_value());
  EXPECT_EQ(Garrisons(*m.entries), std::vector<std::string>{"30:6/20[ 11x2@3 ]"});
}

// The viewed garrisons and their owner: the owner is known only once the
// whole list read; a failing reply keeps what it read before.
TEST(EntryMessagesTest, ModeListReadsTheGarrisonsAndTheirOwner) {
  struct Case {
    const char* name;
    const char* userId;
    const char* payload;
    bool answered;
    std::vector<std::string> garrisons;
    int32_t owner;
  };
  // An unreadable unit leaves no garrison, as a garrison is added only after its units were read.
  // User id u-17 fails even with an empty list, since the owner is parsed after the list.
  const Case cases[] = {
      {"read", "417",
       R"([{"entry_id":"30","used_space":"6","capacity":"20","units":[{"unit_id":"11","unit_level":"3","unit_count":"2"}]}])",
       true, {"30:6/20[ 11x2@3 ]"}, 417},
      {"empty list", "417", "[]", true, {}, 417},
      {"unit not an object", "417", R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[5]}])", false, {}, 0},
      {"none", "417", "null", false, {}, 0},
      {"user id not a number", "u-17", "[]", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntryListModeRequest m(nullptr);
    // Set before Answer, because ReadReply takes the owner from userId and not from the payload.
    m.userId = c.userId;
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    // Holds for the failing rows as well, since the map is created before the payload is checked;
    // it also guards the dereference that follows.
    ASSERT_TRUE(m.entries.has_value()) << "the reading started";
    EXPECT_EQ(Garrisons(*m.entries), c.garrisons);
    // 0 stands for no owner here; no row uses it as a user id.
    EXPECT_EQ(m.ownerId.value_or(0), c.owner);
  }
}

}  // namespace
}  // namespace game
