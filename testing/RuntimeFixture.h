#pragma once
// A fresh runtime per test, with a log of life-cycle events behaviours can
// write to, and captured engine log lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/io/IosDevice.h"
#include "engine/io/QualitySettings.h"
#include "engine/io/Screen.h"
#include "engine/io/SystemInfo.h"
#include "engine/log/Debug.h"
#include "engine/media/GUI.h"
#include "engine/media/Graphics.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/InAppBrowser.h"
#include "engine/platform/Keychain.h"
#include "engine/platform/NotificationServices.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/platform/Purchasing.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/platform/SocialSdk.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Services.h"
#include "engine/runtime/WallClock.h"

namespace engine {

// Records its hooks as "<object name>.<Hook>" into a shared event list.
class Recorder : public MonoBehaviour {
 public:
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& hook) { Events().push_back(name() + "." + hook); }
};

// The engine's services a test can leave changed, back to their start.
inline void RestartEngineServices() { Services::Restart(); }

// The runtime a test runs in, as a part a fixture holds beside its others:
// a fresh runtime, captured log lines and a data root of the test's own.
class RuntimePart {
 public:
  void StartRuntime() {
    RestartEngineServices();
    log_ = std::make_unique<LogCapture>();
    runtime_ = std::make_unique<Runtime>();
    Recorder::Events().clear();
    // A data root of the test's own: whatever the test saves (preferences,
    // downloads) never lands in the source tree or reaches a later test.
    std::random_device rd;
    dataRoot_ = (std::filesystem::temp_directory_path() /
                 ("runtime-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd())))
                    .string();
    Application::SetDataRoot(dataRoot_);
  }
  void StopRuntime() {
    runtime_.reset();
    log_.reset();
    // A data root the test set in place of this one belongs to a fixture
    // that outlives the runtime: the application's folders stay its own.
    if (Application::dataRoot() == dataRoot_) {
      RestartEngineServices();
    } else {
      Services::RestartAllBut(Service::Application);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataRoot_, ec);
  }

  Runtime& runtime() { return *runtime_; }
  LogCapture& log() { return *log_; }
  void Step(float dt = 1.0f / 30.0f) { runtime_->Step(dt); }
  void Steps(int n, float dt = 1.0f / 30.0f) { runtime_->StepFrames(n, dt); }

 private:
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Runtime> runtime_;
  std::string dataRoot_;
};

class RuntimeTest : public ::testing::Test, protected RuntimePart {
 protected:
  void SetUp() override { StartRuntime(); }
  void TearDown() override { StopRuntime(); }
};



}  // namespace engine
