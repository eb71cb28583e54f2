// Why a press in a window shows nothing, where the demo state leaves the
// control nothing to do that a player could see either: a cell shown
// locked, a production slot with no building, a chapter still locked, a
// rank tab past the demo's ranks, the choice already made. The tour asks
// before its press and says the reason on a line of its own when the press
// shows no effect; any other press that shows none is a failure.
#pragma once

#include <string>

namespace game {
class PressableElement2D;
class Screen2DHandler;
}  // namespace game

namespace app {

// Empty where a press of the control must show an effect.
std::string WhyPressShowsNothing(const game::Screen2DHandler& window, const game::PressableElement2D& control);

// Whether a control a press revealed is pressed before the others it
// revealed: one on a panel that shows once and holds the window's other
// presses while it stands (a page's guide, a first visit's intro).
bool PressedFirst(const game::Screen2DHandler& window, const game::PressableElement2D& control);

}  // namespace app
