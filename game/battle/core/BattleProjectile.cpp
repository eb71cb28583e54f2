/*
 * Carries a shot from launch to impact and back to the free state for reuse. Each launch method
 * stores the shooter, the hit values and the start and aim points, sets up the motion where the
 * shot has a flight, and ends in FinishLaunch; Step then moves the shot until it has arrived and
 * its script is done. Aiming reads the target and the motion kind, so both are set before it.
 * Points are kept twice: in world space as floats, and on the map's ground as FixedVector.
 */
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleProjectile.h"

#include <variant>

#include "engine/assets/Instantiate.h"
#include "engine/math/Random.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitShotValues.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/ResourceLoader.h"

namespace game {

namespace {

constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOneRaw);
// Entity models of projectiles load from this resource bundle.
constexpr int32_t kEntityModelBundle = 11;

// Follows the battle's own kind, so the replay of a wave-defence stage answers as the stage did
// when it was fought.
bool IsUnitScreenMode() { return BattleHost::Current().WaveDefenceBattle(); }

// The first transform named `name` among the object's and its active
// descendants', in the order GetComponentsInChildren<Transform> lists them
// (the object, then each child's subtree in turn; an inactive object hides
// its subtree), without asking every component whether it is a transform.
engine::Transform* FindActiveNamed(engine::Transform* t, const char* name) {
  const engine::GameObject* object = t->gameObject();
  if (!object->activeInHierarchy()) return nullptr;
  if (object->name() == name) return t;
  for (int i = 0; i < t->childCount(); ++i) {
    if (engine::Transform* found = FindActiveNamed(t->GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

// While no map root is set, the map's local space counts as world space. WorldToMap falls back the
// same way, so the two stay each other's inverse.
engine::Vector3 MapToWorld(FixedVector ground, float height) {
  const engine::Vector3 local = ground.ToVector3AtHeight(height);
  engine::Transform* root = BattleSettings::MapRoot.Get();
  return root != nullptr ? root->TransformPoint(local) : local;
}

engine::Vector3 WorldToMap(const engine::Vector3& world) {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  return root != nullptr ? root->InverseTransformPoint(world) : world;
}

void BattleProjectile::ResetToStart() {
  // Among the launches only LaunchGroundShot sets this flag and only LaunchAimedShot clears it;
  // the others take it as they find it, so a reused shot needs it cleared here.
  wideAreaOnce = false;
  battleView.Reset();
}

// ---- entity ----

void BattleProjectile::Init() {
  CombatEntity::Init();
  category = kCategory;
  updateGroup = -1;
}

void BattleProjectile::Step() {
  CombatEntity::Step();
  if (Battle::Current().world().stopped) {
    // A beam keeps drawing (its damage waits); nothing else moves.
    if (motionKind == kMotionBeam && GetState() == kStateFlying && launched) StepBeam();
    return;
  }
  Move();
  // An arrived shot stays in use until its script has finished. Freed earlier, it would have its
  // object switched off by EnterState while the script still had steps to run.
  if (GetState() == kStateArrived && IsScriptFinished()) ChangeState(kStateFree);
}

void BattleProjectile::EnterState() {
  CombatEntity::EnterState();
  if (GetState() == kStateFree) gameObject()->SetActive(false);
}

void BattleProjectile::Activate() {
  gameObject()->SetActive(true);
  ChangeState(kStateFlying);
}

// The visuals are cleared before the state change, because entering the free state switches the
// object off. Dropping the references keeps a waiting shot from pointing at its last fight:
// LaunchMarker, for one, reads effectTarget without setting it, and a stale one would draw the
// marker to the wrong entity.
void BattleProjectile::Recycle() {
  for (auto* emitter : gameObject()->GetComponentsInChildren<engine::ParticleEmitter>(true)) emitter->ClearParticles();
  for (auto* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop();
  if (engine::LineRenderer* line = GetLine()) line->SetWidth(0.0f, 0.0f);
  ChangeState(kStateFree);
  target.Reset();
  targetAnchor.Reset();
  shooter.Reset();
  effectSource.Reset();
  effectTarget.Reset();
}

engine::LineRenderer* BattleProjectile::GetLine() const {
  engine::GameObject* model = GetModel();
  return model != nullptr ? model->GetComponent<engine::LineRenderer>() : nullptr;
}

void BattleProjectile::SetModel(const ScriptAction& action) {
  const std::string name = PickVariant(action.GetText(ScriptKeys::Name));
  // The same model is kept across launches; only a change of name costs a destroy and a load.
  if (name == GetModelName()) return;
  if (engine::GameObject* old = GetModel()) engine::Object::Destroy(old);
  SetModel(static_cast<engine::GameObject*>(nullptr));
  // The name is stored before the load is tried, so a name without a prefab leaves the shot
  // without a model and is not loaded again until another name comes in between.
  SetModelName(name);
  if (name.empty()) return;
  engine::GameObject* prefab = ResourceLoader::Instance().Load(kEntityModelBundle, name).prefab;
  if (prefab == nullptr) return;
  engine::GameObject* model = engine::Instantiate(prefab);
  model->SetName(name);
  model->transform()->SetParent(transform(), true);
  model->transform()->SetLocalPosition(engine::Vector3::zero);
  SetModel(model);
}

// ---- launches ----

void BattleProjectile::FinishLaunch() {
  // Undoes what the last flight left: time runs from zero and the impact counts as not yet
  // applied. The launched flag is what lets Step go on drawing a beam in a stopped world.
  elapsed = Fixed::Zero;
  impactApplied = false;
  launched = true;
}

// A missing key gives curve 0 or a zero motion vector. A key that is there must hold exactly the
// type asked for, since std::get throws std::bad_variant_access on any other.
void BattleProjectile::ReadAction(const ScriptAction& action, engine::Vector3& motion) {
  // Shots without a curve or motion values fly linearly with the defaults.
  const ScriptValue* c = action.Find(ScriptKeys::Curve);
  curve = c != nullptr ? std::get<int16_t>(*c) : 0;
  const ScriptValue* v = action.Find(ScriptKeys::Vector);
  motion = v != nullptr ? std::get<engine::Vector3>(*v) : engine::Vector3::zero;
}

// Without a present target this returns with the aim points untouched, which is why
// LaunchGroundShot and LaunchAimedShot then fill in targetPoint themselves.
void BattleProjectile::Aim() {
  undrawnAimPoint.reset();  // a pooled shot keeps none from its last flight
  CombatEntity* t = target.Get();
  if (!Present(t)) return;
  engine::Transform* tt = t->transform();
  targetAnchor.Reset();
  if (engine::Transform* anchor = FindActiveNamed(tt, kHitAnchorName)) targetAnchor = anchor;
  if (engine::Transform* anchor = targetAnchor.Get()) {
    targetPoint = anchor->position();
    // The aim is also kept as an offset from the target's origin. An anchored aim gets no scatter
    // and leaves undrawnAimPoint empty, so SetupStreakDirect measures to targetPoint itself.
    aimOffset = targetPoint - tt->position();
  } else {
    aimOffset = {0.0f, t->GetViewOffset().y, 0.0f};
    // The scatter moves the drawn aim point only: engine random is fine here
    // (flight times leave it out).
    const int32_t footprint = t->GetFootprintWidth();
    // The scatter radius is a seventh of the footprint unless the shot arcs: footprint 3 gives
    // about 0.43. An arc takes 2 below footprint 3 and half the footprint from there on, so 2
    // gives 2, 3 gives 1.5 and 4 gives 2.
    const float r = motionKind != kMotionArc ? static_cast<float>(footprint) / 7.0f
                    : footprint < 3         ? 2.0f
                                            : static_cast<float>(footprint) / 2.0f;
    // Has to be taken before the random offset is added to aimOffset below, or the flight time
    // would vary with it.
    undrawnAimPoint = tt->position() + aimOffset;
    const engine::Vector2 disc = engine::Random::insideUnitCircle();
    aimOffset = aimOffset + engine::Vector3{disc.x * r, 0.0f, disc.y * r};
    targetPoint = tt->position() + aimOffset;
  }
  // The ground point is the target's own battle position and has no part in the scatter.
  targetGroundPoint = t->GetPosition();
}

// Reads motion as speed in x, streak length in y and beam width in z. A zero speed, as an action
// without a vector gives, becomes 1 so that the division below is defined.
void BattleProjectile::SetupStreakDirect(const engine::Vector3& motion) {
  speed = Fixed::FromFloat(motion.x);
  if (speed == Fixed::Zero) speed = kOne;
  // Measured to the undrawn aim point, so the arrival tick never depends on
  // the engine's random numbers.
  const engine::Vector3 aim = undrawnAimPoint.value_or(targetPoint);
  flightTime = Fixed::Divide(Fixed::FromFloat(engine::Vector3::Distance(startPoint, aim)), speed);
  if (flightTime == Fixed::Zero) flightTime = kMinimumFlightTime;
  beamWidth = motion.z;
  const Fixed h = Fixed::FromFloat(motion.y);
  // The streak length is a time within the flight, and 0 or anything longer than the flight means
  // all of it. With speed 200 and y 0.05, a distance of 100 flies about 0.5 and keeps 0.05, while
  // a distance of 8 flies about 0.04 and is cut to that.
  streakLength = h != Fixed::Zero && h <= flightTime ? h : flightTime;
}

int32_t BattleProjectile::BonusKindFor(int32_t targetLayers) {
  return targetLayers == 3 ? 9 : targetLayers == 2 ? 8 : 0;
}

// Copies what LaunchFromStructure and LaunchGroundShot share. It must run before Aim, which needs
// the target and picks the scatter by motionKind. Without damage the shot still flies and carries
// zero.
void BattleProjectile::TakeStructureShot(ArmedStructure* from, bool withDamage) {
  shooter = from;
  target = from->GetTarget();
  damage = withDamage ? from->GetAttackDamage() : Fixed::Zero;
  areaRadius = from->GetAreaRadius();
  motionKind = from->motionKind;
  hitMode = from->hitMode;
  damageKind = from->damageKind;
  bonusKind = BonusKindFor(from->targetLayers);
  bonusFactor = from->bonusFactor;
}

void BattleProjectile::LaunchFromStructure(ArmedStructure* from, const ScriptAction& action, int32_t category_,
                                           bool air, bool seeker, bool withDamage) {
  appliesCombatData = false;
  reaimCount = 0;
  includeAirList = false;
  TakeStructureShot(from, withDamage);
  accuracy = from->GetAccuracy();
  criticalChance = from->GetCriticalChance();
  targetCategory = category_;
  targetIsAir = air;
  targetIsSeeker = seeker;
  shooterKind = kShooterStructure;
  // The start is read from the shot's own transform, so the caller has to place the shot before
  // launching it.
  startPoint = transform()->position();
  startGroundPoint = from->GetPosition();
  engine::Vector3 motion;
  ReadAction(action, motion);
  Aim();
  SetupMotion(motion.x, motion.y, motion.z);
  FinishLaunch();
}

void BattleProjectile::LaunchFromUnit(BattleUnit* from, const ScriptAction& action, int32_t category_, bool air,
                                      bool seeker, bool withDamage) {
  appliesCombatData = false;
  reaimCount = 0;
  includeAirList = false;
  UnitShotValues values;
  from->GetUnitShotValues(values);
  shooter = from;

  CombatEntity* chosen = nullptr;
  // A present chain target wins over everything else. A focusing unit with a picker asks
  // PickFocusTarget while its focus entity is present, and falls back to the sensor's target when
  // that entity is gone or the pick gives none. A focusing unit without a picker gets no target at
  // all, and a unit that does not focus takes the sensor's.
  if (CombatEntity* chained = values.chainTarget.Get(); Present(chained)) {
    chosen = chained;
  } else if (values.focus) {
    if (values.hasFocusPicker) {
      if (Present(values.focusEntity.Get())) {
        chosen = from->PickFocusTarget();
        if (chosen == nullptr) chosen = from->GetSensorTarget();
      } else {
        chosen = from->GetSensorTarget();
      }
      // Only a choice made through the focus picker is recorded here, the sensor fallback
      // included; chain targets and plain sensor targets are not.
      if (chosen != nullptr) {
        BattleCommandLog::Instance().RecordFocusTarget(from->GetId(), chosen->GetCategory(), chosen->GetId());
      }
    }
  } else {
    chosen = from->GetSensorTarget();
  }
  target = chosen;

  damage = withDamage ? from->GetAttackDamage() : Fixed::Zero;
  areaRadius = values.areaRadius;
  hitMode = values.hitMode;
  damageKind = values.damageKind;
  bonusKind = values.bonusKind;
  bonusFactor = values.bonusFactor;
  accuracy = values.accuracy;
  criticalChance = values.criticalChance;
  motionKind = values.motionKind;
  targetCategory = category_;
  targetIsAir = air;
  targetIsSeeker = seeker;
  shooterKind = kShooterUnit;
  // Only a focus shot starts at the muzzle, and only if there is one; otherwise the shot's own
  // transform is the start. The ground start is the unit's position in either case.
  engine::Transform* muzzle = values.focus ? values.muzzle.Get() : nullptr;
  startPoint = muzzle != nullptr ? muzzle->position() : transform()->position();
  startGroundPoint = from->GetPosition();
  engine::Vector3 motion;
  ReadAction(action, motion);
  Aim();
  SetupMotion(motion.x, motion.y, motion.z);
  FinishLaunch();
}

void BattleProjectile::LaunchFromCategory7(HiddenTrap* from, bool air, bool seeker, bool withDamage) {
  appliesCombatData = false;
  reaimCount = 0;
  includeAirList = false;
  shooter = from;
  damage = withDamage ? from->ApplyAttackBuff(from->damage) : Fixed::Zero;
  areaRadius = from->areaRadius;
  damageKind = from->damageKind;
  accuracy = BattleSettings::HitRollRange;
  criticalChance = Fixed::Zero;
  // Without a drawn trap kind the shot is applied at once.
  motionKind = 0;
  hitMode = from->hitMode;
  // The trap itself is the fallback aim, so aimed is never null: an area hit goes off where the
  // trap lies, and the other hit modes do the same when there is no sensor or it has no target.
  CombatEntity* aimed = from;
  if (hitMode != kHitAreaAtPoint) {
    CombatEntity* sensed = from->sensor ? from->sensor->GetTarget() : nullptr;
    if (sensed != nullptr) aimed = sensed;
  }
  target = aimed;
  targetPoint = aimed->transform()->position();
  targetGroundPoint = aimed->GetPosition();
  targetIsAir = air;
  targetIsSeeker = seeker;
  shooterKind = kShooterTrap;
  startPoint = transform()->position();
  startGroundPoint = from->GetPosition();
  FinishLaunch();
}

// Chooses between two kinds of hit. A present effect target is hit alone and receives the combat
// data, and the given point is ignored; otherwise the target is dropped and the area around the
// point is hit. Since Aim may run here, callers set motionKind first.
void BattleProjectile::AimAtEffectTarget(FixedVector ground, const engine::Vector3& world) {
  if (Present(effectTarget.Get())) {
    target = effectTarget;
    combatDataOnTarget = true;
    hitMode = kHitSingle;
    Aim();
    return;
  }
  target.Reset();
  combatDataOnTarget = false;
  hitMode = kHitAreaAtPoint;
  targetPoint = world;
  targetGroundPoint = ground;
}

// effectTarget is read but not set here, so a caller that wants the marker to go for an entity
// sets it beforehand. Without one, the shot starts and lands on the same ground point, made from x
// and z.
void BattleProjectile::LaunchMarker(int32_t dataId, int32_t level, float x, float y, float z) {
  appliesCombatData = true;
  reaimCount = 0;
  includeAirList = false;
  const FixedVector tapped = FixedVector::FromFloats(x, z);
  SetPosition(tapped);
  startPoint = transform()->position();
  startGroundPoint = tapped;
  effectSource.Reset();
  combatDataId = dataId;
  combatDataLevel = level;
  accuracy = BattleSettings::HitRollRange;
  criticalChance = Fixed::Zero;
  curve = 12;
  motionKind = kMotionArc;
  shooterKind = kShooterPoint;
  AimAtEffectTarget(tapped, {x, y, z});
  SetupMotion(x, y, z);
  FinishLaunch();
}

void BattleProjectile::LaunchUnitAction(CommanderUnit* from, const ScriptAction& action, int32_t dataId,
                                        int32_t level) {
  appliesCombatData = true;
  reaimCount = 0;
  includeAirList = false;
  shooter = from;
  startPoint = transform()->position();
  startGroundPoint = from->GetPosition();
  position = from->GetPosition();
  effectSource = from;
  // Must be set before AimAtEffectTarget, which decides by it; the skill point counts only when
  // this target is not present.
  effectTarget = from->GetSkillTarget();
  combatDataId = dataId;
  combatDataLevel = level;
  accuracy = BattleSettings::HitRollRange;
  criticalChance = Fixed::Zero;
  motionKind = action.GetInt16(ScriptKeys::MotionKind);
  shooterKind = kShooterPoint;
  engine::Vector3 motion;
  ReadAction(action, motion);
  const FixedVector point = from->GetSkillPoint();
  engine::Transform* root = BattleSettings::MapRoot.Get();
  // The skill point is a map position, so the drawn aim goes through the map root, while the
  // ground aim keeps the point as it is.
  AimAtEffectTarget(point, root != nullptr ? root->TransformPoint(point.ToVector3()) : point.ToVector3());
  SetupMotion(motion.x, motion.y, motion.z);
  // A pooled shot forgets the handlers of its last shooter.
  ClearEventHandlers(7);
  CopyEventHandlers(7, *from);
  FinishLaunch();
}

// Belongs to no entity: shooter, target and both effect references are dropped, so nothing of an
// earlier flight can steer it. Start and aim come from fixed values and the given point alone.
void BattleProjectile::LaunchCameraStrike(int32_t level, float x, float y, float z) {
  appliesCombatData = true;
  reaimCount = 0;
  includeAirList = false;
  shooter.Reset();
  target.Reset();
  effectSource.Reset();
  effectTarget.Reset();
  combatDataId = kCameraStrikeData;
  combatDataLevel = level;
  combatDataOnTarget = false;
  accuracy = BattleSettings::HitRollRange;
  criticalChance = Fixed::Zero;
  motionKind = kMotionArc;
  hitMode = kHitSingle;
  curve = 21;
  shooterKind = kShooterCameraStrike;

  engine::Transform* view = battleView.Get();
  // Both ends are first brought into the battle view's local space, and the result is used as map
  // coordinates: x and z give the ground point, and the map root turns the whole into a world
  // point. Without a view or a root, that conversion is left out.
  auto throughView = [view](const engine::Vector3& p) { return view != nullptr ? view->InverseTransformPoint(p) : p; };
  const engine::Vector3 start =
      throughView({kCameraStrikeStart[0], kCameraStrikeStart[1], kCameraStrikeStart[2]});
  startGroundPoint = FixedVector::FromFloats(start.x, start.z);
  engine::Transform* root = BattleSettings::MapRoot.Get();
  startPoint = root != nullptr ? root->TransformPoint(start) : start;
  const engine::Vector3 aim = throughView({x, y, z});
  targetGroundPoint = FixedVector::FromFloats(aim.x, aim.z);
  targetPoint = root != nullptr ? root->TransformPoint(aim) : aim;
  // The other launches start where the shot already stands or from a given point; here the object
  // itself is moved to the computed start.
  transform()->SetPosition(startPoint);
  SetupMotion(20.0f, 40.0f, 0.0f);
  FinishLaunch();
}

void BattleProjectile::LaunchGroundShot(ArmedStructure* from, const ScriptAction& action, FixedVector targetGround,
                                        FixedVector startGround, Fixed startHeight, std::array<float, 3> values) {
  appliesCombatData = false;
  reaimCount = 3;
  TakeStructureShot(from, true);
  accuracy = BattleSettings::HitRollRange;
  criticalChance = Fixed::Zero;
  targetCategory = kCategoryBuilding;
  targetIsAir = false;
  // Seekers are targets in every battle except a wave-defence one.
  targetIsSeeker = !IsUnitScreenMode();
  includeAirList = true;
  shooterKind = kShooterStructure;
  wideAreaOnce = true;
  launchValues = values;
  startGroundPoint = startGround;
  startPoint = MapToWorld(startGround, startHeight.ToFloat());
  engine::Vector3 motion;
  ReadAction(action, motion);
  Aim();
  // The shot lands on the given point; a live target only steers the drawing.
  targetGroundPoint = targetGround;
  // Aim leaves targetPoint alone when the target is gone, so the given ground point, at height 0,
  // becomes the drawn one too. This has to come before the motion is set up, because
  // SetupStreakDirect measures its distance to it.
  if (!Present(target.Get())) targetPoint = MapToWorld(targetGround, 0.0f);
  if (motionKind == kMotionStreak) {
    SetupStreakDirect(motion);
  } else {
    SetupMotion(motion.x, motion.y, motion.z);
  }
  FinishLaunch();
}

void BattleProjectile::LaunchAimedShot(BattleUnit* from, CombatEntity* aimed, FixedVector targetGround, bool seeker,
                                       float x, float y, float z, std::array<float, 3> values) {
  appliesCombatData = false;
  reaimCount = 1;
  includeAirList = false;
  UnitShotValues unit;
  from->GetUnitShotValues(unit);
  shooter = from;
  target = aimed;
  // Whether the target is present decides the kind of shot: a present one is hit alone, while a
  // null or vanished one turns the shot into an area hit at targetGround.
  const bool live = Present(aimed);
  damage = from->GetAttackDamage();
  areaRadius = unit.areaRadius;
  motionKind = unit.motionKind;
  damageKind = unit.damageKind;
  bonusKind = BonusKindFor(from->targetLayers);
  bonusFactor = unit.storedBonusFactor;
  accuracy = BattleSettings::HitRollRange;
  criticalChance = Fixed::Zero;
  hitMode = live ? kHitSingle : kHitAreaAtPoint;
  targetIsAir = live;
  targetIsSeeker = seeker;
  targetCategory = kCategoryBuilding;
  shooterKind = kShooterUnit;
  wideAreaOnce = false;
  curve = 21;
  launchValues = values;
  startPoint = {x, y, z};
  // The start is given in world space, so it is brought back to the map before its x and z can
  // serve as the ground start.
  const engine::Vector3 local = WorldToMap(startPoint);
  startGroundPoint = FixedVector::FromFloats(local.x, local.z);
  Aim();
  // Has to follow Aim, which would otherwise replace the given point with the live target's own
  // position.
  targetGroundPoint = targetGround;
  if (!live) targetPoint = MapToWorld(targetGround, 0.0f);
  // There is no action to read here, so the motion values are fixed. For a streak they mean speed
  // 200, streak length 0.05 and beam width 0.1.
  const engine::Vector3 motion{200.0f, 0.05f, 0.1f};
  if (motionKind == kMotionStreak) {
    SetupStreakDirect(motion);
  } else {
    SetupMotion(motion.x, motion.y, motion.z);
  }
  FinishLaunch();
}

}  // namespace game
