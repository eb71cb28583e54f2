// Squad presets, a mode slot's layout and the setting value: the requests
// they write, how their replies read, and a round trip through the transport.

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueTestSupport_test.h"
#include "game/net/messages/base/ModeSlotLayoutRequest.h"
#include "game/net/messages/base/SettingValueRequest.h"
#include "game/net/messages/base/SquadPresetSaveRequest.h"
#include "game/net/messages/base/SquadPresetSelectRequest.h"
#include "game/net/messages/base/SquadPresetsRequest.h"

namespace game {
namespace {

// Compares the command number and parameter JSON of each request with fixed values. The JSON type
// matters as much as the value: a preset id is the number 3, while a mode is the text "2".
TEST(SquadPresetMessagesTest, RequestsWriteTheirParameters) {
  // The two layout rows differ in whether positions is set, which shows that resetting it removes
  // the key. The setting row expects an empty object, since that request adds no parameters.
  const RequestCase cases[] = {
      {"presets", Make<SquadPresetsRequest>([](auto& m) { m.ownerId = "u1", m.kind = 1; }), 140041,
       R"({"owner_id":"u1","kind":1})"},
      // Only the unit ids travel, not their counts.
      {"save", Make<SquadPresetSaveRequest>([](auto& m) { m.userId = "u1", m.presetId = 3, m.units = {{7, 5}, {2, 1}}; }),
       140042, R"({"user_id":"u1","preset_id":3,"units":[{"unit_id":"7"},{"unit_id":"2"}]})"},
      {"select", Make<SquadPresetSelectRequest>([](auto& m) { m.userId = "u2", m.presetId = 4; }), 140043,
       R"({"user_id":"u2","preset_id":4})"},
      {"layout", Make<ModeSlotLayoutRequest>([](auto& m) { m.mode = 2, m.layoutSlot = 1, m.positions = {{{9, 3, 4}}}; }),
       140044, R"({"mode":"2","layout_slot":"1","positions":[{"building_id":9,"grid_x":3,"grid_y":4}]})"},
      {"layout of an inactive slot", Make<ModeSlotLayoutRequest>([](auto& m) { m.mode = 2, m.layoutSlot = 3, m.positions.reset(); }),
       140044, R"({"mode":"2","layout_slot":"3"})"},
      {"setting", Make<SettingValueRequest>(), 140045, "{}"},
  };
  for (const RequestCase& c : cases) CheckRequest(c);
}

TEST(SquadPresetMessagesTest, RepliesReadAsTheirCommandsSay) {
  // Flattens all presets into one text, so a single comparison covers ids, units, counts and
  // order. Preset 1 with two of unit 3, then preset 2 with no units, gives "1:3x2,;2:;".
  const auto presets = [](ServerRequest& m) {
    std::string out;
    for (const SquadPresetRecord& p : static_cast<SquadPresetsRequest&>(m).presets) {
      out += std::to_string(p.presetId) + ":";
      for (const UnitCountRecord& u : p.units) out += std::to_string(u.unitId) + "x" + std::to_string(u.count) + ",";
      out += ";";
    }
    return out;
  };
  // The casts here are unchecked, so a row must pair each of these functions with the request type
  // it casts to.
  const auto saved = [](ServerRequest& m) { return std::to_string(static_cast<SquadPresetSaveRequest&>(m).result); };
  const auto layout = [](ServerRequest& m) { return std::to_string(static_cast<ModeSlotLayoutRequest&>(m).result); };
  const auto setting = [](ServerRequest& m) { return std::to_string(static_cast<SettingValueRequest&>(m).result); };
  // Rows that fail also state what the request holds afterwards. A preset read in full before a
  // bad element stays, giving "1:;", while one that fails partway is not added, giving an empty
  // text. The rows also fix how the commands differ: a save result must be text, but a layout
  // result may be a number or text, and a reply that is not an object passes for the layout but
  // fails for the save and the setting.
  const ReplyCase cases[] = {
      {"presets", Make<SquadPresetsRequest>(),
       R"([{"preset_id":"1","units":[{"unit_id":3,"unit_count":"2"}]},{"preset_id":2,"units":"none"}])", true, presets,
       "1:3x2,;2:;"},
      {"presets empty", Make<SquadPresetsRequest>(), "[]", true, presets, ""},
      {"preset without id", Make<SquadPresetsRequest>(), R"([{"preset_id":1,"units":[]},{"units":[]}])", false,
       presets, "1:;"},
      {"preset without units key", Make<SquadPresetsRequest>(), R"([{"preset_id":1}])", false, presets, ""},
      {"preset unit without count", Make<SquadPresetsRequest>(), R"([{"preset_id":1,"units":[{"unit_id":3}]}])",
       false, presets, ""},
      {"preset element not an object", Make<SquadPresetsRequest>(), R"([{"preset_id":1,"units":[]},4])", false,
       presets, "1:;"},
      {"presets not a list", Make<SquadPresetsRequest>(), "{}", false, presets, ""},
      {"save", Make<SquadPresetSaveRequest>(), R"({"result":"1"})", true, saved, "1"},
      {"save without result", Make<SquadPresetSaveRequest>(), "{}", true, saved, "0"},
      {"save number result", Make<SquadPresetSaveRequest>(), R"({"result":1})", false, saved, "0"},
      {"save not an object", Make<SquadPresetSaveRequest>(), "null", false, saved, "0"},
      {"layout", Make<ModeSlotLayoutRequest>(), R"({"result":-2})", true, layout, "-2"},
      {"layout text result", Make<ModeSlotLayoutRequest>(), R"({"result":"-3"})", true, layout, "-3"},
      {"layout not an object", Make<ModeSlotLayoutRequest>(), "[1]", true, layout, "0"},
      {"layout bad result", Make<ModeSlotLayoutRequest>(), R"({"result":"x"})", false, layout, "0"},
      {"setting", Make<SettingValueRequest>(), R"({"value":"12"})", true, setting, "12"},
      {"setting without value", Make<SettingValueRequest>(), "{}", true, setting, "0"},
      {"setting not an object", Make<SettingValueRequest>(), "[]", false, setting, "0"},
  };
  CheckReplies(cases);
}

// Sends the requests through the transport fixture, so writing the parameters and reading the
// reply are tested together.
TEST_F(CatalogueTest, SquadPresetCommandsTravelThroughTheTransport) {
  // Fields left at their defaults still travel, as the empty owner id, kind 0, layout slot "0" and
  // empty positions list show. The refused row answers with an object where a list is needed, and
  // the select row passes with null because that request reads nothing. Rows with nullptr have no
  // further check on the request.
  const RoundTrip cases[] = {
      {"presets", Make<SquadPresetsRequest>([](auto& m) { m.ownerId = "u9"; }), R"({"owner_id":"u9","kind":0})", 0,
       R"([{"preset_id":"5","units":[{"unit_id":"1","unit_count":"4"}]}])", true,
       [](ServerRequest& m) {
         auto& p = static_cast<SquadPresetsRequest&>(m);
         // The assertion leaves the function when the size is wrong, so the index below never
         // touches an empty vector.
         ASSERT_EQ(p.presets.size(), 1u);
         // The reply gives unit id and count as the texts "1" and "4"; they must arrive as
         // numbers.
         EXPECT_EQ(p.presets[0].units, (std::vector<UnitCountRecord>{{1, 4}}));
       }},
      {"presets refused", Make<SquadPresetsRequest>(), R"({"owner_id":"","kind":0})", 0, "{}", false, nullptr},
      {"select", Make<SquadPresetSelectRequest>([](auto& m) { m.presetId = 2; }), R"({"user_id":"","preset_id":2})",
       0, "null", true, nullptr},
      {"layout", Make<ModeSlotLayoutRequest>([](auto& m) { m.mode = 1; }),
       R"({"mode":"1","layout_slot":"0","positions":[]})", 0, R"({"result":"-1"})", true,
       [](ServerRequest& m) { EXPECT_EQ(static_cast<ModeSlotLayoutRequest&>(m).result, -1); }},
  };
  for (const RoundTrip& c : cases) Run(c);
}

}  // namespace
}  // namespace game
