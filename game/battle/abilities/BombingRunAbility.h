#pragma once
// The bombing run (ability type 153). On the ability's own camera the player
// draws a line over the map with one finger; the line is taken when the
// finger is lifted, a second finger touches or the line has been held for
// more than five seconds, and only when it is longer than half a unit. The
// view then goes back to the battle camera, centred on the map, and an air
// unit flies along the line from beyond one map edge to beyond the other
// while the ability strikes the line's points one after another, one every
// 0.08 s of battle time: each strike damages everything within the level's
// radius of its point that this run has not hit yet and shows the point's
// marker. The run ends after about 4.8 s of battle time, or earlier when the
// air unit has climbed away after the exit edge.
//
// The path (command 31), the start of the run (29) and every strike (30)
// are recorded; a replay places the markers and applies the strikes on the
// type's prefab, without the line, the air unit or the camera.
//
// The air unit's descent and climb and the mounting of the view camera on
// it are view only, counted in calls of the step, never in battle time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class AudioClip;
class Behaviour;
class Camera;
}  // namespace engine

namespace game {

struct AbilityPrefabRow;

class BattleUnit;
class CombatEntity;

class BombingRunAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 153;
  static constexpr int32_t kMaxLaunches = 1;
  static constexpr Fixed kArmingDelay = Fixed::FromRaw(614);     // 0.3 s
  static constexpr Fixed kLaunchInterval = Fixed::FromRaw(409);  // 0.2 s
  static constexpr Fixed kPause = Fixed::FromRaw(1433);          // 0.7 s
  static constexpr Fixed kDoneDelay = Fixed::FromRaw(204);       // 0.1 s
  static constexpr Fixed kShotInterval = Fixed::FromRaw(163);    // 0.08 s
  static constexpr float kRunSeconds = 4.8f;
  static constexpr int32_t kCameraHeight = 70;
  // The air unit starts this far behind the line's end, is put this far
  // behind it once its path agent exists, and heads this far beyond it.
  static constexpr float kUnitSpawnBehind = 50.0f;
  static constexpr float kUnitStartBehind = 35.0f;
  static constexpr float kUnitHeadBeyond = 80.0f;
  static constexpr float kUnitRise = 40.0f;
  static constexpr int32_t kUnitSpeed = 15;
  static constexpr TroopType kAirUnitType = TroopType::StrikePath;
  // Map-local place and scale of the hint model shown while aiming.
  static constexpr engine::Vector3 kHintPosition{-34.0f, 5.0f, 37.0f};
  static constexpr engine::Vector3 kHintScale{0.01f, 1.0f, 0.1f};
  // The markers stand at this world height.
  static constexpr float kMarkerHeight = 1.0f;
  // The map's edges are taken at 0 and 48 on both axes; a path point near
  // one lies in its band.
  static constexpr float kFarEdge = 48.0f;
  static constexpr float kViewTilt = 60.0f;
  static constexpr float kClimbHeight = 20.0f;

  static constexpr const char* kPanelPrefab = "BombingRunPanel";
  static constexpr const char* kHintModel = "bombingrun_hint";
  static constexpr const char* kAirUnitName = "bombingrun_plane";
  static constexpr const char* kMarkerName = "bombingrun_marker";
  // The view camera's child that lights up once it rides the air unit.
  static constexpr const char* kViewChildName = "bombingrun_view_glow";
  static constexpr const char* kMarkerSoundName = "bombingrun_marker";
  static constexpr const char* kLaunchSoundName = "bombingrun_launch";

  enum class RunState : int32_t {
    Aiming = 0,   // armed after 0.3 s; the line is drawn by one finger
    Pause = 1,    // 0.7 s after the line is taken
    Launch = 2,   // the air unit leaves on the first step
    Run = 3,      // one strike per 0.08 s
    Done = 4,
  };

  // ---- prefab settings ----
  // Disabled at the start; the view camera rides the air unit later.
  engine::Ref<engine::Camera> viewCamera;
  engine::Ref<engine::Behaviour> secondView;
  std::shared_ptr<engine::AudioClip> markerSound;
  std::shared_ptr<engine::AudioClip> launchSound;
  int32_t cameraTargetHeight = kCameraHeight;
  // Nothing is launched while it is empty.
  std::string airUnitName = kAirUnitName;

  // ---- state ----
  RunState state = RunState::Aiming;
  engine::Vector3 lastTouchPoint;
  std::vector<engine::Vector3> pathPoints;  // map-local (x, 0, y)
  std::vector<engine::Ref<engine::GameObject>> pathMarkers;
  Fixed timer;
  Fixed runTime;
  Fixed aimTime;
  bool armed = false;
  int32_t shotIndex = 0;
  int32_t launches = 0;
  Fixed shotInterval = kShotInterval;
  bool fractionZoom = false;
  bool approachZoom = false;
  float zoomTime = 0.0f;
  engine::Ref<engine::GameObject> hintObject;
  engine::Ref<engine::GameObject> airUnitObject;
  // What this run has hit: each entity once per run.
  std::vector<engine::Ref<CombatEntity>> hitList;
  bool finished = true;
  engine::Vector3 lastLineStart;
  engine::Ref<BattleUnit> airUnit;

  // ---- the flight (zero points are unset) ----
  enum class EntryAxis : int32_t {
    None = -1,
    X = 0,  // the path enters across an x edge
    Z = 1,  // across a z edge
  };
  engine::Vector3 entryPoint;
  engine::Vector3 exitPoint;
  engine::Vector3 turnPoint;
  EntryAxis entryAxis = EntryAxis::None;
  bool turns = false;
  bool descending = false;
  bool climbing = false;
  float edgeTolerance = 5.5f;
  float heightStep = 0.1f;
  float lowestHeight = 0.0f;
  bool viewMounted = false;
  bool done = false;

  // ---- ability hooks ----
  void Begin() override;
  // The state's step, the camera's zoom, TrackLine, then StepFlight.
  void Step() override;
  void OnDestroy() override;
  // The strike at the path point of the shot index; nothing past the path.
  void ApplyPathStep() override;
  void PlayPathStepEffect() override;

  // ---- operations ----
  void TrackLine();
  void BeginLaunch();
  // The air unit, the path and its markers; records the path (command 31).
  void Launch();
  void BeginRun();
  // One strike, recorded as command 30; also the replay's entry (on the
  // prefab's component). Without the type's combat data or level it hits
  // nothing.
  void ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant, int32_t shot);
  void PlacePathMarkers(const std::vector<engine::Vector3>& points);
  void ShowPathMarker(int32_t index);
  void EndRun();
  void ClearObjects();
  void CenterCamera();
  void FinishAiming();
  void UseFractionZoom();

  // ---- the flight ----
  // Entry, exit and turn points of the path across the map's edge bands.
  void FindEdgePoints();
  // One call's descent or climb of the air unit; the climb's end ends the run.
  void StepFlight();
  engine::IEnumerator MountView(engine::Ref<BattleUnit> unit);

  // The replay of one record of code 29, 30 or 31 on the component of the
  // type's prefab; a record of another shape is refused (false, an error
  // line).
  static bool ReplayRecord(const CommandRecord& record);

  // The prefab's ability: the row's first mount is the view camera's
  // object (a camera, the second listener and the glow child come with
  // the class); its aim camera is the row's.
  static BattleAbility* BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) const;
  // Out of the registry through the panel's ability (this one without a
  // panel); destroys this component.
  void Discard();
  bool ReachedExitSide(const engine::Vector3& local) const;
  bool TryMountView(BattleUnit* unit);
  void SetViewTilt(float degrees);
};

}  // namespace game
