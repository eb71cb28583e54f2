#include "app/MainJobLegibility.h"

namespace app {

// Generated from a run of the main job and lowered as windows are mended;
// a window or screen that reaches 0 on every count leaves the table. Every
// window and screen now measures 0: the table stays for a count that must
// be let through while its window is mended.
const std::map<std::string, std::array<int, Legibility::kCounts>>& LegibilityBaseline() {
  static const std::map<std::string, std::array<int, Legibility::kCounts>> baseline = {};
  return baseline;
}

}  // namespace app
