/*
 * Turns a list of command-line words into one options object, or into an error message for the
 * first word it can't accept. The parser fills the path defaults, reads the words left to right
 * with strict number parsers, and checks which options exclude each other only after the last
 * word, so their order doesn't matter. An error return carries no options, so half-filled values
 * never reach the caller. The frame budget is worked out later, on request, from the stored
 * frames, seconds and rate. The default folders depend on the environment and the executable's
 * location, and the help text prints them as resolved at that moment.
 */
#include "app/ClientOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

// Used only when neither a frame nor a second limit is set: 10 seconds of game time at 30 fps, 5
// at 60.
constexpr int kDefaultFrames = 300;

// Succeeds only when the whole text is one number in range: from_chars skips no leading blanks and
// takes no '+', and the end check refuses "12x". In that last case out has already become 12, so
// callers must not use it after a false return.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseInt64(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars also reads "inf" and "nan". A NaN would slip past the caller's "< 0" test, so it
  // has to be stopped here.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// all, none, or type ids separated by commas (at most 64 of them).
bool ParseAbilities(const std::string& text, ClientOptions& o) {
  // Clearing first lets a repeated option replace the earlier list. "all" is stored as abilities
  // set with an empty list, "none" as abilities unset, and a list of ids as abilities set with the
  // ids in the order given, duplicates kept.
  o.abilityTypes.clear();
  if (text == "none" || text == "all") {
    o.abilities = text == "all";
    return true;
  }
  size_t start = 0;
  // The "<=" makes an empty last piece count, so "" and "3," both fail in ParseInt. For "3,12" the
  // pieces start at 0 and 2; the second finds no comma, ends at size 4 and moves start to 5, which
  // ends the loop.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    int type = 0;
    if (!ParseInt(text.substr(start, comma - start), type) || type <= 0 || o.abilityTypes.size() == 64) return false;
    o.abilityTypes.push_back(type);
    start = comma + 1;
  }
  o.abilities = true;
  return true;
}

}  // namespace

// A negative frames or seconds means that limit is not set; when both are set the smaller wins.
// With frames 100, seconds 2 and fps 30 the result is min(100, 60) = 60.
int ClientOptions::FrameBudget() const {
  int budget = -1;
  if (frames >= 0) budget = frames;
  if (seconds >= 0.0) {
    // Rounds up so that a part of a frame still counts: 2.01 s at 30 fps is 60.3, hence 61. The
    // small subtraction keeps a product that rounding left a hair above a whole number from
    // gaining a frame.
    const double bySeconds = std::ceil(seconds * fps - 1e-9);
    // The cap comes before the cast because converting a double outside int's range is undefined.
    const int n = bySeconds > 1e9 ? 1000000000 : static_cast<int>(bySeconds);
    budget = budget < 0 ? n : std::min(budget, n);
  }
  return budget < 0 ? kDefaultFrames : budget;
}

std::string DefaultDataDir() {
  // A relative or empty XDG_DATA_HOME is ignored and HOME is tried next. Without either, the
  // folder is relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/vesker-client";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/vesker-client";
  }
  return "vesker-client-data";
}

std::string DefaultContentDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, so a system without /proc gets the
  // relative path. Otherwise the executable's folder and one more level are dropped:
  // /opt/x/bin/client gives /opt/x/content/data.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "content/data";
  return (exe.parent_path().parent_path() / "content" / "data").string();
}

std::string UsageText() {
  return "usage: client [options]\n"
         "Boots the client against a game server, plays a campaign stage through the game\n"
         "flow with scripted touches, sends its report, returns home and replays the report.\n"
         "  --help             show this text\n"
         "  --data-dir DIR     the client's data folder (default: " +
         DefaultDataDir() +
         ")\n"
         "  --content-dir DIR  the built-in content (default: " +
         DefaultContentDir() +
         ")\n"
         "  --frames N         upper bound on the frames of each step (boot, battle, replay)\n"
         "  --seconds S        the same in seconds of game time\n"
         "  --fps N            frames per second of game time (default 30)\n"
         "  --pin-clock MS     stand the wall clock of the client and its local server at\n"
         "                     MS (UTC milliseconds; game time still runs) and step each\n"
         "                     frame once the server has answered, so runs repeat\n"
         "                     their pictures\n"
         "  --local-server     start the local game server on 127.0.0.1 and play against it\n"
         "                     (the default without --server)\n"
         "  --server URL       the game server's bootstrap address (http:// or https://;\n"
         "                     certificates are checked); no local server starts\n"
         "  --no-battle        boot to the home base and stop\n"
         "  --play STAGE       the campaign stage to play, by its stage id (default: the\n"
         "                     player's current stage, the first for a new player)\n"
         "  --touches FILE     the battle's touch script (default: a built-in one); a line\n"
         "                     per touch: SECONDS SLOT X Z, the battle seconds after the\n"
         "                     countdown, the army's unit slot (0 the first unit type),\n"
         "                     and the map cell the finger taps; SECONDS commander ID X Z\n"
         "                     deploys a commander, SECONDS order X Z drags the steered\n"
         "                     commander's order to a cell; '#' starts a comment\n"
         "  --save-report FILE save the battle's report (with its recorded outcome)\n"
         "  --then-play STAGE  after the replay, play that stage too (and replay it)\n"
         "  --then-touches FILE  the second stage's touch script (default: the built-in one)\n"
         "  --replay FILE      boot to the home base, then replay a saved report and compare\n"
         "                     it with the outcome saved beside it\n"
         "  --screenshot DIR   write a PNG of the screen's interface into DIR at the home\n"
         "                     base, mid-battle and on the result window (battle.png is of\n"
         "                     the last stage played, campaign-battle.png of the first)\n"
         "  --dump-ui          after each screen change, print the open windows and texts\n"
         "                     (and, in the abilities step, each open panel's labels)\n"
         "  --dump-world       at the end, print every component kind the run created: how\n"
         "                     many, how many frames they ran, how many are left\n"
         "  --abilities WHICH  after the replay, play the demo battle with the casts of\n"
         "                     content/battle/ability_casts.csv: all, none (the default) or\n"
         "                     type ids separated by commas; each battle is replayed\n"
         "                     at speed steps 1 and 4 and compared tick by tick\n"
         "  --wave-defence     after the replays, play the wave-defence mode from the\n"
         "                     HUD's battle button through every stage of its table and\n"
         "                     home again\n"
         "  --build            last (with --no-battle: after the boot), buy a building from\n"
         "                     the HUD's catalogue, place it by touch and open its\n"
         "                     action bar\n"
         "  --train            after the building, train two troop types by touch in the\n"
         "                     production window and run the queue into the army\n"
         "  --tour             last, open every registered window once, check its texts for\n"
         "                     placeholders and close it again\n"
         "Exit status: 0 when every step succeeded (and a replay matched), 1 when a step\n"
         "failed, 2 for a bad option.\n";
}

ParseResult ParseClientOptions(const std::vector<std::string>& args) {
  ClientOptions o;
  o.dataDir = DefaultDataDir();
  o.contentDir = DefaultContentDir();
  bool localServer = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // This reference stays on the option's name even after value() moves i on to its argument, so
    // messages still name the option.
    const std::string& a = args[i];
    bool given = false;
    // Takes the next word whatever it looks like, even one starting with "--", and steps i past it
    // so that the loop doesn't read it as an option. It fails only at the end of the list, leaving
    // given false.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      given = true;
      return true;
    };
    std::string v;
    // The option's need, and the value it was given (when one was).
    auto bad = [&](const std::string& need) {
      // "--fps 0" gives: --fps needs a number from 1 to 1000, not "0". A bare "--fps" at the end
      // stops after "1000".
      return ParseResult{std::nullopt, a + " needs " + need + (given ? ", not \"" + v + "\"" : "")};
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the list still returns an error
      // instead of the help flag.
      o.help = true;
    } else if (a == "--dump-ui") {
      o.dumpUi = true;
    } else if (a == "--dump-world") {
      o.dumpWorld = true;
    } else if (a == "--local-server") {
      localServer = true;
    } else if (a == "--no-battle") {
      o.noBattle = true;
    } else if (a == "--wave-defence") {
      o.waveDefence = true;
    } else if (a == "--tour") {
      o.tour = true;
    } else if (a == "--train") {
      o.train = true;
    } else if (a == "--build") {
      o.build = true;
    } else if (a == "--server") {
      // value(v) has to come first in this and the following conditions, since the tests after it
      // read v.
      if (!value(v) || !(v.starts_with("http://") || v.starts_with("https://")) ||
          v.find_first_of(" \t\r\n") != std::string::npos) {
        return bad("an http:// or https:// address");
      }
      o.serverUrl = v;
    } else if (a == "--data-dir" || a == "--content-dir" || a == "--replay" || a == "--save-report" ||
               a == "--touches" || a == "--then-touches" || a == "--screenshot") {
      // Affects only the wording of the error. The target field is picked by the chain below,
      // whose last arm catches whatever is left: a new path option needs its own arm there, or it
      // would overwrite thenTouchesFile.
      const bool folder = a == "--data-dir" || a == "--content-dir" || a == "--screenshot";
      if (!value(v) || v.empty() || v.find('\0') != std::string::npos) return bad(folder ? "a folder" : "a file");
      (a == "--data-dir"      ? o.dataDir
       : a == "--content-dir" ? o.contentDir
       : a == "--replay"      ? o.replayFile
       : a == "--save-report" ? o.saveReportFile
       : a == "--touches"     ? o.touchesFile
       : a == "--screenshot"  ? o.screenshotDir
                              : o.thenTouchesFile) = v;
    } else if (a == "--abilities") {
      if (!value(v) || !ParseAbilities(v, o)) return bad("all, none or ability type ids separated by commas");
    } else if (a == "--play" || a == "--then-play") {
      int& stage = a == "--play" ? o.play : o.thenPlay;
      // Stage 0 is refused because the checks after the loop read 0 as "no stage given".
      if (!value(v) || !ParseInt(v, stage) || stage < 1) return bad("a stage id >= 1");
    } else if (a == "--frames") {
      // Zero is a valid limit and gives a budget of 0; negatives are refused because FrameBudget
      // takes them as not set.
      if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0) return bad("a count >= 0");
    } else if (a == "--seconds") {
      if (!value(v) || !ParseDouble(v, o.seconds) || o.seconds < 0) return bad("a number >= 0");
    } else if (a == "--pin-clock") {
      // Needs 64 bits: present-day UTC milliseconds are above 10^12, far beyond a 32-bit int.
      if (!value(v) || !ParseInt64(v, o.pinnedClockMs) || o.pinnedClockMs < 0) return bad("milliseconds >= 0");
    } else if (a == "--fps") {
      if (!value(v) || !ParseInt(v, o.fps) || o.fps < 1 || o.fps > 1000) return bad("a number from 1 to 1000");
    } else {
      return {std::nullopt, "unknown option: " + a};
    }
  }
  // localServer exists only for this check and is not passed on. An empty serverUrl reliably means
  // no --server, as an accepted address has at least its scheme.
  if (localServer && !o.serverUrl.empty()) return {std::nullopt, "--local-server and --server exclude each other"};
  if (!o.replayFile.empty() && (o.play != 0 || !o.touchesFile.empty() || !o.saveReportFile.empty() || o.noBattle)) {
    return {std::nullopt, "--replay excludes --play, --touches, --save-report and --no-battle"};
  }
  if (!o.thenTouchesFile.empty() && o.thenPlay == 0) return {std::nullopt, "--then-touches needs --then-play"};
  if (o.thenPlay != 0 && (!o.replayFile.empty() || o.noBattle)) {
    return {std::nullopt, "--then-play excludes --replay and --no-battle"};
  }
  // Success is the filled optional together with an empty message.
  return {o, {}};
}

}  // namespace app
