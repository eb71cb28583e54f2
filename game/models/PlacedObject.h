#pragma once
// What the models read of any object placed on the base's map grid, a
// building or an obstacle: its placement id, its placement record and its
// battle entity. The map object component is one, so a model finds it on a
// scene object without the battle's control.

#include <cstdint>

namespace game {

class CombatEntity;
struct MapObjectData;

class PlacedObject {
 public:
  // The record's id; 0 while no record is attached.
  virtual int32_t GetDataId() const = 0;
  // The placement record (null while none is attached).
  virtual MapObjectData* GetRecord() const = 0;
  // The object's entity in the battle world (null without one).
  virtual CombatEntity* GetBattleEntity() const = 0;

 protected:
  PlacedObject() = default;
  PlacedObject(const PlacedObject&) = default;
  PlacedObject& operator=(const PlacedObject&) = default;
  ~PlacedObject() = default;
};

}  // namespace game
