#pragma once
// The sensor of armed structures (category 2): a square search box, a dead
// zone inside the structure's minimum range, and a target choice by the
// structure's kind: 1 highest health, 2 lowest health, 3 nearest in the box,
// any other kind the first found. Seekers search the target side (list 3 or
// 4 by the target layers); non-seekers search the seeker side's ground,
// armed-structure and air lists, then the buildings and traps.
//
// The ring test: squared distance at most the squared range and not below
// the squared minimum range. The box test: |dx| and |dy| at most the box's
// half size.

#include <cstdint>
#include <vector>

#include "game/battle/core/TargetGrid.h"
#include "game/battle/core/TargetSensor.h"

namespace game {

class BattleWorld;

class SelectionSensor : public TargetSensor {
 public:
  // The box's half size is the larger of outerRange and range.
  SelectionSensor(CombatEntity* owner, int32_t targetLayers_, SensorKind kind_, Fixed range, Fixed outerRange);

  CombatEntity* GetTarget() const override { return target_.Get(); }
  CombatEntity* GetSightedTarget() const override { return sighted_.Get(); }
  void Search() override;
  bool ValidateSighted() override;
  bool SightedInRange() override;
  bool ValidateTarget() override;
  bool TargetInRange() override;
  // Takes a handed-over target when it is alive, targetable, on a layer the
  // sensor looks at and in the ring (no box test).
  bool TryTake(CombatEntity* entity);

  Fixed GetBoxHalfSize() const { return boxHalfSize_; }
  // Also null when a list the search reads is short enough to be read
  // whole and holds any entry.
  const TargetGrid::Span* QuietReach() const override { return quiet_ ? &span_ : nullptr; }
  Fixed GetMinRangeSquared() const { return minRangeSquared_; }

 protected:
  bool RingTest(const CombatEntity* e) const;
  // In the header: the searches call it for every candidate of every tick.
  bool BoxTest(const CombatEntity* e) const {
    const CombatEntity* owner = Owner();
    if (owner == nullptr || e == nullptr) return false;
    return Fixed::Abs(owner->position.x - e->position.x) <= boxHalfSize_ &&
           Fixed::Abs(owner->position.y - e->position.y) <= boxHalfSize_;
  }
  // The candidates of pass 1 and pass 2, built afresh for every search: the
  // entries of the lists near enough to pass the box or the ring test (the
  // lists' grids give them), in the lists' order, so every choice and tie is
  // the one a walk over the whole lists makes.
  void GatherFirst(BattleWorld& world, std::vector<WorldRegistration*>& out) const;
  void GatherSecond(BattleWorld& world, std::vector<WorldRegistration*>& out) const;
  // Whether either pass would gather any candidate.
  bool AnyInReach(BattleWorld& world) const;
  // The half size of a square around the owner outside which neither the box
  // nor the ring test can pass; kNoReach (negative) when the ranges are past
  // any map. A plain value, not an optional: the searches ask twice a tick
  // for every structure.
  static constexpr Fixed kNoReach = Fixed::FromRaw(-1);
  Fixed SearchReach() const;

  Fixed boxHalfSize_ = Fixed::FromRaw(5 * Fixed::kOneRaw);
  Fixed minRangeSquared_;

 private:
  // SearchReach's ring half size and the squared range it was found for.
  mutable int64_t ringForSquared_ = -1;
  mutable Fixed ring_;
  // AnyInReach's grid span and the owner's place and half size it was found
  // for: a structure asks every tick from where it stands.
  mutable FixedVector spanFor_{Fixed::FromRaw(-1), Fixed::FromRaw(-1)};
  mutable Fixed spanHalf_ = kNoReach;
  mutable TargetGrid::Span span_{};
  bool quiet_ = false;

  // What a search chose (none: null).
  struct Choice {
    CombatEntity* sighted = nullptr;
    CombatEntity* target = nullptr;
  };
  // The handle set to the choice; left alone when it holds it already.
  static void Keep(engine::Ref<CombatEntity>& held, CombatEntity* chosen);
  Choice SearchHighestHealth(const std::vector<WorldRegistration*>& first, const std::vector<WorldRegistration*>& second);
  Choice SearchLowestHealth(const std::vector<WorldRegistration*>& first, const std::vector<WorldRegistration*>& second);
  Choice SearchNearestInBox(const std::vector<WorldRegistration*>& first, const std::vector<WorldRegistration*>& second);
  Choice SearchFirstFound(const std::vector<WorldRegistration*>& first, const std::vector<WorldRegistration*>& second);
  bool Validate(engine::Ref<CombatEntity>& held);
};

// The sensor of repairing structures (kind 5 seekers): the most damaged
// friendly building or armed structure in reach that nobody else claimed.
class RepairSensor : public SelectionSensor {
 public:
  RepairSensor(CombatEntity* owner, Fixed range);

  void Search() override;
  bool ValidateTarget() override;

 private:
  // Half the footprint width of the candidate being looked at.
  Fixed candidateRadius_;
};

}  // namespace game
