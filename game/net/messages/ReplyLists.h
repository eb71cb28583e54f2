#pragma once
// The id lists and id-keyed dictionaries that many battle, unit and campaign
// commands send and read, in their shared wire forms:
//   int-text list   ["3","17"]              (elements are decimal texts)
//   int-text map    {"3":"12","17":"1"}      (keys and values decimal texts)
//   int map param   {"3":12,"17":1}          (keys decimal texts, values numbers)
// A reading failure goes to the reader (ReplyReader::Fail), which then stops.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/json/JsonData.h"
#include "game/net/ReplyReader.h"

namespace game {

using IntMap = engine::OrderedMap<int32_t, int32_t>;

// Each element a decimal text (or, with numbersToo, also a JSON number),
// appended in order.
bool ReadIntTextList(ReplyReader& r, const JsonList& list, std::string_view what, std::vector<int32_t>& out,
                     bool numbersToo = false);
// The list under the key: absent leaves `out` alone (true); present, it must
// be a list. `out` is emptied first only when the key is there.
bool ReadOptionalIntTextList(ReplyReader& r, const JsonObject& from, std::string_view key,
                             std::vector<int32_t>& out);
// Each member, key and value decimal texts (with numbersToo the value may
// also be a JSON number); an id twice is a failure.
bool ReadIntTextMap(ReplyReader& r, const JsonObject& map, std::string_view what, IntMap& out,
                    bool numbersToo = false);

JsonObject IntMapParam(const IntMap& map);

}  // namespace game
