#pragma once
// The attendance track a reply brings: the days of the track with one item
// reward each, the next day to claim, today's claim and the catch-up price.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/json/JsonData.h"

namespace game {

struct AttendanceTrack {
  struct Day {
    int32_t itemId = 0;  // the item's key in decimal text
    int32_t amount = 0;
    // The amount is doubled once the player's value reaches it; 0: never.
    int32_t threshold = 0;
  };

  // Set while the track was asked for at start-up: its window then opens
  // only for a claimable day not yet claimed today.
  static inline bool requestedAtStartup = false;

  // The record from a reply payload; none for a payload that is not an
  // object or whose numbers are not numbers. A day entry that is not an
  // object with whole numbers is skipped.
  static std::optional<AttendanceTrack> Read(const JsonData& payload);

  int32_t dayCount = 0;
  // 1-based; 0 or less once every day is claimed.
  int32_t nextDay = 0;
  int32_t progressValue = 0;
  int32_t todayClaimed = 0;
  int32_t catchUpCost = 0;
  std::vector<Day> days;
};

}  // namespace game
