#pragma once
// Scenes are builder functions registered by build index and name. Loading
// a scene (single mode) destroys every object not kept with
// DontDestroyOnLoad, then runs the builder. A load asked for during a frame
// happens at the end of that frame, as the engine loads "in the next frame";
// outside a frame it happens at once.

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Awaitable.h"

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return buildIndex >= 0; }
};

// An asynchronous load the caller can poll or co_await.
class AsyncOperation : public Awaitable {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  bool IsReady() const override { return done_; }

  void MarkDone() { done_ = true; }  // engine use

 private:
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  using LoadedListener = std::function<void(const Scene&)>;

  static void RegisterScene(int buildIndex, const std::string& name, Builder builder);
  static void ClearScenes();
  static int sceneCountInBuildSettings();

  // False (with a log line) for a scene that is not registered.
  static bool LoadScene(int buildIndex);
  static bool LoadScene(const std::string& name);
  // Loads at the end of the current (or next) frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene GetActiveScene();

  static int AddSceneLoadedListener(LoadedListener listener);
  static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
