// The flight of a launched projectile, by motion kind. Arrival is decided
// on Fixed times (the battle clock's delta) and ground distances; drawn
// positions in between are floats that feed nothing back.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/media/LineRenderer.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatDataRegistry.h"

namespace game {

namespace {

constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOneRaw);

bool IsUnitScreenMode() { return BattleHost::Current().WaveDefenceBattle(); }

// A Fixed fraction as the float the drawing uses.
float Fraction(Fixed a, Fixed b) { return Fixed::Divide(a, b).ToFloat(); }
// Capped at 1 but with no lower bound. The divisor must not be zero, which is why SetupMotion
// replaces a flight time of 0.
float ClampedFraction(Fixed a, Fixed b) { return Fixed::Min(Fixed::Divide(a, b), kOne).ToFloat(); }

}  // namespace

// Measured between the simulated ground points, so moving the drawn targetPoint during flight
// changes no flight time.
Fixed BattleProjectile::GroundDistance() const { return FixedVector::Distance(startGroundPoint, targetGroundPoint); }

// Any `curve` outside 0 to 5 is linear. t is passed on unclamped, so callers keep it in range.
float BattleProjectile::EvaluateCurve(float a, float b, float t) const {
  const FixedMath& m = FixedMath::Instance();
  switch (curve) {
    case 0:
      return m.EaseInQuad(a, b, t);
    case 1:
      return m.EaseOutQuad(a, b, t);
    case 2:
      return m.EaseInOutQuad(a, b, t);
    case 3:
      return m.EaseInCubic(a, b, t);
    case 4:
      return m.EaseOutCubic(a, b, t);
    case 5:
      return m.EaseInOutCubic(a, b, t);
    default:
      return engine::Mathf::Lerp(a, b, t);
  }
}

// All three axes use the same t, so the path stays a straight line and the curve changes only the
// pace along it.
engine::Vector3 BattleProjectile::EvaluateCurve(const engine::Vector3& a, const engine::Vector3& b, float t) const {
  return {EvaluateCurve(a.x, b.x, t), EvaluateCurve(a.y, b.y, t), EvaluateCurve(a.z, b.z, t)};
}

// Two parabola halves that meet level at the peak, at f = 0.5. With start 0, peak 4 and end 2, f =
// 0.25 gives 3, f = 0.5 gives 4 and f = 0.75 gives 3.5.
float BattleProjectile::ArcHeight(float f, float start, float end) const {
  const float p = arcPeakHeight;
  if (f <= 0.5f) return start - (2.0f * f) * (2.0f * f - 2.0f) * (p - start);
  const float u = 2.0f * (f - 0.5f);
  return p + u * u * (end - p);
}

// x is the ground speed, except for a beam, where it is the total time. y is the arc angle, the
// beam's hold time or the streak's tail delay; z is the line width. A rising launch gets nothing
// here, so its flightTime must be set elsewhere.
void BattleProjectile::SetupMotion(float x, float y, float z) {
  // A speed of 0 becomes 1, since the flight times divide by it.
  auto groundSpeed = [x] {
    const Fixed s = Fixed::FromFloat(x);
    return s == Fixed::Zero ? kOne : s;
  };
  switch (motionKind) {
    case kMotionArc: {
      speed = groundSpeed();
      flightTime = Fixed::Divide(GroundDistance(), speed);
      if (flightTime == Fixed::Zero) flightTime = kMinimumFlightTime;
      const engine::Vector3 direction = targetPoint - startPoint;
      if (direction != engine::Vector3::zero) transform()->SetRotation(engine::Quaternion::LookRotation(direction));
      arcAngle = y;
      if (y != 0.0f) {
        const float d = engine::Vector2::Distance({startPoint.x, startPoint.z}, {targetPoint.x, targetPoint.z});
        // Mean height of both ends plus half the ground distance times the tangent of the angle:
        // heights 0 and 2, distance 10 and 45 degrees give 1 + 5 = 6. StepArc keeps this peak even
        // while targetPoint follows a moving target.
        arcPeakHeight = (startPoint.y + targetPoint.y) * 0.5f + d * 0.5f * std::tan(y * engine::Mathf::PI / 180.0f);
      }
      break;
    }
    case kMotionBeam:
      flightTime = Fixed::FromFloat(x);
      if (flightTime == Fixed::Zero) flightTime = kMinimumFlightTime;
      beamHoldTime = Fixed::FromFloat(y);
      beamWidth = z;
      break;
    case kMotionStreak: {
      speed = groundSpeed();
      flightTime = Fixed::Divide(GroundDistance(), speed);
      if (flightTime == Fixed::Zero) flightTime = kMinimumFlightTime;
      beamWidth = z;
      const Fixed h = Fixed::FromFloat(y);
      // The delay is used only when it is non-zero and fits in the flight, otherwise the tail
      // waits a whole flight time. For a 2 s flight, 0.5 stays 0.5, while 0 or 3 becomes 2.
      streakLength = h != Fixed::Zero && flightTime >= h ? h : flightTime;
      break;
    }
    case kMotionRolling: {
      speed = groundSpeed();
      const FixedVector g = targetGroundPoint - startGroundPoint;
      transform()->SetLocalRotation(engine::Quaternion::LookRotation({g.x.ToFloat(), 0.0f, g.y.ToFloat()}));
      // No flight time is set: the hazard rolls on past its aim point until kRollingLifetime ends
      // it.
      velocity = FixedVector::Scale(g.Normalized(), speed);
      break;
    }
    default:
      break;
  }
}

void BattleProjectile::Move() {
  if (GetState() != kStateFlying || !launched) return;
  switch (motionKind) {
    case kMotionArc:
      StepArc();
      break;
    case kMotionBeam:
      StepBeam();
      break;
    case kMotionStreak:
      StepStreak();
      break;
    case kMotionRolling:
      StepRolling();
      break;
    case kMotionRise:
      StepRise();
      break;
    default:
      break;
  }
}

void BattleProjectile::ArriveNow() {
  Impact();
  ChangeState(kStateArrived);
}

void BattleProjectile::StepArc() {
  CombatEntity* t = target.Get();
  // Without a live target the last aim point stands and the shot flies on to it.
  if (hitMode < kHitAreaAtPoint && Present(t)) targetPoint = t->transform()->position() + aimOffset;
  const float f = ClampedFraction(elapsed, flightTime);
  const bool unitScreen = IsUnitScreenMode();
  // On the unit screen the shot is drawn at its target at once.
  const engine::Vector3 from = unitScreen ? targetPoint : startPoint;
  engine::Vector3 p = EvaluateCurve(from, targetPoint, f);
  engine::Vector3 direction = unitScreen ? engine::Vector3::zero : targetPoint - startPoint;
  engine::Transform* own = transform();
  if (arcAngle != 0.0f) {
    p.y = ArcHeight(f, startPoint.y, targetPoint.y);
    const engine::Vector3 old = own->position();
    own->SetPosition(p);
    // An arc faces along the movement of this step, a flat shot along the whole line from start to
    // target.
    direction = p - old;
  } else {
    own->SetPosition(p);
  }
  if (direction != engine::Vector3::zero) own->SetRotation(engine::Quaternion::LookRotation(direction));

  elapsed = elapsed + BattleClock::GetDeltaTime();
  // Forces arrival within this same step; the snap to targetPoint below also replaces the arc
  // height just drawn.
  if (unitScreen) elapsed = flightTime;
  if (elapsed >= flightTime) {
    own->SetPosition(targetPoint);
    if (combatDataId == kCameraStrikeData) {
      AbilityRegistry::Instance().NotifyStrikeLanding(targetPoint.x, targetPoint.y, targetPoint.z);
    }
    ArriveNow();
  }
}

void BattleProjectile::StepBeam() {
  if (hitMode < kHitAreaAtPoint) {
    CombatEntity* t = target.Get();
    // If the target is gone before the first step, the beam ends without any Impact, unlike arcs
    // and streaks.
    if (!Present(t)) {
      // A homing beam ends with its target.
      ChangeState(kStateArrived);
      return;
    }
    engine::Transform* anchor = targetAnchor.Get();
    // aimOffset applies only to the fallback; an anchor's position is used as it is.
    targetPoint = anchor != nullptr ? anchor->position() : t->transform()->position() + aimOffset;
  }

  // d is the time to widen and again to narrow. A 1 s beam with a 0.5 s hold has d = 0.25: it
  // widens until 0.25, stays full until 0.75 and narrows until 1. A hold as long as the flight or
  // longer shows full width throughout.
  const Fixed d = Fixed::MultiplyByFloat(flightTime - beamHoldTime, 0.5f);
  Fixed w;
  if (elapsed < d) {
    w = Fixed::Divide(elapsed, d);
  } else if (elapsed < beamHoldTime + d) {
    w = kOne;
  } else {
    const Fixed remaining = flightTime - elapsed;
    w = remaining > Fixed::Zero ? Fixed::Divide(remaining, d < Fixed::FromRaw(1) ? kMinimumFlightTime : d) : kOne;
  }
  if (engine::LineRenderer* line = GetLine()) {
    line->SetPositions({startPoint, targetPoint});
    const float width = engine::Mathf::Lerp(0.0f, beamWidth, w.ToFloat());
    line->SetWidth(width, width);
  }

  elapsed = elapsed + BattleClock::GetDeltaTime();
  // A beam strikes in its first step that finds the battle running, not at its end; the flag keeps
  // later steps from striking again.
  if (!BattleWorld::Instance().stopped && !impactApplied) {
    impactApplied = true;
    Impact();
  }
  if (elapsed >= flightTime) {
    transform()->SetPosition(targetPoint);
    ChangeState(kStateArrived);
  }
}

void BattleProjectile::StepStreak() {
  CombatEntity* t = target.Get();
  if (hitMode < kHitAreaAtPoint && Present(t)) targetPoint = t->transform()->position() + aimOffset;
  // Picks up a targetGroundPoint changed since launch. The zero check is repeated because the
  // fractions below divide by flightTime.
  if (reaimCount > 0) {
    --reaimCount;
    flightTime = Fixed::Divide(GroundDistance(), speed);
    if (flightTime == Fixed::Zero) flightTime = kMinimumFlightTime;
  }

  engine::Vector3 head;
  engine::Vector3 tail;
  // The head waits at the target while the tail catches up. With a flight of 2 s and a delay of
  // 0.5 s, at 1 s the fractions are 0.5 and 0.25; at 2.25 s they are 1 and 0.875.
  if (elapsed > flightTime) {
    head = targetPoint;
    tail = EvaluateCurve(startPoint, targetPoint, engine::Mathf::Clamp01(Fraction(elapsed - streakLength, flightTime)));
  } else {
    head = EvaluateCurve(startPoint, targetPoint, Fraction(elapsed, flightTime));
    tail = elapsed <= streakLength ? startPoint
                                   : EvaluateCurve(startPoint, targetPoint, Fraction(elapsed - streakLength, flightTime));
  }
  if (engine::LineRenderer* line = GetLine()) {
    line->SetPositions({tail, head});
    line->SetWidth(beamWidth * 0.5f, beamWidth);
  }

  elapsed = elapsed + BattleClock::GetDeltaTime();
  const Fixed end = flightTime + streakLength;
  if (elapsed < end) {
    // Damage lands when the head arrives, while the line is still drawn until the tail follows.
    if (elapsed >= flightTime && !impactApplied) {
      impactApplied = true;
      Impact();
    }
    return;
  }
  transform()->SetPosition(targetPoint);
  // One long step can pass both the head's arrival and the end, so the impact is made up here.
  if (!impactApplied) {
    impactApplied = true;
    Impact();
  }
  ChangeState(kStateArrived);
}

void BattleProjectile::StepRolling() {
  // Computed from the start point each time rather than added up, so rounding errors do not
  // accumulate.
  SetPosition(startGroundPoint + FixedVector::Scale(velocity, elapsed));
  elapsed = elapsed + BattleClock::GetDeltaTime();
  if (elapsed >= kRollingLifetime) {
    ChangeState(kStateArrived);  // a hazard has no arrival effects
    return;
  }
  // Applied again in every step at the hazard's current position, not once on arrival.
  if (appliesCombatData && combatDataId == kRollingHazardData) {
    CombatDataRegistry::Instance().ApplyAtPoint(effectSource.Get(), GetPosition(), combatDataId, hitEffectName, 3,
                                                combatDataLevel);
  }
}

void BattleProjectile::StepRise() {
  const Fixed fraction = Fixed::Divide(elapsed, flightTime);
  const float f = Fixed::Min(fraction, kOne).ToFloat();
  const float s = startPoint.y;
  const float top = s + kRiseHeight;
  const float y = arcAngle != 0.0f ? ArcHeight(f, s, top) : EvaluateCurve(s, top, f);
  engine::Transform* own = transform();
  own->SetPosition({startPoint.x, y, startPoint.z});
  // The climb ends at the top, or once its time is up should float rounding
  // keep the curve a hair below it.
  if (y >= top || fraction >= kOne) {
    // From the next step StepArc takes over from the top of the climb. flightTime is kept, so the
    // arc lasts as long as the climb was set to.
    motionKind = kMotionArc;
    elapsed = Fixed::Zero;
    startPoint = own->position();
    if (CombatEntity* t = target.Get(); Present(t)) targetGroundPoint = t->GetPosition();
  }
  elapsed = elapsed + BattleClock::GetDeltaTime();
}

}  // namespace game
