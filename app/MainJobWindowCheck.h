// What the main job checks of a window a player sees: no text a player must
// never see, and how much the window shows. The tour checks every window it
// opens by these, and the windows the steps' flows opened before it.
#pragma once

#include <string>
#include <vector>

namespace game {
class Screen2DHandler;
}

namespace app {

// What a player must not see in the window (a format mark, an unresolved
// text, a text key shown as text), or empty.
std::string PlaceholderIn(const game::Screen2DHandler& window);
// How much of the window a player sees: "N widgets, M texts".
std::string Contents(const game::Screen2DHandler& window);

// What the window shows, element by element (shown, text, on or off,
// enabled, place), to tell whether a press changed it.
struct ElementView {
  std::string path;  // the names from the window down, and which of that path
  bool shown = false;
  std::string text;
  std::string look;  // its image and its text's colour
  int on = -1;       // a toggle's on (1) or off (0), a tab strip's or a list's choice; -1: none
  int enabled = -1;  // a control's; -1: not a control
  long x = 0, y = 0;
};
using ViewState = std::vector<ElementView>;
ViewState ViewOf(const game::Screen2DHandler& window);
// What the window shows beyond its own elements, in one line: the
// commander window's turning model (its pose and its turn).
std::string ModelOf(const game::Screen2DHandler& window);
// How the view changed, as a line says it ("2 texts changed, 1 element
// shown"), or empty when it did not.
std::string ViewChange(const ViewState& before, const ViewState& after);

}  // namespace app
