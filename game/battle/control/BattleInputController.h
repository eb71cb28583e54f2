#pragma once
// The battle's touch input controller. Only its settings and the switches
// other code flips are built so far: the lock (while set, touches on map
// objects are not handled and camera input is off), camera input on and
// off, and the drag flags. The touch and camera steps come with the rest of
// the controller.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class CameraMover;

class BattleInputController : public engine::MonoBehaviour {
 public:
  // The drag threshold becomes 0.02 of the screen width.
  void Start() override;

  void SetDragging(bool dragging);
  void SetLocked(bool locked);
  void SetInputEnabled(bool enabled) { inputEnabled = enabled; }
  bool IsLocked() const { return locked_; }
  bool IsDragging() const { return dragging_; }
  // A drag happened during the current touch; only the touch steps clear it.
  bool DraggedThisTouch() const { return draggedThisTouch_; }
  // Drops the touch and drag state of the current touch.
  void ResetTouchState();

  // The base camera rig the camera gestures drive; callers reach it here.
  engine::Ref<CameraMover> cameraMover;

  float pinchStepThreshold = 10.0f;
  bool inputEnabled = true;
  engine::Vector3 touchPosition;
  engine::Vector3 groundPosition;
  engine::Vector3 groundStart;
  float dragThreshold = 20.0f;  // screen pixels
  engine::Vector3 firstStart;
  engine::Vector3 firstCurrent;
  engine::Vector3 secondStart;
  engine::Vector3 secondCurrent;
  engine::Vector3 gestureCentre;
  float gestureDelay = 0.1f;  // seconds
  float turnAngle = 10.0f;    // degrees
  float pinchRatio = 0.1f;
  float opposingAngle = 90.0f;  // degrees
  engine::Vector3 lastTouch;
  engine::Vector3 lastGround;
  engine::Vector2 edgeZone{0.2f, 0.2f};          // fractions of the screen
  engine::Vector2 edgeScrollSpeed{12.0f, 12.0f};  // per second

 private:
  bool locked_ = false;
  bool dragging_ = false;
  bool draggedThisTouch_ = false;

  // used by map selection
 public:
  // The map-local ground point of the current building drag.
  engine::Vector3 dragGroundPoint;
  // The building follows the cell under touch 0, or lays the next piece of
  // a line one cell beyond `cell`; a blocked cell gives the nearest free one.
  void DragObjectToTouch(class MapObject& object);
  void PlaceNextInLine(class MapObject& object, struct GridPoint cell, struct GridPoint previousCell);

 private:
  void CommitMapCell(class MapObject& object, struct GridPoint cell);
};

}  // namespace game
