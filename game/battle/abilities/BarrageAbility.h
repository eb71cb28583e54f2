#pragma once
// A commander skill that rains a number of strikes around its point, one
// every 0.3 s, each at a spot drawn from the battle's generator within the
// scatter radius. Each strike damages everything within the damage radius
// and stuns the armed structures within the stun radius; in the
// wave-defence mode it hits units instead. Its activation alone replays
// it: battle time and two draws per strike decide every spot.

#include <cstdint>
#include <memory>
#include <string>

#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/FixedVector.h"
#include "game/core/Fixed.h"

namespace game {

class CombatDataEntry;
class CombatEntity;
class StatEffect;

class BarrageAbility : public BattleAbility {
 public:
  // 135 shares its prefab.
  static constexpr int32_t kTypeId = 123;
  // The temporary stun attack's entry id, and its buff key.
  static constexpr int32_t kStunEntryId = 105;
  // The building type whose structures the strikes damage but never stun.
  static constexpr int32_t kUnstunnedType = 19;
  static constexpr const char* kMarkerEffectName = "Effects/barrage_marker";
  static constexpr const char* kStrikeEffectName = "Effects/barrage_strike";
  // The strikes of commanders 6 and 10, 2 and 1 in a variant other than
  // their default.
  static constexpr const char* kStrikeEffectNameB = "Effects/barrage_strike_b";
  static constexpr const char* kStrikeEffectNameC = "Effects/barrage_strike_c";
  static constexpr const char* kStrikeEffectNameD = "Effects/barrage_strike_d";
  static constexpr const char* kStunEffectName = "Effects/barrage_stun";
  static constexpr const char* kUnitStunEffectName = "Effects/barrage_stun_unit";
  // The stun effects sit at the entity's anchor 3.
  static constexpr int32_t kStunAnchor = 3;
  static constexpr const char* kStartSound = "barrage_start";
  static constexpr const char* kStrikeSound = "barrage_strike";

  BarrageAbility() { RunsByItself(); }

  std::string markerEffectName = kMarkerEffectName;
  std::string strikeEffectName = kStrikeEffectName;
  Fixed scatterRadius;
  float strikeInterval = 0.3f;
  float endDelay = 1.0f;
  int32_t strikeCount = 6;
  Fixed damage;
  Fixed damageRadius;
  Fixed timer;
  int32_t strikesDone = 0;
  FixedVector strikePoint;
  bool finished = false;
  bool firstStrikePending = true;

  void Begin() override;
  void Step() override;
  // The strike's damage message around the strike point.
  void OnStrike();
  void ApplyPathStep() override { OnStrike(); }
  void StunStructures();
  void StunUnits();

  // The temporary stun attack entry (id 105, buff key 10) with one level of
  // these values, and one stun record of it; the record holds the entry,
  // so a stun may outlast the ability that built it.
  static std::shared_ptr<CombatDataEntry> BuildStunEntry(Fixed radius, Fixed castRange, Fixed damageRadius,
                                                         Fixed duration);
  static std::shared_ptr<StatEffect> CreateStunRecord(const std::shared_ptr<CombatDataEntry>& entry);

 private:
  // The stun attack of one strike, or null when the level has no stun.
  std::shared_ptr<StatEffect> CreateStun();
  void Stun(CombatEntity& entity, const std::shared_ptr<StatEffect>& stun);
  bool InStunRadius(const CombatEntity& entity) const;
  std::string ChooseStrikeEffectName() const;
  // The level's stun values, kept for the strikes.
  Fixed stunRadius_;
  Fixed stunParam_;
  Fixed stunDuration_;
  std::shared_ptr<CombatDataEntry> stunEntry_;
};

}  // namespace game
