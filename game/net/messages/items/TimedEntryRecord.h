#pragma once
// One timed entry as the server lists it: id, kind text, three values and
// its state.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {

class ReplyReader;

struct TimedEntryRecord {
  int32_t id = 0;
  std::string kind;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t state = 0;
};

// The kind, the three values and the state of a record (every value a text,
// the integers decimal texts), after its id, which the caller reads. False at
// a missing key or a value that does not read.
bool ReadTimedEntryFields(const JsonObject& from, ReplyReader& r, TimedEntryRecord& out);

}  // namespace game
