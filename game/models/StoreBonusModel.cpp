/*
 * Sends the store bonus's status request, rebuilds the factor table from nine reply values and
 * counts down to the end time on the game clock.
 */
#include "game/models/StoreBonusModel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/models/ModelRequests.h"
#include "game/core/GameClock.h"

namespace game {

void StoreBonusModel::RequestStatus() { ModelRequests::Get().RequestStoreBonusStatus(); }

void StoreBonusModel::SetFactors(const std::array<float, 9>& values) {
  // In key order; key 8 takes the ninth value, which the reply sends last.
  static constexpr std::array<std::pair<int32_t, size_t>, 9> kKeys = {
      {{2, 0}, {3, 1}, {7, 2}, {8, 8}, {550, 3}, {1200, 4}, {2600, 5}, {7000, 6}, {15000, 7}}};
  factors.clear();
  for (const auto& [key, index] : kKeys) factors.insert_or_assign(key, values[index]);
}

int32_t StoreBonusModel::GetRemainingSeconds() const {
  if (state != StoreBonusState::Running) return 0;
  const int64_t left = endTime - GameClock::NowSeconds();
  // Clamped while still 64 bits wide: a past end time gives 0, and one too far ahead gives the
  // largest int32 instead of wrapping in the cast.
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace game
