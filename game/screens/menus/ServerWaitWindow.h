#pragma once
// The window that covers a wait for the server: the opponent search, the
// loading of a battle's data and of a lobby battle's, the home base's data
// after a battle, another player's base for a visit, a recorded battle for a
// replay. What stands is what the game flow and the battle list drive: which
// wait runs, its status text, the close element it hides while a battle
// loads, the wave-defence run's start, and the end of the wait. Every
// element may be left empty by the prefab and is then skipped.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Element2D;

class ServerWaitWindow : public Screen2DHandler {
 public:
  enum WaitKind : int32_t {
    kWaitNone = 0,
    kWaitOpponentSearch = 1,
    kWaitBattleLoad = 2,
    kWaitLobbyLoad = 3,
    kWaitReplay = 4,
    kWaitRunStart = 7,
    kWaitBoardSync = 8,
    kWaitHomeReturn = 9,
  };
  static constexpr std::string_view kPrefabPath = "UI/Windows/ServerWait";
  static constexpr int32_t kBoardSyncText = 1553;
  static constexpr int32_t kRefreshText = 1555;
  static constexpr int32_t kReplayText = 1556;
  static constexpr int32_t kHomeReturnText = 1754;
  static constexpr int32_t kReplayWait = kWaitReplay;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void BeginOpponentSearch() { BeginWait(kWaitOpponentSearch); }
  void BeginBattleLoad() { BeginWait(kWaitBattleLoad); }
  void BeginLobbyLoad() { BeginWait(kWaitLobbyLoad); }
  // The wait for the home base's data after a battle (text 1553).
  void BeginBoardSync();
  // Status 1555, a refresh pending, and the base of the player that
  // FriendListService holds requested again (with the mode flag: layout mode
  // 2 with the value).
  void BeginFullRefresh(int32_t mode, int32_t value);
  // Status 1556, wait 4; with send, the replay request (210012).
  void BeginReplayDownload(bool send);
  // The wait for the home base's rebuild after a battle (text 1754).
  void BeginHomeReturn();
  // The wave-defence run's start (text 1754): the account and the run's
  // start data asked for, then the first stage's data, then the main scene
  // rebuilt for the run once both replies are in.
  void BeginResultSubmit();
  // The close element goes: a loading battle cannot be left.
  void HideCloseElement();
  void SetStatusText(const std::string& text);
  // The wait is over: the window closes.
  void Finish();
  // Back to no wait, ready for the next one.
  void ResetWait() { waitKind = kWaitNone; }

  int32_t waitKind = kWaitNone;
  std::string statusText;
  bool refreshPending = false;
  float startTime = 0.0f;

  engine::Ref<Element2D> closeElement;
  engine::Ref<Label2D> statusLabel;

 private:
  void BeginWait(int32_t kind);
  // Once a frame until the run's stage data arrived.
  engine::IEnumerator StepRunStart();
};

}  // namespace game
