#pragma once
// The behaviour kinds of buildings (BuildingTypeRow::kind, copied into each
// placement record): they decide how a building works on the home base and
// what it does in a battle. The tables and the wire keep the numbers.

#include <cstdint>

namespace game {

enum class BuildingKind : int32_t {
  None = 0,            // no behaviour of its own (also what a building without a record reports)
  MainBuilding = 1,    // the main building: its level gates the others, it adds storage capacity
  Production = 2,      // a unit production building with a queue (ProductionBuilding)
  Resource = 3,        // a resource producer the player collects from (ResourceBuilding)
  Storage = 4,         // a storage: shows its fill, adds its capacity (StorageBuilding)
  ArmyCamp = 5,        // adds army capacity; the army stands around it
  Defence = 6,         // a defence that fights in battle (an armed structure)
  UnitUpgrade = 7,     // opens the unit upgrade screen
  Wall = 8,            // a wall piece: placed piece after piece, kept in the wall grid
  Kind9 = 9,           // no role shows: works without a builder, hidden and inert in battle
  Clan = 10,           // the clan building: holds the garrison, unbuilt until the clan opens
  PaidLine = 11,       // placed piece after piece like walls but paid at once; repaired when damaged
  Obstacle = 12,       // an obstacle the player clears away (ClearableObstacle); hidden in battle
  Visitor = 13,        // where the reward visitor lands (StateFlowMachine)
  CommanderPost = 14,  // holds a commander (CommanderPostBuilding)
  Free = 15,           // placed and worked without a builder or a cost check
  FlyingModel = 16,    // a model rises from it and flies its path (SpawnManager)
  SquadDrop = 17,      // in battle the attacker's squad drops at it once it fires
  ItemSlots = 18,      // opens the item slot window; a garrison point in battle
  Kind19 = 19,         // no role shows: not scored towards the destruction
  Kind62 = 62,         // the catalogue sells building type 63 only while one of this kind stands
};

}  // namespace game
