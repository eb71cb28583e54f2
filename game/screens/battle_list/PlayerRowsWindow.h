#pragma once
// The window of player rows (friends and opponents to attack). So far what
// the attack value call writes: the value the server gave for the selected
// player and the flag that it arrived, which ends the window's waiting.

#include <cstdint>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class PlayerRowsWindow : public Screen2DHandler {
 public:
  int32_t attackValue = 0;
  bool attackValueReceived = false;
};

}  // namespace game
