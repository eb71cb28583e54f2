/*
 * Both log calls check one shared flag, which starts false, and drop their text until Enable sets
 * it; ResetToStart clears it again.
 */
#include "game/core/BattleLog.h"

#include "game/core/DebugLog.h"

namespace game {

bool& BattleLog::enabledFlag() {
  static bool enabled = false;
  return enabled;
}

void BattleLog::Enable() { enabledFlag() = true; }
void BattleLog::ResetToStart() { enabledFlag() = false; }

void BattleLog::Log(std::string_view text) {
  if (!enabledFlag()) return;
  DebugLog::Log(text);
}

void BattleLog::Debug(std::string_view text) {
  if (!enabledFlag()) return;
  DebugLog::Debug(text);
}

}  // namespace game
