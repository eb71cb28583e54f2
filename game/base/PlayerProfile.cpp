#include "game/base/PlayerProfile.h"

#include <algorithm>
#include <memory>

#include "engine/math/Convert.h"
#include "game/core/GameClock.h"

namespace game {
namespace {

std::unique_ptr<PlayerProfile>& Slot() {
  static std::unique_ptr<PlayerProfile> instance;
  return instance;
}

}  // namespace

PlayerProfile& PlayerProfile::Instance() {
  if (!Slot()) Slot().reset(new PlayerProfile());
  return *Slot();
}

void PlayerProfile::ResetForTesting() { Slot().reset(); }

int32_t PlayerProfile::GetSecondsToFirstWorkEnd() const {
  if (workEndMillis.empty()) return 0;
  const int64_t first = *std::min_element(workEndMillis.begin(), workEndMillis.end());
  return engine::SaturateToInt32(static_cast<double>(first - GameClock::NowMilliseconds()) / 1000.0);
}

}  // namespace game
