#pragma once
// The screen container of a window or popup: holds the window's elements and
// shows or hides the whole tree. The window base always shows and hides at
// once; an animated show or hide runs through the animated camera on the kit
// root's second interface camera, when there is one.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/ui/kit/ComplexComponent2D.h"

namespace game {

class AnimatedCamera;
class Screen2DHandler;

class Screen2D : public ComplexComponent2D {
 public:
  static constexpr int32_t kShown = 0;
  static constexpr int32_t kHidden = 1;
  static constexpr int32_t kShowing = 2;
  static constexpr int32_t kHiding = 3;

  void Init() override;

  void Show(bool animate);
  void Hide(bool animate);
  // Called by the animated camera when its transition ends.
  void OnTransitionEnd();

  Screen2DHandler* GetHandler() const { return handler_.Get(); }
  void SetHandler(Screen2DHandler* handler);
  int32_t transitionState() const { return transitionState_; }

 private:
  void FinishHide();

  engine::Ref<AnimatedCamera> camera_;
  engine::Ref<Screen2DHandler> handler_;
  int32_t transitionState_ = kHidden;
};

}  // namespace game
