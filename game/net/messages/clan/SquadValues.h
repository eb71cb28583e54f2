#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"

namespace game {

class ReplyReader;

// A squad's header as the squad replies give it: its owner, the time of the
// owner's last unit request (server seconds), the two capacity pairs (army
// space, commanders) and two further values.
struct SquadValues {
  std::string ownerUserId;
  int32_t requestTime = 0;
  int32_t unitSpaceUsed = 0;
  int32_t unitSpaceCapacity = 0;
  int32_t commandersUsed = 0;
  int32_t commanderCapacity = 0;
  int32_t extraInt1 = 0;
  int32_t extraInt2 = 0;
};

// The squad values 1 to 4 (1 and 3 optional, 2 and 4 required: space used
// and capacity, commanders used and capacity), then, with `withLast`, 5 and
// 6 (optional: the two extra ints); each a decimal text. False at a missing
// required key or a value that does not read.
bool ReadSquadValues(const JsonObject& from, ReplyReader& r, SquadValues& squad, bool withLast);

}  // namespace game
