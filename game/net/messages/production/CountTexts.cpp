/*
 * Builds one JSON object from unit counts, with both sides as texts: unit 12 with count 5 becomes
 * "12": "5".
 */
#include "game/net/messages/production/CountTexts.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// {"<unit id>": "<count>", ...}
JsonData CountTexts(const std::vector<UnitCountRecord>& counts) {
  ParamWriter object;
  for (const UnitCountRecord& c : counts) object.IntText(std::to_string(c.unitId), c.count);
  return *object.Done();
}

}  // namespace game
