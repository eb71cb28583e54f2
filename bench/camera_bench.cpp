// The base's touch camera, one frame each: a one-finger drag (two ground
// rays and a pan), a two-finger pinch (a zoom step a frame) and a frame
// with no finger (coasting). Each iteration is a whole runtime frame of a
// scene that holds only the ground, the camera rig and the controller, so
// the frame's cost is the controller's Update with the mover's work.

#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/runtime/Runtime.h"
#include "game/base/presentation/CameraMover.h"
#include "game/models/SceneRefs.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/core/ScreenResolution.h"

namespace {

using engine::InputDriver;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kGroundLayer = 8;

struct CameraScene {
  engine::Runtime runtime;
  game::CameraMover* mover = nullptr;

  CameraScene() {
    InputDriver::ResetToStart();
    engine::Input::ResetToStart();
    game::ScreenResolution::SetResolution(1136, 640);
    game::SceneRefs::layers = {0, kGroundLayer, 9, 0, 0, 0};
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<engine::PlaneCollider>();
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    engine::GameObject* cam = engine::GameObject::Create(game::CameraMover::kCameraName, rig->transform());
    engine::Camera* view = cam->AddComponent<engine::Camera>();
    cam->transform()->SetLocalPosition(Vector3(0.0f, 30.0f, -30.0f));
    cam->transform()->SetLocalEulerAngles(Vector3(45.0f, 0.0f, 0.0f));
    mover = rig->AddComponent<game::CameraMover>();
    auto* controller = cam->AddComponent<game::TouchCameraController>();
    controller->camera = view;
    controller->cameraMover = mover;
    runtime.Step(kFrame);
  }
  ~CameraScene() {
    InputDriver::ResetToStart();
    engine::Input::ResetToStart();
    game::SceneRefs::ResetToStart();
    game::ScreenResolution::ResetToStart();
  }
};

void BM_TouchCameraDragFrame(benchmark::State& state) {
  CameraScene scene;
  InputDriver::BeginTouch(0, {568.0f, 320.0f});
  scene.runtime.Step(kFrame);
  int i = 0;
  for (auto _ : state) {
    // Back and forth over 60 pixels, so every frame pans.
    InputDriver::MoveTouch(0, {538.0f + static_cast<float>(i % 2) * 60.0f, 320.0f});
    scene.runtime.Step(kFrame);
    ++i;
  }
  benchmark::DoNotOptimize(scene.mover->GetRigPosition());
}
BENCHMARK(BM_TouchCameraDragFrame)->Unit(benchmark::kMicrosecond);

void BM_TouchCameraPinchFrame(benchmark::State& state) {
  CameraScene scene;
  InputDriver::BeginTouch(0, {368.0f, 320.0f});
  InputDriver::BeginTouch(1, {768.0f, 320.0f});
  scene.runtime.Step(kFrame);
  for (int k = 0; k < 4; ++k) scene.runtime.Step(kFrame);  // past the classify delay
  int i = 0;
  for (auto _ : state) {
    // Spread and close by 30 pixels a finger: a zoom step every frame.
    const float spread = static_cast<float>(i % 2) * 30.0f;
    InputDriver::MoveTouch(0, {318.0f - spread, 320.0f});
    InputDriver::MoveTouch(1, {818.0f + spread, 320.0f});
    scene.runtime.Step(kFrame);
    ++i;
  }
  benchmark::DoNotOptimize(scene.mover->GetCameraPosition());
}
BENCHMARK(BM_TouchCameraPinchFrame)->Unit(benchmark::kMicrosecond);

void BM_TouchCameraIdleFrame(benchmark::State& state) {
  CameraScene scene;
  for (auto _ : state) {
    scene.mover->panVelocityX = 3.0f;  // something to coast on each frame
    scene.runtime.Step(kFrame);
  }
  benchmark::DoNotOptimize(scene.mover->GetRigPosition());
}
BENCHMARK(BM_TouchCameraIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
