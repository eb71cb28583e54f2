// The base, timer and layout commands: the requests they write, how their
// list replies read, and a round trip of each through the transport.

#include <gtest/gtest.h>

#include "game/core/DebugLog.h"
#include "game/net/messages/base/BaseLayoutByValueRequest.h"
#include "game/net/messages/base/BaseLayoutListRequest.h"
#include "game/net/messages/base/BaseLayoutLoadRequest.h"
#include "game/net/messages/base/BaseLayoutModeRequest.h"
#include "game/net/messages/base/BaseLayoutPartSaveRequest.h"
#include "game/net/messages/base/BaseLayoutRequest.h"
#include "game/net/messages/base/BaseLayoutSaveRequest.h"
#include "game/net/messages/base/BaseLayoutSlotSaveRequest.h"
#include "game/net/messages/base/BuildingTaskTimersRequest.h"
#include "game/net/messages/base/BuildingTimersRequest.h"
#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/base/LayoutSaveRequest.h"
#include "game/net/messages/base/LayoutSlotPurchaseRequest.h"
#include "game/net/messages/base/LayoutTimerPairsRequest.h"
#include "game/net/messages/base/MarkedIdsRequest.h"
#include "game/net/messages/base/PremiumPaymentRequest.h"
#include "game/net/messages/base/TimerPairsRequest.h"
#include "game/net/messages/base/UnitPlacementListRequest.h"
#include "game/net/messages/base/UnitPlacementSyncRequest.h"

namespace game {
namespace {

// Shared by the save cases; the negative x checks that a sign survives the writing. kTwoJson is
// the same pair as the writer has to spell it, so the two must change together.
const std::vector<LayoutPlacement> kTwo = {{7, 1, 2}, {8, -3, 4}};
constexpr const char* kTwoJson = R"([{"building_id":7,"pos_x":1,"pos_y":2},{"building_id":8,"pos_x":-3,"pos_y":4}])";

// Several cases also set members that must stay out of the request, so a leaking value shows as a
// difference: layoutValue 5 in mode 0, target 9 in the load, caller 2 in the list, sentWallet1 in
// the sync.
TEST(BaseLayoutMessagesTest, RequestsWriteTheirParameters) {
  // The part save case sets no layout number, hence the default -1. The string is a named local so
  // that the pointer from c_str() stays valid while the cases are in use.
  const std::string part = std::string(R"({"layout_number":-1,"placements1":)") + kTwoJson + "}";
  const RequestCase cases[] = {
      {"base layout", Make<BaseLayoutRequest>(), 140001, "{}"},
      {"timer pairs", Make<TimerPairsRequest>(), 140003, "{}"},
      {"layout mode 0", Make<BaseLayoutModeRequest>([](auto& m) { m.userId = "u9", m.layoutValue = 5; }), 140013,
       R"({"user_id":"u9","kind":0})"},
      {"layout mode 2", Make<BaseLayoutModeRequest>([](auto& m) { m.userId = "u9", m.mode = 2, m.layoutValue = 5; }),
       140013, R"({"user_id":"u9","kind":2,"layout_value":5})"},
      {"layout timers", Make<LayoutTimerPairsRequest>([](auto& m) { m.userId = "u9"; }), 140014,
       R"({"user_id":"u9"})"},
      {"task timers", Make<BuildingTaskTimersRequest>(), 140016, "{}"},
      {"marked ids", Make<MarkedIdsRequest>([](auto& m) { m.userId = "u9"; }), 140021, R"({"user_id":"u9"})"},
      {"placed units", Make<UnitPlacementListRequest>([](auto& m) { m.userId = "u1"; }), 140023,
       R"({"user_id_text":"u1"})"},
      {"placement sync", Make<UnitPlacementSyncRequest>([](auto& m) { m.sentWallet1 = 3; }), 140024, "{}"},
      {"layout load", Make<BaseLayoutLoadRequest>([](auto& m) { m.layoutNumber = 3, m.target = 9; }), 140031,
       R"({"layout_number":3})"},
      {"slot purchase", Make<LayoutSlotPurchaseRequest>([](auto& m) { m.layoutNumber = 4, m.price = 120; }), 140032,
       R"({"layout_number":4,"premium":120})"},
      {"layout list", Make<BaseLayoutListRequest>([](auto& m) { m.caller = 2; }), 140033, "{}"},
      {"premium payment", Make<PremiumPaymentRequest>([](auto& m) { m.itemId = 31, m.premium = 15; }), 140035,
       R"({"building_id":"31","premium":"15","mode":"1"})"},
      {"building timers", Make<BuildingTimersRequest>([](auto& m) { m.userNumber = 1001; }), 140036,
       R"({"user_number":1001})"},
      {"layout by value", Make<BaseLayoutByValueRequest>([](auto& m) { m.userId = "u9", m.mode = 2, m.layoutValue = 6; }),
       140046, R"({"user_id":"u9","layout_value":6})"},
      {"part save", Make<BaseLayoutPartSaveRequest>([](auto& m) { m.placements = kTwo; }), 140047,
       part.c_str()},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
  // The save sends all three lists, empty ones too; the slot save its list only when it has one.
  const std::string save = std::string(R"({"layout_number":2,"placements1":[],"placements2":)") + kTwoJson +
                           R"(,"placements3":[]})";
  // The slot number travels as layout_number and the list as placements3, whereas the part save
  // uses placements1.
  const std::string slot = std::string(R"({"mode":1,"layout_number":5,"placements3":)") + kTwoJson + "}";
  // The last case resets the list because its default is an empty list, which would still be sent.
  // Its slot number is left alone and goes out as -1.
  const RequestCase lists[] = {
      {"save", Make<BaseLayoutSaveRequest>([](auto& m) { m.layoutNumber = 2, m.placements2 = kTwo; }), 140048,
       save.c_str()},
      {"slot save", Make<BaseLayoutSlotSaveRequest>([](auto& m) { m.mode = 1, m.slotNumber = 5, m.placements = kTwo; }),
       140049, slot.c_str()},
      {"slot save without list", Make<BaseLayoutSlotSaveRequest>([](auto& m) { m.mode = 2, m.placements.reset(); }),
       140049, R"({"mode":2,"layout_number":-1})"},
  };
  for (const RequestCase& c : lists) CheckRequest(c);
}

// Flattens the entries for comparison: a comma ends each field and a semicolon each entry, so
// empty fields stay visible.
std::string Texts(const std::vector<LayoutTextEntry>& entries) {
  std::string out;
  for (const LayoutTextEntry& e : entries) {
    for (const std::string& f : e.fields) out += f + ",";
    out += ";";
  }
  return out;
}

// Feeds the same payloads to two messages that keep their entries in different members but read
// them with the same function. An empty text adds no entry, a sixth field is dropped, and a
// payload that is not a list is refused.
TEST(BaseLayoutMessagesTest, LayoutTextsSplitIntoFiveFields) {
  struct Case {
    const char* payload;
    bool answered;
    // In the form Texts writes. A trailing bar leaves an empty fifth field, so "1||2|3|" is
    // complete and gives "1,,2,3,,;", while "2|5|1|0" has four fields and is refused.
    const char* entries;
  } cases[] = {
      {R"(["1|100|2|3|4","","2|5|1|0|9|extra"])", true, "1,100,2,3,4,;2,5,1,0,9,;"},
      {R"(["1||2|3|"])", true, "1,,2,3,,;"},
      // A short text refuses the reply; what came before it stays.
      {R"(["1|100|2|3|4","2|5|1|0","3|5|1|0|1"])", false, "1,100,2,3,4,;"},
      {R"(["1|100|2|3|4",7])", false, "1,100,2,3,4,;"},
      {R"({"a":"1|2|3|4|5"})", false, ""},
      {"null", false, ""},
  };
  for (const Case& c : cases) {
    for (bool mode : {false, true}) {
      std::shared_ptr<ServerRequest> m;
      if (mode) {
        m = std::make_shared<BaseLayoutByValueRequest>(nullptr);
      } else {
        m = std::make_shared<BaseLayoutRequest>(nullptr);
      }
      Answer(*m, OrderedJson::parse(c.payload));
      EXPECT_EQ(m->answered, c.answered) << c.payload;
      // The casts are unchecked and must follow the same flag as the construction above. Both arms
      // are lvalues of one vector type, so the reference binds to the message's own member, not to
      // a copy.
      const auto& entries = mode ? static_cast<BaseLayoutModeRequest&>(*m).layouts
                                 : static_cast<BaseLayoutRequest&>(*m).entries;
      EXPECT_EQ(Texts(entries), c.entries) << c.payload;
    }
  }
}

// One table serves replies of different types by turning the decoded members into a string. That
// string is compared for refused replies too, which pins down what a message keeps when the
// reading stops halfway.
TEST(BaseLayoutMessagesTest, ListRepliesReadAsTheirCommandsSay) {
  struct Case {
    const char* name;
    MessageFactory make;
    const char* payload;
    bool answered;
    // Casts down from the base without a check, so a case must pair it with a factory of a fitting
    // type.
    std::function<std::string(ServerRequest&)> read;
    const char* expected;
  };
  // Reads the three timer messages through their common base. A null value becomes an empty text,
  // as in "6=;", and an element that is not an object, such as 7, is skipped.
  const auto pairs = [](ServerRequest& m) {
    std::string out;
    for (const auto& [k, v] : static_cast<KeyValueListRequest&>(m).entries) out += k + "=" + v + ";";
    return out;
  };
  // The ids must arrive as decimal texts: ["3",4] keeps 3 and then fails at the number.
  const auto ids = [](ServerRequest& m) {
    std::string out;
    for (int32_t id : static_cast<MarkedIdsRequest&>(m).ids) out += std::to_string(id) + ";";
    return out;
  };
  // Tells an unset optional from a filled one. An empty list leaves `texts` unset, and so does a
  // list that fails at its second element, unlike the pairs above, which keep what was read. The
  // quotes make the empty text of a null element visible.
  const auto units = [](ServerRequest& m) {
    const auto& t = static_cast<UnitPlacementListRequest&>(m).texts;
    if (!t) return std::string("unset");
    std::string out;
    for (const std::string& s : *t) out += "'" + s + "'";
    return out;
  };
  // An element that is not an object gives a zeroed placement without failing, yet a null
  // building_id inside an object is refused. A placement that fails keeps its earlier fields: with
  // pos_y missing the result is 7,1,0.
  const auto placements = [](ServerRequest& m) {
    std::string out;
    for (const LayoutPlacement& p : static_cast<BaseLayoutLoadRequest&>(m).placements) {
      out += std::to_string(p.objectId) + "," + std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    }
    return out;
  };
  // Writes current/second, then the slots, with a star on marked ones. In the full case the marks
  // 3 and "1" flag both numbered slots, so a mark may be a number or a text; layout_current must
  // be a text, and the number 3 is refused.
  const auto layouts = [](ServerRequest& m) {
    auto& l = static_cast<BaseLayoutListRequest&>(m);
    std::string out = std::to_string(l.currentLayout) + "/" + std::to_string(l.second) + ":";
    for (const LayoutSlotState& e : l.layouts) {
      out += std::to_string(e.layoutNumber) + "," + std::to_string(e.value1) + "," + std::to_string(e.value2) +
             (e.marked ? "*" : "") + ";";
    }
    return out;
  };
  // The end time 4102444800 is above 2147483647, the largest int32_t, so a value narrowed on the
  // way would show here.
  const auto timers = [](ServerRequest& m) {
    std::string out;
    for (const TimerEntry& t : static_cast<BuildingTimersRequest&>(m).timers) {
      out += std::to_string(t.id) + "," + std::to_string(t.kind) + "," + std::to_string(t.endTime) + ";";
    }
    return out;
  };
  // Premium stays 0 both when the key is absent and when its value is refused; `answered` tells
  // the two apart.
  const auto premium = [](ServerRequest& m) { return std::to_string(static_cast<LayoutSlotPurchaseRequest&>(m).premium); };
  // Reads the three saves through their common base. The status may be the text "1" or the number
  // 2, and a null payload succeeds with 0.
  const auto status = [](ServerRequest& m) { return std::to_string(static_cast<LayoutSaveRequest&>(m).status); };
  // A payload of the wrong kind is not treated alike: the marked ids and the layout load accept []
  // and read nothing, while the slot purchase refuses it and the timer lists refuse an object. A
  // change to shared reading code has to keep these differences.
  const Case cases[] = {
      {"timer pairs", Make<TimerPairsRequest>(), R"([{"4":"30","5":"0"},7,{"6":null}])", true, pairs, "4=30;5=0;6=;"},
      {"timer pair not text", Make<BuildingTaskTimersRequest>(), R"([{"4":"30"},{"5":12}])", false, pairs, "4=30;"},
      {"timer pairs not a list", Make<LayoutTimerPairsRequest>(), R"({"4":"30"})", false, pairs, ""},
      {"marked ids", Make<MarkedIdsRequest>(), R"({"ids":["3","-4"]})", true, ids, "3;-4;"},
      {"marked ids absent", Make<MarkedIdsRequest>(), R"({"other":1})", true, ids, ""},
      {"marked ids not a list", Make<MarkedIdsRequest>(), R"({"ids":"3"})", true, ids, ""},
      {"marked ids no object", Make<MarkedIdsRequest>(), "[]", true, ids, ""},
      {"marked id a number", Make<MarkedIdsRequest>(), R"({"ids":["3",4]})", false, ids, "3;"},
      {"marked id not decimal", Make<MarkedIdsRequest>(), R"({"ids":["x"]})", false, ids, ""},
      {"placed units", Make<UnitPlacementListRequest>(), R"(["1|2|3|4",null])", true, units, "'1|2|3|4'''"},
      {"placed units empty", Make<UnitPlacementListRequest>(), "[]", true, units, "unset"},
      {"placed unit a number", Make<UnitPlacementListRequest>(), R"(["a",5])", false, units, "unset"},
      {"placed units not a list", Make<UnitPlacementListRequest>(), "{}", false, units, "unset"},
      {"load", Make<BaseLayoutLoadRequest>(), R"({"placements1":[{"building_id":"7","pos_x":1,"pos_y":"2"},null,3]})",
       true, placements, "7,1,2;0,0,0;0,0,0;"},
      {"load missing key", Make<BaseLayoutLoadRequest>(), R"({"placements1":[{"building_id":7,"pos_x":1},{}]})", false,
       placements, "7,1,0;"},
      {"load null value", Make<BaseLayoutLoadRequest>(), R"({"placements1":[{"building_id":null,"pos_x":1,"pos_y":2}]})",
       false, placements, "0,0,0;"},
      {"load list of another kind", Make<BaseLayoutLoadRequest>(), R"({"placements1":{}})", false, placements, ""},
      {"load nothing", Make<BaseLayoutLoadRequest>(), "[]", true, placements, ""},
      {"layouts", Make<BaseLayoutListRequest>(),
       R"({"layout_current":"3","layout_second":"1","placements1":[{"layout_number":"1","layout_slot1":"5","layout_slot2":"6"},
           {"layout_number":"3","layout_slot1":"0","layout_slot2":"1"},"x"],"layout_marked":[3,"1"]})",
       true, layouts, "3/1:1,5,6*;3,0,1*;0,0,0;"},
      {"layouts marked not a list", Make<BaseLayoutListRequest>(),
       R"({"placements1":[{"layout_number":"1","layout_slot1":"5","layout_slot2":"6"}],"layout_marked":"1"})", true,
       layouts, "0/0:1,5,6;"},
      {"layouts marked null", Make<BaseLayoutListRequest>(), R"({"layout_marked":[null]})", false, layouts, "0/0:"},
      {"layouts missing key", Make<BaseLayoutListRequest>(), R"({"placements1":[{"layout_number":"1"}]})", false,
       layouts, "0/0:1,0,0;"},
      {"layouts number not text", Make<BaseLayoutListRequest>(), R"({"layout_current":3})", false, layouts, "0/0:"},
      // One timer that does not read is skipped; the others stay.
      {"timers", Make<BuildingTimersRequest>(),
       R"([{"building_id":"1","kind":"2","end_time":"4102444800"},{"building_id":"2","kind":3,"end_time":"5"},
           {"building_id":"3","kind":"1"},"x",{"building_id":"4","kind":"0","end_time":"6"}])",
       true, timers, "1,2,4102444800;4,0,6;"},
      {"timers not a list", Make<BuildingTimersRequest>(), "{}", false, timers, ""},
      {"slot purchase", Make<LayoutSlotPurchaseRequest>(), R"({"premium":"70"})", true, premium, "70"},
      {"slot purchase absent", Make<LayoutSlotPurchaseRequest>(), "{}", true, premium, "0"},
      {"slot purchase number", Make<LayoutSlotPurchaseRequest>(), R"({"premium":70})", false, premium, "0"},
      {"slot purchase list", Make<LayoutSlotPurchaseRequest>(), "[]", false, premium, "0"},
      {"save status", Make<BaseLayoutSaveRequest>(), R"({"status":"1"})", true, status, "1"},
      {"save status number", Make<BaseLayoutSlotSaveRequest>(), R"({"status":2})", true, status, "2"},
      {"save status bad", Make<BaseLayoutPartSaveRequest>(), R"({"status":"a"})", false, status, "0"},
      {"save nothing", Make<BaseLayoutSaveRequest>(), "null", true, status, "0"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so no decoded value carries over to the next.
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered) << c.name;
    EXPECT_EQ(c.read(*m), c.expected) << c.name;
  }
}

// All four texts are marked as required, res3 included, which the wallet reply of other commands
// treats as optional.
TEST(BaseLayoutMessagesTest, WalletTextsAreAllRequired) {
  const FlatReplyCase c = {
      "premium payment", Make<PremiumPaymentRequest>(),
      Fields<PremiumPaymentRequest>([](auto& m) {
        return std::vector<std::string>{Str(m.replyWallet1), Str(m.replyWallet2), Str(m.replyWallet3),
                                        Str(m.replyWallet4)};
      }),
      {{"res1", true, R"("1")", "'1'", "1"},
       {"res2", true, R"("2")", "'2'"},
       {"res3", true, R"("3")", "'3'", "{}"},
       {"premium", true, R"("4")", "'4'"}}};
  CheckFlatReply(c);
  CheckRefusesNonObject(c);
}

// Here the request and its reply go through the fixture's transport together instead of being
// checked apart. The last function of a case inspects the decoded message; it is null for the
// short layout text, whose reply is refused.
TEST_F(CatalogueTest, BaseLayoutCommandsTravelThroughTheTransport) {
  // Slot 7 goes with mode 2, as slots below 6 use mode 1. The message does not derive the mode
  // from the slot; the caller sets both.
  const std::string slot = std::string(R"({"mode":2,"layout_number":7,"placements3":)") + kTwoJson + "}";
  const RoundTrip cases[] = {
      {"base layout", Make<BaseLayoutRequest>(), "{}", 0, R"(["1|100|2|3|4"])", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<BaseLayoutRequest&>(m).entries.size(), 1u); }},
      {"short layout text", Make<BaseLayoutRequest>(), "{}", 0, R"(["1|100"])", false, nullptr},
      {"layout timers", Make<LayoutTimerPairsRequest>([](auto& m) { m.userId = "u2"; }), R"({"user_id":"u2"})", 0,
       R"([{"9":"60"}])", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<KeyValueListRequest&>(m).entries.size(), 1u); }},
      {"slot save", Make<BaseLayoutSlotSaveRequest>([](auto& m) { m.mode = 2, m.slotNumber = 7, m.placements = kTwo; }),
       slot.c_str(), 0, R"({"status":1})",
       true, [](ServerRequest& m) { EXPECT_EQ(static_cast<LayoutSaveRequest&>(m).status, 1); }},
      {"premium payment", Make<PremiumPaymentRequest>([](auto& m) { m.itemId = 3, m.premium = 9, m.mode = 2; }),
       R"({"building_id":"3","premium":"9","mode":"2"})", 0, R"({"res1":"1","res2":"2","res3":"3","premium":"4"})",
       true, [](ServerRequest& m) { EXPECT_EQ(Str(static_cast<PremiumPaymentRequest&>(m).replyWallet4), "'4'"); }},
      {"timers", Make<BuildingTimersRequest>([](auto& m) { m.userNumber = 5; }), R"({"user_number":5})", 0,
       R"([{"building_id":"1","kind":"2","end_time":"3"}])", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<BuildingTimersRequest&>(m).timers.size(), 1u); }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
