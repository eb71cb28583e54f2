#pragma once
// The records a battle report carries: the kind texts the client sends and
// the kind results the server answers with, read from two parallel lists.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "game/net/ReplyReader.h"

namespace game {

// One reward of the battle: a record-kind text (none for another sub-kind)
// and three values.
struct KindTextRecord {
  std::optional<std::string> kindText;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;

  // {record kind: the text or null, value 1 to 3 as decimal texts}.
  JsonData ToJson() const;
  static JsonList ToJsonList(const std::vector<KindTextRecord>& records);
};

struct KindResultRecord {
  int32_t kind = 0;  // 1, 2 or 3 by the record-kind text, else 0
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t id = 0;
  int32_t extra1 = 0;
  int32_t extra2 = 0;

  // The two parallel lists: element i of the first gives the kind, id and
  // values, element i of the second the id again and the two extras; a
  // record whose ids differ is dropped. Lists of different lengths give no
  // record. Every element an object with all its keys (decimal texts).
  static bool ReadParallel(ReplyReader& r, const JsonList& results, const JsonList& extras,
                           std::vector<KindResultRecord>& out);
};

}  // namespace game
