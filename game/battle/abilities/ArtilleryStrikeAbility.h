#pragma once
// The artillery strike (ability type 154). The player aims it on the
// ability's own camera: a tap after the first 0.3 s places one target zone,
// around whose centre five impact points are drawn inside a square of
// half-side `spread`. The view goes back to the battle, and the caster then
// fires five shells at the points, one every 0.7 s of battle time. Each
// shell that lands strikes the ground around its point; every strike is
// recorded (command 33), so a replay re-applies the same damage on the same
// ticks without aiming (command 8 is not replayed for this type).
//
// Its phases run in the order of `Phase`. Timers run on BattleClock. The
// aiming is the marking strikes' (MarkingStrikeAbility.h): a zone is a
// mark, placed with the mark sound; the impact sound is the strike sound.
//
// The impact points come from a generator of the ability's own, seeded
// from the battle generator's state without drawing from it: the points
// are the same whenever the battle is the same, and the battle's own
// sequence of draws stays what a replay (which never aims) reproduces.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/MarkingStrikeAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"

namespace game {

enum class ArtilleryStrikePhase : int32_t {
  Marking = 0,  // zones may be placed once the first wait is over
  Pause = 1,    // the zone stays on the aiming view a moment
  Waves = 2,    // one step per zone before the firing
  Firing = 3,   // the shells leave one by one
  Cleanup = 4,  // the extra objects go after a last wait
};

class ArtilleryStrikeAbility : public MarkingStrikeAbility<ArtilleryStrikePhase> {
 public:
  using Phase = ArtilleryStrikePhase;
  static constexpr int32_t kTypeId = 154;
  static constexpr int32_t kMaxZones = 1;
  static constexpr int32_t kShellCount = 5;
  static constexpr Fixed kAimingWait = Fixed::FromRaw(614);      // 0.3 s
  static constexpr Fixed kFiringInterval = Fixed::FromRaw(1433); // 0.7 s
  static constexpr Fixed kShellAway = Fixed::FromRaw(1024);      // 0.5 s
  static constexpr Fixed kWaveStep = Fixed::FromRaw(409);        // 0.2 s
  static constexpr Fixed kAimingHold = Fixed::FromRaw(1433);     // 0.7 s
  // The send-message name of strikes is the combat entity's damage intake.
  static constexpr const char* kDefaultMarkerEffect = "artillerymarker";
  static constexpr const char* kPanelPrefab = "artillerystrike";

  ArtilleryStrikeAbility() : MarkingStrikeAbility(kAimingWait, kMaxZones, kDefaultMarkerEffect) {}

  // ---- prefab settings ----
  // World units between a new zone's centre and every impact point so far.
  int32_t minimumSpacing = 5;
  // Also the number of landed shells after which the ability ends.
  int32_t impactPointsPerZone = 5;
  // Replaced by the level entry's spread at Begin.
  Fixed spread = Fixed::FromRaw(5 * Fixed::kOneRaw);

  // ---- state ----
  std::vector<engine::Vector3> impactPoints;
  int32_t shotIndex = 0;
  int32_t waveCounter = 0;
  std::vector<engine::Ref<engine::GameObject>> extraObjects;
  bool shotFired = false;
  int32_t impacts = 0;

  // ---- ability hooks ----
  void Begin() override;
  void OnDestroy() override { EndStrike(extraObjects); }
  // Strikes at once at the current shot's point, without a shell.
  void ApplyPathStep() override;
  // Launches the current shot's shell.
  void PlayPathStepEffect() override;
  // The registry's landing notice of a kind-154 shell: OnShellLanded.
  void OnStrikeLanding(const engine::Vector3& point) override { OnShellLanded(point.x, point.y, point.z); }

  // ---- operations ----
  // A shell of kind 154 from the caster to the world point; nothing
  // without a caster.
  void LaunchShell(float x, float y, float z);
  // A landed shell: the first impact point whose x and z read the same as
  // the landing point's is struck; the last one ends the ability.
  void OnShellLanded(float x, float y, float z);
  // One shot of the zone done (landed, or lost with its caster); the fifth
  // ends the strike.
  void CountImpact();
  // The area strike around a ground point, recorded as command 33. Also
  // the replay's entry (called on the prefab's component).
  void StrikeAt(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t extra);
  // The strike's damage alone, by the level entry of (type, level): no
  // sound, no record. The gunship's shots strike the same way.
  static void StrikeArea(int32_t type, int32_t strikeLevel, Fixed x, Fixed y);
  void SkipAiming() { FinishMarking(); }
  void StopFiring() { SkipToCleanup(); }
  void TryPlaceZone() { TryPlaceMark(); }
  void FinishAiming() { EndMarking(Phase::Waves); }
  void StartFiring();
  // The battle camera to the map's centre; it does not rise.
  void CenterCamera() override { CentreCameraOnMap(); }

  // The replay of one record of code 33 [tick, 33, level, x raw, y raw,
  // extra] on the component of the type's prefab, which is loaded, not
  // instantiated. A record of another code or shape is refused (false,
  // with an error line) and strikes nothing. Code 32 only marks the start
  // and has nothing to apply.
  static bool ReplayRecord(const CommandRecord& record);

  // The text both sides of the landing comparison go through.
  static std::string PointText(float v);

 protected:
  bool StepPhase(Fixed dt) override;
  // Also away from every impact point already placed, and off both axes.
  bool AcceptsMark(const engine::Vector3& p) const override;
  // A zone draws its impact points around its centre.
  void OnMarkPlaced(const engine::Vector3& centre) override;
  // The counter shows the impact points.
  int32_t AimCount() const override { return static_cast<int32_t>(impactPoints.size()); }
  // A zone counts once its marker shows.
  bool CountsMarkWithoutMarker() const override { return false; }
};

}  // namespace game
