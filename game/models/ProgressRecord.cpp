#include "game/models/ProgressRecord.h"

#include <array>

namespace game {

std::string_view ProgressRecord::GetAnalyticsName() const {
  static constexpr std::array<std::string_view, 11> kNames = {
      "commander_01", "commander_02", "commander_03", "commander_04", "commander_05", "commander_06",
      "commander_07", "commander_08", "commander_09", "commander_10", "commander_11"};
  if (commanderId >= 1 && commanderId <= static_cast<int32_t>(kNames.size())) return kNames[commanderId - 1];
  return "commander_other";
}

}  // namespace game
