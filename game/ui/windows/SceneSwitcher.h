#pragma once
// The one place that changes scenes. The client has six scenes, 0 to 5
// (0 the boot scene the application starts in, 2 the main scene); one switch
// runs at a time, covered by a full-screen fade (SceneFade) that also fades
// out the music of the scene being left, and the new scene is loaded by name
// when the fade has covered the screen.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/AudioSource.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class SceneSwitcher {
 public:
  static constexpr int32_t NoScene = 6;
  static constexpr std::array<std::string_view, 6> kSceneNames = {"Boot", "Intro", "Main", "Battle", "Visit", "Replay"};
  static constexpr std::string_view kFadePrefabPath = "UI/SceneFade";
  // What PrepareLeave looks for: in scenes 2 and 3 the object carrying the
  // scene's controller (the controller handed in by SetSceneController) and
  // the object carrying its music; in scene 4 the object carrying its music.
  static constexpr std::string_view kControllerObject = "SceneController";
  static constexpr std::string_view kMusicObject = "SceneMusic";
  static constexpr std::string_view kVisitMusicObject = "VisitMusic";

  static SceneSwitcher& Instance();
  static void ResetToStart();
  // The fade overlay prefab.
  static void RegisterPrefabs();

  int32_t GetCurrentScene() const { return current_; }
  int32_t GetPendingScene() const { return pending_; }
  // Nothing for 6, for the current scene, or while a switch is pending.
  void SwitchTo(int32_t scene);
  // The code that finishes setting up a loaded scene records it here, after
  // the scene-set listener has run.
  void SetCurrentScene(int32_t scene);
  // The pending scene becomes current and is loaded by name.
  void LoadPendingNow();
  static std::optional<std::string> GetSceneName(int32_t scene);
  // Reveals a freshly set-up scene from black.
  void FadeIn();

  engine::AudioSource* fadeAudioSource() const { return fadeAudio_.Get(); }

  // The main scene's controller, which leaving scene 2 or 3 disables while it
  // sits on the kControllerObject object; it hands itself in as it wakes.
  void SetSceneController(engine::MonoBehaviour* controller) { sceneController_ = controller; }
  // Runs on every SetCurrentScene: the item window placing an item redraws
  // its list for the scene now shown; it hands this in as its row is made.
  void SetSceneSetListener(std::function<void()> listener) { sceneSetListener_ = std::move(listener); }

 private:
  SceneSwitcher() = default;
  void PrepareLeave();

  int32_t current_ = 0;
  int32_t pending_ = NoScene;
  engine::Ref<engine::AudioSource> fadeAudio_;
  engine::Ref<engine::MonoBehaviour> sceneController_;
  std::function<void()> sceneSetListener_;
};

}  // namespace game
