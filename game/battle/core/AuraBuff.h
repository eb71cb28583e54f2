#pragma once
// The buff a commander's aura hands to the units inside its radius, and the
// slot entry it comes from. A unit keeps it under its kind (the buff key)
// while it stays in range; the aura marks it applied while any unit holds
// it.

#include <array>
#include <cstdint>
#include <memory>

#include "game/battle/core/StatEffect.h"
#include "game/core/Fixed.h"

namespace game {

class CombatDataEntry;

// What a description's buff does: a level of a combat data entry.
struct AuraBuffData {
  std::shared_ptr<const CombatDataEntry> entry;
  int32_t levelId = 0;
};

// A commander's skill-slot entry: two aura descriptions.
struct AuraSlotEntry {
  struct Description {
    int32_t kind = 0;
    AuraBuffData buffData;
    Fixed radius;
  };
  std::array<Description, 2> descriptions{};
};

class AuraBuff : public StatEffect {
 public:
  AuraBuff(int32_t id, int32_t kind, AuraBuffData data)
      : StatEffect(id, data.entry, data.levelId, nullptr), kind_(kind), data_(std::move(data)) {}

  int32_t GetKind() const { return kind_; }
  const AuraBuffData& GetBuffData() const { return data_; }
  void SetApplied(bool applied) { applied_ = applied; }
  bool IsApplied() const { return applied_; }

 private:
  int32_t kind_ = 0;
  AuraBuffData data_;
  bool applied_ = false;
};

}  // namespace game
