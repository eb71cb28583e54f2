// The main scene's touch controller in a battle, one frame each: a finger
// dragged on the ground (the sampling, the ground rays of the camera pan and
// the battle handlers' rays). Each iteration is a whole runtime frame.
// One base drag frame on a full 50 x 50 base: the finger moves one cell,
// the frame runs, and the dragged 3 x 3 building follows it (ground ray,
// area copy, free-placement search that finds nothing free, the commit into
// the layout grid) and shows its validity grid; reported as frames per
// second of that work.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/runtime/Runtime.h"
#include "game/base/Building.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/PlacementHighlighter.h"
#include "game/models/BaseLayout.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/core/ScreenResolution.h"

namespace {

using engine::InputDriver;
using engine::Vector3;

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFirstLayer = 8;

struct InputScene {
  engine::Runtime runtime;
  game::BattleInputController* input = nullptr;
  engine::Camera* camera = nullptr;

  explicit InputScene(bool onBase = false) {
    InputDriver::ResetToStart();
    engine::Input::ResetToStart();
    game::ScreenResolution::SetResolution(1136, 640);
    for (size_t i = 0; i < game::SceneRefs::layers.size(); ++i) {
      game::SceneRefs::layers[i] = kFirstLayer + static_cast<int32_t>(i);
    }
    game::MainSceneController::baseView = onBase;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(game::SceneRefs::layers[game::BattleInputController::kGroundLayer]);
    ground->AddComponent<engine::PlaneCollider>();
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    rig->transform()->SetPosition({25.0f, 0.0f, 25.0f});
    engine::GameObject* cam = engine::GameObject::Create(game::CameraMover::kCameraName, rig->transform());
    camera = cam->AddComponent<engine::Camera>();
    cam->transform()->SetLocalPosition(Vector3(0.0f, 30.0f, -30.0f));
    cam->transform()->SetLocalEulerAngles(Vector3(45.0f, 0.0f, 0.0f));
    game::SceneRefs::mainCamera = camera;
    input = engine::GameObject::Create("Input")->AddComponent<game::BattleInputController>();
    input->cameraMover = rig->AddComponent<game::CameraMover>();
    game::SceneRefs::inputController = input;
    runtime.Step(kFrame);
  }
  ~InputScene() {
    InputDriver::ResetToStart();
    engine::Input::ResetToStart();
    game::SceneRefs::ResetToStart();
    game::ScreenResolution::ResetToStart();
    game::MainSceneController::baseView = true;
  }
  engine::Vector2 ScreenOf(float x, float z) const {
    const Vector3 s = camera->WorldToScreenPoint({x, 0.0f, z});
    return {s.x, s.y};
  }
};

void BM_BattleInputFrame(benchmark::State& state) {
  InputScene scene;
  InputDriver::BeginTouch(0, scene.ScreenOf(25.0f, 25.0f));
  scene.runtime.Step(kFrame);
  int i = 0;
  for (auto _ : state) {
    InputDriver::MoveTouch(0, scene.ScreenOf(24.0f + static_cast<float>(i % 2) * 2.0f, 25.0f));
    scene.runtime.Step(kFrame);
    ++i;
  }
  benchmark::DoNotOptimize(scene.input->GetHoverPoint());
}
BENCHMARK(BM_BattleInputFrame)->Unit(benchmark::kMicrosecond);

void BM_BaseDragFrame(benchmark::State& state) {
  game::BaseLayout::ResetToStart();
  InputScene scene(true);
  game::BaseLayout& layout = game::BaseLayout::Instance();
  layout.cellGrid->Fill(1);  // every cell taken by another building
  auto record = std::make_shared<game::MapObjectData>();
  record->id = 2;
  record->kind = game::BuildingKind::Production;
  record->state = game::Building::kStateIdle;
  record->cell = {20, 20};
  record->footprint = {3, 3};
  game::Building* building = engine::GameObject::Create("Dragged")->AddComponent<game::Building>();
  building->Init(record);
  game::PlacementHighlighter* highlighter = building->GetHighlighter();
  InputDriver::BeginTouch(0, scene.ScreenOf(21.5f, 21.5f));
  scene.runtime.Step(kFrame);
  int i = 0;
  for (auto _ : state) {
    // Across the grid and back, a cell a frame.
    const int step = i % 80;
    const float x = 5.5f + static_cast<float>(step < 40 ? step : 80 - step);
    InputDriver::MoveTouch(0, scene.ScreenOf(x, 21.5f));
    scene.runtime.Step(kFrame);
    scene.input->DragObjectToTouch(*building);
    if (highlighter != nullptr) highlighter->ShowValidityGrid(0);
    ++i;
  }
  benchmark::DoNotOptimize(building->GetCell());
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
  InputDriver::EndTouch(0);
  engine::Object::DestroyImmediate(building->gameObject());
  game::BaseLayout::ResetToStart();
}
BENCHMARK(BM_BaseDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
