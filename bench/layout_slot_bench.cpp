// Moving the base to a saved layout: ModeSlotModel::ApplySlotToBase over 100
// buildings of the own base, alternating between two layouts so that every
// call lifts and places every building (us per call).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/BaseLayout.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace {

constexpr int32_t kBuildings = 100;
constexpr const char* kWindowPath = "Bench/BaseLayout";

void BM_ApplySlotToBaseHundredBuildings(benchmark::State& state) {
  engine::Runtime runtime;
  game::BaseLayout::ResetToStart();
  game::ModeSlotModel::ResetToStart();
  game::BaseLayout& layout = game::BaseLayout::Instance();
  game::BaseLayout::Placements placements;
  // The layout is handed the address of this local map, so the map has to stay alive for as long
  // as anything reaches the placements through the layout.
  layout.placements = &placements;
  std::vector<game::LayoutPlacement> slotA;
  std::vector<game::LayoutPlacement> slotB;
  for (int32_t i = 0; i < kBuildings; ++i) {
    auto record = std::make_shared<game::MapObjectData>();
    record->id = i + 1;
    record->typeId = 900 + i % 3;
    record->kind = game::BuildingKind::Production;
    record->level = 1;
    record->state = game::Building::kStateIdle;
    // Ten columns at a pitch of four cells: i = 37 gives column 7, row 3 and so cell {30, 14}. A
    // 2x2 footprint leaves two cells free before the next building.
    record->cell = {2 + (i % 10) * 4, 2 + (i / 10) * 4};
    record->footprint = {2, 2};
    placements.insert_or_assign(record->id, record);
    layout.WriteCells(*record);
    game::BaseView::Instance().CreateBuildingObject(record);
    slotA.push_back({record->id, record->cell.x, record->cell.y});
    // One cell further on both axes: the first building goes from cells 2-3 to 3-4, overlapping
    // its own old place but not its neighbour, which starts at 6 or 7.
    slotB.push_back({record->id, record->cell.x + 1, record->cell.y + 1});
  }
  game::ModeSlotModel& model = game::ModeSlotModel::Instance();
  model.ApplySlotPositions(1, slotA, 0);
  model.ApplySlotPositions(2, slotB, 0);

  engine::Prefabs::Register(kWindowPath, [](engine::Transform* parent) {
    game::PrefabBuilder b("Window", parent);
    b.root()->AddComponent<game::BaseLayoutWindow>();
    return b.root();
  });
  game::WindowManager::Instance().AddRow<game::BaseLayoutWindow>(90, kWindowPath);
  game::WindowManager::Instance().GetOrCreate<game::BaseLayoutWindow>()->Open();

  // The buildings stand as in slot 1, so the first call must apply slot 2 to move anything; 3 -
  // slot then gives 1, 2, 1 and so on.
  int32_t slot = 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(model.ApplySlotToBase(slot));
    slot = 3 - slot;
  }
  // These resets run while the runtime and the local placements still exist, as locals are
  // destroyed only on return.
  game::WindowManager::ResetToStart();
  game::BaseView::Instance().Reset();
  game::ModeSlotModel::ResetToStart();
  game::BaseLayout::ResetToStart();
}
BENCHMARK(BM_ApplySlotToBaseHundredBuildings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
