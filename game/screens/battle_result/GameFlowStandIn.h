#pragma once
// Stands for the game flow's battle-end values and operations that the
// result windows and the battle list call and GameFlowController does not
// hold yet: its battle-won and preset-values flags, going home, and the two
// battle starts of the battle list. GameFlowController takes them over; each
// call site then calls it directly.

#include <functional>

namespace game {

struct GameFlowStandIn {
  // Set when a battle ends with at least one star.
  static inline bool battleWon = false;
  // The battle was started with preset values (a scripted battle).
  static inline bool presetValues = false;

  static inline std::function<void()> returnHome;
  static inline std::function<void()> startFriendBattle;
  static inline std::function<void()> startMarkedPlayerBattle;

  static void ReturnHome() {
    if (returnHome) returnHome();
  }
  static void StartFriendBattle() {
    if (startFriendBattle) startFriendBattle();
  }
  static void StartMarkedPlayerBattle() {
    if (startMarkedPlayerBattle) startMarkedPlayerBattle();
  }
  static void ResetForTesting() {
    battleWon = false;
    presetValues = false;
    returnHome = nullptr;
    startFriendBattle = nullptr;
    startMarkedPlayerBattle = nullptr;
  }
};

}  // namespace game
