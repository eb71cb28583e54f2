#pragma once
// The base of every timed combat effect: a buff an entity holds under a buff
// key, an aura, a damage effect. The holder asks it for its amount and for
// whether it is still active each time it uses it. Effects are shared: one
// aura object is held by every entity inside it.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"

namespace game {

class CombatEntity;
class CombatDataEntry;

class StatEffect : public std::enable_shared_from_this<StatEffect> {
 public:
  explicit StatEffect(int32_t id) : id_(id) {}
  // An effect of a combat data entry's level, cast or carried by owner.
  StatEffect(int32_t id, std::shared_ptr<const CombatDataEntry> entry, int32_t levelId, CombatEntity* owner);
  virtual ~StatEffect() = default;

  // While active: elapsed grows by the battle clock's delta, and the effect
  // ends once it reaches its duration.
  virtual void Update();
  // The Duration of the entry's level; raw 20 (about 0.01 s) without one.
  virtual Fixed GetDuration() const;
  // Percent of a source value (amount mode 3) from a live owner, else the
  // level's amount; unchanged without a level.
  void RecomputeAmount();

  bool IsActive() const { return active_; }
  // The amount for a holder's base value (amount mode 2: a percentage of it).
  Fixed GetAmount(Fixed base) const;
  // value + GetAmount(value).
  Fixed Apply(Fixed value) const { return value + GetAmount(value); }

  int32_t GetId() const { return id_; }
  int32_t GetLevel() const { return levelId_; }
  FixedVector GetCenter() const { return center_; }
  void SetCenter(FixedVector center) { center_ = center; }
  Fixed GetElapsed() const { return elapsed_; }
  // The entry getters need an effect built from an entry.
  const CombatDataEntry* GetData() const { return entry_.get(); }
  int32_t GetDataId() const;
  int32_t GetStatKey() const;

 protected:
  // The level of levelId in the entry, or nullptr.
  const struct CombatDataLevel* FindLevel() const;

  std::shared_ptr<const CombatDataEntry> entry_;
  Fixed elapsed_;
  bool active_ = true;
  int32_t id_ = 0;
  int32_t levelId_ = 0;
  engine::Ref<CombatEntity> owner_;
  // Amount mode 2 recomputes it from the holder's value on each read.
  mutable Fixed amount_;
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
