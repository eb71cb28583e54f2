#pragma once
// The overlay of the milestone reward scene: the scene's leave button, a
// cover that fades out (after which the scene fog goes off and the overlay
// closes) and three scene objects the scene switches. The scene opens it
// as it starts and fades it when its reward is claimed. Kept for the
// process.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Label2D;
class Quad2D;
class UiEvent;

class SceneStateWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/SceneState";
  static constexpr int32_t kOpenSound = 123;
  static constexpr int32_t kHideSound = 130;
  static constexpr float kFadePerSecond = 1.5f;
  // The message the scene's exit receiver takes.
  static constexpr std::string_view kExitMessage = "OnSceneExit";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;
  void Refresh();
  void Update() override;
  void OnLeaveClicked(const UiEvent& event);

  void StartFade() { fading = true; }
  void UnwireAndFade();
  void HideLeaveButton();
  void HideLeaveButtonWithSound();
  void CloseAndShowSceneObjects();
  // The kept overlay's scene objects back on; nothing without the overlay.
  static void ShowSceneObjects();
  // The exit message to the reward scene, when one runs.
  static void NotifySceneExit();

  engine::Ref<Quad2D> cover;
  engine::Ref<Button2D> leaveButton;
  std::array<engine::Ref<engine::GameObject>, 3> sceneObjects;
  engine::Ref<Label2D> titleLabel;
  bool fading = false;

 private:
  // Leaving the milestone scene fades the open overlay.
  void OnDestroy() override;
  int64_t milestoneListener_ = 0;
  // The heads-up display this overlay suspended, resumed when it closes.
  bool suspendedHud_ = false;
};

}  // namespace game
