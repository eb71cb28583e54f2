// How the tour opens the windows its touches on the home screen and inside
// the windows they open do not reach: the window's real opener (a button
// inside another window, the request whose reply opens it, the call the
// game makes for it), or why it stays opened directly.
#pragma once

#include <string_view>

namespace game {
class Screen2DHandler;
}

namespace app {

// The clan war a window's opener shows in, which the tour stages on the
// local server for those rows alone (MainJobTourWar.h): none, a war the
// player can opt into, or a war in progress with the player taking part.
enum class TourWar { None, Joinable, Running };

struct TourOpener {
  std::string_view key;  // the window's row key
  // A button inside another window opens it: that window's key and the
  // button's name ("Cell/Info": the Info button under the object Cell).
  // The tour touches it even where its name is one it leaves alone: the
  // table names only buttons that open a window and spend nothing.
  std::string_view parent = {};
  std::string_view button = {};
  // Or the first row of the list of that name inside the parent window (a
  // row's tap opens it), after a touch on its page's tab there, if named.
  std::string_view listRow = {};
  std::string_view tab = {};
  // Then, before the button, a touch on the first shown element of that
  // name (a sender's name shows the chat's card the button stands on).
  std::string_view reveal = {};
  // The list's first row it does not mark selected, not its first (the
  // language list marks the language in use).
  bool unselectedRow = false;
  // The window opens a while after the touch (a transition plays first):
  // the touch waits for it.
  bool awaitsOpen = false;
  // The last shown button of that name, not the first (a list's request
  // rows follow its other rows).
  bool lastOfName = false;
  // The tour looks at the window without walking its own buttons (they
  // claim or choose for the player); rows naming it as parent still touch
  // theirs.
  bool buttonsLeft = false;
  // When the button shows, where the tour cannot bring that about (the
  // line's reason when it stays hidden).
  std::string_view shownWhen = {};
  // The button the window closes by as a player leaves it, where its name
  // is not a close name (the language change's Revert puts the language
  // back; a close by code would keep the new one).
  std::string_view closeBy = {};
  // A window the game opens over this one as it opens (an ended board
  // shows its results over itself): the player closes it by its close
  // button before touching this one's buttons, which it stands over.
  std::string_view coveredBy = {};
  // It stands only off the base, where the game has closed the display: the
  // display waits under it while the tour opens it directly.
  bool offTheBase = false;
  // Sends what its real opener, a reply, answers.
  void (*cause)() = nullptr;
  // Opens it as the game does, where that is more than a bare open.
  game::Screen2DHandler* (*open)() = nullptr;
  // The set-up its opener makes after opening it.
  void (*after)(game::Screen2DHandler& window) = nullptr;
  // How the line names the opening (for `open`, or a button whose name
  // says little), or why the window stays opened directly: what its opener
  // is and why the tour cannot use it.
  std::string_view how = {};
  // The staged war its button shows in; the tour looks at such a window
  // without walking its own buttons (they visit, attack or replay bases).
  TourWar war = TourWar::None;
};

// The opener of the window with the key, or null: the tour then opens it
// directly and says that no opener a player can reach stands for it.
const TourOpener* TourOpenerFor(std::string_view key);

// Every entry, in the table's order (the button openers are tried in it,
// so a window whose opener stands inside another comes after that one).
const TourOpener* TourOpenersBegin();
const TourOpener* TourOpenersEnd();

}  // namespace app
