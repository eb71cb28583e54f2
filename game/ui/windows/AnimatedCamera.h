#pragma once
// Animates the interface camera for the show and hide transitions of a
// screen: its clips drive zoom, alpha and brightness (by field name), and
// each real-time step either scales and tints the backdrop effect on the
// same object or zooms the orthographic camera and the viewport rectangles
// of the child cameras that follow it. The component is switched on only
// while a transition runs; at the clip's end everything returns home and
// the screen is told its transition ended.

#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/object/Ref.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {

class PopupBackdropEffect;
class Screen2D;

class AnimatedCamera : public TimescaleIndependentAnimation {
 public:
  static constexpr std::string_view kShowClip = "ScreenShow";
  static constexpr std::string_view kHideClip = "ScreenHide";

  // Settings.
  bool active = false;
  bool useBackdrop = true;
  // Animated by the clips.
  float zoom = 1.0f;
  float alpha = 1.0f;
  float brightness = 0.0f;

  void Awake() override;
  void Update() override;

  bool PlayShow(Screen2D* screen);
  bool PlayHide(Screen2D* screen);
  void AddCamera(engine::Camera* camera);
  void RemoveCamera(engine::Camera* camera);
  // A zoom of 0 leaves the rectangles alone (they would divide by it).
  void UpdateCameraRects();
  void RestoreCameraRects();

  Screen2D* screen() const { return screen_.Get(); }
  const std::vector<engine::Ref<engine::Camera>>& cameras() const { return cameras_; }

 protected:
  void OnFinished() override;

 private:
  void DisableChildCameras();

  engine::Ref<engine::Camera> camera_;
  engine::Vector3 homePosition_{0.0f, 0.0f, 0.0f};
  float homeSize_ = 0.0f;
  engine::Ref<Screen2D> screen_;
  engine::Ref<engine::AnimationState> showState_;
  engine::Ref<engine::AnimationState> hideState_;
  engine::Ref<PopupBackdropEffect> backdrop_;
  std::vector<engine::Ref<engine::Camera>> cameras_;
  std::vector<engine::Rect> homeRects_;
};

}  // namespace game
