#pragma once
// A commander skill that lays a hidden trap at the target point for its
// caster. The trap is armed at once (it waits unseen, hits the defending
// side and the trap-trigger skills pass over it) and lasts until its caster
// falls: the commander's fall sets the trap off and ends the ability
// (CommanderUnit::ChangeState calls EndEarly). A level whose lifetime is
// below 0.1 s sets the trap off in the first step instead.
//
// The level row gives the lifetime (Duration), the trap's damage (Amount),
// its area radius (Radius) and its trigger range (Param1).

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"

namespace game {

class HiddenTrap;

class TrapLayingAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 160;
  // The effect bundle's trap prefab.
  static constexpr const char* kTrapPrefabName = "laid_trap";
  // The scene's layer slot (BattleScene::layers) of map objects.
  static constexpr size_t kTrapLayerSlot = 2;
  // The trap's trigger sensor looks for ground, then air targets.
  static constexpr int32_t kTrapTargetLayers = 2;
  static constexpr int32_t kTrapDamageKind = 0;
  static constexpr int32_t kTrapUpdateGroup = -2;
  // A lifetime below this ends the ability in its first step.
  static constexpr float kShortestLifetime = 0.1f;

  TrapLayingAbility() { RunsByItself(); }

  Fixed lifetime;
  Fixed amount;
  engine::Ref<HiddenTrap> trap;
  // The battle id of the caster at the cast; 0 without a live caster.
  int32_t casterId = 0;
  bool ended = false;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

  // Sets the level's values on the trap and arms it.
  void ConfigureTrap();
  // The caster fell: the trap goes off and the ability ends.
  void OnCasterDied();

  bool PlacesCommanderTrap() const override { return true; }
  void EndEarly() override { OnCasterDied(); }

 private:
  // The trap goes off, the ability leaves the registry.
  void SetOff();
};

}  // namespace game
