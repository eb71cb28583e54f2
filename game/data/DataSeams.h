#pragma once
// Stand-ins for calls this layer makes into classes of other subsystems that
// do not exist yet. Each entry names the call it stands for; when that class
// lands, the entry's callers call it directly and the entry goes.

#include <cstdint>
#include <string_view>

namespace game {

class DataSeams {
 public:
  // AnalyticsBridge::SetUserAttribute (an integer user attribute); goes
  // straight to the analytics service meanwhile.
  static void SetUserAttribute(std::string_view name, int32_t value);

  // VeskerUI's high-resolution flag; off, as while the kit root does not exist.
  static bool HighResolutionAssets();
  static void SetHighResolutionAssets(bool on);

  // BuildConfig::QuitOnIntegrityFailure, build switch 86 (on in the shipped
  // configuration), which BuildConfig does not name yet: a failed integrity
  // test of a data file asks the application to quit.
  static bool QuitOnIntegrityFailure();
  static constexpr int kQuitOnIntegrityFailureSwitch = 86;

  static void ResetForTesting();
};

}  // namespace game
