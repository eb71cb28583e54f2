#pragma once
// The tap strike (ability type 148). On the ability's own camera the player
// touches one ground point, which becomes the mark. Then the view goes back
// to the battle, the strike is fired (command 27) and 1.0 s of battle time
// later lands on the mark: every entity within the level's radius takes
// the level's damage and a marked effect, and most of them are stunned
// (buff key 10) by a status built from the level's values. Every strike is
// recorded (command 28), so a replay applies it from the log on the type's
// prefab (command 8 is not replayed for this type).
//
// Its phases run in the order of `Phase`. Timers run on BattleClock; the
// camera and effects only touch the view.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/MarkingStrikeAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class CombatEntity;

enum class TapStrikePhase : int32_t {
  Marking = 0,  // the mark may be placed once armed
  Pause = 1,    // the mark stays on the aiming view a moment
  Firing = 2,   // the strike leaves
  Strike = 3,   // and lands after its delay
  Cleanup = 4,  // the fire effects go after a last wait
};

class TapStrikeAbility : public MarkingStrikeAbility<TapStrikePhase> {
 public:
  using Phase = TapStrikePhase;
  static constexpr int32_t kTypeId = 148;
  static constexpr int32_t kMaxMarks = 1;
  static constexpr Fixed kArmingDelay = Fixed::FromRaw(409);   // 0.2 s
  static constexpr Fixed kStrikeDelay = Fixed::FromRaw(2048);  // 1.0 s
  static constexpr Fixed kFireDelay = Fixed::FromRaw(204);     // 0.1 s
  static constexpr Fixed kPause = Fixed::FromRaw(614);         // 0.3 s
  // The status record of the stun: its entry id, attack kind and anchor.
  static constexpr int32_t kStunEntryId = 105;
  static constexpr int32_t kStunAttackKind = 7;
  static constexpr int32_t kEffectAnchor = 3;
  static constexpr const char* kPanelPrefab = "tapstrike";
  static constexpr const char* kDefaultMarkerEffect = "Effects/tap_strike_marker";
  static constexpr const char* kFireEffect = "Effects/tap_strike_fire";
  static constexpr const char* kImpactEffect = "Effects/tap_strike_impact";
  static constexpr const char* kStunEffect = "Effects/tap_strike_stun";
  static constexpr const char* kMarkedEffect = "Effects/tap_strike_marked";
  // A defending structure whose object's name holds this is not stunned.
  static constexpr const char* kStunExemptName = "nostun";

  TapStrikeAbility() : MarkingStrikeAbility(kArmingDelay, kMaxMarks, kDefaultMarkerEffect) {}

  // ---- prefab settings ----
  std::string impactSound;
  std::string fireSound;
  std::string impactEffectName;
  std::string fireEffectName = kFireEffect;

  // ---- state ----
  engine::Ref<engine::GameObject> lastFireEffect;
  std::vector<engine::Ref<engine::GameObject>> fireEffects;

  // ---- ability hooks ----
  void Begin() override;
  void OnDestroy() override { EndStrike(fireEffects); }
  // Strikes the mark.
  void ApplyPathStep() override;
  // Shows the strike.
  void PlayPathStepEffect() override;

  // ---- operations ----
  void BeginFiring() { EndMarking(Phase::Firing); }
  void Fire();
  void BeginStrike();
  // The strike around a ground point, recorded as command 28. Also the
  // replay's entry (called on the prefab's component).
  void ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant);
  // The impact at a world point; the camera (none in a replay) shakes.
  void ShowStrikeEffect(engine::Camera* camera, const engine::Vector3& position);

  // The replay of one record of code 27 or 28; code 28 runs on the
  // component of the type's prefab, which is loaded, not instantiated. A
  // record of another code or shape is refused (false, with an error line).
  // Code 26 only marks the start and has nothing to apply.
  static bool ReplayRecord(const CommandRecord& record);

 protected:
  bool StepPhase(Fixed dt) override;

 private:
  // Outside the wave-defence mode: whether a side-2 entity escapes the stun
  // (a commander, or a unit whose troop walks).
  static bool SparedOnSide2(const CombatEntity& e);
};

}  // namespace game
