#include "game/screens/training/TroopInfoWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {
constexpr int32_t kWindowRow = 7322;
}  // namespace

engine::GameObject* TroopInfoWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TroopInfo", parent);
  auto* w = b.Window<TroopInfoWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {700, 500});
  return b.root();
}

void TroopInfoWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<TroopInfoWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &TroopInfoWindow::BuildPrefab);
}

void TroopInfoWindow::ShowTroop(int32_t id, int32_t level) {
  troopId = id;
  troopLevel = level;
}

}  // namespace game
