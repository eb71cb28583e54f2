#pragma once
// A blast on the ground: hits every unit of the ground target list inside
// its circle once, when it is set up, and then lingers as scenery for 30
// seconds of frame time before it removes its own object. It takes no part
// in the battle world's step.

#include "game/battle/core/BattleEntity.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"

namespace game {

class BlastZone : public BattleEntity {
 public:
  static constexpr const char* kPrefabName = "blastzone";
  // Seconds of frame time the zone stays after the blast.
  static constexpr float kLifetime = 30.0f;

  // A pooled zone under the projectile factory's root, moved by the centre
  // from where its prefab put it, and blasted; none without the prefab.
  static BlastZone* Spawn(Fixed damage, int32_t radius, FixedVector centre);

  // Stores the values and blasts at once.
  void Init(Fixed damage, Fixed radius, Fixed centreX, Fixed centreY);
  // Each unit (BattleUnit or derived) of the ground target list, in list
  // order, within the radius of the centre (the edge included) takes the
  // damage; nothing without damage or radius.
  void Apply();

  // No script, no start, no tick.
  void Init() override {}
  void Step() override {}
  // The age in frame time; the object goes once it passes the lifetime.
  void Update() override;

  float age = 0.0f;
  FixedVector center;
  Fixed damage;
  Fixed radius;
};

}  // namespace game
