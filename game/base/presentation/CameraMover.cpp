/*
 * Moves a camera rig over the ground and slides or turns its child camera, by gesture, by timed
 * easing or by direct placement. Awake records the start poses, and Start turns the field of view
 * and pitch into factors that ClampToBounds multiplies by the camera's height to keep the visible
 * ground inside the bounds. Gesture methods store their amounts as velocities, and ApplyInertia
 * feeds them back, reduced, through the same methods. Height changes other than ordinary zoom
 * steps mostly go through SlideToHeight, which keeps the camera on its view ray. Update advances
 * the glide, the turn-back and the intro zoom while their flags are set.
 */
#include "game/base/presentation/CameraMover.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

void CameraMover::Awake() {
  rig = transform();
  camera = rig->Find(kCameraName);
  // Without the camera child the saved axes keep their defaults, world right and forward, so Pan
  // still works; the methods that need the camera test for it.
  if (camera == nullptr) return;
  defaultPitch = camera->localEulerAngles().x;
  defaultLocalPose = {camera->localPosition(), camera->localRotation()};
  defaultPose = {camera->position(), camera->rotation()};
  savedRight = rig->right();
  savedForward = rig->forward();
}

void CameraMover::Start() {
  if (camera == nullptr) return;
  const engine::Camera* view = camera->gameObject()->GetComponent<engine::Camera>();
  if (view == nullptr) return;
  const float v = view->fieldOfView();
  const float d = defaultPitch;
  // Distances are measured from the point where the centre ray meets the ground, taken as the
  // rig's place. With pitch 45 and field of view 60, c is 1, nearFactor is tan 15 - 1 = -0.73 and
  // farFactor is tan 75 - 1 = 2.73: at height 10 the view reaches from 7.3 behind the rig to 27.3
  // ahead. The pitch must exceed half the field of view, or the upper edge never meets the ground.
  const float c = Mathf::Tan((90.0f - d) * Mathf::Deg2Rad);
  nearFactor = Mathf::Tan((90.0f - d - v / 2.0f) * Mathf::Deg2Rad) - c;
  farFactor = Mathf::Tan((v / 2.0f + 90.0f - d) * Mathf::Deg2Rad) - c;
  halfTan = Mathf::Tan(v / 2.0f * Mathf::Deg2Rad);
  halfWidthFactor = halfTan * view->aspect() / Mathf::Cos((90.0f - d) * Mathf::Deg2Rad);
}

void CameraMover::Update() {
  if (moving) Glide();
  if (restoring) RestoreStep();
  if (introZoom) IntroStep();
}

// ---- gestures ----

void CameraMover::PanAlong(const Vector3& right, const Vector3& forward, float dx, float dz) {
  // The amounts are stored as given, even if the bounds shorten the move. ApplyInertia relies on
  // this: it passes in the reduced amounts, and they become the next frame's velocities.
  panVelocityX = dx;
  panVelocityZ = dz;
  zoomVelocity = yawVelocity = spinVelocity = 0.0f;
  rig->SetPosition(ClampToBounds(rig->position() + right * dx + forward * dz));
  moving = false;
}

void CameraMover::Pan(float dx, float dz) { PanAlong(savedRight, savedForward, dx, dz); }

void CameraMover::PanOnGround(float dx, float dz) {
  if (!turned || camera == nullptr) {
    Pan(dx, dz);
    return;
  }
  // Looking down shortens the ground part of the view direction, so it is flattened and normalized
  // to make dz cover its full distance at any pitch.
  Vector3 forward = camera->forward();
  forward.y = 0.0f;
  PanAlong(camera->right(), forward.normalized(), dx, dz);
}

void CameraMover::Zoom(float amount) { ZoomBy(true, amount); }

void CameraMover::ZoomBy(bool clamp, float amount) {
  // Stop clears the zoom velocity too, so the new amount has to be stored after it.
  Stop();
  zoomVelocity = amount;
  moving = false;
  if (camera == nullptr) return;
  const Vector3 p = camera->position();
  const Vector3 f = camera->forward();
  // At zoomSpeed 300 and a frame of 1/60 s, an amount of 0.1 moves the camera 300 / 60 x 0.1 = 0.5
  // units back along its view.
  const Vector3 next = p - f * (zoomSpeed * engine::Time::unscaledDeltaTime() * amount);
  if (!clamp) {
    camera->SetPosition(next);
    return;
  }
  // A step past a limit ends exactly on the limit, still on the view ray. Clamping only the height
  // would shift the point looked at.
  if (next.y < minHeight || next.y > maxHeight) {
    SlideToHeight(next.y < minHeight ? minHeight : maxHeight);
  } else {
    camera->SetPosition(next);
  }
  // The visible ground changed with the height.
  rig->SetPosition(ClampToBounds(rig->position()));
}

// Moves the camera round the rig as well as turning it, while the rig keeps its own rotation.
// Callers must have checked that the camera exists.
void CameraMover::TurnAbout(const Vector3& axis, float degrees) {
  camera->RotateAround(rig->position(), axis, degrees);
}

void CameraMover::Rotate(float tiltStep, float yaw, float tilt) {
  if (restoring || camera == nullptr) return;
  Stop();
  yawVelocity = yaw;
  if (yaw != 0.0f) {
    TurnAbout(Vector3::up, yaw * 180.0f);
    turned = true;
  }
  if (tilt == 0.0f) return;
  const float pitch = camera->eulerAngles().x;
  // With a default pitch of 45 and a range of 15, the limits are 30 and 60 degrees.
  const float low = absoluteTiltLimits ? minPitch : defaultPitch - tiltRange;
  const float high = absoluteTiltLimits ? maxPitch : defaultPitch + tiltRange;
  // Only the sign of tilt matters here; its size decides how long the tilt coasts. With a tiltStep
  // of 100 and a frame of 1/60 s the pitch changes by about 1.67 degrees, downwards for a positive
  // tilt.
  const float wanted =
      Mathf::Clamp(pitch - tiltStep * Mathf::Sign(tilt) * engine::Time::unscaledDeltaTime(), low, high);
  const float delta = wanted - pitch;
  turned = true;
  // At a pitch limit almost nothing is left to turn, so the coasting ends there.
  if (Mathf::Abs(delta) <= 0.1f) {
    tiltVelocity = 0.0f;
    return;
  }
  TurnAbout(camera->right(), delta);
  tiltVelocity = tilt;
}

void CameraMover::Spin(bool fromInertia, float angle) {
  if (restoring || camera == nullptr) return;
  panVelocityX = panVelocityZ = zoomVelocity = yawVelocity = tiltVelocity = 0.0f;
  if (angle != 0.0f) {
    TurnAbout(Vector3::up, angle);
    turned = true;
  }
  // Coasting steps leave before the total is reset, so spinTotal adds up over the whole coast and
  // starts again only with a new gesture.
  if (fromInertia) return;
  spinTotal = 0.0f;
  const float dt = engine::Time::unscaledDeltaTime();
  // A frame time of zero would divide by zero, so the bare angle stands in for the speed. At the
  // default threshold of 120 degrees a second, 2 degrees in 1/60 s starts a spin and 1 degree does
  // not.
  const float speed = dt == 0.0f ? Mathf::Abs(angle) : Mathf::Abs(angle / dt);
  // A frame time such as 1/60 s is not exact in single precision: a gesture
  // at the threshold speed would land a few millionths below it.
  constexpr float kSpeedTolerance = 1e-3f;
  spinVelocity = speed + kSpeedTolerance >= spinStartSpeed ? angle : 0.0f;
}

void CameraMover::ApplyInertia() {
  const float keep = 1.0f - damping;
  if (panVelocityX != 0.0f || panVelocityZ != 0.0f) {
    const float dx = panVelocityX * keep;
    const float dz = panVelocityZ * keep;
    // Pan stores the reduced amounts as the new velocities, which is what makes them decay: 10
    // becomes 9, then 8.1 with a damping of 0.1.
    Pan(dx, dz);
    if (Mathf::Abs(panVelocityX) < panStopSpeed && Mathf::Abs(panVelocityZ) < panStopSpeed) {
      panVelocityX = panVelocityZ = 0.0f;
    }
  }
  if (zoomVelocity != 0.0f) {
    ZoomBy(true, zoomVelocity * keep);
    if (Mathf::Abs(zoomVelocity) < 0.2f) zoomVelocity = 0.0f;
  }
  if (yawVelocity != 0.0f) {
    const float yaw = yawVelocity * keep;
    // Stored before the call because Rotate returns early during a turn-back or without a camera;
    // the velocity then still decays.
    yawVelocity = yaw;
    Rotate(100.0f, yaw, 0.0f);
    if (Mathf::Abs(yawVelocity) < 0.001f) yawVelocity = 0.0f;
  }
  if (spinVelocity != 0.0f) {
    spinVelocity *= 1.0f - spinDamping;
    Spin(true, spinVelocity);
    spinTotal += spinVelocity;
    // Past the total, the speed is halved on top of the usual decay. A kept angle of 60 turns 51,
    // 43.4, 36.8, 31.3 and 26.6 degrees; the sum, 189, passes 180, and 13.3 is kept.
    if (Mathf::Abs(spinTotal) >= spinMaxTotal) spinVelocity *= 0.5f;
    if (Mathf::Abs(spinVelocity) < 0.001f) spinVelocity = 0.0f;
  }
  if (tiltVelocity != 0.0f) {
    const float tilt = tiltVelocity * keep;
    tiltVelocity = tilt;
    Rotate(100.0f, 0.0f, tilt);
    if (Mathf::Abs(tiltVelocity) < 0.001f) tiltVelocity = 0.0f;
  }
}

// ---- the turn-back ----

void CameraMover::StartRestore() {
  if (!turned || camera == nullptr) return;
  Stop();
  restoring = true;
  restoredPitch = restoredYaw = restoreTimer = 0.0f;
  const Vector3 e = camera->eulerAngles();
  restorePitch = defaultPitch - e.x;
  // Picks the shorter way back to heading 0: a heading of 270 turns by +90, one of 90 by -90.
  if (e.y > 180.0f) {
    restoreYaw = 360.0f - e.y;
  } else if (e.y < -180.0f) {
    restoreYaw = e.y + 360.0f;
  } else {
    restoreYaw = -e.y;
  }
  // Only the pitch sets the length: 15 degrees give 15 / 180 x 0.3 + 0.1 = 0.125 s. The added 0.1
  // keeps the divisor in RestoreStep above zero.
  restoreDuration = Mathf::Abs(restorePitch) / 180.0f * 0.3f + 0.1f;
}

namespace {
// A step that does not carry the turned angle past the whole turn.
bool WithinTurn(float done, float step, float whole) {
  // With 88 of 90 degrees done, a step of 3 is refused; the test is mirrored for negative turns.
  // RestoreStep makes up the refused part at its end.
  const float next = done + step;
  return whole > 0.0f ? next <= whole : next >= whole;
}
}  // namespace

void CameraMover::RestoreStep() {
  if (camera == nullptr) {
    restoring = false;
    return;
  }
  // Once time is up, the remaining angles are turned in one go, so the view ends on its default
  // whatever the frame times were.
  if (restoreTimer > restoreDuration) {
    TurnAbout(Vector3::up, restoreYaw - restoredYaw);
    TurnAbout(camera->right(), restorePitch - restoredPitch);
    restoring = false;
    turned = false;
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  restoreTimer += dt;
  const float yawStep = dt * restoreYaw / restoreDuration;
  if (restoreYaw != 0.0f && WithinTurn(restoredYaw, yawStep, restoreYaw)) {
    TurnAbout(Vector3::up, yawStep);
    restoredYaw += yawStep;
  }
  const float pitchStep = dt * restorePitch / restoreDuration;
  if (restorePitch != 0.0f && WithinTurn(restoredPitch, pitchStep, restorePitch)) {
    // The camera's right axis is read after the yaw step, which has just turned it.
    TurnAbout(camera->right(), pitchStep);
    restoredPitch += pitchStep;
  }
}

// ---- the intro zoom ----

void CameraMover::ResetView(bool restoreWorldPose) {
  if (camera != nullptr) {
    if (restoreWorldPose) {
      camera->SetPosition(defaultPose.position);
      camera->SetRotation(defaultPose.rotation);
    }
    camera->SetLocalPosition(defaultLocalPose.position);
    camera->SetLocalRotation(defaultLocalPose.rotation);
  }
  // Leaves the camera at maxHeight, the height from which IntroStep starts, so the zoom begins
  // without a jump.
  ResetHeight();
  introTime = 0.0f;
  introZoom = true;
}

void CameraMover::IntroStep() {
  introTime += engine::Time::deltaTime();
  // The power makes the descent quick at first: after 0.5 s, t is 0.57. It reaches 1 after one
  // second, and the first step beyond that sets the final height and ends the zoom.
  float t = introTime > 0.0f ? Mathf::Pow(introTime, 0.8f) : introTime;
  if (t > 1.0f) {
    introZoom = false;
    t = 1.0f;
  }
  SlideToHeight(Mathf::Lerp(maxHeight, defaultLocalPose.position.y, t));
}

// With pitch 45, field of view 60 and height 10, the near and far edges lie at -7.3 and 27.3 from
// the rig, so the default bounds of -15 to 90 let z run from -7.7 to 62.7. The factors belong to
// the start pitch and heading; turning the view does not change them.
Vector3 CameraMover::ClampToBounds(const Vector3& position) const {
  const float height = camera ? camera->position().y : 0.0f;
  const float nearEdge = height * nearFactor;
  const float farEdge = height * farFactor;
  const float half = height * halfWidthFactor;
  Vector3 p = position;
  if (farEdge - nearEdge <= boundsMaxZ - boundsMinZ) {
    if (p.z + nearEdge < boundsMinZ) {
      p.z = boundsMinZ - nearEdge;
    } else if (p.z + farEdge > boundsMaxZ) {
      p.z = boundsMaxZ - farEdge;
    }
  } else {
    // The view is deeper than the bounds, so no position fits and z takes the fixed value 0. At
    // height 50 the same view spans 173 units against 105.
    p.z = 0.0f;
  }
  if (2.0f * half <= boundsMaxX - boundsMinX) {
    if (p.x - half < boundsMinX) {
      p.x = boundsMinX + half;
    } else if (p.x + half > boundsMaxX) {
      p.x = boundsMaxX - half;
    }
  } else {
    p.x = 0.0f;
  }
  return p;
}

void CameraMover::Stop() {
  panVelocityX = zoomVelocity = panVelocityZ = 0.0f;
  yawVelocity = tiltVelocity = spinVelocity = 0.0f;
}

void CameraMover::MoveTo(bool force, const Vector3& position) {
  // Glide sets the rig's height to the target's, so the height is dropped here to keep the rig on
  // the ground.
  MoveToPoint(force, Vector3(position.x, 0.0f, position.z));
}

void CameraMover::MoveToPoint(bool force, const Vector3& position) {
  target = ClampToBounds(position);
  // The default threshold of 16 is a distance of 4 units. The clamped target is compared, so a
  // request beyond the bounds starts nothing when the rig already stands at the edge. A move too
  // short to start also ends one in progress.
  moving = force || (rig->position() - target).sqrMagnitude() > moveThresholdSqr;
  if (moving) Stop();
}

void CameraMover::FocusOnObject(const engine::GameObject* object, bool force) {
  if (object == nullptr) return;
  MoveTo(force, object->transform()->position());
}

void CameraMover::Glide() {
  const Vector3 p = rig->position();
  const float dt = engine::Time::deltaTime();
  // SmoothDamp updates smoothVelocity, which carries the speed into the next frame.
  const float x = Mathf::SmoothDamp(p.x, target.x, smoothVelocity.x, smoothTime, Mathf::Infinity, dt);
  const float z = Mathf::SmoothDamp(p.z, target.z, smoothVelocity.z, smoothTime, Mathf::Infinity, dt);
  const Vector3 next(x, target.y, z);
  rig->SetPosition(next);
  // The default 0.2 is a squared distance, about 0.45 units; the rig stays where it is then and
  // does not snap to the target.
  if ((next - target).sqrMagnitude() < arriveSqrDistance) moving = false;
}

void CameraMover::JumpTo(const Vector3& position) {
  rig->SetPosition(position);
  Stop();
  // Otherwise the next Glide would pull the rig back towards its old target.
  moving = false;
}

void CameraMover::JumpToObject(const engine::GameObject* object) {
  if (object == nullptr) return;
  const Vector3 p = object->transform()->position();
  target = ClampToBounds(Vector3(p.x, 0.0f, p.z));
  JumpTo(target);
}

void CameraMover::FocusOnMainBuilding() {
  Building* main = BaseView::Instance().FindBuildingOfType(1);
  if (main == nullptr) return;
  JumpToObject(main->gameObject());
  if (camera == nullptr) return;
  camera->SetLocalPosition(defaultLocalPose.position);
  camera->SetLocalRotation(defaultLocalPose.rotation);
}

void CameraMover::SlideToHeight(float height) {
  if (camera == nullptr) return;
  const Vector3 p = camera->position();
  const Vector3 f = camera->forward();
  // A level view never reaches another height along its ray, and the division below would be by
  // zero.
  if (f.y == 0.0f) {
    camera->SetPosition(Vector3(p.x, height, p.z));
    return;
  }
  // From height 30 to 20 with f.y = -0.5, t is 20 units forward; to 40 it is -20, backing away.
  // The ray, and so the ground point looked at, stays the same.
  const float t = (height - p.y) / f.y;
  camera->SetPosition(Vector3(p.x + f.x * t, height, p.z + f.z * t));
}

void CameraMover::SetCameraHeight(float height) { SlideToHeight(height); }

void CameraMover::FrameArea(const Vector3& min, const Vector3& max) {
  // halfTan is zero until Start has found the camera's view, so framing does nothing before that.
  if (camera == nullptr || rig == nullptr || halfTan <= 0.0f) return;
  // The ground distance from the rig, per unit of height, of the point the
  // view shows at that share of its height from the bottom.
  const float c = Mathf::Tan((90.0f - defaultPitch) * Mathf::Deg2Rad);
  auto shown = [&](float share) {
    // The angle below the centre ray: share 0 gives half the field of view, 0.5 gives 0 and 1
    // gives minus half. The result therefore equals nearFactor at the bottom and farFactor at the
    // top.
    const float below = Mathf::Atan((1.0f - 2.0f * share) * halfTan) * Mathf::Rad2Deg;
    return Mathf::Tan((90.0f - defaultPitch - below) * Mathf::Deg2Rad) - c;
  };
  // The rectangle's near edge clear of what the interface keeps along the
  // bottom, its far edge below the top.
  const float nearShown = shown(0.28f), farShown = shown(0.92f);
  // The view is narrower at the rectangle's near edge than over the rig.
  constexpr float kNearWidthShare = 0.7f;
  float height = defaultPose.position.y;
  // With pitch 45 and field of view 60, the two shares lie at -0.41 and 1.88, a span of 2.29 per
  // unit of height, so a rectangle 80 deep needs a height of about 35.
  if (farShown > nearShown) height = std::max(height, (max.z - min.z) / (farShown - nearShown));
  if (halfWidthFactor > 0.0f) height = std::max(height, (max.x - min.x) / (2.0f * halfWidthFactor * kNearWidthShare));
  SetCameraHeight(std::clamp(height, minHeight, maxHeight));
  // The height is read back because the limits may have changed it, and it must be set before
  // ClampToBounds, which uses it. The rig goes where the near edge appears at the 0.28 share.
  const float h = camera->position().y;
  JumpTo(ClampToBounds(Vector3((min.x + max.x) * 0.5f, rig->position().y, min.z - nearShown * h)));
}

void CameraMover::EaseHeightStep(float goal, float t) {
  if (camera == nullptr) return;
  // The share applies to the distance still left from the current height, so repeated steps add
  // up: from 10 towards 50, t = 0.5 gives 20, and the same t again gives 27.5. From t = 1 the goal
  // is reached.
  const float s = std::min(t > 0.0f ? t * t : t, 1.0f);
  SlideToHeight(Mathf::Lerp(camera->position().y, goal, s));
}

void CameraMover::ZoomOutStep(float t) { EaseHeightStep(maxHeight, t); }

void CameraMover::ZoomToHeightStep(float height, float t) { EaseHeightStep(height, t); }

void CameraMover::ZoomToFraction(float t) {
  if (camera == nullptr) return;
  // The height depends on t alone, not on where the camera is: with limits 10 and 50, t = 0.5
  // gives a share of 0.57 and a height of about 33.
  const float s = t > 0.0f ? std::min(std::pow(t, 0.8f), 1.0f) : t;
  SlideToHeight(Mathf::Lerp(minHeight, maxHeight, s));
}

void CameraMover::RiseStep(float t) {
  if (camera == nullptr) return;
  // The flag keeps later steps from overwriting the start height, which ReturnStep needs as its
  // goal.
  if (!risen) {
    risen = true;
    riseStartHeight = camera->position().y;
  }
  ZoomOutStep(t);
}

void CameraMover::BeginReturn() {
  if (camera == nullptr) return;
  returnStartHeight = camera->position().y;
  // With no rise before it, start and goal are equal, and the return holds the height still.
  if (!risen) riseStartHeight = returnStartHeight;
  risen = false;
}

void CameraMover::ReturnStep(float t, float power) {
  if (camera == nullptr) return;
  // Call BeginReturn first, since it sets both end heights. They stay fixed during the return:
  // from 50 back to 30 with power 2, t = 0.5 gives 45.
  const float s = std::min(t > 0.0f ? std::pow(t, power) : 0.0f, 1.0f);
  SlideToHeight(Mathf::Lerp(returnStartHeight, riseStartHeight, s));
}

void CameraMover::ResetHeight() {
  if (camera == nullptr) return;
  const Vector3 p = camera->position();
  // At the lowest height the view covers the least ground, so the clamp in the jump below leaves
  // the most room to centre the main building.
  camera->SetPosition(Vector3(p.x, minHeight, p.z));
  FocusOnMainBuilding();
  // A level view has no point of its ray at another height: the height stays.
  if (camera->forward().y == 0.0f) return;
  SlideToHeight(maxHeight);
}

// Both poses are local. Velocities and motion flags are not saved, so a glide in progress goes on
// after RestorePose.
void CameraMover::SavePose() {
  if (camera != nullptr) savedCameraLocalPose = {camera->localPosition(), camera->localRotation()};
  savedRigLocalPose = {rig->localPosition(), rig->localRotation()};
}

// Needs an earlier SavePose; until then the saved poses are only their defaults.
void CameraMover::RestorePose() {
  if (camera != nullptr) {
    camera->SetLocalPosition(savedCameraLocalPose.position);
    camera->SetLocalRotation(savedCameraLocalPose.rotation);
  }
  rig->SetLocalPosition(savedRigLocalPose.position);
  rig->SetLocalRotation(savedRigLocalPose.rotation);
}

Vector3 CameraMover::GetRigPosition() const { return rig != nullptr ? rig->position() : Vector3::zero; }

Vector3 CameraMover::GetCameraPosition() const { return camera ? camera->position() : Vector3::zero; }

}  // namespace game
