/*
 * Flies a unit in straight legs across the map joined by circular turns, shooting at what lies
 * ahead. Each leg runs along a fixed heading through the target point to the edge of the ground;
 * on arrival a new target point is chosen and a loop turns the flyer until it points there, which
 * starts the next leg. SetMotion both records a motion and runs its set-up, so one call can pass
 * through several motions. Bursts run beside the motions on their own state, so one begun on a leg
 * can go on into the loop. Seekers hunt from a home point with the secondary sensor, while the
 * others use the primary one and always have somewhere to fly.
 */
#include "game/battle/units/StrafingFlyer.h"

#include <algorithm>
#include <array>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/DecoySummonAbility.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/SoundManager.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {

// Half, the cosine of 60 degrees: a target counts as ahead up to 60 degrees to either side of the
// heading.
constexpr Fixed kFacingCosine = Fixed::FromRaw(Fixed::kOneRaw / 2);
// A defender's forced order reaches anywhere.
constexpr Fixed kForcedOrderRange = Fixed::FromRaw(999 * Fixed::kOneRaw);
// The leg's ray starts this far ahead of the flyer.
constexpr Fixed kRayLength = Fixed::FromRaw(400 * Fixed::kOneRaw);
// How far ahead of its muzzle a strafing shot aims.
constexpr Fixed kStrafeReach = Fixed::FromRaw(5 * Fixed::kOneRaw);
constexpr float kSpread = 0.15f;
// The base map's size in cells: without a target the flyer heads for its centre.
constexpr int32_t kBaseMapSize = 50;
// A target point on the flyer itself would shrink the loop for ever.
constexpr int32_t kMaxShrinks = 32;

// cos and sin of k x 20 degrees for k = 0 to 4 (0 to 80 degrees); the
// other multiples of 20 degrees follow by reflection.
constexpr std::array<float, 5> kCos20 = {1.0f, 0.93969262f, 0.76604444f, 0.5f, 0.17364818f};
constexpr std::array<float, 5> kSin20 = {0.0f, 0.34202014f, 0.64278761f, 0.8660254f, 0.98480775f};

std::pair<Fixed, Fixed> CosSin20(int32_t k) {
  // The remainder of a negative number is negative in C++, so 18 is added to bring k into 0 to 17:
  // -1 becomes 17, which is 340 degrees.
  k = ((k % 18) + 18) % 18;
  float c = 0.0f, s = 0.0f;
  if (k <= 4) {
    c = kCos20[static_cast<size_t>(k)];
    s = kSin20[static_cast<size_t>(k)];
  } else if (k <= 8) {  // 180 - a
    // For k = 7, 140 degrees, this reads entry 2 and gives -cos 40 and sin 40.
    c = -kCos20[static_cast<size_t>(9 - k)];
    s = kSin20[static_cast<size_t>(9 - k)];
  } else if (k <= 13) {  // 180 + a
    c = -kCos20[static_cast<size_t>(k - 9)];
    s = -kSin20[static_cast<size_t>(k - 9)];
  } else {  // 360 - a
    c = kCos20[static_cast<size_t>(18 - k)];
    s = -kSin20[static_cast<size_t>(18 - k)];
  }
  return {Fixed::FromFloat(c), Fixed::FromFloat(s)};
}

// The offset turned by k x 20 degrees about the up axis (the engine's
// turn: x toward -z for positive angles), in the ground plane (x, z).
FixedVector Turn(FixedVector v, int32_t k) {
  const auto [c, s] = CosSin20(k);
  // For example (1, 0) turned by one step becomes about (0.94, -0.34).
  return {Fixed::Multiply(v.x, c) + Fixed::Multiply(v.y, s), Fixed::Multiply(v.y, c) - Fixed::Multiply(v.x, s)};
}

Fixed Dot(FixedVector a, FixedVector b) { return Fixed::Multiply(a.x, b.x) + Fixed::Multiply(a.y, b.y); }

}  // namespace

// ---- unit overrides ----

void StrafingFlyer::RegisterInWorld() {
  ChangeState(kStateThinking);
  BattleWorld& world = BattleWorld::Instance();
  if (seeker) {
    // The sensor checks keep a repeated call from registering twice, and a home point that is
    // already set is kept.
    if (!secondarySensor) secondarySensor = world.RegisterSeeker(this, targetLayers, kind, GetAttackRange(), Fixed::Zero);
    if (homePoint == kNoHome) homePoint = position;
  } else if (!primarySensor) {
    primarySensor = world.RegisterTarget(this, targetLayers, kind, GetAttackRange(), Fixed::Zero);
  }
  flightSpeed = GetMoveSpeed(moveSpeed).ToFloat();
  // The agent must exist before the first motion is set, because SetMotion may go straight on to a
  // leg and request its path.
  CreatePathAgent();
  SetMotion(kMotionPickTarget);
}

std::pair<bool, int32_t> StrafingFlyer::Behave() {
  const bool stunned = IsDisabled();
  // Being disabled halts the walk along a leg and keeps new bursts from starting; StepLoop does
  // not look at it.
  if (pathAgent && pathAgent->GetMode() == PathAgent::kModeWalk && !stunned) pathAgent->Step(GetStepFactor());
  switch (motion) {
    case kMotionPickTarget:
      ChooseTarget();
      break;
    case kMotionLeg: {
      if (pathAgent && pathAgent->GetMoveState() == PathAgent::kStateArrived) {
        SetMotion(kMotionNextPoint);
        break;
      }
      // A burst under way blocks the search until StepBurst or a new leg sets the phase back to
      // cruising.
      if (attackPhase != kPhaseCruising || stunned) break;
      // With a forced order the ordinary search is skipped even when the ordered target is not yet
      // ahead, so it cannot put another target in its place.
      if (seeker && moveOrderForced && ForceOrderTarget()) {
        if (IsFacing(moveOrderTarget.Get())) SetAttackPhase(kPhaseStrafing);
        break;
      }
      TargetSensor* sensor = OwnSensor();
      if (sensor == nullptr) break;
      sensor->Search();
      CombatEntity* target = sensor->GetTarget();
      if (!BattleEntity::Present(target) || !IsFacing(target)) break;
      const int32_t c = target->GetCategory();
      // Heavy units are asked about first: they are of the unit category too and would otherwise
      // be strafed.
      if (IsHeavyUnit(target)) {
        SetAttackPhase(kPhaseHeavy);
      } else if (c == kCategoryBuilding || c == kCategoryArmedStructure || c == kCategoryUnit ||
                 c == kCategoryCommander) {
        SetAttackPhase(kPhaseStrafing);
      }
      break;
    }
    case kMotionLoop:
      StepLoop();
      break;
    default:
      break;
  }
  // Stepped in every motion and after the choice above, so a burst chosen in this call fires its
  // first shot in this call.
  StepBurst();
  return {false, 0};
}

void StrafingFlyer::OnRemoved() {
  burstKind = 0;
  // With an empty path StepLoop returns at once.
  loopPath.clear();
  BattleUnit::OnRemoved();
}

// The given rotation is ignored, and the call makes the flyer choose its next point and loop. Code
// here that only wants to turn the model must name BattleUnit::SetOrientation; calling this
// override from SetUpLeg would throw the flyer back out of its leg.
void StrafingFlyer::SetOrientation(const engine::Quaternion& /*rotation*/) { SetMotion(kMotionNextPoint); }

// ---- motions ----

void StrafingFlyer::SetMotion(int32_t m) {
  // Stored before the set-up runs, since the set-up may call SetMotion again and the innermost
  // motion has to be the one that stays.
  motion = m;
  switch (m) {
    case kMotionPickTarget:
      ChooseTarget();
      break;
    case kMotionLeg:
      SetUpLeg();
      break;
    case kMotionLoop:
      SetUpLoop();
      break;
    case kMotionNextPoint:
      ChooseNextPoint();
      break;
    default:
      break;
  }
}

bool StrafingFlyer::PickTargetPoint() {
  TargetSensor* sensor = OwnSensor();
  if (sensor != nullptr) sensor->Search();
  CombatEntity* chase = sensor != nullptr ? sensor->GetSightedTarget() : nullptr;
  if (BattleEntity::Present(chase)) {
    targetPoint = chase->position;
    return true;
  }
  // A seeker with nothing in sight gets no point and targetPoint keeps its old value. The others
  // always get one: the map centre (25, 25), or the target of the first active decoy that has one
  // present.
  if (seeker) return false;
  targetPoint = FixedVector{Fixed::FromRaw(int64_t{kBaseMapSize} * Fixed::kOneRaw / 2),
                            Fixed::FromRaw(int64_t{kBaseMapSize} * Fixed::kOneRaw / 2)};
  for (const engine::Ref<BattleAbility>& ability : AbilityRegistry::Instance().GetActive()) {
    const auto* decoy = dynamic_cast<const DecoySummonAbility*>(ability.Get());
    if (decoy != nullptr && BattleEntity::Present(decoy->targetEntity.Get())) {
      targetPoint = decoy->targetEntity->position;
      break;
    }
  }
  return true;
}

void StrafingFlyer::ChooseTarget() {
  // Defenders without a target wait in motion 1.
  if (PickTargetPoint()) SetMotion(kMotionLeg);
}

bool StrafingFlyer::FindLegEnd(FixedVector& end) const {
  // The ground is the world's grid, [0, width] x [0, height]; the ray comes
  // back from 400 ahead, so it meets the ground where the line last leaves
  // it, not farther than the ray's start.
  const BattleWorld& world = BattleWorld::Instance();
  const Fixed bounds[2] = {Fixed::FromRaw(int64_t{world.GetGridWidth()} * Fixed::kOneRaw),
                           Fixed::FromRaw(int64_t{world.GetGridHeight()} * Fixed::kOneRaw)};
  const Fixed origin[2] = {position.x, position.y};
  const Fixed dir[2] = {heading.x, heading.y};
  Fixed enter = Fixed::FromRaw(INT64_MIN / 4);
  Fixed leave = Fixed::FromRaw(INT64_MAX / 4);
  // Each axis gives the span of distances at which the line is within the ground, and the spans
  // are intersected. On a 50 x 50 grid from (10, 20) with heading (1, 0), x gives -10 to 40 and y
  // sets no limit, so the leg ends at (50, 20).
  for (int axis = 0; axis < 2; ++axis) {
    // A line parallel to this axis would divide by zero. It is either within the bounds all along
    // or never.
    if (dir[axis] == Fixed::Zero) {
      if (origin[axis] < Fixed::Zero || origin[axis] > bounds[axis]) return false;
      continue;
    }
    Fixed a = Fixed::Divide(Fixed::Zero - origin[axis], dir[axis]);
    Fixed b = Fixed::Divide(bounds[axis] - origin[axis], dir[axis]);
    // With a negative heading the far bound comes first.
    if (a > b) std::swap(a, b);
    enter = Fixed::Max(enter, a);
    leave = Fixed::Min(leave, b);
  }
  // Either the spans do not overlap and the line misses the ground, or the ground begins beyond
  // the ray.
  if (enter > leave || enter > kRayLength) return false;
  end = FixedVector::Add(position, FixedVector::Scale(heading, Fixed::Min(leave, kRayLength)));
  return true;
}

void StrafingFlyer::SetUpLeg() {
  // Set before FindLegEnd, which reads it, and then kept for the whole leg, so the flyer does not
  // follow a target that moves. IsFacing and the strafing aim use it too.
  heading = FixedVector::Subtract(targetPoint, position);
  heading.Normalize();
  FixedVector end;
  if (pathAgent && FindLegEnd(end)) {
    pathAgent->RequestPathToPoint(end.x, end.y);
    BattleUnit::SetOrientation(OrientationFor(FixedVector::Subtract(pathAgent->GetTargetPoint(), position)));
  }
  // Done even when no path was requested; it also frees the flyer to pick a new target while an
  // earlier burst is still firing.
  SetAttackPhase(kPhaseCruising);
}

void StrafingFlyer::SetUpLoop() {
  // -1 is the lowest cosine, so the first positive one in IsPastTarget counts as approaching.
  lastDot = Fixed::FromRaw(-Fixed::kOneRaw);
  approaching = false;
  // The heading turned by 90 degrees: (x, z) to (z, -x).
  FixedVector side{heading.y, Fixed::Zero - heading.x};
  side.Normalize();
  loopRadius = kLoopRadius;
  loopCentre = FixedVector::Add(position, FixedVector::Scale(side, Fixed::FromFloat(loopRadius)));
  // No tangent of a circle passes through a point inside it, so a flyer circling round its target
  // would never come to point at it. The circle shrinks toward the flyer until the target lies
  // outside.
  for (int32_t n = 0; n < kMaxShrinks && FixedVector::Distance(loopCentre, targetPoint) <= Fixed::FromFloat(loopRadius);
       ++n) {
    loopRadius *= kLoopShrink;
    loopCentre = FixedVector::Add(position, FixedVector::Scale(side, Fixed::FromFloat(loopRadius)));
  }
  // Points from the centre back to the flyer, so the path starts at its present position without a
  // jump. With heading (0, 1), back is (-1, 0) and the first turn gives about (-0.94, 0.34), which
  // leads off along the heading.
  const FixedVector back{Fixed::Zero - side.x, Fixed::Zero - side.y};
  loopPath.assign(1, position);
  for (int32_t i = 1; i <= kLoopPoints; ++i) {
    FixedVector v = Turn(back, i);
    v.Normalize();
    loopPath.push_back(FixedVector::Add(loopCentre, FixedVector::Scale(v, Fixed::FromFloat(loopRadius))));
  }
  loopElapsed = Fixed::Zero;
  loopDuration = Fixed::FromFloat(flightSpeed * 0.75f);
}

void StrafingFlyer::StepLoop() {
  if (loopPath.size() < 2) return;
  loopElapsed = loopElapsed + BattleClock::GetDeltaTime();
  const int64_t segments = static_cast<int64_t>(loopPath.size()) - 1;
  // Linear in time over equal segments; a zero length ends at once.
  const Fixed t = loopDuration > Fixed::Zero ? Fixed::Divide(loopElapsed, loopDuration)
                                             : Fixed::FromRaw(Fixed::kOneRaw);
  // The share of the time is capped at 1 and spread over the segments. With 18 segments and a
  // quarter of the time gone, along is 4.5: halfway through segment 4.
  const Fixed along = Fixed::FromRaw(std::min(t.Raw(), Fixed::kOneRaw) * segments);
  // At the full time along equals the segment count; the cap then gives the last segment with a
  // fraction of 1 and keeps k + 1 within the path.
  const int64_t k = std::min<int64_t>(along.Raw() / Fixed::kOneRaw, segments - 1);
  const Fixed frac = Fixed::FromRaw(along.Raw() - k * Fixed::kOneRaw);
  const FixedVector a = loopPath[static_cast<size_t>(k)];
  const FixedVector b = loopPath[static_cast<size_t>(k + 1)];
  SetPosition(FixedVector::Lerp(a, b, frac));
  FixedVector forward = FixedVector::Subtract(b, a);
  forward.Normalize();
  BattleUnit::SetOrientation(OrientationFor(forward));
  // A finished circle that never saw the cosine fall flies on as well.
  if (IsPastTarget(forward) || t.Raw() >= Fixed::kOneRaw) {
    loopPath.clear();
    SetMotion(kMotionLeg);
  }
}

void StrafingFlyer::ChooseNextPoint() {
  if (seeker) {
    TargetSensor* sensor = OwnSensor();
    if (!(moveOrderForced && ForceOrderTarget()) && sensor != nullptr) {
      // Puts the sensor back to its normal range, which an earlier forced order may have widened
      // to 999.
      sensor->SetRange(GetAttackRange());
      sensor->Search();
    }
    CombatEntity* chase = sensor != nullptr ? sensor->GetSightedTarget() : nullptr;
    // A seeker with nothing to chase circles back toward home.
    targetPoint = BattleEntity::Present(chase) ? chase->position : homePoint;
    targetPointWorld = targetPoint.ToVector3();
    SetMotion(kMotionLoop);
    return;
  }
  // The result can be ignored: only seekers can be left without a point, and they have returned
  // above.
  PickTargetPoint();
  SetMotion(kMotionLoop);
}

bool StrafingFlyer::ForceOrderTarget() {
  auto* hunting = dynamic_cast<UnitSensor*>(secondarySensor.get());
  // Tells the callers to fall back on the ordinary search.
  if (hunting == nullptr) return false;
  hunting->SetRange(kForcedOrderRange);
  hunting->SetTarget(moveOrderTarget.Get());
  return true;
}

// ---- tests ----

bool StrafingFlyer::IsFacing(const CombatEntity* entity) const {
  if (entity == nullptr) return false;
  FixedVector to = FixedVector::Subtract(entity->position, position);
  to.Normalize();
  FixedVector h = heading;
  h.Normalize();
  // Both vectors have length 1, so this is the cosine of the angle between them: 45 degrees off
  // gives 0.71 and passes, 70 degrees gives 0.34 and fails.
  return Dot(to, h) >= kFacingCosine;
}

bool StrafingFlyer::IsHeavyUnit(const CombatEntity* entity) {
  if (!BattleEntity::Present(entity) || entity->GetCategory() != kCategoryUnit) return false;
  return dynamic_cast<const BattleUnit*>(entity) != nullptr && IsHeavy(entity->GetTroopType());
}

bool StrafingFlyer::HasHeavyTarget() const {
  TargetSensor* sensor = OwnSensor();
  CombatEntity* target = sensor != nullptr ? sensor->GetTarget() : nullptr;
  return IsHeavyUnit(target) && target->GetState() != kStateDead;
}

// Keeps state between calls, so it is to be asked once per loop step; SetUpLoop resets it. It
// reports the first step after the best alignment: with cosines -0.2, 0.3, 0.9, 1.0, 0.95 the
// answer is true at 0.95. Values of zero or less are not recorded, so the part of the circle flown
// away from the target does not count as an approach.
bool StrafingFlyer::IsPastTarget(FixedVector forward) {
  FixedVector to = FixedVector::Subtract(targetPoint, position);
  to.Normalize();
  forward.Normalize();
  const Fixed d = Dot(forward, to);
  if (approaching && d < lastDot) return true;
  if (d > Fixed::Zero) {
    approaching = d >= lastDot;
    lastDot = d;
  }
  return false;
}

// ---- bursts ----

void StrafingFlyer::SetAttackPhase(int32_t phase) {
  attackPhase = phase;
  // Cruising changes only the phase and leaves a running burst alone, because burstKind is what
  // StepBurst goes by.
  if (phase != kPhaseStrafing && phase != kPhaseHeavy) return;
  burstKind = phase;
  burstShots = 0;
  burstWait = Fixed::Zero;
  if (GraphicsSettings::Instance().IsSoundOn()) SoundManager::Instance().Play(GetView().Get(), kBurstClip);
}

void StrafingFlyer::StepBurst() {
  if (burstKind == 0) return;
  burstWait = burstWait - BattleClock::GetDeltaTime();
  if (burstWait > Fixed::Zero) return;
  const bool heavy = burstKind == kPhaseHeavy;
  // A heavy burst needs its target before each shot and ends when that dies or is lost. A strafing
  // burst fires on without one.
  if (burstShots >= kMaxBurstShots || IsDisabled() || (heavy && !HasHeavyTarget())) {
    burstKind = 0;
    SetAttackPhase(kPhaseCruising);
    return;
  }
  if (GetState() == kStateDead) {
    burstKind = 0;
    return;
  }
  FireShot(burstShots % 2);
  ++burstShots;
  // The interval is added to what is left, not set, so a late tick does not slow the rate: a wait
  // of -0.03 with an interval of 0.2 leaves 0.17. At most one shot leaves per call.
  burstWait = burstWait + GetSpeed();
}

void StrafingFlyer::FireShot(int32_t muzzleIndex) {
  // Shots alternate between the two muzzles; a model without the named child fires from its own
  // origin.
  engine::Transform* muzzle = transform()->Find(kMuzzles[muzzleIndex]);
  if (muzzle == nullptr) muzzle = transform();
  const engine::Vector3 from = muzzle->position();
  ProjectileFactory& factory = ProjectileFactory::Instance();
  if (burstKind == kPhaseHeavy) {
    TargetSensor* sensor = OwnSensor();
    auto* target = dynamic_cast<BattleUnit*>(sensor != nullptr ? sensor->GetTarget() : nullptr);
    // The target itself is passed here and the aim point stays zero. The strafing shot below does
    // the reverse: no target, only a point.
    factory.FireAimedShot(this, target, Fixed::Zero, Fixed::Zero, !seeker, from, {0.0f, 0.0f, 0.0f});
    if (BattleEntity::Present(target) && target->GetModel() != nullptr) {
      ShowMuzzleFlash(muzzle, target->GetModel()->transform()->position());
    }
    return;
  }
  // The drawn spread only: the shot lands at the aim point.
  const engine::Vector3 spread =
      transform()->rotation() * engine::Vector3{engine::Random::Range(-kSpread, kSpread),
                                                engine::Random::Range(-kSpread, kSpread), 0.0f};
  engine::Transform* root = BattleSettings::MapRoot.Get();
  // Aim points are in the map root's space, with z as the second coordinate, while the muzzle
  // position is in world space. A muzzle at (10, 20) with heading (0, 1) aims at (10, 25).
  const engine::Vector3 local = root != nullptr ? root->InverseTransformPoint(from) : from;
  const FixedVector aim =
      FixedVector::Add(FixedVector::FromFloats(local.x, local.z), FixedVector::Scale(heading, kStrafeReach));
  factory.FireAimedShot(this, nullptr, aim.x, aim.y, !seeker, from, {spread.x, spread.y, spread.z});
  const engine::Vector3 aimWorld = root != nullptr ? root->TransformPoint(aim.ToVector3()) : aim.ToVector3();
  ShowMuzzleFlash(muzzle, aimWorld);
}

void StrafingFlyer::ShowMuzzleFlash(engine::Transform* muzzle, const engine::Vector3& point) {
  if (muzzle == nullptr) return;
  if (engine::Transform* flash = muzzle->Find(kFlashChild)) {
    flash->LookAt(point);
    // Switching it off and on again starts a flash that is still active afresh.
    flash->gameObject()->SetActive(false);
    flash->gameObject()->SetActive(true);
    return;
  }
  engine::GameObject* flash = PrefabSpawner::GetPooled(kFlashPrefab);
  if (flash == nullptr) return;
  // The name is what lets the next shot find this flash under the muzzle and reuse it, so the pool
  // is asked only once per muzzle while the flash stays there.
  flash->SetName(kFlashChild);
  flash->transform()->SetPosition(muzzle->position());
  flash->transform()->LookAt(point);
  // Parented with its world placement kept, so the position and direction just set still hold and
  // the flash then moves with the muzzle.
  flash->transform()->SetParent(muzzle, true);
  flash->SetActive(true);
}

}  // namespace game
