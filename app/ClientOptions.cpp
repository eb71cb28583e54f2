#include "app/ClientOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

constexpr int kDefaultFrames = 300;

bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

int ClientOptions::FrameBudget() const {
  int budget = -1;
  if (frames >= 0) budget = frames;
  if (seconds >= 0.0) {
    const double bySeconds = std::ceil(seconds * fps - 1e-9);
    const int n = bySeconds > 1e9 ? 1000000000 : static_cast<int>(bySeconds);
    budget = budget < 0 ? n : std::min(budget, n);
  }
  return budget < 0 ? kDefaultFrames : budget;
}

std::string DefaultDataDir() {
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
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "content/data";
  return (exe.parent_path().parent_path() / "content" / "data").string();
}

std::string UsageText() {
  return "usage: client [options]\n"
         "  --help           show this text\n"
         "  --data-dir DIR   the client's data folder (default: " +
         DefaultDataDir() +
         ")\n"
         "  --content-dir DIR  the built-in content (default: " +
         DefaultContentDir() +
         ")\n"
         "  --frames N       stop the demo battle (and the interface frames of --dump-ui)\n"
         "                   after N frames\n"
         "  --seconds S      the same after S seconds of game time\n"
         "  --fps N          frames per second of the interface (default 30; the battle's\n"
         "                   frames are 1/30 s)\n"
         "  --local-server   start the local game server on 127.0.0.1 and play against it\n"
         "                   (the default without --server)\n"
         "  --server URL     the game server's bootstrap address (http:// or https://;\n"
         "                   certificates are checked); no local server starts\n"
         "  --no-battle      boot to the home base and stop\n"
         "  --dump-ui        open the loading window, a quantity dialog and a message box,\n"
         "                   run the interface's frames, then print the open windows\n";
}

ParseResult ParseClientOptions(const std::vector<std::string>& args) {
  ClientOptions o;
  o.dataDir = DefaultDataDir();
  o.contentDir = DefaultContentDir();
  bool localServer = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--dump-ui") {
      o.dumpUi = true;
    } else if (a == "--local-server") {
      localServer = true;
    } else if (a == "--no-battle") {
      o.noBattle = true;
    } else if (a == "--server") {
      if (!value(v) || !(v.starts_with("http://") || v.starts_with("https://")) ||
          v.find_first_of(" \t\r\n") != std::string::npos) {
        return {std::nullopt, "--server needs an http:// or https:// address, not \"" + v + "\""};
      }
      o.serverUrl = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return {std::nullopt, "--data-dir needs a folder"};
      o.dataDir = v;
    } else if (a == "--content-dir") {
      if (!value(v) || v.empty()) return {std::nullopt, "--content-dir needs a folder"};
      o.contentDir = v;
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0) return {std::nullopt, "--frames needs a count >= 0"};
    } else if (a == "--seconds") {
      if (!value(v) || !ParseDouble(v, o.seconds) || o.seconds < 0) {
        return {std::nullopt, "--seconds needs a number >= 0"};
      }
    } else if (a == "--fps") {
      if (!value(v) || !ParseInt(v, o.fps) || o.fps < 1 || o.fps > 1000) {
        return {std::nullopt, "--fps needs a number from 1 to 1000"};
      }
    } else {
      return {std::nullopt, "unknown option: " + a};
    }
  }
  if (localServer && !o.serverUrl.empty()) return {std::nullopt, "--local-server and --server exclude each other"};
  return {o, {}};
}

}  // namespace app
