// The home base's heads-up display: one frame step of MainHudWindow::Update
// with 100 commanders on the roster, and one full MainHudWindow::Refresh
// (us and heap allocations per call). The commands a call queued are
// dropped after it, so the queue does not grow over the run.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <cstdint>

#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/OrderedMap.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"

namespace {

constexpr int32_t kCommanders = 100;

struct HudFixture {
  engine::Runtime runtime;
  game::MainHudWindow* hud = nullptr;

  HudFixture() {
    // The interface root the HUD's elements draw under, with the kit's
    // shared materials.
    game::KitMaterials::RegisterDefaults();
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->SetActive(false);
    auto* camera = root->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    root->AddComponent<engine::AudioSource>();
    root->AddComponent<game::VeskerUI>()->interfaceCamera = camera;
    root->SetActive(true);
    engine::OrderedMap<int32_t, game::RosterRecordData> roster;
    for (int32_t id = 1; id <= kCommanders; ++id) {
      game::RosterRecordData record;
      record.commanderId = id;
      record.status = 3;  // available
      roster.insert_or_assign(id, record);
    }
    game::ProgressRecordManager::Instance().BuildRecords(roster);
    game::TutorialManager::Instance().SetDone(true);
    game::MainHudWindow::RegisterWindow();
    hud = game::WindowManager::Instance().GetOrCreate<game::MainHudWindow>();
    if (hud != nullptr) hud->Open();
    runtime.Step(0.25f);
    game::NetworkManager::Instance().Clear();
  }
  ~HudFixture() {
    game::WindowManager::ResetToStart();
    game::VeskerUI::ResetToStart();
    game::KitMaterials::ResetToStart();
    game::NetworkManager::Instance().Clear();
  }
};


// One HUD operation per iteration, the commands it queued dropped after it.
void RunOnHud(benchmark::State& state, void (game::MainHudWindow::*operation)()) {
  HudFixture f;
  if (f.hud == nullptr) {
    state.SkipWithError("no HUD");
    return;
  }
  bench::CountAllocations(state, "allocs_per_call", [&] {
    (f.hud->*operation)();
    // Only when something was queued: the drop makes its list anew, which
    // is the harness's cost, not the HUD's.
    game::NetworkManager& network = game::NetworkManager::Instance();
    if (!network.commands().empty()) network.Clear();
  });
}

void BM_HudUpdateHundredCommanders(benchmark::State& state) { RunOnHud(state, &game::MainHudWindow::Update); }
BENCHMARK(BM_HudUpdateHundredCommanders)->Unit(benchmark::kMicrosecond);

void BM_HudRefresh(benchmark::State& state) { RunOnHud(state, &game::MainHudWindow::Refresh); }
BENCHMARK(BM_HudRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
