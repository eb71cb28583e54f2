// Whether a picture is one a player can read, measured from the scene's own
// state through the rasterizer's draw list: the counts the tour prints on
// every window's line.
//   L1 shown texts of the top window that intersect another of its texts
//      (pairs; the same words are one text only as a look in its own colour)
//   L2 its texts outside their panel, on no panel, wider than their box, cut
//      by the screen, or with lines under 8 pixels
//   L3 its texts with no opaque fill of the window under them
//   L4 items of lower windows showing inside the top window, and cameras
//      other than the interface's and the scroll views' drawing interface
//      items another camera drew too
//   L5 the heads-up display drawn where the game hides it
//   L6 buildings and units in the world camera's view the world pass left out
//   L7 its texts a player cannot read as meant: a raw string-table key, a
//      number with more than one decimal, a negative level or a period of 0
//   L8 its texts that lose ink: drawn with and without the window's texts,
//      nothing of them shows; or their glyphs lose rows or columns (drawn
//      under the font's size or off the pixel grid)
//   L9 its texts whose ink contrasts under 4.5 with what lies under it
//   L10 windows opened later drawn over it
//   L11 its items a list's clip cuts
//   L12 items of a page hosted in a window that stand outside the host's area
//   L13 its bare stat numbers: a text of a number alone (a count, an amount,
//      a share) with no label (a text with words) and no icon beside it
//   L14 its texts cut with an ellipsis: a word of a caption or a digit of a
//      number the player never sees
//   L15 its buttons that say nothing: a face drawn with no text, pictogram
//      or picture on it, or a check box with no caption beside it
//   L16 its empty picture frames: an image with no picture of its own drawn
//      in the kit's plain look at a picture's size, nothing in its middle
//      (a slot whose elements are all hidden is empty too)
//   L17 its texts drawn twice: the same words again just under them in one
//      column, one value written by two labels, or a row of texts drawn
//      again as the row under it
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace game {
class Screen2DHandler;
}

namespace app {

struct Legibility {
  static constexpr size_t kCounts = 17;
  std::array<int, kCounts> counts{};
  // The windows opened later drawn over it (L10), by name ("A, B"), and
  // whether the window drew no text of its own (a passage to the next).
  std::string coveredBy;
  bool holdsNoText = false;
  int Total() const;
  // "L1 0 L2 0 ... L17 0"
  std::string Line() const;
  Legibility& operator+=(const Legibility& other);
};

// A window's animated show or hide still runs: what is drawn is the
// transition's picture, not the window's yet.
bool ScreenTransitionRunning();
// How far the running transition has come, 0 to 1 (1 when none runs).
float ScreenTransitionShare();

// A window the game covers at once with the next one, holding no text of
// its own (a passage that shows nothing to read), is pictured under what
// covers it: its L10 names those and does not count them. Gives the note
// for its line ("pictured under A, which the game opened over it at once"),
// or "" where the count stands.
std::string ExcusePassageCover(Legibility& counts);
// Draws the screen and measures it; the top window is the given one, or
// the window drawn on top when none is given.
Legibility MeasureLegibility(const game::Screen2DHandler* top);

// The measures of a run, by the window or screen they were taken on: each
// keeps its worst visit.
void TallyLegibility(const std::string& name, const Legibility& counts);
// "N windows and screens measured, M with a count above 0 (L1 a L2 b ...);
// worst: X (L...), Y (L...)", the worst `shown` of them by their total.
std::string LegibilityReport(size_t shown);
void ResetLegibilityTally();
// The tally as it stands, and the tally put back to one taken before: a
// step run again after a restart answers for the windows of its last run
// only (its run the restart broke off measured what the restart disturbed).
using LegibilityTally = std::map<std::string, Legibility>;
LegibilityTally CurrentLegibilityTally();
void RestoreLegibilityTally(LegibilityTally tally);
// The counts no window or screen may rise above (by name, as tallied): what
// was last measured where a count is still above 0; a name not listed may
// have none.
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline();
// "" when no tallied count rose above its baseline (L1-L4 by more than a
// quarter, at least 4, and L8-L13 by more than a quarter, at least 2, as
// the replies' timing moves them; L5-L7 and L14-L17 by any), else what rose
// ("X L2 5 > 3, ...").
std::string LegibilityRises();
// 1 when the shown text is one a player cannot read as meant (see L7).
int MisreadText(const std::string& text);
// Whether the shown text is a number alone, which reads only beside a
// label or an icon (see L13): digits with their signs, separators, a
// share's '/' or '%', and no word; a build's version is none.
bool IsStatNumber(const std::string& text);
// Whether the laid-out text (`shown`, as the kit formats it) is the text
// cut short with an ellipsis (see L14); one that carries its own is none.
bool CutWithEllipsis(const std::string& text, std::u32string_view shown);
// Measures the screen as it stands (the window on top), tallies it under
// the name and gives "the <name> screen: L1 0 ...".
std::string MeasureScreen(const std::string& name);

}  // namespace app
