#pragma once
// The battle's own part of a frame, and the state hash that determinism
// checks compare. The demo battle, the benchmarks and the tests (and the
// battle controller, once it exists) step a battle through Run, after the
// engine frame and whatever the frame deploys, so the order below is written
// once.

#include <cstdint>

#include "game/core/Fixed.h"

namespace game {

class BattleStep {
 public:
  // One battle step: the command log's step (it feeds a replay's delta to
  // the clock and runs the records due); then, unless that left the world
  // stopped, the active abilities' update (while the simulation runs) and
  // the world's tick; then `battleTime`, when given, grows by the frame's
  // delta. False when the world was stopped and nothing ticked (a fast
  // replay leaves its extra ticks of the frame then).
  static bool Run(Fixed* battleTime = nullptr);

  // The state of a tick: the battle random words, then for every combat
  // entity in creation order its id, position x and y raw, health raw and
  // state, folded into a 64-bit FNV-1a hash byte by byte.
  static uint64_t StateHash();
};

}  // namespace game
