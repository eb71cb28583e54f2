#pragma once
// Stand-ins for calls this layer makes into classes of other subsystems that
// do not exist yet. Each entry names the call it stands for; when that class
// lands, the entry's callers call it directly and the entry goes.

#include <cstdint>
#include <string_view>

namespace game {

class DataSeams {
 public:
  // VeskerUI's high-resolution flag; off, as while the kit root does not exist.
  static bool HighResolutionAssets();
  static void SetHighResolutionAssets(bool on);

  static void ResetForTesting();
};

}  // namespace game
