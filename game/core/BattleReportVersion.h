#pragma once
// The version of the client's battle reports (the command log's format). A
// replay is played only from a report of this version, and the battle
// records the replies give for a battle this client fought carry it.

#include <cstdint>

namespace game {

struct BattleReportVersion {
  static constexpr int64_t kCurrent = 20100;
};

}  // namespace game
