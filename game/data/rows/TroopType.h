#pragma once
// The troop types (`TroopRow::id`, a unit's type id) that the code treats
// apart from the others. The ordinary types 1 to 18 also fall into upgrade
// lanes by range (1 to 5 and 17, 6 to 10 and 18, 11 to 16); those ranges stay
// numbers where they are read. The values are the table's, the reports' and
// the replays'.

#include <cstdint>

#include "game/core/EnumCode.h"

namespace game {

enum class TroopType : int32_t {
  Heavy6 = 6,            // a heavy unit; no role of its own shows
  Heavy8 = 8,            // a heavy unit; its trainer works with the other animation, as for 6
  Type11 = 11,           // no role shows; deploys with the sound of 12 and 14
  BlockerWalker = 12,    // moves on the air layer and walks routes that end at a blocking entity
  Decoy = 13,            // a heavy unit that stands where it was put and climbs onto walls; the unit screen shows every type on it
  ChainShooter = 14,     // fires a chained shot at the target it focuses on
  DropIn = 16,           // arrives by a drop vehicle and ends in a self-destruct sequence; never takes damage
  Burrower = 17,         // burrows; takes damage and sets traps off only while attacking
  Heavy18 = 18,          // a heavy unit that keeps walking without a target and never turns on a straight segment
  RepairWorker = 101,    // repairs structures; keeps walking without a target, commanders never go for it
  ConvertedOnUnitScreen = 200,  // what a conversion attack turns a unit into on the unit screen
  Type201 = 201,         // its model is drawn at 2.5; at level 0 it takes level 1 with its model, as 200 and 202
  Type202 = 202,         // the last type that takes level 1 with its model at level 0
  Type203 = 203,         // the last of 200's group whose army value is kept by battle id; no role shows
  Fighter = 300,         // the fighter a summon ability calls in
  StrikePath = 301,      // the line strike's moving strike; its path agent's cells are never clamped to the map
  Type302 = 302,         // leaves a grave and can be converted, like the ordinary types 1 to 5 and 17
  Type303 = 303,         // ignores its model's animation events; no other role shows
  Type304 = 304,         // ignores its model's animation events, as 303 does
  GraveRaiser = 305,     // raises risen units from graves instead of converting
  SummonedDropIn = 306,  // the drop-in unit a unit summon ability calls in
  Risen = 307,           // raised from a grave by the grave raiser
  Type308 = 308,         // named on the unit detail's troop skill rows; no other role shows
  Type309 = 309,         // named on the unit detail's troop skill rows; no other role shows
  Type310 = 310,         // the last of the types from 307 on that take no high-level flag; no role shows
  Converted = 400,       // what a conversion attack turns a unit into; also the drop-in's first sub-unit
  Type401 = 401,         // the drop-in's second sub-unit: no sensor kind, hunts with its path agent
  Type402 = 402,         // the drop-in's last sub-unit; no other role shows
  Type403 = 403,         // the last of 400's group whose army value is kept by battle id; no role shows
};

// The number a troop type is stored under: its table row id, a unit's type
// id, the wire's and the reports' troop field.
constexpr int32_t TroopIndex(TroopType type) { return Code(type); }

// The troop type a row id or a unit's type id stands for; an id no
// enumerator names is kept as it is.
constexpr TroopType TroopTypeOf(int32_t id) { return static_cast<TroopType>(id); }

// Drop-in units: the drop vehicle, the self-destruct sequence, no trap set off.
constexpr bool IsDropIn(TroopType type) { return type == TroopType::DropIn || type == TroopType::SummonedDropIn; }

// Heavy units: a full health bar, the centre door of their trainer, a
// report phase that ends with one deployed.
constexpr bool IsHeavy(TroopType type) {
  return type == TroopType::Heavy6 || type == TroopType::Heavy8 || type == TroopType::Decoy ||
         type == TroopType::Heavy18;
}

}  // namespace game
