#pragma once
// An entry of the battle world's registration lists. The world creates one
// when an entity enters the battle, files it in the lists that match the
// entity's category, movement layer and flags, and removes it when the
// entity leaves. Target sensors find each other through these entries.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class TargetGrid;

class WorldRegistration {
 public:
  // Registration codes.
  static constexpr int32_t kCodeStructureGround = 0;  // category 2, movement layer 0
  static constexpr int32_t kCodeStructureOther = 1;   // category 2, any other layer
  static constexpr int32_t kCodeGround = 2;           // categories 3 and 4, layer 0
  static constexpr int32_t kCodeAir = 3;              // categories 3 and 4, layer 1
  static constexpr int32_t kCodeBuilding = 5;         // category-1 records and building sensors
  static constexpr int32_t kCodeWall = 6;
  static constexpr int32_t kCodeTrigger = 7;

  virtual ~WorldRegistration() = default;

  // The registered entity (for sensors: the owner). Entities remove their
  // registrations when they leave, so a live entry has a live entity; a
  // handle that tests false counts as an absent entity. Every registered
  // entity is a combat entity.
  engine::Ref<CombatEntity> entity;
  int32_t code = 0;
  // Chosen by a preferred-target search; then also in the world's list 10.
  bool engaged = false;

  CombatEntity* Entity() const { return entity.Get(); }

  // Where the world's target grids hold this entry: the grid, the sequence
  // number its list gave it and its cell. Kept by TargetGrid.
  struct GridFiling {
    TargetGrid* grid;
    uint64_t seq;
    int32_t cell;
  };
  std::vector<GridFiling> gridFilings;

 protected:
  WorldRegistration() = default;
};

// The world's record of a building (code 5, list 8) or a wall (code 6,
// list 9). It senses nothing itself.
class EntityRecord : public WorldRegistration {
 public:
  explicit EntityRecord(CombatEntity* owner) { entity = owner; }
};

}  // namespace game
