#pragma once
// The line strike (ability type 145). Once it is cast the player drags a
// line across the map on the ability's camera; a drag longer than half a
// unit is confirmed on release (or at once with a second finger, or after
// five seconds held still). Then three strike units fly along the line, one
// every 0.2 s, and the ability sweeps the line point by point, 1.5 units
// apart, damaging every target within its radius of a point, each target
// once. The launches (command 25), the start of the sweep (23) and every
// damage application (24) are recorded; a replay applies the recorded
// damage without aiming, so it does not depend on the replayed drag. Strike
// units taken off before the sweep's last damage (a path too short to sweep,
// the ability ended while they fly) are recorded too (46), as no damage
// marks that end.
//
// States: 0 aiming, 1 confirmed, 2 launching, 3 sweeping, 4 finished.
// Timers run on BattleClock. The drag points come from the touch input
// (the ability camera's ground points); while the line is confirmed they
// are frozen there.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;
class CombatEntity;
struct DamageMessage;

class LineStrikeAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 145;
  static constexpr int32_t kStrikeCount = 3;
  static constexpr Fixed kAimDelay = Fixed::FromRaw(614);          // 0.3 s
  static constexpr Fixed kPathStepInterval = Fixed::FromRaw(163);  // 0.08 s
  static constexpr Fixed kStrikeInterval = Fixed::FromRaw(409);    // 0.2 s
  static constexpr Fixed kConfirmDelay = Fixed::FromRaw(1433);     // 0.7 s
  static constexpr Fixed kStillSeconds = Fixed::FromRaw(5 * Fixed::kOneRaw);
  // A drag at most this long (map units) is not a line.
  static constexpr float kMinimumDrag = 0.5f;
  // The strikes start this far behind the line's origin and head this far
  // beyond it.
  static constexpr int32_t kStartBehind = 50;
  static constexpr int32_t kEndBeyond = 140;
  static constexpr TroopType kStrikePathType = TroopType::StrikePath;
  static constexpr int32_t kStrikeSpeed = 50;
  // The swept path: points 1.5 units apart, at most 120 each way from the
  // origin, inside [-5, 55] on both axes.
  static constexpr int32_t kPathPointsEachWay = 120;
  static constexpr float kPathSpacing = 1.5f;
  static constexpr float kPathLow = -5.0f;
  static constexpr float kPathHigh = 55.0f;
  static constexpr float kDamageFactor = 3.0f;
  static constexpr const char* kStrikePrefab = "linestrike_unit";
  // The client's aiming panel (under BattleAbility::kPanelFolder).
  static constexpr const char* kPanelPrefab = "LineStrikePanel";
  static constexpr std::array<const char*, kStrikeCount> kStrikeNames = {"strike_left", "strike_centre",
                                                                         "strike_right"};

  // ---- prefab settings ----
  std::shared_ptr<engine::AudioClip> strikeSound;

  // ---- state ----
  std::array<std::string, kStrikeCount> strikeNames;
  std::vector<engine::Vector3> strikePath;  // map-local (x, 0, y)
  Fixed aimTimer;
  Fixed sweepTimer;
  Fixed holdTimer;
  bool aimReady = false;
  int32_t pathIndex = 0;
  int32_t strikesLaunched = 0;
  int32_t strikeState = 0;
  engine::Ref<engine::GameObject> areaMarker;
  engine::Ref<engine::GameObject> lastStrike;
  std::vector<engine::Ref<engine::GameObject>> strikeObjects;
  // The launched units were taken off (and an early end recorded).
  bool strikesEnded = false;
  // The targets damaged so far: each only once per ability.
  std::vector<engine::Ref<CombatEntity>> hitList;
  engine::Vector3 lastAimPoint;

  // ---- ability hooks ----
  void Begin() override;
  // The state's step, then StepAim.
  void Step() override;
  void OnDestroy() override;
  // Damage at the path point of pathIndex.
  void ApplyPathStep() override;
  void PlayPathStepEffect() override;

  // ---- operations ----
  // Confirms a line long enough once the aim is ready (see the header).
  void StepAim();
  void ConfirmAim();
  void StartStrikes();
  void LaunchStrike(int32_t n);
  void BeginPathSweep();
  // The damage of one path point, recorded as command 24; also the replay's
  // entry (on the prefab's component). Without the type's combat data or
  // level nothing is damaged.
  void DamageAt(int32_t type, int32_t strikeLevel, FixedVector point, int32_t targetId);
  // Shakes the camera object; the replay passes none.
  void PlayStrikeEffect(engine::GameObject* camera, const engine::Vector3& point);
  void Finish();
  void DestroyMarkers();

  // The swept line through the origin along the unit direction, from its
  // far back end to its far front end.
  static std::vector<engine::Vector3> BuildPath(FixedVector origin, FixedVector direction);
  // The signed angle from a to b in degrees, positive clockwise.
  static float SignedAngle(const engine::Vector2& a, const engine::Vector2& b);

  // ---- what the abilities aimed by a drawn line share (the bombing run too) ----
  // The touch input's drag start and current point, map-local; false
  // without touch input.
  static bool DragPoints(engine::Vector3& start, engine::Vector3& current);
  // One step of drawing: shows the line from the drag start to the finger
  // (a fresh touch first hides the old one) and tells whether the line is
  // taken: let go, held for longer than five seconds of `heldTime` on one
  // point (the drag start with `holdOnStart`, else the finger's point, kept
  // in `lastHeld`), or joined by a second finger; and longer than
  // kMinimumDrag.
  static bool TakeDrawnLine(BattleAbility& ability, engine::Vector3& lastHeld, Fixed heldTime, bool holdOnStart);
  // The hit at every entity within `radius` of the point that is not in
  // `hitList` yet (which it joins): structures, category-1 entities, the
  // defending ground and air units while the world takes messages, then
  // walls; each list from its last registration to its first.
  static void StrikeEachOnce(FixedVector point, Fixed radius, const DamageMessage& hit,
                             std::vector<engine::Ref<CombatEntity>>& hitList);

  // The replay of one record of code 23 [tick, 23] (a sweep starts), 24
  // [tick, 24, level, x raw, y raw, target id], 25 [tick, 25, start x, y,
  // end x, y] (a strike unit) or 46 [tick, 46] (the units taken off early)
  // on the component of the type's prefab; a record of another shape is
  // refused (false, an error line). The live ability takes its strike units
  // off the field in the step of its last damage: the replay does the same
  // after the last code 24 of a sweep, unless a code 46 marks a later end.
  static bool ReplayRecord(const CommandRecord& record);
  // The strike's unit, running from start to end under the map root; null
  // when its prefab is missing. The live strike and its replay share it, so
  // both worlds hold the same unit.
  static engine::GameObject* SpawnStrikeUnit(FixedVector start, FixedVector end);

  // The prefab's ability: the row's sound is the strike's clip.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  // Takes the strike units off; the first time after a launch that is not
  // the sweep's end at its last damage, records code 46.
  void DestroyStrikes(bool sweptToEnd = false);
  // Whether the replay's strike units stay for a later record of the sweep
  // under way (a code 24, or the code 46 of its early end, before the next
  // sweep's units or start).
  static bool SweepDamagesAgain();
};

}  // namespace game
