#pragma once
// The battle entity that can be hurt: the base of every fighting object on
// the battle map (map structures, armed structures, units, commanders, walls
// and traps). It holds the entity's battle id and type id and whether target
// sensors may choose it.

#include <cstdint>

#include "game/battle/core/BattleEntity.h"

namespace game {

class CombatEntity : public BattleEntity {
 public:
  int32_t GetId() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  int32_t GetTypeId() const { return typeId_; }
  void SetTypeId(int32_t typeId) { typeId_ = typeId; }
  bool IsTargetable() const { return targetable_; }
  void SetTargetable(bool targetable) { targetable_ = targetable; }
  void SetDisabled(bool disabled) { disabled_ = disabled; }
  bool IsDisabled() const { return disabled_; }

 private:
  int32_t id_ = 0;
  int32_t typeId_ = 0;
  bool targetable_ = true;
  bool disabled_ = false;
};

}  // namespace game
