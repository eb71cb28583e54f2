#pragma once
// Animates the interface camera for the show and hide transitions of a
// screen: its clips drive zoom, alpha and brightness (by field name), and
// each real-time step either scales and tints the backdrop effect on the
// same object or zooms the orthographic camera and the viewport rectangles
// of the child cameras that follow it. The component is switched on only
// while a transition runs; at the clip's end everything returns home and
// the screen is told its transition ended.
//
// Each clip's curves for the three values (straight between keys, held past
// either end) are the component's own, given per clip name; each step
// samples the current clip's. While a transition runs, the screen's draw group and those above it
// are drawn by this camera (whose backdrop captures them) and no longer by
// the interface camera, so the screen shows once, through the transition.
// A transition asked for while another runs ends the running one first; one
// whose screen went, or was hidden at once while it popped in, ends at once.

#include <string>
#include <string_view>
#include <utility>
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

  struct Key {
    float time = 0.0f;  // seconds into the clip
    float value = 0.0f;
  };
  struct Curves {
    std::vector<Key> zoom, alpha, brightness;  // an empty one leaves its value
  };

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
  void SetCurves(std::string_view clip, Curves curves);
  void AddCamera(engine::Camera* camera);
  void RemoveCamera(engine::Camera* camera);
  // A zoom of 0 leaves the rectangles alone (they would divide by it).
  void UpdateCameraRects();
  void RestoreCameraRects();

  Screen2D* screen() const { return screen_.Get(); }
  bool InTransition() const { return enabled() && playing_; }
  const std::vector<engine::Ref<engine::Camera>>& cameras() const { return cameras_; }

 protected:
  void OnFinished() override;

 private:
  void DisableChildCameras();
  void SampleClip();
  void EndRunning(Screen2D* next);
  void SplitDrawing(Screen2D* screen);
  void JoinDrawing();

  // A camera's range as the split found it, and the range the split set.
  struct SavedRange {
    bool saved = false;
    bool had = false;
    int from = 0;
    int below = 0;
    int setFrom = 0;
    int setBelow = 0;
  };

  engine::Ref<engine::Camera> camera_;
  engine::Vector3 homePosition_{0.0f, 0.0f, 0.0f};
  float homeSize_ = 0.0f;
  engine::Ref<Screen2D> screen_;
  bool forScreen_ = false;  // the transition was started for a screen
  bool showing_ = false;
  engine::Ref<engine::AnimationState> showState_;
  engine::Ref<engine::AnimationState> hideState_;
  engine::Ref<PopupBackdropEffect> backdrop_;
  std::vector<engine::Ref<engine::Camera>> cameras_;
  std::vector<engine::Rect> homeRects_;
  engine::Ref<engine::Camera> splitInterface_;
  SavedRange interfaceRange_;
  SavedRange ownRange_;
  std::vector<std::pair<std::string, Curves>> curves_;
};

}  // namespace game
