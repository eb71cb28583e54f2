#pragma once
// The detail window of one troop type at one level, opened from the lobby's
// troop candidates. What stands is the troop it is asked to show; its stat
// rows come with pending(TroopInfoWindow::RebuildRows).

#include <cstdint>
#include <string_view>

#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TroopInfoWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TroopInfo";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Keeps the troop and level to show.
  void ShowTroop(int32_t troopId, int32_t level);

  int32_t troopId = 0;
  int32_t troopLevel = 0;
};

}  // namespace game
