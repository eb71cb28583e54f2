#pragma once
// The placement record of an object on a base's map grid (a building or an
// obstacle): the base layout, the objects that show a base, the battle maps
// that build one and the messages about it share it.

#include <array>
#include <cstdint>
#include <string>

#include "game/core/GridPoint.h"
#include "game/data/rows/BuildingKind.h"

namespace game {

// The placement record of one object on a base, shared between the base
// layout and the object that shows it.
struct MapObjectData {
  static constexpr int32_t kClassBuilding = 1;
  static constexpr int32_t kClassObstacle = 2;
  int32_t id = 0;          // placement id; positive for a placed object
  GridPoint cell;          // corner cell of the footprint
  GridPoint footprint;     // width (x) and depth (y) in cells
  int32_t objectClass = 1; // 1 building, 2 obstacle
  int32_t typeId = 0;      // 1 is the main building
  int32_t level = 0;       // 0 while a new building is under construction
  BuildingKind kind = BuildingKind::None;  // from the type row
  int32_t state = 0;       // 1 work in progress, 2 idle, ...
  int64_t timerStart = 0;  // start of the running work, server milliseconds
  // The record's marker: set for the placements the marks reply (140021)
  // lists. An idle marked building's battle entity takes state 4 instead of
  // 0; a marked paid-line piece is one a defence damaged, waiting to be
  // restored (the defence report), repaired (the action bar's repair, the
  // batch finish) or rearmed, which clear it.
  bool pending = false;
  // Comma-separated unit numbers a garrison building holds; empty for none.
  std::string garrison;
  int32_t storedAmount = 0;   // of a storage
  float fillRatio = 0.0f;     // of a storage, written when a battle base is laid out
  int32_t commanderType = 0;  // of a building that holds a commander (a commander post)
  // A target base's stored amounts of resources 1 to 3 and a fourth value,
  // as the battle data of the base sends them.
  std::array<int32_t, 3> battleValues{};
  int32_t battleValue4 = 0;
  // The pickup bound to a building of a battle base (above 0), revealed at
  // the building's centre when it falls.
  int32_t pickupKey = 0;
  // The spawn entry attached to this object (SpawnEntryModel::AttachToBase);
  // -1 while none is.
  int32_t spawnId = -1;
};

}  // namespace game
