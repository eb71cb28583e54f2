/*
 * Runs a bombing run as a state machine: Aiming until a line is drawn, Pause, Launch, Run and
 * Done, with Step advancing it by battle time. Launch spawns the air unit and derives path points,
 * edge points and markers from the line; Run then strikes the path points in turn, while
 * StepFlight separately lowers the unit towards the exit side and climbs away. Whichever ends
 * first, the run's time or the climb, calls EndRun and then Discard. The states share one timer,
 * zeroed at each change, and a hit list that spares entities already struck in the run. Path,
 * start and shots are also logged, and ReplayRecord rebuilds markers and strikes from such
 * records.
 */
#include "game/battle/abilities/BombingRunAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <limits>

#include "engine/log/Debug.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/MovementLayer.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

// Record values are 64 bits wide; those to be narrowed are tested with this first, since a plain
// cast would silently change a value that is too large.
bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The direction should have length 1 for the distance to be in ground units; a negative distance
// lies behind the origin.
FixedVector Along(FixedVector origin, FixedVector direction, float distance) {
  return origin + FixedVector::Scale(direction, Fixed::FromFloat(distance));
}

// The zero vector stands for a point not found yet, both for the entry and for the exit.
bool IsUnset(const engine::Vector3& v) { return v == engine::Vector3::zero; }

bool Within(float v, float low, float high) { return v >= low && v <= high; }

// The edge bands: near 0 and near 48 on an axis.
bool InEdgeBand(float v) { return Within(v, -1.5f, 1.5f) || Within(v, 47.0f, 49.0f); }

// Picks the edge a movement on one axis heads for: 0 for a negative difference, kFarEdge for a
// positive one and also for zero.
float EdgeToward(float delta) { return delta < 0.0f ? 0.0f : BombingRunAbility::kFarEdge; }

}  // namespace

// ---- ability hooks ----

void BombingRunAbility::Begin() {
  BattleAbility::Begin();
  state = RunState::Aiming;
  if (engine::GameObject* hint = PrefabSpawner::SpawnModel(kHintModel)) {
    // Parented without keeping the world pose, so the local position and scale set next are
    // relative to the map root.
    hint->transform()->SetParent(BattleSettings::MapRoot.Get(), false);
    hint->transform()->SetLocalPosition(kHintPosition);
    hint->transform()->SetLocalScale(kHintScale);
    hintObject = hint;
  }
  hitList.clear();
  finished = false;
  ClearAimPoints();
  // The ability's own camera and listener stay off until there is a model to carry them;
  // TryMountView switches the camera on.
  if (engine::Camera* camera = viewCamera.Get()) camera->SetEnabled(false);
  if (engine::Behaviour* view = secondView.Get()) view->SetEnabled(false);
  BattleViewEvents::Show(EffectsLevelLowered{true});
  shotInterval = kShotInterval;
}

void BombingRunAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  switch (state) {
    case RunState::Aiming:
      // For the first kArmingDelay the hover point is merely remembered and no line can be taken.
      // After that armed is set and aimTime starts counting from zero.
      if (timer > kArmingDelay) {
        aimTime = aimTime + dt;
        armed = true;
      } else {
        aimTime = Fixed::Zero;
        timer = timer + dt;
        armed = false;
        if (const AbilityAim aim = Battle::Current().aim(); aim.present) lastTouchPoint = aim.hover;
      }
      break;
    case RunState::Pause:
      if (timer > kPause) {
        BeginLaunch();
      } else {
        timer = timer + dt;
      }
      break;
    case RunState::Launch:
      // The first launch happens on the first step of this state, without waiting for the
      // interval.
      if (timer > kLaunchInterval || launches == 0) {
        Launch();
        ++launches;
        if (launches == kMaxLaunches) {
          timer = Fixed::Zero;
          BeginRun();
        }
      } else {
        timer = timer + dt;
      }
      break;
    case RunState::Run:
      if (timer > shotInterval) {
        // Damage and marker both use the present shotIndex, so it is raised only after the two
        // calls.
        ApplyPathStep();
        PlayPathStepEffect();
        timer = Fixed::Zero;
        ++shotIndex;
        // The length is tested on strike steps alone, so the run ends with the first strike after
        // kRunSeconds has passed, not at the exact moment.
        if (Fixed::GreaterThanFloat(runTime, kRunSeconds)) {
          BattleViewEvents::Show(EffectsLevelRestored{true});
          EndRun();
          Discard();  // destroys this component: nothing may follow
          return;
        }
      } else {
        // Only steps without a strike count toward the run's length.
        timer = timer + dt;
        runTime = runTime + dt;
      }
      break;
    case RunState::Done:
      if (timer > kDoneDelay && !done) {
        done = true;
      } else {
        timer = timer + dt;
      }
      break;
  }
  // The battle camera's zoom is the view's, on frame time.
  if (fractionZoom) {
    zoomTime += engine::Time::deltaTime();
    // Events stop once a second of frame time has passed, so the fraction sent stays below 1.
    if (zoomTime < 1.0f) BattleViewEvents::Show(CameraZoomedToFraction{zoomTime});
  }
  if (approachZoom) {
    zoomTime += engine::Time::deltaTime();
    BattleViewEvents::Show(CameraHeightEased{static_cast<float>(cameraTargetHeight), zoomTime});
  }
  // Comes after the state switch, so a line taken here moves the state to Pause now and is first
  // acted on in the next step.
  TrackLine();
  // Both points are set by FindEdgePoints during Launch, so no flight happens before that.
  // StepFlight may destroy this component and therefore has to stay the last call.
  if (!IsUnset(entryPoint) && !IsUnset(exitPoint)) StepFlight();
}

void BombingRunAbility::OnDestroy() {
  BattleViewEvents::Show(EffectsLevelRestored{true});
  // A run that ended normally has been through EndRun already; calling it again covers an ability
  // removed early, so EndRun must bear being run twice.
  EndRun();
  BattleViewEvents::Show(AimArrowHidden{view});
  BattleViewEvents::Show(AimFrozen{false});
  BattleAbility::OnDestroy();
  if (engine::GameObject* unit = airUnitObject.Get()) engine::Object::DestroyImmediate(unit);
  airUnitObject.Reset();
  ClearObjects();
}

void BombingRunAbility::ApplyPathStep() {
  // The path can run out before the run's time does; later strike steps then do nothing but count
  // on.
  if (shotIndex < 0 || static_cast<size_t>(shotIndex) >= pathPoints.size()) return;
  const engine::Vector3& p = pathPoints[static_cast<size_t>(shotIndex)];
  const FixedVector point = FixedVector::FromFloats(p.x, p.z);
  ApplyStrike(typeId, level, point.x, point.y, -1, shotIndex);
}

void BombingRunAbility::PlayPathStepEffect() {
  if (shotIndex < 0 || static_cast<size_t>(shotIndex) >= pathPoints.size()) return;
  ShowPathMarker(shotIndex);
}

// ---- operations ----

void BombingRunAbility::TrackLine() {
  // Returns at once unless aiming is armed, so a line drawn during the arming delay is not taken
  // in that time.
  if (state != RunState::Aiming || !armed) return;
  if (!LineStrikeAbility::TakeDrawnLine(*this, lastLineStart, aimTime, true)) return;
  state = RunState::Pause;
  timer = Fixed::Zero;
  // The taken line stays where it is for the launch.
  BattleViewEvents::Show(AimFrozen{true});
  BattleViewEvents::Show(AimArrowConfirmed{view});
}

// Leaves aiming without waiting for a drawn line; unlike TrackLine it neither freezes the aim nor
// confirms the arrow.
void BombingRunAbility::FinishAiming() {
  if (state != RunState::Aiming) return;
  state = RunState::Pause;
  timer = Fixed::Zero;
}

// The two zooms share zoomTime, so starting one has to switch the other off, or the time would
// advance twice in a step. CenterCamera does the reverse.
void BombingRunAbility::UseFractionZoom() {
  approachZoom = false;
  fractionZoom = true;
  zoomTime = 0.0f;
}

// Takes the scene out of aiming: arrow and hint go, the panel is told, and the camera moves to the
// map's centre. The state test makes a call from another state harmless.
void BombingRunAbility::BeginLaunch() {
  if (state != RunState::Pause) return;
  state = RunState::Launch;
  timer = Fixed::Zero;
  BattleViewEvents::Show(AimArrowHidden{view});
  if (engine::GameObject* hint = hintObject.Get()) engine::Object::DestroyImmediate(hint);
  hintObject.Reset();
  // The panel gives the battle view back; the windows come back at the run's end.
  BattleViewEvents::Show(AimingEnded{view});
  ClearObjects();
  CenterCamera();
}

void BombingRunAbility::CenterCamera() {
  fractionZoom = false;
  approachZoom = true;
  zoomTime = 0.0f;
  CentreCameraOnMap();
}

void BombingRunAbility::Launch() {
  // Played before any check, so the launch is heard even when no air unit is named or none can be
  // spawned.
  PlayClip(launchSound);
  if (airUnitName.empty()) return;
  engine::GameObject* unitObject = BattleUnit::SpawnEffectWithValue(airUnitName);
  if (unitObject == nullptr) return;
  airUnitObject = unitObject;

  engine::Vector3 s;
  engine::Vector3 e;
  LineStrikeAbility::DragPoints(s, e);
  // Two equal points would leave no direction to normalise. With both at (10, 0, 20) the first
  // becomes (11, 0, 21), which gives a diagonal of about (0.71, 0.71).
  if (engine::Vector3::Distance(s, e) <= 0.0f) s = {e.x + 1.0f, e.y, e.z + 1.0f};
  const FixedVector a = FixedVector::FromFloats(s.x, s.z);
  const FixedVector b = FixedVector::FromFloats(e.x, e.z);

  engine::Transform* t = unitObject->transform();
  // The rotation the unit was spawned with is read before parenting and set again as the local
  // one, so it counts relative to the map root.
  const engine::Quaternion spawned = t->rotation();
  t->SetParent(BattleSettings::MapRoot.Get(), false);
  t->SetLocalRotation(spawned);
  airUnit = unitObject->GetComponent<BattleUnit>();
  BattleUnit* unit = airUnit.Get();
  StartCoroutine(MountView(airUnit));

  // Points from the drag's second point to its first. The unit starts behind the second point and
  // heads past it along this direction.
  const FixedVector u = (a - b).Normalized();
  if (unit != nullptr) {
    unit->SetPosition(Along(b, u, -kUnitSpawnBehind));
    unit->SetTroopType(kAirUnitType);
    unit->LeaveOutOfStateHash();
    unit->movementLayer = kLayerAir;  // an air unit flies straight
    unit->moveSpeed = Fixed::FromRaw(kUnitSpeed * Fixed::kOneRaw);
    const engine::Vector3 p = t->localPosition();
    // The rise is added to the local height after SetPosition has placed the unit; StepFlight
    // later works it down again.
    t->SetLocalPosition({p.x, p.y + kUnitRise, p.z});
  }
  // An existing path is kept, so a further launch flies and strikes along the same points.
  // FindEdgePoints reads the path and must come after this.
  if (pathPoints.empty()) pathPoints = LineStrikeAbility::BuildPath(b, u);
  FindEdgePoints();
  if (unit != nullptr) {
    unit->CreatePathAgent();
    // Placed anew once the agent exists, so the path is requested from kUnitStartBehind and not
    // from the earlier spawn position.
    unit->SetPosition(Along(b, u, -kUnitStartBehind));
    unit->RequestPath(Along(b, u, kUnitHeadBeyond));
  }
  PlacePathMarkers(pathPoints);
  BattleCommandLog::Instance().RecordBombingRunPath(pathPoints);
}

void BombingRunAbility::BeginRun() {
  // Zeroing runTime gives the strikes their full length, and the state test keeps the start from
  // being logged twice for a run.
  if (state != RunState::Launch) return;
  state = RunState::Run;
  timer = Fixed::Zero;
  runTime = Fixed::Zero;
  BattleCommandLog::Instance().RecordBombingRunStart();
}

void BombingRunAbility::ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant,
                                    int32_t shot) {
  const FixedVector point{x, y};
  // Logged before the level row is looked up, so the shot is on record even when no row exists and
  // no damage follows.
  BattleCommandLog::Instance().RecordBombingRunShot(strikeLevel, point, casterVariant, shot);
  const CombatDataEntry* data = CombatDataRegistry::Instance().Find(type);
  const CombatDataLevel* entry = data != nullptr ? data->FindLevelEntry(strikeLevel) : nullptr;
  if (entry == nullptr) return;
  DamageMessage hit(entry->Amount, std::string(), 1000, 2);
  hit.detachHitEffect = false;
  // The hit list is carried from shot to shot, so an entity within the radius of several path
  // points is struck by the first one alone.
  LineStrikeAbility::StrikeEachOnce(point, entry->DamageRadius, hit, hitList);
}

void BombingRunAbility::PlacePathMarkers(const std::vector<engine::Vector3>& points) {
  pathMarkers.clear();
  for (const engine::Vector3& p : points) {
    engine::GameObject* marker = PrefabSpawner::GetPooled(kMarkerName);
    if (marker == nullptr) continue;  // that point has no marker
    // Placed but hidden; ShowPathMarker reveals each one as its strike comes.
    marker->SetActive(false);
    engine::Vector3 world = GroundToWorld(p);
    // The height is set after the conversion to world space, so markers lie at kMarkerHeight
    // whatever height the map root has.
    world.y = kMarkerHeight;
    marker->transform()->SetPosition(world);
    marker->transform()->SetLocalEulerAngles(engine::Vector3::zero);
    pathMarkers.emplace_back(marker);
  }
}

void BombingRunAbility::ShowPathMarker(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= pathMarkers.size()) return;
  const size_t i = static_cast<size_t>(index);
  engine::GameObject* marker = pathMarkers[i].Get();
  if (marker == nullptr) return;
  marker->SetActive(true);
  // A lone marker has no neighbour to face, and i - 1 would wrap round below zero, so it is shown
  // without turning or sound. With three markers the first faces the second, the second the third,
  // and the third the second.
  if (pathMarkers.size() < 2) return;
  // Each marker points along the path; the last one back at its neighbour.
  const size_t neighbour = i + 1 < pathMarkers.size() ? i + 1 : i - 1;
  if (engine::GameObject* next = pathMarkers[neighbour].Get()) marker->transform()->LookAt(next->transform());
  PlayClip(markerSound);
}

// Shared by the timed end, the end of the climb and OnDestroy. Clearing the hit list here lets a
// later run strike the same entities again.
void BombingRunAbility::EndRun() {
  state = RunState::Done;
  ResumeWindows();
  // The markers stay in the scene.
  pathMarkers.clear();
  ClearAimPoints();
  timer = Fixed::Zero;
  hitList.clear();
}

void BombingRunAbility::ClearObjects() {
  if (engine::GameObject* hint = hintObject.Get()) engine::Object::DestroyImmediate(hint);
  hintObject.Reset();
}

void BombingRunAbility::Discard() { AbilityRegistry::Instance().RemoveAbility(this); }

void BombingRunAbility::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) const {
  engine::AudioSource* source = BattleHost::Current().Scene().audio;
  if (clip && source != nullptr && GraphicsSettings::Instance().IsSoundOn()) source->PlayOneShot(clip);
}

// ---- the flight ----

void BombingRunAbility::FindEdgePoints() {
  // Finds where the path enters and leaves the map from the points lying in an edge band. A
  // straight example: entry (20, 0, 1) and last point (20, 0, 48) give entry axis Z and no change
  // in x, so the next band point sets the exit to x 20 and z kFarEdge.
  if (pathPoints.size() <= 1) return;
  const engine::Vector3 last = pathPoints.back();
  entryAxis = EntryAxis::None;
  for (const engine::Vector3& p : pathPoints) {
    const bool inX = InEdgeBand(p.x);
    if (!inX && !InEdgeBand(p.z)) continue;
    if (IsUnset(entryPoint)) {
      entryPoint = p;
      // A corner lies in both bands: the x band decides.
      entryAxis = inX ? EntryAxis::X : EntryAxis::Z;
      continue;
    }
    const float dx = last.x - entryPoint.x;
    const float dz = last.z - entryPoint.z;
    if (entryAxis == EntryAxis::Z && dx == 0.0f) {
      if (IsUnset(exitPoint)) {
        turns = false;
        exitPoint = {p.x, p.y, EdgeToward(dz)};
      }
      continue;
    }
    if (entryAxis == EntryAxis::X && dz == 0.0f) {
      if (IsUnset(exitPoint)) {
        exitPoint = {EdgeToward(dx), p.y, p.z};
        turns = false;
      }
      continue;
    }
    // A slanted path: later band points move the exit and turn points on.
    turns = true;
    // A slanted path has two edges it may cross. With entry (0, 0, 10), last point (30, 0, 48) and
    // a band point (29, 0, 47), the exit lies at x kFarEdge with z 47 and the turn point at x 29
    // with z kFarEdge.
    exitPoint = {EdgeToward(dx), p.y, p.z};
    turnPoint = {p.x, p.y, EdgeToward(dz)};
  }
  // Without a second band point the path's last point is the exit, and without any band point its
  // first is the entry. The axis then stays None, and StepFlight still gets both points it needs.
  if (IsUnset(exitPoint)) exitPoint = last;
  if (IsUnset(entryPoint)) entryPoint = pathPoints.front();
}

bool BombingRunAbility::ReachedExitSide(const engine::Vector3& local) const {
  // Compares the unit with the exit along the axis it flies on, within the tolerance. A slanted
  // path counts as arrived at whichever of its two edges comes first, and a path without an entry
  // axis accepts either coordinate.
  const float t = edgeTolerance;
  const bool nearExitX = Within(local.x, exitPoint.x - t, exitPoint.x + t);
  const bool nearExitZ = Within(local.z, exitPoint.z - t, exitPoint.z + t);
  if (entryAxis == EntryAxis::None) return nearExitZ || nearExitX;
  if (turns) return Within(local.z, turnPoint.z - t, turnPoint.z + t) || nearExitX;
  return entryAxis == EntryAxis::Z ? nearExitZ : nearExitX;
}

void BombingRunAbility::StepFlight() {
  BattleUnit* unit = airUnit.Get();
  // The unit can be destroyed during the flight; the run then ends by its time alone.
  if (finished || !BattleEntity::Present(unit)) return;
  engine::Transform* t = unit->transform();
  if (!descending && !climbing) {
    descending = true;
    SetViewTilt(kViewTilt);
  }
  engine::Vector3 p = t->localPosition();
  if (descending) {
    // Faster while high; the first band starts strictly above 20.
    float steps = 0.0f;
    if (p.y > 20.0f) {
      steps = 6.0f;
    } else if (p.y > 12.0f) {
      steps = 4.0f;
    } else if (p.y > 10.0f) {
      steps = 3.0f;
    } else if (p.y > 5.0f) {
      steps = 2.0f;
    } else if (p.y > 2.0f) {
      steps = 1.0f;
    }
    // At height 15 the drop is four times heightStep, at 6 twice, and at 2 or lower nothing, so
    // the descent levels out by itself.
    p.y -= steps * heightStep;
    t->SetLocalPosition(p);
    // Updated on each descending step, so when the climb begins it holds the height from which the
    // climb is measured.
    lowestHeight = p.y;
    if (ReachedExitSide(p)) {
      descending = false;
      climbing = true;
      SetViewTilt(kViewTilt);
    }
  }
  // The step that reaches the exit side falls through to here and already makes the first rise.
  if (!climbing) return;
  p.y += heightStep;
  t->SetLocalPosition(p);
  if (engine::Camera* camera = viewCamera.Get()) {
    engine::Vector3 e = camera->transform()->localEulerAngles();
    // Eases the view up by one degree a step: 12 becomes 11, 10 and 9, and below 10 it stays.
    if (e.x >= 10.0f) {
      e.x -= 1.0f;
      camera->transform()->SetLocalEulerAngles(e);
    }
  }
  // The end depends on height gained, not on the state, so the flight can finish the run before
  // its time is up.
  if (p.y < lowestHeight + kClimbHeight) return;
  finished = true;
  climbing = false;
  BattleViewEvents::Show(EffectsLevelRestored{true});
  EndRun();
  Discard();  // destroys this component: nothing may follow
}

void BombingRunAbility::SetViewTilt(float degrees) {
  if (engine::Camera* camera = viewCamera.Get()) camera->transform()->SetLocalEulerAngles({degrees, 0.0f, 0.0f});
}

// Returns false while the unit has no model, which tells MountView to try again. A missing camera
// still counts as mounted, since there is nothing to attach.
bool BombingRunAbility::TryMountView(BattleUnit* unit) {
  engine::GameObject* model = BattleEntity::Present(unit) ? unit->GetModel() : nullptr;
  if (model == nullptr) return false;
  viewMounted = true;
  if (engine::Camera* camera = viewCamera.Get()) {
    engine::Transform* c = camera->transform();
    c->SetParent(model->transform(), false);
    c->SetLocalPosition(engine::Vector3::zero);
    c->SetLocalEulerAngles({kViewTilt, 0.0f, 0.0f});
    // Begin switched the camera off; it comes on only once it sits on the model with its tilt set.
    camera->SetEnabled(true);
    if (engine::Transform* child = c->Find(kViewChildName)) child->gameObject()->SetActive(true);
  }
  return true;
}

engine::IEnumerator BombingRunAbility::MountView(engine::Ref<BattleUnit> unit) {
  // The model may come a few frames after the unit.
  co_await engine::WaitForSeconds{0.1f};
  if (TryMountView(unit.Get())) co_return;
  co_await engine::WaitForSeconds{0.1f};
  if (TryMountView(unit.Get())) co_return;
  // After two failed tries a new coroutine takes over, so the waiting goes on until a model turns
  // up. The reference is passed by value and stays valid across the waits.
  StartCoroutine(MountView(unit));
}

// ---- replay ----

bool BombingRunAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  const int64_t code = record.size() >= 2 ? record[1] : -1;
  if (code == static_cast<int64_t>(CommandCode::Ability153Started) && record.size() == 2) {
    return true;  // the run's start shows only as the replay bar's notice
  }
  // A path record has its code at index 1 and pairs of x and z from index 2 on, hence the even
  // size: six entries hold two points.
  bool path = code == static_cast<int64_t>(CommandCode::Ability153Path) && record.size() % 2 == 0;
  for (size_t i = 2; path && i < record.size(); ++i) path = FitsInt32(record[i]);
  // A shot holds level, raw x, raw y, caster variant and shot index at 2 to 6. Level, variant and
  // index are narrowed to 32 bits further down, hence their range test.
  const bool shot = code == static_cast<int64_t>(CommandCode::Ability153Cast) && record.size() == 7 &&
                    FitsInt32(record[2]) && FitsInt32(record[5]) && FitsInt32(record[6]);
  if (!path && !shot) {
    engine::Debug::LogError("Malformed bombing run record refused");
    return false;
  }
  // Records act on the prefab's ability, not on a new cast. A path record leaves its markers
  // there, so it has to come before the shots that reveal them.
  auto* ability = dynamic_cast<BombingRunAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  if (ability == nullptr) {
    engine::Debug::LogError("Bombing run prefab missing: the record is not replayed");
    return false;
  }
  if (path) {
    std::vector<engine::Vector3> points;
    points.reserve((record.size() - 2) / 2);
    for (size_t i = 2; i + 1 < record.size(); i += 2) {
      points.push_back({static_cast<float>(record[i]), kMarkerHeight, static_cast<float>(record[i + 1])});
    }
    // A path starts a run: every run hits each entity once, as the live
    // ability's own list does, so an earlier run does not spare the
    // entities of a later one.
    ability->hitList.clear();
    ability->PlacePathMarkers(points);
    return true;
  }
  // The index is not compared with the path here; ShowPathMarker ignores one out of range, and the
  // damage is dealt regardless.
  const int32_t index = static_cast<int32_t>(record[6]);
  ability->ApplyStrike(kTypeId, static_cast<int32_t>(record[2]), Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4]),
                       static_cast<int32_t>(record[5]), index);
  ability->ShowPathMarker(index);
  return true;
}

// ---- prefabs ----

BattleAbility* BombingRunAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  auto* ability = root.AddComponent<BombingRunAbility>();
  // Without a mount the ability has no camera or listener, which is why their uses elsewhere test
  // for null.
  if (engine::Transform* view = AbilityPrefabFactory::FindMount(root, row, 0)) {
    ability->viewCamera = view->gameObject()->AddComponent<engine::Camera>();
    ability->secondView = view->gameObject()->AddComponent<engine::AudioListener>();
    // Created inactive; TryMountView finds this child by name and activates it together with the
    // camera.
    engine::GameObject::Create(kViewChildName, view)->SetActive(false);
  }
  ability->markerSound = PrefabSpawner::GetSoundPrefab(kMarkerSoundName);
  ability->launchSound = PrefabSpawner::GetSoundPrefab(kLaunchSoundName);
  return ability;
}

}  // namespace game
