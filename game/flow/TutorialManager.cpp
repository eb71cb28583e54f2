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

void TutorialManager::ResetForTesting() {
  TutorialManager& m = Instance();
  m.index_.clear();
  m.step_ = 0;
  m.state_ = 0;
  m.done_ = false;
  m.optionFlag1 = m.optionFlag2 = false;
}

}  // namespace game
