#include "game/base/presentation/DebugConsole.h"

#include "engine/io/Screen.h"

namespace game {

void DebugConsole::SetEnabled(bool on) {
  if (!enabled && on) {
    scale = static_cast<float>(engine::Screen::height()) / 640.0f;
    lines.clear();
  }
  enabled = on;
}

void DebugConsole::ResetForTesting() {
  text.clear();
  lines.clear();
  enabled = false;
  closed = false;
  scale = 1.0f;
}

}  // namespace game
