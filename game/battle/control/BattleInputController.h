#pragma once
// The main scene's one touch controller. Every frame it samples the touches
// into a few one-frame outputs (began, held, released, the drag delta, three
// screen positions and the ground points under them), turns multi-finger
// gestures into camera motion on the base camera, and hands the frame to one
// family of handlers: the base-map handler on the home base, or in a battle
// an ability that captures the touch, else the pickup tap, the commander
// steering, the deployment, the ability and skill tap and the item tap.
//
// Screen positions are pixels from the bottom left (z = 0). Ray casts have
// infinite length and a mask of one of the scene's layers; a ray that hits
// nothing writes nothing. Gesture and hold timers run on real time, so they
// go on during slow motion and pause. The definitions are split by concern:
// the frame step and gestures here, deployment, commander steering, base
// editing and taps in their own files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/models/SceneObjects.h"

namespace engine {
class Ray;
class Camera;
class GameObject;
struct RaycastHit;
}  // namespace engine

namespace game {

class BattleUnit;
class CommanderUnit;
class Building;
class CameraMover;
class CombatEntity;
class MapObject;
struct GridPoint;

class BattleInputController : public engine::MonoBehaviour {
 public:
  // Slots of SceneRefs::layers the rays are cast on.
  static constexpr size_t kUnitLayer = SceneObjects::kUnitLayer;
  static constexpr size_t kGroundLayer = SceneObjects::kGroundLayer;
  static constexpr size_t kMapObjectLayer = SceneObjects::kMapObjectLayer;
  static constexpr size_t kCommanderLayer = SceneObjects::kCommanderLayer;
  static constexpr size_t kPickupLayer = SceneObjects::kPickupLayer;

  // The ability types a tap casts through the ability registry: in the
  // wave-defence battle, and after the skill is used (other battles).
  static constexpr std::array<int32_t, 12> kRegistryTypes = {106, 107, 111, 112, 121, 125,
                                                             129, 133, 134, 135, 138, 200};
  static constexpr std::array<int32_t, 14> kRegistrySkills = {106, 107, 111, 112, 121, 123, 125,
                                                              129, 131, 152, 156, 158, 160, 200};

  // What holds the camera: cameraGestureMode.
  enum GestureMode : int32_t { kNoGesture = 0, kPan = 1, kPinch = 2, kRotate = 3, kTiltRotate = 4, kHandlerDrag = 5 };

  // ---- engine callbacks ----
  // The drag threshold becomes 2 % of the screen width.
  void Start() override;
  void Update() override;
  // The scene is going: the highlighted target is let go.
  void OnDisable() override;

  // ---- switches and accessors ----
  void SetInputEnabled(bool enabled) { inputEnabled = enabled; }
  // The tutorial's camera lock: while set the camera gestures do nothing.
  void SetLocked(bool locked);
  bool IsLocked() const { return cameraLocked; }
  void SetBaseInputSuspended(bool suspended);
  bool IsBaseInputSuspended() const { return baseInputSuspended; }
  // The drag flag; a true value also marks the touch as dragged until its
  // release, which a later false does not undo.
  void SetDragging(bool dragging);
  bool TouchBegan() const { return touchBegan; }
  bool TouchHeld() const { return touchHeld; }
  bool TouchReleased() const { return touchReleased; }
  bool TouchMoved() const { return touchMoved; }
  bool TouchWasMoved() const { return touchWasMoved; }
  float GetDragDeltaX() const { return dragDeltaX; }
  float GetDragDeltaY() const { return dragDeltaY; }
  engine::Vector3 GetStartPosition() const { return touchStartPosition; }
  engine::Vector3 GetEndPosition() const { return touchEndPosition; }
  engine::Vector3 GetCurrentPosition() const { return touchPosition; }
  engine::Vector3 GetGroundPoint() const { return startGroundPoint; }
  engine::Vector3 GetAbilityStartPoint() const { return abilityStartPoint; }
  engine::Vector3 GetHoverPoint() const { return hoverGroundPoint; }
  engine::Vector3 GetAbilityHoverPoint() const { return abilityHoverPoint; }
  void ClearAbilityPoints();
  // Writes the scene's touch input's aim into the battle (none without
  // one), as it changes: what an ability reads of the input.
  static void PublishAim();
  // Clears the one-frame flags, the deltas, the gesture mode and the edge
  // scroll (a battle finished).
  void ResetTouchState();
  bool IsCameraInputEnabled() const { return inputEnabled && !cameraLocked; }
  float GetFrameRealDelta() const { return frameRealDelta; }

  // Once per frame after the sampling (also when the world-touch gate
  // fails, with the cleared outputs, so the camera coasts).
  void ApplyCameraGestures();

  // ---- handlers of the dispatch (each in its own file) ----
  // Base map: select, drag and tap buildings.
  void HandleBaseTouch();
  // Battle: a tap on a pickup collects it; true when it took the touch.
  bool HandlePickupTap();
  void HandleCommanderTouch();
  void HandleDeployTouch();
  // Deploys a unit of the type, or else the commander, at the world point;
  // refusals are told to the player. True when something was deployed.
  bool DeployAt(int32_t unitType, int32_t commanderId, const engine::Vector3& worldPoint);
  // DeployAt's steps after a commander or a unit was spawned: the clan-war
  // squad's commander (false when its single deployment is spent) and the
  // tutorial's first battle.
  bool AfterCommanderDeployed(int32_t commanderId, engine::GameObject* deployed);
  void AfterUnitDeployed();
  // The guide dialog's overlay goes once the tutorial's unit is deployed:
  // the guide window gives the step as the program loads.
  using ScreenStep = void (*)();
  static inline ScreenStep hideGuideOverlayStep = nullptr;
  // The tutorial's first battle (its step and campaign stage).
  static bool IsTutorialFirstDeployment();
  // A tap that aims an ability of the wave-defence battle or a commander
  // skill; keeps the hover points up to date while a finger is down.
  void HandleBattleTap();
  // A clean tap in the wave-defence battle with a battle item selected uses
  // it on the entity under the finger when the item may target it.
  void HandleItemTap();

  // Scrolls the camera while a dragging finger at (x, y), moved by (dx,
  // dy) (previous minus new), works an edge zone of the screen; stops it
  // otherwise.
  void EdgeScroll(float x, float y, float dx, float dy);
  void EdgeScrollFromTouch() { EdgeScroll(touchPosition.x, touchPosition.y, dragDeltaX, dragDeltaY); }

  // The base map's parts: a read-only map only selects; a drag starts on
  // the selected building or on a member of the selected group; a second
  // tap on the selected building and a first tap on any.
  void HandleReadOnlyTap();
  void BeginDrag(const engine::Ray& ray);
  // The layout window's placement: the selected building starts to move.
  bool BeginPlacementDrag();
  void TapSelected(engine::GameObject* object);
  void TapObject(engine::GameObject* object);

  // The layout editor's moves: the building follows the cell under touch
  // 0, or lays the next piece of a line one cell beyond `cell`; a blocked
  // cell gives the nearest free one.
  void DragObjectToTouch(MapObject& object);
  void PlaceNextInLine(MapObject& object, GridPoint cell, GridPoint previousCell);

  // ---- drags the layout window and the scene ask for ----
  // Drop the dragged building (or, for CommitDrag, the dragged group).
  void CommitDrag();
  void FinishDrag();
  // The application lost the focus (flag set): the placement ends, or the
  // drag is committed.
  void EndDragOnFocus(bool flag);
  // Ends the drag and drops nothing.
  void CancelDrag();
  // Drops the selected building where it stands, its place taken as valid.
  void ForceDrop();
  // The layout window's placement test: the building's footprint at the
  // cell under touch 0 (or at the nearest free placement) is free and
  // inside the buildable area. The ground point is kept for the drag.
  bool CanPlaceAtTouch(Building& building);

  // ---- fields ----
  engine::Ref<CameraMover> cameraMover;
  float zoomStepThreshold = 10.0f;  // pixels of spacing change per zoom step
  bool inputEnabled = true;
  engine::Vector3 touchStartPosition;
  engine::Vector3 touchEndPosition;
  engine::Vector3 touchPosition;
  engine::Vector3 dragGroundPoint;
  engine::Vector3 startGroundPoint;   // world, main camera
  engine::Vector3 abilityStartPoint;  // world, ability camera
  engine::Vector3 hoverGroundPoint;
  engine::Vector3 abilityHoverPoint;
  bool aimPointsFrozen = false;
  float dragThreshold = 20.0f;  // pixels per axis
  float dragDeltaX = 0.0f, dragDeltaY = 0.0f;  // previous minus current
  bool touchMoved = false;
  bool touchWasMoved = false;  // until the end of the release frame
  bool touchBegan = false, touchHeld = false, touchReleased = false;
  bool twoFingerActive = false;
  bool twoFingerTap = false;
  engine::Vector3 finger0Start, finger0End, finger0Current;  // finger 0, working
  engine::Vector3 finger1Start, finger1Previous;
  engine::Vector3 finger2Start, finger2Previous;
  float referenceSpacing = 0.0f;  // 0: no two-finger gesture started
  float currentSpacing = 0.0f;
  float gestureDelay = 0.1f;          // seconds
  float rotateAngleThreshold = 10.0f;  // degrees
  float pinchRatioThreshold = 0.1f;
  float twoFingerStartTime = 0.0f;
  bool gestureDecided = false, rotateGesture = false, pinchGesture = false;
  float rotationDelta = 0.0f;
  bool threeFingerMoved = false, threeFingerStarted = false, threeFingerActive = false;
  float swipeDeltaX = 0.0f, swipeDeltaY = 0.0f;
  int32_t cameraGestureMode = kNoGesture;
  float edgeZoneX = 0.2f, edgeZoneY = 0.2f;    // fractions of the screen
  float edgeSpeedX = 12.0f, edgeSpeedY = 12.0f;  // world units a second
  int32_t edgeDirX = 0, edgeDirY = 0;
  bool draggingBuilding = false;
  bool baseInputSuspended = false;
  bool commanderSelected = false;
  bool deployRepeating = false;
  int32_t deployCount = 0;
  float deployTimer = 0.0f;
  float frameRealDelta = 0.0f;
  float lastRealTime = 0.0f;
  engine::Ref<CombatEntity> highlightedTarget;
  bool cameraLocked = false;

  // ---- ray casts (helpers the handlers share) ----
  // A cast from the main camera (or the given one) through a screen point on
  // one layer slot; false when there is no camera or nothing is hit.
  static bool CastFrom(const engine::Camera* camera, const engine::Vector3& screen, size_t layerSlot,
                       engine::RaycastHit& hit);
  static bool Cast(const engine::Vector3& screen, size_t layerSlot, engine::RaycastHit& hit);
  // The world point on the ground under a screen point through the main
  // camera; false on a miss.
  static bool GroundPointAt(const engine::Vector3& screen, engine::Vector3& point);
  // World to the map root's local space (unchanged without a map root).
  static engine::Vector3 ToMapLocal(const engine::Vector3& world);

 private:
  void SampleOneFinger();
  void SampleTwoFingers(float now);
  void SampleThreeFingers();
  void SampleRelease();
  void Publish();
  void ComputeRotation(const engine::Vector3& new0, const engine::Vector3& new1);
  void Dispatch();
  void RotateCamera(CameraMover& mover, float degrees);
  // The hover points under a screen point (each only on a ground hit, and
  // not while the aim points are frozen).
  void UpdateHoverPoints(const engine::Vector3& screen);
  void DropDragged(bool groupToo);
  void SetHighlightedTarget(CombatEntity* target);
  void ClearHighlightedTarget();
  // A move order, a point off the grid walked back towards the commander.
  void MoveCommanderTo(CommanderUnit& commander, engine::Vector3 p);

  // Working copies of the frame's outputs.
  float workDeltaX_ = 0.0f, pinchDelta_ = 0.0f, workDeltaY_ = 0.0f;
  bool moved_ = false, twoFingerMoved_ = false;
  bool began_ = false, held_ = false, released_ = false;
  bool twoFingerActive_ = false, twoFingerTap_ = false;
  void CommitMapCell(MapObject& object, GridPoint cell);
};

}  // namespace game
