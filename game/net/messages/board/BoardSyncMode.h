#pragma once
// The three views of the entry board that the board sync asks for
// (BoardSyncRequest::mode, the request's one parameter).

#include <cstdint>

namespace game {

enum class BoardSyncMode : int32_t {
  Full = 1,       // the stage, the six sides and the entries with their kinds
  Ownership = 2,  // which entries belong to which side
  Detail = 3,     // the entries' owners, occupants and timers, the posts and the side timers
};

}  // namespace game
