#include "game/flow/TutorialManager.h"

#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TutorialActionRow.h"
#include "game/scene/BuildConfig.h"

namespace game {

TutorialManager& TutorialManager::Instance() {
  static TutorialManager manager;
  return manager;
}

void TutorialManager::BuildActionIndex() {
  index_.clear();
  auto table = GameDataRegistry::Instance().GetTutorialActionTable();
  if (!table) return;
  for (const auto& [key, row] : table->rows()) {
    ActionList* list = index_.find(row->step);
    if (list == nullptr) list = &index_.insert_or_assign(row->step, ActionList{}).first->second;
    list->push_back(row);
  }
}

bool TutorialManager::IsDone() const { return BuildConfig::SkipTutorial || done_; }

void TutorialManager::SetStepForTesting(int32_t step, bool done) {
  Instance().step_ = step;
  Instance().done_ = done;
}

void TutorialManager::ResetForTesting() {
  TutorialManager& manager = Instance();
  manager.index_.clear();
  manager.step_ = 0;
  manager.state_ = 0;
  manager.done_ = false;
}

}  // namespace game
