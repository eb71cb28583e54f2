#pragma once
// A clan squad as the server lists it: its id text (the owner's user id), a
// first number (the request time; 0: no squad), six values (the first four
// are the squad counts), the commanders donated to it and, from the squad
// data reply, its donors and its commander entries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/models/ProgressRecord.h"
#include "game/net/messages/SquadDataRequest.h"

namespace game {

// A commander another player donated, with its own level.
struct SquadCommander : ProgressRecord {
  using ProgressRecord::ProgressRecord;
};

struct Squad {
  std::string idText;
  int32_t firstNumber = 0;
  std::array<int32_t, 6> values{};
  std::vector<SquadCommander> commanders;  // in reply order
  std::vector<SquadMemberEntry> donors;
  std::vector<SquadSlotEntry> members;
};

}  // namespace game
