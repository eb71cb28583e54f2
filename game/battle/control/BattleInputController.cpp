/*
 * Turns raw touches into one set of per-frame gesture values, moves the camera with them and hands
 * the touch to whichever game handler should have it. Update clears the last frame's values,
 * samples by finger count into working fields, and Publish copies those into the fields the
 * handlers read. Camera gestures are applied before Dispatch, so a handler that switches camera
 * input off takes effect from the next frame. Finger positions, gesture flags and the camera mode
 * last across frames and are reset mainly once the fingers are up. Ability code gets its view of
 * the touch through the aim that PublishAim stores in the current battle.
 */
#include "game/battle/control/BattleInputController.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"
#include "game/base/SpawnManager.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/GameGlobals.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/FlowLink.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneLink.h"
#include "game/models/SceneFlags.h"
#include "game/models/LayoutEditorLink.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

using engine::Mathf;
using engine::TouchPhase;
using engine::Vector3;

namespace {

Vector3 ScreenPoint(const engine::Touch& touch) { return {touch.position.x, touch.position.y, 0.0f}; }

// Compares x and y only, so the result is an angle in the screen plane.
float Signed(const Vector3& a, const Vector3& b) { return GameGlobals::SignedAngle({a.x, a.y}, {b.x, b.y}); }

// True while the layout editor is open and holds a stored building. Update and Dispatch then skip
// the interface checks and the camera gestures, and the touch goes to the base handler.
bool PlacingWithLayoutWindow() {
  const LayoutEditorLink* layout = LayoutEditorLink::Open();
  return layout != nullptr && layout->IsHoldingStored();
}

// The models reach the camera mover the scene's input controller holds
// through this step.
[[maybe_unused]] const bool kCameraMoverGiven = (SceneRefs::inputCameraMover = []() -> CameraMover* {
  const BattleInputController* input = SceneRefs::inputController.Get();
  return input != nullptr ? input->cameraMover.Get() : nullptr;
}, true);

// Called at both touch start and touch end; without a held building it does nothing.
void EndLayoutPlacement() {
  if (LayoutEditorLink* layout = LayoutEditorLink::Open(); layout != nullptr && layout->IsHoldingStored()) {
    layout->DropHeldBuilding();
  }
}

}  // namespace

void BattleInputController::Start() {
  // Two percent of the screen width, so on a screen 1080 pixels wide a finger must travel 21.6
  // pixels before it counts as dragging.
  dragThreshold = static_cast<float>(ScreenResolution::GetWidth()) * 0.02f;
}

// Forgets the target without calling into it.
void BattleInputController::OnDisable() { highlightedTarget = nullptr; }

void BattleInputController::SetLocked(bool locked) {
  cameraLocked = locked;
  // SetBaseInputSuspended writes the same flag, so the later of the two calls decides it;
  // cameraLocked is a separate condition in ApplyCameraGestures.
  inputEnabled = !locked;
}

void BattleInputController::SetBaseInputSuspended(bool suspended) {
  baseInputSuspended = suspended;
  inputEnabled = !suspended;
}

void BattleInputController::SetDragging(bool dragging) {
  touchMoved = dragging;
  // Only ever set here. Passing false clears touchMoved but leaves the record that this touch has
  // moved, which Update drops after the release.
  if (dragging) touchWasMoved = true;
}

void BattleInputController::ClearAbilityPoints() {
  abilityHoverPoint = Vector3::zero;
  abilityStartPoint = Vector3::zero;
  PublishAim();
}

// Clears working and published values together, since a working value left behind would come back
// with the next Publish. The moved flags and the multi-finger flags stay; SampleRelease resets
// those once the fingers are up.
void BattleInputController::ResetTouchState() {
  touchBegan = touchHeld = touchReleased = twoFingerTap = false;
  began_ = held_ = released_ = twoFingerTap_ = false;
  dragDeltaX = dragDeltaY = 0.0f;
  workDeltaX_ = workDeltaY_ = pinchDelta_ = 0.0f;
  swipeDeltaX = swipeDeltaY = 0.0f;
  cameraGestureMode = kNoGesture;
  edgeDirX = edgeDirY = 0;
  PublishAim();
}

void BattleInputController::PublishAim() {
  AbilityAim aim;
  // Reads the controller registered in SceneRefs, not this object. With none registered, the aim
  // goes out as constructed.
  if (const BattleInputController* input = SceneRefs::inputController.Get()) {
    aim.present = true;
    aim.start = input->abilityStartPoint;
    aim.hover = input->abilityHoverPoint;
    aim.touchBegan = input->touchBegan;
    aim.touchReleased = input->touchReleased;
    aim.touchHeld = input->touchHeld;
    aim.dragX = input->dragDeltaX;
    aim.dragY = input->dragDeltaY;
  }
  Battle::Current().aim() = aim;
}

// ---- ray casts ----

bool BattleInputController::CastFrom(const engine::Camera* camera, const Vector3& screen, size_t layerSlot,
                                     engine::RaycastHit& hit) {
  if (camera == nullptr) return false;
  const int32_t mask = SceneRefs::LayerMask(layerSlot);
  // An empty mask can match no layer, so it is reported as a miss without casting.
  if (mask == 0) return false;
  return engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, engine::Physics::kInfinity, mask);
}

bool BattleInputController::Cast(const Vector3& screen, size_t layerSlot, engine::RaycastHit& hit) {
  return CastFrom(SceneRefs::mainCamera.Get(), screen, layerSlot, hit);
}

// Leaves point untouched on a miss. Callers rely on that by filling in a fallback beforehand.
bool BattleInputController::GroundPointAt(const Vector3& screen, Vector3& point) {
  engine::RaycastHit hit;
  if (!Cast(screen, kGroundLayer, hit)) return false;
  point = hit.point;
  return true;
}

Vector3 BattleInputController::ToMapLocal(const Vector3& world) {
  const engine::GameObject* root = SceneRefs::objectRoot.Get();
  // Without a map root the world point is passed through unchanged.
  return root != nullptr ? root->transform()->InverseTransformPoint(world) : world;
}

// ---- the frame step ----

void BattleInputController::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  frameRealDelta = now - lastRealTime;
  lastRealTime = now;

  // Cleared before any early return, so a frame that reads no touches shows no touch or drag to
  // other code.
  dragDeltaX = dragDeltaY = 0.0f;
  touchBegan = touchHeld = touchReleased = twoFingerTap = false;
  workDeltaX_ = pinchDelta_ = workDeltaY_ = 0.0f;
  began_ = held_ = released_ = twoFingerTap_ = false;
  rotationDelta = swipeDeltaX = swipeDeltaY = 0.0f;
  PublishAim();

  if (ModeSlotModel::Instance().inputSuspended) return;

  const bool placing = PlacingWithLayoutWindow();
  if (!placing) {
    const VeskerUI* ui = VeskerUI::Find();
    if ((ui != nullptr && (!ui->worldTouchAllowed() || ui->exclusive())) || SceneLink::Get().IsSlowMotion()) {
      // No new touch is read here and the deltas are zero, but a camera still coasting can go on
      // with its inertia.
      ApplyCameraGestures();
      return;
    }
  }

  // Zero fingers and four or more both land in the default branch and end the gesture.
  switch (engine::Input::touchCount()) {
    case 3:
      SampleThreeFingers();
      break;
    case 2:
      SampleTwoFingers(now);
      break;
    case 1:
      SampleOneFinger();
      break;
    default:
      SampleRelease();
      break;
  }
  Publish();
  PublishAim();

  // The touch is still sampled and published during a close-up, but it moves no camera and reaches
  // no handler.
  if (SpawnManager::Instance().closeUpActive) return;

  if (touchBegan) {
    // This is the anchor for panning, so it must be set before ApplyCameraGestures runs. On a miss
    // the previous anchor stays.
    GroundPointAt(touchStartPosition, startGroundPoint);
    engine::RaycastHit hit;
    // Cast through the effect camera, not the main one. A hit whose x or z is exactly zero is not
    // taken as a start point.
    if (CastFrom(SceneRefs::activeEffect.Get(), touchStartPosition, kGroundLayer, hit) && !aimPointsFrozen &&
        hit.point.x != 0.0f && hit.point.z != 0.0f) {
      abilityStartPoint = hit.point;
    }
  }
  // Published again because the ability start point may have changed since the last call.
  PublishAim();

  // Must come before Dispatch. A commander touch disables camera input on the first frame, when
  // there is no drag yet, and enables it again on release, after this call has already been
  // skipped.
  if (!PlacingWithLayoutWindow()) ApplyCameraGestures();

  if (!KeyedListRegistry::Instance().PlacementMode) Dispatch();
  // Cleared last, so the handlers can still tell a drag from a tap on the release frame.
  if (touchReleased && touchWasMoved) touchWasMoved = false;
}

// Picks the receiver by precedence: layout placement, interface, base view, capturing ability,
// pickup. Only when none of them takes the touch do the remaining four handlers run, all of them
// and in this order.
void BattleInputController::Dispatch() {
  if (PlacingWithLayoutWindow()) {
    HandleBaseTouch();
    return;
  }
  const VeskerUI* ui = VeskerUI::Find();
  if (ui != nullptr && ui->beganOnInterface()) return;
  const FlowLink& flow = FlowLink::Get();
  // The first tutorial battle is let through to the battle handlers even when the base view flag
  // is set.
  if (SceneFlags::baseView && !flow.IsFirstTutorialBattle()) {
    HandleBaseTouch();
    return;
  }
  if (flow.IsCampaignOrAttackResult()) return;
  AbilityRegistry& abilities = AbilityRegistry::Instance();
  if (abilities.IsCapturingTouch()) {
    abilities.DispatchTouch();
    return;
  }
  if (HandlePickupTap()) return;
  HandleCommanderTouch();
  HandleDeployTouch();
  HandleBattleTap();
  HandleItemTap();
}

// ---- sampling ----

void BattleInputController::SampleOneFinger() {
  // Zero makes the next two-finger touch take a fresh reference spacing.
  referenceSpacing = 0.0f;
  threeFingerStarted = false;
  // A gesture of more fingers keeps its state until every finger is up.
  if (twoFingerActive_ || threeFingerActive) return;
  // Assumed held at first; the began and ended phases take it back, so at most one of the three
  // flags is up in a frame.
  held_ = true;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const Vector3 p = ScreenPoint(touch);
  switch (touch.phase) {
    case TouchPhase::Began:
      moved_ = false;
      touchMoved = false;
      finger0Start = finger0Current = p;
      began_ = true;
      held_ = false;
      EndLayoutPlacement();
      break;
    case TouchPhase::Moved:
      // Old position minus new: a finger going from x 300 to 310 gives -10.
      workDeltaX_ = finger0Current.x - p.x;
      workDeltaY_ = finger0Current.y - p.y;
      finger0Current = p;
      // Measured from where the touch began, not from the last frame, so a slow drag counts too
      // once it is far enough. Returning to the start does not undo it.
      if (GameGlobals::Beyond(finger0Start, finger0Current, dragThreshold)) {
        moved_ = true;
        touchMoved = touchWasMoved = true;
      }
      break;
    case TouchPhase::Ended:
      held_ = false;
      released_ = true;
      finger0End = p;
      EndLayoutPlacement();
      break;
    default:
      break;
  }
}

void BattleInputController::SampleTwoFingers(float now) {
  // Stays false when a three-finger gesture loses a finger, so the rest of that gesture is not
  // taken for a two-finger one.
  twoFingerActive_ = !threeFingerActive;
  const engine::Touch t0 = engine::Input::GetTouch(0);
  const engine::Touch t1 = engine::Input::GetTouch(1);
  const Vector3 p0 = ScreenPoint(t0);
  const Vector3 p1 = ScreenPoint(t1);
  if (referenceSpacing == 0.0f) {
    // Two fingers on one point keep waiting here, so no spacing ratio is
    // ever taken over zero.
    twoFingerStartTime = now;
    referenceSpacing = Vector3::Distance(p0, p1);
    finger0Current = finger0Start = p0;
    finger1Previous = finger1Start = p1;
    twoFingerMoved_ = false;
    return;
  }
  if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
  // The fingers must outlast the delay and then one of them must pass the drag threshold. Until
  // then twoFingerMoved_ is false, and lifting them counts as a two-finger tap.
  if (now - twoFingerStartTime <= gestureDelay) return;
  if (!twoFingerMoved_) {
    if (!GameGlobals::Beyond(finger0Start, p0, dragThreshold) && !GameGlobals::Beyond(finger1Start, p1, dragThreshold)) return;
    twoFingerMoved_ = true;
  }
  // Once decided, the kind of gesture holds until the fingers are up.
  if (gestureDecided) {
    if (pinchGesture || cameraGestureMode == kPinch) {
      cameraGestureMode = kPinch;
      currentSpacing = Vector3::Distance(p0, p1);
      // The reference is the spacing at the last zoom step, not at the last frame, so a slow
      // spread adds up until it is large enough for a step.
      pinchDelta_ = currentSpacing - referenceSpacing;
    }
    rotationDelta = 0.0f;
    if (rotateGesture) {
      cameraGestureMode = kRotate;
      ComputeRotation(p0, p1);
    }
    rotationDelta = -rotationDelta;
    finger0Current = p0;
    finger1Previous = p1;
    return;
  }

  // The decision compares with the start positions, so small movements add up over frames.
  const Vector3 pair = p1 - p0;
  const Vector3 pair0 = finger1Start - finger0Start;
  const float turn = Vector3::Angle(pair, pair0);
  const float startLength = pair0.magnitude();
  // Change in spacing relative to the start: from 200 to 230 pixels gives 0.15. A zero start
  // length gives 0 instead of a division by zero.
  const float ratio = startLength > 0.0f ? Mathf::Abs(pair.magnitude() - startLength) / startLength : 0.0f;
  const bool apart = Vector3::Angle(p1 - finger1Start, p0 - finger0Start) > 90.0f;
  // A clear turn with little change in spacing skips this block and is settled below. Otherwise
  // fingers moving apart or together with enough change make a pinch, and fingers going the same
  // way make a rotation. Opposed fingers with too little change stay undecided until a later
  // frame.
  if (!(ratio < pinchRatioThreshold && turn > rotateAngleThreshold)) {
    bool decided = false;
    if (apart && ratio >= pinchRatioThreshold) {
      gestureDecided = pinchGesture = decided = true;
      rotateGesture = false;
    } else if (!apart) {
      gestureDecided = rotateGesture = decided = true;
      pinchGesture = false;
    }
    if (decided) {
      cameraGestureMode = kNoGesture;
      finger0Current = p0;
      finger1Previous = p1;
    }
  }
  // A large turn selects rotation even when a pinch was just chosen. With both flags set, the
  // decided branch above sets the rotate mode last, so rotation wins.
  if (turn > rotateAngleThreshold) {
    gestureDecided = rotateGesture = true;
    finger0Current = p0;
    finger1Previous = p1;
  }
}

// Needs finger0Current and finger1Previous to still hold the last positions, which is why
// SampleTwoFingers stores the new ones only after this call.
void BattleInputController::ComputeRotation(const Vector3& new0, const Vector3& new1) {
  const Vector3 old0 = finger0Current;
  const Vector3 old1 = finger1Previous;
  if (Vector3::Angle(new1 - old1, new0 - old0) < 90.0f) {
    // Both fingers sweep the same way: a turn about the screen centre.
    const Vector3 pivot(static_cast<float>(ScreenResolution::GetWidth() / 2),
                        static_cast<float>(ScreenResolution::GetHeight() / 2), 0.0f);
    // The mean of the two fingers' angles: 4 and 6 give 5.
    rotationDelta = (Signed(old0 - pivot, new0 - pivot) + Signed(old1 - pivot, new1 - pivot)) * 0.5f;
    return;
  }
  const Vector3 pivot = (old0 + old1) * 0.5f;
  const float n = Signed(old0 - pivot, new0 - pivot);
  const float s = Signed(old1 - pivot, new1 - pivot);
  // Both fingers circle the midpoint in the same sense, so the turn of the line between them is
  // the rotation.
  if (n * s > 0.0f) {
    rotationDelta = Signed(old1 - old0, new1 - new0);
  } else if (n == 0.0f && s != 0.0f) {
    rotationDelta = Signed(old1 - old0, new1 - old0);  // finger 1 turns about finger 0
  } else if (s == 0.0f && n != 0.0f) {
    rotationDelta = Signed(old0 - old1, new0 - old1);  // finger 0 turns about finger 1
  } else {
    // Reached when the fingers circle in opposite senses or neither turns.
    rotationDelta = 0.0f;
  }
}

void BattleInputController::SampleThreeFingers() {
  // Stays set until SampleRelease, so dropping to one or two fingers does not start a new gesture.
  threeFingerActive = true;
  if (twoFingerActive_ && !twoFingerMoved_) {
    // A resting two-finger touch gained a finger: a fresh three-finger gesture.
    threeFingerStarted = false;
    twoFingerActive_ = false;
    gestureDecided = false;
    cameraGestureMode = kNoGesture;
  }
  Vector3* const start[3] = {&finger0Start, &finger1Start, &finger2Start};
  // Finger 0 shares its current position with the other samplers; the other two have their own
  // previous fields.
  Vector3* const previous[3] = {&finger0Current, &finger1Previous, &finger2Previous};
  GameGlobals::SampleThreeFingers(start, previous, threeFingerStarted, threeFingerMoved, dragThreshold, swipeDeltaX,
                                  swipeDeltaY);
}

void BattleInputController::SampleRelease() {
  // Must be tested before the flags below are cleared. The tap is therefore reported once all
  // fingers are up, not when the first one lifts.
  if (twoFingerActive_ && !twoFingerMoved_) twoFingerTap_ = true;
  threeFingerMoved = threeFingerStarted = threeFingerActive = false;
  twoFingerActive_ = false;
  touchMoved = moved_ = twoFingerMoved_ = false;
  gestureDecided = rotateGesture = pinchGesture = false;
  referenceSpacing = 0.0f;
  finger0Current = Vector3::zero;
  cameraGestureMode = kNoGesture;
}

// The one step from working fields to published ones. It overwrites touchMoved, including a value
// given by SetDragging, while touchWasMoved is only ever raised.
void BattleInputController::Publish() {
  dragDeltaX = workDeltaX_;
  dragDeltaY = workDeltaY_;
  touchBegan = began_;
  touchHeld = held_;
  touchReleased = released_;
  twoFingerTap = twoFingerTap_;
  twoFingerActive = twoFingerActive_;
  touchStartPosition = finger0Start;
  touchEndPosition = finger0End;
  touchPosition = finger0Current;
  touchMoved = moved_;
  if (moved_) touchWasMoved = true;
}

// ---- camera gestures ----

void BattleInputController::RotateCamera(CameraMover& mover, float degrees) { mover.Spin(false, degrees); }

void BattleInputController::ApplyCameraGestures() {
  CameraMover* mover = cameraMover.Get();
  if (!inputEnabled || cameraLocked || mover == nullptr) return;
  if (threeFingerActive) {
    // Relies on the order of the mode constants: modes up to kPan may still turn into a tilt, and
    // later ones are kept.
    if (cameraGestureMode <= kPan && (swipeDeltaX != 0.0f || swipeDeltaY != 0.0f)) cameraGestureMode = kTiltRotate;
    if (cameraGestureMode == kTiltRotate) {
      const int32_t height = ScreenResolution::GetHeight();
      // Tilt follows the swipe as a share of the screen height, so 108 pixels on a height of 1080
      // give 0.1. Turning follows raw pixels: 100 give 30 degrees.
      mover->Rotate(50.0f, 0.0f, height != 0 ? swipeDeltaY / static_cast<float>(height) : 0.0f);
      RotateCamera(*mover, swipeDeltaX * 0.3f);
    } else if (cameraGestureMode == kRotate) {
      RotateCamera(*mover, rotationDelta);
    }
    return;
  }
  // Only one-finger sampling produces drag deltas, so this is the one-finger pan.
  if ((dragDeltaX != 0.0f || dragDeltaY != 0.0f) &&
      (cameraGestureMode == kNoGesture || cameraGestureMode == kPan || cameraGestureMode == kHandlerDrag)) {
    if (cameraGestureMode == kNoGesture) cameraGestureMode = kPan;
    // The ground point grabbed at the touch start stays under the finger.
    Vector3 p = startGroundPoint;
    // If the finger is over no ground, p keeps the anchor and the pan is zero. Otherwise an anchor
    // at x 12 with the finger now over x 10 pans by 2.
    GroundPointAt(touchPosition, p);
    mover->PanOnGround(startGroundPoint.x - p.x, startGroundPoint.z - p.z);
    return;
  }
  if (twoFingerActive) {
    if (cameraGestureMode < kPinch) {
      if (pinchGesture) {
        cameraGestureMode = kPinch;
      } else if (rotateGesture) {
        cameraGestureMode = kRotate;
      }
    }
    if (cameraGestureMode == kRotate) {
      RotateCamera(*mover, rotationDelta);
    } else if (cameraGestureMode == kPinch) {
      float step = 0.0f;
      if (Mathf::Abs(pinchDelta_) > zoomStepThreshold) {
        // Spreading the fingers moves in, pinching them moves out.
        step = -Mathf::Sign(pinchDelta_);
        // Moved only when a step is taken. With a threshold of 20 and a reference of 200, a
        // spacing of 215 gives no step, while 225 gives one step and becomes the new reference.
        referenceSpacing = currentSpacing;
      }
      mover->Zoom(step);
    }
    return;
  }
  if (twoFingerTap && cameraGestureMode == kNoGesture) {
    mover->StartRestore();
  } else if (!touchHeld && !touchBegan && !twoFingerActive) {
    // Inertia runs only with no finger down, so it does not work against a touch that is holding
    // the map.
    mover->ApplyInertia();
  }
}

}  // namespace game
