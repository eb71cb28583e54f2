#pragma once
// The component on the main scene's camera rig. The rig (the object the
// component sits on) moves over the ground; its camera is the child named
// kCameraName and slides along its own view direction to change height. The
// mover keeps the visible ground inside fixed bounds, eases the rig to a
// target, carries gestures on with decaying inertia, turns the view back to
// its default and plays an intro zoom. Pans move the rig; zooms slide the
// camera along its view; yaw, tilt and spin turn the camera about the rig.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CameraMover : public engine::MonoBehaviour {
 public:
  static constexpr const char* kCameraName = "Camera";

  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
  };

  // ---- tuning ----
  float zoomSpeed = 300.0f;
  float boundsMinX = -50.0f;
  float boundsMaxX = 50.0f;
  float boundsMaxZ = 90.0f;
  float boundsMinZ = -15.0f;
  float minHeight = 10.0f;
  float maxHeight = 50.0f;
  float smoothTime = 0.2f;
  // Both compare squared distances.
  float arriveSqrDistance = 0.2f;
  float moveThresholdSqr = 16.0f;
  float damping = 0.1f;
  float panStopSpeed = 2.0f;
  float spinDamping = 0.15f;
  float spinStartSpeed = 120.0f;
  float spinMaxTotal = 180.0f;
  float tiltRange = 15.0f;
  bool absoluteTiltLimits = false;
  float maxPitch = 60.0f;
  float minPitch = 30.0f;
  // The main scene's rig frames each base and battle map as it is built
  // (FrameArea); a rig without it stays where it is put.
  bool framesLayout = false;

  // ---- state ----
  engine::Vector3 target;
  bool moving = false;
  bool restoring = false;  // the view turns back to its default
  engine::Vector3 smoothVelocity;
  engine::Vector3 savedRight = engine::Vector3::right;
  engine::Vector3 savedForward = engine::Vector3::forward;
  float panVelocityX = 0.0f, zoomVelocity = 0.0f, panVelocityZ = 0.0f;
  float yawVelocity = 0.0f, tiltVelocity = 0.0f, spinVelocity = 0.0f;
  engine::Transform* rig = nullptr;  // the component's own transform
  engine::Ref<engine::Transform> camera;  // none when the child is missing or gone
  // Times the camera's height: the ground distances from the rig's z to the
  // near and far edges of the view, and the view's half width.
  float nearFactor = 0.0f, farFactor = 0.0f, halfTan = 0.0f, halfWidthFactor = 0.0f;
  bool turned = false;  // yaw, tilt or spin since the last turn-back
  // The turn-back: the angles to undo, those undone so far, its clock.
  float restorePitch = 0.0f, restoreYaw = 0.0f;
  float restoredPitch = 0.0f, restoredYaw = 0.0f;
  float restoreTimer = 0.0f, restoreDuration = 0.0f;
  float defaultPitch = 0.0f;
  float spinTotal = 0.0f;  // spin since the last spin gesture
  Pose defaultLocalPose;
  Pose defaultPose;
  Pose savedCameraLocalPose;
  Pose savedRigLocalPose;
  bool introZoom = false;
  float introTime = 0.0f;
  bool risen = false;
  float riseStartHeight = 0.0f;
  float returnStartHeight = 0.0f;

  // ---- engine callbacks ----
  // Caches the rig and the camera child, the camera's start poses and the
  // rig's ground axes.
  void Awake() override;
  // The view geometry from the camera's field of view, aspect and pitch.
  void Start() override;
  // The move to the target, the turn-back and the intro zoom, each while
  // its flag is set, in that order.
  void Update() override;

  // ---- gestures ----
  // Moves the rig by dx along its start-up right and dz along its start-up
  // forward, inside the bounds; the amounts become the pan velocities.
  void Pan(float dx, float dz);
  // The same along the camera's own heading once the view is turned.
  void PanOnGround(float dx, float dz);
  // Slides the camera along its view by zoomSpeed x frame time x amount
  // (positive backs away); with clamp the height stays within the limits.
  void Zoom(float amount);
  void ZoomBy(bool clamp, float amount);
  // Yaw turns by yaw x 180 degrees about the vertical through the rig; a
  // tilt moves the pitch by tiltStep degrees a second against its sign,
  // within the pitch limits. Refused during the turn-back.
  void Rotate(float tiltStep, float yaw, float tilt);
  // Turns by angle degrees about the vertical; a gesture fast enough keeps
  // spinning afterwards. Refused during the turn-back.
  void Spin(bool fromInertia, float angle);
  // One frame of coasting: each kept velocity decays and is applied again.
  void ApplyInertia();
  // Turns the view back to its default pitch and heading over a short time;
  // nothing unless it was turned.
  void StartRestore();
  bool IsTurned() const { return turned; }

  // ---- targets ----
  // Eases the rig to the clamped ground point under `position` when it is
  // farther than the threshold (squared) or when forced.
  void MoveTo(bool force, const engine::Vector3& position);
  // The same, keeping the position's height in the target.
  void MoveToPoint(bool force, const engine::Vector3& position);
  void FocusOnObject(const engine::GameObject* object, bool force = false);
  // One frame of the move: x and z smooth towards the target, the height
  // jumps to it; the move ends within the arrival distance (squared).
  void Glide();
  // Places the rig at once (unclamped) and stops every motion.
  void JumpTo(const engine::Vector3& position);
  // Places the rig at once over the object, clamped; nothing for none.
  void JumpToObject(const engine::GameObject* object);
  // Jumps over the main building and gives the camera its start pose;
  // nothing without a main building.
  void FocusOnMainBuilding();
  // Clears the six gesture velocities.
  void Stop();
  // Frames a rectangle of the ground (x and z from `min` to `max`, world):
  // the camera slides to the lowest height, no lower than its start height
  // and within the height limits, whose view holds the rectangle, and the
  // rig jumps (inside the bounds) to where the rectangle's middle lies
  // midway between the view's near and far edges.
  void FrameArea(const engine::Vector3& min, const engine::Vector3& max);

  // ---- height and view ----
  // Slides the camera along its view direction to the height (only the
  // height changes when the view is level).
  void SetCameraHeight(float height);
  // One step of a one-second ease of the height, `t` seconds after it began.
  void ZoomOutStep(float t);
  void ZoomToHeightStep(float height, float t);
  // The camera slid to the height a fraction t of the way from the lowest
  // to the highest, t eased by t^0.8 when positive and capped at 1.
  void ZoomToFraction(float t);
  // The curtain's camera rise: the first step notes the height it starts
  // from, each step is ZoomOutStep. The return eases from the height it
  // begins at back to that start height with the factor min(t^power, 1).
  void RiseStep(float t);
  void BeginReturn();
  void ReturnStep(float t, float power);
  // The camera down to the lowest height, over the main building, then
  // along its view up to the highest.
  void ResetHeight();
  // The camera back to its start pose (and first its start world pose when
  // asked), the height reset, then the zoom from the top down to its start
  // height.
  void ResetView(bool restoreWorldPose);
  void SavePose();
  void RestorePose();
  engine::Vector3 GetRigPosition() const;
  engine::Vector3 GetCameraPosition() const;
  // Keeps the visible ground inside the bounds at the camera's height; y is
  // returned unchanged.
  engine::Vector3 ClampToBounds(const engine::Vector3& position) const;

 private:
  void SlideToHeight(float height);
  void EaseHeightStep(float goal, float t);
  void PanAlong(const engine::Vector3& right, const engine::Vector3& forward, float dx, float dz);
  void TurnAbout(const engine::Vector3& axis, float degrees);
  void RestoreStep();
  void IntroStep();
};

}  // namespace game
