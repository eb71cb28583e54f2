#pragma once
// What the window layer asks of classes of later subsystems that do not
// exist yet: the tutorial step (game flow), a battle statistic (game flow),
// the main camera (scene references), sounds by id (scene presentation) and
// the configured link (transport settings). Each entry is replaced by a
// direct call on its owner once that class lands; until then the owner's
// code, or a test, sets the function here. Unset, they answer as a fresh
// client would: step 0, counters 0, the engine's main camera, no sound, no
// link.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Camera;
}

namespace game {

class UiNeighbours {
 public:
  using StepSource = std::function<int32_t()>;
  using CounterSource = std::function<int64_t(std::string_view key)>;
  using CameraSource = std::function<engine::Camera*()>;
  using SoundSink = std::function<void(int32_t soundId)>;
  using LinkSource = std::function<std::string()>;

  // TutorialManager::GetStep.
  static int32_t TutorialStep();
  // BattleStatsModel::GetValue.
  static int64_t BattleStatValue(std::string_view key);
  // SceneRefs' main camera.
  static engine::Camera* MainCamera();
  // SoundPlayer::Play, skipped when there is no sound player.
  static void PlaySound(int32_t soundId);
  // The link of the client configuration that PopupManager::OpenConfiguredLink opens.
  static std::string ConfiguredLink();

  static void SetTutorialStepSource(StepSource source);
  static void SetBattleStatSource(CounterSource source);
  static void SetMainCameraSource(CameraSource source);
  static void SetSoundSink(SoundSink sink);
  static void SetLinkSource(LinkSource source);

  static void ResetForTesting();
};

}  // namespace game
