#pragma once
// The window that covers a wait for the server before a battle: the
// opponent search, the loading of a battle's data and of a lobby battle's.
// So far what the game flow drives: which wait runs, its status text, the
// close element it hides while a battle loads, and the end of the wait.
// Every element may be left empty by the prefab and is then skipped.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Element2D;
class Label2D;

class ServerWaitWindow : public Screen2DHandler {
 public:
  enum WaitKind : int32_t {
    kWaitNone = 0,
    kWaitOpponentSearch = 1,
    kWaitBattleLoad = 2,
    kWaitLobbyLoad = 3,
    kWaitBoardSync = 8,
  };
  static constexpr int32_t kBoardSyncText = 1553;

  void BeginOpponentSearch() { BeginWait(kWaitOpponentSearch); }
  void BeginBattleLoad() { BeginWait(kWaitBattleLoad); }
  void BeginLobbyLoad() { BeginWait(kWaitLobbyLoad); }
  // The wait for the home base's data after a battle (text 1553).
  void BeginBoardSync();
  // The close element goes: a loading battle cannot be left.
  void HideCloseElement();
  void SetStatusText(const std::string& text);
  // The wait is over: the window closes.
  void Finish();
  // Back to no wait, ready for the next one.
  void ResetWait() { waitKind = kWaitNone; }

  int32_t waitKind = kWaitNone;
  std::string statusText;

  engine::Ref<Element2D> closeElement;
  engine::Ref<Label2D> statusLabel;

 private:
  void BeginWait(int32_t kind);
};

}  // namespace game
