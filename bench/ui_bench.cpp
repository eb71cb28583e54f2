// The interface kit's hot paths: laying out and meshing a 500-character
// label, and routing one touch through a screen of 500 buttons, with the
// heap allocations each frame makes once everything exists.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/io/SourceTree.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/FileIO.h"
#include "engine/io/Screen.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/assets/Prefabs.h"
#include "game/ui/kit/BitmapFont.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TextLayout.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"

namespace {

std::string DemoFontDescriptor() {
  const auto path = engine::SourceTreePath("content/Resources/UI/Fonts/kit_sans.xml");
  return engine::FileIO::ReadAllText(path).value_or("");
}

// 500 characters of words and spaces, two colour tags among them.
std::string LongText() {
  std::string text = "#ffcc00";
  const char* words[] = {"Build", "walls,", "train", "units", "and", "defend", "the", "base."};
  for (int i = 0; text.size() < 493; ++i) {
    text += words[i % 8];
    text += ' ';
    if (i == 20) text += "#ffffff";
  }
  text.resize(500, 'x');
  return text;
}

struct LabelFixture {
  engine::Runtime runtime;
  game::BitmapFont font{"bench"};
  game::UITextInstance* instance = nullptr;

  explicit LabelFixture(bool withMesh) {
    font.ParseDescriptor(DemoFontDescriptor());
    engine::GameObject* go = engine::GameObject::Create("Label");
    go->SetActive(false);
    if (withMesh) {
      go->AddComponent<engine::MeshFilter>();
      go->AddComponent<engine::MeshRenderer>();
    }
    instance = go->AddComponent<game::UITextInstance>();
    instance->overflowMode = 1;
    instance->boxWidth = 400.0f;
    instance->horizontalAlignment = 1;
    instance->useShadow = true;
    instance->SetConfiguredText(LongText());
    go->SetActive(true);
  }
};

template <class F>
void CountAllocations(benchmark::State& state, F&& frame) {
  bench::CountAllocations(state, "allocs_per_frame", frame);
}

void BM_LayoutLabel500(benchmark::State& state) {
  LabelFixture f(false);
  std::u32string decoded, formatted;
  game::TextLayout::Decode(f.instance->GetText(), decoded);
  CountAllocations(state, [&] {
    f.font.Layout(decoded, 0, 1, 400.0f, formatted);
    benchmark::DoNotOptimize(formatted.data());
  });
}
BENCHMARK(BM_LayoutLabel500)->Unit(benchmark::kMicrosecond);

// Layout and glyph geometry into the kit's buffers; no engine mesh to fill.
void BM_LayoutAndBuildLabel500(benchmark::State& state) {
  LabelFixture f(false);
  CountAllocations(state, [&] { f.font.BuildMesh(*f.instance); });
}
BENCHMARK(BM_LayoutAndBuildLabel500)->Unit(benchmark::kMicrosecond);

// The same, handed to the label's engine mesh as a real frame does.
void BM_LayoutAndMeshLabel500(benchmark::State& state) {
  LabelFixture f(true);
  CountAllocations(state, [&] { f.font.BuildMesh(*f.instance); });
  state.counters["vertices"] = static_cast<double>(f.instance->GetMesh()->vertexCount());
}
BENCHMARK(BM_LayoutAndMeshLabel500)->Unit(benchmark::kMicrosecond);

struct ScreenFixture {
  engine::Runtime runtime;
  game::VeskerUI* root = nullptr;
  int clicks = 0;

  ScreenFixture() {
    engine::Screen::SetResolution(960, 640, true);
    engine::GameObject* go = engine::GameObject::Create("UIRoot");
    go->SetActive(false);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(320.0f);
    go->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    root = go->AddComponent<game::VeskerUI>();
    root->interfaceCamera = camera;
    root->startupSetting = false;
    go->SetActive(true);

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    game::PrefabBuilder b("Screen", holder->transform());
    // 25 x 20 buttons of 36 x 30 design units cover the screen.
    for (int row = 0; row < 20; ++row) {
      for (int col = 0; col < 25; ++col) {
        game::Button2D* button =
            b.Button("B", {-468.0f + col * 38.0f, -304.0f + row * 32.0f}, {36.0f, 30.0f}, 0);
        button->AddListener(game::UiEventKind::Click, game::UiEventHandler([this](const game::UiEvent&) { ++clicks; }));
      }
    }
    holder->SetActive(true);
    runtime.Step(1.0f / 30.0f);  // starts
  }
};

// A finger resting on one of the 500 buttons: every frame reads the touch,
// casts the ray and tells the button it is held.
void BM_RouteHeldTouchThrough500Elements(benchmark::State& state) {
  ScreenFixture f;
  engine::InputDriver::BeginTouch(0, {480.0f + 12.0f, 320.0f + 16.0f});
  f.runtime.Step(1.0f / 30.0f);
  CountAllocations(state, [&] { f.runtime.Step(1.0f / 30.0f); });
  engine::InputDriver::ResetToStart();
}
BENCHMARK(BM_RouteHeldTouchThrough500Elements)->Unit(benchmark::kMicrosecond);

// Taps: a press in one frame, the release and click in the next. Only the
// frames are counted: queueing the scripted touches (the test driver's
// queue) is not part of what a frame of the client does.
void BM_RouteTapsThrough500Elements(benchmark::State& state) {
  ScreenFixture f;
  long inFrames = 0;
  auto step = [&] {
    const long before = bench::Allocations();
    f.runtime.Step(1.0f / 30.0f);
    inFrames += bench::Allocations() - before;
  };
  auto tap = [&] {
    engine::InputDriver::BeginTouch(0, {480.0f + 12.0f, 320.0f + 16.0f});
    step();
    engine::InputDriver::EndTouch(0);
    step();
    step();
  };
  tap();
  inFrames = 0;
  for (auto _ : state) tap();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(inFrames) / (3.0 * static_cast<double>(state.iterations())));
  state.counters["clicks"] = static_cast<double>(f.clicks);
  engine::InputDriver::ResetToStart();
}
BENCHMARK(BM_RouteTapsThrough500Elements)->Unit(benchmark::kMicrosecond);

// A vertical list of 1,000 cells of 150 x 70 in a 150 x 420 view.
struct ListFixture : ScreenFixture {
  game::ListView2D* list = nullptr;

  ListFixture() {
    engine::Prefabs::Register("Bench/ListCell", [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Cell", parent);
      go->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
      go->AddComponent<game::ListItem2D>()->hitRect = {0.0f, 0.0f, 150.0f, 70.0f};
      return go;
    });
    engine::GameObject* holder = engine::GameObject::Create("ListHolder");
    holder->SetActive(false);
    game::PrefabBuilder b("ListScreen", holder->transform());
    list = b.Element<game::ListView2D>("List", {-75.0f, 210.0f});
    list->viewSize = {150.0f, 420.0f};
    list->hitRect = {0.0f, 0.0f, 150.0f, 420.0f};
    list->initialCount = 0;
    list->paging = false;
    list->templates.emplace_back(engine::Prefabs::GetTemplate("Bench/ListCell"));
    holder->SetActive(true);
    runtime.Step(1.0f / 30.0f);
    list->AddItems(1000);
  }
  ~ListFixture() { engine::Prefabs::Unregister("Bench/ListCell"); }
};

// One frame of a fling through 1,000 cells. Each iteration throws the list
// with a scripted drag (not timed), then times the first inertia frame. As
// for the insert frame, the 2 allocations counted are the runtime's own.
void BM_ListFlingFrame1000(benchmark::State& state) {
  ListFixture f;
  long inFrames = 0;
  auto fling = [&](bool count) {
    engine::InputDriver::BeginTouch(0, {480.0f, 320.0f});
    f.runtime.Step(1.0f / 30.0f);
    engine::InputDriver::MoveTouch(0, {480.0f, 340.0f});
    f.runtime.Step(1.0f / 30.0f);
    engine::InputDriver::MoveTouch(0, {480.0f, 380.0f});
    f.runtime.Step(1.0f / 30.0f);
    engine::InputDriver::EndTouch(0);
    f.runtime.Step(1.0f / 30.0f);
    f.runtime.Step(1.0f / 30.0f);
    if (count) state.ResumeTiming();
    const long before = bench::Allocations();
    f.runtime.Step(1.0f / 30.0f);
    if (count) inFrames += bench::Allocations() - before;
    if (count) state.PauseTiming();
    f.list->ScrollToItem(0, false);
  };
  fling(false);
  for (auto _ : state) {
    state.PauseTiming();
    fling(true);
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(inFrames) / static_cast<double>(state.iterations()));
  state.counters["inertia"] = f.list->inertia() ? 1.0 : 0.0;
  engine::InputDriver::ResetToStart();
}
BENCHMARK(BM_ListFlingFrame1000)->Unit(benchmark::kMicrosecond);

// The frame after an animated insert at the top of 1,000 cells: every cell
// slides one step (insert and the removal that keeps the count are not timed).
// A frame of the bare runtime and kit root makes 2 allocations of its own;
// the list adds none.
void BM_ListAnimatedInsertFrame1000(benchmark::State& state) {
  ListFixture f;
  long inFrames = 0;
  auto insert = [&](bool count) {
    f.list->InsertItems(0, 1);
    if (count) state.ResumeTiming();
    const long before = bench::Allocations();
    f.runtime.Step(1.0f / 30.0f);
    if (count) inFrames += bench::Allocations() - before;
    if (count) state.PauseTiming();
    f.list->RemoveItemAt(f.list->GetItemCount() - 1);
    f.runtime.Step(1.0f / 30.0f);  // the removed cell is destroyed at the frame's end
  };
  insert(false);
  for (auto _ : state) {
    state.PauseTiming();
    insert(true);
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(inFrames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ListAnimatedInsertFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// GCC sees the replaced operators inlined into the benchmarks' static
// registration and takes malloc/free for a mismatch; they are a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

int main(int argc, char** argv) {
  engine::Debug::SetSink({});  // the bench font's missing resources are expected
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
