/*
 * Spreads a stat effect as a buff to the entities around center_. Update gathers battle time while
 * the effect is active and runs Pulse at most once per call; Pulse then tests every entity of the
 * chosen side lists against the circle. Membership is not rechecked between pulses, so entering or
 * leaving takes effect at the next one.
 */
#include "game/battle/core/AuraStatEffect.h"

#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"

namespace game {

void AuraStatEffect::Update() {
  StatEffect::Update();
  if (!active_) return;
  pulseTimer_ = pulseTimer_ + BattleClock::GetDeltaTime();
  if (pulseTimer_ <= Fixed::FromRaw(Fixed::kOneRaw)) return;
  // Taking one second off instead of clearing the timer carries the rest over: 1.2 leaves 0.2
  // towards the next pulse.
  pulseTimer_ = pulseTimer_ - Fixed::FromRaw(Fixed::kOneRaw);
  Pulse();
}

void AuraStatEffect::Pulse() {
  const CombatDataLevel* level = FindLevel();
  if (level == nullptr) return;
  const Fixed r = level->Radius;
  if (r <= Fixed::Zero) return;
  const Fixed r2 = Fixed::Multiply(r, r);
  const int32_t key = entry_->StatKey;
  const int32_t side = entry_->TargetSide;
  auto visit = [&](auto& list) {
    // By index against the live size: a buff change may reach code that
    // edits the lists.
    for (size_t i = 0; i < list.size(); ++i) {
      CombatEntity* e = list[i] ? list[i]->Entity() : nullptr;
      if (e == nullptr) continue;
      const FixedVector p = e->GetPosition();
      if (FixedMath::Instance().WithinRange(center_.x, center_.y, p.x, p.y, r, r2)) {
        if (auto self = weak_from_this().lock()) e->SetBuff(key, std::move(self));
      } else if (e->GetBuff(key) == this) {
        // Another effect held under the same key stays, since only this object's own buff is taken
        // back.
        e->RemoveBuff(key);
      }
    }
  };
  BattleWorld& world = BattleWorld::Instance();
  if (CombatDataRegistry::unitScreenMode) {
    if (side == 1) return;
    visit(world.GetSide2Sensors());
    visit(world.GetSide3Sensors());
    visit(world.GetCategory2Sensors());
    visit(world.GetCategory1Records());
    return;
  }
  if (side != 1) visit(world.GetSide2Targets());
  if (side != 0) visit(world.GetSide3Targets());
}

}  // namespace game
