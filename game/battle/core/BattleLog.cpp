#include "game/battle/core/BattleLog.h"

namespace game {

bool& BattleLog::enabledFlag() {
  static bool enabled = false;
  return enabled;
}

void BattleLog::Enable() { enabledFlag() = true; }
void BattleLog::ResetForTesting() { enabledFlag() = false; }

// DebugLog::Log and DebugLog::Debug write nothing in this build, so the texts
// end here until the facade is wired in.
void BattleLog::Log(std::string_view text) {
  if (!enabledFlag()) return;
  static_cast<void>(text);
}

void BattleLog::Debug(std::string_view text) {
  if (!enabledFlag()) return;
  static_cast<void>(text);
}

}  // namespace game
