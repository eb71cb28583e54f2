#pragma once
// One element of a lobby reply's stage list (commands 410002 and 410011):
// the values the reply readers fill.

#include <cstdint>

namespace game {

// A lobby stage's state as the replies send it; a number no enumerator
// names is kept and shown as no state.
enum class LobbyStageState : int32_t { Claimed = -1, Open = 0, RewardReady = 1 };

struct LobbyReplyEntry {
  int32_t value1 = 0;
  int32_t value2 = 0;
  LobbyStageState state{};
};

}  // namespace game
