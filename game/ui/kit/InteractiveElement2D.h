#pragma once
// The kit element that can be touched: a hit rectangle and a box collider
// for the kit root's touch ray, an enabled flag and whether it holds the
// current touch. It turns the root's notifications into its own hooks, into
// events for listeners (Press, Click, Cancel, Drag) and into notifications
// to the containers above it.
//
// Only the element a touch began on is touched: a click needs a touch that
// began on the element, was never cancelled and ends on it. An element the
// finger only passes over gets no hooks or events but still tells its
// containers of moves and holds (scroll views follow drags that way).

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/ui/kit/Label2D.h"

namespace game {

struct HitRect {
  float x = 0.0f;  // from the element's origin, to the right
  float y = 0.0f;  // from the element's origin, downwards
  float width = 0.0f;
  float height = 0.0f;
};

class InteractiveElement2D : public Label2D {
 public:
  // Prefab settings.
  HitRect hitRect;
  float colliderDepth = 0.0f;
  bool passThrough = false;
  bool selectable = true;

  void Init() override;
  void SetHitRect(float x, float y, float width, float height);
  void UpdateCollider();
  void SetColliderRect(float x, float y, float width, float height);
  void ClipHitRect(float x, float y, float width, float height) override;
  void Enable() override;
  void Disable() override;

  // Notifications from the kit root. Each does nothing while disabled.
  void OnTouchBegan(float x, float y);
  void OnTouchMoved(float x, float y, float dx, float dy);
  void OnTouchStationary();
  void OnTouchEnded(float x, float y);
  void OnTouchCancel();

  bool IsEnabled() const { return enabled_; }
  bool IsTouched() const { return touched_; }
  void SetTouched(bool touched);
  bool GetPassThrough() const { return passThrough; }
  void SetPassThrough(bool value) { passThrough = value; }
  bool IsSelectable() const { return selectable; }
  void SetSelectable(bool value) { selectable = value; }
  engine::Vector3 GetLastMoveDelta() const { return {lastMoveDelta_.x, lastMoveDelta_.y, 0.0f}; }
  // 1 began, 2 ended, 3 stationary, 4 moved, 0 none or cancelled.
  int32_t touchPhase() const { return touchPhase_; }
  engine::BoxCollider* GetCollider() const { return collider_.Get(); }

 protected:
  // Hooks for subclasses; all empty here.
  virtual void OnPress() {}
  virtual void OnAfterPress() {}
  virtual void OnRelease() {}
  virtual void OnAfterRelease() {}
  virtual void OnCancel() {}
  virtual void OnHold() {}
  virtual void OnMove(float /*x*/, float /*y*/, float /*dx*/, float /*dy*/) {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}

  bool enabled_ = true;
  bool touched_ = false;

 private:
  enum class Notice { Press, Release, Cancel, Hold, Move };
  void TellContainers(Notice notice, float x, float y, float dx, float dy);
  void AddCollider();

  int32_t touchPhase_ = 0;
  engine::Ref<engine::BoxCollider> collider_;
  engine::Vector2 lastMoveDelta_{0.0f, 0.0f};
};

}  // namespace game
