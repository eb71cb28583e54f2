#include "app/MainJobTourBase.h"

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/MapObjectData.h"
#include "game/data/rows/BuildingLevelRow.h"
#include "game/screens/upgrade/TimeSkipWindow.h"
#include "app/ServerSetup.h"

namespace app {
namespace {

// What the tour's touches take before the finish is touched, at most: the
// work must still outlast the skip's first step then.
constexpr int32_t kTourSeconds = 600;

}  // namespace

int32_t StagedWork::Stage() {
  End();
  const int32_t longerThan = game::TimeSkipWindow::StepSeconds()[0] + kTourSeconds;
  for (const auto& building : game::BaseView::Instance().GetBuildings()) {
    if (!building || building->GetMapKind() != game::MapObjectData::kClassBuilding ||
        building->GetState() != game::Building::kStateIdle) {
      continue;
    }
    const auto next = game::GameDataRegistry::Instance().GetBuildingLevelRow(building->GetTypeId(),
                                                                             building->GetLevel() + 1);
    if (next == nullptr || next->durationSeconds <= longerThan) continue;
    if (server_.StageWork(building->GetDataId())) {
      id_ = building->GetDataId();
      break;
    }
  }
  return id_;
}

void StagedWork::End() {
  if (id_ == 0) return;
  server_.EndWork(id_);
  id_ = 0;
}

}  // namespace app
