/*
 * Chains four background loads by polling: Begin starts slot 0, and each IsLoaded call walks the
 * slots in order, hands a finished root to the window manager and starts the next load.
 */
#include "game/ui/windows/InterfaceRootLoader.h"

#include <string>

#include "engine/assets/Resources.h"
#include "game/core/DebugLog.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void InterfaceRootLoader::StartLoad(int slot) {
  requests()[static_cast<size_t>(slot)] = engine::Resources::LoadAsync(kRootPaths[static_cast<size_t>(slot)]);
}

void InterfaceRootLoader::Begin() {
  placed()[0] = false;
  StartLoad(0);
}

bool InterfaceRootLoader::IsLoaded() {
  WindowManager& windows = WindowManager::Instance();
  for (int slot = 0; slot < 4; ++slot) {
    const auto& request = requests()[static_cast<size_t>(slot)];
    // A null request means this slot's load has not been started yet, so the walk stops here and
    // resumes from slot 0 on the next poll.
    if (!request || !request->isDone()) return false;
    const int32_t row = kSlotRows[static_cast<size_t>(slot)];
    if (windows.GetPrefabSlot(row) != nullptr || placed()[static_cast<size_t>(slot)]) continue;
    placed()[static_cast<size_t>(slot)] = true;
    DebugLog::Log("interface root " + std::to_string(slot + 1) + " loaded");
    windows.SetPrefabSlot(row, dynamic_cast<engine::GameObject*>(request->asset()));
    if (slot + 1 < 4) StartLoad(slot + 1);
  }
  return true;
}

}  // namespace game
