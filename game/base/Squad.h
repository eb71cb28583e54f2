#pragma once
// A clan squad as the server lists it: its id text (the owner's user id), a
// first number (the request time; 0: no squad), six values (the first four
// are the squad counts) and, from the squad data reply, its donors and its
// commander entries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/net/messages/SquadDataRequest.h"

namespace game {

struct Squad {
  std::string idText;
  int32_t firstNumber = 0;
  std::array<int32_t, 6> values{};
  std::vector<SquadMemberEntry> donors;
  std::vector<SquadSlotEntry> members;
};

}  // namespace game
