#pragma once
// A clan squad as the server lists it: its id text, a first number (0: no
// squad) and six values; and the commanders donated to it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/models/ProgressRecord.h"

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
};

}  // namespace game
