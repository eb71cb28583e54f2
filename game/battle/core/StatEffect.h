#pragma once
// The base of every timed combat effect: a buff an entity holds under a buff
// key, an aura, a damage effect. The holder asks it for its amount and for
// whether it is still active each time it uses it. Effects are shared: one
// aura object is held by every entity inside it.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/core/Fixed.h"
#include "game/battle/core/FixedVector.h"

namespace game {

class CombatEntity;

class StatEffect {
 public:
  explicit StatEffect(int32_t id) : id_(id) {}
  virtual ~StatEffect() = default;

  // While active: elapsed grows by the battle clock's delta, and the effect
  // ends once it reaches its duration.
  virtual void Update();
  // Without a combat data level to read: raw 20 (about 0.01 s).
  virtual Fixed GetDuration() const { return Fixed::FromRaw(20); }

  bool IsActive() const { return active_; }
  // The amount for a holder's base value.
  Fixed GetAmount(Fixed base) const;
  // value + GetAmount(value).
  Fixed Apply(Fixed value) const { return value + GetAmount(value); }

  int32_t GetId() const { return id_; }
  int32_t GetLevel() const { return levelId_; }
  FixedVector GetCenter() const { return center_; }
  void SetCenter(FixedVector center) { center_ = center; }
  Fixed GetElapsed() const { return elapsed_; }

 protected:
  Fixed elapsed_;
  bool active_ = true;
  int32_t id_ = 0;
  int32_t levelId_ = 0;
  engine::Ref<CombatEntity> owner_;
  Fixed amount_;
  FixedVector center_;
};

// The effects the battle abilities build themselves. Holders read a
// percentage from some of them where other buffs give a flat amount.
class AbilityEffect : public StatEffect {
 public:
  AbilityEffect(int32_t id, int32_t key, Fixed amount) : StatEffect(id), key_(key), baseAmount_(amount) {
    amount_ = amount;
  }
  void SetPermanent(bool permanent) { permanent_ = permanent; }
  // 2^31 seconds while permanent, else 0.
  Fixed GetDuration() const override { return permanent_ ? Fixed::FromRaw(int64_t{1} << 42) : Fixed::Zero; }
  int32_t GetKey() const { return key_; }
  Fixed GetBaseAmount() const { return baseAmount_; }

 private:
  int32_t key_ = 0;
  Fixed baseAmount_;
  bool permanent_ = false;
};

}  // namespace game
