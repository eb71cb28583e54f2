#pragma once
// The on-screen diagnostics overlay of the bundle update at start-up: one
// text line per bundle name. Off unless a developer gesture switches it on.
// What stands here is the switch and the state it sets up; the bundle lines
// and their drawing come with the start-up's bundle update.

#include <map>
#include <string>

namespace game {

class DebugConsole {
 public:
  // The first switch-on sets the scale from the screen height and starts an
  // empty line table; every call stores the switch.
  static void SetEnabled(bool on);
  static bool IsEnabled() { return enabled; }
  static bool IsClosed() { return closed; }
  static void ResetForTesting();

  static inline std::string text;
  static inline std::map<std::string, std::string, std::less<>> lines;
  static inline bool enabled = false;
  static inline bool closed = false;
  static inline float scale = 1.0f;
};

}  // namespace game
