#pragma once
// The kit's slider: a handle dragged along a straight track gives a
// fraction from 0 to 1, shown (times a display scale) as a number in the
// slider's own text. While held, a pressed image replaces the handle and
// the touch area grows to the drag rectangle, so the finger may leave the
// handle without losing it.

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game {

class Slider2D : public InteractiveElement2D {
 public:
  static constexpr int32_t kHorizontal = 0;

  // Prefab settings.
  int32_t orientation = kHorizontal;  // any other value is vertical
  HitRect dragRect;
  float trackStart = 1.0f;   // handle offset from rest at fraction 0
  float trackEnd = 100.0f;   // ... and at fraction 1 (right, or down when vertical)
  float fraction = 0.5f;
  float displayScale = 100.0f;
  bool showNumber = true;
  engine::Ref<Quad2D> handle;
  engine::Ref<Quad2D> pressedHandle;

  void Init() override;
  void Start() override;

  void SetValue(float x);
  float GetValue() const { return fraction; }
  void SetDisplayValue(float value);
  float GetDisplayValue() const { return shownValue_; }
  // A scale of 0 is refused: it would divide the shown value by zero.
  void SetDisplayScale(float scale);
  float GetDisplayScale() const { return displayScale; }
  void DragBy(float dx, float dy);
  void SyncHitRect();
  bool IsDragging() const { return dragging_; }
  std::string DumpState() const override;

  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void SetAlpha(float a) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;

 protected:
  void OnPress() override;
  void OnRelease() override { EndDrag(); }
  void OnCancel() override { EndDrag(); }
  void OnMove(float x, float y, float dx, float dy) override;

 private:
  template <class F>
  void ForHandles(F&& f) {
    for (Quad2D* q : {handle.Get(), pressedHandle.Get()}) {
      if (q != nullptr) f(*q);
    }
  }
  bool Horizontal() const { return orientation == kHorizontal; }
  void EndDrag();
  void ShowNumber();

  float shownValue_ = -1.0f;
  bool dragging_ = false;
  engine::Vector2 grabOffset_{0.0f, 0.0f};
  engine::Vector2 handleRest_{0.0f, 0.0f};
  engine::Vector2 pressedRest_{0.0f, 0.0f};
};

}  // namespace game
