// The commander slots command: its request, how its slot list reads, and a
// round trip through the transport.

#include "game/net/messages/base/CommanderSlotsRequest.h"

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"

namespace game {
namespace {

// "slot:commander,level,variant[item/row=text ...];" per slot, "unset" before a reply.
std::string Slots(ServerRequest& m) {
  // The cast is unchecked, so callers must hand in a CommanderSlotsRequest; the base type in the
  // signature lets the transport test's check, which gets a ServerRequest&, call it directly.
  const auto& slots = static_cast<CommanderSlotsRequest&>(m).slots;
  // Tells a reply that left the optional empty from one that read as an empty map: the first
  // prints unset, the second an empty text.
  if (!slots) return "unset";
  std::string out;
  for (const auto& [slotId, info] : *slots) {
    out += std::to_string(slotId) + ":" + std::to_string(info.commanderId) + "," + std::to_string(info.level) + "," +
           std::to_string(info.variant) + "[";
    for (const OwnedItem& item : info.equippedItems) {
      // Each item ends in a space, so one equipped item prints as [9/1=1:0.15:0:1,3:12:0:0 ]; an
      // item in another state would show the marker and fail the comparison.
      out += std::to_string(item.itemId) + "/" + std::to_string(item.typeValue) + "=" + item.text +
             (item.state == OwnedItem::kStateEquipped ? " " : "(not equipped) ");
    }
    out += "];";
  }
  return out;
}

TEST(CommanderSlotsRequestTest, SendsTheUserIdUnderTheIdTextKey) {
  CheckRequest({"commander slots", Make<CommanderSlotsRequest>([](auto& m) { m.userId = "u7"; }), 140027,
                R"({"user_id":"u7"})"});
}

// A missing commander_variant reads as -1, and a slot id may come as "4" or as 7. A failure inside
// an element still leaves the optional set: a bad item list gives an empty text rather than unset,
// and for slot 4 given twice the first commander stays, so 4:2,1,-1[]; is expected beside answered
// false.
TEST(CommanderSlotsRequestTest, SlotListsReadAsTheCommandSays) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    const char* expected;
  };
  // The items' effect values are the client's to sum.
  const Case cases[] = {
      {"slots with items",
       R"([{"building_id":"4","commander_id":2,"item_list":[{"item_id":"9","id":1,"item_text":"1:0.15:0:1,3:12:0:0"}],
            "level":"5","commander_variant":1},
           {"building_id":7,"commander_id":"0","level":1}])",
       true, "4:2,5,1[9/1=1:0.15:0:1,3:12:0:0 ];7:0,1,-1[];"},
      {"elements that are no object, or lack the slot, commander or level, are skipped",
       R"([3,null,"x",{"commander_id":2,"level":1},{"building_id":1,"level":1},{"building_id":1,"commander_id":2},
           {"building_id":8,"commander_id":3,"level":2,"item_list":[]}])",
       true, "8:3,2,-1[];"},
      {"a slot id given twice", R"([{"building_id":4,"commander_id":2,"level":1},{"building_id":4,"commander_id":3,"level":1}])",
       false, "4:2,1,-1[];"},
      {"an item list that is no list", R"([{"building_id":4,"commander_id":2,"level":1,"item_list":{}}])", false, ""},
      {"an item that is no object", R"([{"building_id":4,"commander_id":2,"level":1,"item_list":[5]}])", false, ""},
      {"an item without its text", R"([{"building_id":4,"commander_id":2,"level":1,"item_list":[{"item_id":1,"id":2}]}])",
       false, ""},
      {"a level that is no number", R"([{"building_id":4,"commander_id":2,"level":"high"}])", false, ""},
      {"an empty list", "[]", true, ""},
      {"no list", R"({"building_id":4})", true, "unset"},
      {"nothing", "null", true, "unset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new request per case keeps the slots of an earlier payload out of this result.
    CommanderSlotsRequest m(nullptr);
    Answer(m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m.answered, c.answered);
    // Compared for failing replies too, which pins what a failure leaves behind.
    EXPECT_EQ(Slots(m), c.expected);
  }
}

// The duplicate case expects a failure and passes no check of its own for the slots; what remains
// after such a reply is pinned by the list test above.
TEST_F(CatalogueTest, CommanderSlotsTravelThroughTheTransport) {
  const RoundTrip cases[] = {
      {"slots", Make<CommanderSlotsRequest>([](auto& m) { m.userId = "u3"; }), R"({"user_id":"u3"})", 0,
       R"([{"building_id":"12","commander_id":"3","level":"4","commander_variant":"2"}])", true,
       [](ServerRequest& m) { EXPECT_EQ(Slots(m), "12:3,4,2[];"); }},
      {"a duplicate slot", Make<CommanderSlotsRequest>([](auto& m) { m.userId = "u3"; }), R"({"user_id":"u3"})", 0,
       R"([{"building_id":1,"commander_id":3,"level":4},{"building_id":1,"commander_id":5,"level":4}])", false,
       nullptr},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
