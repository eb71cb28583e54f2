/*
 * Runs a timed effect and works out its amount from a level of a combat data entry. The
 * constructor computes the amount once, Update counts the time until the effect ends, and
 * GetAmount answers holders, recomputing first in amount mode 2.
 */
#include "game/battle/core/StatEffect.h"

#include <stdexcept>

#include "engine/math/Convert.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

StatEffect::StatEffect(int32_t id, std::shared_ptr<const CombatDataEntry> entry, int32_t levelId, CombatEntity* owner)
    : entry_(std::move(entry)), id_(id), levelId_(levelId), owner_(owner) {
  RecomputeAmount();
}

const CombatDataLevel* StatEffect::FindLevel() const { return entry_ ? entry_->FindLevelEntry(levelId_) : nullptr; }

void StatEffect::Update() {
  if (!active_) return;
  elapsed_ = elapsed_ + BattleClock::GetDeltaTime();
  // GetDuration is virtual, so an effect whose duration is 0 ends on its first Update.
  if (elapsed_ >= GetDuration()) active_ = false;
}

Fixed StatEffect::GetDuration() const {
  const CombatDataLevel* level = FindLevel();
  return level ? level->Duration : Fixed::FromRaw(20);
}

void StatEffect::RecomputeAmount() {
  const CombatDataLevel* level = FindLevel();
  if (level == nullptr) return;
  if (entry_->AmountMode != 3) {
    amount_ = level->Amount;
    return;
  }
  CombatEntity* owner = owner_.Get();
  if (!BattleEntity::Present(owner)) return;
  Fixed base;
  if (entry_->StatKey == 5) {
    base = owner->GetMaxShield();
  } else if (entry_->StatKey == 1) {
    auto* unit = dynamic_cast<BattleUnit*>(owner);
    if (unit == nullptr) return;
    base = unit->attackDamage;
  } else {
    // For other stat keys the amount stays as it was.
    return;
  }
  // The level's amount is a percentage: a base of 200 at 15 gives 3000, and a hundredth of that is
  // 30. The division runs in float on raw units, so large products are rounded.
  const float product = static_cast<float>(Fixed::Multiply(base, level->Amount).Raw());
  amount_ = Fixed::FromRaw(engine::SaturateToInt64(product / 100.0f));
}

Fixed StatEffect::GetAmount(Fixed base) const {
  // This writes the cached amount in a const method. A shared effect then holds the value of the
  // last holder that asked, so use the returned value.
  if (entry_ && entry_->AmountMode == 2) amount_ = entry_->ComputeAmount(Fixed::Zero, base, levelId_);
  return amount_;
}

int32_t StatEffect::GetDataId() const {
  if (!entry_) throw std::logic_error("stat effect without combat data");
  return entry_->Id;
}

int32_t StatEffect::GetStatKey() const {
  if (!entry_) throw std::logic_error("stat effect without combat data");
  return entry_->StatKey;
}

}  // namespace game
