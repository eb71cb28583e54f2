#pragma once
// The window shown while a server-driven step is pending: a status line
// while another player's base loads for a visit, or a recorded battle
// downloads for a replay. So far the two starts the battle list calls.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ServerWaitWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ServerWait";
  static constexpr int32_t kRefreshText = 1555;
  static constexpr int32_t kReplayText = 1556;
  static constexpr int32_t kReplayWait = 4;

  engine::Ref<Label2D> statusLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Status 1555, a refresh pending, and the base of the player that
  // FriendListService holds requested again (with the mode flag: layout mode
  // 2 with the value).
  void BeginFullRefresh(int32_t mode, int32_t value);
  // Status 1556, wait state 4; with send, the replay request (210012).
  void BeginReplayDownload(bool send);

  bool refreshPending = false;
  int32_t waitState = 0;
  float startTime = 0.0f;
};

}  // namespace game
