#pragma once
// The kit's scrolling container. Its content elements (the elements on the
// child object named kContentName) move together by a scroll offset: dragged
// by touch with fling inertia, elastic overscroll and bounce-back, and
// clipped to the view's rectangle by an orthographic camera of its own,
// made once something scrolls. It also crawls (credits style), runs a timed
// scroll-by and drives an optional scroll bar.
//
// The origin is the view's top-left corner; y grows upward, so the visible
// area spans y from 0 down to -view height. Horizontal offsets run from
// (view width - content width) up to 0, vertical ones from 0 up to
// (content height - view height). Times are the kit's real frame delta.

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/ComplexComponent2D.h"

namespace game {

class ScrollBar2D;

class ScrollView2D : public Frame2D {
 public:
  static constexpr std::string_view kContentName = "Content";
  static constexpr std::string_view kClipCameraName = "ClipCamera";
  // Speeds under this end a fling; a bounce never returns slower.
  static constexpr float kMinSpeed = 60.0f;

  // Prefab settings.
  engine::Vector2 viewSize{100.0f, 100.0f};
  engine::Vector2 contentSize{100.0f, 100.0f};
  float cameraDepthOffset = -30.0f;
  float cameraDepthRange = 20.0f;
  float overscroll = 40.0f;
  float deceleration = 1000.0f;  // Init multiplies it by 2.5
  engine::Ref<ScrollBar2D> scrollBar;
  float cameraDepth = 93.0f;
  bool growWidthToScreen = false;
  bool growHeightToScreen = false;
  float scrollByDuration = 0.5f;

  void Init() override;
  void Update() override;
  void LateUpdate() override { UpdateViewport(); }
  void SetActive(bool active) override;
  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void SetAlpha(float a) override;
  void SetLayer(int32_t layer) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;
  void ClipHitRect(float x, float y, float width, float height) override;

  std::string DumpState() const override;

  void OnChildPress(InteractiveElement2D* source, ComplexComponent2D* via, float x, float y) override;
  void OnChildRelease(InteractiveElement2D* source, ComplexComponent2D* via, float x, float y) override;
  void OnChildCancel(InteractiveElement2D* source, ComplexComponent2D* via) override;
  void OnChildMove(InteractiveElement2D* source, ComplexComponent2D* via, float x, float y, float dx,
                   float dy) override;

  // Adds the step, clamps and relayouts; true when a clamp applied.
  virtual bool MoveBy(float dx, float dy);
  virtual void Relayout();
  virtual void UpdateScrollBar();
  // Slows the fling; true when it should stop.
  virtual bool Decelerate();

  void SetScrollOffset(float value);
  float GetScrollOffset() const;
  engine::Vector3 offset() const { return offset_; }
  void SetContentSize(float width, float height);
  void AddContentItem(Element2D* element, float x, float y, float z, float width, float height);
  void SetItemRestPosition(Element2D* element, float x, float y);
  void ClearContent();
  void ScrollBy(float dx, float dy);
  void StartAutoScroll(bool on, float speed);
  void SetAutoScroll(bool on);
  void ResetOffset() { offset_ = {0.0f, 0.0f, 0.0f}; }
  void SetDragEnabled(bool enabled) { dragEnabled_ = enabled; }
  bool IsDragEnabled() const { return dragEnabled_; }
  bool IsDragging() const { return dragging_; }
  engine::Camera* GetClipCamera() const { return clipCamera_.Get(); }
  void SetCameraActive(bool active);
  void ResetTouchState();
  void PushColliderForward();
  void RestoreColliderDepth();
  void CreateClipCamera();
  void UpdateViewport();

  bool scrollsHorizontally() const { return scrollH_; }
  bool scrollsVertically() const { return scrollV_; }
  bool inertia() const { return inertia_; }
  bool bouncing() const { return bouncing_; }
  engine::Vector2 velocity() const { return velocity_; }
  int32_t itemCount() const { return itemCount_; }
  const std::vector<engine::Ref<Element2D>>& items() const { return items_; }

 protected:
  void OnPress() override;
  void OnRelease() override;
  void OnCancel() override;
  void OnMove(float x, float y, float dx, float dy) override;

  bool DragCapable() const { return dragEnabled_ && (scrollH_ || scrollV_); }
  // Out of range: sets the return speed; true when either axis was out.
  bool Bounce();
  void StartInertia();
  void SetupClipCamera();
  void ClipItem(Element2D& item) const;

  std::vector<engine::Ref<Element2D>> items_;
  std::vector<engine::Vector3> restPositions_;
  int32_t itemCount_ = 0;
  bool scrollH_ = false;
  bool scrollV_ = false;
  engine::Vector3 offset_{0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Camera> clipCamera_;
  engine::Vector3 lastPosition_{0.0f, 0.0f, 0.0f};
  engine::Vector2 velocity_{0.0f, 0.0f};
  engine::Vector3 savedColliderCentre_{0.0f, 0.0f, 0.0f};
  bool dragging_ = false;
  bool inertia_ = false;
  bool bouncing_ = false;
  bool snapping_ = false;
  HitRect clipRect_;
  bool colliderPushed_ = false;
  bool dragEnabled_ = true;
  engine::Transform* content_ = nullptr;

 private:
  template <class F>
  void ForItems(F&& f) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (Element2D* item = items_[i].Get()) f(*item);
    }
  }

  bool autoScroll_ = false;
  bool autoPaused_ = false;
  bool autoRestartAtTop_ = false;
  bool autoStopAtEnd_ = false;
  bool autoKeepAboveStart_ = false;
  engine::Vector3 autoStartOffset_{0.0f, 0.0f, 0.0f};
  engine::Vector2 autoSpeed_{0.0f, 0.0f};
  bool scrollByRunning_ = false;
  engine::Vector2 scrollByDistance_{0.0f, 0.0f};
  float scrollByElapsed_ = 0.0f;
};

}  // namespace game
