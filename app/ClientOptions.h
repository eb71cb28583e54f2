#pragma once
// Command-line options of the client executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ClientOptions {
  std::string dataDir;      // the client's data root
  std::string contentDir;   // the built-in content (read only)
  int fps = 30;             // frames per second of game time
  // The wall clock of the client and its local server stands at this
  // instant (UTC milliseconds) and each frame waits for the replies the
  // last one asked for, so two runs draw the same pictures; -1: real time.
  int64_t pinnedClockMs = -1;
  int frames = -1;          // stop after this many frames (-1: not set)
  double seconds = -1.0;    // stop after this much game time (-1: not set)
  bool help = false;
  bool dumpUi = false;      // print the open windows with their texts after each screen change
  bool dumpWorld = false;   // at the end, print the component kinds the run created, one a line
  // The game server's bootstrap address; empty: the local server runs in
  // the process and the client talks to it.
  std::string serverUrl;
  bool noBattle = false;  // boot to the home base and stop
  // The campaign stage to play (a row id of the stage table); 0: the
  // player's current stage, the first one for a new player.
  int play = 0;
  std::string replayFile;      // replay this saved report instead of playing
  std::string saveReportFile;  // where the played battle's report is saved
  std::string touchesFile;     // the touch script; empty: the built-in one
  // A second stage played (and replayed) after the first one's replay, with
  // its own touch script; 0: none.
  int thenPlay = 0;
  std::string thenTouchesFile;
  // The abilities step after the campaign replay: off (none, the default),
  // every type of the cast plan (all) or the types listed.
  bool abilities = false;
  std::vector<int32_t> abilityTypes;  // empty with abilities on: all
  // The wave-defence step after the abilities: the lobby, a run through
  // every stage and home again.
  bool waveDefence = false;
  // The building step after them: a building bought from the catalogue,
  // placed by touch, and its action bar opened.
  bool build = false;
  // The training step after it: two troop types queued by touch in the
  // production window and run into the army.
  bool train = false;
  // The tour last: every registered window opened, checked and closed.
  bool tour = false;
  // Where a PNG of the screen is written at the home base, mid-battle and
  // on the result window; empty: none.
  std::string screenshotDir;

  // Frames the headless run takes: the smaller of the limits given, or the
  // default when neither is.
  int FrameBudget() const;
};

struct ParseResult {
  std::optional<ClientOptions> options;
  std::string error;  // set when options is empty
};

ParseResult ParseClientOptions(const std::vector<std::string>& args);
// $XDG_DATA_HOME/vesker-client, or ~/.local/share/vesker-client.
std::string DefaultDataDir();
// The built-in content packed by the build: content/data beside the folder
// of the executable (build/<preset>/content/data for build/<preset>/app/client).
std::string DefaultContentDir();
std::string UsageText();

}  // namespace app
