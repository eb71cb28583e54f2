#include "game/base/WorldLabelManager.h"

#include "game/models/SceneRefs.h"

namespace game {

void WorldLabelManager::ShowFloatingText(int32_t kind, std::string text, float x, float y, float z, float delay) {
  WorldLabelManager* manager = SceneRefs::worldLabels.Get();
  if (manager == nullptr) return;
  manager->floatingTexts_.push_back({kind, std::move(text), x, y, z, delay});
}

}  // namespace game
