/*
 * Turns the frame's touches into camera motion, taps on board entries and touches for abilities.
 * Update drives it in a fixed order: a reader chosen by finger count fills the working fields,
 * Publish copies them to the published ones, and ApplyCamera acts on those together with the
 * gesture state. The mode field carries a gesture's claim on the camera from frame to frame, and
 * Release clears it once the fingers are gone. Taps and abilities come last, so they see the
 * frame's finished outputs.
 */
#include "game/base/presentation/TouchCameraController.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/base/SoundPlayer.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/core/DebugLog.h"
#include "game/core/GameGlobals.h"
#include "game/core/ListenerList.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/FlowLink.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneLink.h"
#include "game/models/SceneFlags.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

using engine::Mathf;
using engine::TouchPhase;
using engine::Vector3;

namespace {

// Slots of the scene's layers: the ground the rays pan over, and the board
// entries a tap selects.
constexpr size_t kGroundLayerSlot = 1;
// Both slots are indices handed to SceneRefs::LayerMask, not layer numbers.
constexpr size_t kEntryLayerSlot = 2;
// The click of a tapped board entry.
constexpr int32_t kEntryTapSound = 7;

Vector3 ScreenPoint(const engine::Touch& touch) { return {touch.position.x, touch.position.y, 0.0f}; }

// One list serves every controller, and being a function-local static it is built at first use,
// before any listener is added.
ListenerList<int32_t>& EntryTapListeners() {
  static ListenerList<int32_t> listeners;
  return listeners;
}

}  // namespace

// An 800-pixel screen gives 16 pixels. The width is read only here, so a later resolution change
// leaves the threshold as it is.
void TouchCameraController::Start() {
  dragThreshold = static_cast<float>(ScreenResolution::GetWidth()) * 0.02f;
}

void TouchCameraController::Update() {
  // Real time keeps frameTime, and with it the edge-scroll speed, independent of any scaling of
  // game time.
  const float now = engine::Time::realtimeSinceStartup();
  frameTime = now - lastRealtime;
  lastRealtime = now;

  // Cleared before the early return below, so a frame the interface holds publishes no motion and
  // no touch.
  deltaX = deltaY = 0.0f;
  touchBegan = touchInProgress = touchEnded = false;
  workDeltaX = pinchChange = workDeltaY = 0.0f;
  began = inProgress = ended = false;
  threeFingerDx = threeFingerDy = 0.0f;

  // The interface keeps the touch, or the slow-motion moment runs: the
  // camera only coasts.
  const VeskerUI* ui = VeskerUI::Find();
  if ((ui != nullptr && (!ui->worldTouchAllowed() || ui->exclusive())) || SceneLink::Get().IsSlowMotion()) {
    ApplyCamera();
    return;
  }

  // Four or more fingers fall to the default as well and drop the gesture just as no finger does.
  switch (engine::Input::touchCount()) {
    case 3:
      ReadThreeFingers();
      break;
    case 2:
      ReadTwoFingers(now);
      break;
    case 1:
      ReadOneFinger();
      break;
    default:
      Release();
      break;
  }
  // ApplyCamera reads the published deltas, current position and start ground point, so Publish
  // has to run first.
  Publish();
  ApplyCamera();

  if (!KeyedListRegistry::Instance().PlacementMode && (ui == nullptr || !ui->beganOnInterface())) {
    SelectTap();
    ForwardToAbilities();
  }
  // Cleared last, so tap listeners and abilities can still see during the final frame that the
  // touch had been a drag.
  if (touchEnded && hasDragged) hasDragged = false;
}

// Tracks a single finger and decides whether it drags. The dragging flag latches: moving back
// within the threshold does not clear it, only a new touch or Release does, so such a touch cannot
// end as a tap.
void TouchCameraController::ReadOneFinger() {
  referenceDistance = 0.0f;
  threeFingerStarted = false;
  // A gesture of more fingers ends only once every finger is lifted.
  if (twoFingerActive || threeFingerActive) return;
  // Stands for the moved and stationary phases; the began and ended cases take it back.
  inProgress = true;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const Vector3 p = ScreenPoint(touch);
  switch (touch.phase) {
    case TouchPhase::Began:
      dragging = false;
      publishedDragging = false;
      touchStart0 = touchCurrent0 = p;
      began = true;
      inProgress = false;
      break;
    case TouchPhase::Moved:
      // Previous minus new: a finger going from x 400 to 300 gives +100. The old position must be
      // read before the next lines overwrite it.
      workDeltaX = touchCurrent0.x - p.x;
      workDeltaY = touchCurrent0.y - p.y;
      touchCurrent0 = p;
      if (GameGlobals::Beyond(touchStart0, touchCurrent0, dragThreshold)) {
        dragging = publishedDragging = hasDragged = true;
      }
      break;
    // dragging stays as it was, since SelectTap needs it this frame to tell a tap from a drag's
    // end.
    case TouchPhase::Ended:
      inProgress = false;
      ended = true;
      touchEnd0 = p;
      break;
    default:
      break;
  }
}

// Classifies a two-finger gesture as pinch or twist and measures the pinch. The gates come in
// order: a known start distance, a finger in motion, more than classifyDelay elapsed, and one
// finger past the drag threshold. Until all have passed, pinchChange keeps the zero Update gave
// it.
void TouchCameraController::ReadTwoFingers(float now) {
  // Two fingers left over from a three-finger gesture do not start one of their own.
  twoFingerActive = !threeFingerActive;
  const engine::Touch t0 = engine::Input::GetTouch(0);
  const engine::Touch t1 = engine::Input::GetTouch(1);
  const Vector3 p0 = ScreenPoint(t0);
  const Vector3 p1 = ScreenPoint(t1);
  if (referenceDistance == 0.0f) {
    // The first frame of two fingers apart (both on one point keep waiting
    // here, so no distance ratio is ever taken over zero).
    twoFingerStartTime = now;
    referenceDistance = Vector3::Distance(p0, p1);
    touchStart0 = touchCurrent0 = p0;
    touchStart1 = touchCurrent1 = p1;
    twoFingerMoved = false;
    return;
  }
  if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
  if (!(now - twoFingerStartTime > classifyDelay)) return;
  if (!twoFingerMoved) {
    if (!GameGlobals::Beyond(touchStart0, p0, dragThreshold) && !GameGlobals::Beyond(touchStart1, p1, dragThreshold)) return;
    twoFingerMoved = true;
  }
  if (!classified) {
    twist = false;
    pinch = false;
    // How far the line between the fingers has turned since the start, in degrees.
    const float twistAngle = Vector3::Angle(p1 - p0, touchStart1 - touchStart0);
    const float startDistance = Vector3::Distance(touchStart1, touchStart0);
    const float relChange =
        startDistance > 0.0f ? Mathf::Abs(Vector3::Distance(p1, p0) - startDistance) / startDistance : 0.0f;
    // From 600 pixels apart, 642 is a change of 0.07 and stays undecided, while 660 is 0.1 and
    // counts as a pinch if the fingers moved in opposite directions.
    if (relChange >= pinchThreshold || twistAngle <= twistThreshold) {
      // Fingers travelling the same general way turn; opposite ways pinch.
      const float moveAngle = Vector3::Angle(p1 - touchStart1, p0 - touchStart0);
      bool decided = false;
      if (moveAngle <= 90.0f) {
        classified = twist = decided = true;
      } else if (relChange >= pinchThreshold) {
        classified = pinch = decided = true;
      }
      if (decided) {
        mode = kNone;
        touchCurrent0 = p0;
        touchCurrent1 = p1;
      }
    }
    // A gesture decided above with little turning waits for the next moving frame, so classifying
    // it moves nothing yet. Turning past the threshold is a twist whatever was decided above.
    if (twistAngle <= twistThreshold) return;
    classified = twist = true;
    touchCurrent0 = p0;
    touchCurrent1 = p1;
  }
  if (pinch || mode == kPinch) {
    mode = kPinch;
    currentDistance = Vector3::Distance(p0, p1);
    // Measured from the last zoom step, not the last frame, so slow movement adds up: two frames
    // of 6 pixels make 12 and pass a dead zone of 10.
    pinchChange = currentDistance - referenceDistance;
  }
  if (twist) mode = kTwist;  // a twist holds the camera, pinch or not
  touchCurrent0 = p0;
  touchCurrent1 = p1;
}

// Samples a three-finger gesture. A pinch or twist already under way keeps its mode, and
// ApplyCamera then refuses to tilt until the fingers are released.
void TouchCameraController::ReadThreeFingers() {
  threeFingerActive = true;
  if (twoFingerActive && !twoFingerMoved) {
    // A resting two-finger touch gained a finger: a fresh three-finger gesture.
    threeFingerStarted = false;
    twoFingerActive = false;
    classified = false;
    mode = kNone;
  }
  // Pointers to the members, so the sampler works on the controller's own points and they persist
  // between frames.
  Vector3* const start[3] = {&touchStart0, &touchStart1, &touchStart2};
  Vector3* const current[3] = {&touchCurrent0, &touchCurrent1, &touchCurrent2};
  GameGlobals::SampleThreeFingers(start, current, threeFingerStarted, threeFingerMoved, dragThreshold, threeFingerDx,
                                  threeFingerDy);
}

// Forgets the gesture once no finger is left. hasDragged is not touched here; Update clears it
// when a touch ends.
void TouchCameraController::Release() {
  threeFingerMoved = threeFingerStarted = twoFingerActive = threeFingerActive = false;
  publishedDragging = dragging = twoFingerMoved = false;
  classified = twist = pinch = false;
  // Zero tells ReadTwoFingers that the next pair of fingers starts a new gesture.
  referenceDistance = 0.0f;
  touchCurrent0 = Vector3::zero;
  mode = kNone;
}

void TouchCameraController::Publish() {
  deltaX = workDeltaX;
  deltaY = workDeltaY;
  touchBegan = began;
  touchInProgress = inProgress;
  touchEnded = ended;
  startPosition = touchStart0;
  endPosition = touchEnd0;
  currentPosition = touchCurrent0;
  twoFingerActivePublished = twoFingerActive;
  // Overrides what SetDragging wrote since the last frame.
  publishedDragging = dragging;
  if (dragging) hasDragged = true;
  // A touch that begins off the ground keeps the last ground point.
  if (touchBegan) GroundPointAt(startPosition, startWorldPoint);
}

// On a miss the point is left untouched. Both callers rely on that: each passes a point that
// already holds the value to fall back on.
bool TouchCameraController::GroundPointAt(const Vector3& screen, Vector3& point) const {
  const engine::Camera* view = camera.Get();
  if (view == nullptr) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(view->ScreenPointToRay(screen), hit, engine::Physics::kInfinity,
                                SceneRefs::LayerMask(kGroundLayerSlot))) {
    return false;
  }
  point = hit.point;
  return true;
}

// Gives the mover at most one command a frame. Three fingers come first, then a one-finger pan,
// then coasting, then the pinch; a mode claimed by another gesture makes the branch return and the
// camera hold still.
void TouchCameraController::ApplyCamera() {
  CameraMover* mover = cameraMover.Get();
  if (!enabled || suspended || mover == nullptr) return;
  if (threeFingerActive) {
    if (mode == kNone || mode == kPan) {
      if (threeFingerDx == 0.0f && threeFingerDy == 0.0f) return;
      mode = kTilt;
    }
    if (mode != kTilt) return;
    // The rate is fixed: only the direction of the vertical motion counts.
    const int32_t height = ScreenResolution::GetHeight();
    // The height check avoids a division by zero before the screen has a size.
    mover->Rotate(50.0f, 0.0f, height > 0 ? threeFingerDy / static_cast<float>(height) : 0.0f);
    return;
  }
  if ((deltaX != 0.0f || deltaY != 0.0f) && (mode == kNone || mode == kPan || mode == kPanAlt)) {
    if (mode == kNone) mode = kPan;
    // Close 40 % of the gap a frame until the first-touched ground point is
    // under the finger again; a ray that misses passes no motion.
    Vector3 p = startWorldPoint;
    GroundPointAt(currentPosition, p);
    // With the grabbed point at x 0 and the finger now over x -5, the pan is 5 * 0.4 = 2, which
    // leaves a gap of 3.
    mover->Pan((startWorldPoint.x - p.x) * 0.4f, (startWorldPoint.z - p.z) * 0.4f);
    return;
  }
  if (!twoFingerActive) {
    // A finger resting on the screen has zero deltas and ends up here; without this return the
    // camera would coast under it.
    if (touchInProgress || touchBegan || twoFingerActivePublished) return;
    mover->ApplyInertia();
    return;
  }
  if ((mode == kNone || mode == kPan) && pinch) mode = kPinch;
  if (mode != kPinch) return;
  if (Mathf::Abs(pinchChange) <= pinchDeadZone) {
    mover->Zoom(0.0f);
    return;
  }
  // Spreading the fingers moves in, pinching them moves out, one step each.
  mover->Zoom(-Mathf::Sign(pinchChange));
  // The base moves only after a step, so the next one needs another full dead zone of travel.
  referenceDistance = currentDistance;
}

// The second substr would throw on a start past the end; the prefix check before it rules that
// out. "entry_12" leaves "12" and yields 12, while "entry_" leaves nothing to parse.
std::optional<int32_t> TouchCameraController::ParseEntryId(std::string_view objectName) {
  if (objectName.substr(0, kEntryObjectPrefix.size()) != kEntryObjectPrefix) return std::nullopt;
  int32_t id = 0;
  if (!engine::TryParseInt32(objectName.substr(kEntryObjectPrefix.size()), id)) return std::nullopt;
  return id;
}

// Casts a ray where the finger lifted and reports the entry it hits. A tap is an end without a
// drag.
void TouchCameraController::SelectTap() {
  if (!touchEnded || touchBegan || touchInProgress || publishedDragging) return;
  const engine::Camera* view = camera.Get();
  if (view == nullptr) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(view->ScreenPointToRay(endPosition), hit, engine::Physics::kInfinity,
                                SceneRefs::LayerMask(kEntryLayerSlot)) ||
      hit.collider == nullptr) {
    return;
  }
  const std::string& name = hit.collider->gameObject()->name();
  // Parsed before the listener check, so a badly named object is logged even when nobody listens.
  const std::optional<int32_t> entryId = ParseEntryId(name);
  if (!entryId) {
    DebugLog::Warning("TouchCameraController: the tapped object \"" + name + "\" names no board entry");
    return;
  }
  // Without the board window a tap selects nothing.
  if (EntryTapListeners().Empty()) return;
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kEntryTapSound);
  EntryTapListeners().Notify(*entryId);
}

// The handle returned here is what RemoveEntryTapListener takes. The list is static and outlives
// the controller, so a listener must be removed before whatever it captures goes away.
int64_t TouchCameraController::AddEntryTapListener(std::function<void(int32_t entryId)> listener) {
  return EntryTapListeners().Add(std::move(listener));
}

void TouchCameraController::RemoveEntryTapListener(int64_t handle) { EntryTapListeners().Remove(handle); }

void TouchCameraController::ForwardToAbilities() {
  const FlowLink& flow = FlowLink::Get();
  // In the base view only the first tutorial battle lets touches through to abilities.
  if (SceneFlags::baseView && !flow.IsFirstTutorialBattle()) return;
  if (flow.IsCampaignOrAttackResult()) return;
  AbilityRegistry& abilities = AbilityRegistry::Instance();
  if (abilities.IsCapturingTouch()) abilities.DispatchTouch();
}

// The published flag holds until the next Publish, but a true also marks hasDragged, which lasts
// until a touch ends.
void TouchCameraController::SetDragging(bool value) {
  publishedDragging = value;
  if (value) hasDragged = true;
}

// Unlocking also enables a controller that SetEnabled had turned off, since both write the same
// flag.
void TouchCameraController::SetLocked(bool value) {
  locked = value;
  enabled = !value;
}

// Clears the outputs and the mode but keeps the finger tracking, so fingers still down go on with
// the classification they had.
void TouchCameraController::ResetGesture() {
  edgeDirX = edgeDirY = 0;
  deltaX = deltaY = 0.0f;
  touchEnded = touchBegan = touchInProgress = false;
  workDeltaY = workDeltaX = pinchChange = 0.0f;
  ended = began = inProgress = false;
  mode = kNone;
  threeFingerDx = threeFingerDy = 0.0f;
}

void TouchCameraController::ResetSparePoints() {
  sparePoint1 = Vector3::zero;
  sparePoint3 = Vector3::zero;
}

void TouchCameraController::EdgeScroll() { EdgeScrollAt(currentPosition.x, currentPosition.y, deltaX, deltaY); }

void TouchCameraController::EdgeScrollAt(float x, float y, float dx, float dy) {
  // The previous direction goes in as well, so a nearly still finger can keep scrolling. On an
  // 800-pixel width the zones are the outer 160 pixels.
  edgeDirX = GameGlobals::EdgeDirection(x, dx, static_cast<float>(ScreenResolution::GetWidth()), edgeZoneX, edgeDirX);
  edgeDirY = GameGlobals::EdgeDirection(y, dy, static_cast<float>(ScreenResolution::GetHeight()), edgeZoneY, edgeDirY);
  CameraMover* mover = cameraMover.Get();
  if (mover == nullptr) return;
  if (edgeDirX != 0 || edgeDirY != 0) {
    // Scaled by the frame's real time: 12 units a second over 1/30 s moves 0.4.
    mover->PanOnGround(static_cast<float>(edgeDirX) * edgeSpeedX * frameTime,
                       static_cast<float>(edgeDirY) * edgeSpeedY * frameTime);
  } else {
    mover->Stop();
  }
}

}  // namespace game
