// What the main job checks of a window a player sees: no text a player must
// never see, and how much the window shows. The tour checks every window it
// opens by these, and the windows the steps' flows opened before it.
#pragma once

#include <string>

namespace game {
class Screen2DHandler;
}

namespace app {

// What a player must not see in the window (a format mark, an unresolved
// text, a text key shown as text), or empty.
std::string PlaceholderIn(const game::Screen2DHandler& window);
// How much of the window a player sees: "N widgets, M texts".
std::string Contents(const game::Screen2DHandler& window);

}  // namespace app
