#pragma once
// One element of a lobby reply list (commands 410002 and 410011): three
// values the reply readers fill.

#include <cstdint>

namespace game {

struct LobbyReplyEntry {
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
};

}  // namespace game
