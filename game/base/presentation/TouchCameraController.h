#pragma once
// The component on the main camera that turns touches into camera motion: a
// one-finger drag pans, the camera coasts after the finger lifts, a pinch
// zooms in fixed steps, a three-finger vertical drag tilts, and a short tap
// on a board entry selects it. Every motion is a call on the scene's
// CameraMover, which owns the camera, its bounds and its inertia. Each frame
// the controller also publishes the touch outputs its accessors return and
// hands scene touches to battle abilities that wait for one.
//
// Screen positions are pixels from the bottom left (z = 0); world points lie
// on the ground plane.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CameraMover;

class TouchCameraController : public engine::MonoBehaviour {
 public:
  // What the two-finger and three-finger gestures hold the camera for.
  enum GestureMode : int32_t { kNone = 0, kPan = 1, kPinch = 2, kTwist = 3, kTilt = 4, kPanAlt = 5 };
  // Board-entry objects are named this prefix and the entry id.
  static constexpr std::string_view kEntryObjectPrefix = "entry_";

  engine::Ref<CameraMover> cameraMover;
  engine::Ref<engine::Camera> camera;  // casts the rays from screen points
  float pinchDeadZone = 10.0f;         // pixels of distance change a zoom step needs
  bool enabled = true;                 // off: touches are read, the camera stays
  // ---- published ----
  engine::Vector3 startPosition, endPosition, currentPosition;
  engine::Vector3 startWorldPoint;  // the ground under the touch start
  engine::Vector3 sparePoint1, sparePoint2, sparePoint3;
  float dragThreshold = 20.0f;  // pixels per axis; 2 % of the width from Start
  float deltaX = 0.0f, deltaY = 0.0f;  // previous minus new position
  bool publishedDragging = false;
  bool hasDragged = false;
  bool touchBegan = false, touchInProgress = false, touchEnded = false;
  bool twoFingerActivePublished = false;
  // ---- working ----
  engine::Vector3 touchStart0, touchEnd0, touchCurrent0;
  float workDeltaX = 0.0f, pinchChange = 0.0f, workDeltaY = 0.0f;
  bool dragging = false, twoFingerMoved = false;
  bool began = false, inProgress = false, ended = false;
  bool twoFingerActive = false;
  engine::Vector3 touchStart1, touchCurrent1;
  float referenceDistance = 0.0f;  // at the last zoom step; 0: no two-finger gesture yet
  float currentDistance = 0.0f;
  float classifyDelay = 0.1f;   // seconds before a two-finger gesture is classified
  float twistThreshold = 10.0f;  // degrees
  float pinchThreshold = 0.1f;   // relative change of the finger distance
  float twoFingerStartTime = 0.0f;
  bool classified = false, twist = false, pinch = false;
  bool threeFingerMoved = false, threeFingerStarted = false, threeFingerActive = false;
  float threeFingerDx = 0.0f, threeFingerDy = 0.0f;
  engine::Vector3 touchStart2, touchCurrent2;
  int32_t mode = kNone;
  // Fractions of the screen width and height that form the scroll edges.
  float edgeZoneX = 0.2f;
  float edgeZoneY = 0.2f;
  float edgeSpeedX = 12.0f;  // world units a second
  float edgeSpeedY = 12.0f;
  // Edge-scroll direction per axis: -1, 0 or 1.
  int32_t edgeDirX = 0;
  int32_t edgeDirY = 0;
  bool locked = false;
  float frameTime = 0.0f;  // real seconds since the previous update
  float lastRealtime = 0.0f;
  engine::Ref<engine::GameObject> heldObject;
  bool suspended = false;  // no camera motion while set

  // The drag threshold becomes 2 % of the screen width.
  void Start() override;
  // Reads the touches, publishes them, moves the camera, selects a tapped
  // entry and hands the touch to waiting abilities.
  void Update() override;

  void SetDragging(bool value);
  void SetLocked(bool value);
  bool IsLocked() const { return locked; }
  void SetEnabled(bool value) { enabled = value; }
  bool IsActive() const { return enabled && !suspended; }
  void ClearHeldObject() { heldObject = nullptr; }
  void ResetGesture();
  void ResetSparePoints();
  // Scrolls along the camera's heading while the finger works an edge zone.
  void EdgeScroll();
  // The finger at (x, y) moved by (dx, dy), previous minus new: a move toward
  // an edge zone sets that direction, a move away clears it, a move of a
  // pixel or less keeps it; outside the zones it is 0. Either direction set
  // pans the camera, none stops it.
  void EdgeScrollAt(float x, float y, float dx, float dy);

  bool IsTouchBegan() const { return touchBegan; }
  bool IsTouchInProgress() const { return touchInProgress; }
  bool IsTouchEnded() const { return touchEnded; }
  float GetDeltaX() const { return deltaX; }
  float GetDeltaY() const { return deltaY; }
  engine::Vector3 GetStartPosition() const { return startPosition; }
  engine::Vector3 GetCurrentPosition() const { return currentPosition; }
  engine::Vector3 GetEndPosition() const { return endPosition; }
  engine::Vector3 GetStartWorldPoint() const { return startWorldPoint; }
  engine::Vector3 GetSparePoint1() const { return sparePoint1; }
  engine::Vector3 GetSparePoint2() const { return sparePoint2; }
  engine::Vector3 GetSparePoint3() const { return sparePoint3; }
  float GetFrameTime() const { return frameTime; }

  // The entry id in a board-entry object's name; none for a name without
  // the prefix or whose rest is no 32-bit decimal number.
  static std::optional<int32_t> ParseEntryId(std::string_view objectName);
  // Told of a board entry a tap selected (the board window selects it and
  // shows its detail); with no listener the tap selects nothing.
  static int64_t AddEntryTapListener(std::function<void(int32_t entryId)> listener);
  static void RemoveEntryTapListener(int64_t handle);

 private:
  void ReadOneFinger();
  void ReadTwoFingers(float now);
  void ReadThreeFingers();
  void Release();
  void Publish();
  void ApplyCamera();
  void SelectTap();
  void ForwardToAbilities();
  // The ground point under a screen point, when the ray hits the ground.
  bool GroundPointAt(const engine::Vector3& screen, engine::Vector3& point) const;
};

}  // namespace game
