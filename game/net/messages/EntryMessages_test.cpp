// Golden tests of the garrison commands and the garrisons they fill and send.

#include <gtest/gtest.h>

#include "game/models/CurrentEntryManager.h"
#include "game/net/messages/EntryChangeRequest.h"
#include "game/net/messages/EntryListModeRequest.h"
#include "game/net/messages/EntryListRequest.h"
#include "game/net/messages/EntryListSaveRequest.h"
#include "game/net/messages/EntryValueRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {
namespace {

// Works on the CurrentEntryManager singleton, whose state outlives a test. The helpers turn
// garrisons into short texts, so that one comparison covers order, space, capacity and units.
class EntryMessagesTest : public ::testing::Test {
 protected:
  // Reset on both sides: before, against leftovers of earlier tests, and after, so that nothing
  // passes on to tests of other fixtures.
  void SetUp() override { CurrentEntryManager::ResetForTesting(); }
  void TearDown() override { CurrentEntryManager::ResetForTesting(); }

  static CurrentEntryManager& manager() { return CurrentEntryManager::Instance(); }

  // "building:used/capacity[unit x count @level ...]" per garrison, in order.
  static std::vector<std::string> Garrisons() { return Garrisons(manager().ownEntries); }
  static std::vector<std::string> Garrisons(const engine::OrderedMap<int32_t, GarrisonEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& [id, e] : entries) {
      // GarrisonEntry{30, 6, 20, {{11, 2, 3}}} becomes "30:6/20[ 11x2@3 ]": a unit holds id, count
      // and level in that order, and a garrison without units ends in "[ ]".
      std::string text =
          std::to_string(id) + ":" + std::to_string(e.usedSpace) + "/" + std::to_string(e.capacity) + "[";
      for (const UnitEntry& u : e.composition) {
        text += " " + std::to_string(u.unitId) + "x" + std::to_string(u.count) + "@" + std::to_string(u.level);
      }
      out.push_back(text + " ]");
    }
    return out;
  }
};

TEST_F(EntryMessagesTest, RequestsWriteTheirParametersInOrder) {
  // Number or text is part of what is expected: entry id 40 goes out as a number in the change
  // command but as "40" in the value command.
  const RequestCase cases[] = {
      {"list", Make<EntryListRequest>([](auto& m) { m.userId = "u-17"; }), 140037, R"({"kind":0,"user_id":"u-17"})"},
      {"list by mode", Make<EntryListModeRequest>([](auto& m) { m.mode = 1, m.userId = "417"; }), 140037,
       R"({"kind":1,"user_id":"417"})"},
      {"change", Make<EntryChangeRequest>([](auto& m) {
         m.userId = "u-17", m.entryId = 40, m.currentEntryKey = 3, m.armyCapacity = 220;
         // The third number of each row is absent from the expected text: {11, 2, 5} is sent as
         // unit 11 with count 2.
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

TEST_F(EntryMessagesTest, SaveSendsTheGarrisonsAsTheyStandWhenWritten) {
  EntryListSaveRequest m(nullptr);
  m.ownerText = "88";
  // In the manager's order (the order the server listed them), not by id.
  manager().ownEntries.insert_or_assign(30, GarrisonEntry{30, 6, 20, {{11, 2, 3}, {14, 1, 1}}});
  // A garrison without units is still sent, with an empty unit list. Id 7 goes in after 30, so an
  // order by id would show up as a failure.
  manager().ownEntries.insert_or_assign(7, GarrisonEntry{7, 0, 10, {}});
  EXPECT_EQ(WrittenRequest(m).at("params"), OrderedJson::parse(R"({"user_id":"88","entries":[
      {"entry_id":"30","units":[{"unit_id":"11","unit_count":"2"},{"unit_id":"14","unit_count":"1"}]},
      {"entry_id":"7","units":[]}]})"));
  // A batch sent again writes the garrisons anew.
  manager().ownEntries.erase(30);
  // The same message object is written twice; had it kept the list of the first writing, garrison
  // 30 would still be there.
  EXPECT_EQ(WrittenRequest(m).at("params").at("entries"), OrderedJson::parse(R"([{"entry_id":"7","units":[]}])"));
}

TEST_F(EntryMessagesTest, ListReplyReplacesTheOwnGarrisons) {
  // The garrison seeded before each case, in text form; a failing reply must leave exactly this.
  const std::vector<std::string> before = {"1:0/5[ 9x1@1 ]"};
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    std::vector<std::string> garrisons;
  };
  // Numbers come both as JSON numbers and as decimal text, since the reader takes either. An empty
  // object for the unit list reads as no units, while a missing unit list fails. The failures
  // after a valid first garrison show that nothing is stored from a reply that fails later.
  const Case cases[] = {
      {"two garrisons in reply order",
       R"([{"entry_id":"30","used_space":"6","capacity":20,"units":[{"unit_id":"11","unit_level":"3","unit_count":"2"},
                                                                     {"unit_id":14,"unit_level":1,"unit_count":"1"}]},
           {"entry_id":7,"used_space":0,"capacity":"10","units":[]}])",
       true,
       {"30:6/20[ 11x2@3 14x1@1 ]", "7:0/10[ ]"}},
      {"unit list not a list", R"([{"entry_id":"4","used_space":"0","capacity":"8","units":{}}])", true, {"4:0/8[ ]"}},
      {"empty list", "[]", true, {}},
      {"unit list missing", R"([{"entry_id":"4","used_space":"0","capacity":"8"}])", false, before},
      {"capacity missing", R"([{"entry_id":"4","used_space":"0","units":[]}])", false, before},
      {"unit count missing",
       R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[{"unit_id":"1","unit_level":"1"}]}])", false,
       before},
      {"unit not an object", R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[5]}])", false, before},
      {"text that does not parse", R"([{"entry_id":"4x","used_space":"0","capacity":"8","units":[]}])", false, before},
      {"garrison not an object", R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[]},"x"])", false, before},
      {"building listed twice",
       R"([{"entry_id":"4","used_space":"0","capacity":"8","units":[]},{"entry_id":"4","used_space":"1","capacity":"8","units":[]}])",
       false, before},
      {"not a list", R"({"entry_id":"4"})", false, before},
      {"none", "null", false, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded anew per case, because a case that succeeds replaces or empties the own garrisons.
    manager().ownEntries.clear();
    manager().ownEntries.insert_or_assign(1, GarrisonEntry{1, 0, 5, {{9, 1, 1}}});
    // A new message each time, so the answered flag cannot come from an earlier case.
    EntryListRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(Garrisons(), c.garrisons);
  }
}

TEST_F(EntryMessagesTest, ListReadTwiceHoldsEachGarrisonOnce) {
  const char* payload =
      R"([{"entry_id":"30","used_space":"6","capacity":"20","units":[{"unit_id":"11","unit_level":"3","unit_count":"2"}]}])";
  EntryListRequest m(nullptr);
  Answer(m, OrderedJson::parse(payload));
  // The second reading must not take garrison 30 from the first as listed twice: duplicates are
  // judged within one reply, and the old entries are replaced.
  Answer(m, OrderedJson::parse(payload));
  EXPECT_EQ(Garrisons(), std::vector<std::string>{"30:6/20[ 11x2@3 ]"});
}

// The viewed garrisons and their owner: the owner is known only once the
// whole list read; a failing reply leaves neither the old list nor its owner.
TEST_F(EntryMessagesTest, ModeListFillsTheViewedGarrisonsAndTheirOwner) {
  struct Case {
    const char* name;
    const char* userId;
    const char* payload;
    bool answered;
    std::vector<std::string> garrisons;
    int32_t owner;
  };
  // A success gives the sent user id as owner, here 417. A failure gives owner 0 and no viewed
  // garrisons, even in the last case, where the list is good and only the user id does not parse.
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
    // Viewed garrison 1 and owner 9 appear in no expected result, so either one left behind fails
    // the test. Garrison 2 is there to show that the own list is not touched.
    manager().viewedEntries.insert_or_assign(1, GarrisonEntry{1, 0, 5, {}});
    manager().ownEntries.insert_or_assign(2, GarrisonEntry{2, 0, 5, {}});
    manager().opponentId = 9;
    EntryListModeRequest m(nullptr);
    m.userId = c.userId;
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    EXPECT_EQ(Garrisons(manager().viewedEntries), c.garrisons);
    EXPECT_EQ(manager().opponentId, c.owner);
    EXPECT_EQ(Garrisons(), std::vector<std::string>{"2:0/5[ ]"});  // the own garrisons stay
    // The battle's copies follow a read list.
    EXPECT_EQ(manager().battleCompositions.size(), c.answered ? c.garrisons.size() : 0u);
    EXPECT_EQ(manager().battleStartEntries.size(), c.answered ? c.garrisons.size() : 0u);
    // A failing reply does not touch the copies, so those of the previous case must be removed for
    // the 0 expected above to hold.
    manager().battleCompositions.clear();
    manager().battleStartEntries.clear();
  }
}

TEST_F(EntryMessagesTest, ResetKeepsTheOpponentId) {
  manager().ownEntries.insert_or_assign(1, GarrisonEntry{1, 0, 5, {}});
  manager().currentEntryId = 1;
  // A nonzero id, as 0 would look the same whether kept or cleared.
  manager().opponentId = 77;
  manager().Reset();
  EXPECT_TRUE(manager().ownEntries.empty());
  EXPECT_EQ(manager().currentEntryId, 0);
  EXPECT_EQ(manager().opponentId, 77);
}

}  // namespace
}  // namespace game
