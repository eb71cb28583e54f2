/*
 * Makes a single engine call on start and keeps no state.
 */
#include "game/core/ResolutionSetter.h"

#include "engine/io/Screen.h"

namespace game {

void ResolutionSetter::Start() { engine::Screen::SetResolution(800, 600, false); }

}  // namespace game
