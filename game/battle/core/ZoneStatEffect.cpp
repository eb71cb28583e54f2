/*
 * Each tick runs the base effect's update, counts the remaining time down, then compares for each
 * recorded wall whether it is inside the circle with whether it holds this buff, and acts only
 * where the two differ.
 */
#include "game/battle/core/ZoneStatEffect.h"

#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

ZoneStatEffect::ZoneStatEffect(int32_t id, std::shared_ptr<const CombatDataEntry> entry, int32_t levelId,
                               CombatEntity* owner)
    : StatEffect(id, std::move(entry), levelId, owner) {
  if (const CombatDataLevel* level = FindLevel()) remaining_ = level->Duration;
}

void ZoneStatEffect::Update() {
  StatEffect::Update();
  if (!active_) return;
  // Counted down before the walls are visited: with a duration of 5, a wall entering once 2 have
  // passed gets the look for 3.
  remaining_ = remaining_ - BattleClock::GetDeltaTime();
  const CombatDataLevel* level = FindLevel();
  if (level == nullptr) return;
  const Fixed r = level->Radius;
  if (r <= Fixed::Zero) return;
  const Fixed r2 = Fixed::Multiply(r, r);
  const int32_t key = entry_->StatKey;
  auto& walls = BattleWorld::Instance().GetCategory6Records();
  for (size_t i = 0; i < walls.size(); ++i) {
    CombatEntity* e = walls[i] ? walls[i]->Entity() : nullptr;
    if (e == nullptr) continue;
    const FixedVector p = e->GetPosition();
    const bool inside = FixedMath::Instance().WithinRange(center_.x, center_.y, p.x, p.y, r, r2);
    // Tests for this very effect, not just the key, so a wall outside keeps a buff another effect
    // set under the same key.
    const bool holds = e->GetBuff(key) == this;
    if (inside && !holds) {
      if (auto self = weak_from_this().lock()) e->SetBuff(key, std::move(self));
      // For the zone's time left, not its whole duration.
      e->AttachEffect(kZoneEffectName, remaining_, kEffectAnchor);
    } else if (!inside && holds) {
      e->RemoveBuff(key);
      e->ForgetEffects(kZoneEffectName);
    }
  }
}

}  // namespace game
