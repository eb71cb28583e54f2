#pragma once
// The battle code's switchable log, off unless Enable() was called. While on,
// it hands its texts to the game's logging facade.

#include <string_view>

namespace game {

class BattleLog {
 public:
  static void Log(std::string_view text);
  static void Debug(std::string_view text);
  static void Enable();

  static void ResetToStart();  // switch off

 private:
  static bool& enabledFlag();
};

}  // namespace game
