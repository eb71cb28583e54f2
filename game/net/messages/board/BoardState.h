#pragma once
// The states of the entry board's state machine, as the board state reply
// (BoardStateRequest::state) sends them and the board model keeps them
// (PlayerStateModel::state). Each state decides what else the reply carries.

#include <cstdint>

namespace game {

enum class BoardState : int32_t {
  Empty0 = 0,             // the reply carries nothing more; no role shows beyond it
  Switches = 1,           // a countdown and the four switches
  Countdown2 = 2,         // a countdown only; no role shows beyond it
  Sides = 3,              // a countdown, the own side and the six sides; a view to restore
  Battle = 4,             // as Sides, the board's battle phase: group bonuses accrue, chosen entries hold
  SwitchesWithSide = 5,   // as Switches, with the own side
  Countdown6 = 6,         // a countdown only; no role shows beyond it
  Chained = 7,            // the reply names a sub-state, read as that state
  Empty8 = 8,             // the reply carries nothing more; no role shows beyond it
  EmptyMinus99 = -99,     // the reply carries nothing more; no role shows beyond it
};

}  // namespace game
