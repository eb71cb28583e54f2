#pragma once
// One commander as the client sees it. What stands here is the commander's
// id, level, variant, skill levels and roster state, the item values a slot
// assignment hands over, and the commander's name for analytics.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/OrderedMap.h"
#include "game/battle/core/Fixed.h"

namespace game {

class ProgressRecord {
 public:
  ProgressRecord() = default;
  explicit ProgressRecord(int32_t id) : commanderId(id) {}

  // A fixed name per commander id 1 to 11, one default name for every other id.
  std::string_view GetAnalyticsName() const;

  int32_t commanderId = 0;
  int32_t level = 1;
  int32_t variant = 0;
  // The commander's item values by stat type, handed over with a slot
  // assignment; none until one is.
  std::optional<engine::OrderedMap<int32_t, Fixed>> ItemValues;
  std::array<int32_t, 3> skillLevels{1, 1, 1};
  // Locked, available, or busy (out on a timed action).
  static constexpr int32_t kStateLocked = 0;
  static constexpr int32_t kStateAvailable = 1;
  static constexpr int32_t kStateBusy = 2;
  int32_t state = kStateLocked;
  // The server's key of the record, its state times (server milliseconds),
  // deployments left in a battle, a further level (1 by default) and a
  // further time (ms).
  std::string serverKey;
  int64_t stateStartMs = 0;
  int64_t stateEndMs = 0;
  int32_t deploysLeft = 0;
  int32_t furtherLevel = 1;
  int64_t furtherTimeMs = 0;
};

}  // namespace game
