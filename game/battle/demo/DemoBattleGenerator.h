#pragma once
// Battles made up from a seed on the demo content, to check determinism at
// scale: a random base within the demo base's rules and a random attack,
// each played live, its report read back and replayed in a fresh world, and
// the state hashes of every tick compared.
//
// The base keeps the demo base's rules: a 64 x 64 map, the structures and
// walls of content/battle/defences.csv (their values and scripts as that
// file gives them; only where they stand changes), 2 x 2 structures inside
// the middle of the map with a free cell around each, and walls in straight
// runs on free cells. The attack deploys the demo troops on the map's edge
// band, outside the base, at random frames of the first 20 seconds.
// Everything follows from the seed alone (a generator of our own: the
// standard library's distributions differ between library builds).
//
// The proving pool plays the same rules on the proving content
// (content/battle/proving): its armed structures (plain, cone, lingering
// cone, fixed damage), map structures (revealing, trap, producer) and traps
// (hidden, field, visible) placed alike, up to two converters defending on
// free cells of the base, and an attack of grunts, strafing flyers, drop-ins
// and grave raisers whose payload, risen and converted units the battle
// spawns of its own.

#include <cstdint>
#include <string>

#include "game/battle/demo/DemoBattle.h"

namespace game {

class DemoBattleContent;

// Which content and rules a generated battle follows.
enum class DemoPool { Classic, Proving };

// One generated battle, played and replayed.
struct DemoBattleCheck {
  uint32_t seed = 0;
  bool reportRead = false;  // the live battle's report read back whole
  bool matched = false;     // every tick's state hash of the replay matched
  int32_t frames = 0;       // of the live battle
  size_t ticksMatched = 0;  // ticks from the start whose hashes matched
  uint64_t finalHash = 0;   // of the live battle
};

class DemoBattleGenerator {
 public:
  static constexpr int32_t kMapSide = 64;
  static constexpr int32_t kBaseLow = 8;    // the base's cells lie in
  static constexpr int32_t kBaseHigh = 56;  // [kBaseLow, kBaseHigh) on both axes
  static constexpr int32_t kDeployFrames = 600;  // 20 s at 30 frames a second

  // The battle of the seed on the content (whose defences give the
  // structure and wall templates, whose troops the army).
  static DemoScenario Generate(const DemoBattleContent& content, uint32_t seed, DemoPool pool = DemoPool::Classic);
  // The battle's own random seed, from the seed.
  static int32_t BattleSeed(uint32_t seed);
  // Plays the seed's battle live (DemoBattle::Play), reads its report back,
  // replays it in a fresh world and compares the hashes tick by tick.
  static DemoBattleCheck Check(const DemoBattleContent& content, uint32_t seed, DemoPool pool = DemoPool::Classic);
};

}  // namespace game
